// Spreadsheet export: the written XLSX is opened again (unzip + XML) and its cells checked.
#include "ui/ExcelExport.h"
#include "ui/Grid.h"
#include "ui/GridBuilders.h"
#include "test_grid_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace liste;
using gridtest::Table;

namespace {

// One cell of sheet1.xml as readSheet collects it.
struct Cell {
    QString type;   // t attribute: "", "n", "b", "inlineStr", "s", "str"
    QString value;  // <v> or the inline text
    QString format; // number format code of its style
};

// Relies on the unzip tool on PATH; "-p" writes the entry to standard output. If the tool or the
// entry is missing, the result is empty and readSheet returns no cells, which the round-trip
// test's ASSERT catches.
QByteArray unzipEntry(const QString& file, const QString& entry)
{
    QProcess p;
    p.start("unzip", {"-p", file, entry});
    // Waits at most 30 seconds.
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// The cells of the first sheet by cell reference, with their number formats resolved.
QHash<QString, Cell> readSheet(const QString& file)
{
    // Built-in format ids 0 and 14 are not declared in styles.xml, so they are seeded here. Ids
    // the file does declare are added from its numFmt elements.
    QHash<int, QString> numFmts = {{0, "General"}, {14, "mm-dd-yy"}};
    // The numFmtId of each cellXfs xf, in file order, so a cell's s attribute indexes straight
    // into this list.
    QList<int> xfFormats;
    QXmlStreamReader styles(unzipEntry(file, "xl/styles.xml"));
    // cellStyleXfs also holds xf elements; this flag keeps them out, so the indexes stay aligned
    // with s.
    bool inCellXfs = false;
    while (!styles.atEnd()) {
        styles.readNext();
        if (styles.isStartElement() && styles.name() == u"numFmt")
            numFmts[styles.attributes().value("numFmtId").toInt()] = styles.attributes().value("formatCode").toString();
        else if (styles.isStartElement() && styles.name() == u"cellXfs")
            inCellXfs = true;
        else if (styles.isEndElement() && styles.name() == u"cellXfs")
            inCellXfs = false;
        else if (inCellXfs && styles.isStartElement() && styles.name() == u"xf")
            xfFormats << styles.attributes().value("numFmtId").toInt();
    }

    QHash<QString, Cell> cells;
    QXmlStreamReader x(unzipEntry(file, "xl/worksheets/sheet1.xml"));
    QString ref;
    Cell cur;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"c") {
            ref = x.attributes().value("r").toString();
            cur = {};
            cur.type = x.attributes().value("t").toString();
            // A cell without an s attribute gives 0, the first xf.
            const int s = x.attributes().value("s").toInt();
            // An s past the end falls back to format id 0; an id missing from numFmts gives an
            // empty format.
            cur.format = numFmts.value(xfFormats.value(s, 0));
        } else if (x.isStartElement() && (x.name() == u"v" || x.name() == u"t")) {
            cur.value = x.readElementText();
        } else if (x.isEndElement() && x.name() == u"c") {
            // Stored at the closing tag, after the value was read. Cells the file never writes do
            // not appear, so tests check empty cells with contains().
            cells.insert(ref, cur);
        }
    }
    return cells;
}

// GIZLI gets a hidden column and EXTRA none, so the grid shows 9 of these 11 fields.
const QStringList kFields = {"stok_kodu", "stok_adi", "GIZLI", "MIKTAR", "FIYAT", "TARIH", "KAYIT", "ONAY",
                             "DURUM", "RESIM", "EXTRA"};

std::vector<std::vector<QVariant>> rows()
{
    // The rows mix values the export must convert or drop. They include NULLs, an empty string and
    // "abc" where numbers belong, and the comma-decimal text "12,5". They also include a date
    // written as text, true in a 0/1 column, the unknown icon code "XXX" and picture bytes.
    return {
        {"A-100", "BALATA ÖN ÇİFT ığüşöç", "x", 1500, 1234.5, QDate(2026, 3, 4), QDateTime(QDate(2026, 3, 4), QTime(13, 30)),
         1, "1VAR", QByteArray("\xff\xd8"), "e1"},
        {"B-200", QVariant(), "y", QString(), QStringLiteral("12,5"), QVariant(), QDateTime(QDate(2026, 3, 5), QTime(0, 0)),
         0, "XXX", QVariant(), QVariant()},
        {"C-300", "Işık", "z", -2, QStringLiteral("abc"), QStringLiteral("2026-03-06"), QVariant(), true, "5YOK", QVariant(),
         "e3"},
    };
}

struct ExportFixture : ::testing::Test {
    QTemporaryDir dir;
    Table table{kFields, rows()};
    Grid grid{QStringLiteral("grdSepet")};
    GridView* v = grid.view();

    void SetUp() override
    {
        v->setSourceModel(&table);
        KolonEkle(v, "Stok Kodu", "stok_kodu", 90);
        KolonEkle(v, "Ürün Adı", "stok_adi", 200);
        KolonEkle(v, "Gizli", "GIZLI", 50)->setVisible(false);
        v->addColumn("Miktar", "MIKTAR", 60, GridColumnKind::Number, ",0.;-,0.");
        ParaKolonEkle(v, "Fiyat", "FIYAT", RepositoryCurrencyItem2(), 80);
        v->addColumn("Tarih", "TARIH", 80, GridColumnKind::Text, "dd.mm.yyyy");
        KolonEkle(v, "Kayıt", "KAYIT", 120);
        v->addColumn("Onay", "ONAY", 40, GridColumnKind::CheckBox);
        v->addColumn("Stok Durumu", "DURUM", 40)->setIconMap(GridIconMap::stockStates());
        v->addColumn("Resim", "RESIM", 40, GridColumnKind::Picture);
        AltToplamEkle(v, "FIYAT", "Toplam", 1, ",0.00;-,0.00");
    }
    // Hooks that answer the file question with a fixed name. When given places to store them, they
    // also record the filter that was offered and each error shown. An empty name is how a test
    // cancels.
    ExcelExportHooks answering(const QString& name, QStringList* errors = nullptr, QString* filter = nullptr)
    {
        ExcelExportHooks h;
        // The pointers are captured by value, so the caller's list and string must outlive the
        // export call.
        h.askFileName = [=](QWidget*, const QString& f) {
            if (filter)
                *filter = f;
            return name;
        };
        h.showError = [=](const QString& m) {
            if (errors)
                *errors << m;
        };
        return h;
    }
};

TEST_F(ExportFixture, RoundTripKeepsNativeTypesFormatsAndTurkishText)
{
    QString filter;
    QStringList errors;
    // "sepet.xls" is chosen, but the export writes "sepet.xlsx" and returns that path.
    const QString written = SaveToExcel(&grid, answering(dir.filePath("sepet.xls"), &errors, &filter));
    // The question receives the pipe-separated filter, not the Qt form that QtFileFilter produces.
    EXPECT_EQ(filter, "Excel  (*.xls)|*.xls");
    EXPECT_EQ(written, dir.filePath("sepet.xlsx"));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("sepet.xls")));
    ASSERT_TRUE(QFile::exists(written));
    // Hidden files are listed too, so a leftover work file would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sepet.xlsx"}); // no work files

    const QHash<QString, Cell> c = readSheet(written);
    ASSERT_FALSE(c.isEmpty());
    // header row: captions of the visible columns, hidden "Gizli" left out
    const QStringList header = {"Stok Kodu", "Ürün Adı", "Miktar", "Fiyat", "Tarih", "Kayıt", "Onay", "Stok Durumu", "Resim"};
    // 'A' + i gives the column letter, which holds while there are fewer than 27 columns.
    for (int i = 0; i < header.size(); ++i)
        EXPECT_EQ(c.value(QString(QChar('A' + i)) + "1").value, header[i]) << i;
    EXPECT_FALSE(c.contains("J1"));

    struct Expect { const char* ref; const char* type; const char* value; const char* format; };
    // A date cell holds its day serial: the first row's date is 46085, and 13:30 adds 13.5 / 24 =
    // 0.5625. Midnight on the next day gives a whole 46086 and takes the date-only format. The
    // grid's ",0.;-,0." comes out as "#,##0;"-"#,##0". D5 is 1234.5 + 12.5 = 1247.
    const Expect expected[] = {
        {"A2", "inlineStr", "A-100", nullptr},
        {"B2", "inlineStr", "BALATA ÖN ÇİFT ığüşöç", nullptr},
        {"C2", "", "1500", "#,##0;\"-\"#,##0"},
        {"C4", "", "-2", "#,##0;\"-\"#,##0"},
        {"D2", "", "1234.5", "#,##0.00;\"-\"#,##0.00"},
        {"D3", "", "12.5", "#,##0.00;\"-\"#,##0.00"},   // numeric text becomes a number
        {"E2", "", "46085", "dd.mm.yyyy"},               // a date is a date
        {"E4", "", "46087", "dd.mm.yyyy"},               // date text under a date format too
        {"F2", "", "46085.5625", "dd.mm.yyyy hh:mm:ss"},
        {"F3", "", "46086", "dd.mm.yyyy"},
        {"G2", "b", "1", nullptr},
        {"G3", "b", "0", nullptr},
        {"G4", "b", "1", nullptr},
        {"H2", "inlineStr", "Var", nullptr},             // icon columns give the icon's meaning
        {"H4", "inlineStr", "Yok", nullptr},
        {"D5", "", "1247", "\"Toplam : \"#,##0.00;\"Toplam : \"\"-\"#,##0.00"}, // footer under its column
    };
    // Each listed cell must exist with its type and value; the format is compared only where one
    // is given. Of the cells expected empty below, B3, E3, F4 and I3 hold NULL, C3 an empty
    // string, D4 "abc", H3 the unknown code XXX and I2 picture bytes.
    for (const Expect& e : expected) {
        ASSERT_TRUE(c.contains(e.ref)) << e.ref;
        const Cell& cell = c[e.ref];
        EXPECT_EQ(cell.type.toStdString(), e.type) << e.ref;
        EXPECT_EQ(cell.value.toStdString(), e.value) << e.ref;
        if (e.format) {
            EXPECT_EQ(cell.format.toStdString(), e.format) << e.ref;
        }
    }
    // NULL, empty or non-numeric text where a number belongs, unknown icons and pictures: empty cells
    for (const char* empty : {"B3", "C3", "D4", "E3", "F4", "H3", "I2", "I3"})
        EXPECT_FALSE(c.contains(empty)) << empty;
    EXPECT_EQ(v->rowCount(), 3); // the grid is left as it was
}

TEST_F(ExportFixture, RowsFollowTheScreenOrderAndViewExportTakesEveryField)
{
    // Sorted descending on the screen, C-300 comes first and lands in row 2, A-100 last in row 4.
    v->sortBy("stok_kodu", Qt::DescendingOrder);
    // A name with no extension gets ".xlsx" appended.
    const QString sorted = SaveToExcel(v, answering(dir.filePath("sirali")));
    ASSERT_EQ(sorted, dir.filePath("sirali.xlsx"));
    const auto s = readSheet(sorted);
    EXPECT_EQ(s["A2"].value, "C-300");
    EXPECT_EQ(s["A4"].value, "A-100");

    // ExportViewToExcel takes the path directly, and the result is that path with ".xlsx", even
    // though these hooks would answer with an empty name.
    const QString all = ExportViewToExcel(v, dir.filePath("hepsi.xls"), answering({}));
    ASSERT_EQ(all, dir.filePath("hepsi.xlsx"));
    const auto c = readSheet(all);
    // Here the columns follow kFields order, A to K, and each header is the field name rather than
    // a caption.
    for (int i = 0; i < kFields.size(); ++i)
        EXPECT_EQ(c.value(QString(QChar('A' + i)) + "1").value, kFields[i]) << i; // hidden and unshown fields too
    EXPECT_EQ(c["C2"].value, "z");  // GIZLI, row order still the screen's
    EXPECT_EQ(c["K2"].value, "e3"); // EXTRA has no column at all
    // Row 4 is A-100 after the descending sort; its MIKTAR cell in column D still carries the
    // MIKTAR column's number format.
    EXPECT_EQ(c["D4"].format, "#,##0;\"-\"#,##0");
}

TEST_F(ExportFixture, FailuresAndCancelsWriteNothingAndKeepTheGrid)
{
    QStringList errors;
    // An empty answer returns an empty path and shows no error.
    EXPECT_EQ(SaveToExcel(&grid, answering({}, &errors)), ""); // the user cancelled the question
    EXPECT_TRUE(errors.isEmpty());

    // One folder does not exist, and /proc takes no new files; each case gives exactly one error,
    // naming the .xlsx file.
    for (const QString& bad : {QStringLiteral("/olmayan/klasor/rapor.xls"), QStringLiteral("/proc/rapor.xls")}) {
        errors.clear();
        EXPECT_EQ(SaveToExcel(&grid, answering(bad, &errors)), "") << bad.toStdString();
        ASSERT_EQ(errors.size(), 1) << bad.toStdString();
        EXPECT_TRUE(errors[0].startsWith("Excel dosyası kaydedilemedi : ")) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains("rapor.xlsx"));
    }
    EXPECT_EQ(v->rowCount(), 3);
    // Ten columns, the hidden one included.
    EXPECT_EQ(v->columnCount(), 10);

    // a cancelled large export leaves the older file as it was and no work file behind
    std::vector<std::vector<QVariant>> many;
    // 3000 rows, enough for two progress reports at 1024-row steps before the third would come.
    for (int i = 0; i < 3000; ++i)
        many.push_back({QString("K%1").arg(i), "ad", "g", i, i * 1.5, QVariant(), QVariant(), 0, "1VAR", QVariant(), QVariant()});
    table.setRows(many);
    const QString target = dir.filePath("eski.xlsx");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older export");
    old.close();
    std::vector<qint64> seen;
    ExcelExportHooks h = answering(target, &errors);
    // Called at 1024 and 2048 with total 3000. At 2048 the test "2048 < 2048" is false, and
    // returning false stops the export.
    h.progress = [&](qint64 done, qint64 total) {
        seen.push_back(done);
        EXPECT_EQ(total, 3000);
        return done < 2048;
    };
    errors.clear();
    EXPECT_EQ(SaveToExcel(&grid, h), "");
    EXPECT_TRUE(errors.isEmpty()); // cancelling is not a failure
    // The report that returned false is the last one; no further progress call follows the cancel.
    EXPECT_EQ(seen, (std::vector<qint64>{1024, 2048}));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "older export");
    // Only the old file remains: the cancelled run left no work file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"eski.xlsx"});

    // the same export run to its end replaces the older file
    h.progress = [](qint64, qint64) { return true; };
    EXPECT_EQ(SaveToExcel(&grid, h), target);
    // Row 3001 is the last one, the header plus 3000 rows, so it holds K2999.
    EXPECT_EQ(readSheet(target)["A3001"].value, "K2999");
}

TEST(ExportNames, ExtensionAndDialogFilter)
{
    // Cases: ".xls" is replaced and a missing extension is appended. An upper-case ".XLSX" keeps
    // its stem but gets a lower-case extension, and a dot in a folder name is not taken as an
    // extension. Backslash paths work the same, and an empty name stays empty.
    struct { const char* chosen; const char* written; } cases[] = {
        {"rapor.xls", "rapor.xlsx"},
        {"rapor", "rapor.xlsx"},
        {"RAPOR.XLSX", "RAPOR.xlsx"},
        {"/tmp/v1.2/rapor", "/tmp/v1.2/rapor.xlsx"},
        {"C:\\Belgeler\\sipariş.xls", "C:\\Belgeler\\sipariş.xlsx"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XlsxFileName(QString::fromUtf8(c.chosen)).toStdString(), c.written) << c.chosen;
    EXPECT_EQ(QtFileFilter(kExcelSaveFilter), "Excel  (*.xls)");
    // Each "caption|patterns" pair becomes "caption (patterns)", with the semicolons between
    // patterns turned into spaces.
    EXPECT_EQ(QtFileFilter("Metin|*.txt;*.csv"), "Metin (*.txt *.csv)");
}

} // namespace
