#include "core/util/Versiyon.h"

#include "platform/ProgramFolder.h"

#include <QFileInfo>

namespace util {

QString ProgramVersiyonu()
{
    return QString::asprintf("%d.%d.%d.%d", LISTE_VERSION_MAJOR, LISTE_VERSION_MINOR, LISTE_VERSION_PATCH,
                             LISTE_VERSION_TWEAK);
}

QString DosyaVersiyonu(const QString& fileName)
{
    // Executables here carry no version resource; the running program knows its own version.
    const QFileInfo asked(fileName);
    const QFileInfo self(liste::programFile());
    if (!asked.exists() || !self.exists())
        return QString();
    if (asked.canonicalFilePath() == self.canonicalFilePath())
        return ProgramVersiyonu();
    return QString();
}

} // namespace util
