#pragma once
// Printed reports (statements, aging, receipts, control sheets, invoices): described once with a
// small layout API, then rendered to a PDF file, a printer, the preview window (ReportPreview.h)
// or a picture of one page.
//
//   liste::Report r(QStringLiteral("Cari Hesap Ekstresi"));            // title of the PDF/window
//   r.setPage(QPageSize::Letter, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10)); // margins in mm
//   r.pageHeader().text(firmaUnvan, {12, true, Qt::AlignHCenter});     // 12 pt, bold, centred
//   r.body().fields({{"Kod        :", kod}, {"Sayın     :", isim}});
//   liste::ReportTable& t = r.body().table(rows);                       // a db::RowSet
//   t.column("Tarih", "TARIH", 20, Qt::AlignLeft, "dd.mm.yyyy");
//   t.column("Borç", "BORC", 24, Qt::AlignRight, "%2.2n").sum = true;
//   r.body().space(3).fields({{"Toplam Borç :", toplam}});
//   r.pageFooter().text("Sayfa [Page#] / [TotalPages#]", {8, false, Qt::AlignRight});
//   r.writePdf(path);                  // tests and "PDF" buttons
//   liste::ShowReportPreview(r, this); // ReportPreview.h: the modal preview with print and PDF
//
// Layout: the page header is drawn at the top of every page, the page footer at the bottom of
// every page; the body flows between them. "[Page#]" and "[TotalPages#]" in header and footer
// texts become the page number and the page count. A table repeats its column captions on every
// page it reaches and never cuts a row in half; a block that cannot fit the rest of a page moves
// to the next one. Sizes are millimetres, fonts points. Values are shown through the display
// formats of core/util/Format ("%2.2n", ",0.00;-,0.00", "dd.mm.yyyy").
//
// A Report is a plain value holder: build it, render it as often as needed; rendering never
// changes it. Main thread (it paints with Qt's fonts).
#include "core/util/Format.h"
#include "db/RowSet.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QPagedPaintDevice;

namespace liste {

// How a text block is written: {12, true, Qt::AlignHCenter} = 12 pt bold centred.
struct ReportTextStyle {
    ReportTextStyle() = default;
    ReportTextStyle(double points, bool boldFace = false, Qt::Alignment alignment = Qt::AlignLeft)
        : pointSize(points), bold(boldFace), align(alignment) {}

    double pointSize = 9;
    bool bold = false;
    bool italic = false;
    Qt::Alignment align = Qt::AlignLeft;
    QColor color;      // default black
    QColor background; // filled behind the block when valid
    bool wrap = true;  // long text wraps onto more lines (else it is cut with "…")
};

// One label/value pair of a fields block.
struct ReportField {
    QString label;
    QString value;
};

// {30, ":", QColor(220, 220, 220)} = labels 30 mm wide on grey, each followed by ":".
struct ReportFieldsStyle {
    ReportFieldsStyle() = default;
    ReportFieldsStyle(double labelWidthMm, const QString& separatorText = {}, const QColor& labelFill = {},
                      double points = 9)
        : pointSize(points), labelWidth(labelWidthMm), labelBackground(labelFill), separator(separatorText) {}

    double pointSize = 9;
    int columns = 1;          // pairs side by side (left to right, then down)
    double labelWidth = 35;   // millimetres
    bool labelBold = true;
    QColor labelBackground;   // e.g. QColor(220, 220, 220) for labels on grey
    QString separator;        // drawn between label and value, e.g. ":"
    bool valueBold = false;
};

struct ReportColumn {
    QString caption;
    QString field;             // column of the rows (case-insensitive)
    double width = 0;          // millimetres; 0 = an equal share of what the others leave
    Qt::Alignment align = Qt::AlignLeft;
    QString format;            // display format; empty = the value's general form
    bool sum = false;          // summed into the group and grand total rows
    bool wrap = false;         // long text wraps (taller row) instead of being cut with "…"
};

// A table block: column captions, rows, optional groups with their totals, a grand total row.
class ReportTable {
public:
    ReportColumn& column(const QString& caption, const QString& field, double widthMm = 0,
                         Qt::Alignment align = Qt::AlignLeft, const QString& format = {});
    const std::vector<ReportColumn>& columns() const { return columns_; }

    // The rows: a result (copies share its rows), a model (fields = RowSetModel field names or
    // header texts) that must outlive rendering, or any source.
    void setRows(const db::RowSet& rows);
    void setRows(const QAbstractItemModel* model);
    void setRows(int count, std::function<QVariant(int row, const QString& field)> value);
    int rowCount() const { return rowCount_; }

    // Rows with the same text in this field form a group: a heading row (caption + value) before
    // it and a total row (groupTotalCaption) after it. Rows are taken in the order given.
    void setGroup(const QString& field, const QString& caption = {});

    double pointSize = 8;
    QString groupTotalCaption = QStringLiteral("Ara Toplam");
    QString grandTotalCaption = QStringLiteral("Genel Toplam");
    bool grandTotal = true;         // shown when a column sums
    bool rowLines = true;           // a thin line under every row
    QColor headerBackground = QColor(225, 225, 225);

    // internal, for the renderer
    struct Source;
    std::shared_ptr<Source> source() const { return source_; }
    const QString& groupField() const { return groupField_; }
    const QString& groupCaption() const { return groupCaption_; }

private:
    std::vector<ReportColumn> columns_;
    std::shared_ptr<Source> source_;
    int rowCount_ = 0;
    QString groupField_, groupCaption_;
};

// A band of blocks laid out from top to bottom: the page header, the body or the page footer.
class ReportSection {
public:
    ReportSection();
    ~ReportSection();
    ReportSection(ReportSection&&) noexcept;
    ReportSection& operator=(ReportSection&&) noexcept;

    ReportSection& text(const QString& text, const ReportTextStyle& style = {});
    ReportSection& fields(const QList<ReportField>& fields, const ReportFieldsStyle& style = {});
    // A picture widthMm wide (height by its proportions; 0 = its natural size at 96 dpi).
    ReportSection& image(const QImage& image, double widthMm = 0, Qt::Alignment align = Qt::AlignLeft);
    ReportSection& space(double mm);
    ReportSection& line(double widthPt = 0.5); // a horizontal rule across the page
    // A table (body only; in a header or footer it is ignored). The reference stays valid.
    ReportTable& table();
    ReportTable& table(const db::RowSet& rows);

    struct Block;
    const std::vector<std::unique_ptr<Block>>& blocks() const { return blocks_; }

private:
    std::vector<std::unique_ptr<Block>> blocks_;
};

class Report {
public:
    explicit Report(const QString& title = {});
    ~Report();
    Report(Report&&) noexcept;
    Report& operator=(Report&&) noexcept;

    const QString& title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    // Paper, orientation and margins (millimetres). Default: 210 x 297 mm portrait, 10 mm all round.
    void setPage(QPageSize::PageSizeId size, QPageLayout::Orientation orientation,
                 const QMarginsF& marginsMm = QMarginsF(10, 10, 10, 10));
    void setPage(const QPageLayout& layout) { page_ = layout; }
    const QPageLayout& pageLayout() const { return page_; }

    // Font family of every text (default: the application font's family).
    void setFontFamily(const QString& family) { fontFamily_ = family; }
    QString fontFamily() const;

    ReportSection& pageHeader() { return header_; }
    ReportSection& body() { return body_; }
    ReportSection& pageFooter() { return footer_; }
    const ReportSection& pageHeader() const { return header_; }
    const ReportSection& body() const { return body_; }
    const ReportSection& pageFooter() const { return footer_; }

    // Writes the PDF (the file is replaced only when the whole report was written).
    // False with the reason in *error when it could not be written.
    bool writePdf(const QString& path, QString* error = nullptr) const;
    // Renders every page onto a printer or PDF writer, with the page layout the device has now
    // (the preview lets the user change it). Returns the number of pages.
    int render(QPagedPaintDevice* device) const;
    // Pages of the PDF this report writes.
    int pageCount() const;
    // One page (from 1) as a picture, white paper, at dpi dots per inch.
    QImage pageImage(int page, int dpi = 96) const;

private:
    QString title_;
    QPageLayout page_;
    QString fontFamily_;
    ReportSection header_, body_, footer_;
};

} // namespace liste
