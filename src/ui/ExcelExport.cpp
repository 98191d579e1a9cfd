/*
 * Writes the rows of a grid view into an .xlsx file through libxlsxwriter. ExportGridToXlsx()
 * plans one ExportColumn per exported column (the visible grid columns, or every field when
 * allFields is set). It writes a bold, frozen caption row, then each view row in view order
 * through writeCell(), then the footer summaries for visible-column exports. The file is built
 * under a temporary name beside the target and replaces the target only after the workbook closes
 * without error. SaveToExcel() and ExportViewToExcel() add a file name, progress reporting, a wait
 * cursor and an error message.
 */
#include "ui/ExcelExport.h"

#include "core/util/Format.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTemporaryFile>
#include <cmath>
#include <xlsxwriter.h>

namespace liste {

namespace {

constexpr int kMaxCellText = 32767; // Excel's limit for one cell
constexpr int kProgressEvery = 1024;

enum class CellKind { General, Number, Check, Icon, Skip };

// Describes how one sheet column is filled: source is the model column to read (-1 leaves the
// cells empty), kind picks writeCell()'s branch, and the formats come from the workbook's format
// cache.
struct ExportColumn {
    int source = -1;
    const GridColumn* column = nullptr; // null for fields without a column
    QString caption;
    CellKind kind = CellKind::General;
    format::CellFormat display;
    QString dateFormat;      // Excel pattern for date cells of this column
    lxw_format* number = nullptr;
    lxw_format* date = nullptr;
    lxw_format* dateTime = nullptr;
    double widthChars = 12;
};

// Owns the workbook and its single worksheet; the workbook is closed by close() or, on an early
// return, by the destructor.
class Workbook {
public:
    Workbook(const QString& path, const QString& tmpDir)
    {
        const QByteArray p = QFile::encodeName(path);
        tmp_ = QFile::encodeName(tmpDir);
        lxw_workbook_options opt{};
        // Constant-memory mode keeps only the current row in memory, so cells must be written row
        // by row from the top, which is the order ExportGridToXlsx() uses.
        opt.constant_memory = LXW_TRUE;
        // tmp_ keeps alive the bytes that opt.tmpdir points to, for the object's whole lifetime.
        opt.tmpdir = tmp_.data();
        opt.use_zip64 = LXW_TRUE;
        wb_ = workbook_new_opt(p.constData(), &opt);
        if (wb_)
            ws_ = workbook_add_worksheet(wb_, nullptr);
    }
    ~Workbook()
    {
        if (wb_)
            workbook_close(wb_);
    }
    bool ok() const { return wb_ && ws_; }
    lxw_worksheet* sheet() const { return ws_; }
    // Each call adds a new format to the workbook; formatFor() in ExportGridToXlsx() caches them
    // per pattern.
    lxw_format* format(const QString& numFormat, bool bold = false)
    {
        lxw_format* f = workbook_add_format(wb_);
        if (!numFormat.isEmpty())
            format_set_num_format(f, numFormat.toUtf8().constData());
        if (bold)
            format_set_bold(f);
        return f;
    }
    lxw_error close()
    {
        lxw_workbook* wb = wb_;
        wb_ = nullptr;
        // wb_ is cleared first so the destructor doesn't close the workbook a second time; with no
        // workbook a malloc error code is returned.
        return wb ? workbook_close(wb) : LXW_ERROR_MEMORY_MALLOC_FAILED;
    }

private:
    QByteArray tmp_;
    lxw_workbook* wb_ = nullptr;
    lxw_worksheet* ws_ = nullptr;
};

void writeText(lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, const QString& text, lxw_format* f = nullptr)
{
    if (text.isEmpty())
        return;
    // Empty text leaves the cell empty; longer text is cut to the cell limit, counted in UTF-16
    // units before conversion.
    const QByteArray utf8 = (text.size() > kMaxCellText ? text.left(kMaxCellText) : text).toUtf8();
    worksheet_write_string(ws, r, c, utf8.constData(), f);
}

lxw_datetime toLxw(const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Milliseconds become fractional seconds: 12:30:05.250 gives second 5.25.
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

bool isDateType(int t) { return t == QMetaType::QDateTime || t == QMetaType::QDate || t == QMetaType::QTime; }
bool isNumberType(int t)
{
    switch (t) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

void writeDate(lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, const QDateTime& dt, const ExportColumn& ec)
{
    // Invalid date-times and years before 1900 leave the cell empty, because Excel's date serials
    // start in 1900.
    if (!dt.isValid() || dt.date().year() < 1900)
        return;
    lxw_datetime x = toLxw(dt);
    lxw_format* f = ec.date;
    // A column with its own pattern uses it for every date; otherwise a midnight time shows as a
    // date only and any other time shows with hours, minutes and seconds.
    if (ec.dateFormat.isEmpty() && dt.time() != QTime(0, 0))
        f = ec.dateTime;
    worksheet_write_datetime(ws, r, c, &x, f);
}

void writeCell(lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, const QVariant& v, const ExportColumn& ec)
{
    // Null and invalid values leave the cell empty, whatever the column kind.
    if (!v.isValid() || v.isNull())
        return;
    const int t = v.typeId();
    switch (ec.kind) {
    case CellKind::Skip:
        return;
    case CellKind::Check:
        worksheet_write_boolean(ws, r, c, ec.column->isChecked(v) ? 1 : 0, nullptr);
        return;
    case CellKind::Icon: {
        const GridIconItem* item = ec.column->iconMap() ? ec.column->iconMap()->find(v) : nullptr;
        // Writes the icon's text, else its description, else its value; a value with no icon entry
        // leaves the cell empty.
        if (item)
            writeText(ws, r, c, !item->text.isEmpty() ? item->text
                                : !item->description.isEmpty() ? item->description : item->value);
        return;
    }
    case CellKind::Number:
    case CellKind::General:
        break;
    }
    // For Number and General columns the value's own type decides, checked in order: dates,
    // booleans, numbers, strings.
    if (isDateType(t)) {
        writeDate(ws, r, c, format::ToDateTime(v), ec);
        return;
    }
    if (t == QMetaType::Bool) {
        worksheet_write_boolean(ws, r, c, v.toBool() ? 1 : 0, nullptr);
        return;
    }
    if (isNumberType(t)) {
        const double d = v.toDouble();
        if (std::isfinite(d))
            worksheet_write_number(ws, r, c, d, ec.number);
        return;
    }
    if (t == QMetaType::QString) {
        const QString s = v.toString();
        // A Number column parses string values with format::ToNumber(), and the result must be
        // finite.
        if (ec.kind == CellKind::Number) {
            double d = 0;
            if (format::ToNumber(v, &d) && std::isfinite(d))
                worksheet_write_number(ws, r, c, d, ec.number);
            return; // empty or non-numeric text where a number belongs: an empty cell
        }
        // Text in a column with a date-time display format is written as a date when it parses,
        // and kept as text otherwise.
        if (ec.display.isDateTime()) {
            const QDateTime dt = format::ToDateTime(v);
            if (dt.isValid()) {
                writeDate(ws, r, c, dt, ec);
                return;
            }
        }
        writeText(ws, r, c, s);
        return;
    }
    // Byte arrays are not exported; any other type goes out as its toString() text.
    if (t == QMetaType::QByteArray)
        return;
    writeText(ws, r, c, v.toString());
}

QString excelNumberFormat(const QString& displayFormat)
{
    // Empty and date-time display formats give no number format, so formatFor() returns null and
    // the cell keeps Excel's default.
    if (displayFormat.isEmpty() || format::IsDateTimeFormat(displayFormat))
        return {};
    return format::NumberFormat(displayFormat).excelFormat();
}

QString quoteExcelText(const QString& s)
{
    QString q = s;
    q.replace(u'"', QStringLiteral("\\\""));
    return u'"' + q + u'"';
}

// Puts a caption in front of every section of an Excel number format.
QString withCaption(const QString& caption, const QString& numFormat)
{
    // For caption "Toplam : " and format #,##0.00;-#,##0.00 the result is "Toplam :
    // "#,##0.00;"Toplam : "-#,##0.00. Semicolons inside quoted text don't start a new section.
    const QString prefix = quoteExcelText(caption);
    QString out = prefix;
    bool quoted = false;
    for (const QChar c : numFormat) {
        out += c;
        if (c == u'"')
            quoted = !quoted;
        else if (c == u';' && !quoted)
            out += prefix;
    }
    return out;
}

} // namespace

QString XlsxFileName(const QString& chosen)
{
    if (chosen.isEmpty())
        return {};
    // The extension is replaced only when a dot follows the last separator and is not the name's
    // first character. So rapor.csv becomes rapor.xlsx, C:\a.b\rapor becomes C:\a.b\rapor.xlsx,
    // and .gizli becomes .gizli.xlsx.
    const int slash = std::max(chosen.lastIndexOf(u'/'), chosen.lastIndexOf(u'\\'));
    const int dot = chosen.lastIndexOf(u'.');
    if (dot > slash + 1)
        return chosen.left(dot) + QStringLiteral(".xlsx");
    return chosen + QStringLiteral(".xlsx");
}

QString QtFileFilter(const QString& delphiFilter)
{
    const QStringList parts = delphiFilter.split(u'|');
    QStringList out;
    // Turns label|pattern pairs into Qt's "label (patterns)" entries joined by ";;"; for example,
    // Excel|*.xlsx;*.xls gives Excel (*.xlsx *.xls). A label that already holds a parenthesis is
    // kept as it is. An unpaired last part is dropped, and a string with no pair passes through
    // unchanged.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString label = parts[i];
        const QString pattern = parts[i + 1];
        out << (label.contains(u'(') ? label : label + QStringLiteral(" (") + QString(pattern).replace(u';', u' ') + u')');
    }
    if (out.isEmpty())
        out << delphiFilter;
    return out.join(QStringLiteral(";;"));
}

ExcelExportResult ExportGridToXlsx(const GridView& view, const QString& fileName, const ExcelExportOptions& options)
{
    ExcelExportResult result;
    result.fileName = fileName;
    const QFileInfo target(fileName);
    const QString failedText = QStringLiteral("Excel dosyası kaydedilemedi : ") + QDir::toNativeSeparators(fileName);
    // Nothing is created when the name is empty, names a folder, or points into a missing folder.
    if (fileName.isEmpty() || target.isDir()) {
        result.error = failedText;
        return result;
    }
    if (!target.absoluteDir().exists()) {
        result.error = failedText + QStringLiteral("\nKlasör bulunamadı.");
        return result;
    }

    // The work file beside the target: it can be renamed over the target in one step.
    QTemporaryFile work(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName() + QStringLiteral("-XXXXXX.xlsx"));
    // The pattern names a hidden dot-file: the target's base name plus random characters.
    // Auto-removal deletes it on the failure returns.
    work.setAutoRemove(true);
    if (!work.open()) {
        result.error = failedText + u'\n' + work.errorString();
        return result;
    }
    const QString workPath = work.fileName();
    // The file is opened only to reserve a unique name, then closed so the workbook can write to
    // the path itself.
    work.close();

    QAbstractItemModel* model = view.sourceModel();
    const int rows = view.rowCount();

    {
        // The block ends the workbook before the rename; on its early returns the destructor
        // closes it.
        Workbook wb(workPath, QDir::tempPath());
        if (!wb.ok()) {
            result.error = failedText;
            return result;
        }
        lxw_worksheet* ws = wb.sheet();
        lxw_format* headerFormat = wb.format({}, true);
        lxw_format* defaultDate = wb.format(QStringLiteral("dd.mm.yyyy"));
        lxw_format* defaultDateTime = wb.format(QStringLiteral("dd.mm.yyyy hh:mm:ss"));
        QHash<QString, lxw_format*> formats;
        // Keeps one lxw_format per distinct Excel pattern; an empty pattern means no format
        // (null).
        auto formatFor = [&](const QString& excel) -> lxw_format* {
            if (excel.isEmpty())
                return nullptr;
            auto it = formats.find(excel);
            if (it == formats.end())
                it = formats.insert(excel, wb.format(excel));
            return it.value();
        };

        std::vector<ExportColumn> cols;
        auto planColumn = [&](const GridColumn* c, int source, const QString& caption) {
            ExportColumn ec;
            ec.source = source;
            ec.column = c;
            ec.caption = caption;
            QString display = c ? c->format() : QString();
            // A money column without a format still gets the fixed pattern ,0.00;-,0.00.
            if (c && c->kind() == GridColumnKind::Money && display.isEmpty())
                display = QStringLiteral(",0.00;-,0.00");
            ec.display = format::CellFormat(display);
            if (c) {
                switch (c->kind()) {
                case GridColumnKind::Number:
                case GridColumnKind::Money: ec.kind = CellKind::Number; break;
                case GridColumnKind::CheckBox: ec.kind = CellKind::Check; break;
                case GridColumnKind::Icon: ec.kind = CellKind::Icon; break;
                case GridColumnKind::Picture: ec.kind = CellKind::Skip; break;
                default: ec.kind = CellKind::General; break;
                }
                // The column's width divided by 7, clamped to 2..120: a width of 140 gives 20, and
                // a width of 7 gives the minimum of 2.
                ec.widthChars = std::clamp(c->width() / 7.0, 2.0, 120.0);
            }
            ec.number = formatFor(excelNumberFormat(display));
            // A date-time display pattern is used for both date and date-time cells; other columns
            // fall back to the two default patterns.
            if (ec.display.isDateTime()) {
                ec.dateFormat = format::ExcelDateTimeFormat(display);
                ec.date = ec.dateTime = formatFor(ec.dateFormat);
            } else {
                ec.date = defaultDate;
                ec.dateTime = defaultDateTime;
            }
            cols.push_back(std::move(ec));
        };

        // All fields: one sheet column per field, in field order, read from field i, with that
        // field's grid column when one exists. Otherwise: the visible columns in view order, whose
        // field index may be -1.
        if (options.allFields) {
            const QStringList names = view.fieldNames();
            for (int i = 0; i < names.size(); ++i)
                planColumn(view.columnByField(names[i]), i, names[i]);
        } else {
            for (const GridColumn* c : view.columns())
                if (c->isVisible())
                    planColumn(c, view.fieldIndex(c->field()), c->caption());
        }

        for (size_t i = 0; i < cols.size(); ++i) {
            worksheet_set_column(ws, lxw_col_t(i), lxw_col_t(i), cols[i].widthChars, nullptr);
            writeText(ws, 0, lxw_col_t(i), cols[i].caption, headerFormat);
        }
        worksheet_freeze_panes(ws, 1, 0);

        for (int vr = 0; vr < rows; ++vr) {
            // View row vr goes to sheet row vr + 1, below the captions. The value is the model's
            // EditRole data at the source row the view maps vr to.
            const int r = view.sourceRowOf(vr);
            for (size_t i = 0; i < cols.size(); ++i) {
                const ExportColumn& ec = cols[i];
                if (ec.source < 0 || ec.kind == CellKind::Skip)
                    continue;
                writeCell(ws, lxw_row_t(vr + 1), lxw_col_t(i), model->data(model->index(r, ec.source), Qt::EditRole), ec);
            }
            // Every 1024 rows the callback gets (done, total) and may cancel by returning false.
            // For 3000 rows it is called at 1024 and 2048, then once with (3000, 3000) after the
            // loop.
            if (options.progress && (vr + 1) % kProgressEvery == 0 && !options.progress(vr + 1, rows)) {
                result.cancelled = true;
                break;
            }
        }

        // Footers are written only for complete, visible-column exports, one row below the last
        // data row.
        if (!result.cancelled && !options.allFields) {
            // footer summaries: native numbers whose format carries the caption
            const lxw_row_t footerRow = lxw_row_t(rows + 1);
            for (const auto& s : view.summaries()) {
                const GridColumn* c = s->column();
                const QVariant v = s->value();
                if (!c || !c->isVisible() || !v.isValid())
                    continue;
                size_t col = 0;
                // Matched by column pointer; a summary whose column is not exported is skipped.
                while (col < cols.size() && cols[col].column != c)
                    ++col;
                if (col == cols.size())
                    continue;
                QString numFormat;
                // Counts default to a plain integer pattern; other summaries use their own format,
                // else the column's display format.
                if (s->kind() == SummaryKind::Count)
                    numFormat = s->format().isEmpty() ? QStringLiteral("0") : excelNumberFormat(s->format());
                else
                    numFormat = excelNumberFormat(s->format().isEmpty() ? cols[col].display.source() : s->format());
                if (numFormat.isEmpty())
                    numFormat = QStringLiteral("General");
                if (!s->displayText().isEmpty())
                    numFormat = withCaption(s->displayText() + QStringLiteral(" : "), numFormat);
                // Each footer cell gets its own bold format, because its pattern carries its
                // caption.
                lxw_format* f = wb.format(numFormat, true);
                if (v.typeId() == QMetaType::QDateTime) {
                    lxw_datetime x = toLxw(v.toDateTime());
                    worksheet_write_datetime(ws, footerRow, lxw_col_t(col), &x, f);
                } else {
                    worksheet_write_number(ws, footerRow, lxw_col_t(col), v.toDouble(), f);
                }
            }
        }
        if (options.progress && !result.cancelled)
            options.progress(rows, rows);

        const lxw_error err = wb.close();
        // A cancelled export returns with ok false and no error, whatever close() reported.
        if (result.cancelled)
            return result; // the work file goes with `work`
        if (err != LXW_NO_ERROR) {
            result.error = failedText + u'\n' + QString::fromUtf8(lxw_strerror(err));
            return result;
        }
    }

    // QFile::rename() won't replace an existing file, so the old target is removed first. If it
    // can't be removed, the export stops and the work file is discarded.
    if (QFile::exists(fileName) && !QFile::remove(fileName)) {
        result.error = failedText + QStringLiteral("\nDosya kullanımda veya yazmaya kapalı.");
        return result;
    }
    if (!QFile::rename(workPath, fileName)) {
        result.error = failedText;
        return result;
    }
    result.ok = true;
    return result;
}

namespace {

void tell(const ExcelExportHooks& hooks, QWidget* parent, const QString& message)
{
    // When the hook is set, it replaces the warning box shown over the view's window.
    if (hooks.showError)
        hooks.showError(message);
    else
        QMessageBox::warning(parent ? parent->window() : nullptr, QStringLiteral("Hata"), message);
}

ExcelExportResult runExport(GridView* view, const QString& fileName, bool allFields, const ExcelExportHooks& hooks)
{
    ExcelExportOptions options;
    options.allFields = allFields;
    std::unique_ptr<QProgressDialog> dialog;
    // A progress hook takes precedence. Otherwise a window-modal dialog is used only above 5000
    // rows, and it appears once the export has run for 500 ms.
    if (hooks.progress) {
        options.progress = hooks.progress;
    } else if (view->rowCount() > 5000) {
        dialog = std::make_unique<QProgressDialog>(QStringLiteral("Excel'e aktarılıyor..."), QStringLiteral("İptal"),
                                                   0, view->rowCount(), view->window());
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setMinimumDuration(500);
        QProgressDialog* d = dialog.get();
        // Moves the bar, and keeps going until the user presses the cancel button.
        options.progress = [d](qint64 done, qint64) {
            d->setValue(int(done));
            return !d->wasCanceled();
        };
    }
    // The wait cursor covers the whole export; the dialog, if any, is destroyed along with
    // `dialog` on return.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ExcelExportResult r = ExportGridToXlsx(*view, fileName, options);
    QApplication::restoreOverrideCursor();
    return r;
}

} // namespace

QString SaveToExcel(Grid* grid, const ExcelExportHooks& hooks)
{
    return grid ? SaveToExcel(grid->view(), hooks) : QString();
}

QString SaveToExcel(GridView* view, const ExcelExportHooks& hooks)
{
    if (!view)
        return {};
    // The file name comes from the hook, or from a save dialog with the filter converted to Qt's
    // form. An empty answer means nothing is exported.
    const QString chosen = hooks.askFileName
        ? hooks.askFileName(view, kExcelSaveFilter)
        : QFileDialog::getSaveFileName(view->window(), QString(), QString(), QtFileFilter(kExcelSaveFilter));
    if (chosen.isEmpty())
        return {};
    // Exports the visible columns and the footers; the chosen name is forced to .xlsx first.
    const ExcelExportResult r = runExport(view, XlsxFileName(chosen), false, hooks);
    if (!r.ok && !r.cancelled)
        tell(hooks, view, r.error);
    return r.ok ? r.fileName : QString();
}

QString ExportViewToExcel(GridView* view, const QString& fileName, const ExcelExportHooks& hooks)
{
    if (!view || fileName.isEmpty())
        return {};
    // Exports every field, with no footers and no dialog to choose the name.
    const ExcelExportResult r = runExport(view, XlsxFileName(fileName), true, hooks);
    if (!r.ok && !r.cancelled)
        tell(hooks, view, r.error);
    return r.ok ? r.fileName : QString();
}

} // namespace liste
