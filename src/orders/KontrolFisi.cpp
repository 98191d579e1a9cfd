/*
 * Builds the dispatch note's control sheet from four ERP queries and writes it as a PDF, printing
 * it too where possible. KontrolFisiRaporu reads the header first and stops with a message when it
 * is empty. Only then does it read the lines, the order numbers and the last order's date, and
 * lays them out as fields, an optional note and a shelf table with a quantity total.
 * KontrolFisiBas builds that report and writes it to the path KontrolFisiDosyasi gives. It opens
 * the print dialog only when yaziciVar finds a real display and a printer.
 */
#include "orders/KontrolFisi.h"

#include "core/AppContext.h"
#include "core/sql/Orders.h"
#include "core/util/Format.h"
#include "db/Query.h"
#include "db/Session.h"
#include "erp/Erp.h"
#include "ui/Report.h"
#include "ui/ReportPreview.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinterInfo>

namespace orders {

namespace {

// Applied to every query run through sorgu.
constexpr int kZamanAsimi = 60; // the sheet's queries may take long on a busy ERP database

// Opens one parameterised query on the given session. Each name/value pair is bound by name, so a
// document number never becomes part of the SQL text. Database errors are not caught here and
// reach KontrolFisiRaporu's caller.
db::RowSet sorgu(db::Session& s, const char* sql, std::initializer_list<std::pair<const char*, QVariant>> degerler)
{
    db::Query q(s, QString::fromUtf8(sql));
    q.setCommandTimeout(kZamanAsimi);
    for (const auto& [ad, deger] : degerler)
        q.bind(QString::fromLatin1(ad), deger);
    return q.open();
}

// True only on a real windowing platform with at least one printer. On the headless offscreen and
// minimal platforms KontrolFisiBas only writes the PDF.
bool yaziciVar()
{
    const QString p = QGuiApplication::platformName();
    return p != QLatin1String("offscreen") && p != QLatin1String("minimal") && !QPrinterInfo::availablePrinters().isEmpty();
}

} // namespace

std::optional<liste::Report> KontrolFisiRaporu(AppContext& ctx, db::Session& netsis, const QString& irsaliyeNo,
                                               const QString& cariKodu)
{
    const db::RowSet h = sorgu(netsis, sql::orders::KontrolFisiBaslik, {{"FATIRS_NO", irsaliyeNo}, {"CARI_KODU", cariKodu}});
    // An empty header means no note with this number for this customer, so the other three queries
    // are never run.
    if (h.isEmpty()) {
        ctx.MesajGoster(QStringLiteral("Sipariş bulunamadı tekrar kontrol ediniz..."), util::mtDikkat);
        return std::nullopt;
    }
    const db::RowSet satirlar =
        sorgu(netsis, sql::orders::KontrolFisiSatirlari, {{"FISNO", irsaliyeNo}, {"STHAR_CARIKOD", cariKodu}});
    const db::RowSet siparisler =
        sorgu(netsis, sql::orders::KontrolFisiSiparisNumaralari, {{"FISNO", irsaliyeNo}, {"STHAR_CARIKOD", cariKodu}});

    // the report values: the orders in the note (each after a space), the date of the last one, who printed
    QString siparisNumaralari, sonSiparis;
    // Rows keep the query's order, so sonSiparis ends as the last row. For example, rows A and B
    // give " A B", which the sheet shows trimmed as "A B".
    for (int i = 0; i < siparisler.rowCount(); ++i) {
        sonSiparis = siparisler.value(i, 0).toString();
        siparisNumaralari += QLatin1Char(' ') + sonSiparis;
    }
    QString siparisTarihi;
    // Without any order the date query is not run and the field stays empty; a null date also
    // leaves it empty.
    if (!sonSiparis.isEmpty()) {
        const db::RowSet t = sorgu(netsis, sql::orders::KontrolFisiSiparisTarihi, {{"ENTEGRENO", sonSiparis}});
        if (!t.isEmpty() && !t.value(0, 0).isNull())
            siparisTarihi = liste::format::FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), t.value(0, 0).toDateTime());
    }
    const QString yazdiran = ctx.ProgramUser().KullaniciKodu;

    // Both helpers read the header's only row by column name. tutar prints thousands separators
    // and two decimals, with a minus sign for negative amounts.
    auto alan = [&](const char* ad) { return h.value(0, QString::fromLatin1(ad)).toString(); };
    auto tutar = [&](const char* ad) {
        return liste::format::FormatFloat(QStringLiteral(",0.00;-,0.00"), h.value(0, QString::fromLatin1(ad)).toDouble());
    };

    liste::Report r(QStringLiteral("Sipariş Kontrol Fişi %1").arg(irsaliyeNo));
    r.setPage(QPageSize::A4, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
    r.pageHeader().text(QStringLiteral("S İ P A R İ Ş  K O N T R O L  F İ Ş İ"), {14, true, Qt::AlignHCenter});
    r.pageHeader().space(2);
    // Label width 28 with a colon, the fourteen pairs laid out in two columns.
    liste::ReportFieldsStyle iki(28, QStringLiteral(":"));
    iki.columns = 2;
    r.body().fields({{QStringLiteral("İrsaliye No"), alan("FATIRS_NO")},
                     {QStringLiteral("Tarih"),
                      liste::format::FormatDateTime(QStringLiteral("dd.mm.yyyy"), h.value(0, QStringLiteral("TARIH")).toDateTime())},
                     {QStringLiteral("Cari Kodu"), alan("CARI_KODU")},
                     {QStringLiteral("Plasiyer"), alan("PLASIYER_KODU")},
                     {QStringLiteral("Cari İsim"), alan("CARI_ISIM")},
                     {QStringLiteral("Telefon"), alan("CARI_TEL")},
                     {QStringLiteral("Adres"), alan("CARI_ADRES")},
                     {QStringLiteral("İlçe / İl"), alan("CARI_ILILCE")},
                     {QStringLiteral("Sevk Firması"), alan("ACIK4")},
                     {QStringLiteral("Yazdıran"), yazdiran},
                     {QStringLiteral("Siparişler"), siparisNumaralari.trimmed()},
                     {QStringLiteral("Sipariş Tarihi"), siparisTarihi},
                     {QStringLiteral("KDV"), tutar("KDV")},
                     {QStringLiteral("Genel Toplam"), tutar("GENELTOPLAM")}},
                    iki);
    // The order note is stored in three extra-text fields of up to 100 characters each, as
    // SiparisBelgesiYaz splits it. Joining them without a separator restores it, and an all-blank
    // note adds no line.
    const QString not_ = QStringList{alan("ACIK8"), alan("ACIK9"), alan("ACIK10")}.join(QString()).trimmed();
    if (!not_.isEmpty())
        r.body().space(1).fields({{QStringLiteral("Sipariş Notu"), not_}}, {28, QStringLiteral(":")});
    r.body().space(3);
    liste::ReportTable& t = r.body().table(satirlar);
    t.column(QStringLiteral("Raf"), QStringLiteral("RAF_KODU"), 18);
    t.column(QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 32);
    // Only the quantity column is summed; its total appears in the table's grand-total row
    // captioned Toplam.
    t.column(QStringLiteral("Miktar"), QStringLiteral("STHAR_GCMIK"), 14, Qt::AlignRight, QStringLiteral(",0.##")).sum = true;
    t.column(QStringLiteral("Stok Adı"), QStringLiteral("STOK_ADI"), 0).wrap = true;
    t.column(QStringLiteral("Marka"), QStringLiteral("MARKA"), 24);
    t.column(QStringLiteral("Satır Notu"), QStringLiteral("SATIRNOT"), 28).wrap = true;
    t.column(QStringLiteral("Bakiye"), QStringLiteral("BAKIYE"), 16, Qt::AlignRight, QStringLiteral(",0.##"));
    t.grandTotalCaption = QStringLiteral("Toplam");
    r.pageFooter().text(QStringLiteral("Sayfa [Page#] / [TotalPages#]"), {8, false, Qt::AlignRight});
    return r;
}

// The PDF goes under the program's Belgeler folder, one file per note, so printing the same note
// again overwrites its file.
QString KontrolFisiDosyasi(AppContext& ctx, const QString& irsaliyeNo)
{
    return ctx.programPath(QStringLiteral("Belgeler/KontrolFisi_%1.pdf").arg(irsaliyeNo));
}

QString KontrolFisiBas(AppContext& ctx, db::Session& netsis, const QString& irsaliyeNo, const QString& cariKodu)
{
    const std::optional<liste::Report> r = KontrolFisiRaporu(ctx, netsis, irsaliyeNo, cariKodu);
    if (!r)
        return {};
    const QString dosya = KontrolFisiDosyasi(ctx, irsaliyeNo);
    // The folder may not exist yet, and writePdf needs it.
    QDir().mkpath(QFileInfo(dosya).absolutePath());
    QString hata;
    // A write failure aborts before any printing, so the print dialog is only offered once the PDF
    // exists.
    if (!r->writePdf(dosya, &hata))
        throw erp::ErpHatasi(QStringLiteral("Kontrol fişi yazılamadı: %1").arg(hata));
    if (yaziciVar())
        liste::PrintReport(*r, QApplication::activeWindow());
    return dosya;
}

} // namespace orders
