/*
 * engChange maps every UTF-16 unit through foldChar, one unit to one, so the result has the
 * input's length. foldChar upper-cases ASCII letters and passes other ASCII ('%', '_', digits)
 * unchanged. It maps the Turkish letters and their þ/Ý/Ð forms to C, G, I, O, S, U. Any other
 * accented letter is folded by its canonical base.
 */
#include "server/TurkishText.h"

namespace server {

namespace {

char16_t foldChar(char16_t c)
{
    // ASCII exits here, so '%' and '_' never reach the Unicode calls below.
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? char16_t(c - 32) : c;
    switch (c) {
    case 0x00E7: case 0x00C7: return 'C';                             // ç Ç
    case 0x011F: case 0x011E: case 0x00F0: case 0x00D0: return 'G';   // ğ Ğ ð Ð
    case 0x0131: case 0x0130: case 0x00FD: case 0x00DD: return 'I';   // ı İ ý Ý
    case 0x00F6: case 0x00D6: return 'O';                             // ö Ö
    case 0x015F: case 0x015E: case 0x00FE: case 0x00DE: return 'S';   // ş Ş þ Þ
    case 0x00FC: case 0x00DC: return 'U';                             // ü Ü
    default: break;
    }
    const QChar qc(c);
    // A letter whose canonical decomposition starts with an ASCII character folds as that
    // character: é decomposes to e plus a combining accent and gives 'E'.
    if (qc.decompositionTag() == QChar::Canonical) {
        const QString d = qc.decomposition();
        if (!d.isEmpty() && d.at(0).unicode() < 0x80)
            return foldChar(d.at(0).unicode());
    }
    // Letters without an ASCII base just take their Unicode upper case, so ø gives Ø.
    return qc.toUpper().unicode();
}

} // namespace

QString engChange(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (QChar c : text)
        *o++ = QChar(foldChar(c.unicode()));
    return out;
}

} // namespace server
