#pragma once
// The texts of the search grid's cell hints, and the server look-ups some of them need. The
// look-ups run only for the hovered cell, each time its hint is shown; nothing is cached. The
// basket and the order lists show the same stock-state texts.
#include <QString>

namespace db {
class Session;
}

namespace arama {

// Hint of a stock-state code ("1VAR" ...): the code table's text; "3TOP" only in the first
// status column; "3ARA" shows the legend caption it is given. "" for a code not in the table.
QString StokDurumIpucu(const QString& kod, bool ilkKolon, const QString& arayinizMetni);

// Hint of a purchase/basket code (STOKICON) with N, the quantity in other baskets, for the codes
// holding a 4. "" for "234" (icon without hint) and for codes not in the table.
QString StokIconIpucu(const QString& kod, const QString& n);
// Whether the code's hint needs N (asked from the server only then).
bool StokIconDigerSepet(const QString& kod);

// "İskonto : %" with the rates above 0 (1-3 followed by "+", 4 alone, 5-7 preceded by "+"), then
// the net price and the net price with VAT. oranlar are rates 1 to 7.
QString ListeFiyatIpucu(const double (&oranlar)[7], double netMaliyet, double kdvNetMaliyet);
// The value formatted "###,##0.00".
QString SizinFiyatIpucu(double kdvNetMaliyet);
QString KampanyaIpucu(int kampanya);
QString MuadilIpucu(int muadil, bool muadilVarYok);
QString TamamlayiciIpucu(double tamamlayici);

// The pending-order text: open purchase orders, a carriage return, open customer orders; ""
// when neither side has anything.
QString BekleyenSiparisMetni(db::Session& s, const QString& stokKodu, bool plasiyer);

// Open purchase orders of branch 0: "Siparis Tarihi:" + latest date + " " + quantity + " Adet";
// "" when there are none.
QString YoldakiSiparisBilgisi(db::Session& s, const QString& stokKodu);
// Open customer orders: "Müşteri Siparişi :" + quantity + " Adet" for a salesman; "" for anyone
// else and when there are none.
QString MusteriSiparisBilgisi(db::Session& s, const QString& stokKodu, bool plasiyer);
// N of the purchase/basket hints: the product's quantity in other customers' baskets; "0" when
// the server answers no row.
QString DigerSepetMiktari(db::Session& s, const QString& stokKodu, const QString& cariKodu);
// The supplier's stock text; "" when there is none.
QString TedarikciStokAciklamasi(db::Session& s, const QString& stokKodu, bool plasiyer);
// The product's note; "" when there is none.
QString StokNotuGetir(db::Session& s, const QString& stokKodu);

} // namespace arama
