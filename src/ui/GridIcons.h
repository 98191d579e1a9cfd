#pragma once
// The pictures of the icon columns and legends: stock states, purchase/basket codes, equivalents,
// campaigns, note, picture, complementary, factory stock, lock and print. Drawn by this project
// (SVG in GridIcons/), rendered at the small or the large size of the firm layout.
//
// An icon column maps cell values to icons through a GridIconMap; a value the map does not know
// shows nothing.
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <vector>

namespace liste {

enum class IconSize { Small = 16, Large = 24 };

class GridIcons {
public:
    // Icon names: "stok-1VAR" .. "stok-5YOK", "alim-1" .. "alim-1234" (the fourteen purchase/basket
    // codes), "muadil-var", "muadil-yok", "kampanya-net", "kampanya-yuzde", "not", "resim",
    // "tamamlayici", "fabrika", "kilit", "yazdir". Unknown names give a null pixmap.
    static QPixmap pixmap(const QString& name, IconSize size = IconSize::Small, qreal devicePixelRatio = 1.0);
    static QPixmap pixmap(const QString& name, int pixels, qreal devicePixelRatio = 1.0);
    static QIcon icon(const QString& name);
    static bool exists(const QString& name);
    static QStringList names();
    // The purchase/basket codes that have an icon ("1", "2", "3", "4", "12", ... "1234").
    static const QStringList& purchaseCodes();
};

struct GridIconItem {
    QString value;       // cell value as text ("1VAR", "1", "E", "Getir")
    QString icon;        // GridIcons name
    QString text;        // shown beside the icon (e.g. "Yazdır"); usually empty
    QString description; // the meaning, for legends and spreadsheet export
};

class GridIconMap {
public:
    GridIconMap() = default;
    GridIconMap(std::initializer_list<GridIconItem> items);

    void add(GridIconItem item);
    void setIcon(const QString& value, const QString& icon); // re-point one value (firm layouts do)
    // The item for a cell value: text trimmed, numbers and booleans as "1"/"0"; null when unknown.
    const GridIconItem* find(const QVariant& value) const;
    const std::vector<GridIconItem>& items() const { return items_; }

    IconSize size() const { return size_; }
    void setSize(IconSize s) { size_ = s; cache_.clear(); }
    // The item's picture at this map's size (kept, as every painted cell asks for it).
    QPixmap pixmap(const GridIconItem& item, qreal devicePixelRatio = 1.0) const;

    // The system's picture lists.
    static std::shared_ptr<GridIconMap> stockStates();    // stok_durum: "1VAR" .. "5YOK"
    static std::shared_ptr<GridIconMap> purchaseBasket(); // STOKICON
    static std::shared_ptr<GridIconMap> equivalents();    // muadil: 1 in stock, 2 not in stock, 0 none
    static std::shared_ptr<GridIconMap> campaigns();      // KAMPANYA: 1 net price, 2 percentage
    // One icon for one value, nothing otherwise: note, picture, complementary, factory stock ("1"),
    // lock ("E"), e-document print ("Getir" with the text "Yazdır").
    static std::shared_ptr<GridIconMap> flag(const QString& icon, const QString& value = QStringLiteral("1"),
                                             const QString& description = {}, const QString& text = {});

    static QString normalise(const QVariant& value);

private:
    std::vector<GridIconItem> items_;
    IconSize size_ = IconSize::Small;
    mutable QHash<QString, QPixmap> cache_;
    mutable qreal cacheDpr_ = 0;
};

using GridIconMapPtr = std::shared_ptr<GridIconMap>;

} // namespace liste
