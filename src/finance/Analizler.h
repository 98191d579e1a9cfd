#pragma once
// The sheets of the salesman page ("Plasiyer"), of the staff page ("Satış Destek") and the
// customer's brand sales in the stock area: each runs one procedure and shows its rows.
// Salesman sheets use the user's own salesman code (CariPlasiyerKodu); staff sheets a salesman
// chosen from a list, and do nothing until one is chosen.
#include <QWidget>

class AppContext;
class QAction;
class QComboBox;
class QDateEdit;
class QPushButton;
class TGrafik;

namespace db {
class RowSetModel;
}
namespace liste {
class Grid;
class GridColumn;
class GridMasterDetail;
}

// "Plasiyer Sipariş Analiz": orders of a period with their lines below each order.
class TSiparisAnalizPaneli : public QWidget {
    Q_OBJECT
public:
    explicit TSiparisAnalizPaneli(AppContext& ctx, QWidget* parent = nullptr);
    void btnGetirClick();
    void mmExcelClick(); // exports the level in focus (orders or lines)
    QDateEdit* dtBaslangic;
    QDateEdit* dtBitis;
    QPushButton* btnSiparisAnalizGetir;
    liste::GridMasterDetail* grdPSiparis;
    db::RowSetModel* qrySiparisAnaliz;
    db::RowSetModel* qrySiparisAnalizDetay;
    QAction* mmPlsSiparisAnaliz;

private:
    AppContext& ctx_;
};

// Commissions: the salesman's own ("Plasiyer Prim Hesabı") or a chosen salesman's for staff
// ("Tüm Plasiyer Prim Hesabı").
class TPrimPaneli : public QWidget {
    Q_OBJECT
public:
    TPrimPaneli(AppContext& ctx, bool tumPlasiyerler, QWidget* parent = nullptr);
    void btnGetirClick();
    void grdDblClick(int row, liste::GridColumn* column);
    QComboBox* cmbPlsPrim = nullptr; // staff only
    QDateEdit* dtBas;
    QDateEdit* dtBit;
    QPushButton* btnGetir;
    liste::Grid* grdPrim;
    db::RowSetModel* qryPrim;
    QAction* mmExcel;

private:
    AppContext& ctx_;
    bool tum_;
};

// Brand sales: of the salesman's customers, of a chosen salesman's (staff), or of the current
// customer with the products behind each brand (stock area).
class TMarkaAnalizPaneli : public QWidget {
    Q_OBJECT
public:
    enum Tur { Plasiyer, Destek, Cari };
    TMarkaAnalizPaneli(AppContext& ctx, Tur tur, QWidget* parent = nullptr);
    void btnGetirClick();
    QComboBox* cmbPlasiyer = nullptr; // staff only
    QComboBox* cmbBaslangic;
    QComboBox* cmbBitis;
    QPushButton* btnGetir;
    liste::Grid* grdMarka;               // cxGrid1 / cxGrid4 / grdSatisRaporu
    db::RowSetModel* qryMarka;
    db::RowSetModel* qryMarkaDetay = nullptr; // customer only
    TGrafik* chtMarka;

private:
    AppContext& ctx_;
    Tur tur_;
};

// "Bekleyen İrsaliyeler": dispatch notes waiting for an invoice.
class TIrsaliyePaneli : public QWidget {
    Q_OBJECT
public:
    explicit TIrsaliyePaneli(AppContext& ctx, QWidget* parent = nullptr);
    void btnYenileClick();
    QPushButton* btnIrsaliyeYenile;
    liste::Grid* grdIrsaliye;
    db::RowSetModel* qryIrsaliye;

private:
    AppContext& ctx_;
};

// "Tahsilat Listesi": visits with what was collected; a double-click opens the visit window.
class TTahsilatListesiPaneli : public QWidget {
    Q_OBJECT
public:
    explicit TTahsilatListesiPaneli(AppContext& ctx, QWidget* parent = nullptr);
    void btnGetirClick();
    void btnTahsilatKaydetClick(); // the visit window for the current customer and today
    void grdDblClick(int row);
    QDateEdit* dtTahsilatBas;
    QDateEdit* dtTahsilatBit;
    QPushButton* btnTahsilatGetir;
    QPushButton* btnTahsilatKaydet;
    liste::Grid* grdUListesi;
    db::RowSetModel* qryZiyaretListesi;
    QAction* mmTahsilatListesi;

private:
    AppContext& ctx_;
};

// "Tahsilat ve İade Analizi": returns and each kind of collection against sales, with a pie.
class TTahsilatAnalizPaneli : public QWidget {
    Q_OBJECT
public:
    explicit TTahsilatAnalizPaneli(AppContext& ctx, QWidget* parent = nullptr);
    void btnGetirClick();
    static QString IslemAdi(const QString& islem); // "IADEYUZDE" -> "İADE" ...
    QComboBox* cmbBaslangic;
    QComboBox* cmbBitis;
    QPushButton* btnTAnalizGetir;
    liste::Grid* grdTahsilatAnaliz;
    db::RowSetModel* qryTahsilatAnaliz;
    TGrafik* chtTahsilatAnaliz;

private:
    AppContext& ctx_;
};

// "Bölge Yaşlandırma Listesi": the salesman's customers with their open debt in buckets.
class TBolgeYaslandirmaPaneli : public QWidget {
    Q_OBJECT
public:
    explicit TBolgeYaslandirmaPaneli(AppContext& ctx, QWidget* parent = nullptr);
    void btnYenileClick();
    QPushButton* btnBolgeYenile;
    liste::Grid* grdYaslandirma;
    db::RowSetModel* qryBolgeYaslandirma;
    QAction* mmCariHareketGoster;
    QAction* mmYaslandirmaGoster;
    QAction* MenuItem3; // "Excel'e Aktar"
    TGrafik* chtBolge;

private:
    QString odaktakiCari() const;
    AppContext& ctx_;
};

// Staff "BA - BS": every customer's BA/BS totals.
class TBABSPaneli : public QWidget {
    Q_OBJECT
public:
    explicit TBABSPaneli(AppContext& ctx, QWidget* parent = nullptr);
    void btnYenileClick();
    QPushButton* btnBABSYenile;
    liste::Grid* grdBABS;
    db::RowSetModel* qryBABS;
    QAction* mmBABS;

private:
    AppContext& ctx_;
};

// Puts a panel into an inner page (filling it).
void SayfayaYerlestir(QWidget* sayfa, QWidget* panel);
