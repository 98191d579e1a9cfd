#pragma once
// Machine identifiers in the forms the login sends.
#include "platform/MachineIds.h"

#include <QString>

namespace util {

// The drive serial with only "0"-"9", "A"-"Z", "a"-"z" and "-" kept; empty when none.
QString DiskSeriNo(const liste::MachineIds& ids);

// Fingerprint "XXXX-XXXX-XXXX-XXXX" (upper-case hexadecimal) from the processor data.
QString MakineKimligi(const liste::MachineIds& ids);
QString MakineKimligiHesapla(const liste::CpuInfo& cpu);

} // namespace util
