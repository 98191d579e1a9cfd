// The addresses of the outside pages: the representative's chat number rule, the returns address
// with the request's number, the cargo number and its tracking page.
#include "messages/WebAdresleri.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace mesajlar;

TEST(WebAdresleri, ChatNumberWithoutSpacesAndANineInFront)
{
    struct Durum {
        const char* cep;
        const char* telefon;
    };
    const Durum durumlar[] = {
        {"0532 123 45 67", "905321234567"},  // a Turkish number with its leading 0 -> 90...
        {"  0 5 3 2 1234567 ", "905321234567"},
        {"5321234567", "95321234567"},      // as the rule says, whatever is written
        {"", "9"},
        {"+90 532 1234567", "9+905321234567"}, // a plus sign goes encoded
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.cep);
        const QString adres = SohbetAdresi(QStringLiteral("https://api.whatsapp.com/"), QString::fromUtf8(d.cep));
        const QUrl url(adres);
        EXPECT_EQ(url.host(), QStringLiteral("api.whatsapp.com"));
        EXPECT_EQ(url.path(), QStringLiteral("/send"));
        EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded), QString::fromUtf8(d.telefon));
        EXPECT_FALSE(adres.contains(QLatin1Char(' ')));
    }
    // Something else in the number field cannot add query keys, and the address stops at 299.
    const QString kotu = SohbetAdresi(QStringLiteral("https://api.whatsapp.com"), QStringLiteral("0532&text=x#y"));
    EXPECT_EQ(QUrlQuery(QUrl(kotu)).queryItems().size(), 1);
    EXPECT_EQ(SohbetAdresi(QStringLiteral("https://api.whatsapp.com"), QString(500, QLatin1Char('5'))).size(), 299);
}

TEST(WebAdresleri, ReturnsAddressCarriesTheRequestNumber)
{
    EXPECT_EQ(IadeAdresi(QStringLiteral("https://iade.tavo.example/IadeGiris"), 1234),
              QStringLiteral("https://iade.tavo.example/IadeGiris?iadegirisid=1234"));
    EXPECT_EQ(IadeAdresi(QString(), 7), QStringLiteral("?iadegirisid=7"));
}

TEST(WebAdresleri, CargoNumberIsTheLastSixCharacters)
{
    EXPECT_EQ(KargoNo(QStringLiteral("A00000000123456")), QStringLiteral("123456"));
    EXPECT_EQ(KargoNo(QStringLiteral("12345")), QStringLiteral("12345")); // shorter: whole
    EXPECT_EQ(KargoNo(QString()), QString());
    const QUrl url(KargoTakipAdresi(QStringLiteral("https://kargo.example/"), QStringLiteral("12 4&5"),
                                    QStringLiteral("39")));
    EXPECT_EQ(url.path(), QStringLiteral("/iactive/mngkargo_gonderitakip.asp"));
    const QUrlQuery q(url);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("txtSiparisNo"), QUrl::FullyDecoded), QStringLiteral("12 4&5"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("musterino")), QStringLiteral("39"));
    EXPECT_EQ(q.queryItems().size(), 2);
}
