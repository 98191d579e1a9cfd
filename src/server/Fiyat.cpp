/*
 * Prices a product for a customer: kosulOku reads the condition rates and your-price factor, net
 * multiplies the list price by every rate's factor, with besinciOran choosing the fifth, then
 * rounds to kuruş, and kdvli adds VAT.
 */
#include "server/Fiyat.h"

#include "db/Embedded.h"

#include <cmath>

namespace server::fiyat {

// Index 4, the fifth rate, is skipped; rates 10 and 5 elsewhere give 0.9 × 0.95 = 0.855.
double Kosul::digerCarpan() const
{
    double c = 1;
    for (int i = 0; i < 7; ++i)
        if (i != 4)
            c *= 1 - oran[i] / 100.0;
    return c;
}

double Kosul::genelCarpan() const
{
    double c = 1;
    for (int i = 0; i < 3; ++i)
        c *= 1 - oran[i] / 100.0;
    return c;
}

Kosul kosulOku(db::NativeConnection& db, const QString& cariKodu)
{
    Kosul k;
    const db::RowSet r = db.select(
        "SELECT IFNULL(k.ORAN1, 0), IFNULL(k.ORAN2, 0), IFNULL(k.ORAN3, 0), IFNULL(k.ORAN4, 0), IFNULL(k.ORAN5, 0),"
        " IFNULL(k.ORAN6, 0), IFNULL(k.ORAN7, 0), IFNULL(c.kl_carpan, 1)"
        " FROM TB_CARISABIT c LEFT JOIN TB_KOSUL k ON k.KOSUL_KODU = c.KOSUL_KODU WHERE c.CARI_KOD = ?",
        {cariKodu});
    if (!r.isEmpty()) {
        for (int i = 0; i < 7; ++i)
            k.oran[i] = r.value(0, i).toDouble();
        const double f = r.value(0, 7).toDouble();
        // A zero or negative kl_carpan falls back to 1, as does an unknown customer, whose row set
        // is empty.
        k.carpan = f > 0 ? f : 1;
    }
    return k;
}

double kurus(double tutar)
{
    return std::round(tutar * 100.0) / 100.0;
}

bool sabitFiyat(const Urun& u)
{
    return u.kampanya == 1 && u.kmpFiat > 0;
}

double besinciOran(const Kosul& k, const Urun& u)
{
    return u.kampanya == 2 ? u.kmpOran : k.oran[4];
}

double net(const Kosul& k, const Urun& u)
{
    if (sabitFiyat(u))
        return u.kmpFiat;
    return kurus(u.liste * k.digerCarpan() * (1 - besinciOran(k, u) / 100.0));
}

double kdvli(double net, double kdvOrani)
{
    return kurus(net * (1 + kdvOrani / 100.0));
}

} // namespace server::fiyat
