/*
 * Builds, signs and checks update manifests. KlasorManifesti walks a folder and records each
 * file's relative name, size and SHA-256, and json() turns the result into bytes.
 * ManifestiImzalaPem signs exactly those bytes with an Ed25519 private key and wraps body and
 * signature, both in base64, in an outer JSON object. ManifestiDogrula checks that signature
 * against a raw 32-byte public key before fromJson parses and validates the body. ImzaAnahtariUret
 * writes a new private key as PEM and returns its raw public key; AcikAnahtar reads that key back
 * from the file.
 */
#include "support/GuncellemeManifesti.h"

#include "core/util/UtilError.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace support {

namespace {

using util::UtilError;

// Deleters that let unique_ptr free each OpenSSL object on every path, including those that throw
// UtilError.
struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

// Reads the PEM from memory with no password callback. Any key that is not Ed25519 is refused, so
// every signature made here is a 64-byte Ed25519 signature.
Pkey ozelAnahtarOku(const QByteArray& pem)
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    Pkey key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        throw UtilError(QStringLiteral("İmza anahtarı okunamadı (Ed25519 özel anahtarı değil)"));
    return key;
}

// Reads the whole file at once and throws when it cannot be opened.
QByteArray dosyaOku(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw UtilError(QStringLiteral("Dosya okunamadı: %1").arg(path));
    return f.readAll();
}

// An Ed25519 public key is 32 raw bytes; any other length returned by OpenSSL is treated as a
// failure.
QByteArray hamAcikAnahtar(EVP_PKEY* key)
{
    QByteArray raw(32, '\0');
    size_t len = size_t(raw.size());
    if (EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(raw.data()), &len) != 1 || len != 32)
        throw UtilError(QStringLiteral("Açık anahtar alınamadı"));
    return raw;
}

} // namespace

std::optional<Surum> SurumCoz(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,9})\\.(\\d{1,9})\\.(\\d{1,9})\\.(\\d{1,9})$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return Surum{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt()};
}

// Allows only ASCII letters, digits, '.', '_', space, '/' and '-', with at most 200 characters.
// Every '/' part must be non-empty, must not be "." or "..", and must have no leading or trailing
// blank. "bin/a.dll" passes; "/a", "a//b", "../a" and "a\b" fail.
bool GecerliDosyaAdi(const QString& ad)
{
    if (ad.isEmpty() || ad.size() > 200)
        return false;
    static const QRegularExpression izinli(QStringLiteral("^[A-Za-z0-9._ /-]+$"));
    if (!izinli.match(ad).hasMatch())
        return false;
    for (const QString& parca : ad.split(QLatin1Char('/'))) {
        if (parca.isEmpty() || parca == QLatin1String(".") || parca == QLatin1String("..") || parca.trimmed() != parca)
            return false;
    }
    return true;
}

// The size is written as a JSON number and the hash as lower-case hex. These bytes are what gets
// signed, and the verifier parses the signed bytes themselves rather than a re-serialisation.
QByteArray GuncellemeManifesti::json() const
{
    QJsonArray liste;
    for (const GuncellemeDosyasi& d : dosyalar)
        liste.append(QJsonObject{{QStringLiteral("ad"), d.ad},
                                 {QStringLiteral("boyut"), double(d.boyut)},
                                 {QStringLiteral("sha256"), QString::fromLatin1(d.sha256.toHex())}});
    const QJsonObject o{{QStringLiteral("surum"), surum},     {QStringLiteral("firma"), firma},
                        {QStringLiteral("tarih"), tarih},     {QStringLiteral("saat"), saat},
                        {QStringLiteral("nelerYeni"), nelerYeni}, {QStringLiteral("dosyalar"), liste}};
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// Missing text fields become empty strings. The version must parse with SurumCoz, and there must
// be at least one file.
GuncellemeManifesti GuncellemeManifesti::fromJson(const QByteArray& json)
{
    QJsonParseError e{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &e);
    if (e.error != QJsonParseError::NoError || !doc.isObject())
        throw UtilError(QStringLiteral("Güncelleme tanımı okunamadı"));
    const QJsonObject o = doc.object();
    GuncellemeManifesti m;
    m.surum = o.value(QStringLiteral("surum")).toString();
    m.firma = o.value(QStringLiteral("firma")).toString();
    m.tarih = o.value(QStringLiteral("tarih")).toString();
    m.saat = o.value(QStringLiteral("saat")).toString();
    m.nelerYeni = o.value(QStringLiteral("nelerYeni")).toString();
    if (!SurumCoz(m.surum))
        throw UtilError(QStringLiteral("Güncelleme tanımında geçersiz sürüm: %1").arg(m.surum));
    const QJsonArray liste = o.value(QStringLiteral("dosyalar")).toArray();
    if (liste.isEmpty())
        throw UtilError(QStringLiteral("Güncelleme tanımında dosya yok"));
    for (const QJsonValue& v : liste) {
        const QJsonObject d = v.toObject();
        GuncellemeDosyasi g;
        g.ad = d.value(QStringLiteral("ad")).toString();
        // The -1 default turns a missing or non-numeric size into a rejected value.
        const double boyut = d.value(QStringLiteral("boyut")).toDouble(-1);
        g.sha256 = QByteArray::fromHex(d.value(QStringLiteral("sha256")).toString().toLatin1());
        if (!GecerliDosyaAdi(g.ad))
            throw UtilError(QStringLiteral("Güncelleme tanımında geçersiz dosya adı: %1").arg(g.ad));
        // A size must be a whole number from 0 to 4e9, and the hash must decode to exactly 32
        // bytes, so hex of any other length is refused.
        if (boyut < 0 || boyut > 4.0e9 || boyut != double(qint64(boyut)) || g.sha256.size() != 32)
            throw UtilError(QStringLiteral("Güncelleme tanımında geçersiz dosya bilgisi: %1").arg(g.ad));
        // Names are compared without case, so "A.dll" and "a.dll" in one manifest are rejected as
        // the same file.
        for (const GuncellemeDosyasi& onceki : std::as_const(m.dosyalar)) {
            if (onceki.ad.compare(g.ad, Qt::CaseInsensitive) == 0)
                throw UtilError(QStringLiteral("Güncelleme tanımında aynı dosya iki kez: %1").arg(g.ad));
        }
        g.boyut = qint64(boyut);
        m.dosyalar.append(g);
    }
    return m;
}

// The key goes out as unencrypted PEM through QSaveFile. The file appears only on commit, with
// owner read and write permission. The raw public key comes back so it can be given to whatever
// verifies updates.
QByteArray ImzaAnahtariUret(const QString& ozelAnahtarDosyasi)
{
    Pkey key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    if (!key)
        throw UtilError(QStringLiteral("Anahtar üretilemedi"));
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        throw UtilError(QStringLiteral("Anahtar yazılamadı"));
    // data points into the BIO's own buffer, so it is written out while bio is still alive.
    char* data = nullptr;
    const long len = BIO_get_mem_data(bio.get(), &data);
    QSaveFile f(ozelAnahtarDosyasi);
    if (!f.open(QIODevice::WriteOnly))
        throw UtilError(QStringLiteral("Anahtar dosyası yazılamadı: %1").arg(ozelAnahtarDosyasi));
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(data, len);
    if (!f.commit())
        throw UtilError(QStringLiteral("Anahtar dosyası yazılamadı: %1").arg(ozelAnahtarDosyasi));
    return hamAcikAnahtar(key.get());
}

QByteArray AcikAnahtar(const QString& ozelAnahtarDosyasi)
{
    const Pkey key = ozelAnahtarOku(dosyaOku(ozelAnahtarDosyasi));
    return hamAcikAnahtar(key.get());
}

// With a null digest, EVP_DigestSign signs in one pass, which Ed25519 requires. The signature
// covers the exact bytes of json().
QByteArray ManifestiImzalaPem(const GuncellemeManifesti& manifest, const QByteArray& ozelAnahtarPem)
{
    const Pkey key = ozelAnahtarOku(ozelAnahtarPem);
    const QByteArray govde = manifest.json();
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    QByteArray imza(64, '\0');
    size_t len = size_t(imza.size());
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(imza.data()), &len,
                          reinterpret_cast<const unsigned char*>(govde.constData()), size_t(govde.size()))
               != 1)
        throw UtilError(QStringLiteral("Güncelleme tanımı imzalanamadı"));
    // Trimmed to the length OpenSSL reports, 64 for Ed25519.
    imza.resize(qsizetype(len));
    // The body travels as base64, so the verifier gets back the very bytes that were signed.
    const QJsonObject o{{QStringLiteral("manifest"), QString::fromLatin1(govde.toBase64())},
                        {QStringLiteral("imza"), QString::fromLatin1(imza.toBase64())}};
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

QByteArray ManifestiImzala(const GuncellemeManifesti& manifest, const QString& ozelAnahtarDosyasi)
{
    return ManifestiImzalaPem(manifest, dosyaOku(ozelAnahtarDosyasi));
}

// Order matters here. Key length, outer JSON, strict base64 decoding, then a non-empty body with a
// 64-byte signature. The body reaches fromJson only after EVP_DigestVerify returns 1.
GuncellemeManifesti ManifestiDogrula(const QByteArray& dosya, const QByteArray& acikAnahtar)
{
    if (acikAnahtar.size() != 32)
        throw UtilError(QStringLiteral("Güncelleme imza anahtarı tanımlı değil"));
    QJsonParseError e{};
    const QJsonDocument doc = QJsonDocument::fromJson(dosya, &e);
    if (e.error != QJsonParseError::NoError || !doc.isObject())
        throw UtilError(QStringLiteral("Güncelleme tanımı okunamadı"));
    // With AbortOnBase64DecodingErrors, malformed base64 decodes to empty and fails the check
    // below.
    const QByteArray govde = QByteArray::fromBase64(doc.object().value(QStringLiteral("manifest")).toString().toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray imza = QByteArray::fromBase64(doc.object().value(QStringLiteral("imza")).toString().toLatin1(),
                                                   QByteArray::AbortOnBase64DecodingErrors);
    if (govde.isEmpty() || imza.size() != 64)
        throw UtilError(QStringLiteral("Güncelleme tanımı imzasız"));
    Pkey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                         reinterpret_cast<const unsigned char*>(acikAnahtar.constData()), 32));
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        throw UtilError(QStringLiteral("Güncelleme imzası denetlenemedi"));
    if (EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(imza.constData()), size_t(imza.size()),
                         reinterpret_cast<const unsigned char*>(govde.constData()), size_t(govde.size()))
        != 1)
        throw UtilError(QStringLiteral("Güncelleme tanımının imzası geçersiz"));
    return GuncellemeManifesti::fromJson(govde);
}

// The date and time come from the current local clock as dd/MM/yyyy and hh:mm. Files are gathered
// from all subfolders as '/'-separated relative paths, and the manifest's own file name is
// skipped.
GuncellemeManifesti KlasorManifesti(const QString& klasor, const QString& surum, const QString& firma,
                                    const QString& nelerYeni)
{
    GuncellemeManifesti m;
    m.surum = surum;
    m.firma = firma;
    const QDateTime simdi = QDateTime::currentDateTime();
    m.tarih = simdi.toString(QStringLiteral("dd/MM/yyyy"));
    m.saat = simdi.toString(QStringLiteral("hh:mm"));
    m.nelerYeni = nelerYeni;
    const QDir kok(QFileInfo(klasor).absoluteFilePath());
    QStringList adlar;
    QDirIterator it(kok.absolutePath(), QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ad = kok.relativeFilePath(it.next());
        if (ad != QLatin1String(GuncellemeManifesti::DosyaAdi))
            adlar << ad;
    }
    // Sorted so the same folder always gives the same file order, and so the same manifest bytes.
    adlar.sort();
    for (const QString& ad : std::as_const(adlar)) {
        // A name that would fail fromJson's check stops the build here instead.
        if (!GecerliDosyaAdi(ad))
            throw UtilError(QStringLiteral("Bu ad güncellemede kullanılamaz: %1").arg(ad));
        QFile f(kok.filePath(ad));
        if (!f.open(QIODevice::ReadOnly))
            throw UtilError(QStringLiteral("Dosya okunamadı: %1").arg(f.fileName()));
        QCryptographicHash h(QCryptographicHash::Sha256);
        // Hashes by reading from the open file, so the file is never held in memory whole.
        h.addData(&f);
        m.dosyalar.append({ad, f.size(), h.result()});
    }
    // The version is checked only after every file has been read.
    if (!SurumCoz(surum))
        throw UtilError(QStringLiteral("Geçersiz sürüm: %1 (a.b.c.d olmalı)").arg(surum));
    if (m.dosyalar.isEmpty())
        throw UtilError(QStringLiteral("Klasörde dosya yok: %1").arg(klasor));
    return m;
}

} // namespace support
