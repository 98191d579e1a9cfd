#pragma once
// The watch list: products a customer waits for. "Takip Listesine Ekle" puts a product on it; the
// arrival check finds the watched products that came into stock and shows them ("Takip Listesi
// Gelenler"), where the approved ones move into the basket; the orders area lists the customer's
// watch list, and salesmen and staff see every customer's ("Takip Listesi Kontrol").
#include "db/RowSet.h"
#include "ui/ExcelExport.h"

#include <QDialog>
#include <QWidget>

class AppContext;
class QAction;
class QDoubleSpinBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace db { class RowSetModel; }
namespace liste { class Grid; class GridView; class GridNavigator; }

// "Takip Listesine Ekle".
class TfrmTakipListesiEkle : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTakipListesiEkle(AppContext& ctx, QWidget* parent = nullptr);

    QString fStokKodu;
    QString fStokAdi;

    void FormShow();
    // True when the product is not on the current customer's list yet.
    bool TakipKontrol(const QString& ACode);
    // "Takibe Ekle": a product already watched is told and not saved; a quantity above 0 is saved;
    // the window closes either way.
    void btnTakibeEkleClick();

    QLineEdit* edtStokKodu;
    QLineEdit* edtStokAdi;
    QDoubleSpinBox* numMiktar;
    QPushButton* btnTakibeEkle;
    QPushButton* btnIptal;

protected:
    void showEvent(QShowEvent* e) override;

private:
    AppContext& ctx_;
    bool gosterildi_ = false;
};

// "Takip Listesi Gelenler": the arrived products of the current customer with their approval.
class TfrmTakipListesi : public QDialog {
    Q_OBJECT
public:
    // gelenler: the arrival query's rows (qryTakipKontrol).
    TfrmTakipListesi(AppContext& ctx, db::RowSet gelenler, QWidget* parent = nullptr);

    // The arrived products of the current customer (qryTakipKontrol). Database errors reach the caller.
    static db::RowSet Gelenler(AppContext& ctx);

    // "Sepete Ekle": every approved row into the basket (and off the watch list); without an
    // approved row the user is told and the window stays.
    void btnSepeteEkleClick();
    // Switches a row's approval (1 becomes 0, anything else 1); posted when the focus moves on.
    void OnayDegistir(int row);

    const db::RowSetModel& qryTakipKontrol() const { return *model_; }

    liste::Grid* grdTakip;
    liste::GridView* grdTakipView;
    QPushButton* btnSepeteEkle;
    QPushButton* btnVazgec;

private:
    AppContext& ctx_;
    db::RowSetModel* model_;
};

// The arrival check (every hour and "Takip Listesi Denetle"): the timer is off while it runs; when
// products have arrived their window shows. Every error is swallowed, leaving the timer off until a
// check succeeds.
void TakipListesiDenetle(AppContext& ctx, QTimer* timer, QWidget* parent);

// The watch-list page of the orders area ("Takip Edilecek Stok Listesi").
class TTakipListesiSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TTakipListesiSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    // The page came up: with a user logged in, the current customer's list opens.
    void tab_stoktakibiShow();
    // "Satır Sil": after the question, the focused row; then the list again.
    void MenuItem1Click();
    void view_bakiye_takipCellDblClick(int row);
    void Yenile();
    bool Acik() const { return acik_; }

    liste::Grid* grdTakip;
    liste::GridView* view_bakiye_takip;
    QMenu* pmTakip;
    QAction* MenuItem1;

Q_SIGNALS:
    // The basket hand-over of a row (the main window's SiparisEkle, origin "liste").
    void SiparisEkleIstendi(const QString& stokKodu, const QString& kaynak);

protected:
    void showEvent(QShowEvent* e) override;

private:
    AppContext& ctx_;
    db::RowSetModel* model_;
    bool acik_ = false;
};

// The overview of every customer's watch list for salesmen and staff ("Takip Listesi Kontrol").
class TTakipKontrolSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TTakipKontrolSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    // "Yenile": the salesman's customers (CariPlasiyerKodu), or all when it is empty.
    void btnTakipListesiKontrolClick();
    // "Excel'e Aktar".
    void MenuItem5Click();

    QPushButton* btnTakipListesiKontrol;
    liste::Grid* grdTakipKontrol;
    liste::GridView* grdTakipKontrolView;
    liste::GridNavigator* navTakipKontrol;
    QMenu* pmTakipKontrol;
    QAction* MenuItem5;
    liste::ExcelExportHooks excelHooks;

private:
    AppContext& ctx_;
    db::RowSetModel* model_;
};
