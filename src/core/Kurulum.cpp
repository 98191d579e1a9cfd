/*
 * Reads the installer's command line and writes its result into a program folder.
 * KurulumArgumanlari and YapiAyarlariArgumanlari turn arguments into a request, checking that each
 * required option is present and that numbers are in range. KurulumYaz takes the parsed
 * KurulumBilgisi and stores Host, Host_Local and Port in the "Connect" section of Ayarlar.ini,
 * each enciphered with the settings cipher under a key derived from the build settings. It then
 * writes the terminal identity into the same folder. Every refusal is a util::UtilError whose text
 * is meant for the user.
 */
#include "core/Kurulum.h"

#include "core/Properties.h"
#include "core/TerminalKimligi.h"
#include "core/util/Ini.h"
#include "core/util/Sifreleme.h"
#include "core/util/UtilError.h"

#include <QDir>

namespace {

// The value after the option at i; i moves onto it.
QString degerOku(const QStringList& args, qsizetype& i)
{
    // When the option is the last argument (for example args = {"--port"}, i = 0, size 1), there
    // is no value, so it throws and names the option; otherwise the pre-increment moves i onto the
    // value so that the caller's loop skips it.
    if (i + 1 >= args.size())
        throw util::UtilError(QStringLiteral("%1 için değer eksik").arg(args[i]));
    return args[++i];
}

int sayi(const QString& name, const QString& text, int min, int max)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    // toInt fails on empty or non-numeric text, and the range is inclusive: "70000" for --port
    // with max 65535 throws, while "65535" passes.
    if (!ok || v < min || v > max)
        throw util::UtilError(QStringLiteral("%1 için %2 ile %3 arasında bir sayı gerekir: '%4'")
                                  .arg(name).arg(min).arg(max).arg(text));
    return v;
}

// Refuses what the code page cannot hold: the program reads these values back in it.
void kodSayfasindaMi(const util::KodSayfasi& kp, const QString& name, const QString& plain)
{
    // Encodes into the code page and decodes back; any character the page cannot hold comes back
    // changed, the strings differ, and the value is refused before anything is written.
    if (kp.decode(kp.encode(plain)) != plain)
        throw util::UtilError(QStringLiteral("%1 kod sayfası %2 ile yazılamayan karakter içeriyor: %3")
                                  .arg(name).arg(kp.number()).arg(plain));
}

} // namespace

QString KurulumKullanimi()
{
    return QStringLiteral(
        "Kullanım: ListeKurulum --dir <program klasörü> --host <sunucu ya da veritabanı dosyası>\n"
        "                       [--host-local <yerel ağdaki sunucu>] --port <port>\n"
        "                       --mode 0|1 --terminal <1-12> --user <kullanıcı kodu> [--config <yapı ayarları>]\n"
        "  --mode 0: plasiyer/personel terminali, 1: müşteri terminali\n"
        "       ListeKurulum --kimlik-sifrele <metin> | --ayar-sifrele <metin> [--config <yapı ayarları>]\n"
        "  liste-build.ini için şifreli değer yazar ([Database] UserName/Password/Name, [Mail] Password,\n"
        "  [Update] User/Password: kimlik;\n"
        "  DefaultPort/OldHost/NewHost: ayar)\n"
        "       ListeKurulum --yapi-ayarlari <dosya> --degerler <dosya>|- [--degerler ...] [--sablon <şablon>]\n"
        "                    [--uzerine-yaz]\n"
        "  kurulumun kendi yapı ayarlarını yeni, rastgele anahtarlarla yazar; değerler dosyası açık\n"
        "  değerleri yapı ayarlarındaki bölüm ve adlarıyla verir (- : standart girdi)\n");
}

QString KurulumSifrele(bool kimlik, const QString& metin, const util::BuildSettings& build)
{
    // The key comes from the build's programKey, derivationKey and derivationDate, the same inputs
    // TProperties::Anahtar uses, so the program can decipher the value it produces.
    const QString anahtar = util::AnahtarUret(build.programKey, build.derivationKey, build.derivationDate);
    return kimlik ? util::KimlikSifrele(metin, anahtar, build.kodSayfasi())
                  : util::AyarSifrele(metin, anahtar, build.kodSayfasi());
}

KurulumBilgisi KurulumArgumanlari(const QStringList& args)
{
    KurulumBilgisi b;
    QString port, mode, terminal;
    bool hasDir = false, hasHost = false, hasUser = false;
    // Options may come in any order, and a repeated option keeps its last value. A stray word that
    // is not an option throws as unknown, because values are only consumed through next().
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Captures i by reference, so degerOku advances the loop's own index past the value.
        auto next = [&] { return degerOku(args, i); };
        if (a == QLatin1String("--dir")) { b.programFolder = next(); hasDir = true; }
        else if (a == QLatin1String("--host")) { b.host = next(); hasHost = true; }
        else if (a == QLatin1String("--host-local")) b.hostLocal = next();
        else if (a == QLatin1String("--port")) port = next();
        else if (a == QLatin1String("--mode")) mode = next();
        else if (a == QLatin1String("--terminal")) terminal = next();
        else if (a == QLatin1String("--user")) { b.kullaniciKodu = next(); hasUser = true; }
        else if (a == QLatin1String("--config")) b.buildSettingsFile = next();
        else throw util::UtilError(QStringLiteral("Bilinmeyen seçenek: %1").arg(a));
    }
    auto need = [](bool ok, const char* opt) {
        if (!ok)
            throw util::UtilError(QStringLiteral("%1 gerekli").arg(QLatin1String(opt)));
    };
    // An explicitly empty value, as in --dir "", counts as missing. --host-local and --config stay
    // optional.
    need(hasDir && !b.programFolder.isEmpty(), "--dir");
    need(hasHost && !b.host.isEmpty(), "--host");
    need(!port.isEmpty(), "--port");
    need(!mode.isEmpty(), "--mode");
    need(!terminal.isEmpty(), "--terminal");
    need(hasUser && !b.kullaniciKodu.trimmed().isEmpty(), "--user");
    // Numbers are parsed only after every presence check, so a missing option is reported before a
    // malformed one.
    b.port = sayi(QStringLiteral("--port"), port, 1, 65535);
    b.girisSekli = sayi(QStringLiteral("--mode"), mode, 0, 1);
    // The server keeps one password column per terminal, sifre1 .. sifre12.
    b.terminalNo = sayi(QStringLiteral("--terminal"), terminal, 1, 12);
    b.kullaniciKodu = b.kullaniciKodu.trimmed();
    return b;
}

YapiAyarlariIstegi YapiAyarlariArgumanlari(const QStringList& args)
{
    YapiAyarlariIstegi r;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto next = [&] { return degerOku(args, i); };
        // --uzerine-yaz is a flag with no value. Each --degerler is appended in order, so later
        // files come after earlier ones.
        if (a == QLatin1String("--yapi-ayarlari")) r.hedef = next();
        else if (a == QLatin1String("--sablon")) r.sablon = next();
        else if (a == QLatin1String("--degerler")) r.degerDosyalari << next();
        else if (a == QLatin1String("--uzerine-yaz")) r.uzerineYaz = true;
        else throw util::UtilError(QStringLiteral("Bilinmeyen seçenek: %1").arg(a));
    }
    if (r.hedef.isEmpty())
        throw util::UtilError(QStringLiteral("--yapi-ayarlari gerekli"));
    if (r.degerDosyalari.isEmpty())
        throw util::UtilError(QStringLiteral("--degerler gerekli"));
    return r;
}

void KurulumYaz(const KurulumBilgisi& bilgi, const util::BuildSettings& build)
{
    // mkpath also succeeds when the folder already exists, so running the installer again over a
    // folder is not an error.
    if (!QDir().mkpath(bilgi.programFolder))
        throw util::UtilError(QStringLiteral("Program klasörü oluşturulamadı: %1").arg(bilgi.programFolder));
    const QString anahtar = util::AnahtarUret(build.programKey, build.derivationKey, build.derivationDate);
    const util::KodSayfasi& kp = build.kodSayfasi();
    const QString ini = QDir(bilgi.programFolder).filePath(QLatin1String(TProperties::AyarDosyasi));
    // Each value is checked against the code page before it is enciphered and written; a false
    // return from IniYaz becomes an error naming Ayarlar.ini.
    auto yaz = [&](const char* key, const QString& plain) {
        kodSayfasindaMi(kp, QLatin1String(key), plain);
        if (!util::IniYaz(ini, QStringLiteral("Connect"), QLatin1String(key), util::AyarSifrele(plain, anahtar, kp), kp))
            throw util::UtilError(QStringLiteral("Yazılamadı: %1").arg(ini));
    };
    yaz("Host", bilgi.host);
    if (bilgi.hostLocal)
        yaz("Host_Local", *bilgi.hostLocal);
    // The port is stored as decimal text: 1433 becomes "1433" and is then enciphered like the
    // hosts.
    yaz("Port", QString::number(bilgi.port));

    TTerminalKimligi k;
    k.GirisSekli = bilgi.girisSekli;
    k.TerminalNo = bilgi.terminalNo;
    k.KullaniciKodu = bilgi.kullaniciKodu;
    // The identity is written with the same code page; the error text names the file
    // TTerminalKimligi::DosyaAdi inside the program folder.
    if (!k.Yaz(bilgi.programFolder, kp))
        throw util::UtilError(QStringLiteral("Yazılamadı: %1").arg(QDir(bilgi.programFolder).filePath(QLatin1String(TTerminalKimligi::DosyaAdi))));
}
