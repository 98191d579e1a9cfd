// Order lists of a customer, copying an order back into the basket, the staff approval queue and
// the two shipping lists of the sales-support page.
//
// B2B orders (TB_SIPARIS): onaylanmis H waiting, E transferred, X transfer failed, S deleted.
// Open ERP customer-order lines are TBLSIPATRA rows of kind 6 still open (STHAR_HTUR H) with less
// delivered (FIRMA_DOVTUT) than ordered; STHAR_ACIKLAMA carries the customer code.
#include "server/Procedures.h"

#include <QHash>

namespace server {

namespace {

// Never NULL: an empty text binds as an empty text.
QString textOf(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toString() : QStringLiteral(""); }

// Lines of the shipping lists: open order lines with the product, its balance over all warehouses
// and the customer. %1 is the extra condition, %2 the extra columns.
QString sevkSatirlari(const QString& kosul, const QString& kolonlar)
{
    return QStringLiteral(
               "SELECT c.GRUBU AS kod1, c.PLASIYER_KODU, t.STHAR_ACIKLAMA AS CARI_KOD, c.CARI_ISIM, t.FISNO AS fisno,"
               " t.STHAR_TARIH AS TARIH, t.STOK_KODU, s.STOK_ADI, s.URETICI_KODU, s.MARKA, s.GRUP_KODU,"
               " s.KOD_1, s.KOD_2, s.KOD_3, t.STHAR_GCMIK AS miktar, t.FIRMA_DOVTUT AS TESLIMMIK,"
               " t.STHAR_GCMIK - t.FIRMA_DOVTUT AS KALANMIK,"
               " ROUND((t.STHAR_GCMIK - t.FIRMA_DOVTUT) * t.STHAR_NF, 2) AS kalantutar%2"
               " FROM TBLSIPATRA t JOIN TB_STOKSABIT s ON s.STOK_KODU = t.STOK_KODU"
               " LEFT JOIN VW_LISTE l ON l.STOK_KODU = t.STOK_KODU"
               " LEFT JOIN TB_STOKYOL y ON y.STOK_KODU = t.STOK_KODU"
               " LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = t.STHAR_ACIKLAMA"
               " WHERE t.STHAR_FTIRSIP = '6' AND t.STHAR_HTUR = 'H' AND t.STHAR_GCMIK > t.FIRMA_DOVTUT AND %1"
               " ORDER BY c.GRUBU, t.STHAR_ACIKLAMA, t.STHAR_TARIH, t.FISNO, t.INCKEYNO")
        .arg(kosul, kolonlar);
}

} // namespace

void registerOrderProcedures(ProcedureRegistry& r)
{
    // Orders of a customer in one approval state, newest first. "H" also lists the orders whose
    // transfer failed ("X"): for the customer they are still waiting for approval.
    r.add("ap_Siparis", {in("@CARIKOD", QMetaType::QString, 35), in("@ONAY", QMetaType::QString, 1)},
          [](db::ProcCall& c) {
              c.addResult(c.db().select(
                  QStringLiteral("SELECT siparis_no, tarih, genel_toplam, siparis_not, entegre_no, onaylayan,"
                                 " aktaran AS AKTARAN, onay_tarih, siparis_yanit"
                                 " FROM TB_SIPARIS WHERE cari_kodu = ?"
                                 " AND (onaylanmis = ? OR (? = 'H' AND onaylanmis = 'X'))"
                                 " ORDER BY siparis_no DESC"),
                  {c.arg(0), c.arg(1), c.arg(1)}));
          });

    // The lines of those orders.
    r.add("ap_SiparisDetay", {in("@CARIKOD", QMetaType::QString, 35), in("@ONAY", QMetaType::QString, 1)},
          [](db::ProcCall& c) {
              c.addResult(c.db().select(
                  QStringLiteral("SELECT d.siparis_no, d.stok_kodu, s.STOK_ADI AS stok_adi, s.URETICI_KODU,"
                                 " d.miktar, d.netfiyat AS net_fiat, ROUND(d.miktar * d.netfiyat, 2) AS nettutar,"
                                 " ROUND(d.miktar * d.netfiyat * (1 + d.kdv_orani / 100.0), 2) AS kdvnettutar,"
                                 " d.KAYIT_ID, d.GONDEREN_ID"
                                 " FROM TB_SIPARIS o JOIN tb_siparisdetay d ON d.siparis_no = o.siparis_no"
                                 " LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = d.stok_kodu"
                                 " WHERE o.cari_kodu = ? AND (o.onaylanmis = ? OR (? = 'H' AND o.onaylanmis = 'X'))"
                                 " ORDER BY d.siparis_no DESC, d.SIRA, d.inckeyno"),
                  {c.arg(0), c.arg(1), c.arg(1)}));
          });

    // The order's products back into its customer's basket. One line per customer and product, as
    // the add-to-basket dialog keeps it: a product already in the basket gets the order's quantity
    // added to its line; several lines of one product in the order become one basket line.
    r.add("ap_SiparisToSepet",
          {in("@SIPNO", QMetaType::Int), in("@PLASIYERMI", QMetaType::QString, 1),
           in("@PLASIYERKODU", QMetaType::QString, 35), in("@TERMINALNO", QMetaType::Int),
           in("@KAYITID", QMetaType::QString, 35)},
          [](db::ProcCall& c) {
              const db::RowSet sip =
                  c.db().select(QStringLiteral("SELECT cari_kodu FROM TB_SIPARIS WHERE siparis_no = ?"), {c.arg(0)});
              if (sip.isEmpty())
                  c.raise(QStringLiteral("Sipariş bulunamadı: %1").arg(textOf(c.arg(0))));
              const QString cari = sip.value(0, 0).toString();
              const db::RowSet lines = c.db().select(
                  QStringLiteral("SELECT stok_kodu, SUM(miktar), MAX(sp_not) FROM tb_siparisdetay WHERE siparis_no = ?"
                                 " GROUP BY stok_kodu ORDER BY MIN(SIRA), MIN(inckeyno)"),
                  {c.arg(0)});
              const QString plasiyermi = textOf(c.arg(1)).isEmpty() ? QStringLiteral("H") : textOf(c.arg(1));
              const QVariant terminal = c.arg(3).isValid() ? c.arg(3) : QVariant(0);
              for (int i = 0; i < lines.rowCount(); ++i) {
                  const QVariant stok = lines.value(i, 0);
                  const db::RowSet var = c.db().select(
                      QStringLiteral("SELECT inckeyno FROM TB_SEPET WHERE cari_kodu = ? AND stok_kodu = ?"
                                     " ORDER BY inckeyno LIMIT 1"),
                      {cari, stok});
                  if (var.isEmpty()) {
                      c.db().exec(QStringLiteral("INSERT INTO TB_SEPET (cari_kodu, stok_kodu, miktar, plasiyermi,"
                                                 " plasiyer_kodu, terminal_no, kayit_id, sp_not, kayit_zamani)"
                                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                  {cari, stok, lines.value(i, 1), plasiyermi, textOf(c.arg(2)), terminal,
                                   textOf(c.arg(4)), textOf(lines.value(i, 2)),
                                   c.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
                  } else {
                      c.db().exec(QStringLiteral("UPDATE TB_SEPET SET miktar = miktar + ?, kayit_id = ? WHERE inckeyno = ?"),
                                  {lines.value(i, 1), textOf(c.arg(4)), var.value(0, 0)});
                  }
              }
          });

    // The approval queue: every order waiting for the transfer or whose transfer failed, oldest
    // first (the alert points at the last row, the newest). KILIT "H": unlocked orders only.
    r.add("ap_BekleyenSiparis", {in("@KILIT", QMetaType::QString, 1)}, [](db::ProcCall& c) {
        const QString kilit = textOf(c.arg(0));
        c.addResult(c.db().select(
            QStringLiteral(
                "SELECT o.kilit_aciklama AS KILIT_SEBEP, o.siparis_no, IFNULL(b.SUBE_ADI, '') AS SUBEADI, o.tarih,"
                " o.SEVKTIPI, o.SEVKFIRMA, o.kilitli, o.cari_kodu, o.kosul_kodu AS KOSUL_KODU,"
                " (SELECT COUNT(*) FROM tb_siparisdetay d WHERE d.siparis_no = o.siparis_no) AS KALEMADEDI,"
                " o.plasiyer_kodu AS PLASIYER_KODU, o.muhasebe_onay, c.CARI_ISIM AS cari_isim, c.ILCE, c.IL,"
                " o.genel_toplam, o.siparis_not, CASE WHEN IFNULL(o.siparis_not, '') <> '' THEN 'E' ELSE 'H' END AS IS_NOT,"
                " o.onaylanmis AS ONAYLANMIS, o.YETKILI, o.kilit_sifre, o.kilit_aciklama AS KILIT_ACIKLAMA,"
                " o.kilit_kullanici, o.HATAACK"
                " FROM TB_SIPARIS o LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = o.cari_kodu"
                " LEFT JOIN TB_SUBELER b ON b.SUBE_KODU = o.SUBE_KODU AND b.DEPO_KODU = o.DEPO_KODU"
                " WHERE o.onaylanmis IN ('H', 'X') AND (IFNULL(?, '') = '' OR o.kilitli = ?)"
                " ORDER BY o.siparis_no"),
            {kilit, kilit}));
    });

    // Open order lines the stock can serve now (the whole remaining quantity is in stock).
    r.add("ap_SevkeHazirStok", {}, [](db::ProcCall& c) {
        c.addResult(c.db().select(sevkSatirlari(
            QStringLiteral("IFNULL(l.STOK_BAKIYE, 0) >= t.STHAR_GCMIK - t.FIRMA_DOVTUT"),
            QStringLiteral(", CASE WHEN IFNULL(l.STOK_BAKIYE, 0) >= t.STHAR_GCMIK - t.FIRMA_DOVTUT THEN 'SEVKE HAZIR'"
                           " ELSE 'KISMİ' END AS durumu, IFNULL(l.STOK_BAKIYE, 0) AS BAKIYE"))));
    });

    // Open order lines the stock cannot serve, with what is ordered from the supplier.
    r.add("ap_SevkEdilemeyenStok", {}, [](db::ProcCall& c) {
        c.addResult(c.db().select(
            sevkSatirlari(QStringLiteral("IFNULL(l.STOK_BAKIYE, 0) < t.STHAR_GCMIK - t.FIRMA_DOVTUT"),
                          QStringLiteral(", IFNULL(y.MIKTAR, 0) AS stok_satsipmik"))));
    });
}

} // namespace server
