#pragma once
// The returns page: each showing registers a return request on the server and opens the returns
// site for its number in the system's browser.
#include "core/CalismaSayfasi.h"

class QLabel;

class TIadeSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TIadeSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    QLabel* lblIade;

    void SayfaGosterildi() override;
    // Registers the request (ap_IadeIstekKaydet) and opens IadeUrl with its number; the number.
    int TabIadeShow();
};
