/*
 * Sends each character of the string to the widget as a synthetic key press and release, with
 * Qt::Key_unknown as the key and the character carried only as the event text.
 */
#include "common/Keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}
