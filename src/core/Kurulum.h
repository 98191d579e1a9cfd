#pragma once
// What the installer writes into a program folder: Ayarlar.ini with the enciphered connection
// values, and the terminal identity.
#include "core/util/BuildSettings.h"

#include <QString>
#include <QStringList>
#include <optional>

struct KurulumBilgisi {
    QString programFolder;
    QString host;               // SQL Server host, or the path of the embedded database file
    std::optional<QString> hostLocal;
    int port = 0;
    int girisSekli = 1;         // 0 salesman/staff terminal, 1 customer terminal
    int terminalNo = 1;
    QString kullaniciKodu;
    QString buildSettingsFile;  // empty: beside the installer
};

// Parses the installer's command line (arguments without the program name). Throws
// util::UtilError with a text for the user when an argument is missing or wrong.
KurulumBilgisi KurulumArgumanlari(const QStringList& args);
QString KurulumKullanimi();

// Enciphers a value for liste-build.ini with the installation's key, so that an installation can
// change its SQL Server login later: kimlik = the credential cipher ([Database] UserName, Password,
// Name), else the settings cipher (DefaultPort, OldHost, NewHost).
QString KurulumSifrele(bool kimlik, const QString& metin, const util::BuildSettings& build);

// The generator's command line: --yapi-ayarlari <file> [--sablon <template>] [--degerler <file>|-]...
// [--uzerine-yaz]. Later values files override earlier ones; "-" reads standard input.
struct YapiAyarlariIstegi {
    QString hedef;
    QString sablon;             // empty: the template built into the installer
    QStringList degerDosyalari;
    bool uzerineYaz = false;
};
YapiAyarlariIstegi YapiAyarlariArgumanlari(const QStringList& args);

// Writes Ayarlar.ini ("Connect": Host, Host_Local when given, Port; other sections are kept) and
// the terminal identity. Throws util::UtilError when a file cannot be written.
void KurulumYaz(const KurulumBilgisi& bilgi, const util::BuildSettings& build);
