#pragma once
// Open order balances from the search grid's menu: of one product over all customers
// ("Müşteri Sipariş Bakiyeleri") and of the current customer over all products ("Müşteri bazında
// sipariş bakiyeleri"). Read-only lists with the sums of the three quantities.
#include <QDialog>

class AppContext;
class QPushButton;

namespace db { class RowSetModel; }
namespace liste { class Grid; class GridView; }

class TfrmMusteriSiparis : public QDialog {
    Q_OBJECT
public:
    // Runs the per-product query for the product; database errors reach the caller.
    TfrmMusteriSiparis(AppContext& ctx, const QString& stokKodu, QWidget* parent = nullptr);

    liste::Grid* grdMusteriSiparis;
    liste::GridView* grdMusteriSiparisView;
    QPushButton* btnTamam;

private:
    db::RowSetModel* model_;
};

class TfrmMusteriSiparisCari : public QDialog {
    Q_OBJECT
public:
    // Runs the per-customer query for the current customer, 1900-01-01 to 2050-12-31; database errors
    // reach the caller.
    explicit TfrmMusteriSiparisCari(AppContext& ctx, QWidget* parent = nullptr);

    liste::Grid* grdSiparisBakiye;
    liste::GridView* grdSiparisBakiyeView;

private:
    db::RowSetModel* model_;
};

// "Stok Bazında Sipariş Bakiyelerini Göster": only when the search has rows; for the focused row.
void mmSiparisBakiyeClick(AppContext& ctx, QWidget* anaPencere);
// "Cari Bazında Sipariş Bakiyelerini Göster".
void mmSiparisBakiyeCariClick(AppContext& ctx, QWidget* anaPencere);
