#include "core/Properties.h"

#include "core/util/Base64.h"
#include "core/util/Ini.h"
#include "core/util/Registry.h"
#include "core/util/Sifreleme.h"
#include "core/util/UtilError.h"

#include <QDir>

namespace {
const QString kConnect = QStringLiteral("Connect");
}

TProperties::TProperties(const util::BuildSettings& build, const QString& programFolder,
                         util::DialogService* dialogs, liste::MachineStore* store)
    : build_(build), programFolder_(programFolder), dialogs_(dialogs), store_(store)
{
    FUserName = build.dbUserName;
    FPassword = build.dbPassword;
    FProgramKey = build.programKey;
    FPOSKey = FProgramKey.left(10);
    FDatabase = build.dbName;
    // The build file keeps the mail password enciphered like the database login; the program
    // holds it the way the mail sender reads it (Base64).
    FEmailPass = util::Base64Kodla(util::KimlikCoz(build.mailPassword, Anahtar(), build.kodSayfasi()), build.kodSayfasi());
    FCompanyWeb = QStringLiteral("https://www.tavo.com.tr");
    FCompanyBr = QStringLiteral(LISTE_FIRM_CODE);
    FP_Skin = QStringLiteral("Caramel");
    FP_FormColor = QColor(247, 245, 241);
    FP_TopBarColorStart = QColor(238, 234, 221);
    FP_TopBarColorStop = QColor(238, 234, 221);
    FP_NameBarColorStar = QColor(238, 234, 221);
    FP_NameBarColorStop = QColor(238, 234, 221);
    FP_HeaderTextColor = QColor(0, 0, 0);
    FP_GridFirstColor = QColor(255, 255, 255);
    FP_GridNextColor = QColor(237, 237, 237);
    FP_GridCostCoulmn = QColor(205, 205, 205);
    FP_GridKmpColor = QColor(198, 255, 198);
    FP_GridActiveColor = QColor(32, 160, 255);
    FP_GridActiveTextColor = QColor(255, 255, 255);
    FP_ComponentsFocusColor = QColor(255, 255, 191);
    FP_NameBarTextColor = QColor(0, 0, 0);
    FP_GroupColor = QColor(159, 175, 214);
    FP_TopBarButtonColorStart = QColor(255, 237, 191);
    FP_TopBarButtonColorStop = QColor(255, 186, 82);
    FP_FormTextColor = QColor(0, 0, 0);
    FP_TopBarTextColor = QColor(0, 0, 0);
    MesajBaslik = QStringLiteral("Tavo Revarederiz");
    FirmaUnvan = QStringLiteral("TAVO ZIZOZIVIZID FREN YEDEK PARÇA SAN.ve TİC.LTD.ŞTİ.");
    YonetimReg = QStringLiteral("\\Software\\Tavo\\Yonetim");
    YonetimKey = QStringLiteral("Yonetim");
    MusteriID = QStringLiteral("39");

    HostGocu();
    SqlIstemciTakmaAdi();
}

QString TProperties::AyarDosyasiYolu() const { return QDir(programFolder_).filePath(QLatin1String(AyarDosyasi)); }

QString TProperties::IniOku(const QString& section, const QString& key, const QString& def) const
{
    return util::IniOku(AyarDosyasiYolu(), section, key, def, dialogs_, build_.kodSayfasi());
}

bool TProperties::IniYaz(const QString& section, const QString& key, const QString& value) const
{
    return util::IniYaz(AyarDosyasiYolu(), section, key, value, build_.kodSayfasi());
}

QString TProperties::Anahtar() const
{
    return util::AnahtarUret(FProgramKey, build_.derivationKey, build_.derivationDate);
}

QString TProperties::KullaniciAdiCoz() const { return util::KimlikCoz(FUserName, Anahtar(), build_.kodSayfasi()); }
QString TProperties::SifreCoz() const { return util::KimlikCoz(FPassword, Anahtar(), build_.kodSayfasi()); }
QString TProperties::VeritabaniCoz() const { return util::KimlikCoz(FDatabase, Anahtar(), build_.kodSayfasi()); }

QString TProperties::GetHostName() const
{
    const QString key = FLocalConnection ? QStringLiteral("Host_Local") : QStringLiteral("Host");
    return util::AyarCoz(IniOku(kConnect, key, QString()), Anahtar(), build_.kodSayfasi());
}

int TProperties::GetPort() const
{
    const QString text = util::AyarCoz(IniOku(kConnect, QStringLiteral("Port"), build_.defaultPort), Anahtar(),
                                       build_.kodSayfasi());
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    if (!ok)
        throw util::UtilError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    if (port < 1 || port > 65535)
        throw util::UtilError(QStringLiteral("'%1' is not a valid port number").arg(text));
    return port;
}

void TProperties::SetLocalConnection(bool value)
{
    FLocalConnection = value;
    // Read both now so that a broken Ayarlar.ini shows at the login, not at the first query.
    (void)GetHostName();
    (void)GetServisHost();
}

void TProperties::HostGocu()
{
    // Installations that still point at the old server move to the new one; nothing else changes.
    if (build_.oldHost.isEmpty() || build_.newHost.isEmpty())
        return;
    if (IniOku(kConnect, QStringLiteral("Host"), QString()) == build_.oldHost)
        IniYaz(kConnect, QStringLiteral("Host"), build_.newHost);
}

void TProperties::SqlIstemciTakmaAdi()
{
    // The SQL Server client alias that sends the distributor's server to TCP port 2500. On this
    // system it lands in the machine-wide store, where an ODBC backend may look it up; a store that
    // cannot be written is not an error.
    if (!store_ || build_.aliasServer.isEmpty())
        return;
    const QString name = build_.aliasServer + QStringLiteral(",2500");
    util::RegistryYaz(*store_, QStringLiteral("\\Microsoft\\MSSQLServer\\Client\\ConnectTo"), name,
                      QStringLiteral("DBMSSOCN,") + name);
}
