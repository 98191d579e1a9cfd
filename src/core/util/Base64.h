#pragma once
// Base64 as the system uses it: standard alphabet; the encoder writes no "=" padding and the
// decoder stops at the first character outside the alphabet. Text is taken as 8-bit characters
// in the ANSI code page.
#include "core/util/KodSayfasi.h"

#include <QByteArray>
#include <QString>

namespace util {

QString Base64Kodla(const QString& text, const KodSayfasi& kp = KodSayfasi::cp1254());
QString Base64Coz(const QString& text, const KodSayfasi& kp = KodSayfasi::cp1254());

QString Base64KodlaBayt(QByteArrayView bytes);   // no padding
QByteArray Base64CozBayt(QStringView text);      // stops at the first non-alphabet character

// Strict forms used for stored cipher text: "=" padding on output; on input every character must
// be of the alphabet ("=" only as trailing padding), else UtilError "Invalid Base64 Character".
QString Base64DolguluKodla(QByteArrayView bytes);
QByteArray Base64KesinCoz(QStringView text);

} // namespace util
