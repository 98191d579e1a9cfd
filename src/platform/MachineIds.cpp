/*
 * Gathers raw machine identifiers from a Linux-style system: CPUID registers on x86, a drive
 * serial from sysfs or udev's records, a keyed digest of the machine-id file, and the first IPv4
 * address of an active interface. Each lookup stands alone and falls back to an empty string or an
 * unavailable CpuInfo instead of failing; readCpuInfo also serves SystemMachineIds::cpu.
 */
#include "platform/MachineIds.h"

#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QNetworkInterface>

#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#define LISTE_HAS_CPUID 1
#endif

namespace liste {

namespace {

QString readTrimmed(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // Reads at most 4096 bytes as Latin-1 and trims the trailing newline that sysfs files end
    // with; a file that cannot be opened gives the same empty string as an empty one.
    return QString::fromLatin1(f.read(4096)).trimmed();
}

// Drive positions in the order of the IDE positions they stand for: first disk first.
QStringList driveCandidates()
{
    QStringList out;
    // Yields 40 names, sda..sdh, hda..hdh, vda..vdh, xvda..xvdh, then nvme0n1..nvme7n1; diskSerial
    // takes the first existing drive in this order that reports a serial.
    for (const char* prefix : {"sd", "hd", "vd", "xvd"}) {
        for (char c = 'a'; c <= 'h'; ++c)
            out << QLatin1String(prefix) + QLatin1Char(c);
    }
    for (int i = 0; i < 8; ++i)
        out << QStringLiteral("nvme%1n1").arg(i);
    return out;
}

QString udevSerial(const QString& dev)
{
    // The block device's dev file holds its major:minor pair, such as 8:0, which names udev's
    // record file b8:0.
    const QString majMin = readTrimmed(QStringLiteral("/sys/block/%1/dev").arg(dev));
    if (majMin.isEmpty())
        return QString();
    QFile f(QStringLiteral("/run/udev/data/b") + majMin);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray& l : lines) {
        // Skips the 18 characters of the prefix and keeps only the short serial.
        if (l.startsWith("E:ID_SERIAL_SHORT="))
            return QString::fromLatin1(l.mid(18)).trimmed();
    }
    return QString();
}

} // namespace

CpuInfo readCpuInfo()
{
    CpuInfo info;
    // hardware_concurrency may report 0 when unknown, so the count is at least 1.
    info.processorCount = int(std::max(1u, std::thread::hardware_concurrency()));
#ifdef LISTE_HAS_CPUID
    unsigned a = 0, b = 0, c = 0, d = 0;
    // A failing leaf 0 means no CPUID at all: available stays false and only the processor count
    // is filled.
    if (!__get_cpuid(0, &a, &b, &c, &d))
        return info;
    info.available = true;
    // The vendor text comes in EBX, EDX, ECX order, four bytes each.
    info.vendor.append(reinterpret_cast<const char*>(&b), 4);
    info.vendor.append(reinterpret_cast<const char*>(&d), 4);
    info.vendor.append(reinterpret_cast<const char*>(&c), 4);
    if (__get_cpuid(1, &a, &b, &c, &d)) {
        info.eax1 = a;
        info.ebx1 = b;
        info.ecx1 = c;
        info.edx1 = d;
    }
    // The brand leaves exist only when the highest extended leaf reaches 0x80000004; each of the
    // three leaves adds 16 bytes.
    if (__get_cpuid_max(0x80000000, nullptr) >= 0x80000004) {
        for (unsigned leaf = 0x80000002; leaf <= 0x80000004; ++leaf) {
            __get_cpuid(leaf, &a, &b, &c, &d);
            for (unsigned r : {a, b, c, d})
                info.brand.append(reinterpret_cast<const char*>(&r), 4);
        }
    }
#endif
    return info;
}

CpuInfo SystemMachineIds::cpu() const { return readCpuInfo(); }

QString SystemMachineIds::diskSerial() const
{
    for (const QString& dev : driveCandidates()) {
        if (!QDir(QStringLiteral("/sys/block/") + dev).exists())
            continue;
        // Tries the device's serial file, then the block's own, before falling back to udev's
        // record.
        for (const QString& p : {QStringLiteral("/sys/block/%1/device/serial"), QStringLiteral("/sys/block/%1/serial")}) {
            const QString s = readTrimmed(p.arg(dev));
            if (!s.isEmpty())
                return s;
        }
        const QString s = udevSerial(dev);
        if (!s.isEmpty())
            return s;
    }
    return QString();
}

QString SystemMachineIds::productId() const
{
    QString id = readTrimmed(QStringLiteral("/etc/machine-id"));
    if (id.isEmpty())
        id = readTrimmed(QStringLiteral("/var/lib/dbus/machine-id"));
    if (id.isEmpty())
        return QString();
    // The installation id itself stays on the machine; the server gets an id derived for this
    // program alone, grouped like a product id.
    const QByteArray h = QMessageAuthenticationCode::hash("liste product id", id.toLatin1(), QCryptographicHash::Sha256)
                             .toHex()
                             .toUpper()
                             .left(20);
    // Takes the first 20 uppercase hex digits of the keyed SHA-256 and joins them in four
    // dash-separated groups of five.
    return QString::fromLatin1(h.mid(0, 5) + '-' + h.mid(5, 5) + '-' + h.mid(10, 5) + '-' + h.mid(15, 5));
}

QString SystemMachineIds::localIp() const
{
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto f = nic.flags();
        // Skips interfaces that are down, not running or loopback; IPv6-only interfaces are passed
        // over too.
        if (!(f & QNetworkInterface::IsUp) || !(f & QNetworkInterface::IsRunning) || (f & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : nic.addressEntries()) {
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return e.ip().toString();
        }
    }
    return QString();
}

} // namespace liste
