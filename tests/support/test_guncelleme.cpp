// The self-update against real local servers (HTTP, FTP): a signed description and files are
// served; a good update is swapped in and the program restarts into the new version (a small
// stand-in program), while a tampered file, a wrong signature, a broken-off download and a
// downgrade are refused with the old program left as it was.
#include "common/LocalHttpServer.h"
#include "common/Modal.h"
#include "common/PythonSunucu.h"
#include "common/TestContext.h"
#include "core/util/UtilError.h"
#include "support/GuncellemeManifesti.h"
#include "support/GuncellemeSihirbazi.h"
#include "support/Guncelleyici.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace support;
using Durum = TGuncelleyici::Durum;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares equal to empty
// contents.
QByteArray oku(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates any missing parent folders first, so names such as Media/giris.jpg can be written.
void yaz(const QString& path, const QByteArray& bytes, bool calistirilabilir = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed ASSERT here returns only from yaz; the calling test keeps running.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    // The owner and user execute bits are added only on request, so the installed Liste can be
    // started.
    if (calistirilabilir)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// A stand-in program: when started it writes its version into "baslayan.txt" beside itself.
QByteArray program(const char* surum)
{
    // Comparing a file's bytes with program(v) tells which version is on disk; running it leaves v
    // in baslayan.txt.
    return QByteArray("#!/bin/sh\necho ") + surum + " > \"$(dirname \"$0\")/baslayan.txt\"\n";
}

GuncellemeDosyasi dosya(const QString& ad, const QByteArray& bytes)
{
    // A manifest entry: name, byte count and SHA-256 of the exact bytes.
    return {ad, bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)};
}

// The distributor's side: a key pair and what the server hands out.
struct Dagitici {
    QTemporaryDir dir;
    QByteArray acik;
    QString ozel() const { return dir.filePath(QStringLiteral("ozel.pem")); }
    // ImzaAnahtariUret writes the private key to ozel() inside the temporary folder; the value it
    // returns is kept as acik, which the test at the top shows equals AcikAnahtar read back from
    // that file.
    Dagitici() { acik = ImzaAnahtariUret(ozel()); }

    GuncellemeManifesti manifest(const QString& surum, const QMap<QString, QByteArray>& dosyalar) const
    {
        GuncellemeManifesti m;
        m.surum = surum;
        // firma must equal the firm in Kurulum's settings; the another-firm case shows a mismatch
        // is refused.
        m.firma = QStringLiteral("tavo");
        m.tarih = QStringLiteral("14/03/2026");
        m.saat = QStringLiteral("09:30");
        m.nelerYeni = QStringLiteral("Sepette toplu silme.\nArama daha hızlı.");
        // QMap iterates in key order, so entries come out as DElsttrk.ini, Liste, Media/giris.jpg,
        // and dosyalar[0] is DElsttrk.ini.
        for (auto it = dosyalar.begin(); it != dosyalar.end(); ++it)
            m.dosyalar.append(dosya(it.key(), it.value()));
        return m;
    }
};

// An installation of version 1.0.0.1: the stand-in program and a data file.
struct Kurulum {
    QTemporaryDir dir;
    Kurulum()
    {
        yaz(path(QStringLiteral("Liste")), program("1.0.0.1"), true);
        yaz(path(QStringLiteral("DElsttrk.ini")), "eski metinler");
    }
    QString path(const QString& ad) const { return dir.filePath(ad); }
    GuncellemeAyarlari ayarlar(const QString& url, const QByteArray& acik) const
    {
        GuncellemeAyarlari a;
        a.url = url;
        a.firma = QStringLiteral("tavo");
        a.acikAnahtar = acik;
        a.programKlasoru = dir.path();
        a.programDosyasi = path(QStringLiteral("Liste"));
        a.calisanSurum = QStringLiteral("1.0.0.1");
        a.baglantiZamanAsimiMs = 3000;
        return a;
    }
    // The old installation is untouched: same files, nothing left over.
    void eskisiGibi() const
    {
        EXPECT_EQ(oku(path(QStringLiteral("Liste"))), program("1.0.0.1"));
        EXPECT_EQ(oku(path(QStringLiteral("DElsttrk.ini"))), QByteArray("eski metinler"));
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("Liste.eski"))));
        EXPECT_FALSE(QFile::exists(path(QLatin1String(TGuncelleyici::EskiListesi))));
    }
};

const QMap<QString, QByteArray> kYeniDosyalar{
    {QStringLiteral("Liste"), program("1.0.0.2")},
    {QStringLiteral("DElsttrk.ini"), QByteArray("eski metinler")}, // unchanged: not downloaded
    {QStringLiteral("Media/giris.jpg"), QByteArray(70000, 'j')},
};

void yayinla(LocalHttpServer& http, const QByteArray& tanim, const QMap<QString, QByteArray>& dosyalar)
{
    // The description is fetched from /tavo/ZTupdate.inf and each file from /tavo/ followed by its
    // manifest name.
    http.route("/tavo/ZTupdate.inf", 200, tanim);
    for (auto it = dosyalar.begin(); it != dosyalar.end(); ++it)
        http.route("/tavo/" + it.key().toUtf8(), 200, it.value());
}

Durum calistir(TGuncelleyici& g)
{
    // Check, download and apply in order, stopping at the first state other than Tamam and
    // returning that state.
    Durum d = g.Denetle();
    if (d == Durum::Tamam)
        d = g.Indir();
    if (d == Durum::Tamam)
        d = g.Uygula();
    return d;
}

bool baslayanBekle(const Kurulum& k, const QByteArray& surum)
{
    // Polls up to 5000 ms; trimmed drops the newline echo writes after the version.
    return QTest::qWaitFor([&] { return oku(k.path(QStringLiteral("baslayan.txt"))).trimmed() == surum; }, 5000);
}

} // namespace

TEST(GuncellemeManifesti, SignatureNamesAndVersionsAreChecked)
{
    Dagitici d;
    const GuncellemeManifesti m = d.manifest(QStringLiteral("1.0.0.2"), kYeniDosyalar);
    const QByteArray imzali = ManifestiImzala(m, d.ozel());
    // A signed description verified with the matching public key gives back the same version, news
    // text and file hashes.
    const GuncellemeManifesti geri = ManifestiDogrula(imzali, d.acik);
    EXPECT_EQ(geri.surum, QStringLiteral("1.0.0.2"));
    EXPECT_EQ(geri.nelerYeni, m.nelerYeni);
    ASSERT_EQ(geri.dosyalar.size(), 3);
    EXPECT_EQ(geri.dosyalar[0].sha256, m.dosyalar[0].sha256);
    EXPECT_EQ(AcikAnahtar(d.ozel()), d.acik);

    Dagitici baska;
    EXPECT_THROW(ManifestiDogrula(imzali, baska.acik), util::UtilError);
    EXPECT_THROW(ManifestiDogrula(imzali, QByteArray()), util::UtilError);
    // The bare JSON, with no signature, is refused even with the right key.
    EXPECT_THROW(ManifestiDogrula(m.json(), d.acik), util::UtilError); // unsigned
    // A description changed after signing (here: a file's size) no longer verifies.
    QByteArray govde = m.json();
    // Changes the size 70000 to 70001 in the body, then swaps the body's base64 inside the signed
    // bytes.
    govde.replace("70000", "70001");
    QByteArray degisik = imzali;
    degisik.replace(m.json().toBase64(), govde.toBase64());
    // Proves the swap really changed something, so the refusal below comes from verification and
    // not from identical input.
    ASSERT_NE(degisik, imzali);
    EXPECT_THROW(ManifestiDogrula(degisik, d.acik), util::UtilError);

    // Refused names: parent steps, absolute paths, a drive letter, a doubled slash, empty, a
    // newline or a leading space.
    for (const char* ad : {"../Liste", "/etc/passwd", "a//b", "Media/../../x", "C:\\x", "", "a\nb", " Liste"})
        EXPECT_FALSE(GecerliDosyaAdi(QString::fromUtf8(ad))) << ad;
    for (const char* ad : {"Liste", "Media/giris.jpg", "DElsttrk.ini", "lib/libx-1.so"})
        EXPECT_TRUE(GecerliDosyaAdi(QString::fromUtf8(ad))) << ad;
    // A signed description naming a path outside the folder is refused all the same.
    GuncellemeManifesti kotu = m;
    // Replaces the DElsttrk.ini entry; the description is validly signed, yet verification still
    // refuses the name.
    kotu.dosyalar[0].ad = QStringLiteral("../disari");
    EXPECT_THROW(ManifestiDogrula(ManifestiImzala(kotu, d.ozel()), d.acik), util::UtilError);

    // A version has exactly four dot-separated numbers; three parts or a trailing space give a
    // false result.
    EXPECT_EQ(SurumCoz(QStringLiteral("1.10.0.2")), (Surum{1, 10, 0, 2}));
    EXPECT_FALSE(SurumCoz(QStringLiteral("1.0.0")));
    EXPECT_FALSE(SurumCoz(QStringLiteral("1.0.0.2 ")));
}

TEST(Guncelleyici, AGoodUpdateIsSwappedInAndTheNewVersionStarts)
{
    Dagitici d;
    Kurulum k;
    LocalHttpServer http;
    yayinla(http, ManifestiImzala(d.manifest(QStringLiteral("1.0.0.2"), kYeniDosyalar), d.ozel()), kYeniDosyalar);
    TGuncelleyici g(k.ayarlar(http.url({}), d.acik));
    // Denetle only fetches and checks the description; the files to load are known after it.
    ASSERT_EQ(g.Denetle(), Durum::Tamam) << g.SonHata().toStdString();
    QStringList yuklenecek;
    for (const GuncellemeDosyasi& f : g.YuklenecekDosyalar())
        yuklenecek << f.ad;
    EXPECT_EQ(yuklenecek, (QStringList{QStringLiteral("Liste"), QStringLiteral("Media/giris.jpg")}));
    EXPECT_EQ(g.ToplamBoyut(), program("1.0.0.2").size() + 70000);

    QList<qint64> toplamlar;
    // The progress callback's third argument is the running byte total; its last value must reach
    // ToplamBoyut.
    ASSERT_EQ(g.Indir([&](int, qint64, qint64 toplam) { toplamlar << toplam; }), Durum::Tamam) << g.SonHata().toStdString();
    ASSERT_FALSE(toplamlar.isEmpty());
    EXPECT_EQ(toplamlar.last(), g.ToplamBoyut());
    // Nothing is replaced before the swap.
    k.eskisiGibi();
    ASSERT_EQ(g.Uygula(), Durum::Tamam) << g.SonHata().toStdString();

    EXPECT_EQ(oku(k.path(QStringLiteral("Liste"))), program("1.0.0.2"));
    EXPECT_EQ(oku(k.path(QStringLiteral("Media/giris.jpg"))), QByteArray(70000, 'j'));
    // The old program stays until the new one has started.
    EXPECT_EQ(oku(k.path(QStringLiteral("Liste.eski"))), program("1.0.0.1"));
    EXPECT_TRUE(QFileInfo(k.path(QStringLiteral("Liste"))).isExecutable());

    ASSERT_TRUE(TGuncelleyici::YeniSurumuBaslat(k.dir.path(), k.path(QStringLiteral("Liste"))));
    EXPECT_TRUE(baslayanBekle(k, "1.0.0.2"));
    // Temizle removes Liste.eski and the download folder and writes the completion line to the
    // log.
    TGuncelleyici::Temizle(k.dir.path()); // what the new version does at its start
    EXPECT_FALSE(QFile::exists(k.path(QStringLiteral("Liste.eski"))));
    EXPECT_FALSE(QFile::exists(k.path(QLatin1String(TGuncelleyici::GeciciKlasor))));
    EXPECT_TRUE(oku(k.path(QLatin1String(TGuncelleyici::GunlukDosyasi))).contains("Güncelleme tamamlandı: sürüm 1.0.0.2"));
}

TEST(Guncelleyici, RefusedUpdatesLeaveTheOldProgramIntact)
{
    Dagitici d, baska;
    struct Durumu {
        const char* ad;
        std::function<void(LocalHttpServer&)> hazirla;
        Durum beklenen;
    };
    const auto imzali = [&](const char* surum) {
        return ManifestiImzala(d.manifest(QString::fromLatin1(surum), kYeniDosyalar), d.ozel());
    };
    // Each case prepares the server differently; all must end in the expected state with the
    // installation untouched.
    const std::vector<Durumu> durumlar{
        {"tampered file",
         [&](LocalHttpServer& h) {
             yayinla(h, imzali("1.0.0.2"), kYeniDosyalar);
             QByteArray kotu = QByteArray(70000, 'j');
             // Same length, one byte changed, so only the SHA-256 check can catch it.
             kotu[100] = 'X';
             h.route("/tavo/Media/giris.jpg", 200, kotu);
         },
         Durum::Yapilamadi},
        {"longer file",
         [&](LocalHttpServer& h) {
             yayinla(h, imzali("1.0.0.2"), kYeniDosyalar);
             // One byte longer than the 70000 the description promises.
             h.route("/tavo/Media/giris.jpg", 200, QByteArray(70001, 'j'));
         },
         Durum::Yapilamadi},
        {"wrong signature",
         [&](LocalHttpServer& h) {
             // Signed with a different key pair, so the distributor's public key fails
             // verification.
             yayinla(h, ManifestiImzala(d.manifest(QStringLiteral("1.0.0.2"), kYeniDosyalar), baska.ozel()), kYeniDosyalar);
         },
         Durum::Yapilamadi},
        {"broken-off download",
         [&](LocalHttpServer& h) {
             yayinla(h, imzali("1.0.0.2"), kYeniDosyalar);
             // The server stops after 30000 of the 70000 bytes.
             h.cutAfter("/tavo/Media/giris.jpg", 30000);
         },
         Durum::Yapilamadi},
        {"downgrade", [&](LocalHttpServer& h) { yayinla(h, imzali("1.0.0.0"), kYeniDosyalar); }, Durum::YeniSurumYok},
        {"same version", [&](LocalHttpServer& h) { yayinla(h, imzali("1.0.0.1"), kYeniDosyalar); }, Durum::YeniSurumYok},
        {"another firm's update",
         [&](LocalHttpServer& h) {
             GuncellemeManifesti m = d.manifest(QStringLiteral("1.0.0.2"), kYeniDosyalar);
             m.firma = QStringLiteral("baska");
             yayinla(h, ManifestiImzala(m, d.ozel()), kYeniDosyalar);
         },
         Durum::Yapilamadi},
        {"missing file",
         [&](LocalHttpServer& h) {
             yayinla(h, imzali("1.0.0.2"), kYeniDosyalar);
             h.route("/tavo/Media/giris.jpg", 404, "yok");
         },
         Durum::DosyaYok},
        {"no description", [&](LocalHttpServer&) {}, Durum::TanimYok},
    };
    for (const Durumu& c : durumlar) {
        SCOPED_TRACE(c.ad);
        // A fresh installation and server per case, so no case sees files or routes left by
        // another.
        Kurulum k;
        LocalHttpServer http;
        c.hazirla(http);
        TGuncelleyici g(k.ayarlar(http.url({}), d.acik));
        EXPECT_EQ(calistir(g), c.beklenen) << g.SonHata().toStdString();
        k.eskisiGibi();
    }

    Kurulum k;
    // A port with nothing listening gives BaglantiYok at the check step.
    TGuncelleyici kapali(k.ayarlar(QStringLiteral("http://127.0.0.1:%1").arg(LocalHttpServer::closedPort()), d.acik));
    EXPECT_EQ(kapali.Denetle(), Durum::BaglantiYok);
    k.eskisiGibi();
}

TEST(Guncelleyici, AnOlderVersionIsTakenOnlyWhenTheDatabaseDemandsExactlyIt)
{
    Dagitici d;
    const QMap<QString, QByteArray> eski{{QStringLiteral("Liste"), program("1.0.0.0")}};
    LocalHttpServer http;
    yayinla(http, ManifestiImzala(d.manifest(QStringLiteral("1.0.0.0"), eski), d.ozel()), eski);
    for (const char* istenen : {"", "1.0.0.3", "1.0.0.0"}) {
        SCOPED_TRACE(istenen);
        Kurulum k;
        GuncellemeAyarlari a = k.ayarlar(http.url({}), d.acik);
        a.istenenSurum = QString::fromLatin1(istenen);
        TGuncelleyici g(a);
        const bool geriDonus = QByteArray(istenen) == "1.0.0.0";
        EXPECT_EQ(calistir(g), geriDonus ? Durum::Tamam : Durum::YeniSurumYok);
        EXPECT_EQ(oku(k.path(QStringLiteral("Liste"))), program(geriDonus ? "1.0.0.0" : "1.0.0.1"));
    }
}

TEST(Guncelleyici, ANewProgramThatCannotStartIsRolledBack)
{
    Dagitici d;
    Kurulum k;
    // A "program" that is no executable at all.
    const QMap<QString, QByteArray> bozuk{{QStringLiteral("Liste"), QByteArray("\x7f" "ELF bozuk", 9)}};
    LocalHttpServer http;
    yayinla(http, ManifestiImzala(d.manifest(QStringLiteral("1.0.0.2"), bozuk), d.ozel()), bozuk);
    TGuncelleyici g(k.ayarlar(http.url({}), d.acik));
    // Applying succeeds because the bytes match the signed description; the failure only shows
    // when starting.
    ASSERT_EQ(calistir(g), Durum::Tamam) << g.SonHata().toStdString();
    // The start returns false, the old program is put back and started instead, and eskisiGibi
    // shows Liste.eski is gone.
    EXPECT_FALSE(TGuncelleyici::YeniSurumuBaslat(k.dir.path(), k.path(QStringLiteral("Liste"))));
    // The old version is back and was started instead.
    EXPECT_TRUE(baslayanBekle(k, "1.0.0.1"));
    k.eskisiGibi();
}

TEST(Guncelleyici, UpdatesComeOverFtpWithTheBuildsLogin)
{
    Dagitici d;
    QTemporaryDir kok;
    for (auto it = kYeniDosyalar.begin(); it != kYeniDosyalar.end(); ++it)
        yaz(kok.filePath(QStringLiteral("tavo/") + it.key()), it.value());
    yaz(kok.filePath(QStringLiteral("tavo/ZTupdate.inf")),
        ManifestiImzala(d.manifest(QStringLiteral("1.0.0.2"), kYeniDosyalar), d.ozel()));
    // The FTP account is the one enciphered in this run's generated build settings.
    PythonSunucu ftp(QStringLiteral("ftp_sunucu.py"), {QStringLiteral("--dir"), kok.path(), QStringLiteral("--user"),
                                                       testBuildValues().updateUser, QStringLiteral("--password"),
                                                       testBuildValues().updatePassword});
    ASSERT_TRUE(ftp.hazir()) << ftp.hata().toStdString();
    TestContext t;
    // The context's build settings are const; they are cast so the test can point the host and
    // public key at this run's server.
    util::BuildSettings& b = const_cast<util::BuildSettings&>(t->build());
    b.updateHost = QStringLiteral("ftp://127.0.0.1:%1/").arg(ftp.port());
    b.updatePublicKey = QString::fromLatin1(d.acik.toBase64());
    Kurulum k;
    GuncellemeAyarlari a = GuncellemeAyarlariOku(*t);
    // The settings reader drops the host's trailing slash and decodes the base64 public key back
    // to the raw key.
    EXPECT_EQ(a.url, QStringLiteral("ftp://127.0.0.1:%1").arg(ftp.port()));
    EXPECT_EQ(a.acikAnahtar, d.acik);
    EXPECT_EQ(a.kullanici, testBuildValues().updateUser);
    a.programKlasoru = k.dir.path();
    a.programDosyasi = k.path(QStringLiteral("Liste"));
    a.calisanSurum = QStringLiteral("1.0.0.1");
    GuncellemeAyarlari yanlisAyar = a;
    // Only the password differs, and the failed login shows as BaglantiYok.
    yanlisAyar.sifre = QStringLiteral("yanlış");
    TGuncelleyici yanlis(yanlisAyar);
    EXPECT_EQ(yanlis.Denetle(), Durum::BaglantiYok);
    TGuncelleyici g(a);
    ASSERT_EQ(calistir(g), Durum::Tamam) << g.SonHata().toStdString();
    EXPECT_EQ(oku(k.path(QStringLiteral("Liste"))), program("1.0.0.2"));
    EXPECT_EQ(oku(k.path(QStringLiteral("Media/giris.jpg"))), QByteArray(70000, 'j'));
}

TEST(GuncellemeSihirbazi, RunsByItselfToYenidenBaslatShowingVersionsNewsAndProgress)
{
    Dagitici d;
    Kurulum k;
    LocalHttpServer http;
    yayinla(http, ManifestiImzala(d.manifest(QStringLiteral("1.0.0.2"), kYeniDosyalar), d.ozel()), kYeniDosyalar);
    TfrmGuncelleme frm(k.ayarlar(http.url({}), d.acik));
    // Zeroed before show(), which starts the run without a button press.
    frm.SurumBeklemeMs = 0;
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Program Güncelleme"));
    EXPECT_EQ(frm.lblHosgeldin->text(),
              QStringLiteral("Mevcut uygulama güncelleştirmelerini\n kontrol etmek için Başlat'a basın"));
    QStringList adimlar;
    // adimBitti fires after each step; the status text is recorded, and on the version page the
    // current version, new version, news text and the two files to load are checked.
    QObject::connect(&frm, &TfrmGuncelleme::adimBitti, [&] {
        adimlar << frm.lblDurum->text();
        if (frm.sayfa() == TfrmGuncelleme::sfSurum) {
            EXPECT_EQ(frm.lblGecerliSurum->text(), QStringLiteral("1.0.0.1"));
            EXPECT_TRUE(frm.lblYeniSurum->text().startsWith(QStringLiteral("1.0.0.2")));
            EXPECT_EQ(frm.memNelerYeni->toPlainText(), QStringLiteral("Sepette toplu silme.\nArama daha hızlı."));
            EXPECT_EQ(frm.lstYuklenecek->count(), 2);
        }
    });
    frm.show();
    // Waits for the finish page or for the status label to get a style sheet; the next assertion
    // then fails with the status text if it stopped early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm.sayfa() == TfrmGuncelleme::sfBitti || !frm.lblDurum->styleSheet().isEmpty(); }, 10000));
    ASSERT_EQ(frm.sayfa(), TfrmGuncelleme::sfBitti) << frm.lblDurum->text().toStdString();
    EXPECT_TRUE(adimlar.value(0).contains(QStringLiteral("Yeni sürüm mevcut.")));
    EXPECT_EQ(frm.prgToplam->value(), frm.prgToplam->maximum());
    EXPECT_EQ(frm.lblTamamlandi->text(), QStringLiteral("Güncelleme tamamlandı ..."));
    EXPECT_TRUE(frm.btnYenidenBaslat->isVisible());
    EXPECT_EQ(oku(k.path(QStringLiteral("Liste"))), program("1.0.0.2"));
    // Clicking restart only marks the form, so YenidenBaslatilacak becomes true.
    frm.btnYenidenBaslat->click();
    EXPECT_TRUE(frm.YenidenBaslatilacak());
}

TEST(GuncellemeSihirbazi, SaysWhyWhenThereIsNothingToTake)
{
    Dagitici d;
    Kurulum k;
    LocalHttpServer http;
    // The cases share one installation and server, and routes stay, so the no-description case
    // must run before the same-version one is published.
    const struct {
        std::function<void()> hazirla;
        const char* metin;
    } durumlar[] = {
        {[&] {}, "Sunucu da hiç bir güncelleme bulunamadı.."},
        {[&] { yayinla(http, ManifestiImzala(d.manifest(QStringLiteral("1.0.0.1"), kYeniDosyalar), d.ozel()), kYeniDosyalar); },
         "Yeni sürüm mevcut değil."},
    };
    for (const auto& c : durumlar) {
        c.hazirla();
        TfrmGuncelleme frm(k.ayarlar(http.url({}), d.acik));
        frm.SurumBeklemeMs = 0;
        frm.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return frm.sayfa() == TfrmGuncelleme::sfSurum && !frm.Calisiyor(); }, 10000));
        EXPECT_EQ(frm.lblDurum->text(), QString::fromUtf8(c.metin));
        EXPECT_TRUE(frm.btnCikis->isVisible());
        // With nothing to take, only the exit button leads on; clicking it leaves no restart
        // pending.
        EXPECT_FALSE(frm.btnSonraki->isEnabled());
        frm.btnCikis->click();
        EXPECT_FALSE(frm.YenidenBaslatilacak());
        k.eskisiGibi();
    }
    TfrmGuncelleme kapali(k.ayarlar(QStringLiteral("http://127.0.0.1:%1").arg(LocalHttpServer::closedPort()), d.acik));
    kapali.SurumBeklemeMs = 0;
    kapali.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return kapali.sayfa() == TfrmGuncelleme::sfSurum && !kapali.Calisiyor(); }, 10000));
    // A closed port gives the connection message instead of the nothing-found one.
    EXPECT_EQ(kapali.lblDurum->text(), QStringLiteral("Sunucu veya güncelleme bağlantısı kurulamadı"));
}
