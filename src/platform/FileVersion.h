#pragma once
// Version resource of an executable: major, minor, release, build.
#include <QString>
#include <array>
#include <optional>

namespace liste {

using FileVersionNumber = std::array<int, 4>;

// The version a file carries, or nothing. Executables here carry no version resource: the
// running program answers for itself with the version it was built with (a Windows build reads
// the file's VS_FIXEDFILEINFO instead).
std::optional<FileVersionNumber> fileVersion(const QString& path);
FileVersionNumber buildVersion();

} // namespace liste
