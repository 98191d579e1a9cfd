// The lookup window over the reference database: every kind with its caption, columns, widths, focus
// and rows; the filters as plain-text "contains" matches; choosing, cancelling and the export.
#include "basket/Rehber.h"
#include "common/Modal.h"
#include "common/TestPencere.h"
#include "core/sql/Customer.h"
#include "ui/Grid.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// Opens the lookup, runs the action on its window, returns what it answered.
QString rehber(AppContext& ctx, TRehberListType tur, const std::function<void(TBaseRehberForm&)>& eylem,
               const QStringList* kisit = nullptr, const TRehberDegerleri& degerler = {})
{
    // The handler runs once the lookup opens as a modal window. A window of any other type is
    // recorded as a failure and closed so the test cannot hang. After the action, a window still
    // on screen is dismissed through its btnHayir, so every call returns.
    onNextModal([eylem](QWidget* m) {
        auto* frm = qobject_cast<TBaseRehberForm*>(m);
        if (!frm) {
            ADD_FAILURE() << "not the lookup window";
            m->close();
            return;
        }
        eylem(*frm);
        if (frm->isVisible())
            frm->btnHayir->click();
    });
    // The answer starts as "<unset>" so the cancelling tests can prove that the lookup itself
    // wrote back an empty string. Without the marker, an answer that was never written would pass
    // those tests.
    QString sonuc = QStringLiteral("<unset>");
    // The restriction lines and the named values go straight through to the lookup. The modal
    // handler set above does all the work while this call is running.
    TRehber::RehberCreate(ctx, tur, true, sonuc, kisit, nullptr, degerler);
    return sonuc;
}

// Collects one field of every result row, in row order and as text, so a test can compare the
// shown codes with an expected list in a single check.
QStringList sutun(const TBaseRehberForm& f, const char* alan)
{
    QStringList out;
    const db::RowSet& r = f.satirlar();
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.value(i, QString::fromLatin1(alan)).toString();
    return out;
}

} // namespace

// Each kind: caption, width, one filter box and one column per field (name, caption, width), the focus,
// the neutral source, rows from the demo data, and the returned field of the chosen row.
TEST(Rehber, EveryKindShowsItsColumnsAndReturnsItsField)
{
    // The UI description of a kind and its SQL source are paired by the same index i. Both tables
    // must therefore keep one order, or the captions would be checked against the wrong fields.
    GirisliProgram g(kSalesman);
    // The table is given a row only when it is empty. This lets the kind that reads it meet the
    // "rows for every kind" assertion below without doubling rows on a reused database.
    g.p.db.exec(QStringLiteral("INSERT INTO TB_TAMAMLAYICI_URUN (aciklama) SELECT 'FREN SETİ' WHERE NOT EXISTS"
                               " (SELECT 1 FROM TB_TAMAMLAYICI_URUN)"));
    for (int i = 0; i < RehberTuruSayisi; ++i) {
        const auto tur = TRehberListType(i);
        const TRehberTuru& t = RehberTuru(tur);
        const sql::customer::RehberTuru& kaynak = sql::customer::RehberTurleri[i];
        SCOPED_TRACE(kaynak.tur);
        QString beklenen;
        const QString sonuc = rehber(g.ctx(), tur, [&](TBaseRehberForm& f) {
            EXPECT_EQ(f.windowTitle(), QString::fromUtf8(t.baslik));
            EXPECT_EQ(f.width(), t.genislik);
            const QStringList alanlar = QString::fromUtf8(kaynak.alanlar).split(QLatin1Char(','));
            ASSERT_EQ(f.filtreKutulari().size(), alanlar.size());
            ASSERT_EQ(f.grdRehberView->columnCount(), alanlar.size());
            for (int k = 0; k < alanlar.size(); ++k) {
                QLineEdit* kutu = f.filtreKutulari().at(k);
                EXPECT_EQ(kutu->objectName(), alanlar[k]);
                // Pairs of filter controls step down by 44 px, with each label 18 px above its
                // box. For example, k = 2 puts the label at y 128 and the box at y 146.
                EXPECT_EQ(kutu->geometry(), QRect(0, 58 + 44 * k, 173, 25));
                auto* etiket = f.findChild<QLabel*>(QStringLiteral("Label") + alanlar[k]);
                ASSERT_NE(etiket, nullptr);
                EXPECT_EQ(etiket->text(), QStringLiteral("  ") + QString::fromUtf8(t.kolonlar[size_t(k)].baslik));
                EXPECT_EQ(etiket->geometry(), QRect(0, 40 + 44 * k, 175, 22));
                EXPECT_EQ(f.grdRehberView->column(k)->field(), alanlar[k]);
                EXPECT_EQ(f.grdRehberView->column(k)->caption(), QString::fromUtf8(t.kolonlar[size_t(k)].baslik));
                EXPECT_EQ(f.grdRehberView->column(k)->width(), t.kolonlar[size_t(k)].genislik);
            }
            // Only kinds with a non-empty focus field are checked. QTRY_VERIFY waits because focus
            // is given after the window shows.
            if (*t.odak) {
                QTRY_VERIFY(QApplication::focusWidget() != nullptr);
                EXPECT_EQ(QApplication::focusWidget(), f.filtreKutusu(QString::fromLatin1(t.odak)));
            }
            EXPECT_TRUE(f.satirlar().isEmpty()); // nothing until the first search
            f.btnBul->click();
            // Only the start of the statement is fixed: the source's own field list and table.
            // Filters, restrictions and ordering may follow.
            EXPECT_TRUE(f.sonSorgu().startsWith(QStringLiteral("select ") + QString::fromUtf8(kaynak.alanlar) +
                                                QStringLiteral(" from ") + QString::fromUtf8(kaynak.tableName)));
            ASSERT_GT(f.satirlar().rowCount(), 0) << "the demo data has rows for every kind";
            // Focusing the last row rather than the first shows that the answer comes from the
            // focused row's return field, not from a default.
            f.grdRehberView->setFocusedRow(f.satirlar().rowCount() - 1);
            beklenen = f.satirlar().value(f.grdRehberView->focusedRow(), QString::fromUtf8(kaynak.returnField)).toString();
            f.btnEvet->click();
        });
        // A non-empty expectation proves that the action ran and that the return field held a
        // value, so the equality below is not two empty strings.
        EXPECT_FALSE(beklenen.isEmpty());
        EXPECT_EQ(sonuc, beklenen);
    }
}

// Filters are case- and letter-tolerant "contains" matches, all of them together, in the sort order,
// with the restriction lines after them.
TEST(Rehber, FiltersAreCombinedContainsMatchesInSortOrder)
{
    GirisliProgram g(kSalesman);
    // Three customers get names that differ in case and in Turkish letters. The lower-case
    // "cağlar" matches all three, and "izmi" then keeps only the two in İzmir, whichever way it is
    // written.
    g.p.db.exec(QString::fromUtf8("UPDATE TB_CARISABIT SET CARI_ISIM = 'ÇAĞLAR İŞLEM OTO', IL = 'İZMİR' WHERE CARI_KOD = 'C00003';"
                                  "UPDATE TB_CARISABIT SET CARI_ISIM = 'ÇAĞLAR OTOMOTİV', IL = 'ANKARA' WHERE CARI_KOD = 'C00009';"
                                  "UPDATE TB_CARISABIT SET CARI_ISIM = 'çağlar yedek', IL = 'İzmir' WHERE CARI_KOD = 'C00011'"));
    // The salesman's own restriction is passed in. The statement must end with it after any
    // filters and before ORDER BY cari_kod.
    const QStringList kisit = g.ctx().ProgramUser().PlasiyerCariKisit;
    rehber(g.ctx(), rbCari, [](TBaseRehberForm& f) {
        f.filtreKutusu("cari_isim")->setText(QString::fromUtf8("cağlar"));
        f.btnBul->click();
        EXPECT_EQ(sutun(f, "cari_kod"), (QStringList{"C00003", "C00009", "C00011"}));
        f.filtreKutusu("il")->setText(QString::fromUtf8("izmi"));
        f.btnBul->click();
        EXPECT_EQ(sutun(f, "cari_kod"), (QStringList{"C00003", "C00011"}));
        f.filtreKutusu("il")->clear();
        f.filtreKutusu("cari_isim")->clear();
        f.btnBul->click();
        // No filter: the whole source in the sort order, within the salesman's restriction.
        const QStringList kodlar = sutun(f, "cari_kod");
        // Comparing with a sorted copy checks the sort order without fixing the exact set of demo
        // customers.
        QStringList sirali = kodlar;
        sirali.sort();
        EXPECT_EQ(kodlar, sirali);
        EXPECT_GE(kodlar.size(), 12);
        for (const QString& p : sutun(f, "PLASIYER_KODU"))
            EXPECT_EQ(p, QStringLiteral("PLS01"));
        EXPECT_TRUE(f.sonSorgu().endsWith(QStringLiteral("AND PLASIYER_KODU = 'PLS01'\n ORDER BY cari_kod")));
    }, &kisit);
}

// Typed text never changes the statement and matches as plain text, wildcards and quotes included.
TEST(Rehber, HostileFilterTextMatchesAsPlainText)
{
    GirisliProgram g(kStaff);
    const QString uzun(1000, QLatin1Char('A'));
    // Eight X rows carry wildcard characters, quotes, comment markers, Turkish letters and a
    // 1000-character name, one target for each hostile input below.
    g.p.db.exec(QString::fromUtf8("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES"
                                  " ('X1', 'ALFA %50 OTO'), ('X2', 'ALFA_50 OTO'), ('X3', 'ALFA [50] OTO'),"
                                  " ('X4', 'O''NEIL OTO'), ('X5', 'BETA -- ; OTO'), ('X6', 'GÜNEŞ İŞ OTO'),"
                                  " ('X7', 'ALFA 150 OTO'), ('X8', '") + uzun + QStringLiteral("')"));
    // Every input must leave this exact text. The typed value is only bound as :FILTRE1 inside
    // dbo.af_EngChange with ESCAPE '\', so "%50" finds only X1 while "50" finds four rows, and a
    // long name followed by "%" finds nothing.
    const QString statementOnce = QStringLiteral("select cari_kod,cari_isim,KOSUL_KODU from VW_CARI where 1=1\n"
                                                 " and dbo.af_EngChange(cari_isim,'') LIKE dbo.af_EngChange(:FILTRE1,'')"
                                                 " ESCAPE '\\'\n AND cari_kod LIKE 'X%'\n ORDER BY cari_kod");
    struct Case {
        QString yazilan;
        QString beklenen;
    } cases[] = {
        {"%50", "X1"},
        {"_50", "X2"},
        {"[50]", "X3"},
        {"[5", "X3"},
        {"o'neil", "X4"},
        {"'", "X4"},
        {"-- ;", "X5"},
        {";", "X5"},
        {"'; DELETE FROM TB_CARISABIT; --", ""},
        {"' OR '1'='1", ""},
        {QString::fromUtf8("güneş iş"), "X6"},
        {QString::fromUtf8("GUNES IS"), "X6"},
        {uzun, "X8"},
        {uzun + QLatin1Char('%'), ""},
        {"50", "X1,X2,X3,X7"},
    };
    // The restriction keeps the search to the X rows, so demo customers cannot appear in the
    // expected lists.
    const QStringList kisit{QStringLiteral(" AND cari_kod LIKE 'X%'")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yazilan.left(40).toStdString());
        rehber(g.ctx(), rbMusteri, [&](TBaseRehberForm& f) {
            f.filtreKutusu("cari_isim")->setText(c.yazilan);
            f.btnBul->click();
            EXPECT_TRUE(f.sorguAcik());
            EXPECT_EQ(f.sonSorgu(), statementOnce);
            EXPECT_EQ(sutun(f, "cari_kod").join(QLatin1Char(',')), c.beklenen);
        }, &kisit);
    }
    // All eight rows are still there after every hostile search, so no typed text ran as a
    // statement.
    EXPECT_EQ(g.p.db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_CARISABIT WHERE CARI_KOD LIKE 'X%'")), "8");
}

TEST(Rehber, ChoosingCancellingAndKeys)
{
    GirisliProgram g(kSalesman);
    {
        SCOPED_TRACE("a choice with an empty list keeps the window open");
        // Choosing before any search, or from an empty result, leaves the window open. The helper
        // then dismisses it, and the answer is an empty string.
        const QString sonuc = rehber(g.ctx(), rbCari, [](TBaseRehberForm& f) {
            f.btnEvet->click();
            EXPECT_TRUE(f.isVisible()); // nothing searched yet
            f.filtreKutusu("cari_kod")->setText(QStringLiteral("YOK-BOYLE-CARI"));
            f.btnBul->click();
            EXPECT_TRUE(f.satirlar().isEmpty());
            f.btnEvet->click();
            QTest::keyClick(f.grdRehberView, Qt::Key_Return);
            EXPECT_TRUE(f.isVisible());
        });
        EXPECT_EQ(sonuc, QString());
    }
    {
        SCOPED_TRACE("Enter in a filter box searches, Enter in the grid chooses");
        const QString sonuc = rehber(g.ctx(), rbCari, [](TBaseRehberForm& f) {
            f.filtreKutusu("cari_kod")->setFocus();
            f.filtreKutusu("cari_kod")->setText(QStringLiteral("C00005"));
            // Enter in a filter box runs the search and moves focus to the grid. A second Enter
            // there chooses the single row.
            QTest::keyClick(f.filtreKutusu("cari_kod"), Qt::Key_Return);
            ASSERT_EQ(f.satirlar().rowCount(), 1);
            EXPECT_TRUE(f.isVisible());
            EXPECT_TRUE(f.grdRehberView->hasFocus());
            QTest::keyClick(f.grdRehberView, Qt::Key_Return);
        });
        EXPECT_EQ(sonuc, QStringLiteral("C00005"));
    }
    {
        SCOPED_TRACE("Esc cancels");
        const QString sonuc = rehber(g.ctx(), rbCari, [](TBaseRehberForm& f) {
            f.btnBul->click();
            // Esc after a search still gives an empty answer, even though rows were shown.
            QTest::keyClick(&f, Qt::Key_Escape);
        });
        EXPECT_EQ(sonuc, QString());
    }
    {
        SCOPED_TRACE("double-click chooses the row");
        const QString sonuc = rehber(g.ctx(), rbMusteri, [](TBaseRehberForm& f) {
            f.filtreKutusu("cari_kod")->setText(QStringLiteral("C00007"));
            f.btnBul->click();
            ASSERT_EQ(f.satirlar().rowCount(), 1);
            // The first cell's rectangle gives a point inside the row for the double-click.
            const QRect r = f.grdRehberView->visualRect(f.grdRehberView->model()->index(0, 0));
            QTest::mouseDClick(f.grdRehberView->viewport(), Qt::LeftButton, {}, r.center());
        });
        EXPECT_EQ(sonuc, QStringLiteral("C00007"));
    }
}

// The group restriction's value is bound, so a quote in a group code cannot break the statement.
TEST(Rehber, BoundRestrictionValues)
{
    GirisliProgram g(kCustomer);
    // The quote in G'1 would end a literal in the statement text. The two customers must come back
    // only if the value is bound by the name AYNICARI taken from the values argument.
    g.p.db.exec(QStringLiteral("UPDATE TB_CARISABIT SET AYNICARI = 'G''1' WHERE CARI_KOD IN ('C00001', 'C00030')"));
    const QStringList kisit{QString::fromUtf8(sql::customer::AyniCariKisitiBagli)};
    rehber(g.ctx(), rbMusteri, [](TBaseRehberForm& f) {
        f.btnBul->click();
        EXPECT_EQ(sutun(f, "cari_kod"), (QStringList{"C00001", "C00030"}));
    }, &kisit, {{QStringLiteral("AYNICARI"), QStringLiteral("G'1")}});
}

TEST(Rehber, ExportsTheRowsToASpreadsheet)
{
    GirisliProgram g(kSalesman);
    QTemporaryDir dir;
    const QString hedef = dir.filePath(QStringLiteral("cariler.xls"));
    rehber(g.ctx(), rbCari, [&](TBaseRehberForm& f) {
        f.btnBul->click();
        // The hooks replace the file dialog, the error box and the progress callback. The filter
        // must be the shared save filter, any error fails the test, and returning true lets the
        // export go on.
        f.excelHooks.askFileName = [&](QWidget*, const QString& filter) {
            EXPECT_EQ(filter, liste::kExcelSaveFilter);
            return hedef;
        };
        f.excelHooks.showError = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        f.excelHooks.progress = [](qint64, qint64) { return true; };
        EXPECT_EQ(f.mnExcel->text(), QStringLiteral("Excel'e Aktar"));
        f.mnExcel->trigger();
    });
    // The test asks for a .xls name but expects the file written under the same name with .xlsx.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("cariler.xlsx"))));
}
