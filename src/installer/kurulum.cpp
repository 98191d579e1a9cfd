// ListeKurulum: prepares an installation. Writes the installation's own build settings with fresh
// keys, enciphers single values for them, and writes a program folder's Ayarlar.ini (enciphered
// connection values) and terminal identity; the program itself only deciphers.
#include "core/Kurulum.h"
#include "core/util/UtilError.h"
#include "platform/ProgramFolder.h"
#include "support/GuncellemeManifesti.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

// "-" reads from stdin. A failure to open throws UtilError, which main reports together with the
// usage text, exiting with 2.
QByteArray dosyaOku(const QString& path)
{
    QFile f(path);
    const bool ok = path == QLatin1String("-") ? f.open(stdin, QIODevice::ReadOnly) : f.open(QIODevice::ReadOnly);
    if (!ok)
        throw util::UtilError(QStringLiteral("Okunamadı: %1").arg(path));
    return f.readAll();
}

// Clear values as an editor or a terminal writes them here: UTF-8 when the bytes are UTF-8, else
// the code page.
util::IniDosyasi degerOku(const QString& path)
{
    // The decode is done only to test whether the bytes are valid UTF-8; its output is discarded.
    QByteArray bytes = dosyaOku(path);
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(bytes);
    // Valid UTF-8 without a BOM, which includes plain ASCII, gets a BOM in front before parsing.
    // Any other bytes are parsed as they are.
    if (!utf8.hasError() && !bytes.startsWith("\xEF\xBB\xBF"))
        bytes.prepend("\xEF\xBB\xBF");
    return util::IniDosyasi::parse(bytes);
}

// --config, else the build settings a program in this folder would read.
util::BuildSettings yapiAyarlari(const QStringList& args)
{
    // A --config flag that is the last argument has no value, so the program falls back to
    // searching for the settings.
    const qsizetype c = args.indexOf(QStringLiteral("--config"));
    if (c >= 0 && c + 1 < args.size())
        return util::BuildSettings::load(args[c + 1]);
    return util::BuildSettings::find(QCoreApplication::applicationDirPath(), liste::machineConfigFolder());
}

// The distributor's side of the self-update: the signing key and the signed description.
const char* const kGuncellemeKullanimi =
    "\nGüncelleme (dağıtıcının tarafı):\n"
    "  ListeKurulum --guncelleme-anahtari <özel anahtar dosyası>\n"
    "      Yeni bir Ed25519 imza anahtarı üretir; özel anahtar dosyaya yazılır (dağıtılmaz), açık\n"
    "      anahtar [Update] PublicKey= satırı olarak yazdırılır (--yapi-ayarlari değerlerine\n"
    "      [Update] bölümünde verilir; gizli değildir).\n"
    "  ListeKurulum --guncelleme-imzala <klasör> --anahtar <özel anahtar dosyası> --surum a.b.c.d\n"
    "               [--firma <firma kodu>] [--neler-yeni <metin dosyası>]\n"
    "      Klasördeki bütün dosyaları boyut ve SHA-256 özetleriyle listeleyen imzalı ZTupdate.inf\n"
    "      dosyasını klasöre yazar. Klasör, güncelleme sunucusundaki <firma kodu> klasörüdür.\n";

// The value is the argument right after the flag. When the flag is missing or last, a required
// argument throws and an optional one yields an empty string.
QString arguman(const QStringList& args, const char* ad, bool gerekli = true)
{
    const qsizetype i = args.indexOf(QLatin1String(ad));
    if (i < 0 || i + 1 >= args.size()) {
        if (gerekli)
            throw util::UtilError(QStringLiteral("%1 için değer eksik").arg(QLatin1String(ad)));
        return {};
    }
    return args[i + 1];
}

int guncellemeAnahtari(const QStringList& args, QTextStream& out)
{
    const QString dosya = arguman(args, "--guncelleme-anahtari");
    // An existing key file is never overwritten, so a private key cannot be replaced by accident.
    if (QFile::exists(dosya))
        throw util::UtilError(QStringLiteral("Anahtar dosyası zaten var, üzerine yazılmaz: %1").arg(dosya));
    const QByteArray acik = support::ImzaAnahtariUret(dosya);
    // Prints the public half as a Base64 PublicKey= line, ready to paste into the [Update]
    // section.
    out << "PublicKey=" << acik.toBase64() << "\n";
    return 0;
}

int guncellemeImzala(const QStringList& args, QTextStream& out)
{
    const QString klasor = arguman(args, "--guncelleme-imzala");
    const QString anahtar = arguman(args, "--anahtar");
    const QString surum = arguman(args, "--surum");
    // When --firma is absent or empty, the firm code built into the program is used.
    const QString firma = arguman(args, "--firma", false).isEmpty() ? QStringLiteral(LISTE_FIRM_CODE)
                                                                    : arguman(args, "--firma");
    QString nelerYeni;
    if (const QString dosya = arguman(args, "--neler-yeni", false); !dosya.isEmpty()) {
        QFile f(dosya);
        if (!f.open(QIODevice::ReadOnly))
            throw util::UtilError(QStringLiteral("Dosya okunamadı: %1").arg(dosya));
        // The notes file is read as UTF-8 with surrounding whitespace trimmed.
        nelerYeni = QString::fromUtf8(f.readAll()).trimmed();
    }
    const support::GuncellemeManifesti m = support::KlasorManifesti(klasor, surum, firma, nelerYeni);
    const QByteArray imzali = support::ManifestiImzala(m, anahtar);
    // The signature is checked against the key's own public half before the file is written.
    support::ManifestiDogrula(imzali, support::AcikAnahtar(anahtar));
    const QString hedef = QDir(klasor).filePath(QLatin1String(support::GuncellemeManifesti::DosyaAdi));
    QSaveFile f(hedef);
    // QSaveFile replaces the target only on a successful commit, so a failed or short write leaves
    // any earlier file in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(imzali) != imzali.size() || !f.commit())
        throw util::UtilError(QStringLiteral("Dosya yazılamadı: %1").arg(hedef));
    out << "Güncelleme tanımı yazıldı: " << hedef << " (sürüm " << m.surum << ", " << m.dosyalar.size() << " dosya)\n";
    return 0;
}

} // namespace

// Dispatches on the flags in a fixed order, and the first match wins: help, key generation,
// signing, build settings, enciphering, and otherwise writing an installation.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out << KurulumKullanimi() << kGuncellemeKullanimi;
        // No arguments at all counts as a usage error (2); an explicit --help exits with 0.
        return args.isEmpty() ? 2 : 0;
    }
    try {
        if (args.contains(QStringLiteral("--guncelleme-anahtari")))
            return guncellemeAnahtari(args, out);
        if (args.contains(QStringLiteral("--guncelleme-imzala")))
            return guncellemeImzala(args, out);
        if (args.contains(QStringLiteral("--yapi-ayarlari"))) {
            const YapiAyarlariIstegi istek = YapiAyarlariArgumanlari(args);
            util::IniDosyasi degerler;
            // Every value file is merged into one set, in the order given on the command line.
            for (const QString& dosya : istek.degerDosyalari)
                util::DegerleriBirlestir(degerler, degerOku(dosya));
            // Without a template argument, the template built into the program's resources is
            // used.
            const QByteArray sablon = dosyaOku(istek.sablon.isEmpty() ? QStringLiteral(":/liste-build.ini") : istek.sablon);
            util::YapiAyarlariYaz(istek.hedef, util::YapiAyarlariUret(sablon, degerler), istek.uzerineYaz);
            out << "Yapı ayarları yazıldı: " << QDir(istek.hedef).absolutePath() << "\n";
            return 0;
        }
        // When both flags are given, the one that appears later wins; when neither is given, both
        // indices are -1.
        const qsizetype sifrele = std::max(args.indexOf(QStringLiteral("--kimlik-sifrele")),
                                           args.indexOf(QStringLiteral("--ayar-sifrele")));
        if (sifrele >= 0) {
            if (sifrele + 1 >= args.size())
                throw util::UtilError(QStringLiteral("%1 için değer eksik").arg(args[sifrele]));
            out << KurulumSifrele(args[sifrele] == QLatin1String("--kimlik-sifrele"), args[sifrele + 1],
                                  yapiAyarlari(args))
                << "\n";
            return 0;
        }
        const KurulumBilgisi bilgi = KurulumArgumanlari(args);
        // Uses the named settings file if there is one; otherwise it searches the same way
        // yapiAyarlari does when --config is absent.
        KurulumYaz(bilgi, bilgi.buildSettingsFile.isEmpty()
                              ? util::BuildSettings::find(QCoreApplication::applicationDirPath(), liste::machineConfigFolder())
                              : util::BuildSettings::load(bilgi.buildSettingsFile));
        out << "Kurulum yazıldı: " << QDir(bilgi.programFolder).absolutePath() << "\n";
        return 0;
    } catch (const util::UtilError& e) {
        err << e.message() << "\n\n" << KurulumKullanimi() << kGuncellemeKullanimi;
        return 2;
    }
}
