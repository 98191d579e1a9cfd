// Plain lists and the customer's account statement.
#include "server/Procedures.h"

namespace server {

// Registers the list and statement procedures; the lists take no inputs and each sorts on a stored
// column, so repeated calls return rows in the same order.
void registerGeneralProcedures(ProcedureRegistry& r)
{
    // Rows with the same SIRA fall back to INCKEYNO, so the catalogue order stays fixed.
    r.add("ap_KatalogListesi", {}, [](db::ProcCall& c) {
        c.addResult(c.db().select("SELECT KATALOGISIM AS katalogisim, KATALOGADRES AS katalogadres"
                                  " FROM TB_KATALOG ORDER BY SIRA, INCKEYNO"));
    });

    r.add("ap_BankaBilgileri", {}, [](db::ProcCall& c) {
        c.addResult(c.db().select("SELECT banka_adi, subesi, hesap_no, iban_no, aciklama FROM TB_BANKA"
                                  " ORDER BY INCKEYNO"));
    });

    // Salesmen a staff member may assign an order to.
    r.add("ap_GetPlasiyer", {}, [](db::ProcCall& c) {
        // Only rows with KULLANICITIPI 1 and AKTIF 1 are listed, and the login code is returned
        // under the PLASIYER_KODU name.
        c.addResult(c.db().select("SELECT plasiyer_giris_kodu AS PLASIYER_KODU, PLASIYER_ACIKLAMA FROM tb_plasiyer"
                                  " WHERE KULLANICITIPI = 1 AND AKTIF = 1 ORDER BY plasiyer_giris_kodu"));
    });

    // Account movements with the running balance; totals in the outputs.
    r.add("ap_CariHareket",
          {in("@CARIKOD", QMetaType::QString, 35), out("@TBORC", QMetaType::Double),
           out("@TALACAK", QMetaType::Double)},
          [](db::ProcCall& c) {
              // The customer code is read by parameter name, not by position.
              const QVariant cari = c.arg(QStringLiteral("@CARIKOD"));
              // The running balance is a window sum in TARIH, then INCKEYNO order, so same-day
              // movements build up in entry order: a debit of 100 then a credit of 40 gives BAKIYE
              // 100, then 60. Each join takes the lowest matching INCKEYNO, so a movement appears
              // once even when several e-documents or cargo rows share its document number.
              c.addResult(c.db().select(
                  "SELECT h.TARIH, h.BELGE_NO, h.ACIKLAMA, h.PLASIYER_KODU, h.VADE_TARIHI, h.BORC, h.ALACAK,"
                  " ROUND(SUM(h.BORC - h.ALACAK) OVER (ORDER BY h.TARIH, h.INCKEYNO), 2) AS BAKIYE,"
                  " CASE WHEN e.UUID IS NULL THEN '' ELSE 'Getir' END AS EBELGE,"
                  " CASE WHEN k.KARGOHTML IS NULL THEN '' ELSE 'Getir' END AS KARGO,"
                  " IFNULL(e.UUID, '') AS UUID, IFNULL(e.TIP, '') AS TIP, IFNULL(k.KARGOHTML, '') AS KARGOHTML,"
                  " h.HAREKET_TURU"
                  " FROM tblcahar h"
                  " LEFT JOIN TB_EBELGE e ON e.INCKEYNO = (SELECT MIN(INCKEYNO) FROM TB_EBELGE"
                  "   WHERE BELGE_NO = h.BELGE_NO AND CARI_KOD = h.CARI_KOD)"
                  " LEFT JOIN TB_KARGO k ON k.INCKEYNO = (SELECT MIN(INCKEYNO) FROM TB_KARGO"
                  "   WHERE BELGE_NO = h.BELGE_NO AND CARI_KOD = h.CARI_KOD)"
                  " WHERE h.CARI_KOD = ? ORDER BY h.TARIH, h.INCKEYNO",
                  {cari}));
              // Totals come from a separate aggregate over all of the customer's movements; IFNULL
              // turns a customer with none into 0 and 0 instead of NULL.
              const db::RowSet totals = c.db().select(
                  "SELECT IFNULL(SUM(BORC), 0), IFNULL(SUM(ALACAK), 0) FROM tblcahar WHERE CARI_KOD = ?", {cari});
              c.setOutput(QStringLiteral("@TBORC"), totals.value(0, 0).toDouble());
              c.setOutput(QStringLiteral("@TALACAK"), totals.value(0, 1).toDouble());
          });
}

} // namespace server
