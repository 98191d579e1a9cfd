#pragma once
// Pictures that come from the database (banners, messages, advertisements) are outside input: they
// are decoded defensively. A picture that is too big, truncated or not a picture at all gives an
// empty image and a line in the log, never a crash or an allocation the picture asks for.
#include <QByteArray>
#include <QImage>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcMesajlar)

namespace mesajlar {

// Limits of one picture: its bytes and each side of the decoded image.
inline constexpr qint64 kResimEnBuyukBayt = 20LL * 1024 * 1024;
inline constexpr int kResimEnBuyukKenar = 10000;

// Decodes bytes of any format Qt reads (JPEG, PNG, ...). `nereden` names the picture in the log
// ("banner L 12"). An empty array is no picture and is not logged.
QImage ResimCoz(const QByteArray& veri, const QString& nereden);

} // namespace mesajlar
