/*
 * Spells an amount in upper-case Turkish words for invoices. The absolute amount is first printed
 * as text. Its integer part is zero-padded to 18 digits and walked as six groups of three, from
 * the highest group down to the units. The first two decimals give the kuruş, and mode picks which
 * parts are returned.
 */
#include "core/util/SayiYazi.h"

#include "core/util/UtilError.h"

#include <cmath>

namespace util {

namespace {

// Indexed by digit; index 0 is empty, so a zero digit adds nothing.
const QString kBirler[10] = {QString(), QStringLiteral("BİR"), QStringLiteral("İKİ"), QStringLiteral("ÜÇ"),
                             QStringLiteral("DÖRT"), QStringLiteral("BEŞ"), QStringLiteral("ALTI"),
                             QStringLiteral("YEDİ"), QStringLiteral("SEKİZ"), QStringLiteral("DOKUZ")};
const QString kOnlar[10] = {QString(), QStringLiteral("ON"), QStringLiteral("YİRMİ"), QStringLiteral("OTUZ"),
                            QStringLiteral("KIRK"), QStringLiteral("ELLİ"), QStringLiteral("ALTMIŞ"),
                            QStringLiteral("YETMİŞ"), QStringLiteral("SEKSEN"), QStringLiteral("DOKSAN")};
// One name per three-digit group, highest first; the units group has no name.
const QString kGruplar[6] = {QStringLiteral("KATRİLYON"), QStringLiteral("TRİLYON"), QStringLiteral("MİLYAR"),
                             QStringLiteral("MİLYON"), QStringLiteral("BİN"), QString()};

int digit(QChar c) { return c.unicode() - '0'; }

// The amount as the system prints it by default: 15 significant digits, no exponent, no
// thousands separators, trailing zeros dropped. Amounts beyond 15 integer digits keep their exact
// integer value instead of switching to an exponent.
QString varsayilanBicim(double a)
{
    const double whole = std::floor(a);
    int intDigits = 1;
    // Counts integer digits by powers of ten: 999 gives 3 and 1000 gives 4. The cap bounds the
    // loop.
    for (double p = 10; p <= whole && intDigits < 400; p *= 10)
        ++intDigits;
    // Example: 1234.5 has 4 integer digits, so it is printed with 11 decimals and then trimmed
    // back to "1234.5".
    const int decimals = std::max(0, 15 - intDigits);
    QString s = QString::number(a, 'f', decimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

} // namespace

QString SayiyiYaziyaCevir(double amount, int mode)
{
    if (!std::isfinite(amount))
        throw UtilError(QStringLiteral("Tutar yazıya çevrilemedi: geçersiz sayı"));
    QString text = varsayilanBicim(std::fabs(amount));
    // Whole amounts get ".00", so a decimal point and two kuruş digits are always present.
    if (!text.contains(QLatin1Char('.')))
        text += QLatin1String(".00");
    const qsizetype sep = text.indexOf(QLatin1Char('.'));
    QString tam = text.left(sep).trimmed();
    if (tam.size() > 18)
        throw UtilError(QStringLiteral("Tutar yazıya çevrilemedi: %1 çok büyük").arg(tam));
    // 18 digits make 6 groups of 3: 1234 becomes "000000000000001234".
    tam = tam.rightJustified(18, QLatin1Char('0'));
    // Only the first two decimals count, and a single decimal is padded: "5" becomes "50", fifty
    // kuruş.
    const QString kesir = text.mid(sep + 1, 2).leftJustified(2, QLatin1Char('0'));

    QString lira;
    for (int g = 0; g < 6; ++g) {
        const QString grup = tam.mid(g * 3, 3);
        const int y = digit(grup[0]), o = digit(grup[1]), b = digit(grup[2]);
        QString kelime;
        // One hundred is written "YÜZ", with no "BİR" in front.
        if (y == 1)
            kelime += QStringLiteral("YÜZ");
        else if (y > 1)
            kelime += kBirler[y] + QStringLiteral("YÜZ");
        if (o > 0)
            kelime += kOnlar[o];
        if (b > 0)
            kelime += kBirler[b];
        if (!kelime.isEmpty())
            kelime += kGruplar[g];
        // "one thousand" is said without "one".
        if (g == 4 && kelime == QStringLiteral("BİRBİN"))
            kelime = QStringLiteral("BİN");
        // Example 1001: group 4, "001", gives "BİRBİN", which is shortened to "BİN", and group 5
        // gives "BİR", so lira is "BİNBİR". A zero integer part leaves lira empty.
        lira += kelime;
    }

    QString kurus;
    // Zero kuruş leaves kurus empty, so mode 0 then ends in "/ .KR ".
    if (digit(kesir[0]) > 0)
        kurus += kOnlar[digit(kesir[0])];
    if (digit(kesir[1]) > 0)
        kurus += kBirler[digit(kesir[1])];

    switch (mode) {
    case 0: return lira + QStringLiteral(".TL / ") + kurus + QStringLiteral(".KR ");
    case 1: return lira + QStringLiteral(".TL ");
    case 2: return kurus + QStringLiteral(".KR ");
    default: return QString();
    }
}

} // namespace util
