#pragma once
// The visit and collection window ("Ziyaret / Tahsilat Formu"): the visit row of a customer and
// day with its arrival, departure and notes, and the collections taken, with their count, total
// and average due date in the status bar.
#include <QDate>
#include <QDialog>
#include <QVariant>

class AppContext;
class QAction;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class RowSetModel;
}
namespace liste {
class Grid;
}

class TfrmTahsilat : public QDialog {
    Q_OBJECT
public:
    // The payment kinds, in list order; only cheques and bills carry their own due date.
    static const QStringList& TahsilatSekilleri();

    TfrmTahsilat(AppContext& ctx, const QString& cariKod, const QString& cariIsim, const QDate& tarih,
                 QWidget* parent = nullptr);

    QString fCariKod, fCariIsim;
    QDate fdate;

    QLineEdit* edtCariKod;
    QLineEdit* edtCariIsim;
    QComboBox* cmbTahsilatSekli;
    QDateEdit* dtVade;
    QDoubleSpinBox* edtMiktar;
    QLineEdit* edtNot;
    QPushButton* btnKaydet;
    liste::Grid* grdTahsilat;
    db::RowSetModel* qryTahsilat;
    QAction* mmKayitSil;
    QLabel* lblBelgeAdedi;
    QLabel* lblToplam;
    QLabel* lblOrtalamaVade;
    QDateTimeEdit* dtGiris;
    QDateTimeEdit* dtCikis;
    QPushButton* btnBugun;
    QPlainTextEdit* memNotlar;
    QPushButton* btnYaslandirma;
    QPushButton* btnTamam;

    void cmbTahsilatSekliChange();
    void btnKaydetClick();
    void mmKayitSilClick();
    void btnYaslandirmaClick();
    bool ziyaretYeni() const { return ziyaretYeni_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void ziyaretAc();
    void girisSifirla();
    void tahsilatAc();
    // Closing: a new visit is written when it has collections or the user wants it; an edited
    // existing one is written.
    void ziyaretKaydet();

    AppContext& ctx_;
    bool ziyaretYeni_ = false;
    bool ziyaretDegisti_ = false;
    bool kapatildi_ = false;
    QVariant ziyaretNo_;
    QDateTime ziyaretTarihi_;
};

// "Tahsilat Kaydet" and the collection list's double-click.
void TahsilatFormuAc(AppContext& ctx, const QString& cariKod, const QString& cariIsim, const QDate& tarih, QWidget* parent);
