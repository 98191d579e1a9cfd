#pragma once
// Typing into widgets as a keyboard does.
#include <QString>

class QWidget;

// One key press and release per character, the character as the event's text (Turkish letters
// included), sent straight to the widget.
void typeText(QWidget* w, const QString& text);
