#pragma once
// The basket page of the current customer.
#include "core/CalismaSayfasi.h"

class TSepetSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TSepetSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    // The closing check: whether the customer's whole basket ("Tüm Sepet") holds any line.
    // Any error counts as an empty basket, so a broken session never keeps the user from leaving.
    bool SepetteUrunVar();
};
