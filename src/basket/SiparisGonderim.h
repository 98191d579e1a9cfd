#pragma once
// Order submission ("Sipariş Gönder" of the basket page): refreshes the customer, applies the chain
// of checks (terminal right, order limit, cargo limit, branch confirmation, lock states, empty
// basket), asks the server whether the order must be paid first and either registers a payment
// request and opens the payment page, or asks for the shipping method and lets the server make the
// order from the ticked basket lines.
//
// Never twice: a run cannot start while one is running, and the server takes the ordered lines out
// of the basket with the order, so a press after a lost reply ends at the empty-basket check. The
// note and the basket stay unless the order was saved.
#include <QObject>
#include <QString>

class AppContext;
class TSepetSayfasi;

class TSiparisGonderim : public QObject {
    Q_OBJECT
public:
    TSiparisGonderim(AppContext& ctx, TSepetSayfasi* sepet);

    // The submission. Errors of the payment check and the payment request reach the caller (the
    // application's handler shows them and no page opens); errors of the save are told as
    // "Sipariş Kaydedilemedi " + the error.
    void actHemenSiparisExecute();
    bool calisiyor() const { return calisiyor_; }

    // Whether payment must come first, with the amount to pay.
    bool OdemeyeYonlendirilsinMi(const QString& cariKodu, bool nakliye, double toplam, double& tutar);

Q_SIGNALS:
    // Pay-first: the POS page is to be shown for a payment the submission registers (its sheet
    // "Sanal Pos İşlem" must not register one of its own).
    void PosSayfasiIstendi();
    // Pay-first: the payment page of the registered request is to be opened.
    void OdemeSayfasiIstendi(int odemeNo);
    // Pay-first has ended, with or without a page.
    void PosSayfasiBitti();
    // An order was saved.
    void SiparisKaydedildi();

private:
    void calistir();
    bool kaydet(bool nakliye);

    AppContext& ctx_;
    TSepetSayfasi* sepet_;
    bool calisiyor_ = false;
};
