/*
 * Keeps every grid's layout in one JSON object, keyed by grid name, that maps column names to an
 * optional width and visibility. load reads the whole file and picks out one grid. save reads the
 * file again, replaces only that grid's entry and rewrites the file through QSaveFile, so the
 * other grids are kept.
 */
#include "ui/GridLayoutStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

namespace liste {

FileGridLayoutStore::FileGridLayoutStore(QString path) : path_(std::move(path)) {}

QString FileGridLayoutStore::defaultPath(const QString& firmCode)
{
    // GenericConfigLocation can be empty; the home folder is used then.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    // The firm code names a folder: keep it to plain characters.
    QString firm;
    // Every other character is dropped, e.g. "AB/12 x" gives "AB12x"; a code with nothing left
    // becomes "liste".
    for (const QChar c : firmCode)
        if (c.isLetterOrNumber() || c == u'_' || c == u'-')
            firm += c;
    if (firm.isEmpty())
        firm = QStringLiteral("liste");
    return base + u'/' + firm + QStringLiteral("/grid-layout.json");
}

QJsonObject FileGridLayoutStore::read() const
{
    QFile f(path_);
    // A missing or unreadable file, or one that is not a JSON object, reads as an empty object.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    return doc.isObject() ? doc.object() : QJsonObject();
}

GridLayout FileGridLayoutStore::load(const QString& gridName) const
{
    GridLayout out;
    const QJsonObject grid = read().value(gridName).toObject();
    for (auto it = grid.begin(); it != grid.end(); ++it) {
        const QJsonObject c = it.value().toObject();
        GridColumnLayout l;
        // Only a JSON number is taken as a width; toInt(-1) returns -1 for a fractional one, which
        // means "not stored".
        if (c.value(QStringLiteral("width")).isDouble())
            l.width = c.value(QStringLiteral("width")).toInt(-1);
        if (c.value(QStringLiteral("visible")).isBool())
            l.visible = c.value(QStringLiteral("visible")).toBool();
        out.insert(it.key(), l);
    }
    return out;
}

void FileGridLayoutStore::save(const QString& gridName, const GridLayout& layout)
{
    QJsonObject all = read();
    QJsonObject grid;
    for (auto it = layout.begin(); it != layout.end(); ++it) {
        QJsonObject c;
        // Unset values are left out of the file, so the next load sees them as unset again, not as
        // -1 or false.
        if (it->width >= 0)
            c.insert(QStringLiteral("width"), it->width);
        if (it->visible)
            c.insert(QStringLiteral("visible"), *it->visible);
        grid.insert(it.key(), c);
    }
    all.insert(gridName, grid);
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile f(path_);
    // QSaveFile replaces the old file only on commit, so a failure at any step leaves it as it was
    // and only sets the flag.
    saveFailed_ = !(f.open(QIODevice::WriteOnly) && f.write(QJsonDocument(all).toJson()) >= 0 && f.commit());
}

} // namespace liste
