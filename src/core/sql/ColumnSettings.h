#pragma once
// SQL of the per-user column settings (kl_ record in tb_carisabit for customers, tb_plasiyer for salesmen).
#include "core/sql/Statement.h"

namespace sql::columns {

// GetGridValues, first line: the column record. The second line picks the row.
inline constexpr const char* GetGridValuesAlanlar =
    "SELECT "
    "kl_baslik,kl_carpan,kl_iskcarpan,kl_resim,kl_stok_kodu,kl_stok_adi,kl_marka,kl_arac,"
    "kl_TedarikciDurum,kl_birim,kl_min_siparisadet,kl_stok_durumu,kl_bakiye,kl_liste_fiyati,"
    "kl_ureticikodu,kl_stoknot,kl_isk1,kl_isk2,kl_isk3,kl_isk4,kl_isk5,kl_isk6,kl_isk7,"
    "kl_net_maliyet,kl_kdv_dahil_net_maliyet,kl_sizin_fiyatiniz,kl_isk_fiat,kl_muadil,"
    "kl_tamamlayici,kl_kampanya_fiyati,kl_rafkodu,kl_kampanya,kl_dovizfiat,kl_doviztipi,KL_KOLIADEDI"
    " ";

// GetGridValues for a salesman (Plasiyermi "E"); kodu = login code. Use this one.
inline constexpr const char* GetGridValuesPlasiyer =
    "SELECT "
    "kl_baslik,kl_carpan,kl_iskcarpan,kl_resim,kl_stok_kodu,kl_stok_adi,kl_marka,kl_arac,"
    "kl_TedarikciDurum,kl_birim,kl_min_siparisadet,kl_stok_durumu,kl_bakiye,kl_liste_fiyati,"
    "kl_ureticikodu,kl_stoknot,kl_isk1,kl_isk2,kl_isk3,kl_isk4,kl_isk5,kl_isk6,kl_isk7,"
    "kl_net_maliyet,kl_kdv_dahil_net_maliyet,kl_sizin_fiyatiniz,kl_isk_fiat,kl_muadil,"
    "kl_tamamlayici,kl_kampanya_fiyati,kl_rafkodu,kl_kampanya,kl_dovizfiat,kl_doviztipi,KL_KOLIADEDI"
    " \n"
    "from tb_plasiyer where plasiyer_giris_kodu=:kodu";

// GetGridValues for everyone else; kodu = customer code. Use this one.
inline constexpr const char* GetGridValuesCari =
    "SELECT "
    "kl_baslik,kl_carpan,kl_iskcarpan,kl_resim,kl_stok_kodu,kl_stok_adi,kl_marka,kl_arac,"
    "kl_TedarikciDurum,kl_birim,kl_min_siparisadet,kl_stok_durumu,kl_bakiye,kl_liste_fiyati,"
    "kl_ureticikodu,kl_stoknot,kl_isk1,kl_isk2,kl_isk3,kl_isk4,kl_isk5,kl_isk6,kl_isk7,"
    "kl_net_maliyet,kl_kdv_dahil_net_maliyet,kl_sizin_fiyatiniz,kl_isk_fiat,kl_muadil,"
    "kl_tamamlayici,kl_kampanya_fiyati,kl_rafkodu,kl_kampanya,kl_dovizfiat,kl_doviztipi,KL_KOLIADEDI"
    " \n"
    "from tb_carisabit where cari_kod=:kodu";

// The original second lines put the code between these quotes as it is.
inline constexpr const char* GetGridValuesPlasiyerOnEk = "from tb_plasiyer where plasiyer_giris_kodu='";
inline constexpr const char* GetGridValuesCariOnEk = "from tb_carisabit where cari_kod='";

// The original splice; a quote in the code would end the literal, so here it is doubled.
[[deprecated("splices the code into the text; use GetGridValuesPlasiyer / GetGridValuesCari with :kodu")]]
inline QString getGridValuesSql(bool plasiyer, const QString& kod)
{
    QString v = kod;
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    return QString::fromUtf8(GetGridValuesAlanlar) + QLatin1Char('\n')
        + QString::fromUtf8(plasiyer ? GetGridValuesPlasiyerOnEk : GetGridValuesCariOnEk) + v + QLatin1Char('\'');
}

// TfrmKolonAyar, customer record; kodu = customer code.
inline constexpr const char* KolonAyarCari =
    "select * from tb_carisabit where cari_kod=:kodu";

// TfrmKolonAyar, salesman record; kodu = login code.
inline constexpr const char* KolonAyarPlasiyer =
    "select * from tb_plasiyer where plasiyer_giris_kodu=:kodu";

// "Kaydet" for a customer: the title, both multipliers and every flag but kl_TedarikciDurum, each
// set from the parameter of the same name; kod = customer code.
inline constexpr const char* KolonAyarKaydetCari =
    "UPDATE tb_carisabit SET "
    "kl_baslik=:kl_baslik,kl_carpan=:kl_carpan,kl_iskcarpan=:kl_iskcarpan,kl_resim=:kl_resim,"
    "kl_stok_kodu=:kl_stok_kodu,kl_stok_adi=:kl_stok_adi,kl_marka=:kl_marka,kl_arac=:kl_arac,"
    "kl_birim=:kl_birim,kl_min_siparisadet=:kl_min_siparisadet,kl_stok_durumu=:kl_stok_durumu,"
    "kl_bakiye=:kl_bakiye,kl_liste_fiyati=:kl_liste_fiyati,kl_ureticikodu=:kl_ureticikodu,"
    "kl_stoknot=:kl_stoknot,kl_isk1=:kl_isk1,kl_isk2=:kl_isk2,kl_isk3=:kl_isk3,kl_isk4=:kl_isk4,"
    "kl_isk5=:kl_isk5,kl_isk6=:kl_isk6,kl_isk7=:kl_isk7,kl_net_maliyet=:kl_net_maliyet,"
    "kl_kdv_dahil_net_maliyet=:kl_kdv_dahil_net_maliyet,kl_sizin_fiyatiniz=:kl_sizin_fiyatiniz,"
    "kl_isk_fiat=:kl_isk_fiat,kl_muadil=:kl_muadil,kl_tamamlayici=:kl_tamamlayici,"
    "kl_kampanya_fiyati=:kl_kampanya_fiyati,kl_rafkodu=:kl_rafkodu,kl_kampanya=:kl_kampanya,"
    "kl_dovizfiat=:kl_dovizfiat,kl_doviztipi=:kl_doviztipi,KL_KOLIADEDI=:KL_KOLIADEDI"
    "\n"
    " WHERE cari_kod=:kod";

// "Kaydet" for a salesman; kod = login code.
inline constexpr const char* KolonAyarKaydetPlasiyer =
    "UPDATE tb_plasiyer SET "
    "kl_baslik=:kl_baslik,kl_carpan=:kl_carpan,kl_iskcarpan=:kl_iskcarpan,kl_resim=:kl_resim,"
    "kl_stok_kodu=:kl_stok_kodu,kl_stok_adi=:kl_stok_adi,kl_marka=:kl_marka,kl_arac=:kl_arac,"
    "kl_birim=:kl_birim,kl_min_siparisadet=:kl_min_siparisadet,kl_stok_durumu=:kl_stok_durumu,"
    "kl_bakiye=:kl_bakiye,kl_liste_fiyati=:kl_liste_fiyati,kl_ureticikodu=:kl_ureticikodu,"
    "kl_stoknot=:kl_stoknot,kl_isk1=:kl_isk1,kl_isk2=:kl_isk2,kl_isk3=:kl_isk3,kl_isk4=:kl_isk4,"
    "kl_isk5=:kl_isk5,kl_isk6=:kl_isk6,kl_isk7=:kl_isk7,kl_net_maliyet=:kl_net_maliyet,"
    "kl_kdv_dahil_net_maliyet=:kl_kdv_dahil_net_maliyet,kl_sizin_fiyatiniz=:kl_sizin_fiyatiniz,"
    "kl_isk_fiat=:kl_isk_fiat,kl_muadil=:kl_muadil,kl_tamamlayici=:kl_tamamlayici,"
    "kl_kampanya_fiyati=:kl_kampanya_fiyati,kl_rafkodu=:kl_rafkodu,kl_kampanya=:kl_kampanya,"
    "kl_dovizfiat=:kl_dovizfiat,kl_doviztipi=:kl_doviztipi,KL_KOLIADEDI=:KL_KOLIADEDI"
    "\n"
    " WHERE plasiyer_giris_kodu=:kod";

// The columns the two "Kaydet" statements set, in their order (also their parameter names).
inline constexpr const char* KaydedilenAlanlar =
    "kl_baslik,kl_carpan,kl_iskcarpan,kl_resim,kl_stok_kodu,kl_stok_adi,kl_marka,kl_arac,kl_birim,kl_min_siparisadet,kl_stok_durumu,kl_bakiye,kl_liste_fiyati,kl_ureticikodu,kl_stoknot,kl_isk1,kl_isk2,kl_isk3,kl_isk4,kl_isk5,kl_isk6,kl_isk7,kl_net_maliyet,kl_kdv_dahil_net_maliyet,kl_sizin_fiyatiniz,kl_isk_fiat,kl_muadil,kl_tamamlayici,kl_kampanya_fiyati,kl_rafkodu,kl_kampanya,kl_dovizfiat,kl_doviztipi,KL_KOLIADEDI";

} // namespace sql::columns
