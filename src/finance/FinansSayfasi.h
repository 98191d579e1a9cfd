#pragma once
// The finance page: the current customer's account.
#include "core/CalismaSayfasi.h"

class QTabWidget;

class TFinansSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TFinansSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    // The inner page the toolbar button opens: "Cari Hareket", or "Banka Hesapları" when the
    // movements are hidden for this customer.
    void AcilisSayfasiSec();

    QTabWidget* pgcFinans;
    QWidget* tabCariHareket;
    QWidget* tabYaslandirma;
    QWidget* tabEvrakListesi;
    QWidget* tabBABS;
    QWidget* tabBankaHesaplari;
    QWidget* tabPuan;
};
