/*
 * Builds one build-settings file per test process. The fixed values come from the values INI,
 * while the passwords and the update user are random for the run. The result is written into a
 * temporary folder that lives as long as the process. testBuildValues, testBuildSettingsFile and
 * testBuildSettings all read that one generated instance. The file also holds small file helpers
 * and the fixed processor data that FixedMachineIds sets.
 */
#include "common/TestFiles.h"

#include "core/util/Base64.h"
#include "core/util/Ini.h"
#include "core/util/Sifreleme.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// dir keeps the temporary folder, and so file inside it, alive for the whole process.
struct Generated {
    QTemporaryDir dir;
    TestBuildValues values;
    QString file;
};

// A password for this run: printable, with the characters that connection strings and INI files
// treat specially.
QString freshPassword(const char* prefix)
{
    // Nine random bytes encode to 12 Base64 characters with no padding, so "Db" gives 2 + 12 + 6 =
    // 20 characters.
    return QString::fromLatin1(prefix) + util::Base64KodlaBayt(util::RastgeleBaytlar(9)) + QStringLiteral(";={}'\"");
}

Generated& generated()
{
    // Made once per test process; the folder goes when the process ends.
    static const std::unique_ptr<Generated> g = [] {
        auto r = std::make_unique<Generated>();
        const QByteArray values = readFileBytes(buildSettingsValuesFile());
        util::IniDosyasi ini = util::IniDosyasi::parse(values);
        auto v = [&](const char* section, const char* key) {
            // A key missing from the values file gives an empty string instead of a failure.
            return ini.value(QLatin1String(section), QLatin1String(key)).value_or(QString());
        };
        r->values.dbUserName = v("Database", "UserName");
        r->values.dbName = v("Database", "Name");
        r->values.defaultPort = v("Database", "DefaultPort");
        r->values.oldHost = v("Database", "OldHost");
        r->values.newHost = v("Database", "NewHost");
        r->values.dbPassword = freshPassword("Db");
        r->values.mailPassword = freshPassword("Mail");
        // The update server's FTP account: secrets like the others.
        r->values.updateUser = QStringLiteral("guncelle-") + QString::fromLatin1(util::RastgeleBaytlar(6).toHex());
        r->values.updatePassword = freshPassword("Ftp");
        // The secrets go into the INI before the file is produced from template and INI, so the
        // file and testBuildValues hold the same values.
        ini.setValue(QStringLiteral("Database"), QStringLiteral("Password"), r->values.dbPassword);
        ini.setValue(QStringLiteral("Mail"), QStringLiteral("Password"), r->values.mailPassword);
        ini.setValue(QStringLiteral("Update"), QStringLiteral("User"), r->values.updateUser);
        ini.setValue(QStringLiteral("Update"), QStringLiteral("Password"), r->values.updatePassword);
        r->file = QDir(r->dir.path()).filePath(QLatin1String(util::BuildSettings::FileName));
        util::YapiAyarlariYaz(r->file, util::YapiAyarlariUret(readFileBytes(buildSettingsTemplateFile()), ini), false);
        return r;
    }();
    return *g;
}

} // namespace

QString buildSettingsTemplateFile() { return QStringLiteral(LISTE_CONFIG_DIR "/liste-build.ini"); }
QString buildSettingsValuesFile() { return QStringLiteral(LISTE_CONFIG_DIR "/liste-build-degerler.ini"); }

const TestBuildValues& testBuildValues() { return generated().values; }

QString testBuildSettingsFile() { return generated().file; }

util::BuildSettings testBuildSettings() { return util::BuildSettings::load(testBuildSettingsFile()); }

QByteArray readFileBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty, without any test failure.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Failing to open and a short write both add only a non-fatal failure.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

FixedMachineIds::FixedMachineIds()
{
    cpuInfo.available = true;
    cpuInfo.vendor = QByteArray("GenuineIntel");
    // The brand text is padded with NUL bytes to 48 bytes.
    cpuInfo.brand = QByteArray("       Intel(R) Core(TM) i5-4590 CPU @ 3.30GHz").leftJustified(48, '\0');
    cpuInfo.processorCount = 4;
    cpuInfo.eax1 = 0x000306C3;
    cpuInfo.ebx1 = 0x02100800;
    cpuInfo.ecx1 = 0x7FDAFBBF;
    cpuInfo.edx1 = 0xBFEBFBFF;
}
