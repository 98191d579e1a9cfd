#pragma once
#include <QString>

namespace liste {

// Folder of the running executable (Ayarlar.ini, the terminal identity, the log live there).
QString programFolder();
// Full path of the running executable.
QString programFile();

} // namespace liste
