#pragma once
// The stock page: ready-made product lists for the current customer.
#include "core/CalismaSayfasi.h"

class QTabWidget;

class TStokSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TStokSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    QTabWidget* pgcStok;
    QWidget* tabBugunGiren;
    QWidget* tabBugunCikan;
    QWidget* tabEnCokSatan;
    QWidget* tabMarkaSatis;
    QWidget* tabAlinanUrunler;
};
