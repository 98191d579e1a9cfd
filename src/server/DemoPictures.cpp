/*
 * Draws small placeholder images in code for the demo data (product shapes, gradient banners,
 * framed notices and a card-payment badge) and returns them as encoded image bytes. Each public
 * function paints a QImage, adds optional centred bold captions through caption, and passes the
 * image to encode for the final bytes. Text is drawn only when a GUI application object exists, so
 * the same calls also run in a console-only process.
 */
#include "server/DemoPictures.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

namespace server::demo {

namespace {

// Fonts need a QGuiApplication, so a plain QCoreApplication gets images with no captions rather
// than a failure.
bool canDrawText() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// Returns the bytes in the requested format, or PNG when that writer fails; if PNG also fails, the
// array stays empty.
QByteArray encode(const QImage& img, const char* format, int quality = 80)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, format);
    w.setQuality(quality);
    if (!w.write(img)) {
        // No JPEG plugin: PNG is built into Qt.
        bytes.clear();
        // After clear() the buffer's position can lie past the empty data, so rewinding makes the
        // PNG start at offset zero.
        buf.seek(0);
        QImageWriter png(&buf, "png");
        png.write(img);
    }
    return bytes;
}

// Skips empty text; the wrap flag lets long captions break across lines inside r.
void caption(QPainter& p, const QRect& r, const QString& text, int pixelSize, const QColor& color)
{
    if (!canDrawText() || text.isEmpty())
        return;
    QFont f = p.font();
    f.setPixelSize(pixelSize);
    f.setBold(true);
    p.setFont(f);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
}

} // namespace

QByteArray productPicture(int kind, int variant, bool jpeg)
{
    QImage img(96, 72, QImage::Format_RGB32);
    // Colour is fixed by kind and variant, e.g. kind 2, variant 1 gives hue 85, saturation 83;
    // saturation always stays within 60–139.
    const QColor base = QColor::fromHsv((kind * 37 + variant * 11) % 360, 60 + (variant * 23) % 80, 230);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 72);
    g.setColorAt(0, base.lighter(130));
    g.setColorAt(1, base.darker(115));
    p.setPen(QPen(base.darker(160), 2));
    p.setBrush(g);
    // Five shapes repeat every five kinds, so kind 7 draws the cylinder.
    switch (kind % 5) {
    case 0: // disc
        p.drawEllipse(QPoint(48, 36), 30, 30);
        p.setBrush(Qt::white);
        p.drawEllipse(QPoint(48, 36), 9, 9);
        break;
    case 1: // pad / box
        p.drawRoundedRect(QRect(14, 18, 68, 36), 8, 8);
        break;
    case 2: // cylinder
        p.drawRect(QRect(38, 6, 20, 60));
        p.drawEllipse(QRect(34, 2, 28, 10));
        break;
    case 3: // filter
        p.drawRoundedRect(QRect(28, 10, 40, 52), 4, 4);
        for (int y = 16; y < 58; y += 6)
            p.drawLine(30, y, 66, y);
        break;
    default: // belt
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(base.darker(150), 6));
        p.drawEllipse(QRect(16, 14, 64, 44));
        break;
    }
    p.end();
    return encode(img, jpeg ? "jpeg" : "png");
}

QByteArray bannerPicture(int index, const QString& text, int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, width, height);
    // Each index moves the hue by 47 degrees, and the gradient ends 40 degrees further on and
    // darker.
    g.setColorAt(0, QColor::fromHsv((index * 47) % 360, 170, 200));
    g.setColorAt(1, QColor::fromHsv((index * 47 + 40) % 360, 200, 120));
    p.fillRect(img.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    // The circle's radius equals the height, so it spills past the right and bottom edges as a
    // translucent glow.
    p.drawEllipse(QPoint(width - height / 2, height / 2), height, height);
    // Caption size is a quarter of the height but at least 10 pixels, e.g. height 30 gives 10.
    caption(p, img.rect().adjusted(8, 4, -8, -4), text, std::max(10, height / 4), Qt::white);
    p.end();
    return encode(img, "jpeg", 85);
}

QByteArray messagePicture(const QString& text)
{
    QImage img(320, 200, QImage::Format_ARGB32);
    img.fill(QColor(255, 248, 225));
    QPainter p(&img);
    p.setPen(QPen(QColor(200, 80, 20), 4));
    p.drawRect(img.rect().adjusted(2, 2, -3, -3));
    caption(p, img.rect().adjusted(12, 12, -12, -12), text, 22, QColor(160, 40, 0));
    p.end();
    return encode(img, "png");
}

QByteArray posPicture()
{
    QImage img(240, 150, QImage::Format_ARGB32);
    // The transparent fill keeps the corners outside the rounded card see-through, which is why
    // PNG is used here.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 240, 150);
    g.setColorAt(0, QColor(20, 60, 140));
    g.setColorAt(1, QColor(40, 140, 200));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRect(10, 10, 220, 130), 14, 14);
    p.setBrush(QColor(230, 190, 60));
    p.drawRoundedRect(QRect(30, 45, 40, 30), 5, 5);
    caption(p, QRect(20, 90, 200, 40), QStringLiteral("GÜVENLİ ÖDEME"), 16, Qt::white);
    p.end();
    return encode(img, "png");
}

} // namespace server::demo
