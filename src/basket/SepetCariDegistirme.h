#pragma once
// "Sepette seçili ürünleri Farklı Cariye Aktarma": moves the ticked basket lines of the current
// customer (within the scope) to another customer, typed or picked from the customer lookup.
#include <QDialog>

class AppContext;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmSepetCariDegistirme : public QDialog {
    Q_OBJECT
public:
    // fTumSepet: the basket's scope is "Tüm Sepet" (every line of the customer moves, not only this
    // user's).
    TfrmSepetCariDegistirme(AppContext& ctx, bool fTumSepet, QWidget* parent = nullptr);

    bool fTumSepet;

    // Leaving the target box: a code is looked up (its name shown, or the focus back in the box);
    // an empty box takes the focus back. True when the target was found.
    bool edtYeniCariKoduExit();
    // "...": the customer lookup (the salesman's customers) fills the box.
    void btnCariRehberClick();
    // "Değiştir": refuses an empty or the current code, asks, moves the lines and closes.
    void btnDegistirClick();

    QGroupBox* grpSepetCari;      // "Sepet Cari Bilgileri"
    QLineEdit* edtCariKodu;
    QLineEdit* edtCariAdi;
    QGroupBox* grpYeniCari;       // "Değiştirilecek Cari Bilgiler"
    QLineEdit* edtYeniCariKodu;
    QToolButton* btnCariRehber;
    QLineEdit* edtYeniCariAdi;
    QPushButton* btnDegistir;
    QPushButton* btnIptal;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& ctx_;
};
