#pragma once
// The catalogue list page.
#include "core/CalismaSayfasi.h"

class QTabWidget;

class TKatalogSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TKatalogSayfasi(AppContext& ctx, QWidget* parent = nullptr);
};
