#pragma once
// The per-user column settings: which columns of the search grid (and the matching ones of the
// basket grid, the order-balance list and the product-info panel) a user sees, the title of the
// your-price column and two price multipliers. Kept on the server per customer (tb_carisabit) or
// per salesman login (tb_plasiyer); applied after login and after every save.
#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class AppContext;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TProgramUser;
class TProperties;

namespace db {
class Session;
}

// The column record of one user. Each flag: 0 hidden (may be switched on), 1 shown, 2 hidden and
// not offered to the user. A missing row reads as every flag 0 and an empty title.
struct TKolonAyarKaydi {
    bool Var = false; // the user's row exists
    QString kl_baslik;
    double kl_carpan = 0;
    double kl_iskcarpan = 0;
    QHash<QString, int> Bayraklar; // by flag name in lower case

    int Bayrak(const QString& alan) const { return Bayraklar.value(alan.toLower(), 0); }
    // A flag shows its columns when it is neither 0 nor 2.
    bool Gosterir(const QString& alan) const
    {
        const int b = Bayrak(alan);
        return b != 0 && b != 2;
    }
};

// The flags of the record, in the order of the reading statement.
const QStringList& KolonAyarBayraklari();

// Reads the user's record: a salesman's by his login code, everyone else's by the customer.
TKolonAyarKaydi KolonAyarOku(db::Session& s, const TProgramUser& u);

// Applies the record to the grids and panels under kok (the main window), found by their object
// names; what is not there (a page not built yet) is skipped. Warehouse rule: the settings'
// warehouse count decides how many status and balance columns show.
void KolonAyarUygula(QWidget* kok, const TKolonAyarKaydi& kayit, const TProperties& p);

// GetGridValues: reads the current user's record and applies it under kok; the customer's rights
// are applied after it, so they win over the user's flags.
void GetGridValues(AppContext& ctx, QWidget* kok);

// The column settings window ("Ayarlar"), opened from the search grid's popup "Alan Ayarları".
class TfrmKolonAyar : public QDialog {
    Q_OBJECT
public:
    // getGridValues re-applies the settings after "Kaydet" (the main window's GetGridValues).
    TfrmKolonAyar(AppContext& ctx, std::function<void()> getGridValues, QWidget* parent = nullptr);

    // One check row of the grid; value 1 checked, 0 unchecked, 2 hidden and kept as it is.
    struct Satir {
        QString alan;  // the flag it edits
        QLabel* etiket;
        QCheckBox* kutu;
        int deger = 2;
    };
    const std::vector<Satir>& Satirlar() const { return satirlar_; }
    const Satir* SatirBul(const QString& alan) const;
    // The value a row would save now.
    int Deger(const QString& alan) const;

    void FormShow();           // captions of the rate rows, then the record
    void btnSepeteEkleClick(); // "Kaydet": save, re-apply, close
    void btnIptalClick();      // "İptal": close without saving

    QLineEdit* edtBaslik;
    QDoubleSpinBox* numCarpan;
    QDoubleSpinBox* numIskCarpan;
    QPushButton* btnSepeteEkle;
    QPushButton* btnIptal;

protected:
    void showEvent(QShowEvent* e) override;

private:
    AppContext& ctx_;
    std::function<void()> getGridValues_;
    std::vector<Satir> satirlar_;
    bool gosterildi_ = false;
};
