// Machine identifiers in the forms sent at login.
#include "common/QtPrinters.h"
#include "common/TestFiles.h"
#include "core/util/MakineKimligi.h"
#include "core/util/Versiyon.h"
#include "platform/ProgramFolder.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Every identifier must match this form: four groups of four uppercase hex digits joined by
// dashes.
const QRegularExpression kFourGroups(QStringLiteral("^[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}$"));

TEST(MakineKimligi, FixedProcessorGivesTheIndependentlyComputedValue)
{
    // Expected values computed separately from the algorithm with zlib's crc32.
    FixedMachineIds ids;
    // The expected string is a fixed vector, so any change to the algorithm or to FixedMachineIds
    // breaks it.
    EXPECT_EQ(util::MakineKimligi(ids), QStringLiteral("6893-30A8-8633-3C3F"));

    liste::CpuInfo none; // no CPUID: vendor "Unknown", empty register text
    // Only the processor count is set, so the vector pins the result for an otherwise default
    // CpuInfo.
    none.processorCount = 1;
    EXPECT_EQ(util::MakineKimligiHesapla(none), QStringLiteral("6EAF-EDEB-0000-E04E"));
}

TEST(MakineKimligi, ThisMachineHasTheFourGroupForm)
{
    liste::SystemMachineIds ids;
    const QString a = util::MakineKimligi(ids);
    EXPECT_TRUE(kFourGroups.match(a).hasMatch()) << a.toStdString();
    // A second call on the same ids must give the same text, so the value does not drift between
    // calls.
    EXPECT_EQ(util::MakineKimligi(ids), a);
}

TEST(MakineKimligi, ControlCharactersInTheBrandAndShortVendor)
{
    // Each variant is copied from the fixed processor, so each pair differs in exactly the one
    // field under test.
    liste::CpuInfo a = FixedMachineIds().cpuInfo;
    liste::CpuInfo b = a;
    b.brand = QByteArray("Bad\x01Brand");
    liste::CpuInfo c = a;
    c.brand = QByteArray("unknown");
    // A brand with control characters counts as "unknown".
    EXPECT_EQ(util::MakineKimligiHesapla(b), util::MakineKimligiHesapla(c));
    liste::CpuInfo d = a;
    // The explicit length of 12 keeps the embedded NUL in the array. Such a vendor must hash
    // exactly like "Unknown".
    d.vendor = QByteArray("Genu\0ineIntel", 12);
    liste::CpuInfo e = a;
    e.vendor = QByteArray("Unknown");
    EXPECT_EQ(util::MakineKimligiHesapla(d), util::MakineKimligiHesapla(e));
    // Even the NUL-bearing vendor still produces a well-formed four-group identifier.
    EXPECT_TRUE(kFourGroups.match(util::MakineKimligiHesapla(d)).hasMatch());
}

TEST(DiskSeriNo, KeepsLettersDigitsAndDashes)
{
    FixedMachineIds ids;
    struct Case { const char* raw; const char* expected; };
    // Whitespace, underscores, slashes and newlines are dropped: "S3Z_9N0K 12/34\n" becomes
    // "S3Z9N0K1234". Turkish letters are dropped rather than transliterated, so "ŞİĞ-1" keeps only
    // "-1".
    for (Case c : {Case{"  WD-WCC4N0123456 ", "WD-WCC4N0123456"}, Case{"S3Z_9N0K 12/34\n", "S3Z9N0K1234"},
                   Case{"", ""}, Case{"ŞİĞ-1", "-1"}}) {
        // The same ids object is reused, and only its disk text changes from case to case.
        ids.disk = QString::fromUtf8(c.raw);
        EXPECT_EQ(util::DiskSeriNo(ids), QString::fromUtf8(c.expected)) << c.raw;
    }
}

TEST(DosyaVersiyonu, TheProgramCarriesTheBuildVersion)
{
    const QString v = util::ProgramVersiyonu();
    EXPECT_EQ(v, QStringLiteral("%1.%2.%3.%4").arg(LISTE_VERSION_MAJOR).arg(LISTE_VERSION_MINOR)
                     .arg(LISTE_VERSION_PATCH).arg(LISTE_VERSION_TWEAK));
    // The program's own file must carry the same four-part version that ProgramVersiyonu reports
    // from the build macros.
    EXPECT_EQ(util::DosyaVersiyonu(liste::programFile()), v);
    // Both a file with no version data and a missing file give an empty string, not an error.
    EXPECT_EQ(util::DosyaVersiyonu(testBuildSettingsFile()), QString());
    EXPECT_EQ(util::DosyaVersiyonu(QStringLiteral("/no/such/file.exe")), QString());
}

} // namespace
