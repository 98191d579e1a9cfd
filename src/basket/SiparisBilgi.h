#pragma once
// The shipping-information window of an order ("Sipariş Bilgi"): the shipping method from the
// customer's list (or typed freely when the server offers none) and, when the distributor follows
// balances, whether this order's balance is followed.
#include <QDialog>

class AppContext;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;

class TfrmSiparisBilgi : public QDialog {
    Q_OBJECT
public:
    TfrmSiparisBilgi(AppContext& ctx, QWidget* parent = nullptr);

    // Its show: the customer's shipping methods; the first row (the second for the firm word
    // "zenvira") is chosen; no rows make the box a free-text box. Database errors reach the caller.
    void FormShow();
    // "Tamam": with rows the first one counts as no choice, without rows an empty text does; no
    // choice is told and the window stays open.
    void btnTamamClick();

    // After the window closed with "Tamam".
    QString SevkSekli() const;      // the box's shown text
    QString BakiyeTakibi() const;   // "BVAR"/"BYOK" when the distributor follows balances, else ""
    int SevkSatirSayisi() const;

    QGroupBox* grpBakiyeTakibi;
    QComboBox* cmbBakiyeTakibi;
    QGroupBox* grpSevkiyatSekli;
    QComboBox* cmbSevkSekli;
    QLineEdit* edtSonSiparis;
    QLineEdit* edtAciklama;
    QPushButton* btnTamam;

private:
    void cmbSevkSekliChange(int index);

    AppContext& ctx_;
    QStandardItemModel* sevkTipleri_;
};

// Shows the window; true for "Tamam" with the shipping method and the balance-tracking value,
// false when it was closed any other way.
bool SiparisBilgiAl(AppContext& ctx, QWidget* parent, QString& sevkSekli, QString& bakiyeTakibi);
