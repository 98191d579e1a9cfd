#pragma once
// The tool bar pictures, drawn here as small vector images.
#include <QColor>
#include <QIcon>
#include <QString>

// name: the button's object name ("btnArama", "btnHelp" ...); an unknown name gives a plain badge.
QIcon DugmeSimgesi(const QString& name, const QColor& renk, int boyut = 32);

// The old icon set, by its picture numbers: the same pictures in white on a raised, coloured tile.
// A number without a picture gives a tile with the number.
QIcon EskiSimge(int resimNo, int boyut = 32);
