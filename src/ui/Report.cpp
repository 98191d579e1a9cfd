/*
 * Lays out a report and paints it onto paged devices. The report has a body of sections built from
 * blocks (text, label/value fields, images, spaces, lines and tables) and a page header and footer
 * that repeat on every page. Tables take their rows from a row set, an item model or a function,
 * through Source readers looked up once per column. Renderer first measures each block in device
 * pixels and places its unsplittable parts on pages, building a TableLayout for each table.
 * paintPage then draws one page. render, pageCount and pageImage each build a new Renderer for
 * their device, so the layout follows that device's resolution.
 */
#include "ui/Report.h"

#include "ui/Grid.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <optional>

namespace liste {

// ---- rows --------------------------------------------------------------------------------------

struct ReportTable::Source {
    virtual ~Source() = default;
    // A reader of one field, looked up once and called for every row.
    virtual std::function<QVariant(int)> reader(const QString& field) const = 0;
};

namespace {

struct RowSetSource final : ReportTable::Source {
    explicit RowSetSource(const db::RowSet& r) : rows(r) {}
    std::function<QVariant(int)> reader(const QString& field) const override
    {
        // The column is looked up once. An unknown field reads as an invalid QVariant for every
        // row.
        const int col = rows.columnIndex(field);
        if (col < 0)
            return [](int) { return QVariant(); };
        // The reader captures this; the table holds the source through a shared_ptr that keeps it
        // alive.
        return [this, col](int row) { return rows.value(row, col); };
    }
    db::RowSet rows;
};

struct ModelSource final : ReportTable::Source {
    explicit ModelSource(const QAbstractItemModel* m) : model(m) {}
    std::function<QVariant(int)> reader(const QString& field) const override
    {
        // Field names are matched lower-cased through modelFieldColumns. Values are read with
        // EditRole, not DisplayRole. The model is not owned.
        const int col = modelFieldColumns(model).value(field.toLower(), -1);
        if (col < 0)
            return [](int) { return QVariant(); };
        return [m = model, col](int row) { return m->data(m->index(row, col), Qt::EditRole); };
    }
    const QAbstractItemModel* model;
};

struct FunctionSource final : ReportTable::Source {
    explicit FunctionSource(std::function<QVariant(int, const QString&)> f) : fn(std::move(f)) {}
    std::function<QVariant(int)> reader(const QString& field) const override
    {
        // Every call passes the field name to the function; nothing is looked up in advance.
        return [this, field](int row) { return fn(row, field); };
    }
    std::function<QVariant(int, const QString&)> fn;
};

} // namespace

ReportColumn& ReportTable::column(const QString& caption, const QString& field, double widthMm,
                                  Qt::Alignment align, const QString& format)
{
    ReportColumn c;
    c.caption = caption;
    c.field = field;
    c.width = widthMm;
    c.align = align;
    c.format = format;
    columns_.push_back(c);
    // The returned reference lets callers set sum, wrap and the other options. It is valid only
    // until the next column call, which may reallocate columns_.
    return columns_.back();
}

void ReportTable::setRows(const db::RowSet& rows)
{
    source_ = std::make_shared<RowSetSource>(rows);
    // The row count is taken now; rows added to the source later are not drawn.
    rowCount_ = rows.rowCount();
}

void ReportTable::setRows(const QAbstractItemModel* model)
{
    source_ = std::make_shared<ModelSource>(model);
    // A null model gives zero rows.
    rowCount_ = model ? model->rowCount() : 0;
}

void ReportTable::setRows(int count, std::function<QVariant(int, const QString&)> value)
{
    source_ = std::make_shared<FunctionSource>(std::move(value));
    // A negative count becomes zero.
    rowCount_ = std::max(0, count);
}

void ReportTable::setGroup(const QString& field, const QString& caption)
{
    groupField_ = field;
    groupCaption_ = caption;
}

// ---- sections ----------------------------------------------------------------------------------

struct ReportSection::Block {
    // Only the fields that belong to the kind are used; for a Line, mm holds the pen width in
    // points.
    enum Kind { Text, Fields, Image, Space, Line, Table } kind = Text;
    QString text;
    ReportTextStyle textStyle;
    QList<ReportField> fields;
    ReportFieldsStyle fieldsStyle;
    QImage image;
    double mm = 0;
    Qt::Alignment align = Qt::AlignLeft;
    std::unique_ptr<ReportTable> table;
};

ReportSection::ReportSection() = default;
ReportSection::~ReportSection() = default;
ReportSection::ReportSection(ReportSection&&) noexcept = default;
ReportSection& ReportSection::operator=(ReportSection&&) noexcept = default;

ReportSection& ReportSection::text(const QString& text, const ReportTextStyle& style)
{
    auto b = std::make_unique<Block>();
    b->kind = Block::Text;
    b->text = text;
    b->textStyle = style;
    blocks_.push_back(std::move(b));
    return *this;
}

ReportSection& ReportSection::fields(const QList<ReportField>& fields, const ReportFieldsStyle& style)
{
    auto b = std::make_unique<Block>();
    b->kind = Block::Fields;
    b->fields = fields;
    b->fieldsStyle = style;
    // At least one pair per row, because the renderer divides the page width by this number.
    b->fieldsStyle.columns = std::max(1, style.columns);
    blocks_.push_back(std::move(b));
    return *this;
}

ReportSection& ReportSection::image(const QImage& image, double widthMm, Qt::Alignment align)
{
    auto b = std::make_unique<Block>();
    b->kind = Block::Image;
    b->image = image;
    b->mm = widthMm;
    b->align = align;
    blocks_.push_back(std::move(b));
    return *this;
}

ReportSection& ReportSection::space(double mm)
{
    auto b = std::make_unique<Block>();
    b->kind = Block::Space;
    b->mm = mm;
    blocks_.push_back(std::move(b));
    return *this;
}

ReportSection& ReportSection::line(double widthPt)
{
    auto b = std::make_unique<Block>();
    b->kind = Block::Line;
    b->mm = widthPt;
    // The value is in points; paintPart converts it with dpi/72.
    blocks_.push_back(std::move(b));
    return *this;
}

ReportTable& ReportSection::table()
{
    auto b = std::make_unique<Block>();
    b->kind = Block::Table;
    b->table = std::make_unique<ReportTable>();
    // The reference is taken before the block moves into blocks_. It stays valid because the table
    // lives on the heap behind its unique_ptr.
    ReportTable& t = *b->table;
    blocks_.push_back(std::move(b));
    return t;
}

ReportTable& ReportSection::table(const db::RowSet& rows)
{
    ReportTable& t = table();
    t.setRows(rows);
    return t;
}

// ---- report ------------------------------------------------------------------------------------

Report::Report(const QString& title)
    : title_(title),
      page_(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter)
{
}

Report::~Report() = default;
Report::Report(Report&&) noexcept = default;
Report& Report::operator=(Report&&) noexcept = default;

void Report::setPage(QPageSize::PageSizeId size, QPageLayout::Orientation orientation, const QMarginsF& marginsMm)
{
    // This layout is used by writePdf, pageCount and pageImage; render itself reads the device's
    // own layout.
    page_ = QPageLayout(QPageSize(size), orientation, marginsMm, QPageLayout::Millimeter);
}

QString Report::fontFamily() const
{
    // With no family set, the application font's family is used.
    return fontFamily_.isEmpty() ? QGuiApplication::font().family() : fontFamily_;
}

namespace {

using Block = ReportSection::Block;

const QString kPage = QStringLiteral("[Page#]");
const QString kPages = QStringLiteral("[TotalPages#]");

// Fills in [Page#] and [TotalPages#]. The '[' test skips both replace passes for most strings.
QString pageText(QString s, int page, int pages)
{
    if (s.contains(QLatin1Char('[')))
        s.replace(kPage, QString::number(page)).replace(kPages, QString::number(pages));
    return s;
}

// One table prepared for a device: column geometry, fonts, readers and its lines.
struct TableLayout {
    // A table flattened into lines in drawing order: data rows, group headings, group totals and a
    // grand total. index is a row for Row and a group for GroupHead and GroupTotal.
    enum LineKind { Row, GroupHead, GroupTotal, GrandTotal };
    struct Line {
        LineKind kind;
        int index; // row, or group
        double h;
    };

    const ReportTable* table = nullptr;
    std::vector<double> x, w;
    std::vector<format::CellFormat> formats;
    std::vector<std::function<QVariant(int)>> readers;
    std::vector<Line> lines;
    std::vector<QString> groupTitles;
    std::vector<std::vector<double>> groupSums; // [group][column]
    std::vector<double> grandSums;
    bool anySum = false;
    double headerH = 0;
    QFont bodyFont, boldFont;
    std::optional<QFontMetricsF> fm, bfm;
    QRawFont raw; // the body font at the device's resolution, for unshaped drawing
};

class Renderer {
public:
    Renderer(const Report& report, QPaintDevice* device, QSizeF paintSize)
        : report_(report), device_(device), size_(paintSize)
    {
        // The logical DPI sets the pixel scale of every mm value; 96 is used when the device
        // reports none.
        dpi_ = device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
        family_ = report.fontFamily();
        // Cell padding is 0.7 mm, about 8 px at 300 dpi.
        pad_ = px(0.7);
    }

    // E.g. at 300 dpi, 10 mm is 10 * 300 / 25.4 ≈ 118 px.
    double px(double mm) const { return mm * dpi_ / 25.4; }

    QFont font(double pt, bool bold = false, bool italic = false) const
    {
        QFont f(family_);
        f.setPointSizeF(pt);
        f.setBold(bold);
        f.setItalic(italic);
        return f;
    }
    QFontMetricsF metrics(const QFont& f) const { return QFontMetricsF(f, device_); }

    void layout();
    int pages() const { return int(pages_.size()); }
    void paintPage(QPainter& p, int index);

private:
    struct Placed {
        int block;
        int part;    // fields row, table line; -1: the table's column captions
        double y, h;
    };
    struct Page {
        std::vector<Placed> items;
    };

    // Heights of the unsplittable parts of a block (fields: one per row; table: its lines).
    std::vector<double> partHeights(const Block& b, int blockIndex, bool forBody);
    double sectionHeight(const ReportSection& s);
    double textHeight(const Block& b, const QString& text) const;
    void prepareTable(const Block& b, int blockIndex);

    void paintSection(QPainter& p, const ReportSection& s, double top, int page);
    void paintPart(QPainter& p, const Block& b, int blockIndex, int part, double y, double h, int page);
    void paintText(QPainter& p, const Block& b, double y, double h, int page);
    void paintFieldsRow(QPainter& p, const Block& b, int row, double y, double h, int page);
    void paintTableHeader(QPainter& p, const TableLayout& t, double y);
    void paintTableLine(QPainter& p, const TableLayout& t, int line, double y, double h);
    void drawCell(QPainter& p, const QFontMetricsF& fm, const QRectF& r, Qt::Alignment a, const QString& text) const;
    void drawBodyCell(QPainter& p, const TableLayout& t, const QRectF& r, Qt::Alignment a, const QString& text) const;

    const Report& report_;
    QPaintDevice* device_;
    QSizeF size_;
    double dpi_ = 96;
    double pad_ = 0;
    QString family_;
    double headerH_ = 0, footerH_ = 0, bodyTop_ = 0, bodyBottom_ = 0;
    std::vector<Page> pages_;
    std::vector<std::unique_ptr<TableLayout>> tables_; // by body block index
};

double Renderer::textHeight(const Block& b, const QString& text) const
{
    const ReportTextStyle& s = b.textStyle;
    const QFontMetricsF fm = metrics(font(s.pointSize, s.bold, s.italic));
    double h;
    // Wrapped text is measured word-wrapped across the full page width; unwrapped text takes one
    // line per newline. Either way it is at least one line tall, and a background adds padding at
    // the top and bottom.
    if (s.wrap)
        h = fm.boundingRect(QRectF(0, 0, size_.width(), 1e9), int(s.align) | Qt::TextWordWrap, text).height();
    else
        h = fm.lineSpacing() * (text.count(QLatin1Char('\n')) + 1);
    h = std::max(h, fm.lineSpacing());
    if (s.background.isValid())
        h += 2 * pad_;
    return h;
}

std::vector<double> Renderer::partHeights(const Block& b, int blockIndex, bool forBody)
{
    switch (b.kind) {
    case Block::Text:
        // Header and footer texts may carry page numbers: measure with wide stand-ins.
        return {textHeight(b, pageText(b.text, 9999, 9999))};
    case Block::Fields: {
        const ReportFieldsStyle& s = b.fieldsStyle;
        // Each row holds columns label/value pairs side by side. The label is labelWidth wide but
        // at most 60% of a pair, and the value gets what is left after the separator and padding.
        // E.g. a 190 mm width with 2 columns gives 95 mm pairs, so a 30 mm label stays 30 mm (the
        // cap is 57 mm).
        const double pairW = size_.width() / s.columns;
        const QFontMetricsF lf = metrics(font(s.pointSize, s.labelBold));
        const QFontMetricsF vf = metrics(font(s.pointSize, s.valueBold));
        const double labelW = std::min(px(s.labelWidth), pairW * 0.6);
        const double sepW = s.separator.isEmpty() ? 0 : lf.horizontalAdvance(s.separator + QLatin1String("  "));
        const double valueW = std::max(1.0, pairW - labelW - sepW - pad_);
        std::vector<double> rows;
        for (int i = 0; i < b.fields.size(); i += s.columns) {
            double h = lf.lineSpacing();
            for (int c = 0; c < s.columns && i + c < b.fields.size(); ++c) {
                const QString v = pageText(b.fields[i + c].value, 9999, 9999);
                if (!v.isEmpty())
                    h = std::max(h, vf.boundingRect(QRectF(0, 0, valueW, 1e9), Qt::TextWordWrap, v).height());
            }
            // A row is as tall as its tallest wrapped value and at least one label line, plus one
            // pad, or two when labels have a background.
            rows.push_back(h + (s.labelBackground.isValid() ? 2 * pad_ : pad_));
        }
        return rows;
    }
    case Block::Image: {
        if (b.image.isNull())
            return {0};
        // With no width given, the image is sized as if its pixels were at 96 dpi, e.g. 192 px
        // becomes 600 px at 300 dpi. It is never wider than the page, and the height keeps the
        // aspect ratio.
        double w = b.mm > 0 ? px(b.mm) : b.image.width() * dpi_ / 96.0;
        w = std::min(w, size_.width());
        return {w * b.image.height() / b.image.width()};
    }
    case Block::Space:
        return {px(b.mm)};
    case Block::Line:
        // A line block takes 1.5 mm whatever its pen width.
        return {px(1.5)};
    case Block::Table: {
        // Tables are laid out only in the body; in a header or footer they take no height and
        // paint nothing.
        if (!forBody)
            return {};
        prepareTable(b, blockIndex);
        std::vector<double> h;
        h.reserve(tables_[blockIndex]->lines.size());
        for (const auto& l : tables_[blockIndex]->lines)
            h.push_back(l.h);
        return h;
    }
    }
    return {};
}

void Renderer::prepareTable(const Block& b, int blockIndex)
{
    // tables_ is indexed by body block index and grows as needed; slots for other block kinds stay
    // null.
    if (int(tables_.size()) <= blockIndex)
        tables_.resize(blockIndex + 1);
    auto t = std::make_unique<TableLayout>();
    const ReportTable& tab = *b.table;
    t->table = &tab;
    const auto& cols = tab.columns();
    const int n = int(cols.size());

    // Geometry: fixed widths as given, the rest shared; squeezed to the page when too wide.
    double fixed = 0;
    int free = 0;
    for (const auto& c : cols) {
        if (c.width > 0)
            fixed += px(c.width);
        else
            ++free;
    }
    const double W = size_.width();
    const double share = free ? std::max(0.0, (W - fixed) / free) : 0;
    double total = 0;
    for (const auto& c : cols) {
        t->w.push_back(c.width > 0 ? px(c.width) : share);
        total += t->w.back();
    }
    // Too wide: every width shrinks by the same factor. E.g. a 700 px page, fixed widths 500 and
    // 400 and one free column gives share 0 and total 900, so the widths become 389, 311 and 0.
    if (total > W && total > 0)
        for (double& w : t->w)
            w *= W / total;
    double x = 0;
    for (double w : t->w) {
        t->x.push_back(x);
        x += w;
    }

    t->bodyFont = font(tab.pointSize);
    t->boldFont = font(tab.pointSize, true);
    t->fm.emplace(metrics(t->bodyFont));
    t->bfm.emplace(metrics(t->boldFont));
    // The raw font is made for the device so that glyph advances match its resolution.
    t->raw = QRawFont::fromFont(QFont(t->bodyFont, device_));
    const QFontMetricsF& fm = *t->fm;
    const QFontMetricsF& hf = *t->bfm;
    const double rowH = fm.lineSpacing() + 2 * pad_;
    t->headerH = hf.lineSpacing() + 2 * pad_;
    // Captions wider than their cell wrap, and the header grows to fit the tallest wrapped
    // caption.
    for (int c = 0; c < n; ++c) {
        const double cw = std::max(1.0, t->w[c] - 2 * pad_);
        if (hf.horizontalAdvance(cols[c].caption) > cw)
            t->headerH = std::max(t->headerH, hf.boundingRect(QRectF(0, 0, cw, 1e9), Qt::TextWordWrap,
                                                              cols[c].caption).height() + 2 * pad_);
    }

    for (const auto& c : cols) {
        t->formats.emplace_back(c.format);
        // With no source, every column reads as empty.
        t->readers.push_back(tab.source() ? tab.source()->reader(c.field) : std::function<QVariant(int)>(
                                                                                [](int) { return QVariant(); }));
        t->anySum = t->anySum || c.sum;
    }
    t->grandSums.assign(n, 0.0);

    std::function<QVariant(int)> groupReader;
    if (!tab.groupField().isEmpty() && tab.source())
        groupReader = tab.source()->reader(tab.groupField());
    std::vector<int> wrapCols, sumCols;
    for (int c = 0; c < n; ++c) {
        if (cols[c].wrap)
            wrapCols.push_back(c);
        if (cols[c].sum)
            sumCols.push_back(c);
    }

    const double groupH = hf.lineSpacing() + 2 * pad_;
    QString lastKey;
    bool inGroup = false;
    // Room for every row, plus two, covers the common case of one group total and a grand total.
    t->lines.reserve(size_t(tab.rowCount()) + 2);
    for (int r = 0; r < tab.rowCount(); ++r) {
        if (groupReader) {
            const QString key = format::FormatValue(groupReader(r));
            // Groups break where the formatted key differs from the previous row's key, so
            // unsorted rows can give repeated groups. The previous group's total line goes in
            // before the next heading.
            if (!inGroup || key != lastKey) {
                if (inGroup)
                    t->lines.push_back({TableLayout::GroupTotal, int(t->groupSums.size()) - 1, rowH});
                // The title is the key, with the group caption and a space in front when a caption
                // is set, e.g. "Group A".
                t->groupTitles.push_back(tab.groupCaption().isEmpty() ? key : tab.groupCaption() + QLatin1Char(' ') + key);
                t->groupSums.emplace_back(n, 0.0);
                t->lines.push_back({TableLayout::GroupHead, int(t->groupSums.size()) - 1, groupH});
                lastKey = key;
                inGroup = true;
            }
        }
        double h = rowH;
        // Only wrap columns can make a row taller, and only when their text has a newline or is
        // wider than the cell, so plain rows are not measured.
        for (int c : wrapCols) {
            const QString s = t->formats[c].apply(t->readers[c](r));
            const double cw = std::max(1.0, t->w[c] - 2 * pad_);
            if (!s.isEmpty() && (s.contains(QLatin1Char('\n')) || fm.horizontalAdvance(s) > cw))
                h = std::max(h, fm.boundingRect(QRectF(0, 0, cw, 1e9), int(cols[c].align) | Qt::TextWordWrap, s).height()
                                    + 2 * pad_);
        }
        for (int c : sumCols) {
            double v = 0;
            // Only values that ToNumber accepts are added, to the grand sum and to the current
            // group's sum.
            if (format::ToNumber(t->readers[c](r), &v)) {
                t->grandSums[c] += v;
                if (inGroup)
                    t->groupSums.back()[c] += v;
            }
        }
        t->lines.push_back({TableLayout::Row, r, h});
    }
    if (inGroup && t->anySum)
        t->lines.push_back({TableLayout::GroupTotal, int(t->groupSums.size()) - 1, rowH});
    // The grand total line is one pad taller than a row and appears only when some column sums and
    // grandTotal is set.
    if (t->anySum && tab.grandTotal)
        t->lines.push_back({TableLayout::GrandTotal, 0, rowH + pad_});
    // A group total is kept only when something sums.
    if (!t->anySum)
        t->lines.erase(std::remove_if(t->lines.begin(), t->lines.end(),
                                      [](const TableLayout::Line& l) { return l.kind == TableLayout::GroupTotal; }),
                       t->lines.end());
    tables_[blockIndex] = std::move(t);
}

double Renderer::sectionHeight(const ReportSection& s)
{
    double h = 0;
    // Header and footer are measured with block index -1 and forBody false, so tables in them
    // count for nothing.
    for (const auto& b : s.blocks())
        for (double part : partHeights(*b, -1, false))
            h += part;
    return h;
}

void Renderer::layout()
{
    headerH_ = sectionHeight(report_.pageHeader());
    footerH_ = sectionHeight(report_.pageFooter());
    const double gap = px(2);
    // A 2 mm gap separates the body from the header and from the footer, but only when they have
    // height.
    bodyTop_ = headerH_ > 0 ? headerH_ + gap : 0;
    bodyBottom_ = size_.height() - (footerH_ > 0 ? footerH_ + gap : 0);
    if (bodyBottom_ - bodyTop_ < px(20)) // header and footer leave no room: let the body overlap the footer
        bodyBottom_ = size_.height();

    // Parts are placed top to bottom. Each Placed keeps its y in page coordinates, so painting
    // needs no second layout pass.
    pages_.assign(1, Page{});
    double y = bodyTop_;
    auto newPage = [&] {
        pages_.emplace_back();
        y = bodyTop_;
    };
    auto atTop = [&] { return pages_.back().items.empty(); };

    const auto& blocks = report_.body().blocks();
    for (int bi = 0; bi < int(blocks.size()); ++bi) {
        const Block& b = *blocks[bi];
        const std::vector<double> parts = partHeights(b, bi, true);
        if (b.kind == Block::Table) {
            // Table lines are placed one by one, and the column captions are placed again at the
            // top of every page the table reaches.
            const TableLayout& t = *tables_[bi];
            bool headerOnPage = false;
            for (int i = 0; i < int(parts.size()); ++i) {
                // A group heading stays with the row after it.
                double need = parts[i];
                if (t.lines[i].kind == TableLayout::GroupHead && i + 1 < int(parts.size()))
                    need += parts[i + 1];
                if (!headerOnPage)
                    need += t.headerH;
                // A part that does not fit starts a new page unless the page is still empty, so a
                // part taller than the whole body is placed anyway and clipped when painted. E.g.
                // with bodyBottom 1000, y 980 and a 30 px row, 1010 > 1000, so the row goes to the
                // next page under fresh captions.
                if (y + need > bodyBottom_ && !atTop()) {
                    newPage();
                    headerOnPage = false;
                }
                if (!headerOnPage) {
                    pages_.back().items.push_back({bi, -1, y, t.headerH});
                    y += t.headerH;
                    headerOnPage = true;
                }
                pages_.back().items.push_back({bi, i, y, parts[i]});
                y += parts[i];
            }
            if (parts.empty()) { // captions of an empty table
                if (y + t.headerH > bodyBottom_ && !atTop())
                    newPage();
                pages_.back().items.push_back({bi, -1, y, t.headerH});
                y += t.headerH;
            }
            continue;
        }
        for (int i = 0; i < int(parts.size()); ++i) {
            if (y + parts[i] > bodyBottom_ && !atTop()) {
                newPage();
                if (b.kind == Block::Space)
                    break; // a space at the top of a page is dropped
            }
            pages_.back().items.push_back({bi, i, y, parts[i]});
            y += parts[i];
        }
    }
}

void Renderer::drawCell(QPainter& p, const QFontMetricsF& fm, const QRectF& r, Qt::Alignment a, const QString& text) const
{
    if (text.isEmpty())
        return;
    QString t = text;
    // One line only: newlines become spaces, and text wider than the rect is cut with a trailing
    // ellipsis.
    if (t.contains(QLatin1Char('\n')))
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    double w = fm.horizontalAdvance(t);
    if (w > r.width()) {
        t = fm.elidedText(t, Qt::ElideRight, r.width());
        w = fm.horizontalAdvance(t);
    }
    double x = r.left();
    if (a & Qt::AlignRight)
        x = r.right() - w;
    else if (a & Qt::AlignHCenter)
        x = r.left() + (r.width() - w) / 2;
    // The baseline centres the font's height vertically in the rect.
    const double baseline = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
    p.drawText(QPointF(x, baseline), t);
}

// Table cells are most of a long report's text. Plain text needs no shaping: its glyphs come
// straight from the font's character map, which skips most of the cost of drawText. Text with a
// character the font lacks (drawn from a fallback font), or too wide for its cell, goes the
// shaped way.
void Renderer::drawBodyCell(QPainter& p, const TableLayout& t, const QRectF& r, Qt::Alignment a, const QString& text) const
{
    if (text.isEmpty())
        return;
    const int n = int(text.size());
    // The glyph and advance arrays hold 256 entries, so longer text, text with a newline and an
    // unusable raw font all take the shaped way.
    if (!t.raw.isValid() || n > 256 || text.contains(QLatin1Char('\n')))
        return drawCell(p, *t.fm, r, a, text);
    quint32 glyphs[256];
    int count = n;
    // Each UTF-16 unit must map to exactly one glyph; any other count falls back.
    if (!t.raw.glyphIndexesForChars(text.constData(), n, glyphs, &count) || count != n)
        return drawCell(p, *t.fm, r, a, text);
    QPointF advances[256];
    if (!t.raw.advancesForGlyphIndexes(glyphs, advances, count))
        return drawCell(p, *t.fm, r, a, text);
    QList<quint32> indexes(count);
    QList<QPointF> positions(count);
    double x = 0;
    for (int i = 0; i < count; ++i) {
        // Glyph 0 is the font's missing glyph. Spaces are allowed to map to it and keep their
        // advance.
        if (glyphs[i] == 0 && !text.at(i).isSpace())
            return drawCell(p, *t.fm, r, a, text);
        indexes[i] = glyphs[i];
        positions[i] = QPointF(x, 0);
        x += advances[i].x();
    }
    if (x > r.width())
        return drawCell(p, *t.fm, r, a, text);
    double left = r.left();
    if (a & Qt::AlignRight)
        left = r.right() - x;
    else if (a & Qt::AlignHCenter)
        left = r.left() + (r.width() - x) / 2;
    QGlyphRun run;
    run.setRawFont(t.raw);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    const QFontMetricsF& fm = *t.fm;
    p.drawGlyphRun(QPointF(left, r.top() + (r.height() - fm.height()) / 2 + fm.ascent()), run);
}

void Renderer::paintText(QPainter& p, const Block& b, double y, double h, int page)
{
    const ReportTextStyle& s = b.textStyle;
    const QRectF r(0, y, size_.width(), h);
    if (s.background.isValid())
        p.fillRect(r, s.background);
    const QFont f = font(s.pointSize, s.bold, s.italic);
    p.setFont(f);
    p.setPen(s.color.isValid() ? s.color : QColor(Qt::black));
    // Page numbers are filled in when painting: page is zero-based, and pages() is known because
    // layout already ran.
    const QString text = pageText(b.text, page + 1, pages());
    const QRectF inner = s.background.isValid() ? r.adjusted(pad_, pad_, -pad_, -pad_) : r;
    if (s.wrap) {
        p.drawText(inner, int(s.align) | Qt::TextWordWrap, text);
    } else {
        const QFontMetricsF fm = metrics(f);
        // Unwrapped text is drawn line by line, one lineSpacing apart, and each line is cut off to
        // the width.
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i)
            drawCell(p, fm, QRectF(inner.left(), inner.top() + i * fm.lineSpacing(), inner.width(), fm.lineSpacing()),
                     s.align, lines[i]);
    }
}

void Renderer::paintFieldsRow(QPainter& p, const Block& b, int row, double y, double h, int page)
{
    const ReportFieldsStyle& s = b.fieldsStyle;
    const double pairW = size_.width() / s.columns;
    const QFont lfont = font(s.pointSize, s.labelBold);
    const QFont vfont = font(s.pointSize, s.valueBold);
    const QFontMetricsF lf = metrics(lfont);
    const double labelW = std::min(px(s.labelWidth), pairW * 0.6);
    const double sepW = s.separator.isEmpty() ? 0 : lf.horizontalAdvance(s.separator + QLatin1String("  "));
    // With a label background, labels are inset by half a pad at the top and the bottom of the
    // row.
    const double gapY = s.labelBackground.isValid() ? pad_ : 0;
    for (int c = 0; c < s.columns; ++c) {
        // Fields fill rows left to right, so with 3 columns row 1 holds fields 3, 4 and 5.
        const int i = row * s.columns + c;
        if (i >= b.fields.size())
            break;
        const double x = c * pairW;
        const QRectF labelR(x, y + gapY / 2, labelW, h - gapY);
        if (s.labelBackground.isValid())
            p.fillRect(labelR, s.labelBackground);
        p.setPen(Qt::black);
        p.setFont(lfont);
        drawCell(p, lf, QRectF(labelR.left() + pad_, labelR.top(), labelR.width() - 2 * pad_, lf.lineSpacing() + gapY),
                 Qt::AlignLeft, pageText(b.fields[i].label, page + 1, pages()));
        if (!s.separator.isEmpty())
            drawCell(p, lf, QRectF(x + labelW + pad_, labelR.top(), sepW, lf.lineSpacing() + gapY), Qt::AlignLeft,
                     s.separator);
        p.setFont(vfont);
        const QRectF valueR(x + labelW + sepW + pad_, labelR.top() + gapY / 2, pairW - labelW - sepW - pad_, h);
        // Values wrap inside their cell; labels and the separator stay on one line.
        p.drawText(valueR, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, pageText(b.fields[i].value, page + 1, pages()));
    }
}

void Renderer::paintTableHeader(QPainter& p, const TableLayout& t, double y)
{
    const ReportTable& tab = *t.table;
    const QFont& hfont = t.boldFont;
    const QFontMetricsF& hf = *t.bfm;
    // W is the right edge of the last column, which can be narrower than the page.
    const double W = t.x.empty() ? 0 : t.x.back() + t.w.back();
    if (tab.headerBackground.isValid())
        p.fillRect(QRectF(0, y, W, t.headerH), tab.headerBackground);
    p.setFont(hfont);
    p.setPen(Qt::black);
    const auto& cols = tab.columns();
    for (size_t c = 0; c < cols.size(); ++c) {
        const QRectF r(t.x[c] + pad_, y + pad_, t.w[c] - 2 * pad_, t.headerH - 2 * pad_);
        // The same test as in prepareTable, so a caption wraps exactly when the header height was
        // grown for it.
        if (hf.horizontalAdvance(cols[c].caption) > r.width())
            p.drawText(r, int(cols[c].align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextWordWrap,
                       cols[c].caption);
        else
            drawCell(p, hf, r, cols[c].align, cols[c].caption);
    }
    p.setPen(QPen(Qt::black, px(0.25)));
    p.drawLine(QPointF(0, y + t.headerH), QPointF(W, y + t.headerH));
}

void Renderer::paintTableLine(QPainter& p, const TableLayout& t, int index, double y, double h)
{
    const ReportTable& tab = *t.table;
    const TableLayout::Line& line = t.lines[index];
    const auto& cols = tab.columns();
    const double W = t.x.empty() ? 0 : t.x.back() + t.w.back();
    const QFont& bodyFont = t.bodyFont;
    const QFont& boldFont = t.boldFont;
    switch (line.kind) {
    case TableLayout::Row: {
        p.setFont(bodyFont);
        p.setPen(Qt::black);
        const QFontMetricsF& fm = *t.fm;
        for (size_t c = 0; c < cols.size(); ++c) {
            const QString s = t.formats[c].apply(t.readers[c](line.index));
            const QRectF r(t.x[c] + pad_, y + pad_, t.w[c] - 2 * pad_, h - 2 * pad_);
            // A wrap column uses drawText only when this row is taller than one line (0.5 px
            // covers rounding); otherwise it takes the faster drawBodyCell.
            if (cols[c].wrap && h > fm.lineSpacing() + 2 * pad_ + 0.5)
                p.drawText(r, int(cols[c].align & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextWordWrap, s);
            else
                drawBodyCell(p, t, r, cols[c].align, s);
        }
        if (tab.rowLines) {
            p.setPen(QPen(QColor(200, 200, 200), px(0.1)));
            p.drawLine(QPointF(0, y + h), QPointF(W, y + h));
        }
        break;
    }
    case TableLayout::GroupHead: {
        // Group headings sit on a light grey band across the table.
        p.fillRect(QRectF(0, y, W, h), QColor(240, 240, 240));
        p.setFont(boldFont);
        p.setPen(Qt::black);
        drawCell(p, *t.bfm, QRectF(pad_, y + pad_, W - 2 * pad_, h - 2 * pad_), Qt::AlignLeft,
                 t.groupTitles[line.index]);
        break;
    }
    case TableLayout::GroupTotal:
    case TableLayout::GrandTotal: {
        const bool grand = line.kind == TableLayout::GrandTotal;
        const std::vector<double>& sums = grand ? t.grandSums : t.groupSums[line.index];
        p.setPen(QPen(Qt::black, px(grand ? 0.3 : 0.15)));
        p.drawLine(QPointF(0, y), QPointF(W, y));
        p.setFont(boldFont);
        const QFontMetricsF& fm = *t.bfm;
        // The caption fills the columns before the first summed one.
        size_t firstSum = 0;
        while (firstSum < cols.size() && !cols[firstSum].sum)
            ++firstSum;
        // The caption spans from the left edge to the first summed column, and is never narrower
        // than the first column. E.g. columns at x 0, 100 and 250 with only the third summed give
        // a 250 px caption cell.
        const double captionW = firstSum < cols.size() ? t.x[firstSum] : W;
        const QString caption = grand ? tab.grandTotalCaption : tab.groupTotalCaption;
        drawCell(p, fm, QRectF(pad_, y + pad_, std::max(captionW, t.w.empty() ? W : t.w[0]) - 2 * pad_, h - 2 * pad_),
                 Qt::AlignLeft, caption);
        // Columns with a general number format and no date format print the sum through
        // FloatToStr; all others use their own format.
        for (size_t c = 0; c < cols.size(); ++c)
            if (cols[c].sum)
                drawCell(p, fm, QRectF(t.x[c] + pad_, y + pad_, t.w[c] - 2 * pad_, h - 2 * pad_), cols[c].align,
                         t.formats[c].number().isGeneral() && !t.formats[c].isDateTime()
                             ? format::FloatToStr(sums[c])
                             : t.formats[c].apply(sums[c]));
        break;
    }
    }
}

void Renderer::paintPart(QPainter& p, const Block& b, int blockIndex, int part, double y, double h, int page)
{
    switch (b.kind) {
    case Block::Text:
        paintText(p, b, y, h, page);
        break;
    case Block::Fields:
        paintFieldsRow(p, b, part, y, h, page);
        break;
    case Block::Image: {
        if (b.image.isNull())
            break;
        // The width comes back from the placed height and the aspect ratio, so it matches the
        // width partHeights worked from.
        const double w = h * b.image.width() / b.image.height();
        double x = 0;
        if (b.align & Qt::AlignRight)
            x = size_.width() - w;
        else if (b.align & Qt::AlignHCenter)
            x = (size_.width() - w) / 2;
        p.drawImage(QRectF(x, y, w, h), b.image);
        break;
    }
    case Block::Space:
        break;
    case Block::Line:
        // Points become pixels at dpi/72, e.g. 1 pt at 300 dpi is about 4.2 px.
        p.setPen(QPen(Qt::black, b.mm * dpi_ / 72.0));
        p.drawLine(QPointF(0, y + h / 2), QPointF(size_.width(), y + h / 2));
        break;
    case Block::Table:
        // Only body tables with a prepared layout paint; header and footer tables have no parts
        // and never get here.
        if (blockIndex >= 0 && blockIndex < int(tables_.size()) && tables_[blockIndex]) {
            if (part < 0)
                paintTableHeader(p, *tables_[blockIndex], y);
            else
                paintTableLine(p, *tables_[blockIndex], part, y, h);
        }
        break;
    }
}

void Renderer::paintSection(QPainter& p, const ReportSection& s, double top, int page)
{
    double y = top;
    // Header and footer are laid out again on every page from their blocks' heights, top to bottom
    // from top.
    for (const auto& b : s.blocks())
        for (double h : partHeights(*b, -1, false)) {
            paintPart(p, *b, -1, 0, y, h, page);
            y += h;
        }
}

void Renderer::paintPage(QPainter& p, int index)
{
    const QRectF all(0, 0, size_.width(), size_.height());
    p.save();
    // Nothing is drawn outside the paint rect.
    p.setClipRect(all);
    paintSection(p, report_.pageHeader(), 0, index);
    paintSection(p, report_.pageFooter(), size_.height() - footerH_, index);
    const auto& blocks = report_.body().blocks();
    for (const Placed& it : pages_[index].items) {
        // A part ending more than half a pixel below the body is clipped to the body area. Only a
        // part placed at the top of a page and taller than the body can do that.
        const bool tooTall = it.y + it.h > bodyBottom_ + 0.5;
        if (tooTall) {
            p.save();
            p.setClipRect(QRectF(0, bodyTop_, size_.width(), bodyBottom_ - bodyTop_));
        }
        paintPart(p, *blocks[it.block], it.block, it.part, it.y, it.h, index);
        if (tooTall)
            p.restore();
    }
    p.restore();
}

} // namespace

int Report::render(QPagedPaintDevice* device) const
{
    QPainter p;
    if (!device || !p.begin(device))
        return 0;
    // Layout uses the device's page layout at its logical DPI. The painter's origin on a paged
    // device is the paint rect's corner, so the margins need no offset.
    const QRect paint = device->pageLayout().paintRectPixels(device->logicalDpiY());
    Renderer r(*this, device, QSizeF(paint.size()));
    r.layout();
    for (int i = 0; i < r.pages(); ++i) {
        // Every page except the first begins with newPage.
        if (i > 0)
            device->newPage();
        r.paintPage(p, i);
    }
    p.end();
    // Returns the page count, or 0 when there is no device or the painter could not begin.
    return r.pages();
}

bool Report::writePdf(const QString& path, QString* error) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        // The writer is scoped so that it is destroyed before commit.
        QPdfWriter writer(&file);
        writer.setPageLayout(page_);
        writer.setTitle(title_);
        writer.setCreator(QStringLiteral("Liste"));
        // Zero pages means painting never started; the partial file is thrown away.
        if (render(&writer) == 0) {
            file.cancelWriting();
            if (error)
                *error = QStringLiteral("PDF yazılamadı");
            return false;
        }
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

int Report::pageCount() const
{
    // Lays out against a PDF writer on a memory buffer with the report's page layout and paints
    // nothing, so the count matches what writePdf produces.
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    writer.setPageLayout(page_);
    const QRect paint = writer.pageLayout().paintRectPixels(writer.logicalDpiY());
    Renderer r(*this, &writer, QSizeF(paint.size()));
    r.layout();
    return r.pages();
}

QImage Report::pageImage(int page, int dpi) const
{
    // page is one-based; an out-of-range page gives a blank white image of the full page size.
    const QRect full = page_.fullRectPixels(dpi);
    const QRect paint = page_.paintRectPixels(dpi);
    QImage img(full.size(), QImage::Format_RGB32);
    // Dots per metre are set so that the image reports dpi as its logical DPI, which Renderer uses
    // for every mm value; e.g. 150 dpi is 5906 dots per metre.
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    Renderer r(*this, &img, QSizeF(paint.size()));
    r.layout();
    if (page < 1 || page > r.pages())
        return img;
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The painter moves to the paint rect's corner, so the margins stay white.
    p.translate(paint.topLeft());
    r.paintPage(p, page - 1);
    return img;
}

} // namespace liste
