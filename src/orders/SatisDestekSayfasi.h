#pragma once
// The sales-support page of the office staff: the order-approval queue ("Sipariş Onay") with its
// lock, timer and alert, the lists of open order lines ready to ship ("Sevke Hazır") and not
// shippable ("Sevk Edilemeyen"), and the staff sheets.
//
// What lies in other subsystems reaches the page through the hooks below, which the main window
// fills: while a hook is empty its entry stays visible and disabled.
#include "core/CalismaSayfasi.h"

#include <functional>

class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class QTabWidget;

namespace db { class RowSetModel; }
namespace liste { class Grid; class GridView; }

class TSatisDestekSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TSatisDestekSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    QTabWidget* pgcSatisDestek;
    QWidget* tabSiparisOnay;
    QWidget* tabSevkeHazir;
    QWidget* tabSevkEdilemeyen;
    QWidget* tabTumPlasiyerPrim;
    QWidget* tabTumPlsMarkaSatis;
    QWidget* tabKritikStok;

    // ---- approval queue ----------------------------------------------------------------------
    QPushButton* btnSiparisAc;
    QPushButton* btnYenile;
    QPushButton* btnKilitle;
    QCheckBox* chkSes;
    QCheckBox* chkMesaj;
    QCheckBox* chkKilit; // "Kilitliler Gelmesin"
    liste::Grid* grdSiparisOnay;
    liste::GridView* grdSiparisOnayView;
    db::RowSetModel* qrySiparisKontrol;
    QMenu* pmSiparisOnay;
    QAction* mmHataGoster;
    QAction* mmNetsisAktar;

    // The queue's timer tick and "Yenile": reload (errors ignored), then the alert rule.
    void tmrSiparisOnayTimer();
    void btnYenileClick();
    // Loads the queue; false when the load failed (the queue then keeps its last rows).
    bool SiparisKontrolYukle();
    // After every load: nothing while the sheet shows and the program is active, nothing for an
    // empty queue; otherwise the last row, the sound and the pop-up.
    void qrySiparisKontrolAfterOpen();
    void btnSiparisAcClick();
    void btnKilitleClick();
    void mmHataGosterClick();
    // The sheet "Sipariş Onay" is on screen.
    bool SiparisOnayGorunuyor() const;

    // ---- shipping lists ------------------------------------------------------------------------
    QPushButton* btnSevkHazir;
    QPushButton* btnSevkEdilemeyen;
    liste::Grid* grdSevkeHazir;
    liste::GridView* grdSevkeHazirView;
    liste::Grid* grdSevkEdilemeyen;
    liste::GridView* grdSevkEdilemeyenView;
    QAction* mmSevkeHazirExcel;
    QAction* mmSevkEdilemeyenExcel;
    void btnSevkHazirClick();
    void btnSevkEdilemeyenClick();

    // ---- critical stock ----------------------------------------------------------------------
    QPushButton* btnKritikStok; // "Yenile"
    liste::Grid* grdKritikStok;
    liste::GridView* grdKritikStokView;
    QAction* MenuItem6; // "Excel'e Aktar"
    void btnKritikStokClick();

    // ---- staff tools ---------------------------------------------------------------------------
    QPushButton* btnRobot; // "Robot Kelime Kayıtları"
    void btnRobotClick();

    // ---- hooks ---------------------------------------------------------------------------------
    // The program is the active application (the main window's ProgramAktif).
    std::function<bool()> ProgramAktifMi;
    // Plays the alert sound asynchronously.
    std::function<void()> SesCal;
    // The desktop alert of new orders: message and count.
    std::function<void(const QString& sMessage, const QString& iCount)> PopupMessage;
    // The order detail window for an order; the queue is reloaded after it returns.
    std::function<void(int siparisNo)> SiparisDetayAc;
    // The explanation window of a failed transfer.
    std::function<void(int siparisNo, const QString& hataAciklamasi)> HataGoster;
    // Transfer of the selected orders to the ERP and printing.
    std::function<void()> NetsisAktar;
    // Order merging for a customer (a double-click on "Sevke Hazır").
    std::function<void(const QString& cariKodu)> SiparisBirlestir;
    // Enables the entries whose hooks are filled.
    void BaglantilariGuncelle();

private:
    void SiparisOnayOlustur();
    void SevkListeleriOlustur();
    void KritikStokOlustur();
    int odakSatir() const;

    db::RowSetModel* qrySevkeHazir_;
    db::RowSetModel* qrySevkEdilemeyen_;
    db::RowSetModel* qryKritikStok_;
};
