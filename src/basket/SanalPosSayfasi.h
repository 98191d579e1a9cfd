#pragma once
// The virtual POS page: the payment site's page for a payment request (embedded, or in the system
// browser when the distributor wants it outside), an optional second payment site, the customer's
// card-payment receipts with the printed receipt, and the office staff's payment announcements.
//
// Card data never passes through the program: the page registers a request, gets its number and
// shows the payment site's page for it; nothing the payment page shows or takes is stored or logged.
#include "core/CalismaSayfasi.h"

#include <QDate>
#include <functional>

class QAction;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QStackedLayout;
class QTabWidget;
class QVBoxLayout;

namespace db { class RowSet; class RowSetModel; }
namespace liste { class Grid; class GridView; class Report; class WebBrowser; }

class TSanalPosSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TSanalPosSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    // Start-up: the second payment site, when the server has an active one.
    void DigerSanalPos();
    // Toolbar "Sanal Pos" pressed: the sheet "Sanal Pos İşlem" in front for the firm word "Selvor",
    // otherwise "Pos Makbuzları".
    void btnSanalPosClick();
    // The sheet "Sanal Pos İşlem" shown or refreshed: a zero-amount "DIREK POS" request and its
    // page; nothing when order submission has marked the sheet (the mark is used up). Errors reach
    // the caller (no page opens).
    void tabPosShow();
    // The sheet "Sanal Pos 2" shown or refreshed; errors are ignored.
    void tabPos2Show();
    // The sheet "Pos Makbuzları" shown: the customer's receipts, the last one focused.
    void tabPosMakbuzShow();
    // Double-click or "Sanal Pos Makbuz": preview of the focused receipt (nothing without rows).
    void grdPosMakbuzViewDblClick();
    // TimerPos: a card payment not announced yet gives the alert sound and a desktop alert; every
    // error is ignored.
    void TimerPosTimer();

    // Order submission's pay-first path: the sheet "Sanal Pos İşlem" is marked (its shows register
    // nothing) until the submission has opened its own request's page or failed.
    void SiparisOdemesiBasladi();
    void SiparisOdemesiIcinGoster(); // the sheet to the front
    void SiparisOdemesiBitti();
    // The payment page of a registered request, embedded or in the system browser (PosExternal).
    void OdemeSayfasiAc(int odemeNo);

    // The sheets' browsers, made on first use.
    liste::WebBrowser* webBrowserPos();
    liste::WebBrowser* webBrowserPos2();
    // The server settings of the page (PosExternal) applied to its controls.
    void AyarlariUygula();

    // The printed receipt of a receipt row (210 x 148 mm, landscape).
    liste::Report MakbuzRaporu(const db::RowSet& rows, int row) const;
    const db::RowSet& qryPosMakbuz() const;

    // The alert sound and the pop-up notification (message, count text) of the main window; the
    // preview of a report (tests replace it).
    std::function<void()> SesCal;
    std::function<void(const QString& sMessage, const QString& iCount)> PopupMessage;
    std::function<void(const liste::Report&)> RaporOnizle;

    QTabWidget* pgcSanalPos;
    QWidget* tabPosDuyuru;
    QLabel* imgPOS;
    QWidget* tabPos;
    QLabel* lblPosBekle;
    liste::WebBrowser* WebBrowserPos = nullptr;
    QPushButton* btnPos;
    QWidget* tabPos2;
    liste::WebBrowser* WebBrowserPos2 = nullptr;
    QPushButton* btnPos2;
    QWidget* tabPosMakbuz;
    liste::Grid* grdPosMakbuz;
    liste::GridView* grdPosMakbuzView;
    db::RowSetModel* dtsPosMakbuz;
    QMenu* pmPosMakbuz;
    QAction* mmPosMakbuz;
    QAction* mmMuafakatname;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void odemeAdresiniAc(int odemeNo);
    QStackedLayout* yiginPos_;
    bool siparisOdemesi_ = false;
    QVBoxLayout* yiginPos2_;
    void dispatch(void (TSanalPosSayfasi::*handler)());
};

// The salesman's card payments between two dates (the salesman page's sheet "Sanal POS Raporu").
class TSanalPosRaporu : public QWidget {
    Q_OBJECT
public:
    TSanalPosRaporu(AppContext& ctx, QWidget* parent = nullptr);

    // "Getir": only after a successful login; errors reach the caller.
    void btnPlsSanalPosClick();

    QDateEdit* edtBaslangic;
    QDateEdit* edtBitis;
    QPushButton* btnPlsSanalPos;
    liste::Grid* grdPlsSanalPOS;
    liste::GridView* grdPlsSanalPOSView;
    db::RowSetModel* dtsPlsSanalPOS;

private:
    AppContext& ctx_;
};
