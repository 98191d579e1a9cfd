// ListeKurulum: prepares a program folder for one terminal. Writes Ayarlar.ini with the enciphered
// connection values and the terminal identity; the program itself only deciphers them.
#include "core/Kurulum.h"
#include "core/util/UtilError.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDir>
#include <QTextStream>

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
        const qsizetype sifrele = std::max(args.indexOf(QStringLiteral("--kimlik-sifrele")),
                                           args.indexOf(QStringLiteral("--ayar-sifrele")));
        if (sifrele >= 0) {
            if (sifrele + 1 >= args.size())
                throw util::UtilError(QStringLiteral("%1 için değer eksik").arg(args[sifrele]));
            const qsizetype c = args.indexOf(QStringLiteral("--config"));
            const QString config = c >= 0 && c + 1 < args.size()
                                       ? args[c + 1]
                                       : QDir(QCoreApplication::applicationDirPath())
                                             .filePath(QLatin1String(util::BuildSettings::FileName));
            out << KurulumSifrele(args[sifrele] == QLatin1String("--kimlik-sifrele"), args[sifrele + 1],
                                  util::BuildSettings::load(config))
                << "\n";
            return 0;
        }
        const KurulumBilgisi bilgi = KurulumArgumanlari(args);
        const QString config = bilgi.buildSettingsFile.isEmpty()
                                   ? QDir(QCoreApplication::applicationDirPath())
                                         .filePath(QLatin1String(util::BuildSettings::FileName))
                                   : bilgi.buildSettingsFile;
        KurulumYaz(bilgi, util::BuildSettings::load(config));
        out << "Kurulum yazıldı: " << QDir(bilgi.programFolder).absolutePath() << "\n";
        return 0;
    } catch (const util::UtilError& e) {
        err << e.message() << "\n\n" << KurulumKullanimi();
        return 2;
    }
}
