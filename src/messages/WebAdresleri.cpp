/*
 * String builders for outside addresses: query values are percent-encoded with QUrl, and trailing
 * slashes are stripped from hosts so that each path joins with a single slash.
 */
#include "messages/WebAdresleri.h"

#include <QUrl>

namespace mesajlar {

namespace {

QString kodla(const QString& deger)
{
    // Only unreserved characters are left as they are: "A B&1" becomes "A%20B%261".
    return QString::fromLatin1(QUrl::toPercentEncoding(deger));
}

QString sonEgiksiz(QString host)
{
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

} // namespace

QString IadeAdresi(const QString& iadeUrl, int iadeNo)
{
    // The number is digits and goes in unencoded: base "U" and 42 give "U?iadegirisid=42".
    return iadeUrl + QStringLiteral("?iadegirisid=") + QString::number(iadeNo);
}

QString KargoNo(const QString& belgeNo)
{
    // right(6) of "AB12345678" gives "345678"; a number of six characters or fewer comes back
    // whole.
    return belgeNo.right(6);
}

QString KargoTakipAdresi(const QString& host, const QString& kargoNo, const QString& musteriNo)
{
    return sonEgiksiz(host) + QStringLiteral("/iactive/mngkargo_gonderitakip.asp?txtSiparisNo=") + kodla(kargoNo)
        + QStringLiteral("&musterino=") + kodla(musteriNo);
}

QString SohbetAdresi(const QString& host, const QString& cepTelefonu)
{
    QString numara = cepTelefonu;
    numara.remove(QLatin1Char(' '));
    // "0500 000 00 00" becomes "05000000000", then "905000000000" in the address; the whole
    // address, host included, is cut to 299 characters.
    return (sonEgiksiz(host) + QStringLiteral("/send?phone=") + kodla(QStringLiteral("9") + numara)).left(299);
}

} // namespace mesajlar
