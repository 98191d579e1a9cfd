#include "common/QtPrinters.h"
#include "common/TestFiles.h"
#include "core/util/BuildSettings.h"
#include "core/util/UtilError.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(BuildSettings, TheShippedFileLoads)
{
    const util::BuildSettings b = testBuildSettings();
    EXPECT_EQ(b.programKey.size(), 19);
    EXPECT_EQ(b.derivationKey.size(), 16);
    EXPECT_TRUE(b.derivationDate.isValid());
    EXPECT_EQ(b.ansiCodePage, 1254);
    EXPECT_EQ(b.oldHost.size(), 44);
    EXPECT_EQ(b.newHost.size(), 24);
    EXPECT_EQ(b.defaultPort.size(), 24);
    EXPECT_FALSE(b.publicIpService.isEmpty());
}

TEST(BuildSettings, MissingOrBadEntriesAreNamed)
{
    QTemporaryDir dir;
    const QByteArray shipped = readFileBytes(testBuildSettingsFile());
    struct Case { QByteArray from, to; const char* named; };
    const Case cases[] = {
        {"ProgramKey=", "Unused=", "ProgramKey"},
        {"DerivationKey=d8", "DerivationKey=", "DerivationKey"},
        {"DerivationDate=2013-05-14", "DerivationDate=14.05.2013x", "DerivationDate"},
        {"AnsiCodePage=1254", "AnsiCodePage=abc", "AnsiCodePage"},
        {"\nPassword=SWj8", "\nPasswort=SWj8", "Password"},
    };
    for (const Case& c : cases) {
        QByteArray text = shipped;
        ASSERT_TRUE(text.contains(c.from)) << c.from.constData();
        text.replace(c.from, c.to);
        const QString path = QDir(dir.path()).filePath(QStringLiteral("b.ini"));
        writeFileBytes(path, text);
        try {
            util::BuildSettings::load(path);
            ADD_FAILURE() << "accepted " << c.named;
        } catch (const util::UtilError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.named))) << e.message().toStdString();
        }
    }
    QByteArray unknownPage = shipped;
    unknownPage.replace("AnsiCodePage=1254", "AnsiCodePage=65001");
    writeFileBytes(QDir(dir.path()).filePath(QStringLiteral("c.ini")), unknownPage);
    EXPECT_THROW(util::BuildSettings::load(QDir(dir.path()).filePath(QStringLiteral("c.ini"))), util::UtilError);
    EXPECT_THROW(util::BuildSettings::load(QDir(dir.path()).filePath(QStringLiteral("none.ini"))), util::UtilError);
}

} // namespace
