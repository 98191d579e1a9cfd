#pragma once
// Writing a basket line from the product windows of the search (equivalents, watch list) with the
// main window's basket insert and update: the current customer, the user's salesman fields and
// terminal, and who wrote it (the salesman's code, else the customer's).
#include <QString>

class AppContext;

// A new line with no extra discount, note or special price.
void SepetSatiriEkle(AppContext& ctx, const QString& stokKodu, double miktar);
// Replaces an existing line's quantity and writer; its discount, note and special price are given
// back as they were.
void SepetSatiriGuncelle(AppContext& ctx, int inckeyno, double miktar, double cepIsk, const QString& spNot,
                         double ozelFiyat);
