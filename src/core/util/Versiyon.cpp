/*
 * Formats the four version numbers of the build, or of a given file, as dotted text; a file with
 * no version gives an empty string.
 */
#include "core/util/Versiyon.h"

#include "platform/FileVersion.h"

namespace util {

namespace {
QString text(const liste::FileVersionNumber& v) { return QString::asprintf("%d.%d.%d.%d", v[0], v[1], v[2], v[3]); }
} // namespace

QString ProgramVersiyonu() { return text(liste::buildVersion()); }

QString DosyaVersiyonu(const QString& fileName)
{
    const auto v = liste::fileVersion(fileName);
    return v ? text(*v) : QString();
}

} // namespace util
