/*
 * Draws each dialog picture with QPainter onto a transparent, antialiased square pixmap of the
 * requested size, inside a margin of one sixteenth of the size. circle() and glyph() draw the
 * round badge and the bold centred sign that several kinds share.
 */
#include "ui/DialogResimleri.h"

#include <QPainter>
#include <QPainterPath>

namespace util {

namespace {

void circle(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom)
{
    // Top-to-bottom gradient; the outline is a darker shade of the bottom colour, with a width
    // proportional to the circle's size.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(bottom.darker(130), r.width() / 32.0));
    p.setBrush(g);
    p.drawEllipse(r);
}

void glyph(QPainter& p, const QRectF& r, const QString& text, qreal scale)
{
    QFont f = p.font();
    f.setBold(true);
    // At least 1 pixel, so very small pictures still get a valid font size.
    f.setPixelSize(qMax(1, int(r.height() * scale)));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, text);
}

} // namespace

QPixmap dialogResmi(DialogResmi kind, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal m = size / 16.0;
    // For size 48, m = 3 and the drawing area is 42×42 at (3,3). Each shape below is given in
    // fractions of this area, so it scales with the size.
    const QRectF r(m, m, size - 2 * m, size - 2 * m);
    switch (kind) {
    case DialogResmi::Olumlu: {
        circle(p, r, QColor(96, 200, 96), QColor(34, 139, 34));
        QPainterPath tick;
        tick.moveTo(r.left() + r.width() * 0.27, r.top() + r.height() * 0.52);
        tick.lineTo(r.left() + r.width() * 0.44, r.top() + r.height() * 0.70);
        tick.lineTo(r.left() + r.width() * 0.75, r.top() + r.height() * 0.33);
        p.setPen(QPen(Qt::white, size / 9.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
        break;
    }
    case DialogResmi::Dikkat: {
        QPolygonF tri;
        // The apex is at the top centre and the base runs along the bottom edge of the area.
        tri << QPointF(r.center().x(), r.top()) << r.bottomRight() << r.bottomLeft();
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(255, 214, 90));
        g.setColorAt(1, QColor(240, 160, 20));
        p.setPen(QPen(QColor(180, 110, 0), size / 32.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPolygon(tri);
        // The sign's box starts a quarter of the way down, so the "!" sits in the wider lower part
        // of the triangle.
        QRectF t = r.adjusted(0, r.height() * 0.25, 0, 0);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(qMax(1, int(r.height() * 0.6)));
        p.setFont(f);
        p.setPen(QColor(60, 40, 0));
        p.drawText(t, Qt::AlignCenter, QStringLiteral("!"));
        break;
    }
    case DialogResmi::Uyari:
        circle(p, r, QColor(240, 90, 80), QColor(190, 20, 20));
        glyph(p, r, QStringLiteral("!"), 0.7);
        break;
    case DialogResmi::Sorgu:
        circle(p, r, QColor(100, 160, 240), QColor(30, 90, 190));
        glyph(p, r, QStringLiteral("?"), 0.7);
        break;
    case DialogResmi::Kopyala: {
        p.setPen(QPen(QColor(70, 70, 70), qMax(1.0, size / 16.0)));
        p.setBrush(Qt::white);
        const qreal w = r.width() * 0.62, h = r.height() * 0.72;
        p.drawRoundedRect(QRectF(r.left(), r.top(), w, h), m, m);
        // Two overlapping rounded sheets, one in the top-left and one in the bottom-right corner,
        // each 62% wide and 72% high, with corner radius m.
        p.drawRoundedRect(QRectF(r.right() - w, r.bottom() - h, w, h), m, m);
        break;
    }
    }
    return pm;
}

} // namespace util
