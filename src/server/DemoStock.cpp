// The demo data of the product windows: one showcase product (the one with the animated GIF)
// whose equivalence group holds products in and out of stock, which belongs to a complementary
// group, has a previous code, pictures of every stored kind and movements with the demo customer's
// accounts over several years; products with a warning to confirm; arrived watched products.
#include "server/DemoData.h"
#include "server/DemoPersonas.h"
#include "server/DemoStock.h"
#include "server/DemoSupport.h"
#include "server/Schema.h"
#include "server/SqlText.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QtMath>
#include <sqlite3.h>

#include <stdexcept>

namespace server::demo {

namespace {

// ---- pictures ---------------------------------------------------------------------------------

QByteArray kodla(const QImage& img, const char* bicim)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, bicim);
    w.setQuality(85);
    w.write(img);
    return bytes;
}

// A brake disc on a light background, turned by `aci` degrees.
QImage disk(int w, int h, double aci, const QColor& renk)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(246, 246, 242));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF m(w / 2.0, h / 2.0);
    const double r = std::min(w, h) * 0.42;
    QRadialGradient g(m, r);
    g.setColorAt(0, renk.lighter(150));
    g.setColorAt(0.85, renk);
    g.setColorAt(1, renk.darker(140));
    p.setPen(QPen(renk.darker(170), 3));
    p.setBrush(g);
    p.drawEllipse(m, r, r);
    p.setBrush(QColor(120, 120, 125));
    p.drawEllipse(m, r * 0.38, r * 0.38);
    p.setBrush(QColor(236, 236, 236));
    p.drawEllipse(m, r * 0.14, r * 0.14);
    // bolt holes and cooling slots, turning with the disc
    for (int i = 0; i < 5; ++i) {
        const double a = qDegreesToRadians(aci + i * 72.0);
        p.drawEllipse(m + QPointF(std::cos(a), std::sin(a)) * r * 0.26, r * 0.045, r * 0.045);
    }
    p.setPen(QPen(renk.darker(200), 4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const double a = qDegreesToRadians(aci + i * 30.0);
        const QPointF d(std::cos(a), std::sin(a));
        p.drawLine(m + d * r * 0.55, m + d * r * 0.88);
    }
    p.end();
    return img;
}

// A GIF89a that loops for ever, one frame per image, with a shared palette (Qt writes no GIF).
// The LZW stream restarts before its codes outgrow nine bits, so every code is a plain pixel.
QByteArray animasyonluGif(const QList<QImage>& kareler, int gecikme)
{
    QList<QRgb> palet;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palet << qRgb(r * 51, g * 51, b * 51);
    for (int i = 0; i < 40; ++i)
        palet << qRgb(i * 255 / 39, i * 255 / 39, i * 255 / 39);
    while (palet.size() < 256)
        palet << qRgb(0, 0, 0);
    const int w = kareler.first().width(), h = kareler.first().height();

    QByteArray out("GIF89a");
    auto u16 = [&](int v) {
        out.append(char(v & 0xFF));
        out.append(char((v >> 8) & 0xFF));
    };
    u16(w);
    u16(h);
    out.append(char(0xF7)); // global palette of 256 colours
    out.append(char(0));
    out.append(char(0));
    for (QRgb c : palet) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
    u16(0); // loop for ever
    out.append(char(0));
    for (const QImage& kare : kareler) {
        const QImage idx = kare.convertToFormat(QImage::Format_Indexed8, palet, Qt::ThresholdDither);
        out.append("\x21\xF9\x04\x04", 4); // graphic control: keep the frame
        u16(gecikme);
        out.append(char(0));
        out.append(char(0));
        out.append(char(0x2C));
        u16(0);
        u16(0);
        u16(w);
        u16(h);
        out.append(char(0));
        out.append(char(8)); // minimum code size
        QByteArray veri;
        quint32 bitler = 0;
        int adet = 0;
        auto yaz = [&](int kod) {
            bitler |= quint32(kod) << adet;
            adet += 9;
            while (adet >= 8) {
                veri.append(char(bitler & 0xFF));
                bitler >>= 8;
                adet -= 8;
            }
        };
        int sayac = 0;
        yaz(256);
        for (int y = 0; y < h; ++y) {
            const uchar* satir = idx.constScanLine(y);
            for (int x = 0; x < w; ++x) {
                if (sayac == 250) {
                    yaz(256);
                    sayac = 0;
                }
                yaz(satir[x]);
                ++sayac;
            }
        }
        yaz(257);
        if (adet > 0)
            veri.append(char(bitler & 0xFF));
        for (qsizetype i = 0; i < veri.size(); i += 255) {
            const qsizetype n = std::min<qsizetype>(255, veri.size() - i);
            out.append(char(n));
            out.append(veri.constData() + i, n);
        }
        out.append(char(0));
    }
    out.append(char(0x3B));
    return out;
}

// ---- the data -----------------------------------------------------------------------------------

QStringList metinler(sqlite3* db, const QString& sql)
{
    QStringList out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in: " + sql.toStdString());
    while (sqlite3_step(st) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

QString metin(sqlite3* db, const QString& sql)
{
    const QStringList l = metinler(db, sql);
    return l.isEmpty() ? QString() : l.first();
}

QString tirnak(const QString& s) { return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); }

} // namespace

void vitrinVerisi(sqlite3* db, const DemoOptions& o)
{
    const QDate bugun = o.referenceDate;
    // Balances as they will be: opening balances and every movement (for the choice below).
    schema::exec(db, QStringLiteral(
        "CREATE TEMP TABLE vitrin_bakiye AS SELECT s.STOK_KODU AS KOD, s.MUADILID AS GRUP,"
        " IFNULL(b.DEVIR1 + b.DEVIR2 + b.DEVIR3, 0) + IFNULL(h.NET, 0) AS BAKIYE"
        " FROM TB_STOKSABIT s LEFT JOIN TB_STOKBAKIYE b ON b.STOK_KODU = s.STOK_KODU"
        " LEFT JOIN (SELECT STOK_KODU, SUM(CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END) AS NET"
        "   FROM TBLSTHAR GROUP BY STOK_KODU) h ON h.STOK_KODU = s.STOK_KODU WHERE s.MUADILID > 0"));
    // The showcase: pictured, complementary, in stock, in a group of three or more with products
    // both in and out of stock.
    const QString kod = metin(db, QStringLiteral(
        "SELECT s.STOK_KODU FROM TB_STOKSABIT s JOIN vitrin_bakiye v ON v.KOD = s.STOK_KODU WHERE v.BAKIYE > 0"
        " AND EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = s.STOK_KODU)"
        " AND EXISTS (SELECT 1 FROM tb_tamamlayici_urundetay d WHERE d.stok_kodu = s.STOK_KODU)"
        " AND (SELECT COUNT(*) FROM vitrin_bakiye x WHERE x.GRUP = s.MUADILID) >= 3"
        " AND EXISTS (SELECT 1 FROM vitrin_bakiye x WHERE x.GRUP = s.MUADILID AND x.BAKIYE <= 0)"
        " ORDER BY s.rowid LIMIT 1"));
    if (kod.isEmpty()) {
        schema::exec(db, QStringLiteral("DROP TABLE vitrin_bakiye"));
        return;
    }
    const QString grup = metin(db, QStringLiteral("SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU = %1").arg(tirnak(kod)));
    const double fiyat = metin(db, QStringLiteral("SELECT SATIS_FIAT1 FROM TB_STOKSABIT WHERE STOK_KODU = %1").arg(tirnak(kod))).toDouble();

    // a previous code, with its own movements
    QString onceki = metin(db, QStringLiteral("SELECT ONCEKI_KOD FROM TB_STOKSABIT WHERE STOK_KODU = %1").arg(tirnak(kod)));
    if (onceki.isEmpty()) {
        onceki = kod + QStringLiteral("-E");
        schema::exec(db, QStringLiteral("UPDATE TB_STOKSABIT SET ONCEKI_KOD = %1 WHERE STOK_KODU = %2").arg(tirnak(onceki), tirnak(kod)));
    }

    // pictures of every kind: a large JPEG and PNG, a bitmap, an animated GIF, and a ".jpeg" file
    // (stored extension "PEG"), which the picture window shows as an empty page
    Insert resim(db, "TBLEVRAK", {"KOD", "DOSYAADI", "BILGI"});
    const QColor gri(150, 150, 158), kizil(170, 72, 58);
    resim.row({kod, kod + QStringLiteral("_3.jpg"), V::blob(kodla(disk(480, 360, 0, gri), "jpeg"))});
    resim.row({kod, kod + QStringLiteral("_4.png"), V::blob(kodla(disk(480, 360, 15, kizil), "png"))});
    resim.row({kod, kod + QStringLiteral("_5.bmp"), V::blob(kodla(disk(320, 240, 30, QColor(90, 110, 150)), "bmp"))});
    QList<QImage> kareler;
    for (int i = 0; i < 8; ++i)
        kareler << disk(200, 150, i * 9.0, gri);
    resim.row({kod, kod + QStringLiteral("_6.gif"), V::blob(animasyonluGif(kareler, 12))});
    resim.row({kod, kod + QStringLiteral("_7.jpeg"), V::blob(kodla(disk(320, 240, 45, gri), "jpeg"))});

    // movements over three years with the demo customer's related accounts: each year's sales
    // come out of a purchase of the same size, so the balances stay as they are
    Insert hareket(db, "TBLSTHAR",
                   {"SUBE_KODU", "DEPO_KODU", "STOK_KODU", "FISNO", "STHAR_FTIRSIP", "STHAR_GCKOD", "STHAR_BGTIP",
                    "STHAR_HTUR", "STHAR_TARIH", "STHAR_GCMIK", "STHAR_GCMIK2", "STHAR_BF", "STHAR_NF", "STHAR_SATISK",
                    "STHAR_SATISK2", "STHAR_ACIKLAMA", "STHAR_CARIKOD", "PLASIYER_KODU", "IRSALIYE_NO", "IRSALIYE_TARIH",
                    "STHAR_ODEGUN", "S_YEDEK2"});
    const QString plasiyer = metin(db, QStringLiteral("SELECT PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD = %1")
                                           .arg(tirnak(QString::fromUtf8(kCustomer.code))));
    int no = 0;
    auto fis = [&](char harf) { return QStringLiteral("%1V%2").arg(QLatin1Char(harf)).arg(++no, 13, 10, QLatin1Char('0')); };
    auto yil = [&](const QString& stok, int y, const QList<QPair<const char*, QDate>>& satislar) {
        const QDate alis(y, 1, 10);
        const double toplam = 4.0 * double(satislar.size());
        hareket.row({0, 1, stok, fis('G'), "2", "G", "F", "H", sqlDate(alis), toplam, toplam, money(fiyat * 0.6),
                     money(fiyat * 0.6), 0.0, 0.0, "T0001", "T0001", "", "", nullptr, 0, ""});
        for (const auto& s : satislar) {
            const QString belge = fis('A');
            const double nf = money(fiyat * 0.85);
            hareket.row({0, 1, stok, belge, "1", "C", "F", "H", sqlDate(s.second), 4.0, 4.0, fiyat, nf, 10 / 100000.0, 5.0,
                         s.first, s.first, plasiyer, belge, sqlDate(s.second), 60, "D01"});
        }
    };
    const char* c1 = kRelatedAccounts[0];
    const char* c2 = kRelatedAccounts[1];
    const int y = bugun.year();
    yil(kod, y - 2, {{c1, QDate(y - 2, 3, 14)}, {c2, QDate(y - 2, 6, 2)}, {c1, QDate(y - 2, 11, 21)}});
    yil(kod, y - 1, {{c1, QDate(y - 1, 2, 9)}, {c1, QDate(y - 1, 7, 17)}, {c2, QDate(y - 1, 10, 5)}});
    yil(kod, y, {{c1, bugun.addDays(-200)}, {c2, bugun.addDays(-120)}, {c1, bugun.addDays(-30)}});
    yil(onceki, y - 2, {{c1, QDate(y - 2, 1, 25)}, {c1, QDate(y - 2, 2, 18)}});

    // the demo customer watches two products of the group that have arrived and one that has not
    Insert takip(db, "TB_STOKTAKIPLISTESI", {"CARI_KODU", "STOK_KODU", "MIKTAR", "onay", "KAYIT_ZAMANI", "PLASIYER_KODU"});
    const QStringList gelen = metinler(db, QStringLiteral("SELECT KOD FROM vitrin_bakiye WHERE GRUP = %1 AND BAKIYE > 0 AND KOD <> %2"
                                                          " AND KOD NOT IN (SELECT STOK_KODU FROM TB_STOKTAKIPLISTESI"
                                                          " WHERE CARI_KODU = %3) ORDER BY KOD LIMIT 1")
                                                .arg(grup, tirnak(kod), tirnak(QString::fromUtf8(c1))));
    const QStringList gelmeyen = metinler(db, QStringLiteral("SELECT KOD FROM vitrin_bakiye WHERE GRUP = %1 AND BAKIYE <= 0"
                                                             " ORDER BY KOD LIMIT 1").arg(grup));
    for (const QString& k : gelen + gelmeyen)
        takip.row({c1, k, 4.0, 0, sqlDateTime(bugun.addDays(-12), 11 * 3600), plasiyer});

    // a few products ask for confirmation before they go into a basket
    schema::exec(db, QStringLiteral("UPDATE TB_STOKSABIT SET UYARI = 'Bu ürün elektrikli parçadır; montajı yetkili"
                                    " serviste yapılmalıdır. Sepete eklemek istiyor musunuz?' WHERE rowid % 97 = 13"));
    schema::exec(db, QStringLiteral("DROP TABLE vitrin_bakiye"));
}

} // namespace server::demo
