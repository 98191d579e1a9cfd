#pragma once
// The orders page: the current customer's unapproved and approved orders with their lines, copying
// an old order back into the basket, the watch list and the customer's open order balances.
//
// What lies in other subsystems reaches the page through hooks the main window fills; while a hook
// is empty its entry stays visible and disabled.
#include "core/CalismaSayfasi.h"

#include <functional>

class QAction;
class QDateEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TUrunListesi;

namespace db { class RowSetModel; }
namespace liste { class Grid; class GridMasterDetail; class GridView; }

class TSiparisSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TSiparisSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    QTabWidget* pgcSiparis;
    QWidget* tab_bekleyensiparistakibi;
    QWidget* tab_onaylanmissiparistakibi;
    QWidget* tab_stoktakibi;
    QWidget* tab_SiparisBakiye;
    QWidget* tabHareketsizStok;
    QWidget* tabFiyatDegisen;

    // ---- order sheets ------------------------------------------------------------------------
    liste::GridMasterDetail* grdBekleyenSiparis;
    liste::GridView* grdBekleyenSiparisView;
    liste::GridView* grdBekleyenSiparisDetayView;
    liste::GridMasterDetail* grdOnayliSiparis;
    liste::GridView* grdOnayliSiparisView;
    liste::GridView* grdOnayliSiparisDetayView;
    db::RowSetModel* qryBekleyenSiparis;
    db::RowSetModel* qryBekleyenSiparisDetay;
    db::RowSetModel* qryOnayliSiparis;
    db::RowSetModel* qryOnayliSiparisDetay;
    QAction* mmOncekiSiparis; // "Sipariş içeriğini sepete ekle"

    void tab_bekleyensiparistakibiShow();
    void tab_onaylanmissiparistakibiShow();
    // Copies the focused order of the sheet's grid into the basket.
    void mmOncekiSiparisClick(liste::GridView* siparisler);

    // ---- open order balances -----------------------------------------------------------------
    QPushButton* btnSiparisGetir;
    QDateEdit* dtSipBas;
    QDateEdit* dtSipBit;
    QPushButton* btnSiparisIslem; // "Sipariş İşlemleri"
    liste::Grid* grdSiparisBakiyeListesi;
    liste::GridView* grdSiparisBakiyeListesiView;
    db::RowSetModel* qrySiparisBakiye;
    QAction* mmBakiyeExcel;
    QAction* mmBakiyeTakipListesi;
    QAction* mmBakiyeSepeteEkle;

    void tab_SiparisBakiyeShow();
    void btnSiparisGetirClick();
    void btnSiparisIslemClick();
    // Balances at start: loads them once; true when there are rows (the page then opens on them).
    bool BaslangictaBakiyeleriYukle();

    // ---- product lists of the orders area -----------------------------------------------------
    QSpinBox* numGun; // "Belirtilen gün içinde hareketsiz stok"
    QPushButton* btnHareketsiz;
    TUrunListesi* qryHareketsizStok;
    liste::GridView* grdHareketsizStokView;
    QAction* mmHareketsizStok;
    QSpinBox* spnGUN; // "Belirtilen Gün içinde Fiyatı değişenler"
    QPushButton* btnDegisenGetir;
    TUrunListesi* qryFiyatDegisen;
    liste::GridView* grdFiyatDegisenView;
    void btnHareketsizClick();
    void btnDegisenGetirClick();

    // ---- hooks ---------------------------------------------------------------------------------
    // The equivalents window of an equivalence group (a double-click on "Muadil").
    std::function<void(int muadilKod)> MuadilGoster;
    // The balance operations window (when the balance list has rows).
    std::function<void()> SiparisBakiyeIslem;
    // Watch list entry for the focused balance row's product.
    std::function<void(const QString& stokKodu)> TakipListesineEkle;
    // An open balance into the basket (with its cancel record), for the focused balance row.
    std::function<void(liste::GridView* bakiyeler, int satir)> BakiyeSepeteEkle;
    void BaglantilariGuncelle();

Q_SIGNALS:
    // The product lists' basket hand-over, picture and equivalents requests (see TUrunListesi).
    void SiparisEkleIstendi(const QString& stokKodu, const QString& kaynak);
    void ResimIstendi(const QString& stokKodu, const QString& stokAdi, liste::GridView* liste);
    void MuadilIstendi(int muadilKod);

private:
    void UrunListeleriOlustur();
    void SiparisSayfasiOlustur(QWidget* sayfa, bool onayli);
    void BakiyeSayfasiOlustur();
    void SiparisleriYukle(const QString& onay, db::RowSetModel* siparisler, db::RowSetModel* satirlar,
                          liste::GridMasterDetail* grid);
};
