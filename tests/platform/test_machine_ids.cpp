// This machine's identifiers: whatever the host offers, in usable forms.
#include "common/QtPrinters.h"
#include "platform/MachineIds.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QHostAddress>

#include <gtest/gtest.h>

namespace {

TEST(MachineIds, ProcessorData)
{
    const liste::CpuInfo cpu = liste::readCpuInfo();
    // At least one processor is reported on every architecture.
    EXPECT_GE(cpu.processorCount, 1);
#if defined(__x86_64__) || defined(__i386__)
    ASSERT_TRUE(cpu.available);
    // On x86 the vendor string is 12 characters and the brand string 48, the sizes CPUID returns
    // them in; eax1 is the non-zero signature.
    EXPECT_EQ(cpu.vendor.size(), 12);
    EXPECT_EQ(cpu.brand.size(), 48);
    EXPECT_NE(cpu.eax1, 0u); // the signature
    // A second read must give the same vendor, signature and feature flags.
    const liste::CpuInfo again = liste::readCpuInfo();
    EXPECT_EQ(again.vendor, cpu.vendor);
    EXPECT_EQ(again.eax1, cpu.eax1);
    EXPECT_EQ(again.edx1, cpu.edx1);
#else
    EXPECT_FALSE(cpu.available);
#endif
}

TEST(MachineIds, AddressesAndIdsAreWellFormedWhenPresent)
{
    liste::SystemMachineIds ids;
    const QString ip = ids.localIp();
    // The address is checked only when one is found; it must be IPv4 and not loopback.
    if (!ip.isEmpty()) {
        QHostAddress a(ip);
        EXPECT_EQ(a.protocol(), QAbstractSocket::IPv4Protocol) << ip.toStdString();
        EXPECT_FALSE(a.isLoopback());
    }
    const QString product = ids.productId();
    // The product id must read the same on every call.
    EXPECT_EQ(ids.productId(), product);
    if (!product.isEmpty()) {
        // Four hyphens join five groups of five uppercase hexadecimal digits.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{5}(-[0-9A-F]{5}){3}$")).match(product).hasMatch())
            << product.toStdString();
        QFile f(QStringLiteral("/etc/machine-id"));
        if (f.open(QIODevice::ReadOnly)) {
            const QString raw = QString::fromLatin1(f.readAll()).trimmed().toUpper();
            // The first ten digits of the id must not appear in the uppercased machine-id, so the
            // id is derived from it rather than copied out.
            EXPECT_FALSE(raw.contains(QString(product).remove(QLatin1Char('-')).left(10))); // not sent in the clear
        }
    }
    const QString disk = ids.diskSerial();
    // The disk serial, empty or not, carries no surrounding whitespace.
    EXPECT_EQ(disk, disk.trimmed());
}

TEST(ProgramFolder, IsTheExecutablesFolder)
{
    EXPECT_TRUE(QFileInfo(liste::programFile()).isExecutable());
    EXPECT_EQ(QFileInfo(liste::programFile()).absolutePath(), liste::programFolder());
}

} // namespace
