#pragma once
// Raw machine identifiers sent with every login: processor data, drive serial, the OS product id
// and the local address. The forms sent to the server are built from these in core/util.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace liste {

struct CpuInfo {
    bool available = false;  // false where there is no CPUID (then every register reads 0)
    QByteArray vendor;       // leaf 0: EBX, EDX, ECX (12 bytes)
    QByteArray brand;        // leaves 0x80000002..4 (48 bytes, as returned)
    int processorCount = 0;
    std::uint32_t eax1 = 0, ebx1 = 0, ecx1 = 0, edx1 = 0; // leaf 1
};

class MachineIds {
public:
    virtual ~MachineIds() = default;
    virtual CpuInfo cpu() const = 0;
    // Serial of the first drive that reports one, as reported (filtered later); empty when none.
    virtual QString diskSerial() const = 0;
    // Stand-in for the Windows product id: derived from the OS installation's id (never that id
    // itself), four groups of five hexadecimal digits; empty when unknown.
    virtual QString productId() const = 0;
    // First IPv4 address of an interface that is up and not loopback; empty when none.
    virtual QString localIp() const = 0;
};

// The identifiers of this machine.
class SystemMachineIds final : public MachineIds {
public:
    CpuInfo cpu() const override;
    QString diskSerial() const override;
    QString productId() const override;
    QString localIp() const override;
};

// CPUID on x86 (through the compiler's <cpuid.h>); not available elsewhere.
CpuInfo readCpuInfo();

} // namespace liste
