#pragma once
// The maker's OEM price page, embedded.
#include "core/CalismaSayfasi.h"

class QTabWidget;

class TOemWebSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TOemWebSayfasi(AppContext& ctx, QWidget* parent = nullptr);
};
