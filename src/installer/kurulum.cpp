// ListeKurulum: prepares a program folder for one terminal. Writes Ayarlar.ini with the enciphered
// connection values and the terminal identity; the program itself only deciphers them.
#include "core/Kurulum.h"
#include "core/util/UtilError.h"

#include <QCoreApplication>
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
