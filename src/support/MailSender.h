#pragma once
// TMailSend: the mail sender of the error reports. SMTP through libcurl on port 587 with the
// account's user name and password; the connection must be upgraded with STARTTLS (a server that
// does not offer it is refused, nothing is sent in clear). The message is HTML in ISO-8859-9.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace support {

// ISO-8859-9 (Latin-5, Turkish) bytes of the text; characters it cannot hold become '?'.
QByteArray Iso88599(const QString& text);
// The same for HTML text: characters outside ISO-8859-9 become numeric references (&#N;).
QByteArray Iso88599Html(const QString& html);

class TMailSend {
public:
    struct Secenekler {
        int port = 587;
        QString caDosyasi;        // trusted authorities (PEM); empty: the system's
        int zamanAsimiMs = 30000; // the whole exchange
    };

    // Host name, the sender's display name, the password and the login user name (also the
    // sender's address).
    TMailSend(QString host, QString gorunenAd, QString sifre, QString kullanici);
    TMailSend(QString host, QString gorunenAd, QString sifre, QString kullanici, Secenekler secenekler);

    // Sends sMessage (HTML lines) to EMailAdres with the subject; false on any error (the reason
    // is kept in SonHata()).
    bool SendMesaj(const QString& EMailAdres, const QString& Subject, const QStringList& sMessage);
    const QString& SonHata() const { return sonHata_; }

    // The whole message as it goes on the wire (headers and quoted-printable body).
    QByteArray Ileti(const QString& EMailAdres, const QString& Subject, const QStringList& sMessage,
                     const QDateTime& zaman) const;

private:
    QString host_;
    QString gorunenAd_;
    QString sifre_;
    QString kullanici_;
    Secenekler secenekler_;
    QString sonHata_;
};

} // namespace support
