// INI access with the Windows profile semantics and Windows-1254 files.
#include "common/QtPrinters.h"
#include "common/ScriptedDialogs.h"
#include "common/TestFiles.h"
#include "core/util/Ini.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets its own empty temporary folder and a ScriptedDialogs that records the boxes
// IniOku would show.
class Ini : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    QString path = QDir(dir.path()).filePath(QStringLiteral("Ayarlar.ini"));

    // The default "<def>" marker lets a test tell a missing key apart from an empty value.
    QString read(const QString& section, const QString& key, const QString& def = QStringLiteral("<def>"))
    {
        return util::IniOku(path, section, key, def, &dialogs);
    }
};

TEST_F(Ini, NamesAreCaseInsensitiveAndValuesTrimmed)
{
    // Section and key names match regardless of case. Spaces around keys and values are trimmed,
    // and surrounding quotes are removed while the space inside them is kept. ';' lines are
    // comments, and only the first section with a given name is searched.
    writeFileBytes(path, "; comment\r\n[connect]\r\n  HOST = abc  \r\nport=\"12 \"\r\n;Host=commented\r\n"
                         "[Connect]\r\nHost=second section is ignored\r\n");
    EXPECT_EQ(read(QStringLiteral("Connect"), QStringLiteral("Host")), QStringLiteral("abc"));
    EXPECT_EQ(read(QStringLiteral("CONNECT"), QStringLiteral("host")), QStringLiteral("abc"));
    EXPECT_EQ(read(QStringLiteral("Connect"), QStringLiteral("Port")), QStringLiteral("12 ")); // quotes removed
    EXPECT_EQ(read(QStringLiteral("Connect"), QStringLiteral("Missing")), QStringLiteral("<def>"));
    EXPECT_EQ(read(QStringLiteral("Giris"), QStringLiteral("Host")), QStringLiteral("<def>"));
    EXPECT_TRUE(dialogs.records().isEmpty());
}

TEST_F(Ini, MissingFileGivesTheDefaultSilently)
{
    // A file that does not exist is not an error: the default comes back and no box is shown.
    EXPECT_EQ(read(QStringLiteral("Connect"), QStringLiteral("Host"), QString()), QString());
    EXPECT_EQ(read(QStringLiteral("Giris"), QStringLiteral("local"), QStringLiteral("False")), QStringLiteral("False"));
    EXPECT_TRUE(dialogs.records().isEmpty());
}

TEST_F(Ini, ReadErrorShowsTheBoxAndGivesEmpty)
{
    // A folder at the file's path makes reading fail. IniOku shows one system error box and
    // returns empty text rather than the default "x", and IniYaz reports failure.
    ASSERT_TRUE(QDir().mkpath(path)); // a folder where the file should be
    EXPECT_EQ(read(QStringLiteral("Connect"), QStringLiteral("Host"), QStringLiteral("x")), QString());
    ASSERT_EQ(dialogs.records().size(), 1);
    EXPECT_EQ(dialogs.records()[0].kind, ScriptedDialogs::Kind::SystemError);
    EXPECT_EQ(dialogs.records()[0].text, QStringLiteral("Ini dosyadan okunamadı"));
    EXPECT_EQ(dialogs.records()[0].caption, QStringLiteral("Hata"));
    EXPECT_FALSE(util::IniYaz(path, QStringLiteral("Connect"), QStringLiteral("Host"), QStringLiteral("x")));
}

TEST_F(Ini, Windows1254FilesAreReadAndWrittenBackInTheirEncoding)
{
    // A file without a byte order mark is read in the 1254 code page. Writing encodes the new
    // value in that same code page and leaves every other byte as it was.
    const QByteArray original = "[Giris]\r\nbayi_kodu=\xDE\xDDRKET-\xF0\xFD\r\nNot=\xFE\xFD\xFE\r\n\r\n[Son]\r\nx=1\r\n";
    writeFileBytes(path, original);
    EXPECT_EQ(read(QStringLiteral("Giris"), QStringLiteral("bayi_kodu")), QStringLiteral("ŞİRKET-ğı"));

    ASSERT_TRUE(util::IniYaz(path, QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), QStringLiteral("ÇAĞRI")));
    const QByteArray expected = "[Giris]\r\nbayi_kodu=\xC7\x41\xD0RI\r\nNot=\xFE\xFD\xFE\r\n\r\n[Son]\r\nx=1\r\n";
    EXPECT_EQ(readFileBytes(path), expected);
}

TEST_F(Ini, WritesKeepTheRestOfTheFile)
{
    writeFileBytes(path, "[Connect]\r\nHost=a\r\n\r\n[Giris]\r\nlocal=0\r\n");
    // The section is found regardless of case, but the key is written with the caller's spelling.
    // An existing key is replaced in place, a new key goes after the section's last entry, and a
    // missing section is appended after a blank line.
    ASSERT_TRUE(util::IniYaz(path, QStringLiteral("connect"), QStringLiteral("PORT"), QStringLiteral("p")));
    ASSERT_TRUE(util::IniYaz(path, QStringLiteral("Giris"), QStringLiteral("LOCAL"), QStringLiteral("-1")));
    ASSERT_TRUE(util::IniYaz(path, QStringLiteral("Yeni"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(readFileBytes(path),
              QByteArray("[Connect]\r\nHost=a\r\nPORT=p\r\n\r\n[Giris]\r\nLOCAL=-1\r\n\r\n[Yeni]\r\nk=v\r\n"));

    // A new file is created in the code page.
    const QString fresh = QDir(dir.path()).filePath(QStringLiteral("yeni.ini"));
    // A missing file is created with CRLF line ends and the value in the code page.
    ASSERT_TRUE(util::IniYaz(fresh, QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), QStringLiteral("Şİ")));
    EXPECT_EQ(readFileBytes(fresh), QByteArray("[Giris]\r\nbayi_kodu=\xDE\xDD\r\n"));
}

TEST_F(Ini, ValuesThatWouldChangeTheFileStructureAreRefused)
{
    writeFileBytes(path, "[Connect]\r\nHost=a\r\n");
    const QByteArray before = readFileBytes(path);
    // A value with a line break, a key with '=', a section with ']' and an empty section name are
    // each refused, and the file keeps its bytes.
    EXPECT_FALSE(util::IniYaz(path, QStringLiteral("Giris"), QStringLiteral("Pass"), QStringLiteral("x\r\n[Connect]\r\nHost=evil")));
    EXPECT_FALSE(util::IniYaz(path, QStringLiteral("Giris"), QStringLiteral("a=b"), QStringLiteral("x")));
    EXPECT_FALSE(util::IniYaz(path, QStringLiteral("Gi]ris"), QStringLiteral("a"), QStringLiteral("x")));
    EXPECT_FALSE(util::IniYaz(path, QString(), QStringLiteral("a"), QStringLiteral("x")));
    EXPECT_EQ(readFileBytes(path), before);
}

TEST_F(Ini, UnicodeFilesKeepTheirByteOrderMark)
{
    // The test builds a little-endian UTF-16 file with its byte order mark by hand, so characters
    // outside the code page, such as Ω, can be stored. Writing keeps the mark and the encoding,
    // and the older value stays readable.
    QByteArray utf16("\xFF\xFE", 2);
    for (QChar c : QStringLiteral("[Giris]\r\nbayi_kodu=Ωş\r\n")) {
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    writeFileBytes(path, utf16);
    EXPECT_EQ(read(QStringLiteral("Giris"), QStringLiteral("bayi_kodu")), QStringLiteral("Ωş"));
    ASSERT_TRUE(util::IniYaz(path, QStringLiteral("Giris"), QStringLiteral("x"), QStringLiteral("ğ")));
    const QByteArray after = readFileBytes(path);
    EXPECT_TRUE(after.startsWith("\xFF\xFE"));
    EXPECT_EQ(read(QStringLiteral("Giris"), QStringLiteral("x")), QStringLiteral("ğ"));
    EXPECT_EQ(read(QStringLiteral("Giris"), QStringLiteral("bayi_kodu")), QStringLiteral("Ωş"));

    // A UTF-8 byte order mark switches reading to UTF-8, and a bare LF ends a line just as CRLF
    // does.
    writeFileBytes(path, "\xEF\xBB\xBF[A]\nk=\xC3\xA7\n");
    EXPECT_EQ(read(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("ç"));
}

TEST_F(Ini, BinaryAndTruncatedFilesNeverBreakReading)
{
    const QByteArray good = "[Connect]\r\nHost=bcRrdy61bzMYT4yZWx4Hwg==\r\nPort=+f6DOIE6zJU4BfsE/kdjxg==\r\n";
    // Cut at every length: each read gives a prefix-consistent value or the default.
    for (int n = 0; n <= good.size(); ++n) {
        writeFileBytes(path, good.left(n));
        const QString host = read(QStringLiteral("Connect"), QStringLiteral("Host"));
        EXPECT_TRUE(host == QStringLiteral("<def>") || QStringLiteral("bcRrdy61bzMYT4yZWx4Hwg==").startsWith(host))
            << n << " " << host.toStdString();
    }
    // Random bytes, NULs and a cut-off UTF-16 file.
    QRandomGenerator rng(1254);
    for (int i = 0; i < 20; ++i) {
        QByteArray junk(int(rng.bounded(1, 4096)), '\0');
        for (char& c : junk)
            c = char(rng.bounded(256));
        if (i % 2)
            junk.prepend("[Connect]\r\nHost=");
        writeFileBytes(path, junk);
        (void)read(QStringLiteral("Connect"), QStringLiteral("Host"));
        EXPECT_TRUE(util::IniYaz(path, QStringLiteral("Giris"), QStringLiteral("k"), QStringLiteral("v")));
        EXPECT_EQ(read(QStringLiteral("Giris"), QStringLiteral("k")), QStringLiteral("v"));
    }
    // These 15 bytes are a UTF-16 byte order mark followed by text that ends in half a character.
    // No system error box may appear for any of the files above.
    writeFileBytes(path, QByteArray("\xFF\xFE[\0A\0]\0\n\0k\0=\0v", 15));
    EXPECT_EQ(read(QStringLiteral("A"), QStringLiteral("k")), QString()); // the cut-off half character is dropped
    EXPECT_TRUE(dialogs.systemErrors().isEmpty());
}

TEST(IniBool, WrittenAsMinusOneAndZeroReadAlsoAsTrueFalse)
{
    // true is written as "-1" and false as "0". Reading accepts -1, 1, 0 and true or false in any
    // case, and empty text gives the default.
    EXPECT_EQ(util::IniBoolYaz(true), QStringLiteral("-1"));
    EXPECT_EQ(util::IniBoolYaz(false), QStringLiteral("0"));
    struct Case { const char* text; bool def; bool expected; };
    for (Case c : {Case{"-1", false, true}, Case{"1", false, true}, Case{"0", true, false}, Case{"True", false, true},
                   Case{"false", true, false}, Case{"FALSE", true, false}, Case{"", true, true}, Case{"evet", false, false}})
        EXPECT_EQ(util::IniBoolOku(QLatin1String(c.text), c.def), c.expected) << c.text;
}

} // namespace
