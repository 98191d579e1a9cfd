// The salesmen's analyses: orders taken in a period with their lines, commissions, brand sales
// (of a salesman's customers or of one customer) and the dispatch notes waiting for an invoice.
// A salesman code that is NULL or empty means every salesman.
#include "server/Procedures.h"
#include "server/SqlText.h"

#include <QDate>

#include <algorithm>

namespace server {

namespace {

// Trims the code and returns a null value for an invalid, NULL, empty or blank code, so the
// salesman filter matches everyone. For example, " P01 " becomes "P01" and "  " becomes NULL.
QVariant codeOrNull(const QVariant& v)
{
    return v.isValid() && !v.isNull() && !v.toString().trimmed().isEmpty() ? QVariant(v.toString().trimmed()) : QVariant();
}

// [from, to) of a day range; a missing day leaves that end open.
std::pair<QString, QString> dayRange(const QVariant& bas, const QVariant& bit)
{
    // toDateTime().date() drops the time of day, so only the day of each bound counts.
    const QDate b = bas.isValid() ? bas.toDateTime().date() : QDate();
    // The end day is moved one day later below. An end on the 10th gives an exclusive bound on the
    // 11th, which covers every time on the 10th.
    const QDate e = bit.isValid() ? bit.toDateTime().date() : QDate();
    // open ends as date texts too: a bare number would be compared as a number with the dates
    return {sqlDate(b.isValid() ? b : QDate(1, 1, 1)), sqlDate(e.isValid() ? e.addDays(1) : QDate(9999, 12, 31))};
}

// [from, to) of this year's months start..end (1..12, clamped).
std::pair<QString, QString> monthRange(const QDate& today, const QVariant& start, const QVariant& end)
{
    // Month numbers outside 1..12 are clamped: 0 becomes 1 and 15 becomes 12. If start is after
    // end, as with 5 and 3, the lower bound is the first of May and the upper bound the first of
    // April, so no row matches.
    const int s = std::clamp(start.isValid() ? start.toInt() : 1, 1, 12);
    const int e = std::clamp(end.isValid() ? end.toInt() : 12, 1, 12);
    // The months are always taken in today's year. An end of 12 gives January 1 of the next year
    // as the exclusive upper bound, which includes all of December.
    return {sqlDate(QDate(today.year(), s, 1)), sqlDate(QDate(today.year(), e, 1).addMonths(1))};
}

// The filter uses the code twice, so every caller binds pls twice, at the position where %1 falls
// in its SQL. A NULL first placeholder makes the condition true for every row.
const char* const kSalesmanFilter = "(? IS NULL OR c.PLASIYER_KODU = ?)";

// Sales lines of the ERP's sales invoices, by brand.
const char* const kBrandSales =
    "SELECT k.MARKA AS marka, ROUND(SUM(s.STHAR_GCMIK * s.STHAR_NF), 2) AS satis_tutari"
    " FROM TBLSTHAR s JOIN TB_STOKSABIT k ON k.STOK_KODU = s.STOK_KODU"
    " JOIN TB_CARISABIT c ON c.CARI_KOD = s.STHAR_CARIKOD"
    " WHERE s.STHAR_FTIRSIP = '1' AND s.STHAR_GCKOD = 'C' AND s.STHAR_TARIH >= ? AND s.STHAR_TARIH < ? AND %1"
    " GROUP BY k.MARKA ORDER BY satis_tutari DESC, k.MARKA";

} // namespace

// Each procedure reads c.arg(i) in the order of its ParamDef list, so that list and the argument
// indexes must match.
void registerAnalysisProcedures(ProcedureRegistry& r)
{
    const std::vector<db::ParamDef> plsDates{in("@PLASIYERKODU", QMetaType::QString, 35),
                                             in("@BASLANGIC", QMetaType::QDateTime), in("@BITIS", QMetaType::QDateTime)};

    // Orders of the salesman's customers taken between the two days.
    r.add("ap_SiparisAnaliz", plsDates, [](db::ProcCall& c) {
        const QVariant pls = codeOrNull(c.arg(0));
        const auto [from, to] = dayRange(c.arg(1), c.arg(2));
        // The LEFT JOIN keeps orders whose salesman has no TB_PLSKAYIT row. KOD1 then falls back
        // to the bare salesman code.
        c.addResult(c.db().select(
            QStringLiteral(
                "SELECT IFNULL(p.ACIKLAMA, c.PLASIYER_KODU) AS KOD1, s.siparis_no, c.PLASIYER_KODU AS PLSKODU,"
                " s.cari_kodu AS cari_kod, c.CARI_ISIM AS cari_isim, s.tarih, s.SEVKTIPI, s.SEVKFIRMA, s.entegre_no,"
                " s.onaylanmis, s.plasiyermi, s.plasiyer_kodu, s.genel_toplam, s.siparis_not, s.IS_NOT, s.siparis_yanit"
                " FROM TB_SIPARIS s JOIN TB_CARISABIT c ON c.CARI_KOD = s.cari_kodu"
                " LEFT JOIN TB_PLSKAYIT p ON p.KOD = c.PLASIYER_KODU"
                " WHERE %1 AND s.tarih >= ? AND s.tarih < ? ORDER BY s.tarih DESC, s.siparis_no DESC")
                .arg(QLatin1String(kSalesmanFilter)),
            {pls, pls, from, to}));
    });

    // The lines of those orders.
    r.add("ap_SiparisAnalizDetay", plsDates, [](db::ProcCall& c) {
        const QVariant pls = codeOrNull(c.arg(0));
        const auto [from, to] = dayRange(c.arg(1), c.arg(2));
        // nettutar is netfiyat times miktar, and kdvnettutar adds kdv_orani percent on top. For
        // example, 10 × 3 with 20 % gives 30 and 36. Lines whose product is missing from
        // TB_STOKSABIT still appear, with a NULL stok_adi.
        c.addResult(c.db().select(
            QStringLiteral(
                "SELECT d.siparis_no, d.stok_kodu, k.STOK_ADI AS stok_adi, d.cari_kodu, d.miktar,"
                " o.DURUM AS stok_durum, d.ISK1, d.ISK2, d.ISK3, d.ISK4, d.ISK5, d.ISK6, d.KAYIT_ID, d.GONDEREN_ID,"
                " d.netfiyat AS net_fiat, ROUND(d.netfiyat * d.miktar, 2) AS nettutar,"
                " ROUND(d.netfiyat * d.miktar * (1 + d.kdv_orani / 100.0), 2) AS kdvnettutar"
                " FROM tb_siparisdetay d JOIN TB_SIPARIS s ON s.siparis_no = d.siparis_no"
                " JOIN TB_CARISABIT c ON c.CARI_KOD = s.cari_kodu"
                " LEFT JOIN TB_STOKSABIT k ON k.STOK_KODU = d.stok_kodu LEFT JOIN TB_STOKOZET o ON o.ID = k.rowid"
                " WHERE %1 AND s.tarih >= ? AND s.tarih < ? ORDER BY d.siparis_no, d.SIRA, d.inckeyno")
                .arg(QLatin1String(kSalesmanFilter)),
            {pls, pls, from, to}));
    });

    // Commissions of the period: 1 % of sales invoices, minus 1 % of returns, 0.5 % of collections.
    r.add("ap_PlasiyerPrim",
          {in("@PLASIYERKODU", QMetaType::QString, 35), in("@BASLAMA", QMetaType::QDateTime),
           in("@BITIS", QMetaType::QDateTime)},
          [](db::ProcCall& c) {
              const QVariant pls = codeOrNull(c.arg(0));
              const auto [from, to] = dayRange(c.arg(1), c.arg(2));
              // Type B earns on BORC and every other type earns on ALACAK. For example, B with
              // 1000 gives 10.00, C with 200 gives -2.00, and D with 400 gives 2.00. Only the
              // listed types are read.
              c.addResult(c.db().select(
                  QStringLiteral(
                      "SELECT CASE h.HAREKET_TURU WHEN 'B' THEN 'Satis Prim' WHEN 'C' THEN 'Iade Prim'"
                      " ELSE 'Tahsilat Prim' END AS TIPI, h.BELGE_NO, h.TARIH, h.VADE_TARIHI, h.CARI_KOD, c.CARI_ISIM,"
                      " h.ACIKLAMA, CASE WHEN h.HAREKET_TURU = 'B' THEN h.BORC ELSE h.ALACAK END AS TUTAR,"
                      " ROUND(CASE h.HAREKET_TURU WHEN 'B' THEN h.BORC * 0.01 WHEN 'C' THEN -h.ALACAK * 0.01"
                      " ELSE h.ALACAK * 0.005 END, 2) AS PRIM, h.HAREKET_TURU"
                      " FROM tblcahar h JOIN TB_CARISABIT c ON c.CARI_KOD = h.CARI_KOD"
                      " WHERE %1 AND h.HAREKET_TURU IN ('B', 'C', 'D', 'E', 'F', 'G', 'K')"
                      " AND h.TARIH >= ? AND h.TARIH < ? ORDER BY h.TARIH, h.INCKEYNO")
                      .arg(QLatin1String(kSalesmanFilter)),
                  {pls, pls, from, to}));
          });

    const std::vector<db::ParamDef> months{in("@STARTMONTH", QMetaType::Int), in("@ENDMONTH", QMetaType::Int)};
    // Puts the given first parameter before the two month parameters, so arg(0) is the code and
    // arg(1) and arg(2) are the months. months is captured by reference and is only used during
    // this registration.
    auto withFirst = [&months](db::ParamDef first) {
        std::vector<db::ParamDef> p{std::move(first)};
        p.insert(p.end(), months.begin(), months.end());
        return p;
    };

    // Brand sales of this year's months to the salesman's customers.
    r.add("ap_PlsMarkaAnaliz", withFirst(in("@PLASIYERKODU", QMetaType::QString, 35)), [](db::ProcCall& c) {
        const QVariant pls = codeOrNull(c.arg(0));
        // The year comes from the call's own clock, c.now(), not from the arguments.
        const auto [from, to] = monthRange(c.now().date(), c.arg(1), c.arg(2));
        // In kBrandSales the filter comes after the two dates, so the bound order is from, to,
        // pls, pls.
        c.addResult(c.db().select(QString::fromLatin1(kBrandSales).arg(QLatin1String(kSalesmanFilter)),
                                  {from, to, pls, pls}));
    });

    // Brand sales of this year's months to one customer, and the products behind each brand.
    r.add("ap_CariMarkaAnaliz", withFirst(in("@CARIKOD", QMetaType::QString, 35)), [](db::ProcCall& c) {
        // The customer code is passed without trimming or null handling. A NULL code matches no
        // row, because "= NULL" is never true in SQL.
        const auto [from, to] = monthRange(c.now().date(), c.arg(1), c.arg(2));
        c.addResult(c.db().select(QString::fromLatin1(kBrandSales).arg(QStringLiteral("c.CARI_KOD = ?")),
                                  {from, to, c.arg(0)}));
    });
    r.add("ap_CariMarkaAnalizDetay", withFirst(in("@CARIKOD", QMetaType::QString, 35)), [](db::ProcCall& c) {
        const auto [from, to] = monthRange(c.now().date(), c.arg(1), c.arg(2));
        // Joins no customer table: the code is compared directly with STHAR_CARIKOD. Within each
        // brand, products with the largest summed quantity come first, and ties are ordered by
        // stock code.
        c.addResult(c.db().select(
            "SELECT k.MARKA, s.STOK_KODU, k.STOK_ADI, SUM(s.STHAR_GCMIK) AS MIKTAR"
            " FROM TBLSTHAR s JOIN TB_STOKSABIT k ON k.STOK_KODU = s.STOK_KODU"
            " WHERE s.STHAR_FTIRSIP = '1' AND s.STHAR_GCKOD = 'C' AND s.STHAR_TARIH >= ? AND s.STHAR_TARIH < ?"
            " AND s.STHAR_CARIKOD = ? GROUP BY k.MARKA, s.STOK_KODU ORDER BY k.MARKA, MIKTAR DESC, s.STOK_KODU",
            {from, to, c.arg(0)}));
    });

    // Sales dispatch notes not invoiced yet.
    r.add("ap_PlsIrsaliye", {in("@PLASIYERKODU", QMetaType::QString, 35)}, [](db::ProcCall& c) {
        const QVariant pls = codeOrNull(c.arg(0));
        // The LEFT JOIN on three columns keeps documents that have no TBLFATUEK row; ACIK4 and
        // ACIKLAMA are then NULL. A NULL FATURALANDI counts as 0. There is no date range, so only
        // the salesman code is bound.
        c.addResult(c.db().select(
            QStringLiteral("SELECT f.TARIH, f.FATIRS_NO, e.ACIK4, f.CARI_KODU, c.CARI_ISIM, e.ACIK1 AS ACIKLAMA,"
                           " f.FATKALEM_ADEDI, f.GENELTOPLAM"
                           " FROM TBLFATUIRS f JOIN TB_CARISABIT c ON c.CARI_KOD = f.CARI_KODU"
                           " LEFT JOIN TBLFATUEK e ON e.FATIRSNO = f.FATIRS_NO AND e.CKOD = f.CARI_KODU AND e.FKOD = f.FTIRSIP"
                           " WHERE f.FTIRSIP = '3' AND IFNULL(f.FATURALANDI, 0) = 0 AND %1"
                           " ORDER BY f.TARIH, f.FATIRS_NO")
                .arg(QLatin1String(kSalesmanFilter)),
            {pls, pls}));
    });
}

} // namespace server
