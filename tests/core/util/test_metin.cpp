// Text conversions: code page, Base64, MD5, the ERP letter conversion.
#include "common/QtPrinters.h"
#include "core/util/Base64.h"
#include "core/util/KodSayfasi.h"
#include "core/util/Metin.h"
#include "core/util/Ozet.h"
#include "core/util/UtilError.h"

#include <gtest/gtest.h>

#include <iconv.h>

namespace {

using util::KodSayfasi;

// Our table against the C library's converter, byte by byte (bytes it leaves undefined are skipped).
TEST(KodSayfasi, MatchesSystemConverterForEveryByte)
{
    for (int page : {1254, 1252}) {
        const QByteArray name = "CP" + QByteArray::number(page);
        // With UTF-16LE as the target, one converted character fills the single char16_t out.
        iconv_t cd = iconv_open("UTF-16LE", name.constData());
        ASSERT_NE(cd, iconv_t(-1)) << name.constData();
        int compared = 0;
        for (int b = 0; b < 256; ++b) {
            char in = char(b);
            char16_t out = 0;
            char* ip = &in;
            char* op = reinterpret_cast<char*>(&out);
            // One input byte, and room for exactly one UTF-16 unit.
            size_t il = 1, ol = 2;
            // Calling iconv with all null pointers resets the conversion state, so a byte that
            // failed cannot affect the next one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // Bytes that iconv cannot convert are skipped and not counted, so only defined bytes
            // are compared with the table.
            if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1))
                continue;
            ++compared;
            EXPECT_EQ(KodSayfasi::get(page).toUnicode(uchar(b)), out) << name.constData() << " byte " << b;
        }
        iconv_close(cd);
        // At least 240 of the 256 bytes must have been compared, so the test cannot pass by
        // skipping nearly everything.
        EXPECT_GE(compared, 240);
    }
}

TEST(KodSayfasi, TurkishLettersAndUnmappableCharacters)
{
    const auto& kp = KodSayfasi::cp1254();
    // Each of the twelve Turkish letters becomes exactly one byte. Ş, for example, becomes 0xDE.
    EXPECT_EQ(kp.encode(u"ŞşİıĞğÜüÖöÇç"), QByteArray("\xDE\xFE\xDD\xFD\xD0\xF0\xDC\xFC\xD6\xF6\xC7\xE7"));
    EXPECT_EQ(kp.decode(QByteArray("\xDE\xFE\xDD\xFD\xD0\xF0")), QStringLiteral("ŞşİıĞğ"));
    // Not in the page: one '?' each, also for a character outside the basic plane.
    EXPECT_EQ(kp.encode(u"aΩb😀c"), QByteArray("a?b?c"));
    // 65001 is not a page KodSayfasi knows, so get throws instead of returning a table.
    EXPECT_THROW(KodSayfasi::get(65001), util::UtilError);
}

TEST(Base64, ExamplesAndPadding)
{
    EXPECT_EQ(util::Base64Kodla(QStringLiteral("abc")), QStringLiteral("YWJj"));
    // Kodla writes no padding: "ab" gives "YWI", not "YWI=".
    EXPECT_EQ(util::Base64Kodla(QStringLiteral("ab")), QStringLiteral("YWI"));
    EXPECT_EQ(util::Base64Kodla(QStringLiteral("a")), QStringLiteral("YQ"));
    EXPECT_EQ(util::Base64Kodla(QString()), QString());
    EXPECT_EQ(util::Base64Coz(QStringLiteral("YWI=")), QStringLiteral("ab"));
    // Coz accepts the same text with or without padding.
    EXPECT_EQ(util::Base64Coz(QStringLiteral("YWI")), QStringLiteral("ab"));
    // Stops at the first character outside the alphabet.
    EXPECT_EQ(util::Base64Coz(QStringLiteral("YWJj=YWJj")), QStringLiteral("abc"));
    // A space stops decoding just as '=' does, so only the first group is read.
    EXPECT_EQ(util::Base64Coz(QStringLiteral("YWJj YWJj")), QStringLiteral("abc"));
    // A remembered-password default of "80" is one character.
    EXPECT_EQ(util::Base64Coz(QStringLiteral("80")).size(), 1);
}

TEST(Base64, TurkishTextRoundTripsThroughTheCodePage)
{
    const QString text = QStringLiteral("Şifre: ığüşöç İĞÜŞÖÇ €");
    const QString enc = util::Base64Kodla(text);
    // The encoded form carries the cp1254 bytes of the text, not UTF-8. This is why decoding back
    // gives the same QString, "€" included.
    EXPECT_EQ(util::Base64CozBayt(enc), KodSayfasi::cp1254().encode(text));
    EXPECT_EQ(util::Base64Coz(enc), text);
}

TEST(Base64, StrictDecoderRejectsWhatIsNotBase64)
{
    // KesinCoz expects padded input. DolguluKodla pads to a multiple of four, so the two calls
    // form a round trip.
    EXPECT_EQ(util::Base64KesinCoz(u"YWJjZA=="), QByteArray("abcd"));
    EXPECT_EQ(util::Base64DolguluKodla("abcd"), QStringLiteral("YWJjZA=="));
    // The rejected inputs are whitespace, a newline, characters outside the alphabet, a non-ASCII
    // letter, '=' before the end, and too much padding.
    for (const char16_t* bad : {u"YW!j", u"YW j", u"YW\nJj", u"YW.j", u"YWJj\u00E7", u"YW=j", u"YWJjZ===", u"Y==="}) {
        try {
            util::Base64KesinCoz(bad);
            // ADD_FAILURE records the failure without leaving the loop, so the remaining bad
            // inputs are still checked.
            ADD_FAILURE() << "accepted " << QString::fromUtf16(bad).toStdString();
        } catch (const util::UtilError& e) {
            // Every kind of bad input reports the same message text.
            EXPECT_EQ(e.message(), QStringLiteral("Invalid Base64 Character"));
        }
    }
}

TEST(Md5Hex, HashesTheCodePageBytes)
{
    // The digest is written as 32 uppercase hex digits.
    EXPECT_EQ(util::Md5Hex(QStringLiteral("abc")), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    // An empty string hashes as zero bytes.
    EXPECT_EQ(util::Md5Hex(QString()), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    // printf 'şİfre' | iconv -t CP1254 | md5sum
    EXPECT_EQ(util::Md5Hex(QStringLiteral("şİfre")), QStringLiteral("F99AFC5D37E5318EDB86B5B0949DD543"));
    // A character outside the page is hashed as Windows converts it: '?'.
    EXPECT_EQ(util::Md5Hex(QStringLiteral("Ω")), QStringLiteral("D1457B72C3FB323A2671125AEF3EAB5D"));
}

TEST(Crc32, StandardCheckValue)
{
    // "123456789" is the standard check input for this CRC, and empty input gives 0.
    EXPECT_EQ(util::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(util::Crc32(""), 0u);
}

TEST(TrKarakterCevir, ConvertsTheSixTurkishLettersOnly)
{
    EXPECT_EQ(util::TrKarakterCevir(QStringLiteral("ŞşİıĞğ")), QStringLiteral("þÞÝýÐð"));
    // Ö, Ü, Ç, spaces, ASCII and punctuation pass through unchanged; only ı and ğ change in this
    // text.
    EXPECT_EQ(util::TrKarakterCevir(QStringLiteral("FREN BALATASI ÖN - Üç Çift ığ")),
              QStringLiteral("FREN BALATASI ÖN - Üç Çift ýð"));
    // An empty input gives an empty result.
    EXPECT_EQ(util::TrKarakterCevir(QString()), QString());
}

TEST(KarakterDegistir, ReplacesEveryOccurrence)
{
    // Every comma is replaced and the existing dots stay, so "1.234,50" becomes "1.234.50": a
    // plain character swap, not number parsing.
    EXPECT_EQ(util::KarakterDegistir(QStringLiteral("1.234,50"), u',', u'.'), QStringLiteral("1.234.50"));
    EXPECT_EQ(util::KarakterDegistir(QStringLiteral("12,5,0"), u',', u'.'), QStringLiteral("12.5.0"));
    // With no comma present, the text comes back unchanged.
    EXPECT_EQ(util::KarakterDegistir(QStringLiteral("125"), u',', u'.'), QStringLiteral("125"));
}

} // namespace
