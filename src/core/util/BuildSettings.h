#pragma once
// The settings of an installation that must not be compiled into the code: the program key and
// the key-derivation constants, the enciphered database credentials and defaults, the mail and
// update accounts, the public-address service, the ODBC driver and its TLS options and the ANSI
// code page. Read once at start from liste-build.ini (tests make their own). Every installation
// generates its own file with fresh keys (ListeKurulum --yapi-ayarlari); the source tree holds
// only the template.
#include "core/util/Ini.h"
#include "core/util/KodSayfasi.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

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
    QString odbcDriver;         // ODBC driver (or "DSN=name") for SQL Server; empty = FreeTDS
    QString odbcEncrypt;        // "yes", "no", "strict"; empty = the driver's default
    QString odbcTrustServerCertificate; // "yes", "no"; empty = the driver's default

    // Error reports: the support mail server (SMTP, STARTTLS required) and its port, the account
    // it logs in with (also the sender address), the mailbox that receives the reports, what
    // follows the firm's name in the sender's name, and trusted authorities (empty: the system's).
    QString mailServer;
    int mailPort = 587;
    QString mailUser;
    QString mailPassword;       // credential cipher
    QString mailTo;
    QString mailSenderSuffix;
    QString mailCaFile;
    // Updates: a host name (FTP, port 21, passive) or an ftp:// or https:// address; the
    // description file is <address>/<firm code>/ZTupdate.inf, signed with Ed25519 (the public key:
    // raw 32 bytes in Base64, not a secret). The FTP account is enciphered.
    QString updateHost;
    QString updateUser;         // credential cipher
    QString updatePassword;     // credential cipher
    QString updatePublicKey;
    QString updateCaFile;
    // The update server's address: updateHost with ftp:// before a bare host name, no "/" at the end.
    QString updateUrl() const;

    QString publicIpService;    // plain-text "what is my IP" address
    // Outside web pages the program opens ([Web]); empty: the page or link stays unused.
    QString oemPricePage;       // the maker's OEM price page (embedded)
    QString cargoTrackingHost;  // the cargo company's site; its tracking path is the program's
    QString cargoCustomerNo;    // the distributor's customer number at the cargo company
    QString chatHost;           // the click-to-chat service of the representative link
    QString eDocumentViewer;    // the distributor's e-document viewer ("https://host")
    QString machineStore;       // machine-wide settings store file; empty = the system default

    const KodSayfasi& kodSayfasi() const { return KodSayfasi::get(ansiCodePage); }

    static constexpr const char* FileName = "liste-build.ini";
    // Throws UtilError naming the file and the missing or bad entry.
    static BuildSettings load(const QString& path);
    // The same for the text of such a file; name is the file named in the messages.
    static BuildSettings parse(const QByteArray& text, const QString& name);
    // Where a program finds its build settings: beside the program, else in the installation's
    // machine-wide folder. The first file that exists is the one.
    static QStringList searchPaths(const QString& programFolder, const QString& machineFolder);
    // Loads the first of searchPaths(); throws UtilError naming every place when there is none.
    static BuildSettings find(const QString& programFolder, const QString& machineFolder);
};

// A complete build-settings file for a new installation: the template's settings and comments,
// fresh random keys ([Program] ProgramKey, DerivationKey, DerivationDate) and the clear values
// given, by section and key as in the file. Enciphered with the new keys: [Database] UserName,
// Password, Name (credential cipher), DefaultPort, OldHost, NewHost (settings cipher), [Mail]
// Password, [Update] User and Password (credential cipher); any other value is written as given.
// UserName, Password, Name and DefaultPort are required. Throws util::UtilError naming the value
// that is missing or wrong, a key given by hand, or a character the code page cannot hold.
QByteArray YapiAyarlariUret(const QByteArray& sablon, const IniDosyasi& degerler);
// Writes the file readable by its owner only. An existing file (an installation's keys) is
// replaced only when uzerineYaz is set.
void YapiAyarlariYaz(const QString& path, const QByteArray& metin, bool uzerineYaz);

// Adds every value of ek to degerler (ek wins).
void DegerleriBirlestir(IniDosyasi& degerler, const IniDosyasi& ek);

} // namespace util
