#include "app/ListeApplication.h"
#include "app/ProgramGirisi.h"
#include "platform/BolgeAyari.h"
#include "platform/SystemBrowser.h"

#include <QApplication>
#include <QSaveFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTextStream>
#include <QAbstractItemView>
#include <QTimer>
#include <QWidget>

namespace {

// For the scripted demo: with LISTE_DEMO_KONUMLAR set, the screen centre of every visible named
// control (of each tab, as "sekme:<page name>", and of the first row of a list, as
// "satir:<list name>") is written to that file twice a second, so
// the script clicks controls by name instead of by pixels that move with every layout change.
void DemoKonumlariniYaz(const QString& dosya)
{
    auto* zamanlayici = new QTimer(qApp);
    zamanlayici->setInterval(500);
    QObject::connect(zamanlayici, &QTimer::timeout, [dosya] {
        QSaveFile f(dosya);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
            return;
        QTextStream out(&f);
        auto yaz = [&out](const QString& ad, const QPoint& p) { out << ad << ' ' << p.x() << ' ' << p.y() << '\n'; };
        for (QWidget* pencere : QApplication::topLevelWidgets()) {
            if (!pencere->isVisible())
                continue;
            QList<QWidget*> widgets = pencere->findChildren<QWidget*>();
            widgets.prepend(pencere);
            for (QWidget* w : widgets) {
                if (!w->isVisible())
                    continue;
                if (!w->objectName().isEmpty())
                    yaz(w->objectName(), w->mapToGlobal(w->rect().center()));
                // the first row of a named list, for a double-click on a record
                if (auto* liste = qobject_cast<QAbstractItemView*>(w); liste && !w->objectName().isEmpty()
                                                                      && liste->model() && liste->model()->rowCount() > 0) {
                    // the row's height from its first shown cell, the middle of the list across
                    for (int k = 0; k < liste->model()->columnCount(); ++k) {
                        const QRect r = liste->visualRect(liste->model()->index(0, k));
                        if (r.isValid() && !r.isEmpty()) {
                            const QPoint orta(liste->viewport()->rect().center().x(), r.center().y());
                            yaz(QStringLiteral("satir:") + w->objectName(), liste->viewport()->mapToGlobal(orta));
                            break;
                        }
                    }
                }
                if (auto* tabs = qobject_cast<QTabWidget*>(w); tabs && tabs->tabBar()->isVisible())
                    for (int i = 0; i < tabs->count(); ++i)
                        if (tabs->widget(i) && !tabs->widget(i)->objectName().isEmpty() && tabs->isTabVisible(i))
                            yaz(QStringLiteral("sekme:") + tabs->widget(i)->objectName(),
                                tabs->tabBar()->mapToGlobal(tabs->tabBar()->tabRect(i).center()));
            }
        }
        f.commit();
    });
    zamanlayici->start();
}

} // namespace

int main(int argc, char** argv)
{
    liste::prepareEmbeddedBrowserProcess();
    liste::TurkceBolgeAyariniKur();
    TListeApplication app(argc, argv);
    const QString konumlar = qEnvironmentVariable("LISTE_DEMO_KONUMLAR");
    if (!konumlar.isEmpty())
        DemoKonumlariniYaz(konumlar);
    return ProgramGirisi(app);
}
