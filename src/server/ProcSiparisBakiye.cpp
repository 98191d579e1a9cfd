// Order balances after the transfer into the ERP: the staff's list of open balance decisions, the
// salesmen's open order balances and the e-document behind an ERP invoice.
//
// An open order line is a customer-order line of the ERP (STHAR_FTIRSIP 6) still marked open
// (STHAR_HTUR H) with less delivered (FIRMA_DOVTUT) than ordered; its balance is the difference.
#include "server/Procedures.h"

namespace server {

namespace {

const char* const kAcikSiparisSatiri =
    "t.STHAR_FTIRSIP = '6' AND t.STHAR_GCKOD = 'C' AND t.STHAR_HTUR = 'H' AND t.STHAR_GCMIK > t.FIRMA_DOVTUT";

} // namespace

void registerOrderBalanceProcedures(ProcedureRegistry& r)
{
    // Balance decisions still to be worked off (durum A), oldest first, with the customer's and the
    // product's names.
    r.add("ap_SiparisBakiyeIslemleri", {}, [](db::ProcCall& c) {
        c.addResult(c.db().select(QStringLiteral(
            "SELECT b.inc_key_no, b.cari_kod, IFNULL(k.CARI_ISIM, '') AS cari_isim, b.islem_tarih, b.stok_kodu,"
            " IFNULL(s.STOK_ADI, '') AS stok_adi, b.siparis_no, b.kalan_miktar, b.islem, b.ACIKLAMA, b.KAYITID,"
            " b.TERMINALNO"
            " FROM TB_SIPARISBAKIYEISLEM b LEFT JOIN TB_CARISABIT k ON k.CARI_KOD = b.cari_kod"
            " LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = b.stok_kodu"
            " WHERE b.durum = 'A' ORDER BY b.islem_tarih, b.inc_key_no")));
    });

    // Open order balances of the customers of one salesman (NULL or empty: every salesman) in one
    // branch (NULL: every branch), with what is left to deliver and its amount at the net price.
    r.add("ap_PlsSiparisBakiye", {in("@PLASIYERKODU", QMetaType::QString, 35), in("@SUBEKODU", QMetaType::Int)},
          [](db::ProcCall& c) {
              const QVariant pls = c.arg(0).toString().isEmpty() ? QVariant() : c.arg(0);
              const QVariant sube = c.arg(1);
              c.addResult(c.db().select(
                  QStringLiteral(
                      "SELECT k.PLASIYER_KODU, k.CARI_ISIM AS cari_isim, k.IL, k.ILCE, t.FISNO AS fisno,"
                      " t.STHAR_TARIH AS tarih, t.STOK_KODU, IFNULL(s.STOK_ADI, '') AS stok_adi, s.URETICI_KODU,"
                      " s.MARKA, IFNULL(q.STOK_BAKIYE, 0) AS STOK_BAKIYE, t.STHAR_GCMIK AS miktar,"
                      " t.FIRMA_DOVTUT AS TESLIMMIK, t.STHAR_GCMIK - t.FIRMA_DOVTUT AS KALANMIK,"
                      " ROUND((t.STHAR_GCMIK - t.FIRMA_DOVTUT) * t.STHAR_NF, 2) AS kalantutar"
                      " FROM TBLSIPATRA t JOIN TB_CARISABIT k ON k.CARI_KOD = t.STHAR_CARIKOD"
                      " LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = t.STOK_KODU"
                      " LEFT JOIN QOR_VW_STOKSABIT q ON q.STOK_KODU = t.STOK_KODU"
                      " WHERE %1 AND (? IS NULL OR k.PLASIYER_KODU = ?) AND (? IS NULL OR t.SUBE_KODU = ?)"
                      " ORDER BY k.PLASIYER_KODU, k.CARI_ISIM, t.STHAR_TARIH, t.FISNO, t.STRA_SIPKONT")
                      .arg(QLatin1String(kAcikSiparisSatiri)),
                  {pls, pls, sube, sube}));
          });

    // The e-document (kind and id at the viewer service) of an ERP document; no row when it has none.
    r.add("ap_eBelgeBilgi", {in("@BELGENO", QMetaType::QString, 20)}, [](db::ProcCall& c) {
        c.addResult(c.db().select(
            QStringLiteral("SELECT TIP, UUID, CARI_KOD FROM TB_EBELGE WHERE BELGE_NO = ? ORDER BY INCKEYNO LIMIT 1"),
            {c.arg(0)}));
    });
}

} // namespace server
