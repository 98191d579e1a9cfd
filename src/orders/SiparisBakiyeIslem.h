#pragma once
// Order balance operations: customers and salesmen decide per open balance line whether it is to
// be shipped ("SEVK") or cancelled ("IPTAL"); staff work the decisions off.
//
//   orders::SiparisBakiyeIslemAc(ctx, bakiyeler, bakiyeGorunur, this); // the decision window over
//                                                                        // the balances list's rows
//   auto* s = new TSiparisBakiyeIslemSayfasi(ctx, parent);             // the staff sheet
//   s->SiparisBirlestir = [..](const QString& cari) { ... };           // merging window (SEVK rows)
//   auto* p = new TPlsSiparisBakiyeSayfasi(ctx, parent);               // the salesman sheet
//
// Database errors reach the caller (the program's error handler). Saving decisions has no
// transaction: a failure leaves the rows written before it.
#include "db/RowSet.h"

#include <QDialog>
#include <QWidget>
#include <functional>

class AppContext;
class QAction;
class QLabel;
class QPushButton;
class QTableWidget;

namespace db { class RowSetModel; }
namespace liste {
class Grid;
class GridView;
}

// "Sipariş Bakiye İşlemleri": one unbound row per balance line; only "İşlem" and "Açıklama" edit.
class TfrmSiparisBakiyeIslem : public QDialog {
    Q_OBJECT
public:
    // Column positions of the grid.
    enum Kolon {
        kTarih = 0, kSiparisNo, kStokKodu, kStokAdi, kUreticiKodu, kMarka, kDurumu, kBakiye, kKalanMiktar,
        kIslem, kNetTutar, kAciklama, kKolonSayisi
    };

    // Copies the balances list's rows; bakiyeGorunur: the list shows its stock balance column.
    TfrmSiparisBakiyeIslem(AppContext& ctx, const db::RowSet& bakiyeler, bool bakiyeGorunur, QWidget* parent = nullptr);

    QTableWidget* grdBakiyeIslem;
    QLabel* lblSecilenTutar;   // "Seçilenlerin Tutarı : "
    QPushButton* btnKaydet;
    QPushButton* btnIptal;

    // A row's operation: "" none, "IPTAL", "SEVK" (as the choice stores them).
    QString Islem(int row) const;
    void setIslem(int row, const QString& islem);
    QString Aciklama(int row) const;
    void setAciklama(int row, const QString& metin);
    // The sum of "Net Tutar" over the rows to be shipped.
    double SecilenTutar() const;

    void btnKaydetClick();

private:
    void tutarGuncelle();
    AppContext& ctx_;
};

// The staff sheet "Sipariş Bakiye İşlemleri": the open decisions of every customer.
class TSiparisBakiyeIslemSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TSiparisBakiyeIslemSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    QPushButton* btnYenile;           // "Yenile"
    QPushButton* btnIslemleriKapat;   // "İşlemleri Kapat"
    QPushButton* btnSiparisBirlestir; // "Sipariş Birleştirme": the focused SEVK row's customer
    liste::Grid* grdSiparisBakiyeIslem;
    liste::GridView* grdSiparisBakiyeIslemView;
    QAction* mmExcel;                 // "Excel'e Aktar"

    void btnYenileClick();
    void btnIslemleriKapatClick();
    // Double-click on a row: SEVK opens merging, IPTAL the closing window; then reload.
    void grdSiparisBakiyeIslemDblClick(int row);
    const db::RowSet& qrySiparisBakiyeIslem() const;

    // The merging window for a customer with the option "Sipariş Bakiye İşlemlerindekini getir"
    // ticked, the customer checked and its lines loaded; shown modally. Filled by whoever owns the
    // merging window; while empty, SEVK rows open nothing and "Sipariş Birleştirme" stays disabled.
    std::function<void(const QString& cariKodu)> SiparisBirlestir;
    // The closing window for a customer's IPTAL decisions (default: orders::BakiyeIptalleriniKapat).
    std::function<void(const QString& cariKodu)> SiparisKapat;
    // Enables the entries whose hooks are filled.
    void BaglantilariGuncelle();

private:
    AppContext& ctx_;
    db::RowSetModel* model_;
};

// The salesman page's "Müşteri Sipariş Bakiyeleri": open order balances of the salesman's customers.
class TPlsSiparisBakiyeSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit TPlsSiparisBakiyeSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    QPushButton* btnYenile;
    liste::Grid* grdPlsSiparisBakiye;
    liste::GridView* grdPlsSiparisBakiyeView;
    QAction* mmExcel;

    // Runs only after a successful login.
    void btnYenileClick();

private:
    AppContext& ctx_;
    db::RowSetModel* model_;
};

namespace orders {

// "Sipariş İşlemleri" of the balances sheet: the decision window over its rows (nothing when it has
// none). bakiyeGorunur: that sheet shows its stock balance column.
void SiparisBakiyeIslemAc(AppContext& ctx, const db::RowSet& bakiyeler, bool bakiyeGorunur, QWidget* parent);

} // namespace orders
