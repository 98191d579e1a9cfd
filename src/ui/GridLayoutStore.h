#pragma once
// Per-user grid layouts (column widths and visibility), kept under the grid's name.
// The main window gives the store named after the firm code; tests use a file of their own.
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace liste {

struct GridColumnLayout {
    int width = -1;               // -1: not stored
    std::optional<bool> visible;  // unset: not stored
};

using GridLayout = QHash<QString, GridColumnLayout>; // by column objectName

class GridLayoutStore {
public:
    virtual ~GridLayoutStore() = default;
    virtual GridLayout load(const QString& gridName) const = 0; // empty when nothing is stored
    virtual void save(const QString& gridName, const GridLayout& layout) = 0;
};

// One JSON file per user and firm; written atomically on every save. A missing or damaged file
// reads as empty, so a bad file never costs the user more than the stored widths.
class FileGridLayoutStore final : public GridLayoutStore {
public:
    explicit FileGridLayoutStore(QString path);
    // <per-user config folder>/<firmCode>/grid-layout.json
    static QString defaultPath(const QString& firmCode);

    GridLayout load(const QString& gridName) const override;
    void save(const QString& gridName, const GridLayout& layout) override;
    const QString& path() const { return path_; }
    bool lastSaveFailed() const { return saveFailed_; }

private:
    QJsonObject read() const;
    QString path_;
    bool saveFailed_ = false;
};

} // namespace liste
