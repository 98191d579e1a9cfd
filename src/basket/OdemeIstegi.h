#pragma once
// The payment request of the payment site (order submission's pay-first path and the POS page's
// direct payment) and the addresses of the payment pages.
//
// Card data never passes through the program: it registers a request, gets its number and opens
// the payment site's page for it. Only http and https addresses are ever opened, and every value
// an address carries is percent-encoded.
#include <QString>
#include <QUrl>
#include <QVariant>

class TProgramUser;

namespace db { class Session; }

struct TOdemeIstegi {
    QString CariKodu;
    QString Plasiyermi;
    QString PlasiyerKodu;
    int TerminalNo = 0;
    bool Tumu = false;
    QString SiparisNot;
    QString GonderenId;
    double Nakliye = 0;     // the cargo-charge flag as the float the procedure declares
    QString SubeKodu;
    QString DepoKodu;       // the warehouse number as the text the procedure declares
    double Tutar = 0;
};

// Runs ap_OdemeIstekKaydet (parameters created in the declared order, 90 s) and returns @ODEMENO.
// Errors reach the caller.
int OdemeIstekKaydet(db::Session& session, const TOdemeIstegi& istek);

// Who sends: the customer code for a customer, the salesman code for salesmen and staff.
QString GonderenKimligi(const TProgramUser& user);

// The payment page of a request: base + "Home/IndexNewLite?SiparisOnNo=" + number. Invalid when the
// base is not an http or https address with a host.
QUrl OdemeAdresi(const QString& sanalPosUrl, int odemeNo);
// The second site's page: base + "sanalpos3?Tutar=0&SabitTutar=false&KullId=..&CariKod=..&SiparisNo=0",
// values percent-encoded. Invalid like OdemeAdresi.
QUrl IkinciSiteAdresi(const QString& sanalPosUrl2, const QString& kullaniciId, const QString& cariKodu);
// Whether an address may be opened: http or https with a host.
bool AcilabilirAdres(const QUrl& url);
