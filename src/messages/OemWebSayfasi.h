#pragma once
// The maker's OEM price page, embedded; its address is a build setting.
#include "core/CalismaSayfasi.h"

namespace liste { class WebBrowser; }

class TOemWebSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TOemWebSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    liste::WebBrowser* WebOem;

    // "Oem Fiyatlar" with the web page switched on: opens the maker's page (again).
    void SayfayiAc();
};
