#pragma once
// The settings of this build that must not be compiled into the code: the program key, the
// enciphered database credentials and defaults, the mail password, the key-derivation constants,
// the public-address service and the ANSI code page. Read once at start from liste-build.ini beside
// the executable (tests point at their own file).
#include "core/util/KodSayfasi.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace util {

struct BuildSettings {
    QString programKey;         // Base64 alphabet, 19 characters
    QByteArray derivationKey;   // 16 bytes
    QDate derivationDate;
    int ansiCodePage = 1254;

    QString dbUserName;         // credential cipher
    QString dbPassword;         // credential cipher
    QString dbName;             // credential cipher
    QString defaultPort;        // settings cipher
    QString aliasServer;        // the database server named in the SQL client alias
    QString oldHost;            // settings cipher: the address the Host migration replaces ...
    QString newHost;            // ... with this one
    QString emailPass;          // Base64
    QString odbcDriver;         // ODBC driver (or "DSN=name") for SQL Server; empty = FreeTDS

    QString publicIpService;    // plain-text "what is my IP" address
    QString machineStore;       // machine-wide settings store file; empty = the system default

    const KodSayfasi& kodSayfasi() const { return KodSayfasi::get(ansiCodePage); }

    static constexpr const char* FileName = "liste-build.ini";
    // Throws UtilError naming the file and the missing or bad entry.
    static BuildSettings load(const QString& path);
};

} // namespace util
