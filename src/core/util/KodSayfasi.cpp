#include "core/util/KodSayfasi.h"

#include "core/util/UtilError.h"


namespace util {

namespace {

// 0x80..0x9F. Bytes Windows leaves undefined map to the control character of the same value,
// which is what MultiByteToWideChar gives for them and keeps every byte round-tripping.
constexpr std::array<char16_t, 32> kHigh80_1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::array<char16_t, 32> high80_1254()
{
    auto t = kHigh80_1252;
    t[0x0E] = 0x008E; // Ž and ž are not in the Turkish page
    t[0x1E] = 0x009E;
    return t;
}

std::array<char16_t, 96> highA0_1252()
{
    std::array<char16_t, 96> t{};
    for (int i = 0; i < 96; ++i)
        t[i] = char16_t(0xA0 + i);
    return t;
}

std::array<char16_t, 96> highA0_1254()
{
    auto t = highA0_1252();
    t[0xD0 - 0xA0] = 0x011E; // Ğ
    t[0xDD - 0xA0] = 0x0130; // İ
    t[0xDE - 0xA0] = 0x015E; // Ş
    t[0xF0 - 0xA0] = 0x011F; // ğ
    t[0xFD - 0xA0] = 0x0131; // ı
    t[0xFE - 0xA0] = 0x015F; // ş
    return t;
}

} // namespace

KodSayfasi::KodSayfasi(int number, const std::array<char16_t, 32>& high80, const std::array<char16_t, 96>& highA0)
    : number_(number)
{
    for (int i = 0; i < 0x80; ++i)
        table_[i] = char16_t(i);
    for (int i = 0; i < 32; ++i)
        table_[0x80 + i] = high80[i];
    for (int i = 0; i < 96; ++i)
        table_[0xA0 + i] = highA0[i];
}

const KodSayfasi& KodSayfasi::get(int codePage)
{
    // Immutable tables, built once.
    static const KodSayfasi p1254(1254, high80_1254(), highA0_1254());
    static const KodSayfasi p1252(1252, kHigh80_1252, highA0_1252());
    switch (codePage) {
    case 1254: return p1254;
    case 1252: return p1252;
    default: throw UtilError(QStringLiteral("Unsupported ANSI code page %1").arg(codePage));
    }
}

QByteArray KodSayfasi::encode(QStringView text) const
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out.append(char(c));
            continue;
        }
        int found = -1;
        for (int b = 0x80; b < 256; ++b) {
            if (table_[b] == c) {
                found = b;
                break;
            }
        }
        if (found < 0) {
            out.append('?');
            // A surrogate pair is one character: one '?'.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
        } else {
            out.append(char(found));
        }
    }
    return out;
}

QString KodSayfasi::decode(QByteArrayView bytes) const
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(table_[static_cast<unsigned char>(bytes[i])]);
    return out;
}

} // namespace util
