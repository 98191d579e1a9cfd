#pragma once
#include <QString>

namespace util {

// The program's version as "%d.%d.%d.%d" (major, minor, release, build), from the build.
QString ProgramVersiyonu();

// The version of a file as "%d.%d.%d.%d"; empty when the file carries none. Here the program's
// own executables carry the build's version; other files carry none.
QString DosyaVersiyonu(const QString& fileName);

} // namespace util
