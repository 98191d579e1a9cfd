/*
 * Two cipher schemes built on OpenSSL EVP. The settings and credential ciphers run ECB with
 * OpenSSL padding off. BlokSifrele and BlokCoz add and check the final-block rule. Their keys are
 * the MD5 of the AnahtarUret text, and their texts pass through Base64 and a code page. Secrets
 * for Ayarlar.ini use AES-128-CBC with a random IV and a truncated HMAC-SHA256 tag. Both are keyed
 * from the 32-byte MakineAnahtari: the first 16 bytes encrypt and the next 16 authenticate.
 */
#include "core/util/Sifreleme.h"

#include "core/util/Base64.h"
#include "core/util/UtilError.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>

namespace util {

namespace {

// Deleter, so the cipher context is freed on every exit from run, throws included.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

const EVP_CIPHER* cipherOf(BlokSifresi alg)
{
    // Any value other than Aes128 selects two-key Triple DES in ECB mode.
    return alg == BlokSifresi::Aes128 ? EVP_aes_128_ecb() : EVP_des_ede_ecb();
}

int blockSize(BlokSifresi alg) { return alg == BlokSifresi::Aes128 ? 16 : 8; }

// One full encrypt or decrypt pass; iv is null for ECB. With padding off, data that is not a whole
// number of blocks makes the final call fail.
QByteArray run(const EVP_CIPHER* cipher, const QByteArray& key, const QByteArray* iv, const QByteArray& data,
               bool encrypt, bool padding)
{
    // Every cipher here takes exactly 16 key bytes: the AES-128 key, or K1|K2 for two-key Triple
    // DES.
    if (key.size() != 16)
        throw UtilError(QStringLiteral("Invalid cipher key length"));
    CtxPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        throw UtilError(QStringLiteral("Cipher unavailable"));
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* v = iv ? reinterpret_cast<const unsigned char*>(iv->constData()) : nullptr;
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) != 1)
        throw UtilError(QStringLiteral("Cipher unavailable"));
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0);
    // Leaves room for one extra block, the most the final call can add when padding is on.
    QByteArray out(data.size() + EVP_CIPHER_CTX_block_size(ctx.get()), Qt::Uninitialized);
    int n1 = 0, n2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(data.constData()),
                         int(data.size())) != 1
        || EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) != 1)
        throw UtilError(QStringLiteral("Invalid final block"));
    // Shrinks the buffer to what the update and final calls actually wrote.
    out.resize(n1 + n2);
    return out;
}

QByteArray hmacSha256(const QByteArray& key, const QByteArray& data)
{
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.constData(), int(key.size()), reinterpret_cast<const unsigned char*>(data.constData()),
         size_t(data.size()), mac, &len);
    return QByteArray(reinterpret_cast<const char*>(mac), int(len));
}

QByteArray md5(const QByteArray& data)
{
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(data.constData(), size_t(data.size()), d, &len, EVP_md5(), nullptr);
    return QByteArray(reinterpret_cast<const char*>(d), int(len));
}

QString coz(BlokSifresi alg, const QString& stored, const QString& anahtar, const KodSayfasi& kp)
{
    // Empty stored text returns before Base64 or the cipher, so it never throws.
    if (stored.isEmpty())
        return QString();
    const QByteArray data = Base64KesinCoz(stored);
    // The Base64 bytes are deciphered with the MD5 key, then read in the given code page.
    return kp.decode(BlokCoz(alg, SifreAnahtari(anahtar), data));
}

QString sifrele(BlokSifresi alg, const QString& plain, const QString& anahtar, const KodSayfasi& kp)
{
    return Base64DolguluKodla(BlokSifrele(alg, SifreAnahtari(anahtar), kp.encode(plain)));
}

const QString kSirOnEki = QStringLiteral("$S1$");
constexpr int kIvLen = 16, kTagLen = 16;

} // namespace

QString AnahtarUret(const QString& programKey, const QByteArray& sabitAnahtar, const QDate& sabitTarih)
{
    // A hash of the decoded key, mixed with the build's fixed key and date.
    const QByteArray ozet = md5(Base64CozBayt(programKey));
    const QByteArray mac = hmacSha256(sabitAnahtar, ozet + sabitTarih.toString(QStringLiteral("yyyyMMdd")).toLatin1());
    return QString::fromLatin1(mac.left(8).toHex().toUpper());
}

// MD5 always gives 16 bytes, the exact length run demands.
QByteArray SifreAnahtari(const QString& anahtar) { return md5(anahtar.toLatin1()); }

QByteArray RastgeleBaytlar(int n)
{
    QByteArray out(n, Qt::Uninitialized);
    // An n of 0 returns an empty array without touching the random source.
    if (n > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), n) != 1)
        throw UtilError(QStringLiteral("No random data for the cipher"));
    return out;
}

QByteArray BlokSifrele(BlokSifresi alg, const QByteArray& key, const QByteArray& data)
{
    const int bs = blockSize(alg);
    // Example with AES (block 16) and 20 bytes: full is 16 and rest is 4, so the last block is the
    // 4 data bytes, 11 zero bytes and the count 4. With 32 bytes, rest is 0 and an extra block of
    // fifteen zeros and a 0 is added.
    const qsizetype full = data.size() / bs * bs;
    const int rest = int(data.size() - full);
    // The final block is always there, also after a whole number of blocks.
    QByteArray plain = data.left(full);
    QByteArray last = data.mid(full);
    last.append(QByteArray(bs - rest, '\0'));
    last[bs - 1] = char(rest);
    plain += last;
    return run(cipherOf(alg), key, nullptr, plain, true, false);
}

QByteArray BlokCoz(BlokSifresi alg, const QByteArray& key, const QByteArray& data)
{
    const int bs = blockSize(alg);
    // Empty input or a partial block is refused before OpenSSL sees it.
    if (data.isEmpty() || data.size() % bs != 0)
        throw UtilError(QStringLiteral("Invalid cipher text length"));
    const QByteArray plain = run(cipherOf(alg), key, nullptr, data, false, false);
    const qsizetype lastStart = plain.size() - bs;
    // The last byte is the number of data bytes in the final block. It must be below the block
    // size, because that byte is not data itself.
    const int count = quint8(plain[plain.size() - 1]);
    if (count >= bs)
        throw UtilError(QStringLiteral("Invalid final block"));
    // Every byte between the data and the count must be zero; anything else means a wrong key or
    // damaged text.
    for (qsizetype i = lastStart + count; i < plain.size() - 1; ++i) {
        if (plain[i] != '\0')
            throw UtilError(QStringLiteral("Invalid final block"));
    }
    // Keeps every block before the last, plus count bytes of the last one.
    return plain.left(lastStart + count);
}

QString AyarCoz(const QString& stored, const QString& anahtar, const KodSayfasi& kp)
{
    return coz(BlokSifresi::Aes128, stored, anahtar, kp);
}

QString KimlikCoz(const QString& stored, const QString& anahtar, const KodSayfasi& kp)
{
    return coz(BlokSifresi::TripleDes2, stored, anahtar, kp);
}

QString AyarSifrele(const QString& plain, const QString& anahtar, const KodSayfasi& kp)
{
    return sifrele(BlokSifresi::Aes128, plain, anahtar, kp);
}

QString KimlikSifrele(const QString& plain, const QString& anahtar, const KodSayfasi& kp)
{
    return sifrele(BlokSifresi::TripleDes2, plain, anahtar, kp);
}

QByteArray MakineAnahtari(const QString& anahtar, const QString& makineKimligi)
{
    // Mixes a fixed label and the machine fingerprint under the settings key, so the same build on
    // another machine gets a different 32-byte key.
    return hmacSha256(SifreAnahtari(anahtar), QByteArray("Ayarlar.ini secret|") + makineKimligi.toUtf8());
}

QString SirSakla(const QString& secret, const QByteArray& makineAnahtari)
{
    if (makineAnahtari.size() < 32)
        throw UtilError(QStringLiteral("Invalid cipher key length"));
    // A fresh IV for each call, so storing the same secret twice gives different text.
    const QByteArray iv = RastgeleBaytlar(kIvLen);
    const QByteArray ct = run(EVP_aes_128_cbc(), makineAnahtari.left(16), &iv, secret.toUtf8(), true, true);
    // The tag covers the IV and the cipher text and uses the second key half, apart from the
    // encryption half.
    const QByteArray tag = hmacSha256(makineAnahtari.mid(16, 16), iv + ct).left(kTagLen);
    // Layout after the prefix: 16 IV bytes, the CBC cipher text, then 16 tag bytes, all Base64
    // encoded together.
    return kSirOnEki + Base64DolguluKodla(iv + ct + tag);
}

SaklananSir SirOku(const QString& stored, const QByteArray& makineAnahtari, const KodSayfasi& kp)
{
    SaklananSir r;
    // Any text without the prefix, empty text included, is read as plain Base64. eskiBicim is set
    // only for non-empty text.
    if (!stored.startsWith(kSirOnEki)) {
        // Written by an older version as plain Base64.
        r.deger = Base64Coz(stored, kp);
        r.eskiBicim = !stored.isEmpty();
        return r;
    }
    try {
        // The messages are empty because these throws only reach the catch below, which clears the
        // value and marks it invalid.
        if (makineAnahtari.size() < 32)
            throw UtilError(QString());
        const QByteArray all = Base64KesinCoz(QStringView(stored).mid(kSirOnEki.size()));
        // Smallest valid length: the IV, one 16-byte cipher block and the tag.
        if (all.size() < kIvLen + 16 + kTagLen)
            throw UtilError(QString());
        const QByteArray iv = all.left(kIvLen);
        const QByteArray ct = all.mid(kIvLen, all.size() - kIvLen - kTagLen);
        const QByteArray tag = all.right(kTagLen);
        const QByteArray expect = hmacSha256(makineAnahtari.mid(16, 16), iv + ct).left(kTagLen);
        // The tag is compared in constant time, before any deciphering, so a wrong machine key or
        // damaged text fails here.
        if (CRYPTO_memcmp(tag.constData(), expect.constData(), kTagLen) != 0)
            throw UtilError(QString());
        r.deger = QString::fromUtf8(run(EVP_aes_128_cbc(), makineAnahtari.left(16), &iv, ct, false, true));
    } catch (const UtilError&) {
        r.deger.clear();
        r.gecerli = false;
    }
    return r;
}

} // namespace util
