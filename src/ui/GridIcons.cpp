/*
 * Renders the grid's named icons from SVG resources into cached pixmaps, and maps cell values to
 * those icons. GridIcons::pixmap builds a resource path from the name, draws the SVG at device
 * size and stores the result in QPixmapCache, keyed by name, size and device ratio. Names made of
 * "alim-" and a multi-digit purchase code have no file of their own; they are composed from the
 * single-digit glyphs. GridIconMap holds value-to-icon items, turns a cell value into the string
 * form the items are matched on, and keeps its own pixmap cache for one device ratio. The static
 * factories build fixed maps for stock states, purchases and baskets, equivalents and campaigns.
 */
#include "ui/GridIcons.h"

#include "core/util/Format.h"

#include <QFile>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <cmath>
#include <mutex>

// Q_INIT_RESOURCE must be called outside any namespace, hence this free function.
static void initGridIconResources()
{
    Q_INIT_RESOURCE(GridIcons);
}

namespace liste {

namespace {

void ensureResources()
{
    // call_once registers the resources exactly once, even when the first lookups come from
    // several threads.
    static std::once_flag once;
    std::call_once(once, initGridIconResources);
}

QString resourcePath(const QString& name) { return QStringLiteral(":/grid/") + name + QStringLiteral(".svg"); }

bool isPurchaseCombo(const QString& name)
{
    // "alim-" is five characters long, so mid(5) is the code. Single digits are not combos, so
    // they are drawn from their own SVG files.
    if (!name.startsWith(QLatin1String("alim-")))
        return false;
    const QString code = name.mid(5);
    return code.size() > 1 && GridIcons::purchaseCodes().contains(code);
}

void renderSvg(QPainter& p, const QString& name, const QRectF& target)
{
    // A missing or invalid resource draws nothing and leaves the target transparent.
    QSvgRenderer r(resourcePath(name));
    if (r.isValid())
        r.render(&p, target);
}

// Combined purchase/basket codes: the digit glyphs side by side (two) or in a 2x2 block (three, four).
void renderCombo(QPainter& p, const QString& code, qreal side)
{
    const int n = int(code.size());
    // Example with side 32 (half 16): two digits go at (0,8) and (16,8), centred vertically; three
    // digits fill the top row, with the third at (8,16) below; four digits fill a 2x2 block.
    const qreal half = side / 2;
    for (int i = 0; i < n; ++i) {
        QRectF cell;
        if (n == 2)
            cell = QRectF(i * half, half / 2, half, half);
        else if (n == 3)
            cell = i < 2 ? QRectF(i * half, 0, half, half) : QRectF(half / 2, half, half, half);
        else
            cell = QRectF((i % 2) * half, (i / 2) * half, half, half);
        // Each character of the code picks its own single-digit glyph, inset by a quarter pixel.
        renderSvg(p, QStringLiteral("alim-") + code[i], cell.adjusted(0.25, 0.25, -0.25, -0.25));
    }
}

} // namespace

const QStringList& GridIcons::purchaseCodes()
{
    // Codes list their digits in ascending order; a code written in another order is not
    // recognised as a combo.
    static const QStringList codes = {"1", "2", "3", "4", "12", "13", "14", "23", "24", "34",
                                      "123", "124", "234", "1234"};
    return codes;
}

bool GridIcons::exists(const QString& name)
{
    ensureResources();
    // Combos exist without a file; every other name needs its resource file.
    return isPurchaseCombo(name) || QFile::exists(resourcePath(name));
}

QStringList GridIcons::names()
{
    static const QStringList base = {"stok-1VAR", "stok-2KRT", "stok-3YOL", "stok-4SU", "stok-3ARA", "stok-3MAL",
                                     "stok-3TOP", "stok-5YOK", "muadil-var", "muadil-yok", "kampanya-net",
                                     "kampanya-yuzde", "not", "resim", "tamamlayici", "fabrika", "kilit", "yazdir"};
    QStringList all = base;
    // The purchase names are appended, so the single digits and the combos are listed as well.
    for (const QString& c : purchaseCodes())
        all << QStringLiteral("alim-") + c;
    return all;
}

QPixmap GridIcons::pixmap(const QString& name, IconSize size, qreal dpr)
{
    return pixmap(name, int(size), dpr);
}

QPixmap GridIcons::pixmap(const QString& name, int pixels, qreal dpr)
{
    if (name.isEmpty() || pixels <= 0)
        return {};
    // The cache is checked before the existence test, so repeat requests skip the file check. The
    // device ratio is part of the key, so each screen scale gets its own pixmap.
    const QString key = QStringLiteral("liste-grid-icon:%1:%2:%3").arg(name).arg(pixels).arg(dpr);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm))
        return pm;
    if (!exists(name))
        return {};
    // The device size is the logical size times the ratio, rounded: 16 px at 1.5 gives 24.
    // setDevicePixelRatio then makes it paint at 16 logical pixels.
    const int device = int(std::lround(pixels * dpr));
    pm = QPixmap(device, device);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        if (isPurchaseCombo(name))
            renderCombo(p, name.mid(5), device);
        else
            renderSvg(p, name, QRectF(0, 0, device, device));
    }
    pm.setDevicePixelRatio(dpr);
    QPixmapCache::insert(key, pm);
    return pm;
}

QIcon GridIcons::icon(const QString& name)
{
    QIcon icon;
    // Holds both standard sizes; a name that is not found gives an empty QIcon.
    for (const IconSize s : {IconSize::Small, IconSize::Large}) {
        const QPixmap pm = pixmap(name, s);
        if (!pm.isNull())
            icon.addPixmap(pm);
    }
    return icon;
}

// ---- GridIconMap ----------------------------------------------------------------------------

GridIconMap::GridIconMap(std::initializer_list<GridIconItem> items) : items_(items) {}

void GridIconMap::add(GridIconItem item)
{
    items_.push_back(std::move(item));
}

QPixmap GridIconMap::pixmap(const GridIconItem& item, qreal dpr) const
{
    if (item.icon.isEmpty())
        return {};
    // The map caches pixmaps for one device ratio only, so a different ratio drops every cached
    // entry.
    if (dpr != cacheDpr_) {
        cache_.clear();
        cacheDpr_ = dpr;
    }
    auto it = cache_.constFind(item.icon);
    if (it != cache_.constEnd())
        return it.value();
    // Drawn at the map's own size and cached by icon name, so items sharing an icon share one
    // pixmap.
    const QPixmap pm = GridIcons::pixmap(item.icon, size_, dpr);
    cache_.insert(item.icon, pm);
    return pm;
}

void GridIconMap::setIcon(const QString& value, const QString& icon)
{
    // Changes the first item with that value and clears the cache so the new icon is drawn. With
    // no such item, a new one is appended with empty third and fourth members.
    for (auto& it : items_)
        if (it.value == value) {
            it.icon = icon;
            cache_.clear();
            return;
        }
    add({value, icon, {}, {}});
}

QString GridIconMap::normalise(const QVariant& value)
{
    // Invalid and NULL values become "", which find() treats as no match, so such cells show no
    // icon.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Whole numbers are written as integers: 3.0 becomes "3", so a numeric 1.0 matches the
        // item "1". Other doubles go through FloatToStr.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return format::FloatToStr(d);
    }
    case QMetaType::QByteArray:
        // Byte arrays never match an item.
        return {};
    default:
        // Other types are compared as trimmed text: " 1VAR " matches "1VAR".
        return value.toString().trimmed();
    }
}

const GridIconItem* GridIconMap::find(const QVariant& value) const
{
    const QString key = normalise(value);
    if (key.isEmpty())
        return nullptr;
    // The match is exact and case-sensitive, and with duplicate values the first item wins.
    for (const auto& it : items_)
        if (it.value == key)
            return &it;
    return nullptr;
}

std::shared_ptr<GridIconMap> GridIconMap::stockStates()
{
    // Each call returns a new map, so a screen can change its copy without touching others. The
    // items leave the third member empty and carry the description in the fourth.
    return std::make_shared<GridIconMap>(std::initializer_list<GridIconItem>{
        {"1VAR", "stok-1VAR", {}, QStringLiteral("Var")},
        {"5YOK", "stok-5YOK", {}, QStringLiteral("Yok")},
        {"2KRT", "stok-2KRT", {}, QStringLiteral("Kritik")},
        {"3YOL", "stok-3YOL", {}, QStringLiteral("Tedarik Sürecinde")},
        {"4SU", "stok-4SU", {}, QStringLiteral("Sipariş ile")},
        {"3ARA", "stok-3ARA", {}, QStringLiteral("Arayınız !!")},
        {"3MAL", "stok-3MAL", {}, QStringLiteral("Toplama Aşamasında")},
        {"3TOP", "stok-3TOP", {}, QStringLiteral("Fabrikada var")},
    });
}

std::shared_ptr<GridIconMap> GridIconMap::purchaseBasket()
{
    // 1 bought this year, 2 bought last year, 3 in this customer's basket, 4 in other baskets
    static const char16_t* const meaning[][2] = {
        {u"1", u"Bu sene almış"},
        {u"2", u"Geçen sene almış"},
        {u"3", u"Sepette var"},
        {u"4", u"Farklı sepetlerde var"},
        {u"12", u"Bu sene ve geçen sene almış"},
        {u"13", u"Bu sene almış ve sepette var"},
        {u"14", u"Bu sene almış ve farklı sepetlerde var"},
        {u"23", u"Geçen sene almış ve sepette var"},
        {u"24", u"Geçen sene almış ve farklı sepetlerde var"},
        {u"34", u"Sepette ve farklı sepetlerde var"},
        {u"123", u"Bu sene, geçen sene almış ve sepette var"},
        {u"124", u"Bu sene, geçen sene almış ve farklı sepetlerde var"},
        {u"234", u"Geçen sene almış, sepette ve farklı sepetlerde var"},
        {u"1234", u"Bu sene, geçen sene almış, sepette ve farklı sepetlerde var"},
    };
    auto map = std::make_shared<GridIconMap>();
    // Each item's icon is "alim-" plus its code, so multi-digit codes are drawn as composed
    // glyphs.
    for (const auto& m : meaning) {
        const QString code = QString::fromUtf16(m[0]);
        map->add({code, QStringLiteral("alim-") + code, {}, QString::fromUtf16(m[1])});
    }
    return map;
}

std::shared_ptr<GridIconMap> GridIconMap::equivalents()
{
    return std::make_shared<GridIconMap>(std::initializer_list<GridIconItem>{
        {"1", "muadil-var", {}, QStringLiteral("Muadili var, stokta mevcut")},
        {"2", "muadil-yok", {}, QStringLiteral("Muadili var, stokta mevcut değil")},
    });
}

std::shared_ptr<GridIconMap> GridIconMap::campaigns()
{
    return std::make_shared<GridIconMap>(std::initializer_list<GridIconItem>{
        {"1", "kampanya-net", {}, QStringLiteral("Net Fiyat Kampanyası")},
        {"2", "kampanya-yuzde", {}, QStringLiteral("Yüzde Kampanyası")},
    });
}

std::shared_ptr<GridIconMap> GridIconMap::flag(const QString& icon, const QString& value, const QString& description,
                                               const QString& text)
{
    // A map of one item that binds one value to one icon, with the text and description in the
    // order the other factories use.
    return std::make_shared<GridIconMap>(std::initializer_list<GridIconItem>{{value, icon, text, description}});
}

} // namespace liste
