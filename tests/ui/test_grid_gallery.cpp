// A grid with every column kind, the settings colours, custom cell colours and a footer, painted
// offscreen: the pixels must show what the screens rely on. The picture is kept as
// <build>/testdata/grid-gallery.png for a look by eye.
#include "ui/Grid.h"
#include "ui/GridBuilders.h"
#include "test_grid_support.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QHeaderView>
#include <QPainter>
#include <gtest/gtest.h>

using namespace liste;
using gridtest::inked;
using gridtest::share;
using gridtest::Table;

namespace {

const QColor kGreen(121, 255, 121), kRed(255, 91, 91), kBlue(9, 154, 233);
const QColor kRenk1(255, 236, 160);

QByteArray jpegPicture()
{
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(QColor(40, 90, 200));
    QPainter p(&img);
    p.fillRect(16, 12, 32, 24, QColor(250, 200, 30));
    p.end();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return bytes;
}

// The balance colours of the search and basket grids.
GridCellStyle balanceColour(const GridRow& r, const GridColumn& c)
{
    bool ok = false;
    const double v = r.number(c.field(), &ok);
    if (!ok)
        return {}; // empty values leave the cell as it is
    if (v > 0)
        return {kGreen, Qt::black, {}};
    if (r.number("TSTOKDURUM") > 0)
        return {kBlue, Qt::black, {}};
    return {kRed, Qt::white, {}};
}

TEST(GridGallery, EveryKindColoursAndFooterPaintAsSpecified)
{
    const QByteArray pic = jpegPicture();
    Table rows({"IMG_DATA", "stok_kodu", "stok_adi", "NOTLAR", "stok_durum", "STOKICON", "muadil", "KAMPANYA",
                "STOK_BAKIYE", "TSTOKDURUM", "LISTE_FIAT", "sp_onay", "RENK1"},
               {
                   {pic, "A-100", "BALATA ÖN ÇİFT", "ilk not", "1VAR", "12", 1, 0, 12.0, 0, 1234.5, 1, 0},
                   {QVariant(), "B-200", "Işık müşürü", "ikinci", "5YOK", "3", 2, 1, 0.0, 0, 99.99, 0, 0},
                   {QVariant(), "C-300", "İğne yatağı", QVariant(), "3YOL", "134", 0, 2, -4.0, 1, QVariant(), 0, 1},
                   {QByteArray("not a picture"), "D-400", "Şaft", "dördüncü", "XXX", "1234", QVariant(), 0, QVariant(), 0,
                    QStringLiteral(""), 1, 0},
                   {QVariant(), "E-500", "Ölçer", "son", "2KRT", "4", 1, 0, 3.0, 0, 10.0, 0, 0},
               });
    Grid grid(QStringLiteral("grdArama"));
    GridView* v = grid.view();
    v->setSourceModel(&rows);
    v->setHeaderHeight(35);
    GridStyle style; // the built-in settings colours
    v->setGridStyle(style);

    v->addColumn("", "IMG_DATA", 60, GridColumnKind::Picture);
    KolonEkle(v, "STOK KODU", "stok_kodu", 70);
    KolonEkle(v, "ÜRÜN ADI", "stok_adi", 120);
    v->addColumn("Not", "NOTLAR", 70, GridColumnKind::Memo);
    v->addColumn("Stok", "stok_durum", 40)->setIconMap(GridIconMap::stockStates());
    auto large = GridIconMap::purchaseBasket();
    large->setSize(IconSize::Large);
    v->addColumn("Alım / Sepet", "STOKICON", 56)->setIconMap(large);
    v->addColumn("MUADİL", "muadil", 50)->setIconMap(GridIconMap::equivalents());
    v->addColumn("KMP", "KAMPANYA", 40)->setIconMap(GridIconMap::campaigns());
    GridColumn* balance = v->addColumn("BAKIYE", "STOK_BAKIYE", 70, GridColumnKind::Number, ",0.;-,0.");
    balance->setCellStyle(balanceColour);
    GridColumn* price = ParaKolonEkle(v, "LİSTE FİYATI", "LISTE_FIAT", RepositoryCurrencyItem2(), 180);
    v->addColumn("Onay", "sp_onay", 40, GridColumnKind::CheckBox);
    v->setRowStyle([](const GridRow& r) -> GridCellStyle {
        GridCellStyle s;
        if (r.number("KAMPANYA") > 0)
            s = {Qt::white, Qt::black, true};
        if (r.number("RENK1") == 1)
            s.background = kRenk1;
        return s;
    });
    AltToplamEkle(v, "LISTE_FIAT", "Toplam", 1, ",0.00;-,0.00");
    AltToplamEkle(v, "stok_kodu", "Adet", 4, "");
    grid.resize(860, 290);
    grid.show();
    v->setFocusedRow(4);
    QApplication::processEvents();

    const QImage img = grid.grab().toImage();
    const QString dir = qEnvironmentVariable("LISTE_TEST_DATA", QDir::currentPath());
    QDir().mkpath(dir);
    img.save(dir + "/grid-gallery.png");

    const QPoint origin = v->viewport()->mapTo(&grid, QPoint(0, 0));
    auto cell = [&](int row, const GridColumn* c) {
        return v->visualRect(v->model()->index(row, c->index())).translated(origin).adjusted(2, 2, -3, -3);
    };
    GridColumn* name = v->columnByField("stok_adi");

    // balance cells: green above zero, red otherwise, blue when the supplier has stock; empty left alone
    EXPECT_GT(share(img, cell(0, balance), kGreen), 0.6);
    EXPECT_GT(share(img, cell(1, balance), kRed), 0.6); // exactly 0 counts as none
    EXPECT_GT(share(img, cell(2, balance), kBlue), 0.6);
    EXPECT_GT(share(img, cell(3, balance), style.nextRow), 0.9);
    EXPECT_GT(share(img, cell(4, balance), kGreen), 0.6); // the cell colour wins over the selection

    // rows: alternating settings colours, row styles, selection
    EXPECT_GT(share(img, cell(0, name), style.firstRow), 0.6);
    EXPECT_GT(share(img, cell(1, name), Qt::white), 0.6);   // campaign row
    EXPECT_GT(share(img, cell(2, name), kRenk1), 0.6);      // colour class 1, later wins
    EXPECT_GT(share(img, cell(3, name), style.nextRow), 0.6);
    EXPECT_GT(share(img, cell(4, name), style.selection), 0.5);

    // icons: known values drawn, unknown ones ("XXX", "134", NULL) leave the bare background
    GridColumn* state = v->columnByField("stok_durum");
    GridColumn* purchase = v->columnByField("STOKICON");
    GridColumn* eq = v->columnByField("muadil");
    EXPECT_GT(inked(img, cell(0, state), style.firstRow), 40);
    EXPECT_EQ(inked(img, cell(3, state), style.nextRow), 0);
    EXPECT_GT(inked(img, cell(3, purchase), style.nextRow), 100); // large set
    EXPECT_EQ(inked(img, cell(2, purchase), kRenk1), 0);
    EXPECT_EQ(inked(img, cell(3, eq), style.nextRow), 0);
    EXPECT_GT(inked(img, cell(0, v->columnByField("IMG_DATA")), style.firstRow), 200); // the picture
    EXPECT_EQ(inked(img, cell(3, v->columnByField("IMG_DATA")), style.nextRow), 0);     // bad bytes: nothing
    EXPECT_EQ(inked(img, cell(3, price), style.nextRow), 0);                            // empty text: nothing

    // headers centred: ink sits around the middle of the caption cell
    const QHeaderView* header = v->horizontalHeader();
    const QPoint hOrigin = header->viewport()->mapTo(&grid, QPoint(0, 0));
    EXPECT_EQ(header->height(), 35);
    const QRect priceHeader(hOrigin.x() + header->sectionViewportPosition(price->index()), hOrigin.y(),
                            header->sectionSize(price->index()), header->height());
    const QColor headerBg = img.pixelColor(priceHeader.left() + 2, priceHeader.top() + 3);
    const QRect leftFifth = priceHeader.adjusted(2, 3, -priceHeader.width() * 4 / 5, -3);
    const QRect middle = priceHeader.adjusted(priceHeader.width() / 4, 3, -priceHeader.width() / 4, -3);
    EXPECT_GT(inked(img, middle, headerBg, 120), 20);
    EXPECT_EQ(inked(img, leftFifth, headerBg, 120), 0);

    // footer: the sum under the price column, the count under the code column
    EXPECT_EQ(v->summaries()[0]->text(), "Toplam : 1.344,49");
    EXPECT_EQ(v->summaries()[1]->text(), "Adet : 5");
    QWidget* footer = v->footer();
    ASSERT_TRUE(footer->isVisible());
    const QRect f = footer->geometry();
    const int px = origin.x() + v->columnViewportPosition(price->index());
    const QRect underPrice(px + 2, f.top() + 3, v->columnWidth(price->index()) - 5, f.height() - 6);
    const QRect underState(origin.x() + v->columnViewportPosition(state->index()) + 2, f.top() + 3,
                           v->columnWidth(state->index()) - 5, f.height() - 6);
    EXPECT_GT(inked(img, underPrice, style.footerBackground, 200), 30);
    EXPECT_EQ(inked(img, underState, style.footerBackground, 200), 0);

    // A footer text wider than its column runs on over the empty footer cells beside it: the
    // right-aligned sum to the left (over the balance), the left-aligned count to the right (over
    // the name); the cells in between stay empty.
    price->setWidth(60);
    v->columnByField("stok_kodu")->setWidth(30);
    QApplication::processEvents();
    const QImage dar = grid.grab().toImage();
    auto altinda = [&](const GridColumn* c) {
        return QRect(origin.x() + v->columnViewportPosition(c->index()) + 2, f.top() + 3, v->columnWidth(c->index()) - 5,
                     f.height() - 6);
    };
    EXPECT_GT(inked(dar, altinda(balance), style.footerBackground, 200), 30) << "the sum runs on to the left";
    EXPECT_GT(inked(dar, altinda(name), style.footerBackground, 200), 10) << "the count runs on to the right";
    EXPECT_EQ(inked(dar, altinda(state), style.footerBackground, 200), 0);
}

} // namespace
