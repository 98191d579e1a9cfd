// Figures for the shared grid on a large result. Prints, for 100,000 rows:
//   - building the 40-column result, binding it to a grid (model load) and the first paint, memory;
//   - exporting 20 columns through the grid against plain libxlsxwriter writing the same cells;
//   - scrolling page by page through the grid.
// Usage: bench_grid [rows] [scroll]   (QT_QPA_PLATFORM=offscreen when there is no display;
//        "scroll" stops after the scrolling figures, for profiling)
#include "ui/ExcelExport.h"
#include "ui/Grid.h"
#include "ui/GridBuilders.h"
#include "db/RowSetModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>
#include <xlsxwriter.h>

using namespace liste;

namespace {

// Reads the VmRSS line of /proc/self/status, which the kernel gives in kB, and divides by 1024 to
// get MB. Returns 0 when the file or the line is missing, so every memory figure then prints as a
// difference of zeros.
double rssMb()
{
    std::ifstream f("/proc/self/status");
    std::string line;
    // rfind(..., 0) matches only at the start of the line. substr(6) drops the "VmRSS:" prefix,
    // and std::stod skips the leading blanks and stops at the " kB" unit.
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Read with fromLatin1, so every entry must stay within Latin-1. makeResult picks one with r % 8,
// so each value comes back every eight rows.
const char* const kStates[] = {"1VAR", "2KRT", "3YOL", "4SU", "3ARA", "3MAL", "3TOP", "5YOK"};
// Read with fromUtf8, so the non-ASCII letters reach the grid and the export as real text.
const char* const kBrands[] = {"BOSCH", "VALEO", "FERODO", "İŞBİR", "ÇELİK DÖKÜM", "Öztürk Oto", "ŞAHİN", "Güneş"};

// 40 columns the way a search result looks: codes and names, prices, quantities, rates, flags, dates.
db::RowSet makeResult(int rows)
{
    // Columns are declared first. Each row is then appended cell by cell with the add* calls in
    // the same order as the addColumn calls and closed by endRow, so the two lists have to stay in
    // step.
    db::RowSet rs;
    using T = db::RowSet::ColumnType;
    rs.addColumn("stok_kodu", T::Text);
    rs.addColumn("stok_adi", T::Text);
    rs.addColumn("uretici_kodu", T::Text);
    rs.addColumn("Marka", T::Text);
    rs.addColumn("stok_durum", T::Text);
    rs.addColumn("STOKICON", T::Text);
    rs.addColumn("muadil", T::Int);
    rs.addColumn("KAMPANYA", T::Int);
    rs.addColumn("IMG", T::Int);
    rs.addColumn("KAYIT_TARIHI", T::DateTime);
    // Three blocks of ten: FIYAT0–9 as Double, MIKTAR0–9 as Int and ACIKLAMA0–9 as Text. With the
    // ten named columns above, that makes 40.
    for (int i = 0; i < 10; ++i)
        rs.addColumn(QStringLiteral("FIYAT%1").arg(i), T::Double);
    for (int i = 0; i < 10; ++i)
        rs.addColumn(QStringLiteral("MIKTAR%1").arg(i), T::Int);
    for (int i = 0; i < 10; ++i)
        rs.addColumn(QStringLiteral("ACIKLAMA%1").arg(i), T::Text);
    // Reserving all rows up front keeps the row storage from growing again and again inside the
    // timed build.
    rs.reserve(rows);
    // A fixed base time gives the same data, and so comparable figures, on every run.
    const QDateTime base(QDate(2026, 1, 1), QTime(8, 0));
    for (int r = 0; r < rows; ++r) {
        // The code is padded to seven digits, e.g. r = 42 gives "STK-0000042", so codes are unique
        // and sort in row order up to 9,999,999 rows.
        rs.addText(QStringLiteral("STK-%1").arg(r, 7, 10, QLatin1Char('0')));
        // r % 997 repeats the names every 997 rows, and every name carries Turkish letters.
        rs.addText(QStringLiteral("FREN BALATASI ÖN ÇİFT %1 ığüşöç").arg(r % 997));
        // Multiplying by 7919 and taking % 100000 scatters the codes away from row order, e.g. r =
        // 3 gives OEM23757.
        rs.addText(QStringLiteral("OEM%1").arg(r * 7919 % 100000));
        rs.addText(QString::fromUtf8(kBrands[r % 8]));
        rs.addText(QString::fromLatin1(kStates[r % 8]));
        // Uses entries 0 to 13 of GridIcons::purchaseCodes().
        rs.addText(GridIcons::purchaseCodes()[r % 14]);
        // This cell and the next two are small integers (0–2, 0/1 on every fifth row, 0/1
        // alternating) for the icon-mapped columns set up in addColumns.
        rs.addInt(r % 3);
        rs.addInt(r % 5 == 0 ? 1 : 0);
        rs.addInt(r % 2);
        // Each row is 37 seconds after the one before, so 100,000 rows span 3,700,000 s, about
        // 42.8 days.
        rs.addDateTime(base.addSecs(qint64(r) * 37));
        for (int i = 0; i < 10; ++i)
            rs.addDouble((r % 1000) * 1.37 + i * 0.25);
        for (int i = 0; i < 10; ++i)
            rs.addInt((r * (i + 3)) % 5000 - 100);
        // One description cell in four is null. Because the choice is (r + i) % 4, the null
        // columns shift from row to row: row 0 has nulls in ACIKLAMA0, 4 and 8.
        for (int i = 0; i < 10; ++i)
            if ((r + i) % 4 == 0)
                rs.addNull();
            else
                rs.addText(QStringLiteral("açıklama %1-%2").arg(i).arg(r % 311));
        // Closes the row after its 40 cells.
        rs.endRow();
    }
    return rs;
}

// Binds grid columns to makeResult's fields by position: 0–9 the named fields, 10–19 FIYAT, 20–29
// MIKTAR and 30 on ACIKLAMA. main later hides columns 20–39 by index and exports 0–19, so it
// depends on this order.
void addColumns(GridView* v, int count)
{
    const QStringList fields = {"stok_kodu", "stok_adi", "uretici_kodu", "Marka", "stok_durum", "STOKICON",
                                "muadil", "KAMPANYA", "IMG", "KAYIT_TARIHI"};
    for (int i = 0; i < count; ++i) {
        if (i < fields.size()) {
            // The field name doubles as the caption, and the width is 90.
            GridColumn* c = KolonEkle(v, fields[i], fields[i], 90);
            // Five of the named fields get an icon map and KAYIT_TARIHI gets a date format.
            // stok_kodu, stok_adi, uretici_kodu and Marka get no extra setting.
            if (fields[i] == "stok_durum")
                c->setIconMap(GridIconMap::stockStates());
            else if (fields[i] == "STOKICON")
                c->setIconMap(GridIconMap::purchaseBasket());
            else if (fields[i] == "muadil")
                c->setIconMap(GridIconMap::equivalents());
            else if (fields[i] == "KAMPANYA")
                c->setIconMap(GridIconMap::campaigns());
            else if (fields[i] == "IMG")
                c->setIconMap(GridIconMap::flag("resim"));
            else if (fields[i] == "KAYIT_TARIHI")
                c->setFormat("dd.mm.yyyy");
        } else if (i < 20) {
            // i - 10 maps grid columns 10–19 onto FIYAT0–FIYAT9, e.g. column 13 shows FIYAT3 under
            // the caption "Fiyat 3".
            ParaKolonEkle(v, QStringLiteral("Fiyat %1").arg(i - 10), QStringLiteral("FIYAT%1").arg(i - 10),
                          RepositoryCurrencyItem2(), 80);
        } else if (i < 30) {
            // Columns 20–29 map onto MIKTAR0–9 as Number columns of width 70.
            v->addColumn(QStringLiteral("Miktar %1").arg(i - 20), QStringLiteral("MIKTAR%1").arg(i - 20), 70,
                         GridColumnKind::Number, ",0.;-,0.");
        } else {
            // With count = 40 this covers columns 30–39, which map to ACIKLAMA0–9.
            KolonEkle(v, QStringLiteral("Açıklama %1").arg(i - 30), QStringLiteral("ACIKLAMA%1").arg(i - 30), 110);
        }
    }
}

// The same cells written with libxlsxwriter alone: what the grid export is measured against.
double plainExport(const db::RowSet& rs, const QStringList& fields, const QString& path)
{
    // The timer runs from creating the workbook to closing it, so writing the file is included, as
    // it is for the grid export it is compared with.
    QElapsedTimer t;
    t.start();
    lxw_workbook_options opt{};
    // In constant_memory mode libxlsxwriter flushes each row to disk as it goes, and rows must be
    // written in increasing order, which the row loop does. use_zip64 lets the archive grow past
    // the plain zip size limits.
    opt.constant_memory = LXW_TRUE;
    opt.use_zip64 = LXW_TRUE;
    // encodeName turns the path into the file system's 8-bit encoding for the C API.
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new_opt(name.constData(), &opt);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* money = workbook_add_format(wb);
    // money is used for Double cells and date for QDateTime cells. The other cell types carry no
    // format.
    format_set_num_format(money, "#,##0.00;\"-\"#,##0.00");
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd.mm.yyyy");
    std::vector<int> cols;
    for (int c = 0; c < fields.size(); ++c) {
        // Field names are resolved to column indexes once, outside the row loop. Row 0 holds the
        // raw field names as headers, so data begins at sheet row 1.
        cols.push_back(rs.columnIndex(fields[c]));
        worksheet_write_string(ws, 0, lxw_col_t(c), fields[c].toUtf8().constData(), nullptr);
    }
    for (int r = 0; r < rs.rowCount(); ++r) {
        for (size_t c = 0; c < cols.size(); ++c) {
            const QVariant v = rs.value(r, cols[c]);
            // Cells whose value is not valid are skipped, which leaves the sheet cell empty.
            if (!v.isValid())
                continue;
            // Doubles get the money format. Int and LongLong become plain numbers. QDateTime goes
            // through lxw_datetime with the date format. Anything else is written as a UTF-8
            // string.
            switch (v.typeId()) {
            case QMetaType::Double:
                worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(c), v.toDouble(), money);
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
                worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(c), v.toDouble(), nullptr);
                break;
            case QMetaType::QDateTime: {
                const QDateTime d = v.toDateTime();
                // lxw_datetime takes the parts one by one. Milliseconds are dropped, which loses
                // nothing here because makeResult only adds whole seconds.
                lxw_datetime x{d.date().year(), d.date().month(), d.date().day(), d.time().hour(), d.time().minute(),
                               double(d.time().second())};
                worksheet_write_datetime(ws, lxw_row_t(r + 1), lxw_col_t(c), &x, date);
                break;
            }
            default:
                worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), v.toString().toUtf8().constData(), nullptr);
            }
        }
    }
    // Writes out the finished archive and frees the workbook, so its cost is part of the figure.
    workbook_close(wb);
    return t.elapsed();
}

} // namespace

int main(int argc, char** argv)
{
    // Falls back to offscreen only when neither a platform nor an X display is set, so on a
    // desktop the grid paints in a real window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // At least 1 row. A non-numeric argument makes atoi return 0, which becomes 1.
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    std::printf("grid benchmark, %d rows\n", rows);

    // A baseline taken before the result exists. The memory figures are differences from it.
    const double rss0 = rssMb();
    QElapsedTimer t;
    t.start();
    db::RowSet result = makeResult(rows);
    // Whole milliseconds from elapsed(). The later figures use nsecsElapsed() to keep fractions.
    const double buildMs = t.elapsed();
    const double rssResult = rssMb();

    db::RowSetModel model;
    Grid grid(QStringLiteral("grdArama"));
    GridView* v = grid.view();
    // All 40 columns exist before the model is bound, so the load figure measures binding to an
    // already configured view.
    addColumns(v, 40);
    // A fixed size keeps the first paint and the scroll page size the same from run to run.
    grid.resize(1600, 900);
    t.restart();
    // The load figure covers both handing the result to the model and binding the model to the
    // view.
    model.setRowSet(result);
    v->setSourceModel(&model);
    const double loadMs = t.nsecsElapsed() / 1e6;
    t.restart();
    // grab() renders the widget right away, so the first paint is timed without waiting for the
    // event loop.
    grid.show();
    const QPixmap first = grid.grab();
    const double paintMs = t.nsecsElapsed() / 1e6;
    QApplication::processEvents(); // exposed, so that repaint() paints
    const double rssGrid = rssMb();
    std::printf("result 40 columns: build %.0f ms, %.1f MB\n", buildMs, rssResult - rss0);
    std::printf("model load (bind to grid): %.1f ms\n", loadMs);
    std::printf("first paint (1600x900): %.1f ms\n", paintMs);
    std::printf("memory: grid on top of the result %.1f MB, process %.1f MB\n", rssGrid - rssResult, rssGrid);

    // footer over all rows
    AltToplamEkle(v, "FIYAT0", "Toplam", 1, ",0.00;-,0.00");
    // A second footer item on stok_kodu. Only summaries()[0], the FIYAT0 total, is timed below.
    AltToplamEkle(v, "stok_kodu", "Adet", 4, "");
    t.restart();
    // The timer starts after both footer items exist and stops once the first item's text has been
    // read, so it covers whatever work text() does.
    const QString total = v->summaries()[0]->text();
    std::printf("footer sum over all rows: %.1f ms (%s)\n", double(t.nsecsElapsed()) / 1e6, qPrintable(total));

    // scrolling: one page at a time down the whole list, each step painted
    QScrollBar* sb = v->verticalScrollBar();
    // Spreads 300 steps over the scroll range with stride = maximum / 300, at least 1, e.g. a
    // maximum of 99,970 gives a stride of 333.
    const int steps = 300;
    const int stride = std::max(1, sb->maximum() / steps);
    t.restart();
    int painted = 0;
    // Stops after 300 paints or at the end of the range, whichever comes first, so `painted` can
    // be below 300 on short lists.
    for (int pos = 0; pos <= sb->maximum() && painted < steps; pos += stride, ++painted) {
        // repaint() paints right away, unlike update(), so each step's paint falls inside the
        // timed loop.
        sb->setValue(pos);
        v->viewport()->repaint();
    }
    const double scrollMs = t.nsecsElapsed() / 1e6;
    std::printf("scrolling: %d painted page jumps over %d rows, %.2f ms per step\n", painted, v->rowCount(),
                scrollMs / std::max(1, painted));
    t.restart();
    for (int i = 0; i < 200; ++i) {
        // Moves up by row 0's height from where the page jumps stopped. QScrollBar::setValue
        // clamps at the minimum, so any steps past the top repaint the same position.
        sb->setValue(sb->value() - v->rowHeight(0));
        v->viewport()->repaint();
    }
    std::printf("scrolling: row by row, %.2f ms per step\n", t.nsecsElapsed() / 1e6 / 200.0);
    // "scroll" as the second argument ends the run here, leaving only the grid and scrolling
    // figures for a profiler.
    if (argc > 2 && QByteArray(argv[2]) == "scroll")
        return 0;

    // Multi-select is switched on before selectAll, and the timed figure includes reading the
    // selection back.
    v->setMultiSelect(true);
    t.restart();
    v->selectAll();
    const qsizetype selected = v->selectedRows().size();
    std::printf("select all and read the selection (%lld rows): %.1f ms\n", qlonglong(selected), t.nsecsElapsed() / 1e6);
    // The export starts with no rows selected.
    v->clearSelection();

    // export of 20 columns: the grid against plain libxlsxwriter on the same cells
    QTemporaryDir dir;
    // Hides MIKTAR and ACIKLAMA so the grid export works on the 20 columns given to the plain
    // export.
    for (int i = 20; i < 40; ++i)
        v->column(i)->setVisible(false);
    QStringList fields;
    // Fields are taken from the grid's first 20 columns, so both exports write the same fields in
    // the same order.
    for (int i = 0; i < 20; ++i)
        fields << v->column(i)->field();
    // The plain export runs first. Both files go into the temporary directory, which is deleted
    // when `dir` goes out of scope.
    const double plainMs = plainExport(result, fields, dir.filePath("plain.xlsx"));
    t.restart();
    const ExcelExportResult r = ExportGridToXlsx(*v, dir.filePath("grid.xlsx"));
    const double gridMs = t.elapsed();
    // The denominator is at least 1 ms so the ratio cannot divide by zero. A goal of 1.30 allows
    // the grid to be at most 30% slower than the plain export.
    std::printf("export %d x 20 cells: grid %.0f ms, plain libxlsxwriter %.0f ms, ratio %.2f (goal <= 1.30)%s\n", rows,
                gridMs, plainMs, gridMs / std::max(1.0, plainMs), r.ok ? "" : " FAILED");
    std::printf("export file sizes: grid %.1f MB, plain %.1f MB\n", QFileInfo(dir.filePath("grid.xlsx")).size() / 1048576.0,
                QFileInfo(dir.filePath("plain.xlsx")).size() / 1048576.0);
    std::printf("process memory at the end: %.1f MB\n", rssMb());
    // The exit status is 1 when the grid export reports failure.
    return r.ok ? 0 : 1;
}
