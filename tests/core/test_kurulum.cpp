// The installer's work: arguments, Ayarlar.ini and the terminal identity.
#include "common/QtPrinters.h"
#include "common/TestFiles.h"
#include "core/Kurulum.h"
#include "core/TerminalKimligi.h"
#include "core/util/Ini.h"
#include "core/util/Sifreleme.h"
#include "core/util/UtilError.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Splits on single spaces and drops empty pieces, so doubled spaces give no empty arguments. An
// argument containing a space cannot be written this way, so the test using a temporary folder
// builds its list by hand.
QStringList split(const char* args) { return QString::fromUtf8(args).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

TEST(KurulumArgumanlari, CompleteCommandLine)
{
    // Every flag is given, including the optional --host-local.
    const KurulumBilgisi b = KurulumArgumanlari(
        split("--dir /opt/liste --host /opt/liste/LISTE.db --host-local 10.0.0.5 --port 2500 --mode 0 --terminal 12 --user PLS01"));
    EXPECT_EQ(b.programFolder, QStringLiteral("/opt/liste"));
    EXPECT_EQ(b.host, QStringLiteral("/opt/liste/LISTE.db"));
    EXPECT_EQ(b.hostLocal.value_or(QString()), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(b.port, 2500);
    EXPECT_EQ(b.girisSekli, 0);
    EXPECT_EQ(b.terminalNo, 12);
    EXPECT_EQ(b.kullaniciKodu, QStringLiteral("PLS01"));
    // Without --host-local the optional stays empty.
    EXPECT_FALSE(KurulumArgumanlari(split("--dir d --host h --port 1 --mode 1 --terminal 1 --user u")).hostLocal);
}

TEST(KurulumArgumanlari, WrongCommandLinesAreRefusedWithTheReason)
{
    // A valid line. Each case below breaks one thing, and the error must name the flag involved.
    const char* base = "--dir d --host h --port 2500 --mode 1 --terminal 3 --user u";
    struct Case { QString args; const char* mentions; };
    // The cases cover: --dir missing, --user missing, a non-numeric port, port 70000, mode 2,
    // terminal 13 and terminal 0 (12 is accepted in the first test), an unknown flag, and a
    // trailing --port with no value.
    const Case cases[] = {
        {QString::fromLatin1(base).replace(QStringLiteral("--dir d "), QString()), "--dir"},
        {QString::fromLatin1(base).replace(QStringLiteral("--user u"), QString()), "--user"},
        {QString::fromLatin1(base).replace(QStringLiteral("2500"), QStringLiteral("x25")), "--port"},
        {QString::fromLatin1(base).replace(QStringLiteral("2500"), QStringLiteral("70000")), "--port"},
        {QString::fromLatin1(base).replace(QStringLiteral("--mode 1"), QStringLiteral("--mode 2")), "--mode"},
        {QString::fromLatin1(base).replace(QStringLiteral("--terminal 3"), QStringLiteral("--terminal 13")), "--terminal"},
        {QString::fromLatin1(base).replace(QStringLiteral("--terminal 3"), QStringLiteral("--terminal 0")), "--terminal"},
        {QString::fromLatin1(base) + QStringLiteral(" --colour red"), "--colour"},
        {QString::fromLatin1(base) + QStringLiteral(" --port"), "--port"},
    };
    for (const Case& c : cases) {
        // A call that returns normally is a failure. A UtilError must mention the flag.
        try {
            KurulumArgumanlari(c.args.split(QLatin1Char(' '), Qt::SkipEmptyParts));
            ADD_FAILURE() << "accepted " << c.args.toStdString();
        } catch (const util::UtilError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.mentions))) << e.message().toStdString();
        }
    }
}

TEST(KurulumYaz, WritesEncipheredConnectionAndIdentityKeepingOtherSettings)
{
    // The program folder lives in a temporary directory and is seeded with a Giris section, to
    // show that KurulumYaz keeps settings it does not own.
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("program"));
    QDir().mkpath(folder);
    const QString ini = QDir(folder).filePath(QStringLiteral("Ayarlar.ini"));
    writeFileBytes(ini, "[Giris]\r\nbayi_kodu=120.01.001\r\nPassChk=-1\r\n");

    // Built by hand so the temporary folder path stays a single argument.
    KurulumBilgisi b = KurulumArgumanlari(QStringList{QStringLiteral("--dir"), folder, QStringLiteral("--host"),
                                                      QStringLiteral("/veri/LISTE.db"), QStringLiteral("--port"),
                                                      QStringLiteral("2500"), QStringLiteral("--mode"), QStringLiteral("1"),
                                                      QStringLiteral("--terminal"), QStringLiteral("4"),
                                                      QStringLiteral("--user"), QStringLiteral("120.01.001")});
    KurulumYaz(b, testBuildSettings());

    const QByteArray text = readFileBytes(ini);
    // The host must not appear in clear text, and Host_Local is absent because no --host-local was
    // given.
    EXPECT_FALSE(text.contains("/veri/LISTE.db")); // never in clear text
    EXPECT_FALSE(text.contains("Host_Local"));
    // The seeded PassChk value survives the write.
    EXPECT_EQ(util::IniOku(ini, QStringLiteral("Giris"), QStringLiteral("PassChk"), QString(), nullptr), QStringLiteral("-1"));
    // For this input the enciphered Host is stored as exactly 24 characters.
    EXPECT_EQ(util::IniOku(ini, QStringLiteral("Connect"), QStringLiteral("Host"), QString(), nullptr).size(), 24);

    // The terminal identity written next to Ayarlar.ini reads back with the given mode, number and
    // user code.
    const TTerminalKimligi k = TTerminalKimligi::Oku(folder);
    EXPECT_TRUE(k.Mevcut);
    EXPECT_EQ(k.GirisSekli, 1);
    EXPECT_EQ(k.TerminalNo, 4);
    EXPECT_EQ(k.KullaniciKodu, QStringLiteral("120.01.001"));

    // A host the code page cannot hold is refused rather than stored damaged.
    b.host = QStringLiteral("/veri/Ωmega.db");
    // Throwing here means a host that cannot be encoded never reaches the file.
    EXPECT_THROW(KurulumYaz(b, testBuildSettings()), util::UtilError);
}

TEST(TerminalKimligi, MissingOrIncompleteFilesAreNotAnIdentity)
{
    QTemporaryDir dir;
    // An empty folder has no identity.
    EXPECT_FALSE(TTerminalKimligi::Oku(dir.path()).Mevcut);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Terminal.ini"));
    struct Case { QByteArray text; bool complete; };
    // The cases are: a complete file; lower-case section and keys, still complete; KullaniciKodu
    // missing; GirisSekli 2, out of range; a non-numeric TerminalNo; and binary junk, whose
    // explicit length of 10 keeps the embedded NUL bytes.
    const Case cases[] = {
        {"[Terminal]\r\nGirisSekli=0\r\nTerminalNo=1\r\nKullaniciKodu=PLS01\r\n", true},
        {"[terminal]\r\ngirissekli=1\r\nterminalno=7\r\nkullanicikodu=\xDE\x45N\r\n", true},
        {"[Terminal]\r\nGirisSekli=0\r\nTerminalNo=1\r\n", false},
        {"[Terminal]\r\nGirisSekli=2\r\nTerminalNo=1\r\nKullaniciKodu=x\r\n", false},
        {"[Terminal]\r\nGirisSekli=1\r\nTerminalNo=abc\r\nKullaniciKodu=x\r\n", false},
        {QByteArray("\x00\x01\x02garbage", 10), false},
    };
    for (const Case& c : cases) {
        writeFileBytes(path, c.text);
        EXPECT_EQ(TTerminalKimligi::Oku(dir.path()).Mevcut, c.complete) << c.text.constData();
    }
    // The lower-case case is written again to check that its user code reads back as the expected
    // Unicode text.
    writeFileBytes(path, cases[1].text);
    EXPECT_EQ(TTerminalKimligi::Oku(dir.path()).KullaniciKodu, QStringLiteral("ŞEN"));
}

} // namespace

// An installation that points at its own SQL Server writes its login into liste-build.ini with the
// installer; the program must read back exactly what was typed.
TEST(KurulumSifrele, ValuesForTheBuildSettingsReadBackInTheProgram)
{
    const util::BuildSettings build = testBuildSettings();
    // Derives the key from the build's program key, derivation key and date, as the program does.
    const QString anahtar = util::AnahtarUret(build.programKey, build.derivationKey, build.derivationDate);
    // The values include an empty string and text with quotes, dashes and Turkish letters. Each
    // must survive both modes: true is read back with KimlikCoz, false with AyarCoz.
    for (const QString& v : {QStringLiteral("sa"), QStringLiteral("Şifre'; --İ"), QString(), QStringLiteral("1433")}) {
        EXPECT_EQ(util::KimlikCoz(KurulumSifrele(true, v, build), anahtar, build.kodSayfasi()), v);
        EXPECT_EQ(util::AyarCoz(KurulumSifrele(false, v, build), anahtar, build.kodSayfasi()), v);
    }
    // the generated defaults are the ones the installer makes
    EXPECT_EQ(util::KimlikCoz(build.dbUserName, anahtar, build.kodSayfasi()), testBuildValues().dbUserName);
}

TEST(YapiAyarlariArgumanlari, GeneratorCommandLine)
{
    // --degerler can be repeated and "-" is kept as given. --uzerine-yaz is a bare switch.
    const YapiAyarlariIstegi r = YapiAyarlariArgumanlari(
        split("--yapi-ayarlari /etc/liste/liste-build.ini --degerler a.ini --degerler - --sablon s.ini --uzerine-yaz"));
    EXPECT_EQ(r.hedef, QStringLiteral("/etc/liste/liste-build.ini"));
    EXPECT_EQ(r.degerDosyalari, (QStringList{QStringLiteral("a.ini"), QStringLiteral("-")}));
    EXPECT_EQ(r.sablon, QStringLiteral("s.ini"));
    EXPECT_TRUE(r.uzerineYaz);
    // Without --uzerine-yaz, uzerineYaz is false.
    EXPECT_FALSE(YapiAyarlariArgumanlari(split("--yapi-ayarlari x --degerler v")).uzerineYaz);
    // The rejected lines are: --degerler missing, --yapi-ayarlari missing, --degerler with no
    // value, and an unknown flag.
    for (const char* wrong : {"--yapi-ayarlari x", "--degerler v", "--yapi-ayarlari x --degerler", "--yapi-ayarlari x --degerler v --renk"})
        EXPECT_THROW(YapiAyarlariArgumanlari(split(wrong)), util::UtilError) << wrong;
}
