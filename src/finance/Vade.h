#pragma once
// Weighted average due date of a set of payments ("Vade Tarihi Hesaplama", TFrmVade) and the
// rules it shares with the collection window: days are whole days from a base to a due date, the
// fraction cut towards zero; the average is rounded to the nearest whole day, halves to the even
// day (12.5 -> 12, 13.5 -> 14).
#include <QDate>
#include <QDateTime>
#include <QDialog>

#include <optional>
#include <vector>

class AppContext;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QAction;

namespace db {
class RowSetModel;
}
namespace liste {
class Grid;
}

namespace vade {

// Whole days from base to due (fraction cut towards zero: 1.5 days -> 1, -0.5 days -> 0).
int GunFarki(const QDateTime& baz, const QDateTime& vade);
// The nearest whole number, halves to the even one.
long long YuvarlaCift(double x);
// base + N(sum(d_i * a_i) / sum(a_i)); none when the amounts add up to 0.
std::optional<QDate> OrtalamaVade(const QDateTime& baz, const std::vector<std::pair<QDateTime, double>>& odemeler);

// The calculator's rows with their running values.
struct Satir {
    int no = 0;          // INC_KEYNO
    QDateTime vade;      // VD_VADE
    double tutar = 0;    // VD_TUTAR
    double toplam = 0;   // VD_TOPLAM (running total T)
    long long gun = 0;   // VD_GUN (running average days)
    QDate ortVade;       // VD_ORTVADE
};

class Hesap {
public:
    explicit Hesap(const QDateTime& baz) : baz_(baz) {}
    const QDateTime& baz() const { return baz_; }
    // Adds a payment; false (nothing added) unless the amount is above 0.
    bool Ekle(const QDateTime& vade, double tutar);
    // Deletes a row and recomputes the rest in order.
    void Sil(int index);
    // A new base date: every row is recomputed.
    void BazDegistir(const QDateTime& baz);
    void Temizle();
    const std::vector<Satir>& satirlar() const { return satirlar_; }
    double T() const { return t_; }
    double W() const { return w_; }

private:
    void ekle(Satir s);
    void yenidenHesapla();
    QDateTime baz_;
    std::vector<Satir> satirlar_;
    double t_ = 0, w_ = 0;
    int sayac_ = 0;
};

} // namespace vade

class TFrmVade : public QDialog {
    Q_OBJECT
public:
    explicit TFrmVade(AppContext& ctx, QWidget* parent = nullptr);

    QDateEdit* dtBazTarihi;
    QDateEdit* dtVadeTarihi;
    QDoubleSpinBox* edtTutar;
    QLineEdit* edtToplam;
    QLineEdit* edtOrtGun;
    QLineEdit* edtOrtVade;
    liste::Grid* grdVade;
    db::RowSetModel* mdVade;
    QAction* mmSatirSil;
    QAction* mmBazTarihDegistir;
    QPushButton* btnTemizle;
    QPushButton* btnKapat;

    // Leaving "Tutar": adds the row when the amount is above 0.
    void TutarCikis();
    void SatirSil();
    void BazTarihDegistir();
    void BazTarihCikis();
    void Temizle();
    const vade::Hesap& hesap() const { return hesap_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void goster();
    AppContext& ctx_;
    vade::Hesap hesap_;
    bool tutarYazildi_ = false;
    bool bazDegisiyor_ = false;
};
