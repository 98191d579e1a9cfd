#include "common/TestFiles.h"

#include <QFile>

#include <gtest/gtest.h>

QString testBuildSettingsFile() { return QStringLiteral(LISTE_CONFIG_FILE); }

util::BuildSettings testBuildSettings() { return util::BuildSettings::load(testBuildSettingsFile()); }

QByteArray readFileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

FixedMachineIds::FixedMachineIds()
{
    cpuInfo.available = true;
    cpuInfo.vendor = QByteArray("GenuineIntel");
    cpuInfo.brand = QByteArray("       Intel(R) Core(TM) i5-4590 CPU @ 3.30GHz").leftJustified(48, '\0');
    cpuInfo.processorCount = 4;
    cpuInfo.eax1 = 0x000306C3;
    cpuInfo.ebx1 = 0x02100800;
    cpuInfo.ecx1 = 0x7FDAFBBF;
    cpuInfo.edx1 = 0xBFEBFBFF;
}
