// The ready-made product lists of the stock area, the critical-stock report, the search log and the
// OEM numbers of a product.
//
// Movements are the ERP's stock lines (TBLSTHAR): G incoming, C outgoing; sales documents are kinds
// 1 (invoice) and 3 (dispatch note), STHAR_ACIKLAMA carries the customer. The product's summary
// (TB_STOKOZET) gives its picture flag, equivalents state (0 none, 1 one in stock, 2 none in stock),
// stock state and balance.
#include "server/Procedures.h"

#include <QDate>

namespace server {

namespace {

// The columns every product list shares, from s (TB_STOKSABIT) and o (TB_STOKOZET).
const char* const kUrun =
    "IFNULL(o.IMG, 0) AS IMG, s.STOK_KODU AS stok_kodu, s.STOK_ADI AS stok_adi, s.URETICI_KODU AS uretici_kodu,"
    " IFNULL(o.MUADIL, 0) AS muadil, IFNULL(s.MUADILID, 0) AS muadil_kod, o.DURUM AS stok_durum, s.MARKA AS marka,"
    " s.ARAC_MARKA AS arac_marka, s.SATIS_FIAT1 AS LISTE_FIAT";

const char* const kOzet = " JOIN TB_STOKOZET o ON o.ID = s.rowid";

// A date parameter as the day it names ('yyyy-MM-dd'); fallback when NULL.
QString gun(const QVariant& v, const char* yoksa)
{
    return v.isValid() && !v.isNull() ? v.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"))
                                      : QString::fromLatin1(yoksa);
}

// The client sends the code through its letter conversion (Ş->þ, ş->Þ, İ->Ý, ı->ý, Ğ->Ð, ğ->ð); the
// reference tables keep the letters themselves.
QString harfleriGeriCevir(QString s)
{
    for (QChar& c : s) {
        switch (c.unicode()) {
        case 0x00FE: c = QChar(0x015E); break;
        case 0x00DE: c = QChar(0x015F); break;
        case 0x00DD: c = QChar(0x0130); break;
        case 0x00FD: c = QChar(0x0131); break;
        case 0x00D0: c = QChar(0x011E); break;
        case 0x00F0: c = QChar(0x011F); break;
        default: break;
        }
    }
    return s;
}

int gunSayisi(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toInt() : 0; }

} // namespace

void registerReportProcedures(ProcedureRegistry& r)
{
    // Products that came in (any incoming line) between two days, with the quantity received.
    r.add("ap_BUGUNGIREN",
          {in("@CARIKOD", QMetaType::QString, 35), in("@ILK", QMetaType::QDateTime), in("@SON", QMetaType::QDateTime)},
          [](db::ProcCall& c) {
              c.addResult(c.db().select(
                  QStringLiteral("SELECT %1, SUM(h.STHAR_GCMIK) AS STHAR_GCMIK FROM TBLSTHAR h"
                                 " JOIN TB_STOKSABIT s ON s.STOK_KODU = h.STOK_KODU%2"
                                 " WHERE h.STHAR_GCKOD = 'G' AND substr(h.STHAR_TARIH, 1, 10) BETWEEN ? AND ?"
                                 " GROUP BY s.STOK_KODU ORDER BY s.MARKA, s.STOK_KODU")
                      .arg(QLatin1String(kUrun), QLatin1String(kOzet)),
                  {gun(c.arg(1), "0000-01-01"), gun(c.arg(2), "9999-12-31")}));
          });

    // Sales lines shipped between two days: one row per product and day.
    r.add("ap_BUGUNCIKAN",
          {in("@CARIKOD", QMetaType::QString, 35), in("@ILK", QMetaType::QDateTime), in("@SON", QMetaType::QDateTime)},
          [](db::ProcCall& c) {
              c.addResult(c.db().select(
                  QStringLiteral("SELECT substr(h.STHAR_TARIH, 1, 10) AS STHAR_TARIH, %1, SUM(h.STHAR_GCMIK) AS STHAR_GCMIK"
                                 " FROM TBLSTHAR h JOIN TB_STOKSABIT s ON s.STOK_KODU = h.STOK_KODU%2"
                                 " WHERE h.STHAR_GCKOD = 'C' AND h.STHAR_FTIRSIP IN ('1', '3')"
                                 " AND substr(h.STHAR_TARIH, 1, 10) BETWEEN ? AND ?"
                                 " GROUP BY substr(h.STHAR_TARIH, 1, 10), s.STOK_KODU"
                                 " ORDER BY substr(h.STHAR_TARIH, 1, 10) DESC, s.STOK_KODU")
                      .arg(QLatin1String(kUrun), QLatin1String(kOzet)),
                  {gun(c.arg(1), "0000-01-01"), gun(c.arg(2), "9999-12-31")}));
          });

    // The hundred products shipped most over the last 90 days.
    r.add("ap_CokSatan", {in("@CARIKOD", QMetaType::QString, 35)}, [](db::ProcCall& c) {
        c.addResult(c.db().select(
            QStringLiteral("SELECT %1, s.URETICI_KODU AS URETICI_KODU FROM"
                           " (SELECT STOK_KODU, SUM(STHAR_GCMIK) AS M FROM TBLSTHAR WHERE STHAR_GCKOD = 'C'"
                           "  AND STHAR_FTIRSIP IN ('1', '3') AND substr(STHAR_TARIH, 1, 10) >= ?"
                           "  GROUP BY STOK_KODU ORDER BY M DESC, STOK_KODU LIMIT 100) t"
                           " JOIN TB_STOKSABIT s ON s.STOK_KODU = t.STOK_KODU%2 ORDER BY t.M DESC, t.STOK_KODU")
                .arg(QLatin1String(kUrun), QLatin1String(kOzet)),
            {c.now().date().addDays(-90).toString(QStringLiteral("yyyy-MM-dd"))}));
    });

    // What this customer bought: per product the quantity and the last day.
    r.add("ap_AlinanUrunler", {in("@CARIKOD", QMetaType::QString, 35)}, [](db::ProcCall& c) {
        c.addResult(c.db().select(
            QStringLiteral("SELECT %1, s.URETICI_KODU AS URETICI_KODU, SUM(h.STHAR_GCMIK) AS STHAR_GCMIK,"
                           " MAX(substr(h.STHAR_TARIH, 1, 10)) AS STHAR_TARIH"
                           " FROM TBLSTHAR h JOIN TB_STOKSABIT s ON s.STOK_KODU = h.STOK_KODU%2"
                           " WHERE h.STHAR_ACIKLAMA = ? AND h.STHAR_GCKOD = 'C' AND h.STHAR_FTIRSIP IN ('1', '3')"
                           " GROUP BY s.STOK_KODU ORDER BY MAX(h.STHAR_TARIH) DESC, s.STOK_KODU")
                .arg(QLatin1String(kUrun), QLatin1String(kOzet)),
            {c.arg(0)}));
    });

    // Products in stock without any movement within the last DAY days.
    r.add("ap_HareketsizStok", {in("@CARIKOD", QMetaType::QString, 35), in("@DAY", QMetaType::Int)},
          [](db::ProcCall& c) {
              c.addResult(c.db().select(
                  QStringLiteral("SELECT %1, s.URETICI_KODU AS URETICI_KODU, o.BAKIYE AS stok_bakiye"
                                 " FROM TB_STOKSABIT s%2 WHERE o.BAKIYE > 0 AND NOT EXISTS (SELECT 1 FROM TBLSTHAR h"
                                 " WHERE h.STOK_KODU = s.STOK_KODU AND substr(h.STHAR_TARIH, 1, 10) > ?)"
                                 " ORDER BY s.MARKA, s.STOK_KODU")
                      .arg(QLatin1String(kUrun), QLatin1String(kOzet)),
                  {c.now().date().addDays(-gunSayisi(c.arg(1))).toString(QStringLiteral("yyyy-MM-dd"))}));
          });

    // Products whose list price changed within the last DAY days, with the price before.
    r.add("ap_FiyatiDegisen", {in("@CARIKOD", QMetaType::QString, 35), in("@DAY", QMetaType::Int)},
          [](db::ProcCall& c) {
              c.addResult(c.db().select(
                  QStringLiteral("SELECT %1, s.URETICI_KODU AS URETICI_KODU, s.ONCEKI_FIAT AS FIAT1"
                                 " FROM TB_STOKSABIT s%2 WHERE s.ONCEKI_FIAT > 0 AND s.ONCEKI_FIAT <> s.SATIS_FIAT1"
                                 " AND substr(s.FIAT_TARIHI, 1, 10) >= ? ORDER BY s.FIAT_TARIHI DESC, s.STOK_KODU")
                      .arg(QLatin1String(kUrun), QLatin1String(kOzet)),
                  {c.now().date().addDays(-gunSayisi(c.arg(1))).toString(QStringLiteral("yyyy-MM-dd"))}));
          });

    // Products whose balance is under their minimum, with open customer and supplier orders.
    r.add("ap_KritikStok", {}, [](db::ProcCall& c) {
        c.addResult(c.db().select(QStringLiteral(
            "SELECT s.STOK_KODU AS stok_kodu, s.STOK_ADI AS stok_adi, s.URETICI_KODU, s.MARKA AS marka, s.KOD_2, s.KOD_3,"
            " IFNULL(o.GIRIS, 0) AS GIRIS_MIK, IFNULL(o.CIKIS, 0) AS CIKIS_MIK, IFNULL(o.BAKIYE, 0) AS STOK_BAKIYE,"
            " s.ASGARI_STOK AS asgari_stok, s.AZAMI_STOK,"
            " IFNULL((SELECT SUM(t.STHAR_GCMIK - t.FIRMA_DOVTUT) FROM TBLSIPATRA t WHERE t.STOK_KODU = s.STOK_KODU"
            "  AND t.STHAR_FTIRSIP = '6' AND t.STHAR_HTUR = 'H' AND t.STHAR_GCMIK > t.FIRMA_DOVTUT), 0) AS STOK_MUSSIPMIK,"
            " IFNULL(y.MIKTAR, 0) AS stok_satsipmik, s.SATIS_FIAT1, s.SATIS_FIAT2, s.ALIS_FIAT1, s.ALIS_FIAT2"
            " FROM TB_STOKSABIT s JOIN TB_STOKOZET o ON o.ID = s.rowid LEFT JOIN TB_STOKYOL y ON y.STOK_KODU = s.STOK_KODU"
            " WHERE s.ASGARI_STOK > 0 AND IFNULL(o.BAKIYE, 0) < s.ASGARI_STOK ORDER BY s.MARKA, s.STOK_KODU")));
    });

    // The search log between two days; a salesman code keeps his customers' and his own searches.
    r.add("ap_AramaSorgulama",
          {in("@PLAKODU", QMetaType::QString, 35), in("@BASTARIH", QMetaType::QDateTime),
           in("@BITTARIH", QMetaType::QDateTime)},
          [](db::ProcCall& c) {
              const QVariant pla = c.arg(0);
              c.addResult(c.db().select(
                  QStringLiteral(
                      "SELECT a.KULLID, IFNULL(k.CARI_ISIM, p.PLASIYER_ACIKLAMA) AS cari_isim, a.ZAMANI, a.KISIT1, a.SONUC"
                      " FROM TB_ARAMA a LEFT JOIN TB_CARISABIT k ON k.CARI_KOD = a.KULLID"
                      " LEFT JOIN tb_plasiyer p ON p.plasiyer_giris_kodu = a.KULLID"
                      " WHERE substr(a.ZAMANI, 1, 10) BETWEEN ? AND ?"
                      " AND (? IS NULL OR k.PLASIYER_KODU = ? OR p.PLASIYER_KODU = ? OR a.KULLID = ?)"
                      " ORDER BY a.ZAMANI DESC, a.INCKEYNO DESC"),
                  {gun(c.arg(1), "0000-01-01"), gun(c.arg(2), "9999-12-31"), pla, pla, pla, pla}));
          });

    // The OEM numbers of a product, one per row with the vehicle make it belongs to.
    r.add("ap_GetStokOEM", {in("@STOKKODU", QMetaType::QString, 35)}, [](db::ProcCall& c) {
        c.addResult(c.db().select(
            QStringLiteral("SELECT CASE WHEN IFNULL(ARAC_MARKA, '') = '' THEN OEM_KODU"
                           " ELSE OEM_KODU || ' (' || ARAC_MARKA || ')' END AS BILGI"
                           " FROM TB_STOKOEM WHERE STOK_KODU = ? ORDER BY ARAC_MARKA, OEM_KODU"),
            {harfleriGeriCevir(c.arg(0).toString())}));
    });
}

} // namespace server
