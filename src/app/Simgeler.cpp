/*
 * Draws icons from small SVG bodies on a 32x32 grid. govdeler maps button names to bodies, and
 * svgResmi wraps one in a full SVG document in a given colour and renders it into a transparent
 * pixmap of any size. DugmeSimgesi draws a named button's body or falls back to a plain rounded
 * square. EskiSimge maps a number to a body and a tile colour, then draws a gradient tile with the
 * body in white, or the number itself when the number has no entry.
 */
#include "app/Simgeler.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

// Bodies of 32 x 32 images; strokes take the colour, ".d" parts are filled with it.
const QHash<QString, const char*>& govdeler()
{
    // The table is a function-local static, built once on first use and shared by every later
    // call. btnTaccat and btnKatalog share one body.
    static const QHash<QString, const char*> g = {
        {QStringLiteral("btnArama"), R"(<circle cx="13" cy="13" r="8"/><path d="M19 19 L27 27" stroke-width="4"/>)"},
        {QStringLiteral("btnSepet"),
         R"(<path d="M3 6 H7 L10 21 H24 L27 10 H8.5"/><circle class="d" cx="12" cy="26" r="2.2"/><circle class="d" cx="22" cy="26" r="2.2"/>)"},
        {QStringLiteral("btnSiparis"),
         R"(<rect x="7" y="5" width="18" height="24" rx="2"/><rect class="d" x="12" y="3" width="8" height="5" rx="1"/><path d="M11 14 H21 M11 19 H21 M11 24 H17"/>)"},
        {QStringLiteral("btnStok"),
         R"(<rect x="4" y="17" width="11" height="11"/><rect x="17" y="17" width="11" height="11"/><rect x="10.5" y="5" width="11" height="11"/>)"},
        {QStringLiteral("btnKampanya"),
         R"(<path d="M5 13 V19 H9 L21 26 V6 L9 13 Z"/><path d="M24 12 L28 10 M24 16 H29 M24 20 L28 22"/>)"},
        {QStringLiteral("btnTaccat"),
         R"(<path d="M16 9 C12 6 7 6 4 7 V25 C7 24 12 24 16 27 C20 24 25 24 28 25 V7 C25 6 20 6 16 9 Z"/><path d="M16 9 V27"/>)"},
        {QStringLiteral("btnKatalog"),
         R"(<path d="M16 9 C12 6 7 6 4 7 V25 C7 24 12 24 16 27 C20 24 25 24 28 25 V7 C25 6 20 6 16 9 Z"/><path d="M16 9 V27"/>)"},
        {QStringLiteral("btnFinans"),
         R"(<rect x="3" y="9" width="26" height="15" rx="2"/><circle cx="16" cy="16.5" r="4"/><circle class="d" cx="8" cy="16.5" r="1.3"/><circle class="d" cx="24" cy="16.5" r="1.3"/>)"},
        {QStringLiteral("btnPlasiyer"),
         R"(<rect x="4" y="11" width="24" height="16" rx="2"/><path d="M12 11 V7 H20 V11 M4 18 H28"/>)"},
        {QStringLiteral("btnSatisDestek"),
         R"(<path d="M7 18 V15 A9 9 0 0 1 25 15 V18"/><rect class="d" x="5" y="17" width="5" height="8" rx="2"/><rect class="d" x="22" y="17" width="5" height="8" rx="2"/><path d="M24.5 25 Q24.5 29 18 29"/>)"},
        {QStringLiteral("btnOemFiyatlar"), R"(<path d="M4 4 H15 L28 17 L17 28 L4 15 Z"/><circle class="d" cx="10" cy="10" r="2"/>)"},
        {QStringLiteral("btnSanalPos"),
         R"(<rect x="3" y="7" width="26" height="18" rx="3"/><rect class="d" x="3" y="11" width="26" height="4"/><path d="M7 20 H14"/>)"},
        {QStringLiteral("btnIstekSikayet"), R"(<path d="M11 19 A8 8 0 1 1 21 19 V23 H11 Z"/><path d="M12 27 H20 M14 30 H18"/>)"},
        {QStringLiteral("btnIade"), R"(<path d="M10 8 L4 14 L10 20"/><path d="M4 14 H19 A7 7 0 0 1 19 28 H13"/>)"},
        {QStringLiteral("btnHelp"),
         R"(<circle cx="16" cy="16" r="12"/><path d="M12 12.5 A4 4 0 1 1 18 16 C16.5 17 16 18 16 19.5"/><circle class="d" cx="16" cy="23.5" r="1.6"/>)"},
        {QStringLiteral("btnRemoteDesktop"),
         R"(<rect x="4" y="6" width="24" height="16" rx="2"/><path d="M12 27 H20 M16 22 V27 M12 14 H20 M17 11 L20 14 L17 17"/>)"},
        {QStringLiteral("btnPasswordChange"), R"(<circle cx="10" cy="16" r="5"/><path d="M15 16 H28 V20 M23 16 V19"/>)"},
        {QStringLiteral("btnTakipDenetle"), R"(<path d="M3 16 Q16 4 29 16 Q16 28 3 16 Z"/><circle class="d" cx="16" cy="16" r="4"/>)"},
        {QStringLiteral("RzToolButton1"),
         R"(<rect x="3" y="9" width="26" height="15" rx="2"/><path d="M7 14 H9 M12 14 H14 M17 14 H19 M22 14 H24 M8 19 H24"/>)"},
        {QStringLiteral("btnCariRehber"),
         R"(<circle cx="13" cy="11" r="5"/><path d="M4 27 A9 9 0 0 1 18 20"/><circle cx="23" cy="22" r="4"/><path d="M26 25 L29 28"/>)"},
        {QStringLiteral("btnVade"),
         R"(<rect x="4" y="7" width="24" height="21" rx="2"/><path d="M4 13 H28 M10 4 V9 M22 4 V9"/><rect class="d" x="18" y="18" width="6" height="6"/>)"},
        {QStringLiteral("btnMusteriBilgi"),
         R"(<rect x="3" y="7" width="26" height="18" rx="2"/><circle cx="11" cy="14" r="3"/><path d="M6 22 A5 5 0 0 1 16 22 M19 13 H26 M19 17 H26"/>)"},
    };
    return g;
}

// The picture of the old set behind each number, with the colour of its tile.
struct EskiResim {
    // Every govde in the table below names a key present in govdeler.
    const char* govde; // the button whose picture it shows
    QRgb renk;
};
const QHash<int, EskiResim>& eskiResimler()
{
    // Numbers absent from this table get a grey tile with the number written on it.
    static const QHash<int, EskiResim> r = {
        {1, {"btnArama", qRgb(46, 112, 196)}},         {3, {"btnSepet", qRgb(222, 120, 24)}},
        {7, {"btnSiparis", qRgb(60, 150, 70)}},        {8, {"btnKampanya", qRgb(200, 48, 48)}},
        {12, {"btnSanalPos", qRgb(98, 74, 170)}},      {17, {"btnFinans", qRgb(24, 140, 140)}},
        {21, {"btnStok", qRgb(150, 104, 40)}},         {22, {"btnTaccat", qRgb(176, 60, 120)}},
        {23, {"btnKatalog", qRgb(176, 60, 120)}},      {24, {"btnPlasiyer", qRgb(70, 90, 110)}},
        {25, {"btnSatisDestek", qRgb(40, 120, 170)}},  {26, {"btnOemFiyatlar", qRgb(120, 130, 30)}},
        {27, {"btnIstekSikayet", qRgb(210, 160, 20)}}, {28, {"btnIade", qRgb(160, 60, 40)}},
    };
    return r;
}

// The colour fills in both the stroke and the fill of the ".d" class. fill="none" keeps every
// other part outline-only. The 32x32 viewBox scales to boyut, so boyut 24 draws at three quarters
// of the body's size.
QPixmap svgResmi(const char* body, const QColor& renk, int boyut)
{
    QPixmap pm(boyut, boyut);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // QColor::name() gives #rrggbb, so any transparency in renk is dropped.
    const QString c = renk.name();
    const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32 32\" fill=\"none\" "
                                       "stroke=\"%1\" stroke-width=\"2.2\" stroke-linecap=\"round\" stroke-linejoin=\"round\">"
                                       "<style>.d{fill:%1;stroke:none}</style>%2</svg>")
                            .arg(c, QString::fromUtf8(body));
    QSvgRenderer r(svg.toUtf8());
    r.render(&p);
    return pm;
}

} // namespace

QIcon EskiSimge(int resimNo, int boyut)
{
    const auto it = eskiResimler().constFind(resimNo);
    const EskiResim* e = it != eskiResimler().constEnd() ? &it.value() : nullptr;
    const QColor renk = e ? QColor(e->renk) : QColor(110, 110, 110);
    QPixmap pm(boyut, boyut);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A raised tile: light from the top left, a darker rim.
    const QRectF kutu(1, 1, boyut - 2, boyut - 2);
    // The gradient runs diagonally from lighter(150) at the top left to darker(130) at the bottom
    // right, with a darker(170) rim.
    QLinearGradient g(kutu.topLeft(), kutu.bottomRight());
    g.setColorAt(0, renk.lighter(150));
    g.setColorAt(1, renk.darker(130));
    p.setBrush(g);
    p.setPen(QPen(renk.darker(170), 1));
    p.drawRoundedRect(kutu, boyut / 8.0, boyut / 8.0);
    if (e) {
        const char* body = govdeler().value(QString::fromLatin1(e->govde), nullptr);
        // The body takes three quarters of the tile and is centred with integer arithmetic. Size
        // 32 gives ic 24 and kenar 4; size 30 gives ic 22 and kenar 4.
        const int ic = boyut * 3 / 4;
        const int kenar = (boyut - ic) / 2;
        p.drawPixmap(kenar, kenar, svgResmi(body, Qt::white, ic));
    } else {
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setBold(true);
        // The fallback number is bold white at half the tile size, for example 16 pixels at size
        // 32.
        f.setPixelSize(boyut / 2);
        p.setFont(f);
        p.drawText(kutu, Qt::AlignCenter, QString::number(resimNo));
    }
    return QIcon(pm);
}

QIcon DugmeSimgesi(const QString& name, const QColor& renk, int boyut)
{
    // A known name gets its body in the caller's colour. Any other name gets a rounded square
    // filled with that colour, inset 2 pixels, with a fixed radius of 6.
    if (const char* body = govdeler().value(name, nullptr))
        return QIcon(svgResmi(body, renk, boyut));
    QPixmap pm(boyut, boyut);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(renk);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, boyut - 4, boyut - 4), 6, 6);
    return QIcon(pm);
}
