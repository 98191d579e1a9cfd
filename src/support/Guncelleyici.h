#pragma once
// The self-update: fetches the signed description from the update server (FTP in passive mode or
// HTTPS, through libcurl), downloads the files it names into a folder beside the program,
// checks every size and SHA-256 digest, then swaps them in: each replaced file is kept as
// "<name>.eski" until the new version has started. An interrupted download or a failed check
// leaves the program as it was; a new program that cannot be started is rolled back.
// Every step is written to UPDATE.LOG in the program folder.
#include "support/GuncellemeManifesti.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class AppContext;

namespace support {

struct GuncellemeAyarlari {
    QString url;              // ftp://host[:port] or https://host[:port] (http:// for local tests)
    QString firma;            // the folder on the server (Properties.FCompanyBr)
    QString kullanici;        // FTP login, plain
    QString sifre;
    QByteArray acikAnahtar;   // raw Ed25519 public key
    QString caDosyasi;        // trusted authorities for https; empty: the system's
    QString programKlasoru;
    QString programDosyasi;   // the executable started after the update
    QString calisanSurum;     // the running program's version
    QString istenenSurum;     // the version the distributor's database demands; empty: none
    int baglantiZamanAsimiMs = 10000;
};

// The settings of this run: the build's update server and key, the firm, the program folder and
// the running executable's name in it.
GuncellemeAyarlari GuncellemeAyarlariOku(const AppContext& ctx, const QString& istenenSurum = {});

class TGuncelleyici {
public:
    enum class Durum {
        Tamam,
        BaglantiYok,   // "Sunucu veya güncelleme bağlantısı kurulamadı"
        TanimYok,      // "Sunucu da hiç bir güncelleme bulunamadı.."
        YeniSurumYok,  // "Yeni sürüm mevcut değil."
        DosyaYok,      // "Güncelleştirme için dosya bulunamadı."
        Yapilamadi,    // "Güncelleme yüklemesi yapılamadı" (bad signature, digest, size, swap)
        Iptal,
    };
    static QString DurumMetni(Durum d);

    static constexpr const char* GunlukDosyasi = "UPDATE.LOG";
    static constexpr const char* GeciciKlasor = ".guncelleme";
    static constexpr const char* EskiListesi = ".guncelleme-eski";
    static constexpr const char* EskiUzanti = ".eski";

    explicit TGuncelleyici(GuncellemeAyarlari ayarlar);

    // Fetches and checks the description. Tamam when it offers a version this program may take:
    // a newer one, or exactly the version the database demands (how a distributor rolls back).
    // YeniSurumYok for the same or an older version.
    Durum Denetle();
    const GuncellemeManifesti& manifest() const { return manifest_; }

    // Files of the description whose digest differs from the file in the program folder.
    QList<GuncellemeDosyasi> YuklenecekDosyalar() const;

    // Downloads the files to load into the temporary folder, checking each one's size and
    // digest. ilerleme(file index, bytes of this file, total bytes so far) may be called from
    // this thread only. iptal stops the transfer.
    using Ilerleme = std::function<void(int dosya, qint64 dosyaBayt, qint64 toplamBayt)>;
    Durum Indir(const Ilerleme& ilerleme = {}, const std::atomic<bool>* iptal = nullptr);
    qint64 ToplamBoyut() const;

    // Swaps the downloaded files in (replaced ones kept as "<name>.eski"); on any failure every
    // file is put back.
    Durum Uygula();

    const QString& SonHata() const { return sonHata_; }
    const GuncellemeAyarlari& ayarlar() const { return a_; }

    // Starts the new program; when it cannot be started, the update is rolled back.
    static bool YeniSurumuBaslat(const QString& programKlasoru, const QString& programDosyasi);
    // At the start of a new version: the kept old files and the temporary folder go.
    static void Temizle(const QString& programKlasoru);
    // Puts the kept old files back (the new version did not start). False when nothing to undo.
    static bool GeriAl(const QString& programKlasoru);

    // Appends a line to UPDATE.LOG of the folder.
    static void Gunluk(const QString& programKlasoru, const QString& satir);

private:
    static bool eskileriSil(const QString& programKlasoru);
    QString adres(const QString& ad) const;
    Durum hata(Durum d, const QString& neden);

    GuncellemeAyarlari a_;
    GuncellemeManifesti manifest_;
    QList<GuncellemeDosyasi> yuklenecek_;
    bool indirildi_ = false;
    QString sonHata_;
};

} // namespace support
