/*
 * Writes one string value through a MachineStore under SOFTWARE and turns any exception into
 * false.
 */
#include "core/util/Registry.h"

namespace util {

bool RegistryYaz(liste::MachineStore& store, const QString& keyPath, const QString& name, const QString& data)
{
    QString path = keyPath;
    // Leading backslashes are dropped, so the joined path has a single separator after SOFTWARE.
    while (path.startsWith(QLatin1Char('\\')))
        path.remove(0, 1);
    try {
        return store.writeString(QStringLiteral("SOFTWARE\\") + path, name, data);
    } catch (...) {
        return false;
    }
}

} // namespace util
