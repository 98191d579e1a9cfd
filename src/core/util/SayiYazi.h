#pragma once
#include <QString>

namespace util {

// Amount in Turkish words, as printed on invoices.
// mode 0: "<lira>.TL / <kuruş>.KR ", mode 1: "<lira>.TL ", mode 2: "<kuruş>.KR ", other: "".
// The kuruş are the first two decimals of the amount as the system prints it (15 significant
// digits); further decimals are dropped, not rounded. Negative amounts are written by their size.
// Throws UtilError when the amount has more than 18 integer digits or is not a number.
QString SayiyiYaziyaCevir(double amount, int mode);

} // namespace util
