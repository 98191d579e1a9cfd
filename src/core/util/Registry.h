#pragma once
#include "platform/MachineStore.h"

#include <QString>

namespace util {

// Writes a string under the local machine's SOFTWARE key (keyPath like "\Microsoft\...");
// the key is created when missing; false on any error.
bool RegistryYaz(liste::MachineStore& store, const QString& keyPath, const QString& name, const QString& data);

} // namespace util
