#pragma once
// The one way a product reaches the basket: SiparisEkle loads the product, asks its warning and the
// open-order question, refuses a product without price, and shows TfrmSiparisEkle, which takes the
// quantity, note, extra discount or target price and special price, checks them and writes the
// customer's line (insert, or update of the existing one).
//
// The basket writes of this file are shared by every path that puts lines in the basket from the
// basket subsystem (the dialog, the quick order, an order balance taken back into the basket).
#include <QDialog>
#include <QString>

#include <functional>

class AppContext;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TTutarKutusu;

namespace db { class Session; }

// What the dialog takes over from the search grid: which price boxes and warehouses it shows and
// under which captions.
struct TSiparisEkleGorunum {
    bool listeFiyati = true;     // the grid's list-price column shows
    bool netFiyat = true;        // its net-cost column
    bool kdvliNetFiyat = true;   // its VAT-inclusive cost column
    bool depo1 = false;          // its second stock-state column or the matching balance
    bool depo2 = false;          // its third
    QString depoBasliklari[3];   // captions of its three stock-state columns
    bool fabrika = true;         // its factory-stock column
    QString fabrikaBasligi = QStringLiteral("Fabrika Stok");
};

// One basket line as the dialog writes it. inckeyno 0: a new line.
struct TSepetSatiri {
    QString stokKodu;
    double miktar = 0;
    double cepIsk = 0;
    QString spNot;
    double ozelFiyat = 0;
    int inckeyno = 0;
};

// Writes the line of the current customer with the main window's insert or update. An insert the
// database refuses because the customer got a line of the product meanwhile (another terminal, or
// an earlier write whose answer was lost) becomes an update of that line, so a customer never holds
// two lines of one product and a repeated write does not add up. Returns the line's key when it
// was updated, 0 for an insert. Database errors reach the caller.
int SepetSatiriYaz(AppContext& ctx, db::Session& session, const TSepetSatiri& satir);

// The note as it is stored: at most 35 characters, never ending in half of a character that needs
// two UTF-16 units.
QString SatirNotu(const QString& text);

// Rounds to 2 decimal places, halves to the even neighbour (the discount and price boxes).
double IkiHaneYuvarla(double value);

class TfrmSiparisEkle : public QDialog {
    Q_OBJECT
public:
    TfrmSiparisEkle(AppContext& ctx, const TSiparisEkleGorunum& gorunum, QWidget* parent = nullptr);

    // Readies the dialog for StokBilgi's product (visibilities, the basket line, the values); the
    // caller has filled the code, the prices and the stock states. Database errors reach the caller.
    void FormShow();

    // Whether the carton question applies to the quantity now in the box.
    bool KoliSorusu() const;
    // "Sepete Ekle": the checks, the carton question and the write; closes on success.
    void btnSepeteEkleClick();
    // The discount and the price follow each other when either box is left.
    void numCepIskExit();
    void numFiyatExit();

    int fKoliAdedi = 0;
    QString fBirim;

    QLabel* lblSepet;           // "Sepete Ürün Ekleme" / "Siparişi Güncelle"
    QLabel* lblStokKodu;        // "Stok Kodu  :", with the discount limit for salesmen
    QLineEdit* edtStokKodu;
    QLineEdit* edtStokAdi;
    QLabel* lblListeFiat;
    TTutarKutusu* numListeFiat;
    QLabel* lblNetFiat;
    TTutarKutusu* numNetFiat;
    QLabel* lblKDVliNetFiyat;
    TTutarKutusu* numKDVliNetFiyat;
    TTutarKutusu* numMinSiparis;
    QLabel* pnlDepo;
    QLabel* pnlDepo1;
    QLabel* pnlDepo2;
    QLabel* PnlFabrika;
    QComboBox* cmbDurum;
    QComboBox* cmbDurum1;
    QComboBox* cmbDurum2;
    QComboBox* cmbDurumFabrika;
    QWidget* pnlKoli;
    TTutarKutusu* numKoli;
    QToolButton* pnlResim;

    QSpinBox* numMiktar;
    QLabel* lblNot;
    QLineEdit* edtNot;
    QLabel* lblCepIsk;
    QDoubleSpinBox* numCepIsk;
    QLabel* lblFiyat;
    QDoubleSpinBox* numFiyat;
    QLabel* lblOzelFiyat;
    QDoubleSpinBox* numOzelFiyat;
    QPushButton* btnSepeteEkle;
    QPushButton* btnIptal;

    // Selects the item of a stock-state box whose value is code (none when no item has it).
    static void DurumSec(QComboBox* box, const QString& code);

Q_SIGNALS:
    // The product picture window for the code and name.
    void ResimGosterIstendi(const QString& stokKodu, const QString& stokAdi);

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    bool kontrolEt(); // the checks of the OK close; false refuses it
    AppContext& ctx_;
    TSiparisEkleGorunum gorunum_;
    QPoint surukle_;
    bool ortalandi_ = false;
};

// SiparisEkle of the main window: the whole flow for a product code from a product list ("liste")
// or the basket ("sepet"). resimGoster opens the picture window when the dialog asks for it.
// Returns true when the basket line was written. Database errors reach the caller.
bool SiparisEkle(AppContext& ctx, const QString& stokKodu, const QString& gonderimYeri,
                 const TSiparisEkleGorunum& gorunum, QWidget* parent,
                 const std::function<void(const QString&, const QString&)>& resimGoster = {});

// An order balance row taken back into the basket ("Sepet'e ekle (Sipariş İptal Kaydı da
// oluşturur)" of the order-balance list).
struct TSiparisBakiyeSatiri {
    QString stokKodu;   // stok_kodu
    QString fisNo;      // FISNO
    double kalanMiktar = 0; // KALANMIK
};

// Refuses a product already in the basket, asks, then writes the cancel record of the balance and
// the basket line together (one transaction: neither stays without the other) and tells it. True
// when written. Database errors reach the caller.
bool SiparisBakiyeSepeteEkle(AppContext& ctx, const TSiparisBakiyeSatiri& satir);
