#pragma once
// SQL of order lists, the approval queue, transfer, order detail, merging, closing, balance operations and
// invoice detail. Statements that run through the ERP company object are in Erp.h.
#include "core/sql/Basket.h"
#include "core/sql/Customer.h"

namespace sql::orders {

using db::ParamDirection;

// Orders of the customer with onaylanmis = ONAY ("H" or "E").
inline constexpr const char* SiparisListesi =
    "EXEC ap_Siparis :CARIKOD,:ONAY";

// Lines of those orders.
inline constexpr const char* SiparisDetayListesi =
    "EXEC ap_SiparisDetay :CARIKOD,:ONAY";

// "Sipariş içeriğini sepete ekle"; SIPNO int.
inline constexpr const char* SiparisToSepet =
    "EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:KAYITID";

// qrySiparisBakiye: open order balances of the customer (customer::MSiparisBak).
inline constexpr const char* qrySiparisBakiye = customer::MSiparisBak;

// qrySiparisKontrol: the approval queue; KILIT "H" or NULL.
inline constexpr const char* qrySiparisKontrol =
    "EXEC ap_BekleyenSiparis :KILIT";

// Lock an order.
inline constexpr const char* SiparisKilitle =
    "update tb_siparis set kilitli='E',kilit_sifre=:sifre,kilit_aciklama=:aciklama,kilit_kullanici=:kullanici where siparis_no=:siparis_no";

// Unlock an order.
inline constexpr const char* SiparisKilitAc =
    "update tb_siparis set kilitli='H',kilit_sifre='' where siparis_no=:siparis_no";

// Sheet "Sevke Hazır".
inline constexpr const char* SevkeHazir =
    "EXEC ap_SevkeHazirStok";

// Sheet "Sevk Edilemeyen".
inline constexpr const char* SevkEdilemeyen =
    "EXEC ap_SevkEdilemeyenStok";

// Return request (also the returns page), parameters created in this order. @KULLID is the terminal
// number for a customer and the salesman code otherwise, so it goes as text.
inline constexpr ProcParam IadeIstekParametreleri[] = {
    {"@CARIKOD", QMetaType::QString, ParamDirection::Input, 0},
    {"@ROLE", QMetaType::QString, ParamDirection::Input, 0},
    {"@KULLID", QMetaType::QString, ParamDirection::Input, 0},
    {"@KULLISIM", QMetaType::QString, ParamDirection::Input, 0},
    {"@PLASIYERMI", QMetaType::Bool, ParamDirection::Input, 0},
    {"@IADENO", QMetaType::Int, ParamDirection::Output, 0},
};
inline constexpr Procedure IadeIstekKaydet = {"", "ap_IadeIstekKaydet", IadeIstekParametreleri,
                                              int(std::size(IadeIstekParametreleri)), 0, false};

// qrySiparis / qrySiparisOnay: order header; siparis_no int. Edited and posted back to tb_siparis.
inline constexpr const char* qrySiparis =
    "select CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL,siparis_no,cari_kodu,cari_isim,tarih,plasiyermi,tb_siparis.plasiyer_kodu,muhasebe_onay,tb_siparis.kosul_kodu,ISNAKLIYE,\n"
    "  tb_carisabit.plasiyer_kodu as kart_plasiyer_kodu,siparis_not,brut_toplam,tb_siparis.iskonto,CARICARPAN,SUBE_KODU,DEPO_KODU,NAKLIYE_TUTAR,\n"
    "  (tb_siparis.iskonto-genel_isk1t-genel_isk2t-genel_isk3t) as satir_isk,(brut_toplam-tb_siparis.iskonto) as aratoplam,\n"
    "  kdv,genel_toplam,vade,genel_isk1t,genel_isk2t,genel_isk3t,genel_isk1o,genel_isk2o\n"
    "  ,genel_isk3o,kayit_carikodu,SEVKTIPI,SEVKFIRMA from tb_siparis,tb_carisabit where siparis_no=:siparis_no\n"
    "  and tb_siparis.cari_kodu=tb_carisabit.cari_kod";

// qrySiparisDetay / qrySiparisOnayDetay: the order's lines (note the trailing blank).
inline constexpr const char* qrySiparisDetay =
    "EXEC ap_SiparisDetayKalem :siparis_no ";

// SiparisAcikMi.
inline constexpr const char* SiparisAcikMi =
    "select siparis_no from tb_siparis where onaylanmis='H' and siparis_no=:siparis_no";

// The open check inside the transfer's transaction: takes the order's row for the transaction when it
// is still open (one row affected), so a second transfer of the same order waits and then finds it
// transferred.
inline constexpr const char* SiparisAcikMiAl =
    "update tb_siparis set onaylanmis='H' where onaylanmis='H' and siparis_no=:siparis_no";

// A transfer that failed and was rolled back: the order shows as failed, with the error text.
inline constexpr const char* SiparisHataIsaretle =
    "update tb_siparis set onaylanmis='X',HATAACK=:HATAACK where onaylanmis='H' and siparis_no=:siparis_no";

// qrySiparisUpdate / qrySiparisOnayUpdate: transfer mark.
inline constexpr const char* qrySiparisUpdate =
    "UPDATE \n"
    "  tb_siparis  \n"
    "SET \n"
    "  siparis_yanit = :siparis_yanit,\n"
    "  onaylanmis = :onaylanmis,\n"
    "  onay_tarih = GETDATE(),\n"
    "  aktaran = :aktaran,\n"
    "  entegre = :entegre,\n"
    "  entegre_no = :entegre_no\n"
    "WHERE \n"
    "  siparis_no = :siparis_no";

// Posting the detail window's header row: the branch and warehouse spin boxes.
inline constexpr const char* SiparisSubeDepoYaz =
    "update tb_siparis set SUBE_KODU=:SUBE_KODU,DEPO_KODU=:DEPO_KODU where siparis_no=:siparis_no";

// Posting the header row after the totals recalculation.
inline constexpr const char* SiparisToplamYaz =
    "update tb_siparis set brut_toplam=:brut_toplam,kdv=:kdv,genel_toplam=:genel_toplam,iskonto=:iskonto,"
    "genel_isk1t=:genel_isk1t,genel_isk2t=:genel_isk2t,genel_isk3t=:genel_isk3t where siparis_no=:siparis_no";

// Balance of the customer the order was registered under; cari_kod = kayit_carikodu.
inline constexpr const char* CariBakiye =
    "SELECT case when sum(borc)>0 then sum(borc) else 0 end TBORC \n"
    ",case when sum(alacak)>0 then sum(alacak) else 0 end TALACAK \n"
    " from tblcahar where cari_kod=:cari_kod";

// qryPuanHesap: net and purchase totals for the grade.
inline constexpr const char* qryPuanHesap =
    "select sum(netfiyat*miktar) nettoplam,sum(alis_fiat1*miktar) as alistoplam from tb_siparisdetay,tb_stoksabit where siparis_no=:siparis_no \n"
    "   and tb_siparisdetay.stok_kodu=tb_stoksabit.stok_kodu";

// actAltHesap: totals recalculation. F, the product of the three general discounts, goes into the
// text twice as a decimal number with a point: AltHesap1 + F + AltHesap2 + F + AltHesap3.
inline constexpr const char* AltHesap1 =
    "SELECT sum(brutfiyat*miktar) as Bruttutar,\n"
    "sum(miktar * brutfiyat * (1-(";
inline constexpr const char* AltHesap2 =
    ")*(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100))) as iskonto,\n"
    "sum(miktar * brutfiyat * (";
inline constexpr const char* AltHesap3 =
    ")*(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100)*(kdv_orani/100)) as kdv,\n"
    "sum(miktar * brutfiyat * (1-(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100))) as satiriskonto\n"
    " from tb_siparisdetay\n"
    "WHERE cari_kodu=:cari_kodu and siparis_no=:siparis_no";

// F = (1 - isk1o/100) * (1 - isk2o/100) * (1 - isk3o/100); always written with a point, whatever the locale.
inline QString genelIskontoCarpani(double isk1o, double isk2o, double isk3o)
{
    const double f = (1 - isk1o / 100) * (1 - isk2o / 100) * (1 - isk3o / 100);
    return QString::number(f, 'g', 15);
}

inline QString altHesap(const QString& carpan)
{
    return QString::fromUtf8(AltHesap1) + carpan + QString::fromUtf8(AltHesap2) + carpan
        + QString::fromUtf8(AltHesap3);
}

inline QString altHesap(double isk1o, double isk2o, double isk3o)
{
    return altHesap(genelIskontoCarpani(isk1o, isk2o, isk3o));
}

// qryPlasiyerKodu: salesman list of the order detail.
inline constexpr const char* qryPlasiyerKodu =
    "EXEC ap_GetPlasiyer";

// qrySiparisSatirUpdate is basket::SiparisSatirGuncelle, in a transaction.
inline constexpr const char* qrySiparisSatirUpdate = basket::SiparisSatirGuncelle;

// "Satir Sil".
inline constexpr const char* SiparisSatirSil =
    "DELETE FROM tb_siparisdetay where inckeyno=:inckeyno";

// Accounting approval.
inline constexpr const char* MuhasebeOnay =
    "update tb_siparis set muhasebe_onay='E',onaylayan=:onaylayan where siparis_no=:siparis_no";

// Order deletion (marks "S").
inline constexpr const char* SiparisSil =
    "update tb_siparis set onaylanmis='S',ONAYLAYAN =:ONAYLAYAN,ONAY_TARIH =GETDATE() where siparis_no=:siparis_no";

// qryMusteriSiparis on dbNetsis: open lines of one order; SUBE_KODU, FISNO.
inline constexpr const char* BirlestirmeSiparisSatirlari =
    "SELECT TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,((STHAR_GCMIK-FIRMA_DOVTUT) * STHAR_NF) AS NETTUTAR,STOK_BAKIYE AS BAKIYE FROM TBLSIPAMAS,QOR_VW_STOKSABIT,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU =:SUBE_KODU) AND (STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = QOR_VW_STOKSABIT.STOK_KODU) AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND (TBLSIPATRA.FISNO=:FISNO) ORDER BY TBLSIPATRA.STHAR_TARIH DESC,TBLSIPATRA.INCKEYNO DESC";

// qryMusteriSiparis on dbNetsis: open lines of one customer; CKOD1 = CKOD2 = customer.
inline constexpr const char* BirlestirmeCariSatirlari =
    "SELECT TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,((STHAR_GCMIK-FIRMA_DOVTUT) * STHAR_NF) AS NETTUTAR,STOK_BAKIYE AS BAKIYE FROM TBLSIPAMAS,QOR_VW_STOKSABIT,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = :SUBE_KODU) AND (STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND (TBLSIPAMAS.CARI_KODU = :CKOD1) AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = QOR_VW_STOKSABIT.STOK_KODU) AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND (STHAR_CARIKOD= :CKOD2) ORDER BY TBLSIPATRA.STHAR_TARIH DESC,TBLSIPATRA.INCKEYNO DESC";

// qryMusteriSiparis on the main connection: lines the balance operations marked "SEVK".
inline constexpr const char* BirlestirmeBakiyeSatirlari =
    "SELECT TB_SIPARISBAKIYEISLEM.INC_KEY_NO,TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,VW_LISTE.STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,((STHAR_GCMIK-FIRMA_DOVTUT) * STHAR_NF) AS NETTUTAR,STOK_BAKIYE AS BAKIYE FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA,TB_SIPARISBAKIYEISLEM  WHERE (TBLSIPATRA.SUBE_KODU = :SUBE_KODU) AND (STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND (TBLSIPAMAS.CARI_KODU = :CKOD1) AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND (TBLSIPAMAS.CARI_KODU = TB_SIPARISBAKIYEISLEM.CARI_KOD) AND (TBLSIPATRA.STOK_KODU =  TB_SIPARISBAKIYEISLEM.STOK_KODU) AND (TBLSIPATRA.FISNO = TB_SIPARISBAKIYEISLEM.SIPARIS_NO) AND (DURUM = 'A') AND (ISLEM = 'SEVK') AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND (STHAR_CARIKOD= :CKOD2) ORDER BY TBLSIPATRA.STHAR_TARIH DESC,TBLSIPATRA.INCKEYNO DESC";

// Merging, inside the note's transaction: what one listed order line still lacks and the stock it may
// take now, read with an update lock so a second note being built at once waits for this one.
inline constexpr const char* BirlestirmeSatirKontrol =
    "SELECT (TBLSIPATRA.STHAR_GCMIK-TBLSIPATRA.FIRMA_DOVTUT) AS KALANMIK,TBLSIPATRA.STHAR_HTUR,QOR_VW_STOKSABIT.STOK_BAKIYE AS BAKIYE FROM TBLSIPATRA WITH (UPDLOCK, ROWLOCK) INNER JOIN QOR_VW_STOKSABIT ON QOR_VW_STOKSABIT.STOK_KODU = TBLSIPATRA.STOK_KODU WHERE TBLSIPATRA.INCKEYNO=:INCKEYNO";

// qryCari: customer check of the merging window.
inline constexpr const char* qryCari =
    "SELECT CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL,CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD";

// Order look-up of the order box (connection not stated; the table is on the main one too).
inline constexpr const char* SiparisBul =
    "SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'";

// The order's extra descriptions, on the connection of the line query.
inline constexpr const char* SiparisEkAciklamalari =
    "SELECT ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,ACIK11,ACIK12,ACIK13,ACIK14 FROM TBLFATUEK WHERE FATIRSNO=:FATIRSNO AND CKOD=:CKOD AND FKOD = '6'";

// Branch list, several branches (also order closing).
inline constexpr const char* SubeListesiCoklu =
    "SELECT SUBE_KODU FROM TB_SUBELER GROUP BY SUBE_KODU";

// Branch list, one branch.
inline constexpr const char* SubeListesiTek =
    "SELECT SUBE_KODU FROM TB_AYARLAR";

// Drop the B2B order copy of a merged line (in the transaction; errors ignored); siparis_no int.
inline constexpr const char* SiparisKopyaSil =
    "delete from tb_siparis_temp where siparis_no=:siparis_no and stok_kodu=:stok_kodu";

// Close a balance operation after merging or closing.
inline constexpr const char* BakiyeIslemKapat =
    "UPDATE tb_siparisbakiyeislem\n"
    "   SET durum ='K'\n"
    "      ,kapatan_kullanici = :kapatan_kullanici\n"
    "      ,kapatma_tarihi    = GETDATE()\n"
    " WHERE inc_key_no=:inc_key_no";

// Control sheet header on dbNetsis (60 s).
inline constexpr const char* KontrolFisiBaslik =
    "SELECT     dbo.TBLFATUIRS.FATIRS_NO, dbo.TBLFATUIRS.CARI_KODU, dbo.TBLFATUIRS.TARIH, dbo.TBLFATUIRS.KDV, \n"
    "dbo.TBLFATUIRS.GENELTOPLAM, dbo.TBLCASABIT.CARI_ISIM, \n"
    "ISNULL(dbo.TBLCASABIT.CARI_ILCE, '') + ' / ' + ISNULL(dbo.TBLCASABIT.CARI_IL, '') AS CARI_ILILCE, \n"
    "dbo.TBLCASABIT.CARI_ADRES,dbo.TBLCASABIT.CARI_TEL, dbo.TBLCASABIT.PLASIYER_KODU, \n"
    "dbo.TBLFATUEK.ACIK4, dbo.TBLFATUEK.ACIK8,dbo.TBLFATUEK.ACIK9,dbo.TBLFATUEK.ACIK10\n"
    "FROM         dbo.TBLFATUIRS WITH(NOLOCK) LEFT OUTER JOIN\n"
    "dbo.TBLFATUEK WITH(NOLOCK) ON dbo.TBLFATUIRS.FTIRSIP = dbo.TBLFATUEK.FKOD AND dbo.TBLFATUIRS.CARI_KODU = dbo.TBLFATUEK.CKOD AND \n"
    "dbo.TBLFATUIRS.FATIRS_NO = dbo.TBLFATUEK.FATIRSNO LEFT OUTER JOIN\n"
    "dbo.TBLCASABIT WITH(NOLOCK) ON dbo.TBLFATUIRS.CARI_KODU = dbo.TBLCASABIT.CARI_KOD\n"
    "WHERE     (dbo.TBLFATUIRS.FTIRSIP = '3') AND FATIRS_NO=:FATIRS_NO AND CARI_KODU=:CARI_KODU";

// Control sheet lines on dbNetsis (60 s).
inline constexpr const char* KontrolFisiSatirlari =
    "SELECT    dbo.TBLSTSABIT.STOK_KODU, dbo.TBLSTSABIT.URETICI_KODU,dbo.TBLSTSABIT.STOK_ADI, dbo.TBLSTSABIT.GRUP_KODU AS MARKA, \n"
    "dbo.TBLSTHAR.STHAR_GCMIK,KULL1S AS RAF_KODU,TBLSTHAR.EKALAN AS SATIRNOT,DEPO1+STHAR_GCMIK  AS BAKIYE\n"
    "FROM         dbo.TBLSTSABIT WITH(NOLOCK) LEFT OUTER JOIN\n"
    "dbo.TBLSTHAR WITH(NOLOCK) ON dbo.TBLSTSABIT.STOK_KODU = dbo.TBLSTHAR.STOK_KODU LEFT OUTER JOIN\n"
    "dbo.TBLSTSABITEK WITH(NOLOCK) ON dbo.TBLSTSABIT.STOK_KODU = dbo.TBLSTSABITEK.STOK_KODU LEFT OUTER JOIN\n"
    "dbo.QOR_VW_STOKBAKIYE WITH(NOLOCK) ON dbo.TBLSTSABIT.STOK_KODU = dbo.QOR_VW_STOKBAKIYE.STOK_KODU\n"
    "WHERE   (dbo.TBLSTHAR.STHAR_HTUR = 'H') AND (STHAR_GCKOD='C') AND  FISNO=:FISNO AND STHAR_CARIKOD=:STHAR_CARIKOD\n"
    "ORDER BY KULL1S,STOK_KODU ";

// Order numbers in the dispatch note, on dbNetsis.
inline constexpr const char* KontrolFisiSiparisNumaralari =
    "SELECT STHAR_SIPNUM FROM TBLSTHAR WITH(NOLOCK) WHERE STHAR_FTIRSIP='3'  AND  FISNO=:FISNO AND STHAR_CARIKOD=:STHAR_CARIKOD GROUP BY STHAR_SIPNUM ORDER BY STHAR_SIPNUM ";

// Date of the last of those orders, on dbNetsis.
inline constexpr const char* KontrolFisiSiparisTarihi =
    "SELECT TARIH FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :ENTEGRENO";

// TfrmSiparisKapatma: open lines of one order; SUBE_KODU, FISNO.
inline constexpr const char* KapatmaSiparisSatirlari =
    "SELECT CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' THEN 'Açık' END AS SIPDURUM,TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,VW_LISTE.STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,STOK_BAKIYE AS BAKIYE FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU =:SUBE_KODU) AND (STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND (TBLSIPATRA.FISNO=:FISNO) ORDER BY TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKONT";

// TfrmSiparisKapatma: open lines of one customer; CKOD1 = CKOD2 = customer.
inline constexpr const char* KapatmaCariSatirlari =
    "SELECT CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' THEN 'Açık' END AS SIPDURUM,TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,VW_LISTE.STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,STOK_BAKIYE AS BAKIYE FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU =:SUBE_KODU) AND (STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND (TBLSIPAMAS.CARI_KODU = :CKOD1) AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND (STHAR_CARIKOD= :CKOD2) ORDER BY TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKONT";

// TfrmSiparisKapatma: lines the balance operations marked "IPTAL".
inline constexpr const char* KapatmaBakiyeSatirlari =
    "SELECT CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' THEN 'Açık' END  AS SIPDURUM,TB_SIPARISBAKIYEISLEM.INC_KEY_NO,TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1, TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,VW_LISTE.STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,STOK_BAKIYE AS BAKIYE FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA,TB_SIPARISBAKIYEISLEM  WHERE (TBLSIPATRA.SUBE_KODU =:SUBE_KODU) AND (STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND (TBLSIPAMAS.CARI_KODU = :CKOD1) AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND (TBLSIPAMAS.CARI_KODU = TB_SIPARISBAKIYEISLEM.CARI_KOD) AND (TBLSIPATRA.STOK_KODU =  TB_SIPARISBAKIYEISLEM.STOK_KODU) AND (TBLSIPATRA.FISNO = TB_SIPARISBAKIYEISLEM.SIPARIS_NO) AND (DURUM = 'A') AND (ISLEM = 'IPTAL') AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND (STHAR_CARIKOD= :CKOD2) ORDER BY TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKONT";

// TfrmMarkaSiparisKapatma: open lines of one brand; MKOD, SUBEKODU.
inline constexpr const char* KapatmaMarkaSatirlari =
    "SELECT CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' THEN 'Açık' END AS SIPDURUM,TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,STOK_BAKIYE AS BAKIYE FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0) AND (STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND (MARKA =:MKOD) AND (TBLSIPATRA.SUBE_KODU =:SUBEKODU) ORDER BY TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKONT";

// Customer check of TfrmSiparisKapatma.
inline constexpr const char* KapatmaCariKontrol =
    "SELECT CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD";

// Brand check (MARKA after TrKarakterCevir; note the trailing blank).
inline constexpr const char* MarkaKontrol =
    "SELECT MARKA FROM VW_MARKA WHERE MARKA =:MARKA ";

// qryIslemInsert: a balance decision (also a balance moved to the basket).
inline constexpr const char* qryIslemInsert =
    "INSERT INTO tb_siparisbakiyeislem\n"
    "           (cari_kod\n"
    "           ,islem_tarih\n"
    "           ,stok_kodu\n"
    "           ,siparis_no\n"
    "           ,kalan_miktar\n"
    "           ,islem\n"
    "           ,durum\n"
    "           ,ACIKLAMA\n"
    "           ,KAYITID\n"
    "          ,TERMINALNO\n"
    ")\n"
    "     VALUES\n"
    "           (:cari_kod\n"
    "           ,:islem_tarih\n"
    "           ,:stok_kodu\n"
    "           ,:siparis_no\n"
    "           ,:kalan_miktar\n"
    "           ,:islem\n"
    "           ,:durum\n"
    "           ,:ACIKLAMA\n"
    "           ,:KAYITID\n"
    "          ,:TERMINALNO\n"
    ")";

// qryBakiyeIslemUpdate: close a balance operation from the staff sheet.
inline constexpr const char* qryBakiyeIslemUpdate =
    "UPDATE tb_siparisbakiyeislem\n"
    "SET durum ='K'\n"
    ",kapatan_kullanici = :kapatan_kullanici\n"
    ",kapatma_tarihi    = GETDATE()\n"
    "WHERE inc_key_no=:inc_key_no";

// qrySiparisBakiyeIslem: open balance operations (staff sheet).
inline constexpr const char* qrySiparisBakiyeIslem =
    "EXEC ap_SiparisBakiyeIslemleri";

// TfrmMusteriSiparis is customer::StokMusteriSiparis; TfrmMusteriSiparisCari is
// customer::MSiparisBak.

// Salesman page "Müşteri Sipariş Bakiyeleri"; SUBEKODU NULL.
inline constexpr const char* PlsSiparisBakiye =
    "EXEC ap_PlsSiparisBakiye :PLASIYERKODU,:SUBEKODU";

// qryFatura: document header; NO, KOD, TARIH.
inline constexpr const char* qryFatura =
    "SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,TB_CARISABIT.IL,dbo.af_EBelge(FATIRS_NO,TB_CARISABIT.CARI_KOD) as EBELGEMI,\n"
    "TB_CARISABIT.ILCE,dbo.TBLFATUIRS.GENELTOPLAM - dbo.TBLFATUIRS.KDV AS ARATOPLAM,TBLFATUIRS.* FROM TBLFATUIRS,TB_CARISABIT \n"
    "WHERE TB_CARISABIT.CARI_KOD =  TBLFATUIRS.CARI_KODU\n"
    "AND FATIRS_NO=:NO AND CARI_KODU=:KOD\n"
    "AND TARIH =:TARIH";

// qryFaturaSatir: document lines.
inline constexpr const char* qryFaturaSatir =
    "SELECT  TBLSTHAR.STOK_KODU,STOK_ADI,URETICI_KODU,STHAR_GCMIK,STHAR_BF,STHAR_NF,STHAR_SATISK,STHAR_SATISK2,\n"
    "STRA_SATISK3,STRA_SATISK4,STRA_SATISK5,STRA_SATISK6,\n"
    "STHAR_GCMIK*STHAR_BF AS BRUT_TUTAR,\n"
    "STHAR_GCMIK*STHAR_NF AS NETTUTAR\n"
    "FROM TB_STOKSABIT,TBLSTHAR WITH (NOLOCK) \n"
    "WHERE TBLSTHAR.STHAR_FTIRSIP =:FTIRSIP\n"
    "AND TBLSTHAR.STHAR_GCKOD = :GCKOD\n"
    "AND TBLSTHAR.STHAR_BGTIP = :BGTIP\n"
    "AND TBLSTHAR.FISNO = :FATIRS_NO\n"
    "AND TBLSTHAR.SUBE_KODU = :SUBEKODU\n"
    "AND TBLSTHAR.STHAR_ACIKLAMA=:CARIKOD\n"
    "AND TB_STOKSABIT.STOK_KODU = TBLSTHAR.STOK_KODU\n"
    "ORDER BY TBLSTHAR.SIRA ";

// qryFaturaEk: the document's extra texts.
inline constexpr const char* qryFaturaEk =
    "SELECT  ACIK1,ACIK2,ACIK3,ACIK4  FROM TBLFATUEK\n"
    "WHERE\n"
    "SUBE_KODU=:SUBE_KODU AND\n"
    "FKOD=:FKOD AND\n"
    "FATIRSNO=:FATIRSNO AND\n"
    "CKOD=:CKOD";

// "E-Belge Getir".
inline constexpr const char* EBelgeBilgi =
    "EXEC ap_eBelgeBilgi :BELGENO";

} // namespace sql::orders
