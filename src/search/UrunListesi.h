#pragma once
// One ready-made product list (arrivals, shipped, best sellers, bought, without movement, price
// changed): its query result, its grid and what the user does with a row. A double-click on the
// picture column opens the picture (when the row has one), on the equivalents column the
// equivalents window (when the row has any), anywhere else hands the product to the basket; Enter
// hands the focused row to the basket. The list reads the row from its own result.
//
//   auto* l = new TUrunListesi(ctx, "grdBugun", page);          // grid grdBugun, view grdBugunView
//   l->resim(); l->kolon("Stok Kodu", "stok_kodu", 110); ...; l->muadil(); l->stokDurum();
//   connect(l, &TUrunListesi::SiparisEkleIstendi, ...);
#include <QObject>
#include <QString>

class AppContext;
class QAction;
class QWidget;

namespace db { class Query; class RowSetModel; }
namespace liste { class Grid; class GridColumn; class GridView; enum class GridColumnKind; }

class TUrunListesi : public QObject {
    Q_OBJECT
public:
    // viewName: the view's objectName when it is not <gridName>View.
    TUrunListesi(AppContext& ctx, const QString& gridName, QWidget* parent, const QString& viewName = {});

    liste::Grid* grid() const { return grid_; }
    liste::GridView* view() const { return view_; }
    db::RowSetModel* model() const { return model_; }

    // Columns in the order they are added.
    liste::GridColumn* resim();                   // "Resim": the camera when IMG is 1
    liste::GridColumn* kolon(const QString& caption, const QString& field, int width);
    liste::GridColumn* miktar(const QString& caption, const QString& field, int width = 70);
    liste::GridColumn* fiyat(const QString& caption, const QString& field, int width = 90);
    liste::GridColumn* tarih(const QString& caption, const QString& field, int width = 80);
    liste::GridColumn* muadil();                  // "Muadil": the equivalents icon; double-click opens them
    liste::GridColumn* stokDurum();               // "Stok Durum": the stock-state icon

    // The grid's popup menu with "Excel'e Aktar" (an action of that name) exporting the grid.
    QAction* excelMenusu(const QString& actionName);

    // Opens the query into the list (errors reach the caller).
    void Yukle(db::Query& query);

    // The handlers of the list's grid.
    void CellDblClick(int row, liste::GridColumn* column);
    void KeyEnter(int row);

Q_SIGNALS:
    // The basket hand-over (the main window's SiparisEkle with the origin "liste").
    void SiparisEkleIstendi(const QString& stokKodu, const QString& kaynak);
    // The picture window for the row's product, stepping through this list.
    void ResimIstendi(const QString& stokKodu, const QString& stokAdi, liste::GridView* liste);
    // The equivalents window of an equivalence group.
    void MuadilIstendi(int muadilKod);

private:
    AppContext& ctx_;
    liste::Grid* grid_;
    liste::GridView* view_;
    db::RowSetModel* model_;
    liste::GridColumn* resim_ = nullptr;
    liste::GridColumn* muadil_ = nullptr;
};
