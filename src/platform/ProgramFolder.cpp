/*
 * Finds the running executable and its folder, and names the fixed machine-wide settings folder.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace liste {

QString programFile()
{
    // Before the application object exists, the path is resolved from the /proc/self/exe link
    // instead.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString programFolder() { return QFileInfo(programFile()).absolutePath(); }

QString machineConfigFolder() { return QStringLiteral("/etc/liste"); }

} // namespace liste
