#pragma once
// SQL of the account statement and aging, visits and collections, and the salesman analyses.
#include "core/sql/Statement.h"

namespace sql::finance {

using db::ParamDirection;

// Every procedure of the finance page runs with this command timeout (seconds).
inline constexpr int KomutSuresi = 90;

// "Cari Hesap Getir": account movements; totals are complete once the last row is read.
inline constexpr ProcParam CariHareketParametreleri[] = {
    {"@CARIKOD", QMetaType::QString, ParamDirection::Input, 0},
    {"@TBORC", QMetaType::Double, ParamDirection::Output, 0},
    {"@TALACAK", QMetaType::Double, ParamDirection::Output, 0},
};
inline constexpr Procedure CariHareket = {"", "ap_CariHareket", CariHareketParametreleri,
                                          int(std::size(CariHareketParametreleri)), KomutSuresi, false};

// Monthly debt panel.
inline constexpr const char* AylikBorc =
    "EXEC ap_GetAylikBorc :CARIKOD";

// YaslandirmaRaporu2, page "Yaşlandırma Hesaplama".
inline constexpr ProcParam YaslandirmaRNKParametreleri[] = {
    {"@CARIKOD", QMetaType::QString, ParamDirection::Input, 0},
    {"@GECIKMEGUN", QMetaType::Int, ParamDirection::Output, 0},
    {"@ODEMEVADE", QMetaType::QDateTime, ParamDirection::Output, 0},
    {"@CARIISIM", QMetaType::QString, ParamDirection::Output, 100},
    {"@CARIADRES", QMetaType::QString, ParamDirection::Output, 100},
    {"@CARIL", QMetaType::QString, ParamDirection::Output, 30},
    {"@CARIILCE", QMetaType::QString, ParamDirection::Output, 30},
    {"@CARITEL", QMetaType::QString, ParamDirection::Output, 30},
    {"@CARIKOSULKOD", QMetaType::QString, ParamDirection::Output, 12},
    {"@KULL2S", QMetaType::QString, ParamDirection::Output, 50},
    {"@KULL3S", QMetaType::QString, ParamDirection::Output, 50},
    {"@KULL4S", QMetaType::QString, ParamDirection::Output, 50},
    {"@KULL6S", QMetaType::QString, ParamDirection::Output, 50},
    {"@KULL8S", QMetaType::QString, ParamDirection::Output, 50},
    {"@KULL8N", QMetaType::Double, ParamDirection::Output, 0},
};
inline constexpr Procedure YaslandirmaRNK = {"", "ap_GetYaslandirmaRNK", YaslandirmaRNKParametreleri,
                                             int(std::size(YaslandirmaRNKParametreleri)), KomutSuresi, false};

// "Beklemedeki Evrak Listesi".
inline constexpr const char* CekSenet =
    "EXEC ap_CekSenet :CARIKOD";

// "BA / BS"; CARIKOD NULL on the staff page (all customers).
inline constexpr const char* BABS =
    "EXEC ap_BABS :CARIKOD";

// "Banka Hesapları".
inline constexpr const char* BankaBilgileri =
    "EXEC ap_BankaBilgileri";

// "Kazanılan Puanlar".
inline constexpr const char* Puan =
    "EXEC ap_Puan :CARIKOD";

// Statement report ("Cari Hesap Yazdır", "Cari Hareket Göster", the regional list).
inline constexpr ProcParam CariHareketDokumuParametreleri[] = {
    {"@CARIKOD", QMetaType::QString, ParamDirection::Input, 0},
    {"@TBORC", QMetaType::Double, ParamDirection::Output, 0},
    {"@TALACAK", QMetaType::Double, ParamDirection::Output, 0},
    {"@CARIISIM", QMetaType::QString, ParamDirection::Output, 100},
    {"@CARIADRES", QMetaType::QString, ParamDirection::Output, 100},
    {"@CARIL", QMetaType::QString, ParamDirection::Output, 30},
    {"@CARIILCE", QMetaType::QString, ParamDirection::Output, 30},
    {"@CARITEL", QMetaType::QString, ParamDirection::Output, 30},
};
inline constexpr Procedure CariHareketDokumu = {"", "ap_CariHareketDokumu",
                                                CariHareketDokumuParametreleri,
                                                int(std::size(CariHareketDokumuParametreleri)), KomutSuresi, false};

// YaslandirmaRaporu: the aging report.
inline constexpr ProcParam YaslandirmaParametreleri[] = {
    {"@CARIKOD", QMetaType::QString, ParamDirection::Input, 0},
    {"@GECIKMEGUN", QMetaType::Int, ParamDirection::Output, 0},
    {"@ODEMEVADE", QMetaType::QDateTime, ParamDirection::Output, 0}, // a date
    {"@CARIISIM", QMetaType::QString, ParamDirection::Output, 100},
    {"@CARIADRES", QMetaType::QString, ParamDirection::Output, 100},
    {"@CARIL", QMetaType::QString, ParamDirection::Output, 30},
    {"@CARIILCE", QMetaType::QString, ParamDirection::Output, 30},
    {"@CARITEL", QMetaType::QString, ParamDirection::Output, 30},
    {"@CARIKOSULKOD", QMetaType::QString, ParamDirection::Output, 12},
};
inline constexpr Procedure Yaslandirma = {"", "ap_GetYaslandirma", YaslandirmaParametreleri,
                                          int(std::size(YaslandirmaParametreleri)), KomutSuresi, false};

// "Önceki Sene": last year's movements.
inline constexpr const char* OncekiSeneCariHareket =
    "EXEC ap_OncekiSeneCariHareket :CARIKOD";

// Last year's totals (field 1 debit, field 2 credit).
inline constexpr const char* OncekiSeneCariToplam =
    "EXEC ap_OncekiSeneCariToplam :CARIKOD";

// Salesman page "Bölge Yaşlandırma Listesi"; PLASIYERKODU NULL when empty.
inline constexpr const char* BolgeYaslandirmaListesi =
    "EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU";

// Account password of a customer (TfrmNetsisSifre); cari_kod = KullaniciKodu.
inline constexpr const char* HesapSifresi =
    "SELECT sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,sifre11,sifre12 from\n"
    " tb_carisabit WHERE tb_carisabit.cari_kod=:cari_kod";

// TfrmTahsilat: the visit row of a customer and date (opened for insert or edit).
inline constexpr const char* Ziyaret =
    "SELECT * FROM TB_ZIYARET where cari_kod=:cari_kod and tarih=:tarih";

// TfrmTahsilat: posting the visit row it opened (a new one, or the departure and notes edited).
inline constexpr const char* ZiyaretEkle =
    "INSERT INTO TB_ZIYARET(cari_kod,tarih,giristarih,cikistarih,notlar)\n"
    "VALUES(:cari_kod,:tarih,:giristarih,:cikistarih,:notlar)";
inline constexpr const char* ZiyaretGuncelle =
    "UPDATE TB_ZIYARET SET cikistarih=:cikistarih,notlar=:notlar WHERE INCKEYNO=:INCKEYNO";

// TfrmTahsilat: collections of the visit.
inline constexpr const char* Tahsilatlar =
    "SELECT * FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD=:CARIKOD AND TL_TARIH=:TARIH";

// TfrmTahsilat: save a collection.
inline constexpr const char* TahsilatEkle =
    "INSERT INTO TB_TAHSILATLISTESI(TL_CARIKOD,TL_TARIH,TL_TAHSILATSEKLI,TL_VADE,TL_MIKTAR,TL_NOT,TL_KAYDEDEN)\n"
    "VALUES(:CARIKOD,:TARIH,:TAHSILATSEKLI,:VADE,:MIKTAR,:NOT,:KAYDEDEN)";

// "Kayıt Sil"; inckeyno int.
inline constexpr const char* TahsilatSil =
    "delete from tb_tahsilatlistesi where tl_inckeyno=:inckeyno";

// "Tahsilat Listesi"; PLSKODU NULL when empty.
inline constexpr const char* ZiyaretListesi =
    "EXEC ap_ZiyaretListesi :PLSKODU,:BAS,:BIT";

// "Tahsilat ve İade Analizi"; BAS, BIT month numbers.
inline constexpr const char* PlsOdemeAnalizi =
    "EXEC ap_PlsOdemeAnalizi :PLASIYERKODU,:BAS,:BIT";

// The staff salesman choice is startup::PlasiyerListesi.

// "Plasiyer Sipariş Analiz"; PLASIYERKODU NULL when empty.
inline constexpr const char* SiparisAnaliz =
    "EXEC ap_SiparisAnaliz :PLASIYERKODU,:BASLANGIC,:BITIS";

// Lines of the analysed orders.
inline constexpr const char* SiparisAnalizDetay =
    "EXEC ap_SiparisAnalizDetay :PLASIYERKODU,:BASLANGIC,:BITIS";

// "Plasiyer Prim Hesabı"; PLASIYERKODU left unset when empty.
inline constexpr const char* PlasiyerPrim =
    "EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS";

// Salesman "Marka Satış Analizi"; month numbers.
inline constexpr const char* PlsMarkaAnaliz =
    "EXEC ap_PlsMarkaAnaliz :PLASIYERKODU,:STARTMONTH,:ENDMONTH";

// Customer "Marka Satış Analizi".
inline constexpr const char* CariMarkaAnaliz =
    "EXEC ap_CariMarkaAnaliz :CARIKOD,:STARTMONTH,:ENDMONTH";

// Its detail rows.
inline constexpr const char* CariMarkaAnalizDetay =
    "EXEC ap_CariMarkaAnalizDetay :CARIKOD,:STARTMONTH,:ENDMONTH";

// "Bekleyen İrsaliyeler"; PLASIYERKODU left unset when empty.
inline constexpr const char* PlsIrsaliye =
    "EXEC ap_PlsIrsaliye :PLASIYERKODU";

} // namespace sql::finance
