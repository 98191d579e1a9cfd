#pragma once
// The logged-in user with the current customer, and the stock-information record the
// add-to-basket dialog works on. The user is a plain record (its operations live with the windows
// that use it); the stock record reads its product through the context's session.
#include <QHash>
#include <QString>
#include <QStringList>

class AppContext;

// The logged-in user and the current customer.
class TProgramUser {
public:
    qint32 KullaniciTipi = 0;   // 0 customer terminal, 1 salesman, 2 office staff
    QString KullaniciKodu;      // the user code this terminal is registered to
    QString CariKodu;           // current customer
    QString PlasiyerKodu;       // login code of a salesman/staff user; empty for a customer
    QString Plasiyermi;         // "E" salesman/staff, "H" customer
    QString CariPlasiyerKodu;   // salesman responsible for the user (PLSKODU)
    QString Durumu;             // customer lock: "B" invoicing, "C" all operations
    qint32 TerninalNo = 0;      // 1 for every salesman/staff login
    QString KosulKodu;
    bool CepIsk = false;        // may give a pocket discount
    bool CepIskKisit = false;
    bool SiparisGecebilme = false;
    bool Aramayapsin = false;
    bool KargoLimitAktif = false;
    bool SiparisMessage = false; // staff: new-order alert
    bool PosMessage = false;     // staff: virtual-POS alert
    QStringList CariStokKisit;
    QStringList PlasiyerCariKisit; // customer restriction lines of a salesman, given to every lookup
    QString TicarisetUser;
    QString TicarisetPassword;
    QString Cariisim;
    QString CariAdres;
    QString CariIl;
    QString CariIlce;
    QString CariTel;
    QString AyniCari;           // group key of related customer accounts
    double FYedek = 0;
    QString SYedek;
    bool bYedek = false;
    bool IsOzelFiyat = false;
    QString IadeYetki;
    // What the customer's rights row switched, by part name: true shown, false hidden. Kept so the
    // rights win whenever the columns are applied again; empty without a rights row.
    QHash<QString, bool> YetkiGorunurlugu;
};

// The product being added to the basket. One instance per run (the context's); the basket
// hand-over sets StokKodu and GonderimYeri, then reads the product and its basket line.
class TStokBilgi {
public:
    explicit TStokBilgi(AppContext& ctx) : ctx_(&ctx) {}

    // Fills the record for StokKodu and the current customer (ap_StokBilgiGetir); when the server
    // returns no row the record keeps its old values. Database errors reach the caller.
    void BilgiGetir();
    // Looks up the current customer's basket line for StokKodu: Yeni and the line's quantity,
    // discount, key, note and special price. From the search ("liste") an existing line is told
    // to the user first.
    void SepetKotrol();
    // Quantity of StokKodu still open (not delivered) in the customer's orders; 0 when none.
    double SiparisKontrol(const QString& sCariKod);

    QString StokKodu;
    QString StokAdi;
    double ListeFiat = 0;
    double NetFiat = 0;
    double KdvliNetFiyat = 0;
    QString StokDurum;
    QString StokDurum1;
    QString StokDurum2;
    qint32 FabrikaDurum = 0;    // supplier has stock
    qint32 MinSiparis = 0;
    bool Yeni = false;          // not yet in this customer's basket
    qint32 Image = 0;           // picture present
    qint32 KoliAdedi = 0;
    QString Birim;
    double SiparisMiktar = 0;   // quantity of the existing basket line
    double CepIsk = 0;          // extra discount of the existing basket line
    qint32 IskontoKisit = 0;
    qint32 KayitNumarasi = 0;   // the basket line's inckeyno
    QString GonderimYeri;       // where the add comes from: "liste" or "sepet"
    QString SatirNot;
    QString Uyari;              // warning to confirm before adding
    double OzelFiyat = 0;

private:
    AppContext* ctx_;
};
