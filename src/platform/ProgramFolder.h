#pragma once
#include <QString>

namespace liste {

// Folder of the running executable (Ayarlar.ini, the terminal identity, the log live there).
QString programFolder();
// Full path of the running executable.
QString programFile();
// The installation's machine-wide folder, outside the program folder (/etc/liste here): the build
// settings with the installation's keys live there, so that neither an update of the program
// files nor a copy of the program folder carries them.
QString machineConfigFolder();

} // namespace liste
