#pragma once
// The addresses of the embedded pages and outside links, built from the settings, the build's
// hosts and the values the user's data gives. Values that go into a query string are
// percent-encoded.
#include <QString>

namespace mesajlar {

// The returns site for one return request: IadeUrl + "?iadegirisid=" + the request's number.
QString IadeAdresi(const QString& iadeUrl, int iadeNo);

// The cargo number of a document: its last six characters (a shorter number whole).
QString KargoNo(const QString& belgeNo);
// The cargo company's tracking page for a cargo number.
QString KargoTakipAdresi(const QString& host, const QString& kargoNo, const QString& musteriNo);

// The representative's chat: the mobile number without spaces, "9" in front (a Turkish number
// written with its leading 0 then starts with the country code 90); at most 299 characters.
QString SohbetAdresi(const QString& host, const QString& cepTelefonu);

} // namespace mesajlar
