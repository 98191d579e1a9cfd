/*
 * Builds the printable customer statement, the previous-year statement and the aging report, and
 * shows them in a preview. Each *Hazirla function runs its query and returns nullopt when there
 * are no rows. It fills a Baslik, either from the procedure's output parameters after open or from
 * the logged-in user's card. It then lays out a liste::Report on the common title block from
 * raporIskeleti. The wrapper functions only show the preview when a report came back;
 * CariHareketRaporu also keeps the wait window up while the query runs.
 */
#include "finance/FinansRaporlari.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/sql/Finance.h"
#include "core/util/Format.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "finance/FinansOrtak.h"
#include "ui/Report.h"
#include "ui/ReportPreview.h"

namespace {

const QString kPara = QStringLiteral("%2.2n");
const QString kTarih = QStringLiteral("dd.mm.yyyy");

// Member order matters: OncekiSeneRaporuHazirla fills this by brace initialisation in exactly this
// order.
struct Baslik {
    QString firmaUnvan, cariKod, cariIsim, cariAdres, cariIl, cariIlce, cariTel;
};

// Title block of both reports: the distributor, then the customer's card.
liste::Report raporIskeleti(const QString& baslik, const Baslik& b)
{
    liste::Report r(baslik);
    r.setPage(QPageSize::A4, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
    r.pageHeader().text(b.firmaUnvan, {12, true, Qt::AlignHCenter}).space(2);
    r.body().text(baslik, {11, true, Qt::AlignHCenter}).space(2);
    liste::ReportFieldsStyle alan(22);
    r.body().fields({{QStringLiteral("Kod        :"), b.cariKod},
                     {QStringLiteral("Sayın     :"), b.cariIsim},
                     {QStringLiteral("Adres    :"), b.cariAdres},
                     {QString(), b.cariIlce + QStringLiteral(" / ") + b.cariIl},
                     {QStringLiteral("Tel  :"), b.cariTel}},
                    alan);
    r.body().space(3);
    r.pageFooter().line().text(QStringLiteral("Sayfa [Page#] / [TotalPages#]"), {8, false, Qt::AlignRight});
    return r;
}

liste::Report ekstre(const Baslik& b, const db::RowSet& satirlar, double borc, double alacak)
{
    liste::Report r = raporIskeleti(QStringLiteral("Cari Hesap Ekstresi"), b);
    liste::ReportTable& t = r.body().table(satirlar);
    // The built-in grand total is turned off; totals come from the field block below instead.
    t.grandTotal = false;
    t.column(QStringLiteral("Tarih"), QStringLiteral("tarih"), 18, Qt::AlignLeft, kTarih);
    t.column(QStringLiteral("Fiş No"), QStringLiteral("BELGE_NO"), 28);
    t.column(QStringLiteral("Açıklama"), QStringLiteral("aciklama"), 0);
    t.column(QStringLiteral("Vade Tarihi"), QStringLiteral("VADE_TARIHI"), 18, Qt::AlignLeft, kTarih);
    t.column(QStringLiteral("Borç"), QStringLiteral("BORC"), 24, Qt::AlignRight, kPara);
    t.column(QStringLiteral("Alacak"), QStringLiteral("ALACAK"), 24, Qt::AlignRight, kPara);
    t.column(QStringLiteral("Bakiye"), QStringLiteral("BAKIYE"), 26, Qt::AlignRight, kPara);
    liste::ReportFieldsStyle toplam(35);
    // The balance is borc minus alacak: borc 1500 and alacak 400 print a balance of 1100.
    r.body().space(3).fields({{QStringLiteral("Toplam Borç :"), liste::format::FormatFloat(kPara, borc)},
                              {QStringLiteral("Toplam Alacak :"), liste::format::FormatFloat(kPara, alacak)},
                              {QStringLiteral("Bakiye :"), liste::format::FormatFloat(kPara, borc - alacak)}},
                             toplam);
    return r;
}

void hataGoster(AppContext& ctx, const std::exception& e)
{
    // A database error shows its own message. Any other exception shows what(), decoded as local
    // 8-bit text.
    const auto* d = dynamic_cast<const db::DbError*>(&e);
    ctx.MesajGoster(QStringLiteral("Hata : ") + (d ? d->message() : QString::fromLocal8Bit(e.what())), 1);
}

} // namespace

std::optional<liste::Report> CariHareketRaporuHazirla(AppContext& ctx, const QString& cariKod)
{
    db::Query q = sql::prepare(*ctx.DataListeModul()->dbSirket, sql::finance::CariHareketDokumu);
    q.setParameter(QStringLiteral("@CARIKOD"), cariKod);
    // The output parameters are read only after open, once the procedure has filled them.
    const db::RowSet satirlar = q.open();
    // No rows returns nullopt with no message, unlike the other two reports.
    if (satirlar.isEmpty())
        return std::nullopt;
    Baslik b;
    b.firmaUnvan = ctx.Properties().FirmaUnvan;
    b.cariKod = cariKod;
    b.cariIsim = q.parameter(QStringLiteral("@CARIISIM")).toString();
    b.cariAdres = q.parameter(QStringLiteral("@CARIADRES")).toString();
    b.cariIl = q.parameter(QStringLiteral("@CARIL")).toString();
    b.cariIlce = q.parameter(QStringLiteral("@CARIILCE")).toString();
    b.cariTel = q.parameter(QStringLiteral("@CARITEL")).toString();
    return ekstre(b, satirlar, q.parameter(QStringLiteral("@TBORC")).toDouble(),
                  q.parameter(QStringLiteral("@TALACAK")).toDouble());
}

std::optional<liste::Report> OncekiSeneRaporuHazirla(AppContext& ctx)
{
    db::Session& s = *ctx.DataListeModul()->dbSirket;
    const TProgramUser& u = ctx.ProgramUser();
    db::Query q(s, QString::fromUtf8(sql::finance::OncekiSeneCariHareket));
    // Both queries here use the same command timeout and the user's own customer code, not a code
    // passed in.
    q.setCommandTimeout(sql::finance::KomutSuresi);
    q.bind(QStringLiteral("CARIKOD"), u.CariKodu);
    const db::RowSet satirlar = q.open();
    if (satirlar.isEmpty()) {
        ctx.MesajGoster(QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır."), 0);
        return std::nullopt;
    }
    db::Query t(s, QString::fromUtf8(sql::finance::OncekiSeneCariToplam));
    t.setCommandTimeout(sql::finance::KomutSuresi);
    t.bind(QStringLiteral("CARIKOD"), u.CariKodu);
    db::RowSet toplam = t.open();
    // The totals are taken from the second query: field 0 is debt and field 1 is credit. Each
    // falls back to 0 when that query returns no row.
    const double borc = toplam.first() ? toplam.field(0).toDouble() : 0;
    const double alacak = toplam.rowCount() ? toplam.field(1).toDouble() : 0;
    Baslik b{ctx.Properties().FirmaUnvan, u.CariKodu, u.Cariisim, u.CariAdres, u.CariIl, u.CariIlce, u.CariTel};
    liste::Report r = ekstre(b, satirlar, borc, alacak);
    // The title is set after ekstre, which built the report under the plain statement title.
    r.setTitle(QStringLiteral("Cari Hesap Ekstresi (Önceki Sene)"));
    return r;
}

std::optional<liste::Report> YaslandirmaRaporuHazirla(AppContext& ctx, const QString& cariKod)
{
    db::Query q = sql::prepare(*ctx.DataListeModul()->dbSirket, sql::finance::Yaslandirma);
    q.setParameter(QStringLiteral("@CARIKOD"), cariKod);
    const db::RowSet satirlar = q.open();
    if (satirlar.isEmpty()) {
        ctx.MesajGoster(QStringLiteral("Müşterinin borcu bulunmamaktadır."), 0);
        return std::nullopt;
    }
    int gecikme = 0;
    QDateTime odeme;
    // If reading these two parameters fails, the error is shown but the report is still built,
    // with 0 delay days and no payment date.
    try {
        gecikme = q.parameter(QStringLiteral("@GECIKMEGUN")).toInt();
        odeme = q.parameter(QStringLiteral("@ODEMEVADE")).toDateTime();
    } catch (const std::exception& e) {
        hataGoster(ctx, e);
    }
    Baslik b;
    b.firmaUnvan = ctx.Properties().FirmaUnvan;
    b.cariKod = cariKod;
    b.cariIsim = q.parameter(QStringLiteral("@CARIISIM")).toString();
    b.cariAdres = q.parameter(QStringLiteral("@CARIADRES")).toString();
    b.cariIl = q.parameter(QStringLiteral("@CARIL")).toString();
    b.cariIlce = q.parameter(QStringLiteral("@CARIILCE")).toString();
    b.cariTel = q.parameter(QStringLiteral("@CARITEL")).toString();
    // The condition code is printed only for salesmen; for staff the field stays empty.
    const QString kosul = PlasiyerMi(ctx) ? q.parameter(QStringLiteral("@CARIKOSULKOD")).toString() : QString();
    // TOPLAM is read from the last row, whose value is printed as the total. Rows with TOPLAM 100,
    // 250, 400 give 400. The empty check above ensures at least one row.
    const double borcToplami = satirlar.value(satirlar.rowCount() - 1, QStringLiteral("TOPLAM")).toDouble();

    liste::Report r = raporIskeleti(QStringLiteral("Yaşlandırma Raporu"), b);
    liste::ReportTable& t = r.body().table(satirlar);
    t.grandTotal = false;
    t.column(QStringLiteral("Tarih"), QStringLiteral("TARIH"), 18, Qt::AlignLeft, kTarih);
    t.column(QStringLiteral("Fiş No"), QStringLiteral("FISNO"), 28);
    t.column(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 0);
    t.column(QStringLiteral("Vade Tarihi"), QStringLiteral("VADE"), 18, Qt::AlignLeft, kTarih);
    t.column(QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 24, Qt::AlignRight, kPara);
    t.column(QStringLiteral("Gün"), QStringLiteral("GUN"), 12, Qt::AlignRight);
    t.column(QStringLiteral("Toplam"), QStringLiteral("TOPLAM"), 26, Qt::AlignRight, kPara);
    liste::ReportFieldsStyle alt(62);
    r.body().space(3).fields(
        {{QStringLiteral("Koşul :"), kosul},
         {QStringLiteral("Borç Toplamı :"), liste::format::FormatFloat(kPara, borcToplami)},
         {QStringLiteral("Toplam Gecikme Günü               :"), QString::number(gecikme)},
         {QStringLiteral("Kabul Edilebilir Ödeme Tarihi    :"),
          odeme.isValid() ? liste::format::FormatDateTime(kTarih, odeme) : QString()}},
        alt);
    return r;
}

void CariHareketRaporu(AppContext& ctx, const QString& cariKod, QWidget* parent)
{
    std::optional<liste::Report> r;
    {
        // The inner scope ends TBekleme before the preview opens, so the wait cursor and window
        // are gone while the user reads the report.
        TBekleme bekle(ctx);
        r = CariHareketRaporuHazirla(ctx, cariKod);
    }
    if (r)
        liste::ShowReportPreview(*r, parent);
}

void OncekiSeneRaporu(AppContext& ctx, QWidget* parent)
{
    std::optional<liste::Report> r = OncekiSeneRaporuHazirla(ctx);
    if (r)
        liste::ShowReportPreview(*r, parent);
}

void YaslandirmaRaporu(AppContext& ctx, const QString& cariKod, QWidget* parent)
{
    std::optional<liste::Report> r = YaslandirmaRaporuHazirla(ctx, cariKod);
    if (r)
        liste::ShowReportPreview(*r, parent);
}
