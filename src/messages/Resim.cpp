/*
 * Decodes picture bytes from the database through a chain of checks, each of which logs under
 * liste.mesajlar and returns an empty image: byte count, the dimensions the header gives, the JPEG
 * end marker, and finally the decode itself. The size is read from the header before any pixels
 * are decoded, so the side limit applies before the full image is read.
 */
#include "messages/Resim.h"

#include <QBuffer>
#include <QImageReader>

Q_LOGGING_CATEGORY(lcMesajlar, "liste.mesajlar")

namespace mesajlar {

namespace {

// The end-of-image marker FF D9, allowing padding after it.
bool jpegTamam(const QByteArray& veri)
{
    qsizetype son = veri.size();
    // Trailing NUL, newline, carriage return and space bytes are skipped first: data ending FF D9
    // 00 0A passes, data ending FF D8 fails.
    while (son > 0 && (veri.at(son - 1) == '\0' || veri.at(son - 1) == '\n' || veri.at(son - 1) == '\r'
                       || veri.at(son - 1) == ' '))
        --son;
    return son >= 2 && uchar(veri.at(son - 2)) == 0xFF && uchar(veri.at(son - 1)) == 0xD9;
}

} // namespace

QImage ResimCoz(const QByteArray& veri, const QString& nereden)
{
    if (veri.isEmpty())
        return {};
    if (veri.size() > kResimEnBuyukBayt) {
        qCWarning(lcMesajlar).noquote() << nereden << ": picture refused," << veri.size() << "bytes is over the limit";
        return {};
    }
    QByteArray kopya = veri; // the reader reads from its own buffer
    QBuffer buf(&kopya);
    buf.open(QIODevice::ReadOnly);
    QImageReader okuyucu(&buf);
    // The format is taken from the bytes themselves, since stored pictures carry no file name or
    // type.
    okuyucu.setDecideFormatFromContent(true);
    // size() reads only the header; an invalid size is treated as not a picture at all.
    const QSize boyut = okuyucu.size();
    if (!boyut.isValid()) {
        qCWarning(lcMesajlar).noquote() << nereden << ": not a picture:" << okuyucu.errorString();
        return {};
    }
    if (boyut.width() > kResimEnBuyukKenar || boyut.height() > kResimEnBuyukKenar) {
        qCWarning(lcMesajlar).noquote() << nereden << ": picture refused," << boyut.width() << "x" << boyut.height()
                                        << "is over the limit";
        return {};
    }
    // A cut JPEG still decodes (grey below the cut); without its end marker it counts as broken.
    if (okuyucu.format() == "jpeg" && !jpegTamam(veri)) {
        qCWarning(lcMesajlar).noquote() << nereden << ": picture is truncated";
        return {};
    }
    QImage resim;
    // A failed read and a null image are both reported as undecodable, with the reader's error
    // text.
    if (!okuyucu.read(&resim) || resim.isNull()) {
        qCWarning(lcMesajlar).noquote() << nereden << ": picture cannot be decoded:" << okuyucu.errorString();
        return {};
    }
    return resim;
}

} // namespace mesajlar
