/*
 * Runs short HTTP(S) requests through libcurl and TCP connection checks through Qt sockets. istek
 * carries out every HTTP call: one easy handle with no-cache headers, no redirects and a capped
 * connect timeout, which passes the body to yaz and cancellation checks to ilerleme through a
 * shared Govde. Its keep flag separates a status probe (AdresErisilebilir, which drops the body)
 * from a download (Indir, which collects up to max bytes). DisIpAdresi is a tiny Indir whose text
 * must parse as an address.
 */
#include "core/util/Internet.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <curl/curl.h>

#include <memory>

namespace util {

namespace {

struct CurlFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistFree {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

constexpr long kConnectTimeoutMs = 3000;

// One Govde is shared by istek and both callbacks for a single request; durdur points at the
// caller's function, which must outlive the call.
struct Govde {
    QByteArray data;
    qint64 max = 0;
    bool keep = false; // false: the body is not wanted, stop at the first byte
    const std::function<bool()>* durdur = nullptr;
    bool durduruldu = false;
};

// libcurl calls this repeatedly during the transfer once NOPROGRESS is off. A nonzero return makes
// curl_easy_perform fail, and durduruldu lets istek tell that failure from others.
int ilerleme(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* g = static_cast<Govde*>(user);
    if (g->durdur && *g->durdur && (*g->durdur)()) {
        g->durduruldu = true;
        return 1; // aborts the transfer
    }
    return 0;
}

size_t yaz(char* ptr, size_t size, size_t n, void* user)
{
    auto* g = static_cast<Govde*>(user);
    const size_t len = size * n;
    // Returning fewer bytes than were given aborts the transfer with a write error. A probe stops
    // at the first chunk; a download stops once the body would pass max, e.g. max 256 with 200
    // bytes held and a 100-byte chunk arriving.
    if (!g->keep || g->data.size() + qint64(len) > g->max)
        return 0; // ends the transfer; the status is already known
    g->data.append(ptr, qsizetype(len));
    return len;
}

// Runs one GET without following redirects and without caches; the HTTP status, or 0.
long istek(const QString& url, int timeoutMs, Govde* govde)
{
    std::unique_ptr<CURL, CurlFree> c(curl_easy_init());
    if (!c)
        return 0;
    const QByteArray u = url.toUtf8();
    std::unique_ptr<curl_slist, SlistFree> headers(
        curl_slist_append(curl_slist_append(nullptr, "Cache-Control: no-cache"), "Pragma: no-cache"));
    curl_easy_setopt(c.get(), CURLOPT_URL, u.constData());
    curl_easy_setopt(c.get(), CURLOPT_USERAGENT, "InetURL:/1.0");
    curl_easy_setopt(c.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    // The connect phase waits at most 3 s, or the whole timeout when that is shorter: timeoutMs
    // 1000 gives 1000 for both.
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT_MS, std::min<long>(kConnectTimeoutMs, timeoutMs));
    curl_easy_setopt(c.get(), CURLOPT_TIMEOUT_MS, long(timeoutMs));
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, &yaz);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, govde);
    // With an empty durdur no progress callback is set; one that already answers true returns 0
    // before any request is sent.
    if (govde->durdur && *govde->durdur) {
        if ((*govde->durdur)())
            return 0;
        curl_easy_setopt(c.get(), CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c.get(), CURLOPT_XFERINFOFUNCTION, &ilerleme);
        curl_easy_setopt(c.get(), CURLOPT_XFERINFODATA, govde);
    }
    const CURLcode rc = curl_easy_perform(c.get());
    if (govde->durduruldu)
        return 0;
    long status = 0;
    curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &status);
    if (!govde->keep)
        return status; // a probe needs the status line only; the body was cut off on purpose
    // For downloads any curl error, including passing max, turns the status into 0, so Indir
    // returns nothing.
    return rc == CURLE_OK ? status : 0;
}

} // namespace

bool AdresErisilebilir(const QString& address, int timeoutMs, const std::function<bool()>& durdur)
{
    QString url = address.trimmed();
    const QString lower = url.toLower();
    if (!lower.contains(QLatin1String("https://")) && !lower.contains(QLatin1String("http://")))
        url.prepend(QLatin1String("http://"));
    Govde g;
    g.durdur = &durdur;
    const long status = istek(url, timeoutMs, &g);
    return status == 200 || status == 302;
}

bool PortAcik(const QString& host, int port, int timeoutMs)
{
    if (host.isEmpty() || port <= 0 || port > 65535)
        return false;
    QTcpSocket s;
    s.connectToHost(host, quint16(port));
    const bool ok = s.waitForConnected(timeoutMs);
    s.abort();
    return ok;
}

std::optional<QByteArray> Indir(const QString& url, int timeoutMs, qint64 maxBytes, const std::function<bool()>& durdur)
{
    Govde g;
    g.keep = true;
    g.max = maxBytes;
    g.durdur = &durdur;
    if (istek(url, timeoutMs, &g) != 200)
        return std::nullopt;
    return g.data;
}

QString DisIpAdresi(const QString& serviceUrl, int timeoutMs)
{
    if (serviceUrl.isEmpty())
        return QString();
    // Only 256 bytes are accepted; a longer body makes Indir return nothing.
    const auto body = Indir(serviceUrl, timeoutMs, 256);
    if (!body)
        return QString();
    const QString text = QString::fromLatin1(*body).trimmed().left(20);
    // Anything but an address (an error page, a proxy's notice) is not sent to the server.
    if (QHostAddress(text).isNull())
        return QString();
    return text;
}

} // namespace util
