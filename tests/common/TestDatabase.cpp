/*
 * Gives each test its own copy of a demo database that is generated once and cached in a shared
 * folder. templatePath builds the file on first use under a lock shared across processes. The
 * constructor copies it into a temporary folder and points the settings at the copy. The raw
 * connection opens lazily and is closed in the destructor, while sessions use the shared clock and
 * environment.
 */
#include "common/TestDatabase.h"

#include "server/ReferenceDatabase.h"
#include "server/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

QString testDataFolder()
{
    // LISTE_TEST_DATA wins; otherwise the build's testdata folder is used. The system temp folder
    // is used only when there is neither the variable nor a QCoreApplication.
    QString dir = qEnvironmentVariable("LISTE_TEST_DATA");
    // Test executables live in <build>/tests/<folder>/: the build's testdata folder is two levels up.
    if (dir.isEmpty() && QCoreApplication::instance())
        dir = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../../testdata"));
    if (dir.isEmpty())
        dir = QDir(QDir::tempPath()).filePath(QStringLiteral("liste-testdata"));
    QDir().mkpath(dir);
    return dir;
}

} // namespace

server::DemoOptions TestDatabase::templateOptions()
{
    server::DemoOptions o;
    o.scale = 1;
    // A default ManualClock's date, the same date the constructor's clock starts on at 10:00, so
    // the generated data and the test clock agree.
    o.referenceDate = liste::ManualClock().today();
    o.loginMessages = false; // a login message is a modal window in every test that logs in
    return o;
}

QString TestDatabase::templatePath()
{
    // Keyed by the generator version and the schema's text, so a changed schema never reuses an old file.
    static const QString path = [] {
        const QString dir = testDataFolder();
        const QString file = QDir(dir).filePath(QStringLiteral("reference-s1-g%1-%2.db")
                                                    .arg(server::kGeneratorVersion)
                                                    .arg(QString::fromLatin1(server::schema::fingerprint())));
        // ctest runs test processes in parallel: one of them generates, the others wait.
        QLockFile lock(QDir(dir).filePath(QStringLiteral("reference.lock")));
        // A lock older than 10 minutes counts as stale, and a waiting process gives up and throws
        // after 10 minutes.
        lock.setStaleLockTime(10 * 60 * 1000);
        if (!lock.tryLock(10 * 60 * 1000))
            throw std::runtime_error("cannot lock the test data folder " + dir.toStdString());
        // Checked under the lock, so a process that waited finds the file another process made and
        // skips generating.
        if (!server::ReferenceDatabase::isCurrent(file)) {
            // templates of earlier schemas or generators are of no further use
            for (const QString& old : QDir(dir).entryList({QStringLiteral("reference-s1-*.db*")}, QDir::Files))
                QFile::remove(QDir(dir).filePath(old));
            server::ReferenceDatabase::create(file, templateOptions());
        }
        return file;
    }();
    return path;
}

TestDatabase::TestDatabase()
    : clock(std::make_shared<liste::ManualClock>(QDateTime(templateOptions().referenceDate, QTime(10, 0)))),
      environment(std::make_shared<server::ReferenceEnvironment>(clock))
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    path_ = QDir(dir_.path()).filePath(QStringLiteral("liste.db"));
    if (!QFile::copy(templatePath(), path_))
        throw std::runtime_error("cannot copy the reference database to " + path_.toStdString());
    // QFile::copy keeps the source's permissions; this makes the copy owner-writable whatever the
    // template's were, before the update that follows writes to it.
    QFile(path_).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The ERP database the settings point at is this copy.
    exec(QStringLiteral("UPDATE TB_AYARLAR SET VTSUNUCU_ADRES = '%1'").arg(QString(path_).replace('\'', "''")));
}

TestDatabase::~TestDatabase()
{
    // sqlite3_close_v2 accepts a null handle, so a connection that was never opened needs no
    // check.
    sqlite3_close_v2(raw_);
}

QString TestDatabase::connectionString(const QString& applicationName) const
{
    return server::ReferenceDatabase::connectionString(path_, applicationName);
}

std::unique_ptr<db::Session> TestDatabase::openSession(const QString& applicationName)
{
    auto s = std::make_unique<db::Session>(environment);
    s->open(connectionString(applicationName));
    return s;
}

sqlite3* TestDatabase::raw()
{
    // Opened on first use and kept, so exec and scalar share this one connection.
    if (!raw_) {
        raw_ = server::ReferenceDatabase::openRaw(path_, clock);
        if (!raw_)
            throw std::runtime_error("cannot open " + path_.toStdString());
    }
    return raw_;
}

void TestDatabase::exec(const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(raw(), sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        // A failing statement adds a non-fatal failure instead of throwing; err is allocated by
        // SQLite and freed after it is reported.
        ADD_FAILURE() << (err ? err : "error") << " in: " << sql.toStdString();
        sqlite3_free(err);
    }
}

QString TestDatabase::scalar(const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(raw(), sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(raw()) << " in: " << sql.toStdString();
        return {};
    }
    QString out;
    const int rc = sqlite3_step(st);
    // Only the first column of the first row is read. A NULL column gives a null QString and no
    // row gives an empty one, both without failure; any other result code is reported.
    if (rc == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        out = t ? QString::fromUtf8(t) : QString();
    } else if (rc != SQLITE_DONE) {
        ADD_FAILURE() << sqlite3_errmsg(raw()) << " in: " << sql.toStdString();
    }
    // Reached on every path where prepare succeeded, so the statement is always finalized.
    sqlite3_finalize(st);
    return out;
}
