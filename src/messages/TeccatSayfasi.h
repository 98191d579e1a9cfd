#pragma once
// The distributor's own catalogue page (caption and visibility come from the server settings): the
// catalogue address is opened the first time the page shows and kept afterwards; "Sayfayı
// Yenile" reloads it.
#include "core/CalismaSayfasi.h"

class QPushButton;

namespace liste { class WebBrowser; }

class TTeccatSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TTeccatSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    liste::WebBrowser* WebBrowserTeccat;
    QPushButton* btnTeccatRefresh;

    void SayfaGosterildi() override { tabTeccatShow(); }
    void tabTeccatShow();
    void btnTeccatRefreshClick();
};
