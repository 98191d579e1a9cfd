#pragma once
// The settings cipher (AES-128) and the credential cipher (two-key Triple DES), both in ECB mode
// with the final-block rule: every block but the last is plain data; the last holds the rest of
// the data padded with zero bytes and, in its last byte, the number of data bytes in it. The
// program only deciphers; enciphering is for the installer (which also makes the keys) and tests.
#include "core/util/KodSayfasi.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace util {

enum class BlokSifresi { Aes128, TripleDes2 };

// The 16 upper-case hexadecimal characters derived from the program key (Base64 text), the fixed
// 16-byte key and the fixed date of the build.
QString AnahtarUret(const QString& programKey, const QByteArray& sabitAnahtar, const QDate& sabitTarih);
// The 16-byte cipher key: MD5 of the 16 characters made by AnahtarUret.
QByteArray SifreAnahtari(const QString& anahtar);

// stored: Base64 text; anahtar: the text made by AnahtarUret. Empty text gives empty text.
// Errors (UtilError): "Invalid Base64 Character", "Invalid cipher text length", "Invalid final block".
QString AyarCoz(const QString& stored, const QString& anahtar, const KodSayfasi& kp = KodSayfasi::cp1254());
QString KimlikCoz(const QString& stored, const QString& anahtar, const KodSayfasi& kp = KodSayfasi::cp1254());

// Installer and tests only.
QString AyarSifrele(const QString& plain, const QString& anahtar, const KodSayfasi& kp = KodSayfasi::cp1254());
QString KimlikSifrele(const QString& plain, const QString& anahtar, const KodSayfasi& kp = KodSayfasi::cp1254());

// n bytes from the system's cryptographic random source (UtilError when it has none).
QByteArray RastgeleBaytlar(int n);

// Byte level, key of 16 bytes (AES key, or K1|K2 for Triple DES).
QByteArray BlokSifrele(BlokSifresi alg, const QByteArray& key, const QByteArray& data);
QByteArray BlokCoz(BlokSifresi alg, const QByteArray& key, const QByteArray& data);

// Secrets kept in Ayarlar.ini (the remembered login password): enciphered with a key bound to
// this build and this machine, so the file never holds them in clear text. Values written before
// this form existed (plain Base64, no padding) are still read once; the caller writes them back
// in the new form.
QByteArray MakineAnahtari(const QString& anahtar, const QString& makineKimligi);
QString SirSakla(const QString& secret, const QByteArray& makineAnahtari);
struct SaklananSir {
    QString deger;
    bool eskiBicim = false; // plain Base64 of an older version: rewrite it
    bool gecerli = true;    // false: enciphered for another machine or damaged (deger is empty)
};
SaklananSir SirOku(const QString& stored, const QByteArray& makineAnahtari,
                   const KodSayfasi& kp = KodSayfasi::cp1254());

} // namespace util
