#pragma once
// The distributor's own catalogue page (caption and visibility come from the server settings).
#include "core/CalismaSayfasi.h"

class QTabWidget;

class TTeccatSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TTeccatSayfasi(AppContext& ctx, QWidget* parent = nullptr);
};
