#pragma once
// The tool bar pictures, drawn here as small vector images.
#include <QColor>
#include <QIcon>
#include <QString>

// name: the button's object name ("btnArama", "btnHelp" ...); an unknown name gives a plain badge.
QIcon DugmeSimgesi(const QString& name, const QColor& renk, int boyut = 32);
