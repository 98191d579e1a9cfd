#pragma once
// The returns page, embedded.
#include "core/CalismaSayfasi.h"

class QTabWidget;

class TIadeSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TIadeSayfasi(AppContext& ctx, QWidget* parent = nullptr);
};
