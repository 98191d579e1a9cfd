// The printed ERP document (order or dispatch note) through the shared report module.
#include "orders/NetsisAktarim.h"

#include "core/AppContext.h"
#include "core/util/Format.h"
#include "ui/Report.h"
#include "ui/ReportPreview.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinterInfo>

namespace orders {

namespace {

// Uses the same pattern as the table's money columns, so the totals below line up with them.
QString tutar(double v) { return liste::format::FormatFloat(QStringLiteral(",0.00;-,0.00"), v); }

liste::Report belgeRaporu(const erp::BelgeDokumu& d)
{
    // Any type other than Siparis is printed as a dispatch note.
    const bool siparis = d.tipi == erp::BelgeTipi::Siparis;
    liste::Report r(siparis ? QStringLiteral("Sipariş %1").arg(d.belgeNo) : QStringLiteral("İrsaliye %1").arg(d.belgeNo));
    r.setPage(QPageSize::A4, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
    r.pageHeader().text(siparis ? QStringLiteral("MÜŞTERİ SİPARİŞİ") : QStringLiteral("SEVK İRSALİYESİ"),
                        {14, true, Qt::AlignHCenter});
    r.body().fields({{QStringLiteral("Belge No"), d.belgeNo},
                     {QStringLiteral("Tarih"), d.tarih.toString(QStringLiteral("dd.MM.yyyy"))},
                     {QStringLiteral("Cari Kodu"), d.cariKodu},
                     {QStringLiteral("Cari İsim"), d.cariIsim},
                     {QStringLiteral("Plasiyer"), d.plasiyerKodu},
                     {QStringLiteral("Sipariş Ref."), d.referans},
                     {QStringLiteral("Teslim Tarihi"), d.teslimTarihi.toString(QStringLiteral("dd.MM.yyyy"))},
                     {QStringLiteral("Vade Tarihi"), d.vadeTarihi.toString(QStringLiteral("dd.MM.yyyy"))}},
                    {30, QStringLiteral(":")});
    // Each extra description becomes its own 9 pt line above the table.
    for (const QString& a : d.ekAciklamalar)
        r.body().text(a, {9});
    r.body().space(3);
    liste::ReportTable& t = r.body().table();
    t.column(QStringLiteral("Sıra"), QStringLiteral("SIRA"), 10, Qt::AlignRight);
    t.column(QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 32);
    t.column(QStringLiteral("Ürün Adı"), QStringLiteral("STOK_ADI"), 0);
    t.column(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 16, Qt::AlignRight, QStringLiteral(",0"));
    t.column(QStringLiteral("Brüt Fiyat"), QStringLiteral("BF"), 22, Qt::AlignRight, QStringLiteral(",0.00;-,0.00"));
    t.column(QStringLiteral("İsk. %"), QStringLiteral("ISK"), 22);
    t.column(QStringLiteral("Net Fiyat"), QStringLiteral("NF"), 22, Qt::AlignRight, QStringLiteral(",0.000;-,0.000"));
    // Only the Tutar column is summed, so the grand total row under the table shows the total of
    // the line amounts.
    t.column(QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 24, Qt::AlignRight, QStringLiteral(",0.00;-,0.00")).sum = true;
    // The lines are copied into the row callback by value, so the table does not depend on d still
    // existing when it reads rows.
    const auto satirlar = d.satirlar;
    t.setRows(int(satirlar.size()), [satirlar](int i, const QString& f) -> QVariant {
        const erp::BelgeSatiri& s = satirlar[size_t(i)];
        if (f == QLatin1String("SIRA")) return s.sira;
        if (f == QLatin1String("STOK_KODU")) return s.stokKodu;
        // A line with a description shows it in brackets after the name, for example "Vida" and
        // "M6" give "Vida (M6)".
        if (f == QLatin1String("STOK_ADI")) return s.aciklama.isEmpty() ? s.stokAdi : s.stokAdi + QStringLiteral(" (") + s.aciklama + QLatin1Char(')');
        if (f == QLatin1String("MIKTAR")) return s.miktar;
        if (f == QLatin1String("BF")) return s.brutFiyat;
        if (f == QLatin1String("NF")) return s.netFiyat;
        if (f == QLatin1String("TUTAR")) return s.tutar;
        // Every field not matched above, including ISK, falls through to here. It joins the
        // non-zero discounts with '+', so {10, 0, 5} gives "10+5" and an all-zero or empty list
        // gives an empty cell.
        QStringList isk;
        for (double v : s.iskonto)
            if (v != 0)
                isk << QString::number(v);
        return isk.join(QLatin1Char('+'));
    });
    t.grandTotalCaption = QStringLiteral("Toplam");
    r.body().space(3).fields({{QStringLiteral("Brüt Tutar"), tutar(d.brutTutar)},
                              {QStringLiteral("İskonto"), tutar(d.iskonto)},
                              {QStringLiteral("KDV"), tutar(d.kdv)},
                              {QStringLiteral("Nakliye"), tutar(d.nakliye)},
                              {QStringLiteral("Genel Toplam"), tutar(d.genelToplam)}},
                             {30, QStringLiteral(":")});
    r.pageFooter().text(QStringLiteral("Sayfa [Page#] / [TotalPages#]"), {8, false, Qt::AlignRight});
    return r;
}

// Printing is tried only on a platform other than offscreen or minimal, and only when at least one
// printer is installed.
bool yaziciVar()
{
    return QGuiApplication::platformName() != QLatin1String("offscreen")
        && QGuiApplication::platformName() != QLatin1String("minimal") && !QPrinterInfo::availablePrinters().isEmpty();
}

} // namespace

// Builds a path from the type and number, relative to the program's folder: type Siparis with
// number A123 gives Belgeler/Siparis_A123.pdf.
QString ErpBelgeDosyasi(AppContext& ctx, erp::BelgeTipi tipi, const QString& belgeNo)
{
    return ctx.programPath(QStringLiteral("Belgeler/%1_%2.pdf")
                               .arg(tipi == erp::BelgeTipi::Siparis ? QStringLiteral("Siparis") : QStringLiteral("Irsaliye"),
                                    belgeNo));
}

// Returns a callback that keeps ctx by reference, so ctx must outlive every use of the callback.
erp::BelgeBaskisi ErpBelgeBaskisi(AppContext& ctx)
{
    return [&ctx](const erp::BelgeDokumu& d) {
        const liste::Report r = belgeRaporu(d);
        const QString dosya = ErpBelgeDosyasi(ctx, d.tipi, d.belgeNo);
        // The folder is created first so that writing the PDF does not fail on a missing
        // directory.
        QDir().mkpath(QFileInfo(dosya).absolutePath());
        QString hata;
        // A write failure throws with the writer's message, and printing is then skipped.
        if (!r.writePdf(dosya, &hata))
            throw erp::ErpHatasi(QStringLiteral("Belge yazılamadı: %1").arg(hata));
        // The PDF is always written first; sending the report to print is an extra step on top of
        // it.
        if (yaziciVar())
            liste::PrintReport(r, QApplication::activeWindow());
    };
}

} // namespace orders
