#pragma once
// The stock page: ready-made product lists for the current customer (arrivals and shipments in a
// date range, best sellers, the customer's own purchases).
#include "core/CalismaSayfasi.h"

class QAction;
class QDateEdit;
class QPushButton;
class QTabWidget;
class TUrunListesi;

namespace liste { class GridView; }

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

    // arrivals
    QDateEdit* dtBugunBas;
    QDateEdit* dtBugunBit;
    QPushButton* btnGetir;
    TUrunListesi* qryBugun;
    liste::GridView* grdBugunView;
    QAction* mmBugungiren;
    // shipped
    QDateEdit* dtCikanBas;
    QDateEdit* dtCikanBit;
    QPushButton* btnCikanGetir;
    TUrunListesi* qryBugunCikan;
    liste::GridView* cxGridDBTableView13;
    // best sellers
    QPushButton* btnEnCokSatan;
    TUrunListesi* qryCokSatan;
    liste::GridView* grdEnCokSatanView;
    QAction* mmEnCokSatan;
    // bought
    QPushButton* btnAlinanUrunler;
    TUrunListesi* qryAlinanUrunler;
    liste::GridView* cxGridDBTableView8;

    // The stock area came to the front: the arrivals are fetched again.
    void tabStokShow();
    void btnGetirClick();
    void btnCikanGetirClick();
    void btnEnCokSatanClick();
    void btnAlinanUrunlerClick();

    // Longest ranges the two date lists accept (end minus start, in days).
    static constexpr int GirenEnFazlaGun = 10;
    static constexpr int CikanEnFazlaGun = 30;

Q_SIGNALS:
    // The lists' basket hand-over, picture and equivalents requests (see TUrunListesi).
    void SiparisEkleIstendi(const QString& stokKodu, const QString& kaynak);
    void ResimIstendi(const QString& stokKodu, const QString& stokAdi, liste::GridView* liste);
    void MuadilIstendi(int muadilKod);

private:
    void Bagla(TUrunListesi* l);
};
