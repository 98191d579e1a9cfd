#pragma once
// SQL of the basket, the add-to-basket dialog, order submission and the virtual POS page.
#include "core/sql/Statement.h"

namespace sql::basket {

using db::ParamDirection;

// Tick or untick every line of the customer, scope "Tüm Sepet"; onay 1 or 0.
inline constexpr const char* SepetOnaylaTum =
    "update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu";

// The same for scope "Kullanıcı Sepeti" (this user's and terminal's lines).
inline constexpr const char* SepetOnaylaKullanici =
    "update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu\n"
    "and plasiyermi=:plasiyermi and plasiyer_kodu=:plasiyer_kodu and terminal_no=:terminal_no";

// A tick of the "Onay" column, posted to the line it was read from.
inline constexpr const char* SepetOnayYaz =
    "update tb_sepet set sp_onay=:sp_onay where inckeyno=:inckeyno";

// spSepet: the basket lines and totals; five inputs, then four outputs (0 at start).
inline constexpr ProcParam SepetParametreleri[] = {
    {"@CARIKOD", QMetaType::QString, ParamDirection::Input, 0},
    {"@PLASIYERMI", QMetaType::QString, ParamDirection::Input, 0},
    {"@PLASIYERKODU", QMetaType::QString, ParamDirection::Input, 0},
    {"@TERMINALNO", QMetaType::Int, ParamDirection::Input, 0},
    {"@TUMU", QMetaType::Bool, ParamDirection::Input, 0},
    {"@BRUTTUTAR", QMetaType::Double, ParamDirection::Output, 0},
    {"@SATIRISK", QMetaType::Double, ParamDirection::Output, 0},
    {"@TOPLAMISK", QMetaType::Double, ParamDirection::Output, 0},
    {"@KDV", QMetaType::Double, ParamDirection::Output, 0},
};
inline constexpr Procedure spSepet = {"spSepet", "ap_Sepet", SepetParametreleri,
                                      int(std::size(SepetParametreleri)), 90, false};

// Target customer of TfrmSepetCariDegistirme.
inline constexpr const char* HedefCariKontrol =
    "SELECT CARI_KOD,CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD=:CARIKOD";

// The same limited to the salesman's customers; PLASIYERKODU = CariPlasiyerKodu.
inline constexpr const char* HedefCariKontrolPlasiyer =
    "SELECT CARI_KOD,CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD=:CARIKOD\n"
    "AND PLASIYER_KODU =:PLASIYERKODU";

// qrySepetKarsilanabilir: the part of the basket the stock can cover.
inline constexpr const char* qrySepetKarsilanabilir =
    "EXEC ap_SepetKarsilanabilirTutar :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU";

// "Tüm Sepeti Sil" within the scope.
inline constexpr const char* SepetDelete =
    "EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU";

// "Satır Sil"; KEY int = the line's INCKEYNO.
inline constexpr const char* SepetDeleteID =
    "EXEC ap_SepetDeleteID :KEY";

// TfrmSepetCariDegistirme: move the ticked lines to another customer; TumSepet Boolean.
inline constexpr const char* SepetCariDegisim =
    "EXEC ap_SepetCariDegisim :EskiCariKod,:YeniCariKod,:PLASIYERKODU,:TumSepet";

// TfrmUrunSepetListesi: baskets holding a product.
inline constexpr const char* StokSepetListesi =
    "EXEC ap_StokSepetListesi :STOKKODU";

// The supplier-stock hint of the basket is search::TedarikciStokAciklamasi.

// TfrmSepetStokGuncel: edit one order line, in a transaction (also the order detail's
// qrySiparisSatirUpdate).
inline constexpr const char* SiparisSatirGuncelle =
    "update  tb_siparisdetay set\n"
    "     miktar=:miktar,\n"
    "     ISK1 =:ISK1,\n"
    "     ISK2 =:ISK2,\n"
    "     ISK3 =:ISK3,\n"
    "     ISK4 =:ISK4,\n"
    "     ISK5 =:ISK5,\n"
    "     ISK6 =:ISK6\n"
    "where \n"
    "    inckeyno =:inckeyno";

// qrySepetInsert: a new basket line (also equivalents, watch list, balance-to-basket).
inline constexpr const char* qrySepetInsert =
    "insert into tb_sepet\n"
    "(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,sp_not,OZELFIYAT)\n"
    "values\n"
    "(:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,:cep_isk,:kayit_id,:sp_not,:OZELFIYAT)";

// qrySepetUpdate: replace a basket line's values.
inline constexpr const char* qrySepetUpdate =
    "update tb_sepet set\n"
    "     miktar=:miktar,\n"
    "     cep_isk=:cep_isk,\n"
    "     plasiyermi=:plasiyermi,\n"
    "     plasiyer_kodu=:plasiyer_kodu,\n"
    "     terminal_no=:terminal_no,\n"
    "     kayit_id=:kayit_id,\n"
    "     sp_not =:sp_not,\n"
    "     OZELFIYAT =:OZELFIYAT\n"
    "where \n"
    "    inckeyno =:inckeyno";

// A balance moved to the basket is recorded with orders::qryIslemInsert.

// The quick order: the products of a pasted list of codes (one code a line in KODLAR), priced for
// the customer. Rows SIRA (line), ARANAN, STOK_KODU, STOK_ADI, ESLESME (1 own code, 2 another code of
// the product), LISTE_FIAT, NETMALIYET, KDVNETMALIYET, BR1_PAYDA, BR2_PAYDA, OLCU_BR1, STOK_DURUM,
// UYARI; a line without a product has no row, one with several products several.
inline constexpr const char* HizliSiparisKodlari =
    "EXEC ap_HizliSiparisKodlari :CARIKOD,:KODLAR";

// The quick order's preview: the products the customer has a line of (they are updated).
inline constexpr const char* HizliSiparisSepettekiler =
    "SELECT stok_kodu FROM tb_sepet WHERE cari_kodu=:cari_kodu";

// OdemeyeYonlendirilsinMi: must payment come first (column 1 Boolean, column 2 amount).
inline constexpr const char* OdemeyeYonlendir =
    "EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE,:PLASIYERMI";

// qryOdemeIstekKayit: payment request (also the direct payment of the POS page), parameters
// created in this order.
inline constexpr ProcParam OdemeIstekParametreleri[] = {
    {"@CARIKOD", QMetaType::QString, ParamDirection::Input, 0},
    {"@PLASIYERMI", QMetaType::QString, ParamDirection::Input, 0},
    {"@PLASIYERKODU", QMetaType::QString, ParamDirection::Input, 0},
    {"@TERMINALNO", QMetaType::Int, ParamDirection::Input, 0},
    {"@TUMU", QMetaType::Bool, ParamDirection::Input, 0},
    {"@SIPARISNOT", QMetaType::QString, ParamDirection::Input, 0},
    {"@SEVKTIPI", QMetaType::QString, ParamDirection::Input, 0},
    {"@SEVKFIRMA", QMetaType::QString, ParamDirection::Input, 0},
    {"@GONDERENID", QMetaType::QString, ParamDirection::Input, 0},
    {"@NAKLIYE", QMetaType::Double, ParamDirection::Input, 0},   // declared float, receives the cargo Boolean
    {"@SUBEKODU", QMetaType::QString, ParamDirection::Input, 0},
    {"@DEPOKODU", QMetaType::QString, ParamDirection::Input, 0}, // declared text, receives the warehouse number
    {"@TUTAR", QMetaType::Double, ParamDirection::Input, 0},
    {"@ODEMENO", QMetaType::Int, ParamDirection::Output, 0},
};
inline constexpr Procedure qryOdemeIstekKayit = {"qryOdemeIstekKayit", "ap_OdemeIstekKaydet",
                                                 OdemeIstekParametreleri, int(std::size(OdemeIstekParametreleri)),
                                                 90, false};

// spSiparisKayit: turns the ticked lines into an order; the list is read from the server before each
// call and values are set by name (the list below is what the server declares).
inline constexpr ProcParam SiparisKayitParametreleri[] = {
    {"@CARIKOD", QMetaType::QString, ParamDirection::Input, 0},
    {"@PLASIYERMI", QMetaType::QString, ParamDirection::Input, 0},
    {"@PLASIYERKODU", QMetaType::QString, ParamDirection::Input, 0},
    {"@TERMINALNO", QMetaType::Int, ParamDirection::Input, 0},
    {"@TUMU", QMetaType::Bool, ParamDirection::Input, 0},
    {"@SIPARISNOT", QMetaType::QString, ParamDirection::Input, 0},
    {"@SEVKTIPI", QMetaType::QString, ParamDirection::Input, 0},
    {"@SEVKFIRMA", QMetaType::QString, ParamDirection::Input, 0},
    {"@NAKLIYE", QMetaType::Bool, ParamDirection::Input, 0},
    {"@SUBEKODU", QMetaType::QString, ParamDirection::Input, 0},
    {"@DEPOKODU", QMetaType::Int, ParamDirection::Input, 0},
    {"@MESAJ", QMetaType::QString, ParamDirection::InputOutput, 0},
    {"@GONDERENID", QMetaType::QString, ParamDirection::Input, 0},
};
inline constexpr Procedure spSiparisKayit = {"spSiparisKayit", "ap_SiparisKaydetDepo",
                                             SiparisKayitParametreleri, int(std::size(SiparisKayitParametreleri)),
                                             0, true};

// TfrmSiparisBilgi: shipping methods; TIP Boolean = salesman or staff.
inline constexpr const char* SevkTipleri =
    "EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP";

// qryPosMakbuz: card-payment receipts of the customer.
inline constexpr const char* qryPosMakbuz =
    "EXEC ap_BankaMakbuz :KOD";

// DigerSanalPos: the second payment site.
inline constexpr const char* DigerSanalPos =
    "select * from tb_snlps_DigerOdemeSistemleri where ISAKTIF = 1 AND SISTEM_ADI = 'DORVANTEK'";

// TimerPos: a new card payment to announce (columns 0, 1 text, 2 amount).
inline constexpr const char* PosMesaj =
    "EXEC ap_PosMessage";

// Salesman sheet "Sanal POS Raporu".
inline constexpr const char* SanalPosRaporu =
    "EXEC ap_SanalPOSOdeme :PLASIYERKODU,:BASLAMA,:BITIS";

// The direct payment uses qryOdemeIstekKayit above.

} // namespace sql::basket
