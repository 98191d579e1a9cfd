#pragma once
// The update description ("ZTupdate.inf"): which version the update server offers, its files
// with their sizes and SHA-256 digests and the "what's new" text, signed by the distributor with
// Ed25519. The program holds only the public key (a build setting); the private key stays with
// whoever signs.
//
// On the wire: {"manifest": <Base64 of the description's JSON>, "imza": <Base64 of its signature>}.
// The signature covers the description's bytes exactly, so nothing has to be re-serialised.
#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace support {

struct GuncellemeDosyasi {
    QString ad;          // relative to the program folder, "/" between folders
    qint64 boyut = 0;
    QByteArray sha256;   // 32 bytes
};

struct GuncellemeManifesti {
    static constexpr const char* DosyaAdi = "ZTupdate.inf";

    QString surum;       // "%d.%d.%d.%d"
    QString firma;       // the firm code the update is for
    QString tarih;       // dd/MM/yyyy
    QString saat;        // hh:mm
    QString nelerYeni;
    QList<GuncellemeDosyasi> dosyalar;

    QByteArray json() const;
    // Throws util::UtilError for anything that is not a well-formed description (bad version,
    // unsafe file name, bad digest).
    static GuncellemeManifesti fromJson(const QByteArray& json);
};

using Surum = std::array<int, 4>;
// "a.b.c.d" with four non-negative numbers; nothing otherwise.
std::optional<Surum> SurumCoz(const QString& text);

// A name the update may write: relative, "/"-separated, no empty, "." or ".." part, letters,
// digits, "." "_" "-" and spaces only. Keeps a signed description from reaching outside the
// program folder even when a name is odd.
bool GecerliDosyaAdi(const QString& ad);

// A fresh Ed25519 key pair: the private key is written to ozelAnahtarDosyasi (PEM, readable by
// the owner only); the result is the raw 32-byte public key. Throws util::UtilError.
QByteArray ImzaAnahtariUret(const QString& ozelAnahtarDosyasi);
// The raw public key of a private key file. Throws util::UtilError.
QByteArray AcikAnahtar(const QString& ozelAnahtarDosyasi);

// The signed file for the description, signed with the private key in the PEM file.
QByteArray ManifestiImzala(const GuncellemeManifesti& manifest, const QString& ozelAnahtarDosyasi);
// The same with a key held in memory (PEM text).
QByteArray ManifestiImzalaPem(const GuncellemeManifesti& manifest, const QByteArray& ozelAnahtarPem);

// The description of a signed file when its signature is good for acikAnahtar (raw 32 bytes);
// throws util::UtilError otherwise. Nothing of an unsigned or badly signed file is read.
GuncellemeManifesti ManifestiDogrula(const QByteArray& dosya, const QByteArray& acikAnahtar);

// Describes every file under klasor (recursively; the description file itself left out).
GuncellemeManifesti KlasorManifesti(const QString& klasor, const QString& surum, const QString& firma,
                                    const QString& nelerYeni);

} // namespace support
