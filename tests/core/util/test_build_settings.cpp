// The build settings: the committed template holds no key or password, every installation (and
// every test run) generates its own file with fresh keys, and the program finds and checks it.
#include "common/QtPrinters.h"
#include "common/TestFiles.h"
#include "core/util/Base64.h"
#include "core/util/BuildSettings.h"
#include "core/util/Ini.h"
#include "core/util/Sifreleme.h"
#include "core/util/UtilError.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds the generator's input from the committed clear-values file, then puts the per-run test
// passwords into Database and Mail. Each call parses the file afresh, so a caller may change the
// result without affecting other cases.
util::IniDosyasi values(const TestBuildValues& v)
{
    util::IniDosyasi ini = util::IniDosyasi::parse(readFileBytes(buildSettingsValuesFile()));
    ini.setValue(QStringLiteral("Database"), QStringLiteral("Password"), v.dbPassword);
    ini.setValue(QStringLiteral("Mail"), QStringLiteral("Password"), v.mailPassword);
    return ini;
}

// Derives the cipher key that a settings file was written with from its three Program entries. Two
// generated files give different keys because their program and derivation keys differ.
QString anahtarOf(const util::BuildSettings& b)
{
    return util::AnahtarUret(b.programKey, b.derivationKey, b.derivationDate);
}

// Runs f and returns the message of the UtilError it throws, or the marker text if it returns
// normally. This lets a test check that the message names the bad entry, not only that a throw
// happened. Other exception types are not caught here and fail the test.
QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const util::UtilError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

TEST(BuildSettings, TheCommittedTemplateHoldsNoKeyOrPassword)
{
    const QByteArray text = readFileBytes(buildSettingsTemplateFile());
    const util::IniDosyasi ini = util::IniDosyasi::parse(text);
    // Each secret must exist in the template as a key with an empty value. The ASSERT stops on a
    // missing key; otherwise a removed key would pass the emptiness check unnoticed.
    const char* secrets[][2] = {
        {"Program", "ProgramKey"}, {"Program", "DerivationKey"}, {"Program", "DerivationDate"},
        {"Database", "UserName"},  {"Database", "Password"},     {"Database", "Name"},
        {"Database", "DefaultPort"}, {"Database", "OldHost"},    {"Database", "NewHost"},
        {"Mail", "Password"},      {"Update", "User"},           {"Update", "Password"},
    };
    for (const auto& s : secrets) {
        const auto v = ini.value(QLatin1String(s[0]), QLatin1String(s[1]));
        ASSERT_TRUE(v.has_value()) << s[0] << " " << s[1] << " belongs in the template, empty";
        EXPECT_TRUE(v->isEmpty()) << s[0] << " " << s[1] << " is committed";
    }
    // The committed clear values carry no password either.
    const util::IniDosyasi clear = util::IniDosyasi::parse(readFileBytes(buildSettingsValuesFile()));
    // Passwords reach the generator only through values(), so each section's Password in the clear
    // file must be absent or empty; value_or treats an absent key as empty.
    for (const char* section : {"Database", "Mail", "Update"})
        EXPECT_TRUE(clear.value(QLatin1String(section), QStringLiteral("Password")).value_or(QString()).isEmpty()) << section;
    // Loading the template tells how to make the real file.
    const QString e = errorOf([&] { util::BuildSettings::parse(text, QStringLiteral("liste-build.ini")); });
    // Parsing the bare template must fail with a message that names the first missing key and the
    // option that generates the real file.
    EXPECT_TRUE(e.contains(QLatin1String("ProgramKey"))) << e.toStdString();
    EXPECT_TRUE(e.contains(QLatin1String("--yapi-ayarlari"))) << e.toStdString();
}

TEST(BuildSettings, EveryGenerationHasFreshKeysAndTheGivenValues)
{
    const TestBuildValues& v = testBuildValues();
    const QByteArray sablon = readFileBytes(buildSettingsTemplateFile());
    // Two generations from the same template and the same values: keys are random per call, so the
    // files differ in keys and in every enciphered value, yet both decipher to the same clear
    // values.
    const QByteArray a = util::YapiAyarlariUret(sablon, values(v));
    const QByteArray b = util::YapiAyarlariUret(sablon, values(v));
    const util::BuildSettings x = util::BuildSettings::parse(a, QStringLiteral("a"));
    const util::BuildSettings y = util::BuildSettings::parse(b, QStringLiteral("b"));
    EXPECT_NE(x.programKey, y.programKey);
    EXPECT_NE(x.derivationKey, y.derivationKey);
    // The clear password is the same in both files, but each file enciphers it under its own key,
    // so the stored texts differ.
    EXPECT_NE(x.dbPassword, y.dbPassword);
    EXPECT_EQ(x.programKey.size(), 19);
    EXPECT_EQ(x.derivationKey.size(), 16);
    // DerivationDate is set to the day of generation.
    EXPECT_EQ(x.derivationDate, QDate::currentDate());
    // For both files, each enciphered entry deciphers with that file's own key back to the clear
    // test value. Account entries are read with KimlikCoz and connection settings with AyarCoz.
    for (const util::BuildSettings* s : {&x, &y}) {
        const QString k = anahtarOf(*s);
        EXPECT_EQ(util::KimlikCoz(s->dbUserName, k), v.dbUserName);
        EXPECT_EQ(util::KimlikCoz(s->dbPassword, k), v.dbPassword);
        EXPECT_EQ(util::KimlikCoz(s->dbName, k), v.dbName);
        EXPECT_EQ(util::KimlikCoz(s->mailPassword, k), v.mailPassword);
        EXPECT_EQ(util::AyarCoz(s->defaultPort, k), v.defaultPort);
        EXPECT_EQ(util::AyarCoz(s->oldHost, k), v.oldHost);
        EXPECT_EQ(util::AyarCoz(s->newHost, k), v.newHost);
        EXPECT_TRUE(s->updatePassword.isEmpty()); // nothing given, nothing stored
    }
    // The shapes the stored defaults always had.
    EXPECT_EQ(x.oldHost.size(), 44);
    EXPECT_EQ(x.newHost.size(), 24);
    EXPECT_EQ(x.defaultPort.size(), 24);
    // The template's settings and comments stay; no clear password is left in the file.
    EXPECT_EQ(x.aliasServer, QStringLiteral("db.tavo.com.tr"));
    // Only non-empty is required here, so the template may change this address without breaking
    // the test.
    EXPECT_FALSE(x.publicIpService.isEmpty());
    EXPECT_EQ(x.ansiCodePage, 1254);
    // The template's comment lines survive generation, so the generated file keeps its
    // documentation.
    EXPECT_TRUE(a.contains("; Program key: 19 characters"));
    EXPECT_FALSE(a.contains(v.dbPassword.toLatin1()));
    EXPECT_FALSE(a.contains(v.mailPassword.toLatin1()));
    // The user name is searched together with its key, so a short name that happens to appear
    // elsewhere in the file does not fail the check.
    EXPECT_FALSE(a.contains("UserName=" + v.dbUserName.toLatin1()));

    // Other settings of an installation go in as given.
    util::IniDosyasi more = values(v);
    // Encrypt is given as "Mandatory" and must be read back as "yes". TrustServerCertificate "no"
    // comes back unchanged.
    more.setValue(QStringLiteral("Database"), QStringLiteral("Encrypt"), QStringLiteral("Mandatory"));
    more.setValue(QStringLiteral("Database"), QStringLiteral("TrustServerCertificate"), QStringLiteral("no"));
    more.setValue(QStringLiteral("Mail"), QStringLiteral("Server"), QStringLiteral("smtp.ornek.com.tr"));
    // The port is given as text and read back as the integer 2587.
    more.setValue(QStringLiteral("Mail"), QStringLiteral("Port"), QStringLiteral("2587"));
    more.setValue(QStringLiteral("Update"), QStringLiteral("Host"), QStringLiteral("guncelleme.ornek.com.tr/"));
    more.setValue(QStringLiteral("Update"), QStringLiteral("User"), QStringLiteral("guncel"));
    // The password holds ';' and a Turkish letter, and it must decipher back exactly, as checked
    // below.
    more.setValue(QStringLiteral("Update"), QStringLiteral("Password"), QStringLiteral("ftp;Şifre"));
    // The parser requires the Base64 public key to decode to 32 bytes, so any 32 bytes serve here.
    const QString publicKey = QString::fromLatin1(QByteArray(32, '\x5a').toBase64());
    more.setValue(QStringLiteral("Update"), QStringLiteral("PublicKey"), publicKey);
    const QByteArray zText = util::YapiAyarlariUret(sablon, more);
    util::BuildSettings z = util::BuildSettings::parse(zText, QStringLiteral("z"));
    EXPECT_EQ(z.odbcEncrypt, QStringLiteral("yes"));
    EXPECT_EQ(z.odbcTrustServerCertificate, QStringLiteral("no"));
    EXPECT_EQ(z.mailServer, QStringLiteral("smtp.ornek.com.tr"));
    EXPECT_EQ(z.mailPort, 2587);
    // The update account is a secret like the mail password; the public key is not.
    EXPECT_EQ(util::KimlikCoz(z.updateUser, anahtarOf(z)), QStringLiteral("guncel"));
    EXPECT_EQ(util::KimlikCoz(z.updatePassword, anahtarOf(z)), QStringLiteral("ftp;Şifre"));
    // The update user is stored enciphered, so its clear form must not appear as a line of the
    // file.
    EXPECT_FALSE(zText.contains("User=guncel"));
    EXPECT_EQ(z.updatePublicKey, publicKey);
    // A bare host name is the FTP server; an address keeps its scheme.
    EXPECT_EQ(z.updateUrl(), QStringLiteral("ftp://guncelleme.ornek.com.tr"));
    // updateUrl reads the field at call time. A value that already has a scheme and a port is
    // returned as it is.
    z.updateHost = QStringLiteral("https://guncelleme.ornek.com.tr:8443");
    EXPECT_EQ(z.updateUrl(), QStringLiteral("https://guncelleme.ornek.com.tr:8443"));
}

TEST(BuildSettings, WrongValuesForTheGeneratorAreNamed)
{
    const QByteArray sablon = readFileBytes(buildSettingsTemplateFile());
    // Each case gives the section and key to overwrite in the generator input, the bad value, and
    // the text the error must contain. Most messages name the entry as "[Section] Key"; Encrypt is
    // matched by its key name alone.
    struct Case { const char* section; const char* key; QString value; const char* named; };
    // Refused inputs: empty credentials, a non-numeric port and a port of 70000, Program entries
    // supplied by the caller (the generator makes those itself), a password with a Greek letter,
    // and an unknown Encrypt word.
    const Case cases[] = {
        {"Database", "Password", QString(), "[Database] Password"},
        {"Database", "UserName", QString(), "[Database] UserName"},
        {"Database", "DefaultPort", QStringLiteral("25x"), "[Database] DefaultPort"},
        {"Database", "DefaultPort", QStringLiteral("70000"), "[Database] DefaultPort"},
        {"Program", "ProgramKey", QStringLiteral("AAAAAAAAAAAAAAAAAAA"), "[Program] ProgramKey"},
        {"Program", "DerivationDate", QStringLiteral("2013-05-14"), "[Program] DerivationDate"},
        {"Database", "Password", QStringLiteral("Ωmega"), "[Database] Password"},
        {"Database", "Encrypt", QStringLiteral("maybe"), "Encrypt"},
    };
    for (const Case& c : cases) {
        // A fresh input for each case, so each case spoils exactly one entry of otherwise valid
        // values.
        util::IniDosyasi v = values(testBuildValues());
        v.setValue(QLatin1String(c.section), QLatin1String(c.key), c.value);
        const QString e = errorOf([&] { util::YapiAyarlariUret(sablon, v); });
        EXPECT_TRUE(e.contains(QLatin1String(c.named))) << c.key << ": " << e.toStdString();
    }
}

TEST(BuildSettings, WrittenForTheOwnerOnlyAndNeverOverAnInstallationsKeys)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("etc/liste/liste-build.ini"));
    const QByteArray first = util::YapiAyarlariUret(readFileBytes(buildSettingsTemplateFile()), values(testBuildValues()));
    // The path lies in folders that do not exist yet. With overwrite false the first write
    // succeeds because no file is there.
    util::YapiAyarlariYaz(path, first, false);
    EXPECT_EQ(readFileBytes(path), first);
    // No read or write bit may be set for group or others; the owner's bits are not checked.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                               | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // With overwrite false an existing file is kept: the call throws and the bytes stay those of
    // the first write, so an installation's keys are not replaced by accident.
    EXPECT_THROW(util::YapiAyarlariYaz(path, "x", false), util::UtilError);
    EXPECT_EQ(readFileBytes(path), first);
    // Only an explicit overwrite replaces the file, and the bytes are written as given.
    util::YapiAyarlariYaz(path, "x", true);
    EXPECT_EQ(readFileBytes(path), QByteArray("x"));
}

TEST(BuildSettings, FoundBesideTheProgramElseInTheMachineFolder)
{
    QTemporaryDir dir;
    const QString program = QDir(dir.path()).filePath(QStringLiteral("program"));
    const QString machine = QDir(dir.path()).filePath(QStringLiteral("etc"));
    QDir().mkpath(program);
    QDir().mkpath(machine);
    // When neither folder holds the file, the error lists both full paths that were tried.
    const QString e = errorOf([&] { util::BuildSettings::find(program, machine); });
    EXPECT_TRUE(e.contains(QDir(program).filePath(QStringLiteral("liste-build.ini")))) << e.toStdString();
    EXPECT_TRUE(e.contains(QDir(machine).filePath(QStringLiteral("liste-build.ini")))) << e.toStdString();

    const QByteArray sablon = readFileBytes(buildSettingsTemplateFile());
    // Only the machine folder has a file, so find falls back to it. Since every generation has a
    // fresh programKey, that key shows which file was loaded.
    const QByteArray inMachine = util::YapiAyarlariUret(sablon, values(testBuildValues()));
    writeFileBytes(QDir(machine).filePath(QStringLiteral("liste-build.ini")), inMachine);
    EXPECT_EQ(util::BuildSettings::find(program, machine).programKey,
              util::BuildSettings::parse(inMachine, QString()).programKey);
    // A second file beside the program now takes precedence over the machine folder's file, and
    // its own programKey tells the two apart.
    const QByteArray beside = util::YapiAyarlariUret(sablon, values(testBuildValues()));
    writeFileBytes(QDir(program).filePath(QStringLiteral("liste-build.ini")), beside);
    EXPECT_EQ(util::BuildSettings::find(program, machine).programKey, util::BuildSettings::parse(beside, QString()).programKey);
}

TEST(BuildSettings, MissingOrBadEntriesAreNamed)
{
    QTemporaryDir dir;
    // The generated test file is valid. Each case spoils one entry of it and parses the resulting
    // text directly, without writing a file.
    const QByteArray generated = readFileBytes(testBuildSettingsFile());
    const util::BuildSettings good = testBuildSettings();
    struct Case { const char* section; const char* key; QString value; const char* named; };
    // Each entry must fail with a message naming it: empty values, malformed keys and dates, a
    // non-numeric code page, plain Base64 or unenciphered text where enciphered text belongs,
    // unknown option words, a public key that is not 32 bytes, and an out-of-range mail port.
    const Case cases[] = {
        {"Program", "ProgramKey", QString(), "ProgramKey"},
        {"Program", "DerivationKey", QString(), "DerivationKey"},
        {"Program", "DerivationKey", QStringLiteral("d8d1"), "DerivationKey"},
        {"Program", "DerivationDate", QStringLiteral("14.05.2013x"), "DerivationDate"},
        {"Program", "AnsiCodePage", QStringLiteral("abc"), "AnsiCodePage"},
        {"Database", "Password", QString(), "Password"},
        {"Database", "UserName", QStringLiteral("bGlzdGU="), "UserName"}, // Base64, not enciphered
        {"Database", "DefaultPort", QStringLiteral("2500"), "DefaultPort"}, // not enciphered at all
        {"Mail", "Password", QStringLiteral("SGF0YQ=="), "[Mail] Password"},
        {"Database", "Encrypt", QStringLiteral("maybe"), "Encrypt"},
        {"Database", "TrustServerCertificate", QStringLiteral("strict"), "TrustServerCertificate"},
        {"Update", "User", QStringLiteral("Z3VuY2Vs"), "[Update] User"}, // Base64, not enciphered
        {"Update", "PublicKey", QStringLiteral("AAAA"), "[Update] PublicKey"}, // not 32 bytes
        {"Mail", "Port", QStringLiteral("70000"), "[Mail] Port"},
    };
    for (const Case& c : cases) {
        util::IniDosyasi ini = util::IniDosyasi::parse(generated);
        // setValue must report success; otherwise the case would parse an unchanged file and fail
        // for the wrong reason.
        ASSERT_TRUE(ini.setValue(QLatin1String(c.section), QLatin1String(c.key), c.value));
        const QString e = errorOf([&] { util::BuildSettings::parse(ini.serialize(), QStringLiteral("b.ini")); });
        EXPECT_TRUE(e.contains(QLatin1String(c.named))) << c.key << ": " << e.toStdString();
    }
    util::IniDosyasi unknownPage = util::IniDosyasi::parse(generated);
    // A well-formed number that is not an accepted code page is refused as well. Only the throw is
    // checked here, not the message.
    unknownPage.setValue(QStringLiteral("Program"), QStringLiteral("AnsiCodePage"), QStringLiteral("65001"));
    EXPECT_THROW(util::BuildSettings::parse(unknownPage.serialize(), QString()), util::UtilError);
    // load on a path with no file throws; it does not return defaults.
    EXPECT_THROW(util::BuildSettings::load(QDir(dir.path()).filePath(QStringLiteral("none.ini"))), util::UtilError);
    // The shared fixture and a direct parse of the same file agree, so the cases above spoil the
    // very file the other tests use.
    EXPECT_EQ(good.programKey, util::BuildSettings::parse(generated, QString()).programKey);
}
