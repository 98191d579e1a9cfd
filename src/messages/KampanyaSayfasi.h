#pragma once
// The campaigns and announcements page ("Kampanya ve Duyurular"): two inner pages, each an
// embedded web page of the distributor with a "Sayfayı Yenile" button. Every showing of
// "Duyurular" opens the announcements address again, its button reloads the page; every showing
// of "Kampanyalar" loads the campaigns address, its button only repaints the browser.
#include "core/CalismaSayfasi.h"

class QPushButton;
class QTabWidget;

namespace liste { class WebBrowser; }

class TKampanyaSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TKampanyaSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    QTabWidget* pgcKampanya;
    QWidget* tabKampanyalar;
    QWidget* tabDuyurular;
    liste::WebBrowser* WebKampanyalar;
    liste::WebBrowser* WebDuyurular;
    QPushButton* btnKampanyaRefresh;
    QPushButton* btnDuyuruRefresh;

    void tabDuyurularShow();
    void btnDuyuruRefreshClick();
    void tabKampanyalarShow();
    void btnKampanyaRefreshClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
