/*
 * Parses and rebuilds the ADO-style connection strings the program stores, and opens a Session on
 * the backend that string calls for. ConnectionString::parse reads key=value pairs into fields, or
 * keeps a raw ODBC string whole; toString writes the fields back, toDisplayString masks the
 * password, and odbcConnectionString turns them into the ODBC driver's keys and quoting.
 * Session::open parses cs_, applies the driver setting, and picks SqliteBackend when Data Source
 * names a local file, OdbcBackend otherwise. Transaction calls run through guarded(), which closes
 * the session on a connection-type DbError, so isOpen() stays false until open() runs again.
 */
#include "db/Session.h"

#include "db/Backend.h"
#include "db/OdbcBackend.h"
#include "db/SqliteBackend.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace db {

namespace {

// Thrown by backend() whenever no open backend exists, with Kind::Connection so callers treat it
// as a lost session.
const QString kNotConnected = QStringLiteral(
    "[DBNETLIB][ConnectionWrite (send()).]General network error. Check your network documentation.");

// Splits "k=v;k2='v;2';k3=\"x\"\"y\"" respecting quoted values.
QList<QPair<QString, QString>> splitPairs(const QString& text)
{
    QList<QPair<QString, QString>> out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // Each round starts at i, the start of a piece; when no '=' is left, the rest holds no
        // more pairs and is dropped.
        const qsizetype eq = text.indexOf(u'=', i);
        if (eq < 0)
            break;
        const qsizetype semiBefore = text.indexOf(u';', i);
        // E.g. "junk;k=v": the ';' at 4 comes before the '=' at 6, so "junk" is skipped and
        // parsing resumes at "k=v".
        if (semiBefore >= 0 && semiBefore < eq) { // a piece without '=' is skipped
            i = semiBefore + 1;
            continue;
        }
        const QString key = text.mid(i, eq - i).trimmed();
        qsizetype j = eq + 1;
        while (j < n && text[j] == u' ')
            ++j;
        QString value;
        // Quoted value: a doubled quote inside stands for one, so 'v;2' yields v;2 and "x""y"
        // yields x"y; a single closing quote ends the value.
        if (j < n && (text[j] == u'"' || text[j] == u'\'')) {
            const QChar q = text[j++];
            while (j < n) {
                if (text[j] == q) {
                    if (j + 1 < n && text[j + 1] == q) {
                        value += q;
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += text[j++];
            }
            // Any text between the closing quote and the next ';' is discarded.
            while (j < n && text[j] != u';')
                ++j;
        } else {
            // Unquoted value: everything up to the next ';' or the end, trimmed.
            const qsizetype semi = text.indexOf(u';', j);
            const qsizetype end = semi < 0 ? n : semi;
            value = text.mid(j, end - j).trimmed();
            j = end;
        }
        // A pair with an empty key such as "=v" is dropped; i then moves past the ';' that ended
        // the pair.
        if (!key.isEmpty())
            out.append({key, value});
        i = j + 1;
    }
    return out;
}

bool parseBool(const QString& v)
{
    // Anything other than these four words counts as false, including an empty value.
    const QString s = v.trimmed().toLower();
    return s == QLatin1String("true") || s == QLatin1String("yes") || s == QLatin1String("1")
        || s == QLatin1String("sspi");
}

QString quoteValue(const QString& v)
{
    // A value stays bare unless it holds ';' or a quote or has edge spaces that parsing would
    // trim; otherwise it is wrapped in double quotes with inner double quotes doubled, which
    // splitPairs reads back, e.g. a;b"c becomes "a;b""c".
    if (!v.contains(u';') && !v.contains(u'"') && !v.contains(u'\'') && v.trimmed() == v)
        return v;
    QString q = v;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// A value for the ODBC driver: as it stands when it can be, else in braces.
QString odbcValue(const QString& v, OdbcQuoting quoting)
{
    // Leading or trailing spaces also force the braced form.
    const bool edgeSpace = v.trimmed() != v;
    if (quoting == OdbcQuoting::FreeTdsLegacy) {
        // Read raw: only ';' ends a plain value, only "};" a braced one.
        if (!v.contains(u';') && !v.startsWith(u'{') && !edgeSpace)
            return v;
        // A legacy driver ends a braced value at the first "};" and offers no escape, so such a
        // value cannot be passed at all.
        if (v.contains(QLatin1String("};")))
            throw DbError(QStringLiteral("[DBNETLIB][ConnectionOpen (Connect()).]The FreeTDS driver of this machine "
                                         "cannot be given a value that holds \"};\"; a newer FreeTDS can."),
                          DbError::Kind::Connection);
        return u'{' + v + u'}';
    }
    if (!v.contains(u';') && !v.contains(u'{') && !v.contains(u'}') && !edgeSpace)
        return v;
    QString q = v;
    // Standard rule: each '}' is doubled inside the braces, e.g. a}b;c becomes {a}}b;c}.
    q.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return u'{' + q + u'}';
}

SqlEncrypt parseEncrypt(const QString& v)
{
    const QString s = v.trimmed().toLower();
    if (s == QLatin1String("strict"))
        return SqlEncrypt::Strict;
    if (s == QLatin1String("true") || s == QLatin1String("yes") || s == QLatin1String("mandatory"))
        return SqlEncrypt::Mandatory;
    if (s == QLatin1String("false") || s == QLatin1String("no") || s == QLatin1String("optional"))
        return SqlEncrypt::Optional;
    // An unrecognised word, or an empty one, leaves TLS to the driver.
    return SqlEncrypt::Default;
}

} // namespace

ConnectionString ConnectionString::sqlServer(const QString& userId, const QString& initialCatalog,
                                             const QString& dataSource, const QString& password,
                                             const QString& applicationName)
{
    ConnectionString cs;
    cs.provider = QStringLiteral("SQLOLEDB.1");
    cs.persistSecurityInfo = true;
    cs.autoTranslate = false;
    cs.userId = userId;
    cs.initialCatalog = initialCatalog;
    cs.dataSource = dataSource;
    cs.password = password;
    cs.applicationName = applicationName;
    return cs;
}

ConnectionString ConnectionString::parse(const QString& text)
{
    ConnectionString cs;
    bool odbc = false, hasProvider = false;
    for (const auto& kv : splitPairs(text)) {
        // Keys are compared lowercased, with ADO and ODBC synonyms mapped to one field; a later
        // duplicate overwrites an earlier one and unknown keys are ignored.
        const QString k = kv.first.toLower();
        const QString& v = kv.second;
        if (k == QLatin1String("provider")) {
            cs.provider = v;
            hasProvider = true;
        } else if (k == QLatin1String("user id") || k == QLatin1String("uid") || k == QLatin1String("user")) {
            cs.userId = v;
        } else if (k == QLatin1String("password") || k == QLatin1String("pwd")) {
            cs.password = v;
        } else if (k == QLatin1String("initial catalog") || k == QLatin1String("database")) {
            cs.initialCatalog = v;
        } else if (k == QLatin1String("data source") || k == QLatin1String("server") || k == QLatin1String("address")) {
            cs.dataSource = v;
        } else if (k == QLatin1String("application name") || k == QLatin1String("app")) {
            cs.applicationName = v;
        } else if (k == QLatin1String("persist security info")) {
            cs.persistSecurityInfo = parseBool(v);
        } else if (k == QLatin1String("auto translate")) {
            cs.autoTranslate = parseBool(v);
        } else if (k == QLatin1String("use encryption for data") || k == QLatin1String("encrypt")) {
            cs.encrypt = parseEncrypt(v);
        } else if (k == QLatin1String("trust server certificate") || k == QLatin1String("trustservercertificate")) {
            cs.trustServerCertificate = parseBool(v);
        } else if (k == QLatin1String("driver") || k == QLatin1String("dsn")) {
            odbc = true;
        }
    }
    // A DRIVER or DSN key without Provider marks a raw ODBC string, kept whole for toString and
    // odbcConnectionString; the fields parsed from it are still filled.
    if (odbc && !hasProvider)
        cs.odbc = text;
    return cs;
}

QString ConnectionString::toString() const
{
    if (isOdbc())
        return odbc;
    // Every text value goes through quoteValue so that parse() reads each one back as written.
    QString s = QStringLiteral("Provider=%1;Persist Security Info=%2;Auto Translate=%3;User ID=%4;Initial Catalog=%5;"
                               "Data Source=%6;Password=%7;Application Name=%8")
                    .arg(quoteValue(provider), persistSecurityInfo ? QStringLiteral("True") : QStringLiteral("False"),
                         autoTranslate ? QStringLiteral("True") : QStringLiteral("False"), quoteValue(userId),
                         quoteValue(initialCatalog), quoteValue(dataSource), quoteValue(password),
                         quoteValue(applicationName));
    // The TLS options only when set, so that the usual string stays the system's own.
    switch (encrypt) {
    case SqlEncrypt::Default: break;
    case SqlEncrypt::Optional: s += QStringLiteral(";Use Encryption for Data=False"); break;
    case SqlEncrypt::Mandatory: s += QStringLiteral(";Use Encryption for Data=True"); break;
    case SqlEncrypt::Strict: s += QStringLiteral(";Use Encryption for Data=Strict"); break;
    }
    if (trustServerCertificate)
        s += *trustServerCertificate ? QStringLiteral(";Trust Server Certificate=True")
                                     : QStringLiteral(";Trust Server Certificate=False");
    return s;
}

QString ConnectionString::toDisplayString() const
{
    if (isOdbc()) {
        QString s = odbc;
        // Group 1 keeps the key and '=', group 2 is the value, braced (with doubled '}' inside) or
        // up to the next ';', so "UID=a;PWD={x;y}" becomes "UID=a;PWD=***".
        static const QRegularExpression pwd(QStringLiteral("((?:^|;)\\s*(?:pwd|password)\\s*=)(\\{(?:[^}]|\\}\\})*\\}|[^;]*)"),
                                            QRegularExpression::CaseInsensitiveOption);
        s.replace(pwd, QStringLiteral("\\1***"));
        return s;
    }
    ConnectionString c = *this;
    // An empty password stays empty, so the display shows that none was set.
    if (!c.password.isEmpty())
        c.password = QStringLiteral("***");
    return c.toString();
}

QString ConnectionString::host() const
{
    // The last comma splits "host,port"; e.g. "srv\INST,1500" gives host "srv\INST" and port 1500.
    const qsizetype comma = dataSource.lastIndexOf(u',');
    return (comma < 0 ? dataSource : dataSource.left(comma)).trimmed();
}

int ConnectionString::port() const
{
    const qsizetype comma = dataSource.lastIndexOf(u',');
    if (comma < 0)
        return 1433;
    bool ok = false;
    const int p = dataSource.mid(comma + 1).trimmed().toInt(&ok);
    // A port that is not a number also falls back to 1433.
    return ok ? p : 1433;
}

bool ConnectionString::isEmbedded() const
{
    if (isOdbc())
        return false;
    const QString h = host();
    if (h.isEmpty())
        return false;
    if (h.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return true;
    // A path: the installer stores the embedded database's file as the host. "SERVER\INSTANCE"
    // (a SQL Server named instance) is not one.
    if (h.contains(u'/') || h.startsWith(QLatin1String("\\\\")))
        return true;
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    if (drive.match(h).hasMatch())
        return true;
    static const QRegularExpression ext(QStringLiteral("\\.(db|db3|sqlite|sqlite3|s3db)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (ext.match(h).hasMatch())
        return true;
    // Last resort: an existing file whose name carries no path sign or known extension; a bare
    // name that is not a file is taken as a server host.
    return QFileInfo(h).isFile();
}

QString ConnectionString::databasePath() const
{
    QString h = host();
    // The "file:" prefix is stripped; a relative path resolves against the current directory.
    if (h.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        h = h.mid(5);
    if (h.isEmpty())
        return h;
    return QFileInfo(h).absoluteFilePath();
}

bool ConnectionString::isFreeTds() const
{
    const QString drv = odbcDriver.trimmed();
    // A DSN hides the driver, so it never counts as FreeTDS even if its name mentions it.
    return !drv.startsWith(QLatin1String("DSN="), Qt::CaseInsensitive) && drv.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive);
}

QString ConnectionString::odbcConnectionString(OdbcQuoting quoting) const
{
    if (isOdbc())
        return odbc;
    auto value = [quoting](const QString& v) { return odbcValue(v, quoting); };
    QStringList parts;
    const QString drv = odbcDriver.trimmed();
    const bool freeTds = isFreeTds();
    // A DSN entry from the driver setting is passed whole; the driver and server then come from
    // the DSN.
    if (drv.startsWith(QLatin1String("DSN="), Qt::CaseInsensitive)) {
        parts << drv;
    } else {
        // The driver name goes in braces as given, without passing through odbcValue.
        parts << QStringLiteral("DRIVER={%1}").arg(drv);
        if (freeTds) {
            // FreeTDS takes the port apart; UTF-8 on the client side keeps Turkish text intact.
            parts << QStringLiteral("SERVER=%1").arg(value(host())) << QStringLiteral("PORT=%1").arg(port())
                  << QStringLiteral("TDS_Version=7.4") << QStringLiteral("ClientCharset=UTF-8");
        } else {
            // Other drivers take host and port as one SERVER value, e.g. "srv,1433".
            parts << QStringLiteral("SERVER=%1").arg(value(QStringLiteral("%1,%2").arg(host()).arg(port())));
        }
    }
    if (!initialCatalog.isEmpty())
        parts << QStringLiteral("DATABASE=%1").arg(value(initialCatalog));
    // UID and PWD are always written, even when empty; DATABASE and APP only when set.
    parts << QStringLiteral("UID=%1").arg(value(userId)) << QStringLiteral("PWD=%1").arg(value(password));
    if (!applicationName.isEmpty())
        parts << QStringLiteral("APP=%1").arg(value(applicationName));
    if (freeTds) {
        // FreeTDS names the level "Encryption". It checks the server's certificate only against a
        // "ca file" of freetds.conf; drivers that know "TrustServerCertificate" take it as well.
        switch (encrypt) {
        case SqlEncrypt::Default: break;
        case SqlEncrypt::Optional: parts << QStringLiteral("Encryption=request"); break;
        case SqlEncrypt::Mandatory: parts << QStringLiteral("Encryption=require"); break;
        case SqlEncrypt::Strict: parts << QStringLiteral("Encryption=strict"); break;
        }
    } else {
        switch (encrypt) {
        case SqlEncrypt::Default: break;
        case SqlEncrypt::Optional: parts << QStringLiteral("Encrypt=no"); break;
        case SqlEncrypt::Mandatory: parts << QStringLiteral("Encrypt=yes"); break;
        case SqlEncrypt::Strict: parts << QStringLiteral("Encrypt=strict"); break;
        }
    }
    // Written only when set, with the same key for either driver.
    if (trustServerCertificate)
        parts << (*trustServerCertificate ? QStringLiteral("TrustServerCertificate=yes")
                                          : QStringLiteral("TrustServerCertificate=no"));
    return parts.join(u';');
}

// ---- Session -------------------------------------------------------------------------------------

Session::Session(std::shared_ptr<const EmbeddedEnvironment> env, QObject* parent)
    : QObject(parent), env_(std::move(env))
{
}

Session::~Session()
{
    if (backend_)
        backend_->close();
}

void Session::setConnectionString(const QString& cs) { cs_ = cs; }
QString Session::connectionString() const { return cs_; }

void Session::open()
{
    // Any earlier backend is closed first, so open() also reconnects and emits closed() if a live
    // connection was up.
    close();
    if (cs_.trimmed().isEmpty())
        throw DbError(QStringLiteral("[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist or access "
                                     "denied. (no connection string)"),
                      DbError::Kind::Connection);
    ConnectionString c = ConnectionString::parse(cs_);
    // The driver is a session setting, not part of the stored string, so it is applied after
    // parsing and before isEmbedded() and isFreeTds() read it.
    c.odbcDriver = odbcDriver_;
    if (c.isEmbedded()) {
        backend_ = std::make_unique<SqliteBackend>(c, env_, connectionTimeout_);
        embedded_ = true;
    } else {
        // Only for FreeTDS does the backend decide which quoting the installed driver needs; other
        // drivers get the standard rule.
        const OdbcQuoting quoting = c.isFreeTds() ? OdbcBackend::quotingOf(c.odbcDriver.trimmed()) : OdbcQuoting::Standard;
        backend_ = std::make_unique<OdbcBackend>(c.odbcConnectionString(quoting), connectionTimeout_);
        embedded_ = false;
    }
    emit opened();
}

void Session::close()
{
    if (!backend_)
        return;
    // closed() fires only when a live connection goes down, not when a backend that was already
    // closed is dropped.
    const bool wasOpen = backend_->isOpen();
    backend_->close();
    backend_.reset();
    if (wasOpen)
        emit closed();
}

bool Session::isOpen() const { return backend_ && backend_->isOpen(); }

QString Session::applicationName() const
{
    // Read from the stored string, so it answers even while the session is closed.
    return ConnectionString::parse(cs_).applicationName;
}

bool Session::isEmbedded() const { return isOpen() && embedded_; }

void Session::beginTransaction()
{
    // guarded() throws a connection DbError when no session is open.
    guarded([](Backend& b) { b.begin(); });
}

bool Session::inTransaction() const { return isOpen() && backend_->inTransaction(); }

void Session::commit()
{
    guarded([](Backend& b) { b.commit(); });
}

void Session::rollback()
{
    if (!isOpen())
        return; // a lost session has already dropped its transaction
    guarded([](Backend& b) { b.rollback(); });
}

Backend& Session::backend()
{
    // Every guarded call starts here, so any database work on a closed session fails with the
    // connection message.
    if (!isOpen())
        throw DbError(kNotConnected, DbError::Kind::Connection);
    return *backend_;
}

void Session::dropAfterError()
{
    // Dropping the backend makes isOpen() false, so later calls fail at once until the caller
    // reopens.
    close();
}

} // namespace db
