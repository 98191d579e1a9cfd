/*
 * Builds a MIME message in ISO-8859-9 and sends it over SMTP with libcurl. Text passes through
 * kodla, which maps each code point to its Latin-5 byte or to '?' or an HTML numeric reference.
 * Headers then go through kodluKelime and the body through quotedPrintable. Ileti assembles the
 * whole message, and SendMesaj checks its inputs, hands the bytes to curl through the oku callback
 * and keeps any failure text in sonHata_.
 */
#include "support/MailSender.h"


#include <curl/curl.h>

#include <memory>

namespace support {

namespace {

// The six places where ISO-8859-9 differs from Latin-1.
char16_t iso88599Karakter(unsigned char b)
{
    // Bytes not listed decode as the same code point, exactly as in Latin-1.
    switch (b) {
    case 0xD0: return u'Ğ';
    case 0xDD: return u'İ';
    case 0xDE: return u'Ş';
    case 0xF0: return u'ğ';
    case 0xFD: return u'ı';
    case 0xFE: return u'ş';
    default: return char16_t(b);
    }
}

int iso88599Bayt(char32_t c)
{
    switch (c) {
    case U'Ğ': return 0xD0;
    case U'İ': return 0xDD;
    case U'Ş': return 0xDE;
    case U'ğ': return 0xF0;
    case U'ı': return 0xFD;
    case U'ş': return 0xFE;
    default: break;
    }
    // Other code points below 0x100 pass only if the decoder maps their byte back to them. U+00E9
    // 'é' gives 0xE9, while U+00DD 'Ý' fails because byte 0xDD decodes to 'İ', so it returns -1.
    if (c < 0x100 && iso88599Karakter(static_cast<unsigned char>(c)) == c)
        return int(c);
    return -1;
}

QByteArray kodla(const QString& text, bool html)
{
    QByteArray out;
    out.reserve(text.size());
    // toUcs4 joins surrogate pairs, so a character outside the BMP yields a single '?' or a single
    // reference. For example, U+1F600 becomes "&#128512;" in HTML mode.
    for (char32_t c : text.toUcs4()) {
        const int b = iso88599Bayt(c);
        if (b >= 0)
            out.append(char(b));
        else if (html)
            out.append("&#" + QByteArray::number(quint32(c)) + ';');
        else
            out.append('?');
    }
    return out;
}

// An RFC 2047 encoded word (Q encoding), so that any text is safe inside a header.
QByteArray kodluKelime(const QString& text)
{
    // Every byte outside A–Z, a–z and 0–9 is hex-escaped, so CR or LF in the display name or
    // subject becomes =0D or =0A and cannot break a header. For example, "Çay su" gives
    // "=?iso-8859-9?Q?=C7ay_su?=".
    QByteArray out("=?iso-8859-9?Q?");
    for (unsigned char b : kodla(text, false)) {
        if (b == ' ')
            out.append('_');
        else if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9'))
            out.append(char(b));
        else
            out.append('=' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0'));
    }
    return out + "?=";
}

// Quoted-printable (RFC 2045) with CRLF line ends and soft breaks before 76 characters.
QByteArray quotedPrintable(const QByteArray& body)
{
    QByteArray out;
    // Splitting on '\n' and chopping a trailing '\r' accepts both LF and CRLF input. The lines are
    // rejoined with CRLF, with none after the last.
    const QList<QByteArray> lines = body.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        QByteArray cur;
        for (qsizetype j = 0; j < line.size(); ++j) {
            const unsigned char b = static_cast<unsigned char>(line[j]);
            const bool last = j == line.size() - 1;
            QByteArray piece;
            // A space or tab is kept literally except as the last byte of a line, where it is
            // escaped (a trailing space becomes =20). '=' and every byte outside 33–126 are
            // escaped too.
            if ((b >= 33 && b <= 126 && b != '=') || ((b == ' ' || b == '\t') && !last))
                piece = QByteArray(1, char(b));
            else
                piece = '=' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
            // A soft break is written before a piece would push the line past 75 characters, so
            // each physical line, counting its '=', stays within 76. A line of 80 'a's becomes 75
            // 'a's, "=\r\n", then 5 'a's.
            if (cur.size() + piece.size() > 75) {
                out.append(cur).append("=\r\n");
                cur.clear();
            }
            cur.append(piece);
        }
        out.append(cur);
        if (i + 1 < lines.size())
            out.append("\r\n");
    }
    return out;
}

bool satirSonuVar(const QString& s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

struct Okuyucu {
    QByteArray veri;
    qsizetype konum = 0;
};

// libcurl's read callback copies at most size*nitems bytes from the current offset and advances
// it. Returning 0 once everything is read ends the upload.
size_t oku(char* buffer, size_t size, size_t nitems, void* user)
{
    auto* o = static_cast<Okuyucu*>(user);
    const qsizetype n = std::min<qsizetype>(qsizetype(size * nitems), o->veri.size() - o->konum);
    if (n <= 0)
        return 0;
    memcpy(buffer, o->veri.constData() + o->konum, size_t(n));
    o->konum += n;
    return size_t(n);
}

// These deleters let unique_ptr release the curl handle and the recipient list on every return
// path.
struct CurlFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistFree {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

} // namespace

QByteArray Iso88599(const QString& text)
{
    return kodla(text, false);
}

QByteArray Iso88599Html(const QString& html)
{
    return kodla(html, true);
}

TMailSend::TMailSend(QString host, QString gorunenAd, QString sifre, QString kullanici)
    : TMailSend(std::move(host), std::move(gorunenAd), std::move(sifre), std::move(kullanici), Secenekler{})
{
}

TMailSend::TMailSend(QString host, QString gorunenAd, QString sifre, QString kullanici, Secenekler secenekler)
    : host_(std::move(host)), gorunenAd_(std::move(gorunenAd)), sifre_(std::move(sifre)),
      kullanici_(std::move(kullanici)), secenekler_(std::move(secenekler))
{
}

QByteArray TMailSend::Ileti(const QString& EMailAdres, const QString& Subject, const QStringList& sMessage,
                            const QDateTime& zaman) const
{
    QByteArray m;
    // Qt::RFC2822Date writes the timestamp with its zone offset in the form the Date header uses.
    m += "Date: " + zaman.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    // The display name goes in as an encoded word; the address itself goes in as UTF-8 without
    // encoding.
    m += "From: " + kodluKelime(gorunenAd_) + " <" + kullanici_.toUtf8() + ">\r\n";
    m += "To: <" + EMailAdres.toUtf8() + ">\r\n";
    m += "Subject: " + kodluKelime(Subject) + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/html; charset=\"iso-8859-9\"\r\n";
    m += "Content-Transfer-Encoding: quoted-printable\r\n";
    m += "\r\n";
    // The HTML lines are joined with LF, which quotedPrintable turns into CRLF.
    m += quotedPrintable(Iso88599Html(sMessage.join(QLatin1Char('\n'))));
    m += "\r\n";
    return m;
}

bool TMailSend::SendMesaj(const QString& EMailAdres, const QString& Subject, const QStringList& sMessage)
{
    sonHata_.clear();
    if (host_.isEmpty() || kullanici_.isEmpty() || EMailAdres.isEmpty()) {
        sonHata_ = QStringLiteral("Posta sunucusu, hesabı ya da alıcısı tanımlı değil");
        return false;
    }
    // Addresses go into the SMTP envelope and the headers: nothing may break their line.
    if (satirSonuVar(EMailAdres) || satirSonuVar(kullanici_) || satirSonuVar(host_)) {
        sonHata_ = QStringLiteral("Geçersiz posta adresi");
        return false;
    }
    std::unique_ptr<CURL, CurlFree> c(curl_easy_init());
    if (!c) {
        sonHata_ = QStringLiteral("curl başlatılamadı");
        return false;
    }
    // okuyucu, alicilar and hata are locals that must outlive curl_easy_perform, since curl
    // reaches them through the pointers set below.
    Okuyucu okuyucu{Ileti(EMailAdres, Subject, sMessage, QDateTime::currentDateTime()), 0};
    const QByteArray url = "smtp://" + host_.toUtf8() + ':' + QByteArray::number(secenekler_.port);
    const QByteArray kullanici = kullanici_.toUtf8();
    const QByteArray sifre = sifre_.toUtf8();
    const QByteArray gonderen = '<' + kullanici + '>';
    const QByteArray ca = secenekler_.caDosyasi.toLocal8Bit();
    std::unique_ptr<curl_slist, SlistFree> alicilar(curl_slist_append(nullptr, ('<' + EMailAdres.toUtf8() + '>').constData()));
    char hata[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(c.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(c.get(), CURLOPT_USE_SSL, long(CURLUSESSL_ALL)); // STARTTLS or nothing
    // Peer verification plus VERIFYHOST 2 make curl check both the certificate chain and that the
    // certificate names host_.
    curl_easy_setopt(c.get(), CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c.get(), CURLOPT_SSL_VERIFYHOST, 2L);
    // With no CA file configured, curl uses its default certificate store.
    if (!ca.isEmpty())
        curl_easy_setopt(c.get(), CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c.get(), CURLOPT_USERNAME, kullanici.constData());
    curl_easy_setopt(c.get(), CURLOPT_PASSWORD, sifre.constData());
    curl_easy_setopt(c.get(), CURLOPT_MAIL_FROM, gonderen.constData());
    curl_easy_setopt(c.get(), CURLOPT_MAIL_RCPT, alicilar.get());
    curl_easy_setopt(c.get(), CURLOPT_READFUNCTION, &oku);
    curl_easy_setopt(c.get(), CURLOPT_READDATA, &okuyucu);
    curl_easy_setopt(c.get(), CURLOPT_UPLOAD, 1L);
    // NOSIGNAL keeps curl from using signals for its timeouts. The connect phase is limited to a
    // fixed 10 s, while zamanAsimiMs caps the whole transfer.
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT_MS, 10000L);
    curl_easy_setopt(c.get(), CURLOPT_TIMEOUT_MS, long(secenekler_.zamanAsimiMs));
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, hata);
    const CURLcode rc = curl_easy_perform(c.get());
    if (rc != CURLE_OK) {
        // The error buffer holds curl's detailed text when it was filled; otherwise the generic
        // text of the result code is used.
        sonHata_ = QString::fromUtf8(hata[0] ? hata : curl_easy_strerror(rc));
        return false;
    }
    return true;
}

} // namespace support
