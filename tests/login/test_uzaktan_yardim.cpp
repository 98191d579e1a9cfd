// The remote-support program: a setting names it, it starts on its own, and a missing one is
// reported instead of failing silently.
#include "common/ProgramSetup.h"
#include "login/UzaktanYardim.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

TEST(UzaktanYardim, StartsTheProgramTheSettingNames)
{
    ProgramSetup p;
    const QString marker = p.path(QStringLiteral("basladi.txt"));
    const QString script = p.path(QStringLiteral("QorDestek"));
    writeFileBytes(script, "#!/bin/sh\necho ok > \"" + marker.toUtf8() + "\"\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The default name beside the program.
    EXPECT_EQ(login::UzaktanYardimProgrami(*p.ctx), script);
    EXPECT_TRUE(login::UzaktanYardimBaslat(*p.ctx));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000));
    EXPECT_TRUE(p.dialogs->records().isEmpty());

    // Another program by setting; one that is not there is reported.
    p.ctx->Properties().IniYaz(QStringLiteral("Destek"), QStringLiteral("UzaktanYardim"), QStringLiteral("araclar/Yok"));
    EXPECT_EQ(login::UzaktanYardimProgrami(*p.ctx), p.path(QStringLiteral("araclar/Yok")));
    EXPECT_FALSE(login::UzaktanYardimBaslat(*p.ctx));
    ASSERT_EQ(p.dialogs->messages().size(), 1);
    EXPECT_TRUE(p.dialogs->lastMessage().startsWith(QStringLiteral("Uzaktan yardım programı bulunamadı: ")));
    EXPECT_TRUE(p.dialogs->lastMessage().contains(QStringLiteral("araclar/Yok")));
}
