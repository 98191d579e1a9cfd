/*
 * Reports the version numbers compiled into the program, and gives them for a path only when that
 * path names the same file as programFile().
 */
#include "platform/FileVersion.h"

#include "platform/ProgramFolder.h"

#include <QFileInfo>

namespace liste {

FileVersionNumber buildVersion()
{
    return {LISTE_VERSION_MAJOR, LISTE_VERSION_MINOR, LISTE_VERSION_PATCH, LISTE_VERSION_TWEAK};
}

std::optional<FileVersionNumber> fileVersion(const QString& path)
{
    const QFileInfo asked(path);
    const QFileInfo self(programFile());
    // Comparing canonical paths resolves symlinks and relative parts; a missing file on either
    // side gives no version.
    if (!asked.exists() || !self.exists() || asked.canonicalFilePath() != self.canonicalFilePath())
        return std::nullopt;
    return buildVersion();
}

} // namespace liste
