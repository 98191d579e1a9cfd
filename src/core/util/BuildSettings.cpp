#include "core/util/BuildSettings.h"

#include "core/util/Ini.h"
#include "core/util/UtilError.h"

#include <QFile>

namespace util {

BuildSettings BuildSettings::load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw UtilError(QStringLiteral("Yapı ayarları dosyası okunamadı: %1").arg(path));
    const IniDosyasi ini = IniDosyasi::parse(f.readAll());

    auto missing = [&](const char* section, const char* key) {
        return UtilError(QStringLiteral("Yapı ayarları dosyasında eksik ya da hatalı değer: [%1] %2 (%3)")
                             .arg(QLatin1String(section), QLatin1String(key), path));
    };
    auto optional = [&](const char* section, const char* key) {
        return ini.value(QLatin1String(section), QLatin1String(key)).value_or(QString());
    };
    auto required = [&](const char* section, const char* key) {
        const QString v = optional(section, key);
        if (v.isEmpty())
            throw missing(section, key);
        return v;
    };

    BuildSettings b;
    b.programKey = required("Program", "ProgramKey");
    b.derivationKey = QByteArray::fromHex(required("Program", "DerivationKey").toLatin1());
    if (b.derivationKey.size() != 16)
        throw missing("Program", "DerivationKey");
    b.derivationDate = QDate::fromString(required("Program", "DerivationDate"), Qt::ISODate);
    if (!b.derivationDate.isValid())
        throw missing("Program", "DerivationDate");
    const QString cp = optional("Program", "AnsiCodePage");
    if (!cp.isEmpty()) {
        bool ok = false;
        b.ansiCodePage = cp.toInt(&ok);
        if (!ok)
            throw missing("Program", "AnsiCodePage");
        KodSayfasi::get(b.ansiCodePage); // refuses a page this program cannot speak
    }

    b.dbUserName = required("Database", "UserName");
    b.dbPassword = required("Database", "Password");
    b.dbName = required("Database", "Name");
    b.defaultPort = required("Database", "DefaultPort");
    b.aliasServer = optional("Database", "AliasServer");
    b.oldHost = optional("Database", "OldHost");
    b.newHost = optional("Database", "NewHost");
    b.odbcDriver = optional("Database", "OdbcDriver");
    b.emailPass = optional("Mail", "Password");
    b.publicIpService = optional("Services", "PublicIp");
    b.machineStore = optional("Platform", "MachineStore");
    return b;
}

} // namespace util
