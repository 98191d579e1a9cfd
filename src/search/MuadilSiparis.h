#pragma once
// "Muadil": the products of one equivalence group with their states, balances and costs, and a
// quantity and an add button per row that put the product into the current customer's basket
// (a new line, or the existing line's quantity replaced, its discount, note and special price kept).
//
//   TfrmMuadilSiparis frm(ctx, this);
//   frm.fMuadilID = muadilKod;
//   frm.fStokDurumVisible = ...;  (the search grid's columns)
//   frm.exec();
#include <QDialog>
#include <QString>
#include <vector>

class AppContext;
class QAction;
class QMenu;
class QPushButton;
class QSpinBox;

namespace db { class RowSet; class RowSetModel; }
namespace liste { class Grid; class GridView; class GridColumn; }

class TfrmMuadilSiparis : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMuadilSiparis(AppContext& ctx, QWidget* parent = nullptr);

    // Set by the caller before the window shows.
    QString fMuadilID;
    bool fStokDurumVisible = true, fStokDurum1Visible = true, fStokDurum2Visible = true;
    bool fStokBakiyeVisible = true, fStokBakiye1Visible = true, fStokBakiye2Visible = true;
    QString fStokBakiyeCaption = QStringLiteral("Bakiye"), fStokBakiye1Caption = QStringLiteral("Bakiye 1"),
            fStokBakiye2Caption = QStringLiteral("Bakiye 2");
    // The search grid's box-quantity column and the main window's "Stok Hareket" entry.
    bool fKoliAdetVisible = true;
    bool fStokHareketVisible = false;

    // Column indexes of the grid.
    enum Kolon {
        kResim = 0, kStokKodu, kStokAdi, kMarka, kOrjinalKodu, kMinSip, kKoliAdet, kAlimSepet, kStokDurum,
        kDurum1, kDurum2, kBakiye, kBakiye1, kBakiye2, kNetMaliyet, kKdvNetMaliyet, kMiktar, kEkle,
    };

    // Runs the group's query and fills the grid (the window's OnShow). Database errors reach the
    // caller.
    void FormShow();
    // The add button of a row: the multiple rule, then the basket line; the window closes.
    void btnEkleClick(int row);
    void mnStokHareketClick();
    void mnCariStokHareketClick();
    void grdMuadilDblClick(int row, liste::GridColumn* column);

    int SatirSayisi() const;
    QSpinBox* Miktar(int row) const;      // the quantity box of a row
    QPushButton* EkleDugmesi(int row) const;
    QString Deger(int row, Kolon kolon) const;

    liste::Grid* grdMuadil;
    liste::GridView* grdMuadilView;
    QMenu* pmMuadil;
    QAction* mnStokHareket;
    QAction* mnCariStokHareket;
    QPushButton* btnKapat;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Doldur(const db::RowSet& rows);
    AppContext& ctx_;
    db::RowSetModel* model_;
    std::vector<QSpinBox*> miktarlar_;
    std::vector<QPushButton*> ekleler_;
    bool acik_ = false;
    bool gosterildi_ = false;
};
