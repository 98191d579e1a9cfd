#pragma once
// "Hızlı Sipariş": a list of codes and quantities pasted from a spreadsheet or a mail, or loaded from
// an XLSX or CSV file, is checked against the products (the quick search's reading of a code: the
// product's own code first, then its OEM and other codes), shown for review and put into the basket
// in one step, through the same statements and one-line-per-product rule as the add-to-basket dialog.
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class AppContext;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// One line of the list as read.
struct THizliSatir {
    int satir = 0;          // line number in the text (1-based)
    QString kod;            // the code as typed (inner spaces kept)
    int miktar = 0;         // 0 when the line has no valid quantity
    bool miktarVar = false; // the line gave a quantity at all
    QString miktarMetni;    // the quantity as typed (its first 20 characters), shown when it is invalid
    QString hata;           // why the line cannot be read (empty: read)
};

// Reads "code quantity" lines: fields separated by tabs or semicolons (also commas in CSV files), or
// a code that may hold spaces followed by the quantity. A line without quantity orders 1. A first
// line whose quantity is no number is a header and is passed over. Quantities are whole numbers
// ("12", "12,00", "1.000" = a thousand); others are marked invalid.
QList<THizliSatir> HizliSiparisAyristir(const QString& metin, bool virgulAyirir = false);

// The first two columns of the first worksheet of an XLSX file as tab-separated lines, or the text of
// a CSV file. Throws std::runtime_error with a Turkish message when the file cannot be read.
QString HizliSiparisDosyaOku(const QString& yol);

class TfrmHizliSiparis : public QDialog {
    Q_OBJECT
public:
    enum class Durum { Bulundu, OemIle, Birden, Bulunamadi, MinimumAlti, FiyatYok, GecersizMiktar, GecersizKod, Tekrar };

    // One row of the preview.
    struct Onizleme {
        THizliSatir girdi;
        Durum durum = Durum::Bulunamadi;
        QStringList adaylar;    // the products found (several: the user chooses)
        int secilen = -1;       // index into adaylar
        QString stokKodu, stokAdi, birim, uyari;
        double netFiyat = 0;
        int asgari = 1;         // minimum order quantity
        int yazilacak = 0;      // quantity to write (adjusted to the minimum's multiple)
        bool duzeltildi = false;
        bool sepette = false;   // the customer has a line of the product: it is updated
        bool ekle = false;      // ticked for the basket
    };

    explicit TfrmHizliSiparis(AppContext& ctx, QWidget* parent = nullptr);

    // "Kontrol Et": reads the text and resolves every line (one call for the whole list).
    // Database errors reach the caller.
    void btnKontrolClick();
    // "Dosyadan Yükle": asks for the file (dosyaSec, tests answer it) and puts its lines in the box.
    void btnDosyaClick();
    // "Sepete Ekle": the ticked rows in one transaction; on success tells it and closes.
    // Database errors reach the caller; nothing is written then.
    void btnSepeteEkleClick();

    // Chooses a product of a row with several (index into its candidates) and ticks it.
    void Sec(int row, int aday);
    const QList<Onizleme>& satirlar() const { return satirlar_; }
    static QString DurumMetni(const Onizleme& o);

    std::function<QString()> dosyaSec;

    QPlainTextEdit* memListe;
    QPushButton* btnDosya;
    QPushButton* btnKontrol;
    QTableWidget* grdHizliSiparis;
    QLabel* lblOzet;
    QPushButton* btnSepeteEkle;
    QPushButton* btnKapat;

private:
    void onizlemeGoster();
    void satirGoster(int row);
    void ozetYaz();
    AppContext& ctx_;
    QList<Onizleme> satirlar_;
    struct Aday {
        QString kod, ad, birim, uyari, durum;
        double liste = 0, net = 0;
        int asgari = 1;
        bool kendi = true;
    };
    QList<QList<Aday>> adaylar_; // per row
    bool dolduruluyor_ = false;
    void hesapla(int row);
};
