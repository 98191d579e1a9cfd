#pragma once
// Order closing: open ERP order lines that will not be delivered are closed in the ERP through the
// ERP company's statement execution, so they stop appearing as open. Two modal windows, both
// opened from the staff's "İşlemler" entries:
//
//   TfrmSiparisKapatma f(ctx, this);          // lines of one order or one customer
//   f.edtCariKodu->setText(kod); f.chkBakiyeIslem->setChecked(true); // from the balance operations
//   f.btnStoklariGetirClick(); f.exec();
//
//   TfrmMarkaSiparisKapatma m(ctx, this);     // lines of one brand
//
// Every value put into a closing statement goes through the one literal-quoting routine of the
// statement catalogue (sql::erp::doldur); everything else is bound. No transaction: a failure
// halfway leaves the lines closed before it closed and reaches the program's error handler as
// orders::AktarimHatasi ("Netsis Uyari Mesajı: ...").
#include "db/RowSet.h"
#include "erp/Erp.h"

#include <QDialog>
#include <QString>
#include <functional>

class AppContext;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

namespace db {
class RowSetModel;
class Session;
}
namespace liste {
class Grid;
class GridView;
}

// What the two windows share: the branch list, the line grid and the closing run.
class TSiparisKapatmaTemel : public QDialog {
    Q_OBJECT
public:
    TSiparisKapatmaTemel(AppContext& ctx, const QString& ad, const QString& baslik, QWidget* parent);

    QComboBox* cmbSubeKodu;          // "Şube Kodu"
    QPushButton* btnStoklariGetir;   // "Stokları Getir"
    QPushButton* btnSiparisleriKapat; // "Siparişleri Kapat"
    liste::Grid* grdSiparis;
    liste::GridView* grdSiparisView;

    // The line list was loaded (and not closed since by typing or a reset).
    bool ListeAcik() const { return listeAcik_; }
    const db::RowSet& qrySiparis() const;
    // How the ERP prints (unused by closing, but the kernel takes it); tests leave it empty.
    erp::BelgeBaskisi baski;

protected:
    db::Session& oturum();
    void SubeleriYukle();
    int SubeKodu() const;
    void ListeyiAc(db::RowSet satirlar);
    void ListeyiKapat();
    // Steps from the question on: ask, start the ERP, close each selected line (and its balance
    // decision when bakiyeIslem), tell, reset (sifirla), close company and kernel. False when the
    // question was answered "Hayır" or the ERP could not start.
    bool SatirlariKapat(bool bakiyeIslem, const std::function<void()>& sifirla);

    AppContext& ctx_;
    QVBoxLayout* ust_; // the window's own controls go here, above the grid
    QHBoxLayout* altButonlar_;

private:
    db::RowSetModel* model_;
    bool listeAcik_ = false;
};

class TfrmSiparisKapatma : public TSiparisKapatmaTemel {
    Q_OBJECT
public:
    explicit TfrmSiparisKapatma(AppContext& ctx, QWidget* parent = nullptr);

    QLineEdit* edtSiparisNo;      // "Sipariş No"
    QPushButton* btnSiparisRehber;
    QLineEdit* edtCariKodu;       // "Cari Kodu"
    QPushButton* btnCariRehber;
    QCheckBox* chkBakiyeIslem;    // "Sipariş Bakiye İşlemlerindekini getir"

    // Leaving the boxes with text: the order must exist / the customer must exist, else the focus
    // stays (returns false).
    bool edtSiparisNoExit();
    bool edtCariKoduExit();
    void btnStoklariGetirClick();
    void btnSiparisleriKapatClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

class TfrmMarkaSiparisKapatma : public TSiparisKapatmaTemel {
    Q_OBJECT
public:
    explicit TfrmMarkaSiparisKapatma(AppContext& ctx, QWidget* parent = nullptr);

    QLineEdit* edtMarka;          // "Marka"
    QPushButton* btnMarkaRehber;

    bool edtMarkaExit();
    void btnStoklariGetirClick();
    void btnSiparisleriKapatClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

namespace orders {

// The two entries of the staff's "İşlemler": the windows shown modally.
void SiparisKapatmaAc(AppContext& ctx, QWidget* parent);
void MarkaSiparisKapatmaAc(AppContext& ctx, QWidget* parent);
// From the balance operations: the customer's lines marked for cancelling, loaded.
void BakiyeIptalleriniKapat(AppContext& ctx, const QString& cariKodu, QWidget* parent);

} // namespace orders
