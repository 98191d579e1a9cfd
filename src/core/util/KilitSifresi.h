#pragma once
// The order lock's password as tb_siparis.kilit_sifre keeps it: a salted PBKDF2-HMAC-SHA256 digest
// in the form "pbkdf2-sha256$<iterations>$<salt, Base64>$<digest, Base64>", so reading the table
// does not give away the passwords. Older clients wrote the password itself; such a clear value is
// still accepted (the unlock that follows empties it, and the next lock stores a digest).
#include <QByteArray>
#include <QString>

namespace util {

// A fresh digest of the password (new random salt on every call).
QString KilitSifresiOzeti(const QString& sifre);
// The same with a given salt (reproducible data sets).
QString KilitSifresiOzeti(const QString& sifre, const QByteArray& tuz);

// Whether the typed password opens the stored value: a digest made above, or an older clear value
// compared as it is. An empty stored value is opened by nothing.
bool KilitSifresiDogru(const QString& girilen, const QString& saklanan);

// The stored value is a digest of this form (not an older clear value).
bool KilitSifresiOzetMi(const QString& saklanan);

} // namespace util
