#pragma once
// "Stok SepetListesi": every basket that holds a product (the customer, the quantity, who put it
// there), read-only. One window for the whole run; each showing reads the product's baskets again.
#include <QDialog>

class AppContext;
class QPushButton;

namespace db { class RowSetModel; }
namespace liste { class Grid; class GridView; }

class TfrmUrunSepetListesi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUrunSepetListesi(AppContext& ctx, QWidget* parent = nullptr);

    // Reads the baskets of the product; database errors reach the caller.
    void Listele(const QString& stokKodu);
    // Listele, then shows the window modally.
    void Goster(const QString& stokKodu);

    liste::Grid* grdUrunSepet;
    liste::GridView* grdUrunSepetView;
    QPushButton* btnTamam;

private:
    AppContext& ctx_;
    db::RowSetModel* model_;
};
