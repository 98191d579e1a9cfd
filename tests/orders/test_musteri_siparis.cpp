// The two order-balance windows over the reference database: the open orders of a product across
// customers, and the open orders of the current customer, with the sums of the three quantities.
#include "common/Modal.h"
#include "common/TestPencere.h"
#include "ui/Grid.h"
#include "db/RowSetModel.h"
#include "orders/MusteriSiparis.h"

#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

double toplam(const liste::GridView* v, const char* alan)
{
    double t = 0;
    for (int i = 0; i < v->rowCount(); ++i)
        t += v->value(i, QString::fromLatin1(alan)).toDouble();
    return t;
}

// Collects the column captions in display order, so comparing the result against a list checks
// both the names and their order.
QStringList basliklar(const liste::GridView* v)
{
    QStringList out;
    for (int i = 0; i < v->columnCount(); ++i)
        out << v->column(i)->caption();
    return out;
}

// Checks the grid's footer: there must be exactly three summaries, each must equal the sum
// recomputed from the rows, and the remaining total must be ordered minus delivered (for example 5
// ordered and 2 delivered leave 3).
void toplamlarTutar(const liste::GridView* v)
{
    // ASSERT_EQ here returns from this helper only, so a wrong summary count skips the per-summary
    // checks while the calling test carries on.
    ASSERT_EQ(v->summaries().size(), 3u);
    for (const auto& s : v->summaries())
        EXPECT_NEAR(s->value().toDouble(), toplam(v, s->field().toLatin1().constData()), 1e-6) << s->field().toStdString();
    // Compares totals rather than single rows, so it also holds when the view's rows are grouped
    // or sorted differently.
    EXPECT_NEAR(toplam(v, "KALANMIK"), toplam(v, "STHAR_GCMIK") - toplam(v, "TESLIMMIK"), 1e-6);
}

} // namespace

TEST(MusteriSiparis, OpenOrdersOfOneProduct)
{
    GirisliProgram g(kSalesman);
    // Picks the product with the most lines passing the open-line filter used in these tests, so
    // the window shows as many rows as the data allows.
    const QString stok = g.p.db.scalar(QStringLiteral(
        "SELECT STOK_KODU FROM TBLSIPATRA WHERE STHAR_FTIRSIP = '6' AND STHAR_HTUR = 'H' AND STHAR_GCMIK > FIRMA_DOVTUT"
        " GROUP BY STOK_KODU ORDER BY COUNT(*) DESC LIMIT 1"));
    TfrmMusteriSiparis frm(g.ctx(), stok);
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Müşteri Sipariş Bakiyeleri"));
    const liste::GridView* v = frm.grdMusteriSiparisView;
    EXPECT_EQ(basliklar(v), (QStringList{"Tarih", "Fiş No", "Stok Kodu", "Cari İsim", "Sipariş Miktarı", "Teslim Miktarı",
                                         "Kalan Miktar"}));
    // Without rows, the per-row loop and the sums would pass with nothing checked.
    ASSERT_GT(v->rowCount(), 0);
    for (int i = 0; i < v->rowCount(); ++i)
        EXPECT_EQ(v->value(i, QStringLiteral("STOK_KODU")).toString(), stok);
    toplamlarTutar(v);
    // The spy exists before the click, so exactly one finished signal should be counted once
    // btnTamam closes the dialog.
    QSignalSpy kapandi(&frm, &QDialog::finished);
    frm.show();
    frm.btnTamam->click();
    EXPECT_EQ(kapandi.count(), 1);
}

TEST(MusteriSiparis, OpenOrdersOfTheCurrentCustomer)
{
    GirisliProgram g(kSalesman);
    // Same selection as above, grouped by customer code instead of product.
    const QString cari = g.p.db.scalar(QStringLiteral(
        "SELECT STHAR_CARIKOD FROM TBLSIPATRA WHERE STHAR_FTIRSIP = '6' AND STHAR_HTUR = 'H' AND STHAR_GCMIK > FIRMA_DOVTUT"
        " GROUP BY STHAR_CARIKOD ORDER BY COUNT(*) DESC LIMIT 1"));
    // This window's constructor takes only the context, so the customer must be loaded as current
    // before it is built.
    MusteriYukle(g.ctx(), cari, 1);
    TfrmMusteriSiparisCari frm(g.ctx());
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Müşteri bazında sipariş bakiyeleri"));
    const liste::GridView* v = frm.grdSiparisBakiyeView;
    EXPECT_EQ(basliklar(v), (QStringList{"Tarihi", "Stok Kodu", "Stok Adı", "Sipariş Miktarı", "Gönderilen Miktar",
                                         "Kalan Miktar"}));
    // The count is compared as text because scalar returns a string; it shows the window lists
    // every open line of this customer and nothing more.
    EXPECT_EQ(QString::number(v->rowCount()),
              g.p.db.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA WHERE STHAR_CARIKOD = '%1'"
                                           " AND STHAR_FTIRSIP = '6' AND STHAR_HTUR = 'H' AND STHAR_GCMIK > FIRMA_DOVTUT")
                                .arg(cari)));
    ASSERT_GT(v->rowCount(), 0);
    // Column 2 is "Stok Adı" in the caption list checked above.
    EXPECT_FALSE(v->displayText(0, v->column(2)).isEmpty()); // the product's name
    toplamlarTutar(v);
}

// From the search grid's menu: the product window only when the search has rows.
TEST(MusteriSiparis, MenuOpensTheProductWindowOnlyWithRows)
{
    GirisliProgram g(kSalesman);
    liste::GridView* arama = g.pencere.arama;
    db::RowSetModel model;
    // An empty model leaves the search grid with zero rows for the first menu call.
    arama->setSourceModel(&model);
    // No onNextModal handler is registered yet, so if a modal did open, nothing would close it.
    mmSiparisBakiyeClick(g.ctx(), g.w()); // no rows: nothing opens (a modal would block here)

    const QString stok = g.p.db.scalar(QStringLiteral(
        "SELECT STOK_KODU FROM TBLSIPATRA WHERE STHAR_FTIRSIP = '6' AND STHAR_HTUR = 'H' AND STHAR_GCMIK > FIRMA_DOVTUT"
        " LIMIT 1"));
    // Row 0 holds a code the query never returns and row 1 the real one; focusing row 1 shows the
    // handler uses the focused row, not the first.
    db::RowSet r({QStringLiteral("STOK_KODU")});
    r.appendRow({QStringLiteral("YOK")});
    r.appendRow({stok});
    model.setRowSet(r);
    arama->setFocusedRow(1);
    QString acilan;
    int satir = -1;
    // The callback runs when the next modal appears; it records what the window loaded and clicks
    // btnTamam so the blocking call returns.
    onNextModal([&](QWidget* m) {
        auto* f = qobject_cast<TfrmMusteriSiparis*>(m);
        ASSERT_NE(f, nullptr);
        acilan = f->grdMusteriSiparisView->value(0, QStringLiteral("STOK_KODU")).toString();
        satir = f->grdMusteriSiparisView->rowCount();
        f->btnTamam->click();
    });
    mmSiparisBakiyeClick(g.ctx(), g.w());
    // Only the focused row's code can produce this value, since row 0's code has no open lines.
    EXPECT_EQ(acilan, stok);
    EXPECT_GT(satir, 0);
}
