#pragma once
// Network probes. None of them waits long: connect timeouts are short and failures are plain
// false/empty results.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace util {

// HTTP status of the address (http:// is put in front when no scheme is given), fetched fresh
// with the agent "InetURL:/1.0"; true for 200 or 302 (the redirect is not followed).
// durdur, when given, is asked while the request runs (from the calling thread); true gives up at once
// (the answer is then false / nothing).
bool AdresErisilebilir(const QString& address, int timeoutMs = 10000, const std::function<bool()>& durdur = {});

// True when a TCP connection to host:port opens within the timeout (it is closed at once).
bool PortAcik(const QString& host, int port, int timeoutMs = 3000);

// The public IP address as a plain-text service at serviceUrl reports it (at most 20 characters);
// empty on any error or when the answer is not an IP address.
QString DisIpAdresi(const QString& serviceUrl, int timeoutMs = 5000);

// A small download (status 200 only, at most maxBytes); nothing on any error.
std::optional<QByteArray> Indir(const QString& url, int timeoutMs = 15000, qint64 maxBytes = 8 * 1024 * 1024,
                                const std::function<bool()>& durdur = {});

} // namespace util
