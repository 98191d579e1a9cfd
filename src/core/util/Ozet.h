#pragma once
// Digests: MD5 for password hashes, CRC-32 for the machine fingerprint.
#include "core/util/KodSayfasi.h"

#include <QByteArray>
#include <QString>

namespace util {

// MD5 of the text's bytes in the ANSI code page, 32 upper-case hexadecimal digits. The server
// stores hashes made on Turkish Windows, so "ş" must hash as the byte 0xFE.
QString Md5Hex(const QString& text, const KodSayfasi& kp = KodSayfasi::cp1254());
QString Md5HexBayt(QByteArrayView bytes);

// CRC-32 (standard polynomial, initial all ones, final inversion).
quint32 Crc32(QByteArrayView bytes);

} // namespace util
