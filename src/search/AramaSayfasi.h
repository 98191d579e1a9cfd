#pragma once
// The search page: criteria, results grid and OEM numbers.
#include "core/CalismaSayfasi.h"

class QTabWidget;

class TAramaSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TAramaSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    // True when any search criterion is filled.
    bool vrtkontrol() const;

    QTabWidget* pgcAna;
    QWidget* tabStokListesi;
    QWidget* tabOemNumaralari;
};
