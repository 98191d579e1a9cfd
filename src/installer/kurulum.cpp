// ListeKurulum: prepares an installation. Writes the installation's own build settings with fresh
// keys, enciphers single values for them, and writes a program folder's Ayarlar.ini (enciphered
// connection values) and terminal identity; the program itself only deciphers.
#include "core/Kurulum.h"
#include "core/util/UtilError.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTextStream>
#include <algorithm>
#include <cstdio>

namespace {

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
    QByteArray bytes = dosyaOku(path);
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(bytes);
    if (!utf8.hasError() && !bytes.startsWith("\xEF\xBB\xBF"))
        bytes.prepend("\xEF\xBB\xBF");
    return util::IniDosyasi::parse(bytes);
}

// --config, else the build settings a program in this folder would read.
util::BuildSettings yapiAyarlari(const QStringList& args)
{
    const qsizetype c = args.indexOf(QStringLiteral("--config"));
    if (c >= 0 && c + 1 < args.size())
        return util::BuildSettings::load(args[c + 1]);
    return util::BuildSettings::find(QCoreApplication::applicationDirPath(), liste::machineConfigFolder());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out << KurulumKullanimi();
        return args.isEmpty() ? 2 : 0;
    }
    try {
        if (args.contains(QStringLiteral("--yapi-ayarlari"))) {
            const YapiAyarlariIstegi istek = YapiAyarlariArgumanlari(args);
            util::IniDosyasi degerler;
            for (const QString& dosya : istek.degerDosyalari)
                util::DegerleriBirlestir(degerler, degerOku(dosya));
            const QByteArray sablon = dosyaOku(istek.sablon.isEmpty() ? QStringLiteral(":/liste-build.ini") : istek.sablon);
            util::YapiAyarlariYaz(istek.hedef, util::YapiAyarlariUret(sablon, degerler), istek.uzerineYaz);
            out << "Yapı ayarları yazıldı: " << QDir(istek.hedef).absolutePath() << "\n";
            return 0;
        }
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
        KurulumYaz(bilgi, bilgi.buildSettingsFile.isEmpty()
                              ? util::BuildSettings::find(QCoreApplication::applicationDirPath(), liste::machineConfigFolder())
                              : util::BuildSettings::load(bilgi.buildSettingsFile));
        out << "Kurulum yazıldı: " << QDir(bilgi.programFolder).absolutePath() << "\n";
        return 0;
    } catch (const util::UtilError& e) {
        err << e.message() << "\n\n" << KurulumKullanimi();
        return 2;
    }
}
