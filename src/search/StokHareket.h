#pragma once
// The movement windows of a product: "Cari Bazda Stok Hareket" (one customer of the user's family,
// one year) and "Stok Hareket" (branch 0, one year, incoming and outgoing coloured, running
// balance). Both query by the product's code or, switched by "Önceki kodu ile sorgula", by its
// previous code; a salesman opens the detail of a movement with a double click.
//
//   TfrmStokHareket frm(ctx, this);
//   frm.fStokKodu = kod; frm.fStokAdi = ad;
//   frm.exec();
#include <QDialog>
#include <QString>

class AppContext;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db { class RowSetModel; }
namespace liste { class Grid; class GridView; }

// What both movement windows share: the product, its previous code, the year list, the grid of
// movements and the detail window.
class TStokHareketTemel : public QDialog {
    Q_OBJECT
public:
    QString fStokKodu;
    QString fStokAdi;
    // True: the query uses the product's code; false: its previous code.
    bool fGercekKod = true;

    // Fills the window and runs the query once (the window's OnShow). Database errors reach the
    // caller.
    virtual void FormShow();
    // Runs the movement query for the chosen values.
    virtual void SorguCalistir() = 0;
    // "Önceki kodu ile sorgula": nothing without a previous code; else switches the code in use
    // (its box drawn with a shadow) and queries again.
    void btnOncekiKodClick();
    // Double click on a movement: its detail, for salesmen and with rows only.
    void grdHareketDblClick();
    // The code the query uses now.
    QString SorguKodu() const;
    // The value (SIRKET) of the chosen year; empty when none.
    QString SeciliYil() const;
    // The salesman restriction: CariPlasiyerKodu, NULL when empty.
    QVariant PlasiyerKodu() const;

    const db::RowSetModel* qryHareket() const { return model_; }

    QLineEdit* edtStokKodu;
    QLineEdit* edtStokAdi;
    QLineEdit* edtOncekiKodu;
    QComboBox* cmbYil;
    QPushButton* btnOncekiKod;
    QPushButton* btnKapat;
    liste::Grid* grdHareket;
    liste::GridView* grdHareketView;

protected:
    TStokHareketTemel(AppContext& ctx, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    // The product part of the window above the grid (the customer window adds its own beside it).
    QWidget* urunPaneli();
    void golgeleriAyarla();
    AppContext& ctx_;
    db::RowSetModel* model_;

private:
    bool gosterildi_ = false;
};

class TfrmStokHareket : public TStokHareketTemel {
    Q_OBJECT
public:
    explicit TfrmStokHareket(AppContext& ctx, QWidget* parent = nullptr);

    void FormShow() override;
    // ap_GetCariStokHareket for the chosen customer and year.
    void SorguCalistir() override;

    QComboBox* cmbCariKodu;
    QLineEdit* edtCariAdi;
};

class TfrmTumStokHareket : public TStokHareketTemel {
    Q_OBJECT
public:
    explicit TfrmTumStokHareket(AppContext& ctx, QWidget* parent = nullptr);

    void FormShow() override;
    // ap_GetStokHareket for branch 0 and the chosen year.
    void SorguCalistir() override;
};

// "Stok Hareket Detay": prices, discounts and documents of the focused movement, read-only.
class TFrmStokHareketDetay : public QDialog {
    Q_OBJECT
public:
    // rows: the movement query; row: the focused movement.
    TFrmStokHareketDetay(AppContext& ctx, const db::RowSetModel& rows, int row, QWidget* parent = nullptr);

    // The box of a field by its caption's object name ("edtNetFiyat" ...).
    QLineEdit* kutu(const QString& ad) const;
};
