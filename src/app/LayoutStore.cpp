/*
 * Saves and restores check-box ticks and grid column layouts in a per-firm folder. Items are
 * registered by object name with CheckBoxEkle and GridEkle, and setStorageName picks the
 * subfolder. Restore and Store look each name up under the root widget at call time and skip names
 * with no matching widget. Ticks go to layout.ini under a Checked group and grid layouts to
 * grid-layout.json in the same folder, so setStorageName must run before either call.
 */
#include "app/LayoutStore.h"

#include "ui/Grid.h"
#include "ui/GridLayoutStore.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

TPropertiesStore::TPropertiesStore(QWidget* root, const QString& folder) : root_(root), folder_(folder)
{
    if (folder_.isEmpty()) {
        // An empty folder falls back to the generic configuration location, then to the home
        // folder if the platform reports none.
        folder_ = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        if (folder_.isEmpty())
            folder_ = QDir::homePath();
    }
}

void TPropertiesStore::setStorageName(const QString& name)
{
    // The firm code names a folder: keep it to plain characters.
    QString clean;
    // Only letters, digits, '_' and '-' are kept, so "AB 12/x" becomes "AB12x". A name with
    // nothing left, an empty one included, becomes "liste".
    for (const QChar c : name)
        if (c.isLetterOrNumber() || c == u'_' || c == u'-')
            clean += c;
    name_ = clean.isEmpty() ? QStringLiteral("liste") : clean;
}

QString TPropertiesStore::dosyaYolu() const
{
    // With folder /cfg and name AB12 this gives /cfg/AB12/layout.ini.
    return QDir(folder_).filePath(name_ + QStringLiteral("/layout.ini"));
}

void TPropertiesStore::CheckBoxEkle(const QString& objectName)
{
    // Registering the same name twice keeps one entry.
    if (!checks_.contains(objectName))
        checks_ << objectName;
}

void TPropertiesStore::GridEkle(const QString& viewName, int parts)
{
    // A view that is already registered gets the new parts OR-ed in. GridEkle(v, widths) followed
    // by GridEkle(v, visibility) leaves one entry holding both.
    for (auto& g : grids_) {
        if (g.first == viewName) {
            g.second |= parts;
            return;
        }
    }
    grids_.append({viewName, parts});
}

QString TPropertiesStore::gridDosyasi() const
{
    return QDir(folder_).filePath(name_ + QStringLiteral("/grid-layout.json"));
}

void TPropertiesStore::Restore()
{
    if (!root_)
        return;
    QSettings s(dosyaYolu(), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Checked"));
    for (const QString& name : checks_) {
        auto* b = root_->findChild<QAbstractButton*>(name);
        // Only a key present in the file changes the button, so on a first run the widgets keep
        // their default ticks.
        if (b && s.contains(name))
            b->setChecked(s.value(name).toBool());
    }
    s.endGroup();
    const liste::FileGridLayoutStore grids(gridDosyasi());
    for (const auto& [name, parts] : grids_) {
        if (auto* v = root_->findChild<liste::GridView*>(name))
            v->restoreLayout(grids, parts);
    }
}

bool TPropertiesStore::Store()
{
    if (!root_)
        return false;
    // The firm folder may not exist yet, so it is created before the settings file is opened.
    QDir().mkpath(QFileInfo(dosyaYolu()).absolutePath());
    QSettings s(dosyaYolu(), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Checked"));
    for (const QString& name : checks_) {
        if (auto* b = root_->findChild<QAbstractButton*>(name))
            s.setValue(name, b->isChecked());
    }
    s.endGroup();
    // sync() writes the file now, so status() below reports a write failure before the result is
    // formed.
    s.sync();
    liste::FileGridLayoutStore grids(gridDosyasi());
    bool ok = s.status() == QSettings::NoError;
    for (const auto& [name, parts] : grids_) {
        if (auto* v = root_->findChild<liste::GridView*>(name)) {
            v->saveLayout(grids, parts);
            // A grid whose save fails makes the result false, but the remaining grids are still
            // saved.
            ok = ok && !grids.lastSaveFailed();
        }
    }
    return ok;
}
