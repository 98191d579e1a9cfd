/*
 * Saves a payment request through the basket's prepared statement and builds the virtual-POS
 * addresses the user is sent to. OdemeIstekKaydet binds the request's fields, executes the
 * statement and reads the payment number back from @ODEMENO. OdemeAdresi puts that number into the
 * first site's address, and IkinciSiteAdresi builds the second site's address from the user id and
 * customer code. Both addresses pass through adres, which returns an empty QUrl whenever
 * AcilabilirAdres refuses the result.
 */
#include "basket/OdemeIstegi.h"

#include "core/Variables.h"
#include "core/sql/Basket.h"
#include "db/Query.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcOdeme, "liste.odeme")

QUrl adres(const QString& metin)
{
    // StrictMode makes malformed text yield an invalid URL instead of a tolerantly corrected one.
    const QUrl url(metin, QUrl::StrictMode);
    if (!AcilabilirAdres(url)) {
        qCWarning(lcOdeme) << "payment address refused: not an http or https address";
        return {};
    }
    return url;
}

QString kodla(const QString& deger)
{
    // Escapes characters such as '&', '=' and spaces so a value cannot add or split query fields.
    // The encoded result is pure ASCII, so fromLatin1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(deger));
}

} // namespace

int OdemeIstekKaydet(db::Session& session, const TOdemeIstegi& i)
{
    db::Query q = sql::prepare(session, sql::basket::qryOdemeIstekKayit);
    q.setParameter(QStringLiteral("@CARIKOD"), i.CariKodu);
    q.setParameter(QStringLiteral("@PLASIYERMI"), i.Plasiyermi);
    q.setParameter(QStringLiteral("@PLASIYERKODU"), i.PlasiyerKodu);
    q.setParameter(QStringLiteral("@TERMINALNO"), i.TerminalNo);
    q.setParameter(QStringLiteral("@TUMU"), i.Tumu);
    q.setParameter(QStringLiteral("@SIPARISNOT"), i.SiparisNot);
    // The shipping type and shipping firm are always sent empty from here.
    q.setParameter(QStringLiteral("@SEVKTIPI"), QString());
    q.setParameter(QStringLiteral("@SEVKFIRMA"), QString());
    q.setParameter(QStringLiteral("@GONDERENID"), i.GonderenId);
    q.setParameter(QStringLiteral("@NAKLIYE"), i.Nakliye);
    q.setParameter(QStringLiteral("@SUBEKODU"), i.SubeKodu);
    q.setParameter(QStringLiteral("@DEPOKODU"), i.DepoKodu);
    q.setParameter(QStringLiteral("@TUTAR"), i.Tutar);
    q.execute();
    // The payment number is read back from the @ODEMENO parameter after execution.
    return q.parameter(QStringLiteral("@ODEMENO")).toInt();
}

QString GonderenKimligi(const TProgramUser& user)
{
    // A user marked "E" as a salesperson is identified by the salesperson code, and any other user
    // by the customer code.
    return user.Plasiyermi == QLatin1String("E") ? user.PlasiyerKodu : user.CariKodu;
}

bool AcilabilirAdres(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // The scheme check ignores case, and the host must not be empty, so text like "http:abc" is
    // refused.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

QUrl OdemeAdresi(const QString& sanalPosUrl, int odemeNo)
{
    // The trimmed base is joined as it is, so it must end with '/'. For example, base "B/" and
    // number 42 give "B/Home/IndexNewLite?SiparisOnNo=42".
    return adres(sanalPosUrl.trimmed() + QStringLiteral("Home/IndexNewLite?SiparisOnNo=") + QString::number(odemeNo));
}

QUrl IkinciSiteAdresi(const QString& sanalPosUrl2, const QString& kullaniciId, const QString& cariKodu)
{
    return adres(sanalPosUrl2.trimmed() + QStringLiteral("sanalpos3?Tutar=0&SabitTutar=false&KullId=") + kodla(kullaniciId)
                 + QStringLiteral("&CariKod=") + kodla(cariKodu) + QStringLiteral("&SiparisNo=0"));
}
