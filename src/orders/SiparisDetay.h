#pragma once
// "Sipariş Detay": one order for office staff — header, lines, totals, the customer's balance and a
// profitability grade; branch and warehouse, line changes and deletion, accounting approval, order
// deletion and the single transfer into the ERP. Opened modal and maximised by the order list after
// it set SiparisNo:
//
//   TFrmSiparisDetay frm(ctx, parent);
//   frm.SiparisNo = no;
//   frm.exec();
#include "db/RowSet.h"

#include <QDialog>
#include <QString>

class AppContext;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace db {
class RowSetModel;
class Session;
}
namespace liste {
class Grid;
class GridView;
}

class TFrmSiparisDetay : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSiparisDetay(AppContext& ctx, QWidget* parent = nullptr);

    int SiparisNo = 0;
    int fSubeKodu = 0;

    // The grade letter of a margin: "H" for none or a loss, "G" up to 5 %, ... "A" above 30 %.
    // A net total of 0 earns nothing: "H".
    static QString PuanHarfi(double netToplam, double alisToplam);

    // "Sipariş Bilgileri"
    QLineEdit *dbedtSiparisNo, *dbedtCariKodu, *dbedtCariIsim, *dbedtTarih, *dbedtPlasiyer, *dbedtPlasiyerKodu;
    QPlainTextEdit* dbmemSiparisNot;
    QLineEdit *dbedtSevkTipi, *dbedtSevkFirma;
    // "Şube / Depo "
    QSpinBox *spnSubeKodu, *spnDepoKodu;
    // "Finans"
    QLineEdit *edtBorc, *edtAlacak, *edtBakiye, *edtPuan;
    QPushButton* btnYaslandirma;
    // "Alt Toplamlar"
    QLineEdit *dbedtBrutTutar, *dbedtIskonto, *dbedtAraToplam, *dbedtKdv, *dbedtGenelToplam;
    // "Cevap"
    QPlainTextEdit* edtCevap;
    // "Netsis Bilgi Ekranı"
    QLineEdit *edtSeriNo, *edtSiparisNo;
    QDateEdit* edtTarih;
    QLabel* lblPlasiyerKodu;
    QComboBox* cmbPlasiyerKodu;
    QCheckBox* chkBasim;
    QPushButton *btnMuhasebeOnay, *btnSiparisSil, *btnNetsiseAktar;
    QAction *actTicari, *actAltHesap, *mnSatirSil;
    liste::Grid* grdSiparisDetay;
    liste::GridView* grdSiparisDetayView;

    // Opening (runs once when the window is first shown).
    void FormShow();
    // Handlers, callable as the controls call them.
    void actTicariExecute();
    void actAltHesapExecute();
    void btnMuhasebeOnayClick();
    void btnSiparisSilClick();
    void mnSatirSilClick();
    void grdSiparisDetayDblClick();

    const db::RowSet& qrySiparis() const { return baslik_; }
    const db::RowSet& qrySiparisDetay() const { return satirlar_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void siparisAc();
    void baslikAc();
    void satirlarAc();
    void baslikGoster();
    void bakiyeHesapla();
    void puanHesapla();
    void baslikYaz(); // posts a pending branch/warehouse change
    QVariant alan(const char* ad) const;
    db::Session& oturum();

    AppContext& ctx_;
    db::RowSet baslik_, satirlar_;
    db::RowSetModel* model_;
    bool acildi_ = false;
    bool baslikDegisti_ = false;
    bool yukleniyor_ = false;
};
