#pragma once
// The finance page: the current customer's account. Movements with their totals and the monthly
// debt, the printed statement (also of last year) and aging report, the aging sheet with the
// overdue items in red, pending cheques and bills, BA/BS totals, the distributor's bank accounts
// and the points earned. A customer may have to give the account password before the movements
// show; the mark that it was given is cleared whenever the page is opened or left.
#include "core/CalismaSayfasi.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TGrafik;

namespace db {
class RowSetModel;
}
namespace liste {
class Grid;
class GridColumn;
}

class TFinansSayfasi : public TCalismaSayfasi {
    Q_OBJECT
public:
    explicit TFinansSayfasi(AppContext& ctx, QWidget* parent = nullptr);

    // "Finans": clears the password mark, then shows "Cari Hareket", or "Banka Hesapları" when the
    // movements are hidden for this customer.
    void AcilisSayfasiSec();
    void SayfaGosterildi() override;

    // "Cari Hesap Getir".
    void btnCariHesapGetirClick();
    void btnCariHesapYazdirClick();
    void btnOncekiSeneClick();
    void btnYaslandirmaClick();
    void grdCarihareketDblClick(int row, liste::GridColumn* column);
    // The invoice detail of an invoice or return row (movement type B or C); nothing for others.
    void faturaDetayiAc(int row);
    // The aging sheet of the customer; true when its first item is overdue. False without rows.
    bool YaslandirmaRaporu2(const QString& cariKod);
    void btnEvrakGetirClick();
    void btnPuanGetirClick();
    void BABSYukle();
    void BankaYukle();

    // The password was given on this visit of the page.
    bool sifreOnaylandi() const { return sifreOnaylandi_; }

    QTabWidget* pgcFinans;
    QWidget* tabCariHareket;
    QWidget* tabYaslandirma;
    QWidget* tabEvrakListesi;
    QWidget* tabBABS;
    QWidget* tabBankaHesaplari;
    QWidget* tabPuan;

    // "Cari Hareket"
    QPushButton* btnCariHesapGetir;
    QPushButton* btnCariHesapYazdir;
    QPushButton* btnOncekiSene;
    QPushButton* btnYaslandirma;
    liste::Grid* grdCarihareket;
    db::RowSetModel* qryCariHareket;
    QAction* mmCariHareket;  // "Excel'e Aktar"
    QAction* mmFaturaDetay;  // the focused invoice or return row's detail
    QLineEdit* numBorcToplami;
    QLineEdit* numAlacakToplami;
    QLineEdit* numBakiye;
    QGroupBox* grpBakiye;    // "Borç Bakiye" / "Alacak Bakiye"
    QWidget* pnlAylikCari;
    liste::Grid* grdAylikBorc;
    db::RowSetModel* qryAylikBorc;
    TGrafik* chtAylikBorc;

    // "Yaşlandırma Hesaplama"
    QLabel* lblYaslandirmaBaslik;
    QLabel* lblCariKod;
    QLabel* lblUnvan;
    QLabel* lblIlIlce;
    QLabel* lblTelefon;
    QLabel* lblAdres;
    QLabel* lblMko;
    QLabel* lblOps;
    QLabel* lblScl;
    QLabel* lblNot;
    QLabel* lblGecikmeGun;
    QLabel* lblKabulGecikme;
    QLabel* lblVadeKontrol;
    liste::Grid* grdYaslandirmaHesap;
    db::RowSetModel* qryYaslandirmaHesap;
    TGrafik* chtYaslandirma;

    // "Beklemedeki Evrak Listesi", "BA / BS", "Banka Hesapları", "Kazanılan Puanlar"
    QPushButton* btnEvrakGetir;
    liste::Grid* grdEvrak;
    db::RowSetModel* qryCekSenet;
    liste::Grid* grdCariBABS;
    db::RowSetModel* qryBABS;
    liste::Grid* grdBanka;
    db::RowSetModel* qryBanka;
    QPushButton* btnPuanGetir;
    liste::Grid* grdPuan;
    db::RowSetModel* qryPuan;

protected:
    void hideEvent(QHideEvent* e) override;

private:
    void cariHareketSayfasi();
    void yaslandirmaSayfasi();
    void digerSayfalar();
    void sekmeDegisti();
    // Showing "Cari Hareket": a customer is asked for the account password when the distributor
    // wants it and it was not given on this visit; refusing it leads to the search page.
    void HesapSifreKontrol();
    void bakiyeGoster(double borc, double alacak);

    bool sifreOnaylandi_ = false;
    bool sifreSoruluyor_ = false;
};
