#pragma once
// "Stok Güncelleme": quantity and the six discounts of one order line, written in a transaction.
#include <QDialog>

class AppContext;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace db {
class RowSet;
}

class TfrmSepetStokGuncel : public QDialog {
    Q_OBJECT
public:
    // satir: the order line's row (ap_SiparisDetayKalem) at `row`.
    TfrmSepetStokGuncel(AppContext& ctx, const db::RowSet& satirlar, int row, QWidget* parent = nullptr);

    int fIncKeyNo = 0;
    QLineEdit *edtStokKodu, *edtStokAdi, *edtBrutFiyat, *edtStokBakiye, *edtKoliAdedi;
    QSpinBox* edtMiktar;
    QSpinBox* edtIsk[6];
    QPushButton *btnGuncelle, *btnIptal;

    // "Güncelle": the line update in a transaction; a failure rolls back and shows
    // "İşlem Tamamlanamadı.." and the window stays open.
    void btnGuncelleClick();

private:
    AppContext& ctx_;
};
