#pragma once
// Small helpers for tests that work on a program folder: the build's settings file, fixed machine
// identifiers, reading and writing raw files.
#include "core/util/BuildSettings.h"
#include "platform/MachineIds.h"

#include <QByteArray>
#include <QString>

// The build settings file of this source tree (config/liste-build.ini).
QString testBuildSettingsFile();
util::BuildSettings testBuildSettings();

QByteArray readFileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes); // fails the test on error

// Machine identifiers that are the same on every machine the tests run on.
class FixedMachineIds final : public liste::MachineIds {
public:
    FixedMachineIds();
    liste::CpuInfo cpu() const override { return cpuInfo; }
    QString diskSerial() const override { return disk; }
    QString productId() const override { return product; }
    QString localIp() const override { return ip; }

    liste::CpuInfo cpuInfo;
    QString disk = QStringLiteral("WD-WCC4N0123456");
    QString product = QStringLiteral("00330-80000-00000-AA123");
    QString ip = QStringLiteral("192.168.1.20");
};
