#pragma once
// The orders page: the customer's open and approved orders, the watch list and open order balances.
#include "core/CalismaSayfasi.h"

class QTabWidget;

class TSiparisSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TSiparisSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    QTabWidget* pgcSiparis;
    QWidget* tab_bekleyensiparistakibi;
    QWidget* tab_onaylanmissiparistakibi;
    QWidget* tab_stoktakibi;
    QWidget* tab_SiparisBakiye;
};
