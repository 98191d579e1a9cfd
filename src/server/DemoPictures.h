#pragma once
// Small pictures of the demo data, drawn with QImage: product photos (JPEG or PNG), banners
// (JPEG) and message and POS pictures (PNG). Captions are drawn only when a GUI application
// (fonts) exists.
#include <QByteArray>
#include <QString>

namespace server::demo {

QByteArray productPicture(int kind, int variant, bool jpeg);
QByteArray bannerPicture(int index, const QString& caption, int width, int height);
QByteArray messagePicture(const QString& caption);
QByteArray posPicture();

} // namespace server::demo
