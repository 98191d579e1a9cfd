#pragma once
// The virtual POS page.
#include "core/CalismaSayfasi.h"

class QTabWidget;

class TSanalPosSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TSanalPosSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    QTabWidget* pgcSanalPos;
    QWidget* tabPosDuyuru;
    QWidget* tabPos;
    QWidget* tabPos2;
    QWidget* tabPosMakbuz;
};
