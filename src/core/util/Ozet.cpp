/*
 * Thin wrappers over OpenSSL's one-shot EVP_Digest for MD5 and zlib's crc32; Md5Hex first encodes
 * the text in the given code page.
 */
#include "core/util/Ozet.h"

#include <openssl/evp.h>
#include <zlib.h>

namespace util {

QString Md5HexBayt(QByteArrayView bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), size_t(bytes.size()), digest, &len, EVP_md5(), nullptr);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(len)).toHex().toUpper());
}

QString Md5Hex(const QString& text, const KodSayfasi& kp)
{
    return Md5HexBayt(kp.encode(text));
}

quint32 Crc32(QByteArrayView bytes)
{
    // crc32 called with a null buffer returns the required starting value.
    uLong crc = crc32(0L, Z_NULL, 0);
    return quint32(crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

} // namespace util
