/*
 * Checks a server for a signed update description, downloads the files that differ and swaps them
 * into the program folder under a journal that can undo the swap. Denetle fetches and verifies the
 * description, compares versions and fills yuklenecek_. Indir then loads those files into a
 * temporary folder with size and SHA-256 checks, and Uygula, which refuses to run without a
 * successful Indir, writes the journal and renames old and new files. The static Temizle, GeriAl
 * and YeniSurumuBaslat work later from the journal and the folder alone. Every transfer goes
 * through al with an Alici sink that caps, hashes and counts bytes.
 */
#include "support/Guncelleyici.h"

#include "core/AppContext.h"
#include "core/util/Sifreleme.h"
#include "core/util/UtilError.h"
#include "core/util/Versiyon.h"
#include "platform/ProgramFolder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace support {

namespace {

// The description is held in memory, so its download is capped at 1 MiB; a larger one ends as
// Fazla.
constexpr qint64 kTanimSiniri = 1024 * 1024;

struct CurlFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// Sink for one transfer: bytes go to dosya or, when that is null, to bellek, and each accepted
// block updates the digest and the count.
struct Alici {
    QFile* dosya = nullptr;       // null: into bellek
    QByteArray bellek;
    qint64 sinir = 0;             // the most bytes accepted
    qint64 alinan = 0;
    bool fazla = false;
    QCryptographicHash ozet{QCryptographicHash::Sha256};
    std::function<void(qint64)> ilerleme;
    const std::atomic<bool>* iptal = nullptr;
};

// libcurl write callback. Returning less than size*n fails the transfer with CURLE_WRITE_ERROR,
// and fazla tells al whether the cap or the file write caused it. With sinir 1000 and alinan 900,
// a 200-byte block is refused whole, so nothing beyond the cap is stored.
size_t yaz(char* ptr, size_t size, size_t n, void* user)
{
    auto* a = static_cast<Alici*>(user);
    const qint64 len = qint64(size * n);
    if (a->alinan + len > a->sinir) {
        a->fazla = true;
        return 0;
    }
    if (a->dosya) {
        if (a->dosya->write(ptr, len) != len)
            return 0;
    } else {
        a->bellek.append(ptr, qsizetype(len));
    }
    a->ozet.addData(QByteArrayView(ptr, qsizetype(len)));
    a->alinan += len;
    if (a->ilerleme)
        a->ilerleme(a->alinan);
    return size_t(len);
}

// Used only to cancel: a nonzero return aborts with CURLE_ABORTED_BY_CALLBACK, which al maps to
// Iptal. A null iptal never cancels.
int ilerle(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* a = static_cast<Alici*>(user);
    return a->iptal && a->iptal->load() ? 1 : 0;
}

// Outcome of one transfer whatever was fetched; Denetle and Indir each map it to their own Durum.
enum class Aktarim { Tamam, Baglanti, Yok, Fazla, Eksik, Iptal, Yazma };

// Fetches one URL into alici with a fresh handle. Redirects are not followed and only the four
// listed protocols are allowed. FAILONERROR turns HTTP statuses of 400 and up into errors, of
// which 404 and 410 count as a missing file. NOSIGNAL keeps libcurl from using signals, since this
// runs on a worker thread.
Aktarim al(const GuncellemeAyarlari& ayar, const QString& url, Alici& alici, QString* neden)
{
    std::unique_ptr<CURL, CurlFree> c(curl_easy_init());
    if (!c)
        return Aktarim::Baglanti;
    const QByteArray u = url.toUtf8();
    const QByteArray kullanici = ayar.kullanici.toUtf8();
    const QByteArray sifre = ayar.sifre.toUtf8();
    const QByteArray ca = ayar.caDosyasi.toLocal8Bit();
    char hata[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c.get(), CURLOPT_URL, u.constData());
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "ftp,ftps,http,https");
    curl_easy_setopt(c.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.get(), CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT_MS, long(ayar.baglantiZamanAsimiMs));
    // A stalled transfer ends: less than one byte a second for the connect timeout.
    curl_easy_setopt(c.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    // A 15 000 ms connect timeout gives 15 seconds here. Below 1000 ms the division yields 0 and
    // the floor of 1 second applies.
    curl_easy_setopt(c.get(), CURLOPT_LOW_SPEED_TIME, std::max(1L, long(ayar.baglantiZamanAsimiMs / 1000)));
    if (!kullanici.isEmpty()) {
        curl_easy_setopt(c.get(), CURLOPT_USERNAME, kullanici.constData());
        curl_easy_setopt(c.get(), CURLOPT_PASSWORD, sifre.constData());
    }
    if (!ca.isEmpty())
        curl_easy_setopt(c.get(), CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, &yaz);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &alici);
    curl_easy_setopt(c.get(), CURLOPT_XFERINFOFUNCTION, &ilerle);
    curl_easy_setopt(c.get(), CURLOPT_XFERINFODATA, &alici);
    // libcurl keeps progress callbacks off unless this is 0, so without it ilerle never runs and
    // cancelling does nothing.
    curl_easy_setopt(c.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, hata);
    const CURLcode rc = curl_easy_perform(c.get());
    long status = 0;
    curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &status);
    // libcurl's own message is used when it filled the error buffer; otherwise the generic text
    // for the result code.
    if (neden)
        *neden = QString::fromUtf8(hata[0] ? hata : curl_easy_strerror(rc));
    switch (rc) {
    case CURLE_OK:
        return Aktarim::Tamam;
    case CURLE_ABORTED_BY_CALLBACK:
        return Aktarim::Iptal;
    case CURLE_WRITE_ERROR:
        return alici.fazla ? Aktarim::Fazla : Aktarim::Yazma;
    case CURLE_PARTIAL_FILE:
        return Aktarim::Eksik;
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return Aktarim::Yok;
    case CURLE_HTTP_RETURNED_ERROR:
        return status == 404 || status == 410 ? Aktarim::Yok : Aktarim::Baglanti;
    default:
        return Aktarim::Baglanti;
    }
}

// A missing or unreadable file gives an empty result, which never equals a 32-byte digest, so such
// a file always counts as one to load.
QByteArray dosyaOzeti(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

// One journal entry. eskisiVar is true for "E" lines: the file existed before the swap and its
// previous copy was kept with EskiUzanti.
struct EskiKaydi {
    bool eskisiVar = false;
    QString ad;
};

// Lines are a flag, a tab and a name; trimming also drops a trailing carriage return. Lines under
// three characters or without the tab in the second position are skipped, and names failing
// GecerliDosyaAdi are dropped. A missing journal gives an empty list.
QList<EskiKaydi> eskiListesiOku(const QString& klasor)
{
    QList<EskiKaydi> out;
    QFile f(QDir(klasor).filePath(QLatin1String(TGuncelleyici::EskiListesi)));
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& satir : f.readAll().split('\n')) {
        const QString s = QString::fromUtf8(satir).trimmed();
        if (s.size() < 3 || s[1] != QLatin1Char('\t'))
            continue;
        const QString ad = s.mid(2);
        if (GecerliDosyaAdi(ad))
            out.append({s[0] == QLatin1Char('E'), ad});
    }
    return out;
}

} // namespace

// The program file keeps only its file name and is placed in the program folder. The public key
// comes from the build settings as Base64.
GuncellemeAyarlari GuncellemeAyarlariOku(const AppContext& ctx, const QString& istenenSurum)
{
    const util::BuildSettings& b = ctx.build();
    GuncellemeAyarlari a;
    a.url = b.updateUrl();
    a.firma = ctx.Properties().FCompanyBr;
    // The FTP account is enciphered in the build settings like the database login.
    const QString anahtar = ctx.Properties().Anahtar();
    a.kullanici = util::KimlikCoz(b.updateUser, anahtar, ctx.kodSayfasi());
    a.sifre = util::KimlikCoz(b.updatePassword, anahtar, ctx.kodSayfasi());
    a.acikAnahtar = QByteArray::fromBase64(b.updatePublicKey.toLatin1());
    a.caDosyasi = b.updateCaFile;
    a.programKlasoru = ctx.programFolder();
    a.programDosyasi = QDir(ctx.programFolder()).filePath(QFileInfo(liste::programFile()).fileName());
    a.calisanSurum = util::ProgramVersiyonu();
    a.istenenSurum = istenenSurum;
    return a;
}

QString TGuncelleyici::DurumMetni(Durum d)
{
    switch (d) {
    case Durum::Tamam: return QStringLiteral("Yeni sürüm mevcut.");
    case Durum::BaglantiYok: return QStringLiteral("Sunucu veya güncelleme bağlantısı kurulamadı");
    case Durum::TanimYok: return QStringLiteral("Sunucu da hiç bir güncelleme bulunamadı..");
    case Durum::YeniSurumYok: return QStringLiteral("Yeni sürüm mevcut değil.");
    case Durum::DosyaYok: return QStringLiteral("Güncelleştirme için dosya bulunamadı.");
    case Durum::Yapilamadi: return QStringLiteral("Güncelleme yüklemesi yapılamadı");
    // Cancelling is reported with the same text as a failed update.
    case Durum::Iptal: return QStringLiteral("Güncelleme yüklemesi yapılamadı");
    }
    return {};
}

TGuncelleyici::TGuncelleyici(GuncellemeAyarlari ayarlar) : a_(std::move(ayarlar))
{
}

// Appends one timestamped line ending in CRLF; if the log cannot be opened, the line is dropped
// silently.
void TGuncelleyici::Gunluk(const QString& programKlasoru, const QString& satir)
{
    QFile f(QDir(programKlasoru).filePath(QLatin1String(GunlukDosyasi)));
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write((QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral("  ")
                 + satir + QStringLiteral("\r\n"))
                    .toUtf8());
}

// Returns d unchanged so failure paths can read return hata(...). sonHata_ keeps the reason.
TGuncelleyici::Durum TGuncelleyici::hata(Durum d, const QString& neden)
{
    sonHata_ = neden;
    Gunluk(a_.programKlasoru, DurumMetni(d) + QStringLiteral(": ") + neden);
    return d;
}

QString TGuncelleyici::adres(const QString& ad) const
{
    QString u = a_.url + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(a_.firma));
    for (const QString& parca : ad.split(QLatin1Char('/')))
        u += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(parca));
    return u;
}

// State is reset first, so nothing of an earlier check survives a failed one.
TGuncelleyici::Durum TGuncelleyici::Denetle()
{
    manifest_ = {};
    yuklenecek_.clear();
    indirildi_ = false;
    if (a_.url.isEmpty())
        return hata(Durum::BaglantiYok, QStringLiteral("güncelleme sunucusu tanımlı değil"));
    Gunluk(a_.programKlasoru, QStringLiteral("Güncelleme denetleniyor: ") + adres(QLatin1String(GuncellemeManifesti::DosyaAdi)));
    Alici alici;
    alici.sinir = kTanimSiniri;
    QString neden;
    switch (al(a_, adres(QLatin1String(GuncellemeManifesti::DosyaAdi)), alici, &neden)) {
    case Aktarim::Tamam: break;
    case Aktarim::Yok: return hata(Durum::TanimYok, neden);
    case Aktarim::Fazla: return hata(Durum::Yapilamadi, QStringLiteral("güncelleme tanımı çok büyük"));
    case Aktarim::Iptal: return hata(Durum::Iptal, neden);
    default: return hata(Durum::BaglantiYok, neden);
    }
    GuncellemeManifesti m;
    // Nothing in the file is used before its signature has been checked against the configured
    // key.
    try {
        m = ManifestiDogrula(alici.bellek, a_.acikAnahtar);
    } catch (const util::UtilError& e) {
        return hata(Durum::Yapilamadi, e.message());
    }
    if (m.firma != a_.firma)
        return hata(Durum::Yapilamadi, QStringLiteral("güncelleme başka bir firma için: ") + m.firma);
    // manifest_ is set before the version test, so the wizard can show the server's version and
    // text even when nothing is newer.
    manifest_ = m;
    const auto yeni = SurumCoz(m.surum);
    const auto calisan = SurumCoz(a_.calisanSurum);
    const bool dahaYeni = yeni && (!calisan || *yeni > *calisan);
    const bool istenen = !a_.istenenSurum.isEmpty() && m.surum == a_.istenenSurum && m.surum != a_.calisanSurum;
    if (!dahaYeni && !istenen) {
        Gunluk(a_.programKlasoru, QStringLiteral("Yeni sürüm mevcut değil: sunucuda %1, geçerli sürüm %2")
                                      .arg(m.surum, a_.calisanSurum));
        return Durum::YeniSurumYok;
    }
    // Only files whose local SHA-256 differs are loaded; matching files are left alone.
    for (const GuncellemeDosyasi& d : std::as_const(m.dosyalar)) {
        if (dosyaOzeti(QDir(a_.programKlasoru).filePath(d.ad)) != d.sha256)
            yuklenecek_.append(d);
    }
    Gunluk(a_.programKlasoru, QStringLiteral("Yeni sürüm bulundu: %1 (geçerli sürüm %2), %3 dosya")
                                  .arg(m.surum, a_.calisanSurum)
                                  .arg(yuklenecek_.size()));
    return Durum::Tamam;
}

QList<GuncellemeDosyasi> TGuncelleyici::YuklenecekDosyalar() const
{
    return yuklenecek_;
}

// The denominator of the wizard's total progress bar.
qint64 TGuncelleyici::ToplamBoyut() const
{
    qint64 t = 0;
    for (const GuncellemeDosyasi& d : yuklenecek_)
        t += d.boyut;
    return t;
}

// Files are loaded into the temporary folder under their relative paths, so the program folder is
// untouched until Uygula.
TGuncelleyici::Durum TGuncelleyici::Indir(const Ilerleme& ilerleme, const std::atomic<bool>* iptal)
{
    indirildi_ = false;
    const QDir kok(a_.programKlasoru);
    const QString gecici = kok.filePath(QLatin1String(GeciciKlasor));
    QDir(gecici).removeRecursively(); // what an interrupted run left
    if (!QDir().mkpath(gecici))
        return hata(Durum::Yapilamadi, QStringLiteral("geçici klasör açılamadı: ") + gecici);
    qint64 onceki = 0;
    for (int i = 0; i < yuklenecek_.size(); ++i) {
        const GuncellemeDosyasi& d = yuklenecek_[i];
        const QString hedef = QDir(gecici).filePath(d.ad);
        QDir().mkpath(QFileInfo(hedef).absolutePath());
        QFile f(hedef);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return hata(Durum::Yapilamadi, QStringLiteral("dosya yazılamadı: ") + hedef);
        Alici alici;
        alici.dosya = &f;
        // The declared size is the cap, so a longer file fails as Fazla during the transfer; a
        // shorter one is caught afterwards by the size check.
        alici.sinir = d.boyut;
        alici.iptal = iptal;
        // onceki is the byte count of files already finished. With files of 100 and 50 bytes, 20
        // bytes into the second reports (1, 20, 120).
        if (ilerleme)
            alici.ilerleme = [&](qint64 n) { ilerleme(i, n, onceki + n); };
        QString neden;
        const Aktarim sonuc = al(a_, adres(d.ad), alici, &neden);
        // Closed before the checks, so every byte is written before Uygula renames the file.
        f.close();
        switch (sonuc) {
        case Aktarim::Tamam: break;
        case Aktarim::Yok: return hata(Durum::DosyaYok, d.ad + QStringLiteral(": ") + neden);
        case Aktarim::Iptal: return hata(Durum::Iptal, d.ad);
        case Aktarim::Fazla: return hata(Durum::Yapilamadi, d.ad + QStringLiteral(": dosya bildirilenden büyük"));
        case Aktarim::Eksik: return hata(Durum::Yapilamadi, d.ad + QStringLiteral(": indirme yarıda kesildi"));
        case Aktarim::Yazma: return hata(Durum::Yapilamadi, d.ad + QStringLiteral(": dosya yazılamadı"));
        case Aktarim::Baglanti: return hata(Durum::BaglantiYok, d.ad + QStringLiteral(": ") + neden);
        }
        if (alici.alinan != d.boyut)
            return hata(Durum::Yapilamadi, d.ad + QStringLiteral(": boyut tutmuyor (%1 yerine %2 bayt)").arg(d.boyut).arg(alici.alinan));
        if (alici.ozet.result() != d.sha256)
            return hata(Durum::Yapilamadi, d.ad + QStringLiteral(": SHA-256 özeti tutmuyor"));
        onceki += d.boyut;
        Gunluk(a_.programKlasoru, QStringLiteral("İndirildi: %1 (%2 bayt)").arg(d.ad).arg(d.boyut));
    }
    // Every early return leaves this false, which keeps Uygula from running.
    indirildi_ = true;
    return Durum::Tamam;
}

TGuncelleyici::Durum TGuncelleyici::Uygula()
{
    if (!indirildi_)
        return hata(Durum::Yapilamadi, QStringLiteral("dosyalar indirilmedi"));
    const QDir kok(a_.programKlasoru);
    const QDir gecici(kok.filePath(QLatin1String(GeciciKlasor)));
    const QString programAdi = QFileInfo(a_.programDosyasi).fileName();
    eskileriSil(a_.programKlasoru); // what an earlier update kept

    // The journal first, so that a swap cut short can be undone.
    QFile liste(kok.filePath(QLatin1String(EskiListesi)));
    if (!liste.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return hata(Durum::Yapilamadi, QStringLiteral("güncelleme listesi yazılamadı"));
    // "E" marks a target that exists now and whose copy will be kept with EskiUzanti; "Y" marks
    // one the update adds. GeriAl restores "E" entries and removes "Y" entries.
    for (const GuncellemeDosyasi& d : std::as_const(yuklenecek_))
        liste.write((QString(QFile::exists(kok.filePath(d.ad)) ? QLatin1Char('E') : QLatin1Char('Y')) + QLatin1Char('\t')
                     + d.ad + QLatin1Char('\n'))
                        .toUtf8());
    if (!liste.flush())
        return hata(Durum::Yapilamadi, QStringLiteral("güncelleme listesi yazılamadı"));
    liste.close();

    for (const GuncellemeDosyasi& d : std::as_const(yuklenecek_)) {
        const QString hedef = kok.filePath(d.ad);
        const QString yeni = gecici.filePath(d.ad);
        const QString eski = hedef + QLatin1String(EskiUzanti);
        // A new file gets owner read-write and read for group and others, plus execute bits for
        // the program file. A replaced file keeps its own permissions instead.
        QFileDevice::Permissions izin = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                        | QFileDevice::ReadOther;
        if (d.ad == programAdi)
            izin |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        QDir().mkpath(QFileInfo(hedef).absolutePath());
        bool ok = true;
        // The current file is moved aside rather than deleted. A leftover copy is removed first,
        // since QFile::rename does not overwrite an existing file.
        if (QFile::exists(hedef)) {
            izin = QFile::permissions(hedef);
            QFile::remove(eski);
            ok = QFile::rename(hedef, eski);
        }
        ok = ok && QFile::rename(yeni, hedef);
        // On any failure, the files already swapped are put back from the journal.
        if (!ok) {
            GeriAl(a_.programKlasoru);
            return hata(Durum::Yapilamadi, QStringLiteral("dosya değiştirilemedi: ") + d.ad);
        }
        QFile::setPermissions(hedef, izin);
    }
    // The journal and the old copies stay after success, so GeriAl can still restore the previous
    // version until Temizle removes them.
    QDir(gecici).removeRecursively();
    Gunluk(a_.programKlasoru, QStringLiteral("Güncelleme tamamlandı: sürüm %1").arg(manifest_.surum));
    return Durum::Tamam;
}

// Deletes the old copies named in the journal, then the journal itself. The result tells whether
// the journal had any entries.
bool TGuncelleyici::eskileriSil(const QString& programKlasoru)
{
    const QDir kok(programKlasoru);
    const QList<EskiKaydi> kayitlar = eskiListesiOku(programKlasoru);
    for (const EskiKaydi& k : kayitlar) {
        if (k.eskisiVar)
            QFile::remove(kok.filePath(k.ad) + QLatin1String(EskiUzanti));
    }
    QFile::remove(kok.filePath(QLatin1String(EskiListesi)));
    return !kayitlar.isEmpty();
}

// Drops the old copies, the journal and any temporary download folder, and logs only when a
// journal with entries existed.
void TGuncelleyici::Temizle(const QString& programKlasoru)
{
    const bool vardi = eskileriSil(programKlasoru);
    QDir(QDir(programKlasoru).filePath(QLatin1String(GeciciKlasor))).removeRecursively();
    if (vardi)
        Gunluk(programKlasoru, QStringLiteral("Yeni sürüm başladı; eski dosyalar silindi"));
}

// Reverses a swap from the journal: an "E" entry with a kept copy gets it back in place of the new
// file, and a "Y" entry's file is removed. The journal is then deleted, so a second call returns
// false.
bool TGuncelleyici::GeriAl(const QString& programKlasoru)
{
    const QDir kok(programKlasoru);
    const QList<EskiKaydi> kayitlar = eskiListesiOku(programKlasoru);
    if (kayitlar.isEmpty())
        return false;
    for (const EskiKaydi& k : kayitlar) {
        const QString hedef = kok.filePath(k.ad);
        const QString eski = hedef + QLatin1String(EskiUzanti);
        if (k.eskisiVar) {
            if (QFile::exists(eski)) {
                QFile::remove(hedef);
                QFile::rename(eski, hedef);
            }
        } else {
            QFile::remove(hedef);
        }
    }
    QFile::remove(kok.filePath(QLatin1String(EskiListesi)));
    Gunluk(programKlasoru, QStringLiteral("Güncelleme geri alındı; eski sürüm yerinde"));
    return true;
}

// Starts the program detached in its folder. If that fails, the journal restores the previous
// version and that version is started instead, but the result is still false.
bool TGuncelleyici::YeniSurumuBaslat(const QString& programKlasoru, const QString& programDosyasi)
{
    if (QProcess::startDetached(programDosyasi, {}, programKlasoru)) {
        Gunluk(programKlasoru, QStringLiteral("Program yeniden başlatıldı: ") + programDosyasi);
        return true;
    }
    Gunluk(programKlasoru, QStringLiteral("Yeni sürüm başlatılamadı: ") + programDosyasi);
    // The old version goes back in place and starts instead.
    if (GeriAl(programKlasoru))
        QProcess::startDetached(programDosyasi, {}, programKlasoru);
    return false;
}

} // namespace support
