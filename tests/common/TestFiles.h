#pragma once
// Small helpers for tests that work on a program folder: the build settings of this test run,
// fixed machine identifiers, reading and writing raw files.
#include "core/util/BuildSettings.h"
#include "platform/MachineIds.h"

#include <QByteArray>
#include <QString>

// The clear values the test run's build settings were made from: the template's compatibility
// values (config/liste-build-degerler.ini) with passwords drawn fresh for this run.
struct TestBuildValues {
    QString dbUserName, dbPassword, dbName, defaultPort, oldHost, newHost, mailPassword;
    QString updateUser, updatePassword; // the update server's FTP account
};
const TestBuildValues& testBuildValues();

// The build settings of this test run: generated once per test process from the template in
// config/ with fresh random keys, as an installation generates its own.
QString testBuildSettingsFile();
util::BuildSettings testBuildSettings();
// The committed template and the committed clear values.
QString buildSettingsTemplateFile();
QString buildSettingsValuesFile();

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
