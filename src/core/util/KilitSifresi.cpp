/*
 * Produces and checks salted PBKDF2-HMAC-SHA256 digests of the lock password as a "$"-separated
 * string of prefix, iteration count, Base64 salt and Base64 digest. KilitSifresiOzeti draws a
 * 16-byte random salt and derives 32 bytes with 100000 iterations through turet. KilitSifresiDogru
 * splits a stored value into the same four parts and derives again with the stored count and salt,
 * so values made with other counts still verify.
 */
#include "core/util/KilitSifresi.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace util {

namespace {

constexpr const char* kOnEk = "pbkdf2-sha256";
constexpr int kTekrar = 100000;
constexpr int kTuzBoyu = 16;
constexpr int kOzetBoyu = 32;

// An OpenSSL failure throws rather than returning the zero-filled buffer.
QByteArray turet(const QString& sifre, const QByteArray& tuz, int tekrar, int boy)
{
    const QByteArray s = sifre.toUtf8();
    QByteArray out(boy, '\0');
    if (PKCS5_PBKDF2_HMAC(s.constData(), int(s.size()), reinterpret_cast<const unsigned char*>(tuz.constData()),
                          int(tuz.size()), tekrar, EVP_sha256(), boy, reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

} // namespace

QString KilitSifresiOzeti(const QString& sifre)
{
    QByteArray tuz(kTuzBoyu, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(tuz.data()), kTuzBoyu) != 1)
        throw std::runtime_error("no random bytes for the lock password's salt");
    return KilitSifresiOzeti(sifre, tuz);
}

QString KilitSifresiOzeti(const QString& sifre, const QByteArray& tuz)
{
    // The salt's 16 bytes take 24 Base64 characters and the digest's 32 bytes take 44.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kOnEk))
        .arg(kTekrar)
        .arg(QString::fromLatin1(tuz.toBase64()), QString::fromLatin1(turet(sifre, tuz, kTekrar, kOzetBoyu).toBase64()));
}

bool KilitSifresiOzetMi(const QString& saklanan)
{
    // Exactly three "$" are required, and Base64 never contains "$", so the split below always
    // yields four parts.
    return saklanan.startsWith(QLatin1String(kOnEk) + QLatin1Char('$')) && saklanan.count(QLatin1Char('$')) == 3;
}

bool KilitSifresiDogru(const QString& girilen, const QString& saklanan)
{
    if (saklanan.isEmpty())
        return false;
    // A value without the prefix is compared as plain text.
    if (!KilitSifresiOzetMi(saklanan))
        return girilen == saklanan;
    const QStringList p = saklanan.split(QLatin1Char('$'));
    bool ok = false;
    const int tekrar = p[1].toInt(&ok);
    const QByteArray tuz = QByteArray::fromBase64(p[2].toLatin1());
    const QByteArray ozet = QByteArray::fromBase64(p[3].toLatin1());
    // A damaged value opens nothing rather than running an unbounded derivation.
    if (!ok || tekrar < 1 || tekrar > 10000000 || tuz.isEmpty() || ozet.size() != kOzetBoyu)
        return false;
    const QByteArray hesap = turet(girilen, tuz, tekrar, int(ozet.size()));
    // CRYPTO_memcmp takes the same time wherever the bytes differ, so the time of the comparison
    // does not show how much of the digest matched.
    return CRYPTO_memcmp(hesap.constData(), ozet.constData(), size_t(ozet.size())) == 0;
}

} // namespace util
