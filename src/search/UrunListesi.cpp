/*
 * Builds one product list on a liste::Grid. The constructor creates a RowSetModel owned by this
 * object, sets it as the source of the grid's view, and routes the view's double-click and Enter
 * signals to CellDblClick and KeyEnter. Callers then add columns with the column helpers in
 * display order and fill the list with Yukle. The handlers read values by field name from the
 * view's row and turn them into the ResimIstendi, MuadilIstendi or SiparisEkleIstendi signals. The
 * picture and equivalents columns are recognised only after resim() and muadil() have been called.
 */
#include "search/UrunListesi.h"

#include "core/AppContext.h"
#include "core/GridStilleri.h"
#include "core/HataBildirimi.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "ui/Grid.h"
#include "ui/ExcelExport.h"
#include "ui/GridIcons.h"

#include <QAction>
#include <QMenu>

#include <QWidget>

namespace {
// Format strings passed to the grid for money and quantity columns; the grid interprets them.
constexpr const char* kFiyat = ",0.00;-,0.00";
constexpr const char* kMiktar = ",0.;-,0.";
} // namespace

TUrunListesi::TUrunListesi(AppContext& ctx, const QString& gridName, QWidget* parent, const QString& viewName)
    : QObject(parent), ctx_(ctx)
{
    // The object name comes from the grid name, so grdBugun gives grdBugunListe.
    setObjectName(gridName + QStringLiteral("Liste"));
    model_ = new db::RowSetModel(this);
    grid_ = new liste::Grid(gridName, parent, viewName);
    view_ = grid_->view();
    view_->setSourceModel(model_);
    TStilDeposu::Al(parent)->GridaBagla(view_);
    // Each handler runs inside HataSinirinda with this object, so both grid events pass through
    // the same wrapper before reaching the handler.
    connect(view_, &liste::GridView::cellDoubleClicked, this,
            [this](int row, liste::GridColumn* c) { HataSinirinda(this, [&] { CellDblClick(row, c); }); });
    connect(view_, &liste::GridView::enterPressed, this,
            [this](int row, liste::GridColumn*) { HataSinirinda(this, [&] { KeyEnter(row); }); });
}

liste::GridColumn* TUrunListesi::resim()
{
    resim_ = view_->addColumn(QStringLiteral("Resim"), QStringLiteral("IMG"), 40, liste::GridColumnKind::Icon);
    resim_->setIconMap(liste::GridIconMap::flag(QStringLiteral("resim"), QStringLiteral("1"), QStringLiteral("Resim var")));
    return resim_;
}

liste::GridColumn* TUrunListesi::kolon(const QString& caption, const QString& field, int width)
{
    return view_->addColumn(caption, field, width);
}

liste::GridColumn* TUrunListesi::miktar(const QString& caption, const QString& field, int width)
{
    return view_->addColumn(caption, field, width, liste::GridColumnKind::Number, QString::fromLatin1(kMiktar));
}

liste::GridColumn* TUrunListesi::fiyat(const QString& caption, const QString& field, int width)
{
    return view_->addColumn(caption, field, width, liste::GridColumnKind::Money, QString::fromLatin1(kFiyat));
}

liste::GridColumn* TUrunListesi::tarih(const QString& caption, const QString& field, int width)
{
    return view_->addColumn(caption, field, width, liste::GridColumnKind::Text, QStringLiteral("dd.mm.yyyy"));
}

liste::GridColumn* TUrunListesi::muadil()
{
    muadil_ = view_->addColumn(QStringLiteral("Muadil"), QStringLiteral("muadil"), 45, liste::GridColumnKind::Icon);
    muadil_->setIconMap(liste::GridIconMap::equivalents());
    return muadil_;
}

liste::GridColumn* TUrunListesi::stokDurum()
{
    liste::GridColumn* c =
        view_->addColumn(QStringLiteral("Stok Durum"), QStringLiteral("stok_durum"), 60, liste::GridColumnKind::Icon);
    c->setIconMap(liste::GridIconMap::stockStates());
    return c;
}

QAction* TUrunListesi::excelMenusu(const QString& actionName)
{
    // The menu is a child of the view, so it lives as long as the view. Setting the policy to
    // CustomContextMenu makes the view emit customContextMenuRequested. That signal gives a
    // position in viewport coordinates, which is mapped to global coordinates before the popup.
    auto* menu = new QMenu(view_);
    QAction* a = menu->addAction(QStringLiteral("Excel'e Aktar"));
    a->setObjectName(actionName);
    connect(a, &QAction::triggered, this, [this] { liste::SaveToExcel(view_); });
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& pos) { menu->popup(view_->viewport()->mapToGlobal(pos)); });
    return a;
}

void TUrunListesi::Yukle(db::Query& query)
{
    model_->setRowSet(query.open());
}

void TUrunListesi::CellDblClick(int row, liste::GridColumn* column)
{
    // Negative or past-the-end rows emit nothing.
    if (row < 0 || row >= view_->rowCount())
        return;
    auto deger = [&](const char* alan) { return view_->value(row, QString::fromLatin1(alan)); };
    // resim_ and muadil_ stay null until resim() or muadil() is called. The non-null check keeps a
    // null column from matching, so without those columns every double-click falls through to the
    // basket hand-over.
    if (column && column == resim_) {
        if (deger("IMG").toString() == QLatin1String("1"))
            Q_EMIT ResimIstendi(deger("stok_kodu").toString(), deger("stok_adi").toString(), view_);
        return;
    }
    if (column && column == muadil_) {
        if (deger("muadil").toDouble() > 0)
            Q_EMIT MuadilIstendi(deger("muadil_kod").toInt());
        return;
    }
    Q_EMIT SiparisEkleIstendi(deger("stok_kodu").toString(), QStringLiteral("liste"));
}

void TUrunListesi::KeyEnter(int row)
{
    if (row < 0 || row >= view_->rowCount())
        return;
    Q_EMIT SiparisEkleIstendi(view_->value(row, QStringLiteral("stok_kodu")).toString(), QStringLiteral("liste"));
}
