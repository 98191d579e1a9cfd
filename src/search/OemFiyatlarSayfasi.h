#pragma once
// The local OEM price page (shown when the OEM prices are not a web page): OEM numbers with the
// vehicle make, product name, price, unit and price date, found by OEM number ("Oem Sorgulama") and
// vehicle make ("Araç") with "Bul". The reference database serves the list from its OEM numbers and
// list prices (VW_OEMFIYAT).
#include "core/CalismaSayfasi.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace db { class RowSetModel; }
namespace liste { class Grid; class GridView; }

class TOemFiyatlarSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TOemFiyatlarSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    QLineEdit* edtOemSorgu;
    QComboBox* cmbOemArac;
    QPushButton* btnOemBul;
    liste::Grid* grdOemFiyat;
    liste::GridView* grdOemFiyatView;
    db::RowSetModel* qryOemFiyat;

    void btnOemBulClick();
    void SayfaGosterildi() override; // fills the vehicle list once

private:
    bool araclarYuklendi_ = false;
};
