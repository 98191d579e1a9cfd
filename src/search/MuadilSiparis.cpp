/*
 * Shows a modal grid of equivalent products for the group fMuadilID. Each row has a quantity box
 * and an "Ekle" button that puts the product into the current customer's basket, and a context
 * menu opens stock-movement windows. The caller sets the f-prefixed fields; FormShow reads them on
 * first show to run the query, fill the grid through Doldur and set column visibility and
 * captions. Kolon values index both kAlanlar and the grid columns, since columns are added in that
 * order. The grid widgets are kept in vectors by source row so btnEkleClick, Miktar and
 * EkleDugmesi can reach them.
 */
#include "search/MuadilSiparis.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/HataBildirimi.h"
#include "core/sql/Equivalents.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "search/BakiyeRengi.h"
#include "search/Resim.h"
#include "search/SepetSatiri.h"
#include "search/StokHareket.h"
#include "ui/Grid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

using liste::GridColumnKind;
using liste::GridIconMap;

namespace {

// Display formats for whole counts and for money, positive and negative sections separated by a
// semicolon.
constexpr const char* kAdet = ",0;-,0";
constexpr const char* kPara = ",0.00;-,0.00";

// The fields of the grid's columns in their order (the add button has none of its own).
const char* const kAlanlar[] = {"IMG", "STOK_KODU", "STOK_ADI", "MARKA", "URETICI_KODU", "br1_payda", "br2_payda",
                                "STOKICON", "STOK_DURUM", "STOK_DURUM1", "STOK_DURUM2", "STOK_BAKIYE",
                                "STOK_BAKIYE1", "STOK_BAKIYE2", "NETMALIYET", "KDVNETMALIYET", "MIKTAR", "EKLE"};

} // namespace

// Builds columns and menus only; no data is read until the dialog is first shown.
TfrmMuadilSiparis::TfrmMuadilSiparis(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmMuadilSiparis"));
    setWindowTitle(QStringLiteral("Muadil"));
    setModal(true);
    resize(1360, 420);
    model_ = new db::RowSetModel(this);

    grdMuadil = new liste::Grid(QStringLiteral("grdMuadil"), this);
    grdMuadilView = grdMuadil->view();
    liste::GridView* v = grdMuadilView;
    v->setSourceModel(model_);
    v->setHeaderHeight(25);
    // Sorting is off, so the order of the query result is the order of the rows.
    v->setSortingAllowed(false);
    // Takes the shared grid styles from the parent, or from the dialog itself without one.
    TStilDeposu::Al(parent ? parent : this)->GridaBagla(v);

    // Column object names carry the numeric Kolon value, for example grdMuadilViewKolon3 for the
    // fourth column, so controls can be found by position.
    auto kolon = [&](const char* baslik, Kolon k, int genislik, GridColumnKind tur = GridColumnKind::Text,
                     const char* bicim = "") {
        return v->addColumn(QString::fromUtf8(baslik), QString::fromLatin1(kAlanlar[k]), genislik, tur,
                            QString::fromLatin1(bicim), QStringLiteral("grdMuadilViewKolon%1").arg(int(k)));
    };
    // The picture column shows its icon by flag; grdMuadilDblClick opens a picture only for rows
    // whose IMG value is 1.
    kolon("Resim", kResim, 40)->setIconMap(GridIconMap::flag(QStringLiteral("resim")));
    kolon("Stok Kodu", kStokKodu, 110);
    kolon("Stok Adı", kStokAdi, 170);
    kolon("Marka", kMarka, 80);
    kolon("ORJİNAL KODU", kOrjinalKodu, 100);
    kolon("Min Sip", kMinSip, 55, GridColumnKind::Number, kAdet);
    kolon("Koli Adet", kKoliAdet, 65, GridColumnKind::Number, kAdet);
    kolon("Alım /Sepet", kAlimSepet, 75)->setIconMap(GridIconMap::purchaseBasket());
    kolon("Stok Durum", kStokDurum, 75)->setIconMap(GridIconMap::stockStates());
    kolon("Durum 1", kDurum1, 65)->setIconMap(GridIconMap::stockStates());
    kolon("Durum 2", kDurum2, 65)->setIconMap(GridIconMap::stockStates());
    for (Kolon k : {kBakiye, kBakiye1, kBakiye2}) {
        // The captions are indexed by the distance from kBakiye, which relies on the three balance
        // values being consecutive, as their order in kAlanlar suggests. FormShow replaces these
        // captions anyway.
        static const char* const basliklar[] = {"Bakiye", "Bakiye 1", "Bakiye 2"};
        kolon(basliklar[k - kBakiye], k, 75, GridColumnKind::Number, kAdet)->setCellStyle(arama::BakiyeRengi(false));
    }
    kolon("Net Maliyet", kNetMaliyet, 85, GridColumnKind::Money, kPara);
    kolon("KDV'li Net Maliyet", kKdvNetMaliyet, 120, GridColumnKind::Money, kPara);
    kolon("Miktar", kMiktar, 75, GridColumnKind::Number);
    kolon("", kEkle, 55);

    pmMuadil = new QMenu(this);
    pmMuadil->setObjectName(QStringLiteral("pmMuadil"));
    mnStokHareket = pmMuadil->addAction(QStringLiteral("Stok Hareket"));
    mnStokHareket->setObjectName(QStringLiteral("mnStokHareket"));
    mnCariStokHareket = pmMuadil->addAction(QStringLiteral("Cari Bazda Stok Hareket"));
    mnCariStokHareket->setObjectName(QStringLiteral("mnCariStokHareket"));
    connect(mnStokHareket, &QAction::triggered, this, [this] { HataSinirinda(this, [this] { mnStokHareketClick(); }); });
    connect(mnCariStokHareket, &QAction::triggered, this,
            [this] { HataSinirinda(this, [this] { mnCariStokHareketClick(); }); });
    // The menu opens at the click point mapped from the viewport to screen coordinates, whatever
    // row is focused.
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(v, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmMuadil->popup(grdMuadilView->viewport()->mapToGlobal(p)); });
    // Double clicks run inside the error boundary, so a failure is reported without closing the
    // dialog.
    connect(v, &liste::GridView::cellDoubleClicked, this, [this](int row, liste::GridColumn* c) {
        HataSinirinda(this, [this, row, c] { grdMuadilDblClick(row, c); });
    });

    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grdMuadil, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(btnKapat);
    l->addLayout(alt);
}

// The guard keeps the query from running again when the modal dialog is shown a second time.
void TfrmMuadilSiparis::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (gosterildi_)
        return;
    gosterildi_ = true;
    HataSinirinda(this, [this] { FormShow(); });
}

void TfrmMuadilSiparis::FormShow()
{
    // Also set here so a direct call blocks the later showEvent load.
    gosterildi_ = true;
    const TProgramUser& u = ctx_.ProgramUser();
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::equivalents::MuadilStok));
    q.bind(QStringLiteral("CARIKOD"), u.CariKodu);
    q.bind(QStringLiteral("MUADILID"), fMuadilID);
    q.bind(QStringLiteral("ISPLASIYER"), u.Plasiyermi == QLatin1String("E"));
    const db::RowSet r = q.open();
    // Set once the query has opened, even with no rows; the menu handlers need it before they act.
    acik_ = true;
    // An empty result leaves the model and the per-row widgets as they were, with no rows for a
    // new dialog.
    if (!r.isEmpty())
        Doldur(r);

    liste::GridView* v = grdMuadilView;
    // Visibility and captions come from fields the caller must set before the first show; later
    // changes are not applied.
    v->column(kStokDurum)->setVisible(fStokDurumVisible);
    v->column(kDurum1)->setVisible(fStokDurum1Visible);
    v->column(kDurum2)->setVisible(fStokDurum2Visible);
    v->column(kBakiye)->setVisible(fStokBakiyeVisible);
    v->column(kBakiye1)->setVisible(fStokBakiye1Visible);
    v->column(kBakiye2)->setVisible(fStokBakiye2Visible);
    v->column(kBakiye)->setCaption(fStokBakiyeCaption);
    v->column(kBakiye1)->setCaption(fStokBakiye1Caption);
    v->column(kBakiye2)->setCaption(fStokBakiye2Caption);
    v->column(kKoliAdet)->setVisible(fKoliAdetVisible);
    // Only the general stock-movement item can be hidden; the customer-based one always shows.
    mnStokHareket->setVisible(fStokHareketVisible);
}

void TfrmMuadilSiparis::Doldur(const db::RowSet& r)
{
    // one grid row per result row, in result order, with the types of the columns
    QStringList alanlar;
    for (const char* a : kAlanlar)
        alanlar << QString::fromLatin1(a);
    db::RowSet satirlar(alanlar);
    // Each helper reads the named field of result row i and converts it to the type of its grid
    // column, so one row's value types are the same across all rows.
    auto metin = [&](int i, const char* alan) { return QVariant(r.value(i, QString::fromLatin1(alan)).toString()); };
    auto tam = [&](int i, const char* alan) { return QVariant(r.value(i, QString::fromLatin1(alan)).toInt()); };
    auto sayi = [&](int i, const char* alan) { return QVariant(r.value(i, QString::fromLatin1(alan)).toDouble()); };
    for (int i = 0; i < r.rowCount(); ++i) {
        // MIKTAR and EKLE get placeholders of 0 and an empty string; the visible quantity and
        // button are widgets placed over those cells below.
        satirlar.appendRow({tam(i, "IMG"), metin(i, "STOK_KODU"), metin(i, "STOK_ADI"), metin(i, "MARKA"),
                            metin(i, "URETICI_KODU"), tam(i, "br1_payda"), tam(i, "br2_payda"), metin(i, "STOKICON"),
                            metin(i, "STOK_DURUM"), metin(i, "STOK_DURUM1"), metin(i, "STOK_DURUM2"),
                            sayi(i, "STOK_BAKIYE"), sayi(i, "STOK_BAKIYE1"), sayi(i, "STOK_BAKIYE2"),
                            sayi(i, "NETMALIYET"), sayi(i, "KDVNETMALIYET"), QVariant(0), QVariant(QString())});
    }
    // Replacing the row set invalidates the old index widgets, so the vectors are cleared and
    // rebuilt for the new rows.
    model_->setRowSet(satirlar);

    // the quantity box and the add button of every row
    miktarlar_.clear();
    ekleler_.clear();
    liste::GridView* v = grdMuadilView;
    // Widgets are placed at the view row of source row i, while the vectors and each button's
    // captured index stay in source-row order, which btnEkleClick relies on.
    for (int i = 0; i < model_->rowCount(); ++i) {
        auto* m = new QSpinBox;
        m->setObjectName(QStringLiteral("numMiktar%1").arg(i));
        m->setRange(0, 1000000);
        m->setValue(0);
        m->setAlignment(Qt::AlignRight);
        m->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        v->setIndexWidget(v->model()->index(v->viewRowOf(i), v->column(kMiktar)->index()), m);
        miktarlar_.push_back(m);
        auto* b = new QPushButton(QStringLiteral("Ekle"));
        b->setObjectName(QStringLiteral("btnEkle%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { HataSinirinda(this, [this, i] { btnEkleClick(i); }); });
        v->setIndexWidget(v->model()->index(v->viewRowOf(i), v->column(kEkle)->index()), b);
        ekleler_.push_back(b);
    }
    // Focuses the first row so the menu has a row to act on before the user clicks.
    if (model_->rowCount() > 0)
        v->setFocusedRow(0);
}

int TfrmMuadilSiparis::SatirSayisi() const { return model_->rowCount(); }

// Out-of-range rows give null rather than failing.
QSpinBox* TfrmMuadilSiparis::Miktar(int row) const
{
    return row >= 0 && row < int(miktarlar_.size()) ? miktarlar_[size_t(row)] : nullptr;
}

QPushButton* TfrmMuadilSiparis::EkleDugmesi(int row) const
{
    return row >= 0 && row < int(ekleler_.size()) ? ekleler_[size_t(row)] : nullptr;
}

// Reads through the field name of the given column from source row `row`, as text; IMG becomes "1"
// for a picture.
QString TfrmMuadilSiparis::Deger(int row, Kolon kolon) const
{
    return model_->value(row, QString::fromLatin1(kAlanlar[kolon])).toString();
}

// The quantity must be a positive multiple of the minimum order count br1_payda, rounded up. For
// example, with a minimum of 6, 10 is refused with a message and 12 is accepted.
void TfrmMuadilSiparis::btnEkleClick(int row)
{
    if (row < 0 || row >= SatirSayisi())
        return;
    QSpinBox* miktar = Miktar(row);
    const double q = miktar->value();
    // A minimum of 0 would make the multiple undefined: it counts as 1.
    const qint64 m = std::max<qint64>(1, qint64(std::ceil(model_->value(row, QStringLiteral("br1_payda")).toDouble())));
    // The row is focused before checking, so a refused quantity leaves the user on that row with
    // the quantity box focused.
    const QString kod = Deger(row, kStokKodu);
    grdMuadilView->setFocusedRow(row);
    // A quantity of 0 passes this test, since 0 is a multiple of anything, and is stopped by the
    // next check without a message.
    if (qint64(std::ceil(q)) % m != 0) {
        miktar->setFocus();
        ctx_.MesajGoster(QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda"), 1);
        return;
    }
    if (q < 1) {
        miktar->setFocus();
        return;
    }
    // Looks for this stock's existing basket line for the current customer, deciding between
    // adding a new line and updating the found one.
    db::Query satir(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::equivalents::SepetSatiri));
    satir.bind(QStringLiteral("stok_kodu"), kod);
    satir.bind(QStringLiteral("cari_kodu"), ctx_.ProgramUser().CariKodu);
    db::RowSet s = satir.open();
    if (!s.first()) {
        // A new line gets the quantity truncated to a whole number.
        SepetSatiriEkle(ctx_, kod, double(qint64(q)));
    } else {
        // An existing line is updated by its key, passing the line's own discount, note and
        // special price along with the new quantity.
        SepetSatiriGuncelle(ctx_, s.asInt(QStringLiteral("inckeyno")), q, s.asDouble(QStringLiteral("cep_isk")),
                            s.asString(QStringLiteral("sp_not")), s.asDouble(QStringLiteral("OZELFIYAT")));
    }
    // Closes the dialog after one product is added; adding another needs it opened again.
    accept();
}

void TfrmMuadilSiparis::mnStokHareketClick()
{
    const int row = grdMuadilView->focusedRow();
    // Nothing happens before the query ran, on an empty grid or with no focused row.
    if (!acik_ || SatirSayisi() == 0 || row < 0)
        return;
    TfrmTumStokHareket frm(ctx_, this);
    frm.fStokKodu = Deger(row, kStokKodu);
    frm.fStokAdi = Deger(row, kStokAdi);
    frm.exec();
}

// Same checks as the general stock-movement item, but opens the customer-based window.
void TfrmMuadilSiparis::mnCariStokHareketClick()
{
    const int row = grdMuadilView->focusedRow();
    if (!acik_ || SatirSayisi() == 0 || row < 0)
        return;
    TfrmStokHareket frm(ctx_, this);
    frm.fStokKodu = Deger(row, kStokKodu);
    frm.fStokAdi = Deger(row, kStokAdi);
    frm.exec();
}

// Only double clicks on the picture column of an existing row open anything.
void TfrmMuadilSiparis::grdMuadilDblClick(int row, liste::GridColumn* column)
{
    if (!column || column->index() != kResim || row < 0 || row >= SatirSayisi())
        return;
    if (Deger(row, kResim) != QLatin1String("1"))
        return;
    // opened from here the picture window has no list to step through
    TfrmResim frm(ctx_, this);
    // The picture window is given only the stock code and name; nothing else is passed to it.
    frm.sStok = Deger(row, kStokKodu);
    frm.sIsim = Deger(row, kStokAdi);
    frm.exec();
}
