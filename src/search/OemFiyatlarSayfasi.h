#pragma once
// The local OEM price page.
#include "core/CalismaSayfasi.h"

class QTabWidget;

class TOemFiyatlarSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TOemFiyatlarSayfasi(AppContext& ctx, QWidget* parent = nullptr);
};
