// The current customer: rights of a terminal, overdue debt, cheques due today and open order
// balances.
//
// Open order lines are the customer-order lines of the ERP (STHAR_FTIRSIP 6) still marked open
// (STHAR_HTUR H) with less delivered (FIRMA_DOVTUT) than ordered.
#include "server/Procedures.h"

namespace server {

namespace {

// Lookback of the overdue sum, the same as the quick customer panel passes to af_YaslandirmaToplami,
// so the warning and the panel's "Vadesi Geçmiş" agree.
constexpr int kVadeGeriBakis = 720;

const char* const kAcikSatir =
    "t.STHAR_FTIRSIP = '6' AND t.STHAR_HTUR = 'H' AND t.STHAR_GCMIK > t.FIRMA_DOVTUT";

} // namespace

void registerCustomerProcedures(ProcedureRegistry& r)
{
    // The rights row of a customer's terminal: the row of that terminal, else the customer's row for
    // every terminal (TERMINALNO 0); no row when the customer has neither.
    r.add("ap_CariYetkiGetir", {in("@CARIKOD", QMetaType::QString, 35), in("@TERMINALNO", QMetaType::Int)},
          [](db::ProcCall& c) {
              c.addResult(c.db().select(
                  QStringLiteral("SELECT SIPARIS_GECME <> 0 AS SIPARIS_GECME, ARAMA_YAPSIN <> 0 AS ARAMA_YAPSIN,"
                                 " HAREKET_GORME <> 0 AS HAREKET_GORME, YASLANDIRMA_GORME <> 0 AS YASLANDIRMA_GORME,"
                                 " POS_KULLANIM <> 0 AS POS_KULLANIM, BEKLEMEVRAK_GORME <> 0 AS BEKLEMEVRAK_GORME,"
                                 " ENCOKSATAN_GORME <> 0 AS ENCOKSATAN_GORME, REPXPERT_GORME <> 0 AS REPXPERT_GORME,"
                                 " RESIM_GOSTER <> 0 AS RESIM_GOSTER, MUADIL_GOSTER <> 0 AS MUADIL_GOSTER,"
                                 " MIKTAR_GOSTERME <> 0 AS MIKTAR_GOSTERME"
                                 " FROM TB_CARIYETKI WHERE CARI_KOD = ? AND TERMINALNO IN (?, 0)"
                                 " ORDER BY TERMINALNO DESC LIMIT 1"),
                  {c.arg(0), c.arg(1).isValid() ? c.arg(1) : QVariant(0)}));
          });

    // Overdue unpaid debt S1 of a customer: the part of its balance older than VADE days past due.
    // An unknown customer owes nothing.
    r.add("ap_VadeKontrolSistemi", {in("@CARIKOD", QMetaType::QString, 35), in("@VADE", QMetaType::Int)},
          [](db::ProcCall& c) {
              const db::RowSet s = c.db().select(
                  QStringLiteral("SELECT af_YaslandirmaToplami(CARI_KOD, BAKIYE, ?, ?) FROM VW_CARIBAKIYE"
                                 " WHERE CARI_KOD = ?"),
                  {c.arg(1).isValid() ? c.arg(1) : QVariant(0), kVadeGeriBakis, c.arg(0)});
              db::RowSet out({QStringLiteral("S1")});
              out.appendRow({s.isEmpty() || s.isNull(0, 0) ? 0.0 : s.value(0, 0).toDouble()});
              c.addResult(std::move(out));
          });

    // Cheques and notes of the customer that are still waiting and fall due today.
    r.add("ap_CekSenet_BuGun", {in("@CARIKOD", QMetaType::QString, 35)}, [](db::ProcCall& c) {
        c.addResult(c.db().select(
            QStringLiteral("SELECT EVRAK_TIPI, EVRAKNO, VADETARIH, ASIL_BORCLU, TUTAR, EVRAK_BILGI FROM TB_CEKSENET"
                           " WHERE CARI_KOD = ? AND DURUM = 'B' AND substr(VADETARIH, 1, 10) = ?"
                           " ORDER BY INCKEYNO"),
            {c.arg(0), c.now().date().toString(QStringLiteral("yyyy-MM-dd"))}));
    });

    // Open customer orders of one product in one branch (NULL: every branch), oldest first.
    r.add("ap_StokMusteriSiparis", {in("@STOKKODU", QMetaType::QString, 35), in("@SUBEKODU", QMetaType::Int)},
          [](db::ProcCall& c) {
              const QVariant sube = c.arg(1);
              c.addResult(c.db().select(
                  QStringLiteral("SELECT t.STHAR_TARIH, t.FISNO, t.STOK_KODU, k.CARI_ISIM, t.STHAR_GCMIK,"
                                 " t.FIRMA_DOVTUT AS TESLIMMIK, t.STHAR_GCMIK - t.FIRMA_DOVTUT AS KALANMIK"
                                 " FROM TBLSIPATRA t LEFT JOIN TB_CARISABIT k ON k.CARI_KOD = t.STHAR_CARIKOD"
                                 " WHERE t.STOK_KODU = ? AND (? IS NULL OR t.SUBE_KODU = ?) AND %1"
                                 " ORDER BY t.STHAR_TARIH, t.FISNO, t.INCKEYNO")
                      .arg(QLatin1String(kAcikSatir)),
                  {c.arg(0), sube, sube}));
          });

    // Open order balances of a customer between two dates, with what the lists beside them show of
    // the product (state, balance, equivalents: 1 one in stock, 2 none in stock, 0 no group).
    r.add("ap_MSiparisBak",
          {in("@CARKODS", QMetaType::QString, 35), in("@ILKTARIH", QMetaType::QDateTime),
           in("@SONTARIH", QMetaType::QDateTime)},
          [](db::ProcCall& c) {
              auto gun = [](const QVariant& v, const char* yoksa) {
                  return v.isValid() ? v.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd")) : QString::fromLatin1(yoksa);
              };
              c.addResult(c.db().select(
                  QStringLiteral(
                      "SELECT t.FISNO, t.STHAR_TARIH, t.STOK_KODU, l.STOK_ADI, l.URETICI_KODU, l.MARKA,"
                      " CASE WHEN IFNULL(l.MUADIL_GRUP, 0) = 0 THEN 0"
                      "  WHEN EXISTS (SELECT 1 FROM VW_LISTE m WHERE m.MUADIL_GRUP = l.MUADIL_GRUP"
                      "   AND m.STOK_KODU <> l.STOK_KODU AND m.STOK_BAKIYE > 0) THEN 1 ELSE 2 END AS muadil,"
                      " IFNULL(l.MUADIL_GRUP, 0) AS muadil_kod, l.STOK_DURUM, l.STOK_BAKIYE,"
                      " t.STHAR_GCMIK, t.FIRMA_DOVTUT AS TESLIMMIK, t.STHAR_GCMIK - t.FIRMA_DOVTUT AS KALANMIK,"
                      " ROUND((t.STHAR_GCMIK - t.FIRMA_DOVTUT) * t.STHAR_NF, 2) AS NETTUTAR"
                      " FROM TBLSIPATRA t LEFT JOIN VW_LISTE l ON l.STOK_KODU = t.STOK_KODU"
                      " WHERE t.STHAR_CARIKOD = ? AND substr(t.STHAR_TARIH, 1, 10) BETWEEN ? AND ? AND %1"
                      " ORDER BY t.STHAR_TARIH, t.FISNO, t.INCKEYNO")
                      .arg(QLatin1String(kAcikSatir)),
                  {c.arg(0), gun(c.arg(1), "1900-01-01"), gun(c.arg(2), "9999-12-31")}));
          });
}

} // namespace server
