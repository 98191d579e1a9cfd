#pragma once
// The per-user layout store of the main window (PropertiesStore): the ticks of a few check boxes
// and the column layouts of some grids, kept per user in a folder named after the firm code.
// Controls are found by their object names when the layout is restored or stored, so pages
// that create them later take part without further wiring.
#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>

class QWidget;

class TPropertiesStore {
public:
    // folder: where the firm folders live; empty = this user's configuration folder.
    explicit TPropertiesStore(QWidget* root, const QString& folder = {});

    // The firm code (Properties.FCompanyBr) names the store.
    void setStorageName(const QString& name);
    QString StorageName() const { return name_; }
    QString dosyaYolu() const;

    // Remembered items.
    void CheckBoxEkle(const QString& objectName);
    QStringList CheckBoxlar() const { return checks_; }
    // A grid view by name; parts: liste::GridLayoutWidths and/or liste::GridLayoutVisibility.
    void GridEkle(const QString& viewName, int parts);
    QString gridDosyasi() const;

    void Restore();
    // False when the file cannot be written.
    bool Store();

private:
    QWidget* root_;
    QString folder_;
    QString name_;
    QStringList checks_;
    QList<QPair<QString, int>> grids_;
};
