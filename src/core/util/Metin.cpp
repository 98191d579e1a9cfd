#include "core/util/Metin.h"

namespace util {

QString TrKarakterCevir(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        switch (c.unicode()) {
        case 0x015E: c = QChar(0x00FE); break; // Ş → þ
        case 0x015F: c = QChar(0x00DE); break; // ş → Þ
        case 0x0130: c = QChar(0x00DD); break; // İ → Ý
        case 0x0131: c = QChar(0x00FD); break; // ı → ý
        case 0x011E: c = QChar(0x00D0); break; // Ğ → Ð
        case 0x011F: c = QChar(0x00F0); break; // ğ → ð
        default: break;
        }
    }
    return out;
}

QString KarakterDegistir(const QString& text, QChar eski, QChar yeni)
{
    QString out = text;
    out.replace(eski, yeni);
    return out;
}

} // namespace util
