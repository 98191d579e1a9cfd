// The settings object over a real program folder: defaults, Ayarlar.ini values read on every call,
// the Host migration, the SQL client alias and the bad inputs.
#include "common/QtPrinters.h"
#include "common/TestContext.h"
#include "core/Kurulum.h"
#include "core/util/Base64.h"
#include "core/util/Ini.h"
#include "core/util/Sifreleme.h"
#include "core/util/UtilError.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Recomputes the program's settings key from the test build settings on every call.
QString anahtar()
{
    const util::BuildSettings b = testBuildSettings();
    return util::AnahtarUret(b.programKey, b.derivationKey, b.derivationDate);
}
// Enciphers a value the way Ayarlar.ini stores it, so tests can write settings directly.
QString enc(const QString& plain) { return util::AyarSifrele(plain, anahtar()); }

// Installs into the context's own folder. A nullopt hostLocal writes no local host.
void install(TestContext& t, const QString& host, std::optional<QString> hostLocal, int port)
{
    KurulumBilgisi k;
    k.programFolder = t.folder();
    k.host = host;
    k.hostLocal = hostLocal;
    k.port = port;
    k.kullaniciKodu = QStringLiteral("120.01.001");
    KurulumYaz(k, testBuildSettings());
}

void setIni(TestContext& t, const char* section, const char* key, const QString& value)
{
    // A failed ASSERT returns only from this helper, so the calling test keeps running.
    ASSERT_TRUE(util::IniYaz(t.path(QStringLiteral("Ayarlar.ini")), QLatin1String(section), QLatin1String(key), value));
}

// Returns the UtilError message, or "<no error>" if f returns normally. Any other exception type
// passes through.
QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const util::UtilError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

TEST(Properties, BuildDefaults)
{
    TestContext t;
    const TProperties& p = t->Properties();
    EXPECT_EQ(p.FCompanyBr, QStringLiteral("tavo"));
    // The program key is 19 characters long and the POS key is its first 10.
    EXPECT_EQ(p.FProgramKey.size(), 19);
    EXPECT_EQ(p.FPOSKey, p.FProgramKey.left(10));
    // The enciphered credentials of the build decipher to the database login; the mail password
    // is held the way the mail sender reads it.
    EXPECT_EQ(p.KullaniciAdiCoz(), testBuildValues().dbUserName);
    EXPECT_EQ(p.VeritabaniCoz(), testBuildValues().dbName);
    EXPECT_EQ(p.SifreCoz(), testBuildValues().dbPassword);
    EXPECT_EQ(util::Base64Coz(p.FEmailPass), testBuildValues().mailPassword);
    EXPECT_EQ(p.FP_Skin, QStringLiteral("Caramel"));
    EXPECT_EQ(p.FP_FormColor, QColor(247, 245, 241));
    EXPECT_EQ(p.FP_GridActiveColor, QColor(32, 160, 255));
    EXPECT_EQ(p.FP_TopBarButtonColorStop, QColor(255, 186, 82));
    EXPECT_TRUE(p.QORHost);
    EXPECT_FALSE(p.FLocalConnection);
    EXPECT_EQ(p.MesajBaslik, QStringLiteral("Tavo Revarederiz"));
    EXPECT_EQ(p.FirmaUnvan, QStringLiteral("TAVO ZIZOZIVIZID FREN YEDEK PARÇA SAN.ve TİC.LTD.ŞTİ."));
    EXPECT_EQ(p.MusteriID, QStringLiteral("39"));
    EXPECT_EQ(std::make_pair(p.EuroID, p.DolarID), std::make_pair(1, 2));
    EXPECT_EQ(std::make_pair(p.BannerHeight, p.BannerWidth), std::make_pair(150, 345));
    EXPECT_EQ(std::make_pair(p.FooterHeight, p.FooterWidth), std::make_pair(60, 1280));
    EXPECT_EQ(std::make_pair(p.WebBannerHeight, p.WebBannerWidth), std::make_pair(300, 1200));
    EXPECT_TRUE(p.KDatabase.isEmpty());
}

// With no Ayarlar.ini, the host is empty, the port falls back to 2500 and no dialog is shown.
TEST(Properties, MissingAyarlarGivesEmptyHostAndTheBuiltInPort)
{
    TestContext t;
    EXPECT_EQ(t->Properties().HostName(), QString());
    EXPECT_EQ(t->Properties().ServisHost(), QString());
    EXPECT_EQ(t->Properties().Port(), 2500);
    EXPECT_TRUE(t.dialogs->records().isEmpty());
    // Nothing was created by reading.
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("Ayarlar.ini"))));
}

// Installs with a separate local host and port 1433.
TEST(Properties, InstalledValuesAndTheLocalSwitch)
{
    TestContext t;
    install(t, QStringLiteral("/data/liste/LISTE.db"), QStringLiteral("192.168.1.5"), 1433);
    TProperties& p = t->Properties();
    EXPECT_EQ(p.HostName(), QStringLiteral("/data/liste/LISTE.db"));
    EXPECT_EQ(p.Port(), 1433);
    // With the local switch on, both HostName and ServisHost return the local host. Switching it
    // off brings back the main host.
    p.SetLocalConnection(true);
    EXPECT_TRUE(p.LocalConnection());
    EXPECT_EQ(p.HostName(), QStringLiteral("192.168.1.5"));
    EXPECT_EQ(p.ServisHost(), QStringLiteral("192.168.1.5"));
    p.SetLocalConnection(false);
    EXPECT_EQ(p.ServisHost(), QStringLiteral("/data/liste/LISTE.db"));
}

// Each call reads the file again, so values written between calls are seen at once.
TEST(Properties, ValuesAreReadOnEveryCall)
{
    TestContext t;
    install(t, QStringLiteral("a.tavo.com.tr"), std::nullopt, 2500);
    EXPECT_EQ(t->Properties().HostName(), QStringLiteral("a.tavo.com.tr"));
    // Both values are written enciphered, as KurulumYaz stores them.
    setIni(t, "Connect", "Host", enc(QStringLiteral("b.tavo.com.tr")));
    setIni(t, "Connect", "Port", enc(QStringLiteral("1500")));
    EXPECT_EQ(t->Properties().HostName(), QStringLiteral("b.tavo.com.tr"));
    EXPECT_EQ(t->Properties().Port(), 1500);
    // Turkish letters in a host survive the code page.
    setIni(t, "Connect", "Host", enc(QStringLiteral("/veri/Şube İzmir/LISTE.db")));
    EXPECT_EQ(t->Properties().HostName(), QStringLiteral("/veri/Şube İzmir/LISTE.db"));
}

TEST(Properties, HostMigrationReplacesOnlyTheOldAddress)
{
    const util::BuildSettings b = testBuildSettings();
    struct Case { QString stored; QString after; };
    // Only an exact match of oldHost is replaced. Another enciphered host, a plain name, a
    // lower-cased oldHost and an empty value are all left as they are.
    const Case cases[] = {
        {b.oldHost, b.newHost},
        {enc(QStringLiteral("baska.sunucu")), enc(QStringLiteral("baska.sunucu"))},
        {QStringLiteral("plain.server.name"), QStringLiteral("plain.server.name")},
        {b.oldHost.toLower(), b.oldHost.toLower()},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        // The file is written in the setup callback and checked below without calling Properties,
        // so the replacement happens while the context is being set up.
        TestContext t([&](TestContext& t) {
            writeFileBytes(t.path(QStringLiteral("Ayarlar.ini")),
                           "[Giris]\r\nbayi_kodu=120\r\n[Connect]\r\nHost=" + c.stored.toLatin1() + "\r\n");
        });
        EXPECT_EQ(util::IniOku(t.path(QStringLiteral("Ayarlar.ini")), QStringLiteral("Connect"), QStringLiteral("Host"),
                               QStringLiteral("?"), nullptr),
                  c.after);
        // The other section's value survives the rewrite.
        EXPECT_EQ(util::IniOku(t.path(QStringLiteral("Ayarlar.ini")), QStringLiteral("Giris"), QStringLiteral("bayi_kodu"),
                               QStringLiteral("?"), nullptr),
                  QStringLiteral("120"));
    }
    TestContext migrated([&](TestContext& t) {
        writeFileBytes(t.path(QStringLiteral("Ayarlar.ini")), "[Connect]\r\nHost=" + b.oldHost.toLatin1() + "\r\n");
    });
    // After migration, HostName deciphers to the new host.
    EXPECT_EQ(migrated->Properties().HostName(), util::AyarCoz(b.newHost, anahtar()));
}

TEST(Properties, SqlClientAliasIsWrittenToTheMachineStore)
{
    TestContext t;
    liste::FileMachineStore store(t.machineStoreFile());
    // Once the context exists, the store holds the alias entry for the build's server and port.
    const auto alias = store.readString(QStringLiteral("software\\microsoft\\mssqlserver\\client\\connectto"),
                                        QStringLiteral("db.tavo.com.tr,2500"));
    ASSERT_TRUE(alias.has_value());
    EXPECT_EQ(*alias, QStringLiteral("DBMSSOCN,db.tavo.com.tr,2500"));
}

TEST(Properties, UnwritableMachineStoreIsSilent)
{
    QTemporaryDir dir;
    writeFileBytes(QDir(dir.path()).filePath(QStringLiteral("file")), "x");
    AppContext::Options o;
    o.programFolder = dir.path();
    o.buildSettingsFile = testBuildSettingsFile();
    // The store path lies under a regular file, so it cannot be created. Building the context must
    // still show no dialog.
    o.machineStoreFile = QDir(dir.path()).filePath(QStringLiteral("file/below/a/file.json"));
    auto dialogs = std::make_shared<ScriptedDialogs>();
    o.dialogs = dialogs;
    o.machineIds = std::make_shared<FixedMachineIds>();
    AppContext ctx(o);
    EXPECT_TRUE(dialogs->records().isEmpty());
}

TEST(Properties, BadStoredValuesRaiseClearErrors)
{
    TestContext t;
    install(t, QStringLiteral("server"), QStringLiteral("local"), 2500);
    TProperties& p = t->Properties();

    // A plain host is not Base64, so reading it raises the Base64 error.
    setIni(t, "Connect", "Host", QStringLiteral("sunucu.tavo.com.tr")); // not Base64
    EXPECT_EQ(errorOf([&] { p.HostName(); }), QStringLiteral("Invalid Base64 Character"));
    setIni(t, "Connect", "Host_Local", QStringLiteral("abc%"));
    // Turning the switch on reads Host_Local at once, so the bad value fails right here.
    EXPECT_EQ(errorOf([&] { p.SetLocalConnection(true); }), QStringLiteral("Invalid Base64 Character"));

    struct Case { QString stored; QString error; };
    // The port cases are: non-numeric text, a space inside the number, an empty value, a number
    // above the port range, a ciphertext cut to 12 characters, 20 padded bytes of the wrong cipher
    // length, and an unenciphered 2500.
    const Case ports[] = {
        {enc(QStringLiteral("abc")), QStringLiteral("'abc' is not a valid integer value")},
        {enc(QStringLiteral("25 00")), QStringLiteral("'25 00' is not a valid integer value")},
        {enc(QString()), QStringLiteral("'' is not a valid integer value")},
        {enc(QStringLiteral("70000")), QStringLiteral("'70000' is not a valid port number")},
        {enc(QStringLiteral("2500")).left(12), QStringLiteral("Invalid cipher text length")},
        {util::Base64DolguluKodla(QByteArray(20, 'p')), QStringLiteral("Invalid cipher text length")},
        {QStringLiteral("2500"), QStringLiteral("Invalid cipher text length")},
    };
    for (const Case& c : ports) {
        setIni(t, "Connect", "Port", c.stored);
        EXPECT_EQ(errorOf([&] { p.Port(); }), c.error) << c.stored.toStdString();
    }
    // None of these errors goes through the dialogs.
    EXPECT_TRUE(t.dialogs->records().isEmpty());
}

TEST(Properties, BrokenAyarlarNeverCrashes)
{
    TestContext t;
    install(t, QStringLiteral("/data/LISTE.db"), QStringLiteral("10.0.0.2"), 2500);
    const QByteArray good = readFileBytes(t.path(QStringLiteral("Ayarlar.ini")));
    // Cut anywhere: a value or a clear error, nothing else.
    for (int n = 0; n <= good.size(); ++n) {
        writeFileBytes(t.path(QStringLiteral("Ayarlar.ini")), good.left(n));
        for (bool local : {false, true}) {
            t->Properties().FLocalConnection = local;
            try {
                const QString h = t->Properties().HostName();
                EXPECT_TRUE(h.isEmpty() || h == QStringLiteral("/data/LISTE.db") || h == QStringLiteral("10.0.0.2"));
                const int port = t->Properties().Port();
                // Whenever the port parses at all, it is the installed 2500.
                EXPECT_EQ(port, 2500);
            } catch (const util::UtilError&) {
            }
        }
    }
    // The fixed seed makes the ten junk files the same on every run, each 1 to 2047 random bytes
    // after Host=.
    QRandomGenerator rng(2500);
    for (int i = 0; i < 10; ++i) {
        QByteArray junk(int(rng.bounded(1, 2048)), '\0');
        for (char& c : junk)
            c = char(rng.bounded(256));
        writeFileBytes(t.path(QStringLiteral("Ayarlar.ini")), "[Connect]\r\nHost=" + junk);
        try {
            (void)t->Properties().HostName();
        } catch (const util::UtilError&) {
        }
    }
    // No system error box may appear for any of these inputs.
    EXPECT_TRUE(t.dialogs->systemErrors().isEmpty());
}

TEST(Properties, UnreadableAyarlarShowsTheBoxAndGivesEmptyHost)
{
    TestContext t;
    // A directory in place of Ayarlar.ini cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(t.path(QStringLiteral("Ayarlar.ini"))));
    EXPECT_EQ(t->Properties().HostName(), QString());
    // Exactly one system error is recorded, with caption "Hata", and the host comes back empty.
    EXPECT_EQ(t.dialogs->systemErrors(), QStringList{QStringLiteral("Ini dosyadan okunamadı")});
    EXPECT_EQ(t.dialogs->records()[0].caption, QStringLiteral("Hata"));
}

TEST(Properties, RememberedPasswordDefaultDecodesToOneCharacter)
{
    TestContext t;
    setIni(t, "Giris", "PassChk", QStringLiteral("True"));
    // No Pass key exists, so the default "80" comes back. Its two Base64 characters carry 12 bits,
    // enough for one whole byte.
    const QString stored = t->Properties().IniOku(QStringLiteral("Giris"), QStringLiteral("Pass"), QStringLiteral("80"));
    EXPECT_EQ(stored, QStringLiteral("80"));
    EXPECT_EQ(util::Base64Coz(stored).size(), 1);
    // The stored "True" reads as true.
    EXPECT_TRUE(util::IniBoolOku(t->Properties().IniOku(QStringLiteral("Giris"), QStringLiteral("PassChk"),
                                                         QStringLiteral("False")), false));
}

} // namespace
