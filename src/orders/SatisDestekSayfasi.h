#pragma once
// The sales-support page of the office staff: order approval and the staff sheets.
#include "core/CalismaSayfasi.h"

class QTabWidget;

class TSatisDestekSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TSatisDestekSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    QTabWidget* pgcSatisDestek;
    QWidget* tabSiparisOnay;
    QWidget* tabTumPlasiyerPrim;
    QWidget* tabTumPlsMarkaSatis;
    QWidget* tabKritikStok;
};
