/*
 * Reads, checks and writes the build settings file, an INI holding the program keys and the
 * database, mail, update and web settings. parse reads every value, rejects missing or malformed
 * ones, and then deciphers each entry of kSifreliGirdiler with a key from AnahtarUret to prove it
 * opens. find tries the program folder first and then the machine folder. YapiAyarlariUret fills a
 * template with given values and fresh keys, enciphers the listed entries and parses its own
 * output back before returning it. YapiAyarlariYaz stores that text with owner-only permissions.
 */
#include "core/util/BuildSettings.h"

#include "core/util/Ini.h"
#include "core/util/Sifreleme.h"
#include "core/util/UtilError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace util {

namespace {

// The enciphered entries: where they stand, the field they fill, credential or settings cipher,
// and whether a build must give them. The reader and the writer go over this one list.
struct SifreliGirdi {
    const char* section;
    const char* key;
    // Pointer to the BuildSettings member the entry fills, read and written through b.*alan.
    QString BuildSettings::*alan;
    // True selects KimlikCoz/KimlikSifrele, false selects AyarCoz/AyarSifrele.
    bool kimlik;
    // A required entry that is empty makes YapiAyarlariUret throw; parse enforces required-ness
    // separately through required().
    bool gerekli;
};
const SifreliGirdi kSifreliGirdiler[] = {
    {"Database", "UserName", &BuildSettings::dbUserName, true, true},
    {"Database", "Password", &BuildSettings::dbPassword, true, true},
    {"Database", "Name", &BuildSettings::dbName, true, true},
    {"Database", "DefaultPort", &BuildSettings::defaultPort, false, true},
    {"Database", "OldHost", &BuildSettings::oldHost, false, false},
    {"Database", "NewHost", &BuildSettings::newHost, false, false},
    {"Mail", "Password", &BuildSettings::mailPassword, true, false},
    {"Update", "User", &BuildSettings::updateUser, true, false},
    {"Update", "Password", &BuildSettings::updatePassword, true, false},
};

} // namespace

BuildSettings BuildSettings::load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw UtilError(QStringLiteral("Yapı ayarları dosyası okunamadı: %1").arg(path));
    // The path is passed on only for error messages.
    return parse(f.readAll(), path);
}

BuildSettings BuildSettings::parse(const QByteArray& text, const QString& path)
{
    const IniDosyasi ini = IniDosyasi::parse(text);

    // Builds the error; callers throw it. It names the section, key and file, and is used for both
    // absent and malformed values.
    auto missing = [&](const char* section, const char* key) {
        return UtilError(QStringLiteral("Yapı ayarları dosyasında eksik ya da hatalı değer: [%1] %2 (%3)")
                             .arg(QLatin1String(section), QLatin1String(key), path));
    };
    auto optional = [&](const char* section, const char* key) {
        return ini.value(QLatin1String(section), QLatin1String(key)).value_or(QString());
    };
    auto required = [&](const char* section, const char* key) {
        const QString v = optional(section, key);
        if (v.isEmpty())
            throw missing(section, key);
        return v;
    };
    // A yes/no switch with synonyms; empty stays empty (the driver decides).
    auto choice = [&](const char* section, const char* key, bool allowStrict) {
        // Comparison is case-insensitive after trimming. Example: " Mandatory " becomes
        // "mandatory" and maps to "yes". Any unknown word throws instead of being passed to the
        // driver.
        const QString v = optional(section, key).trimmed().toLower();
        if (v.isEmpty())
            return QString();
        if (v == QLatin1String("yes") || v == QLatin1String("true") || v == QLatin1String("mandatory"))
            return QStringLiteral("yes");
        if (v == QLatin1String("no") || v == QLatin1String("false") || v == QLatin1String("optional"))
            return QStringLiteral("no");
        if (allowStrict && v == QLatin1String("strict"))
            return QStringLiteral("strict");
        throw missing(section, key);
    };

    // Checked before required() so that a file without keys gets a message pointing to the setup
    // tool rather than the generic one.
    if (optional("Program", "ProgramKey").isEmpty())
        throw UtilError(QStringLiteral("Yapı ayarları dosyasında [Program] ProgramKey yok: %1\n"
                                       "Her kurulum kendi dosyasını yeni anahtarlarla üretir: "
                                       "ListeKurulum --yapi-ayarlari <dosya> --degerler <değerler>")
                            .arg(path));
    BuildSettings b;
    b.programKey = required("Program", "ProgramKey");
    // The size check rejects any text that does not come out as exactly 16 bytes.
    b.derivationKey = QByteArray::fromHex(required("Program", "DerivationKey").toLatin1());
    if (b.derivationKey.size() != 16)
        throw missing("Program", "DerivationKey");
    b.derivationDate = QDate::fromString(required("Program", "DerivationDate"), Qt::ISODate);
    if (!b.derivationDate.isValid())
        throw missing("Program", "DerivationDate");
    // Read before the enciphered entries are checked, because kodSayfasi() uses it in the decipher
    // loop below.
    const QString cp = optional("Program", "AnsiCodePage");
    if (!cp.isEmpty()) {
        bool ok = false;
        b.ansiCodePage = cp.toInt(&ok);
        if (!ok)
            throw missing("Program", "AnsiCodePage");
        KodSayfasi::get(b.ansiCodePage); // refuses a page this program cannot speak
    }

    b.dbUserName = required("Database", "UserName");
    b.dbPassword = required("Database", "Password");
    b.dbName = required("Database", "Name");
    b.defaultPort = required("Database", "DefaultPort");
    b.aliasServer = optional("Database", "AliasServer");
    b.oldHost = optional("Database", "OldHost");
    b.newHost = optional("Database", "NewHost");
    b.odbcDriver = optional("Database", "OdbcDriver");
    // Only Encrypt accepts "strict"; TrustServerCertificate throws on it.
    b.odbcEncrypt = choice("Database", "Encrypt", true);
    b.odbcTrustServerCertificate = choice("Database", "TrustServerCertificate", false);
    b.mailServer = optional("Mail", "Server");
    // An absent port leaves mailPort at its default; a given one must be a whole number from 1 to
    // 65535.
    if (const QString port = optional("Mail", "Port"); !port.isEmpty()) {
        bool ok = false;
        b.mailPort = port.toInt(&ok);
        if (!ok || b.mailPort <= 0 || b.mailPort > 65535)
            throw missing("Mail", "Port");
    }
    b.mailUser = optional("Mail", "User");
    b.mailPassword = optional("Mail", "Password");
    b.mailTo = optional("Mail", "To");
    b.mailSenderSuffix = optional("Mail", "SenderSuffix");
    b.mailCaFile = optional("Mail", "CaFile");
    b.updateHost = optional("Update", "Host");
    b.updateUser = optional("Update", "User");
    b.updatePassword = optional("Update", "Password");
    b.updatePublicKey = optional("Update", "PublicKey");
    // A public key must be strict Base64 that decodes to exactly 32 bytes; a decoding error or any
    // other length is reported as missing.
    if (!b.updatePublicKey.isEmpty()
        && QByteArray::fromBase64(b.updatePublicKey.toLatin1(), QByteArray::AbortOnBase64DecodingErrors).size() != 32)
        throw missing("Update", "PublicKey");
    b.updateCaFile = optional("Update", "CaFile");
    b.publicIpService = optional("Services", "PublicIp");
    b.oemPricePage = optional("Web", "OemFiyatSayfasi");
    b.cargoTrackingHost = optional("Web", "KargoTakip");
    b.cargoCustomerNo = optional("Web", "KargoMusteriNo");
    b.chatHost = optional("Web", "Sohbet");
    b.eDocumentViewer = optional("Web", "EBelgePortali");
    b.machineStore = optional("Platform", "MachineStore");

    // Every enciphered value must open with this file's key: a wrong one is named now, not at
    // the first login or mail.
    const QString anahtar = AnahtarUret(b.programKey, b.derivationKey, b.derivationDate);
    // The deciphered result is discarded and the fields keep the stored cipher text. An empty
    // optional entry still goes through the decipher call.
    for (const SifreliGirdi& s : kSifreliGirdiler) {
        try {
            if (s.kimlik)
                KimlikCoz(b.*s.alan, anahtar, b.kodSayfasi());
            else
                AyarCoz(b.*s.alan, anahtar, b.kodSayfasi());
        } catch (const UtilError&) {
            // A decipher failure is reported under the entry's own section and key.
            throw missing(s.section, s.key);
        }
    }
    return b;
}

QStringList BuildSettings::searchPaths(const QString& programFolder, const QString& machineFolder)
{
    // Order matters: find takes the first existing path, so the program folder overrides the
    // machine folder.
    QStringList paths{QDir(programFolder).filePath(QLatin1String(FileName))};
    if (!machineFolder.isEmpty())
        paths << QDir(machineFolder).filePath(QLatin1String(FileName));
    return paths;
}

QString BuildSettings::updateUrl() const
{
    QString url = updateHost.trimmed();
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    if (!url.isEmpty() && !url.contains(QStringLiteral("://")))
        url.prepend(QStringLiteral("ftp://"));
    return url;
}

BuildSettings BuildSettings::find(const QString& programFolder, const QString& machineFolder)
{
    const QStringList paths = searchPaths(programFolder, machineFolder);
    for (const QString& p : paths) {
        // Errors from load are not caught. An existing but unreadable or invalid file at the first
        // path throws rather than falling back to the next path.
        if (QFile::exists(p))
            return load(p);
    }
    throw UtilError(QStringLiteral("Yapı ayarları dosyası bulunamadı: %1\n"
                                   "Her kurulum kendi dosyasını yeni anahtarlarla üretir: "
                                   "ListeKurulum --yapi-ayarlari <dosya> --degerler <değerler>")
                        .arg(paths.join(QStringLiteral(", "))));
}

namespace {

QString anahtarAdi(const QString& section, const QString& key) { return QStringLiteral("[%1] %2").arg(section, key); }

} // namespace

QByteArray YapiAyarlariUret(const QByteArray& sablon, const IniDosyasi& degerler)
{
    const QString program = QStringLiteral("Program"), database = QStringLiteral("Database");
    // The three keys are always generated here, so giving one in the values is refused.
    for (const char* key : {"ProgramKey", "DerivationKey", "DerivationDate"}) {
        if (degerler.value(program, QLatin1String(key)))
            throw UtilError(QStringLiteral("%1 elle verilmez: her kurulumun anahtarları yeni üretilir")
                                      .arg(anahtarAdi(program, QLatin1String(key))));
    }
    IniDosyasi ini = IniDosyasi::parse(sablon);
    // Any value the template cannot take aborts generation.
    auto set = [&](const QString& section, const QString& key, const QString& value) {
        if (!ini.setValue(section, key, value))
            throw UtilError(QStringLiteral("Yazılamayan değer: %1").arg(anahtarAdi(section, key)));
    };
    // Everything that is not enciphered goes in as given (the code page first: it rules the rest).
    for (const QString& section : degerler.sections()) {
        for (const QString& key : degerler.keys(section))
            set(section, key, degerler.value(section, key).value_or(QString()));
    }
    BuildSettings taslak;
    // The code page is read from the merged INI, so a given value wins over the template. It
    // decides how the keys and entries below are enciphered and how the file is serialized.
    if (const auto cp = ini.value(program, QStringLiteral("AnsiCodePage")); cp && !cp->isEmpty()) {
        bool ok = false;
        taslak.ansiCodePage = cp->toInt(&ok);
        if (!ok)
            throw UtilError(QStringLiteral("Hatalı değer: %1").arg(anahtarAdi(program, QStringLiteral("AnsiCodePage"))));
    }
    const KodSayfasi& kp = taslak.kodSayfasi();

    // Fresh keys: 19 characters of the Base64 alphabet, 16 bytes, today's date.
    static const char alfabe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QString programKey;
    // Each random byte is masked to its low 6 bits to pick one of the 64 characters.
    for (const char b : RastgeleBaytlar(19))
        programKey += QLatin1Char(alfabe[quint8(b) & 63]);
    const QByteArray derivationKey = RastgeleBaytlar(16);
    const QDate derivationDate = QDate::currentDate();
    set(program, QStringLiteral("ProgramKey"), programKey);
    set(program, QStringLiteral("DerivationKey"), QString::fromLatin1(derivationKey.toHex()));
    set(program, QStringLiteral("DerivationDate"), derivationDate.toString(Qt::ISODate));
    const QString anahtar = AnahtarUret(programKey, derivationKey, derivationDate);

    for (const SifreliGirdi& s : kSifreliGirdiler) {
        const QString section = QLatin1String(s.section), key = QLatin1String(s.key);
        const QString plain = degerler.value(section, key).value_or(QString());
        // An empty required entry throws here. An empty optional one is stored as empty text,
        // which parse then takes as absent.
        if (plain.isEmpty()) {
            if (s.gerekli)
                throw UtilError(QStringLiteral("Değer eksik: %1").arg(anahtarAdi(section, key)));
            set(section, key, QString()); // nothing given: nothing stored (not an enciphered empty text)
            continue;
        }
        // The program reads it back in the code page: refuse what it cannot hold.
        if (kp.decode(kp.encode(plain)) != plain)
            throw UtilError(QStringLiteral("%1 kod sayfası %2 ile yazılamayan karakter içeriyor")
                                .arg(anahtarAdi(section, key)).arg(kp.number()));
        set(section, key, s.kimlik ? KimlikSifrele(plain, anahtar, kp) : AyarSifrele(plain, anahtar, kp));
    }
    const QString port = degerler.value(database, QStringLiteral("DefaultPort")).value_or(QString());
    bool portOk = false;
    const int portNo = port.toInt(&portOk);
    // This check runs after the cipher loop, so an empty DefaultPort has already thrown there as
    // missing; here only non-numbers and values outside 1 to 65535 are caught.
    if (!portOk || portNo < 1 || portNo > 65535)
        throw UtilError(QStringLiteral("%1 için 1 ile 65535 arasında bir sayı gerekir: '%2'")
                            .arg(anahtarAdi(database, QStringLiteral("DefaultPort")), port));

    const QByteArray metin = ini.serialize(kp);
    // Any value that parse would reject makes generation throw, so no unreadable file is returned.
    BuildSettings::parse(metin, QStringLiteral("(üretilen)")); // reads back as the program will
    return metin;
}

void YapiAyarlariYaz(const QString& path, const QByteArray& metin, bool uzerineYaz)
{
    // The existing-file check runs before any folder is created or any byte is written.
    if (!uzerineYaz && QFileInfo::exists(path))
        throw UtilError(QStringLiteral("Dosya zaten var: %1\nBir kurulumun anahtarları değişirse Ayarlar.ini "
                                             "değerleri okunamaz; bilerek değiştirmek için --uzerine-yaz")
                                  .arg(path));
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw UtilError(QStringLiteral("Klasör oluşturulamadı: %1").arg(folder));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file untouched.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw UtilError(QStringLiteral("Yazılamadı: %1").arg(path));
    // The keys are for this installation's eyes only.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(metin) != metin.size() || !f.commit())
        throw UtilError(QStringLiteral("Yazılamadı: %1").arg(path));
    // Set again after commit because the committed file is the one that now sits at the path.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Copies every key of ek into degerler, section by section; a key that cannot be set aborts with
// its name.
void DegerleriBirlestir(IniDosyasi& degerler, const IniDosyasi& ek)
{
    for (const QString& section : ek.sections()) {
        for (const QString& key : ek.keys(section)) {
            if (!degerler.setValue(section, key, ek.value(section, key).value_or(QString())))
                throw UtilError(QStringLiteral("Yazılamayan değer: %1").arg(anahtarAdi(section, key)));
        }
    }
}

} // namespace util
