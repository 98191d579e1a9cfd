/*
 * Checks that SayiyiYaziyaCevir writes an amount as words, with TL after the whole part and KR
 * after the kuruş part. Each Case row runs as its own parameterised test through GetParam, and a
 * failure prints that row's amount and mode. In the table, mode 0 gives both parts, 1 only the
 * lira, 2 only the kuruş and 3 an empty string. Two plain tests cover binary rounding noise and
 * amounts that must throw UtilError.
 */
#include "common/QtPrinters.h"
#include "core/util/SayiYazi.h"
#include "core/util/UtilError.h"

#include <gtest/gtest.h>

namespace {

// One table row. The expected text stays a UTF-8 literal and is converted with fromUtf8 only when
// compared.
struct Case {
    double amount;
    int mode;
    const char* expected;
};

class SayiyiYaziyaCevirTable : public ::testing::TestWithParam<Case> {};

TEST_P(SayiyiYaziyaCevirTable, Words)
{
    const Case& c = GetParam();
    EXPECT_EQ(util::SayiyiYaziyaCevir(c.amount, c.mode), QString::fromUtf8(c.expected))
        << "amount " << c.amount << " mode " << c.mode;
}

// In these rows, 1000 drops its leading "one" but 1001000 keeps BİR before MİLYON. 12.349 gives 34
// kuruş, not 35. -5.25 is spelled without any sign. A zero part still prints its unit after an
// empty word.
INSTANTIATE_TEST_SUITE_P(
    Amounts, SayiyiYaziyaCevirTable,
    ::testing::Values(
        Case{1234.5, 0, "BİNİKİYÜZOTUZDÖRT.TL / ELLİ.KR "},
        Case{1000, 1, "BİN.TL "},
        Case{100, 1, "YÜZ.TL "},
        Case{1100, 1, "BİNYÜZ.TL "},
        Case{0.07, 0, ".TL / YEDİ.KR "},
        Case{12.349, 0, "ONİKİ.TL / OTUZDÖRT.KR "},  // dropped, not rounded
        Case{0, 0, ".TL / .KR "},
        Case{1, 0, "BİR.TL / .KR "},
        Case{0.5, 2, "ELLİ.KR "},
        Case{2000, 1, "İKİBİN.TL "},
        Case{101000, 1, "YÜZBİRBİN.TL "},              // only a lone "one thousand" loses its "one"
        Case{1001000, 1, "BİRMİLYONBİN.TL "},
        Case{1000001, 1, "BİRMİLYONBİR.TL "},
        Case{200300.4, 0, "İKİYÜZBİNÜÇYÜZ.TL / KIRK.KR "},
        Case{1e17, 1, "YÜZKATRİLYON.TL "},
        // The largest 18-digit amount a double holds.
        Case{999999999999999872.0, 1,
             "DOKUZYÜZDOKSANDOKUZKATRİLYONDOKUZYÜZDOKSANDOKUZTRİLYONDOKUZYÜZDOKSANDOKUZMİLYAR"
             "DOKUZYÜZDOKSANDOKUZMİLYONDOKUZYÜZDOKSANDOKUZBİNSEKİZYÜZYETMİŞİKİ.TL "},
        Case{123456789012.34, 0,
             "YÜZYİRMİÜÇMİLYARDÖRTYÜZELLİALTIMİLYONYEDİYÜZSEKSENDOKUZBİNONİKİ.TL / OTUZDÖRT.KR "},
        Case{-5.25, 0, "BEŞ.TL / YİRMİBEŞ.KR "},
        Case{1234.5, 1, "BİNİKİYÜZOTUZDÖRT.TL "},
        Case{1234.5, 2, "ELLİ.KR "},
        Case{1234.5, 3, ""}));

// Computed amounts are read as printed (15 significant digits), so binary noise does not cost a kuruş.
TEST(SayiyiYaziyaCevir, ComputedAmountsUseThePrintedDigits)
{
    // 0.1 + 0.2 is 0.30000000000000004 as a double, and at 15 digits it reads 0.3, which gives
    // thirty kuruş.
    EXPECT_EQ(util::SayiyiYaziyaCevir(0.1 + 0.2, 2), QStringLiteral("OTUZ.KR "));
    // 1.15 - 1.0 lies just under 0.15, which dropping digits would turn into fourteen kuruş. Read
    // as printed, it gives fifteen.
    EXPECT_EQ(util::SayiyiYaziyaCevir(1.15 - 1.0, 2), QStringLiteral("ONBEŞ.KR "));
    // The product prints as 59.97, which gives fifty-nine lira and ninety-seven kuruş.
    EXPECT_EQ(util::SayiyiYaziyaCevir(19.99 * 3, 0), QStringLiteral("ELLİDOKUZ.TL / DOKSANYEDİ.KR "));
}

TEST(SayiyiYaziyaCevir, AmountsBeyondEighteenDigitsAreRefused)
{
    // 1e18 is the first amount with nineteen digits. Infinity and NaN are refused the same way.
    EXPECT_THROW(util::SayiyiYaziyaCevir(1e18, 0), util::UtilError);
    EXPECT_THROW(util::SayiyiYaziyaCevir(std::numeric_limits<double>::infinity(), 0), util::UtilError);
    EXPECT_THROW(util::SayiyiYaziyaCevir(std::numeric_limits<double>::quiet_NaN(), 1), util::UtilError);
}

} // namespace
