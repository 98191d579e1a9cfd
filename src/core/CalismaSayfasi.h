#pragma once
// Base of the pages of the main window's work area (search, basket, orders ...). Each page is
// one class in its subsystem's folder; the main window composes them and tells a page when it
// comes to the front, which is when most pages load their data.
#include <QString>
#include <QWidget>

class AppContext;
class QTabWidget;

class TCalismaSayfasi : public QWidget {
    Q_OBJECT
public:
    // objectName is the page's name in the work-area map ("tabArama", "tabSepet" ...).
    TCalismaSayfasi(AppContext& ctx, const QString& objectName, QWidget* parent = nullptr);

    AppContext& context() const { return ctx_; }

    // The page became the current page of the work area (its OnShow).
    virtual void SayfaGosterildi() {}

    // Adds an inner page with its object name and tab caption to an inner page control.
    static QWidget* IcSayfaEkle(QTabWidget* pgc, const QString& objectName, const QString& caption);
    // An inner page control named pgc... filling the page.
    QTabWidget* IcSayfalarOlustur(const QString& objectName);

Q_SIGNALS:
    void gosterildi();

private:
    AppContext& ctx_;
};
