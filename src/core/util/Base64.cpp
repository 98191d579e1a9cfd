/*
 * Encodes and decodes Base64 over the standard alphabet in two forms. The lenient pair writes no
 * padding and stops reading at the first character outside the alphabet. The strict pair pads with
 * "=" and throws UtilError on any stray character. Both decoders first map characters to 6-bit
 * values and then pack them into bytes with decodeValues; the text wrappers go through a
 * KodSayfasi.
 */
#include "core/util/Base64.h"

#include "core/util/UtilError.h"

#include <QList>

namespace util {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns -1 for "=" as well, so each caller decides how to treat padding.
int value(char16_t c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Each three bytes become four characters. A one-byte tail gives two characters and a two-byte
// tail gives three. Example: the byte 0x4D gives indices 19 and 16, so "TQ", or "TQ==" with pad.
QString encode(QByteArrayView bytes, bool pad)
{
    QString out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    qsizetype i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const quint32 n = (quint8(bytes[i]) << 16) | (quint8(bytes[i + 1]) << 8) | quint8(bytes[i + 2]);
        out += QLatin1Char(kAlphabet[(n >> 18) & 63]);
        out += QLatin1Char(kAlphabet[(n >> 12) & 63]);
        out += QLatin1Char(kAlphabet[(n >> 6) & 63]);
        out += QLatin1Char(kAlphabet[n & 63]);
    }
    const qsizetype rest = bytes.size() - i;
    if (rest == 1) {
        const quint32 n = quint8(bytes[i]) << 16;
        out += QLatin1Char(kAlphabet[(n >> 18) & 63]);
        out += QLatin1Char(kAlphabet[(n >> 12) & 63]);
        if (pad) out += QLatin1String("==");
    } else if (rest == 2) {
        const quint32 n = (quint8(bytes[i]) << 16) | (quint8(bytes[i + 1]) << 8);
        out += QLatin1Char(kAlphabet[(n >> 18) & 63]);
        out += QLatin1Char(kAlphabet[(n >> 12) & 63]);
        out += QLatin1Char(kAlphabet[(n >> 6) & 63]);
        if (pad) out += QLatin1Char('=');
    }
    return out;
}

// Decodes whole 6-bit values; a trailing lone character carries no full byte and is dropped.
QByteArray decodeValues(const QList<int>& v)
{
    QByteArray out;
    out.reserve(v.size() * 3 / 4);
    quint32 acc = 0;
    int bits = 0;
    // Example: values 19 and 16 fill 12 bits, which leaves 4 spare, so (1232 >> 4) & 0xFF gives
    // back 0x4D. Only the low bits are read, so older bits shifting out of acc do not matter.
    for (int x : v) {
        acc = (acc << 6) | quint32(x);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.append(char((acc >> bits) & 0xFF));
        }
    }
    return out;
}

} // namespace

QString Base64KodlaBayt(QByteArrayView bytes) { return encode(bytes, false); }
QString Base64DolguluKodla(QByteArrayView bytes) { return encode(bytes, true); }

QByteArray Base64CozBayt(QStringView text)
{
    QList<int> v;
    v.reserve(text.size());
    for (QChar c : text) {
        const int x = value(c.unicode());
        if (x < 0)
            break;
        v.append(x);
    }
    return decodeValues(v);
}

QByteArray Base64KesinCoz(QStringView text)
{
    QList<int> v;
    v.reserve(text.size());
    qsizetype padding = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '=') {
            ++padding;
            continue;
        }
        const int x = value(u);
        // Data after padding, or any character that is not of the alphabet.
        if (x < 0 || padding > 0)
            throw UtilError(QStringLiteral("Invalid Base64 Character"));
        v.append(x);
    }
    // At most two "=" are allowed, and padded input must total a multiple of four: "TQ==" passes
    // and "TQ=" throws.
    if (padding > 2 || (padding > 0 && (v.size() + padding) % 4 != 0))
        throw UtilError(QStringLiteral("Invalid Base64 Character"));
    return decodeValues(v);
}

QString Base64Kodla(const QString& text, const KodSayfasi& kp)
{
    return Base64KodlaBayt(kp.encode(text));
}

QString Base64Coz(const QString& text, const KodSayfasi& kp)
{
    return kp.decode(Base64CozBayt(text));
}

} // namespace util
