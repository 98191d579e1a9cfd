/*
 * Provides the dimming window: a frameless black tool window at Saydamlik/255 opacity, which
 * Karart sizes to one screen and shows without taking focus.
 */
#include "app/FormArkaplan.h"

#include <QGuiApplication>
#include <QScreen>

TFormArkaplan::TFormArkaplan(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormArkaplan"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    // With Saydamlik at 100 the opacity is 100/255, about 0.39.
    setWindowOpacity(Saydamlik / 255.0);
}

void TFormArkaplan::Karart(QWidget* uzerinde)
{
    // A null window falls back to the primary screen. If no screen is found, the geometry stays as
    // it was but the window is still shown.
    QScreen* screen = uzerinde ? uzerinde->screen() : QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->geometry());
    show();
}
