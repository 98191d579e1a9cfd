#pragma once
// The price of a product for a customer, as every list of the reference database shows it: the
// customer's condition code gives seven discount rates; a net-price campaign is the price itself,
// a percentage campaign replaces the fifth rate with its own; amounts are rounded to kuruş (half
// away from zero). The basket prices its lines with it and the search's SQL expression follows the
// same rule (tests tie the two together).
#include <QString>

namespace db {
class NativeConnection;
}

namespace server::fiyat {

// The customer's terms: rates 1..7 of its condition code, and the your-price factor (kl_carpan).
struct Kosul {
    double oran[7] = {0, 0, 0, 0, 0, 0, 0};
    double carpan = 1;

    // Rates 1..4, 6 and 7 taken together (the fifth is the campaign's place).
    double digerCarpan() const;
    // Rates 1..3: the general discounts; 4..7 are the line's.
    double genelCarpan() const;
};

// Reads the customer's terms; an unknown customer or condition code has no discount.
Kosul kosulOku(db::NativeConnection& db, const QString& cariKodu);

// What of a product its price depends on.
struct Urun {
    double liste = 0;    // SATIS_FIAT1
    int kampanya = 0;    // 0 none, 1 net-price campaign, 2 percentage campaign
    double kmpFiat = 0;  // the net price of a net-price campaign
    double kmpOran = 0;  // the rate of a percentage campaign
    double kdvOrani = 0; // VAT in percent
};

double kurus(double tutar);
// The fifth rate as the product shows it (a percentage campaign's own).
double besinciOran(const Kosul& k, const Urun& u);
// Net unit price before VAT.
double net(const Kosul& k, const Urun& u);
// Whether the net price is a campaign's fixed price (no rate applies).
bool sabitFiyat(const Urun& u);
// A net amount with VAT, rounded.
double kdvli(double net, double kdvOrani);

} // namespace server::fiyat
