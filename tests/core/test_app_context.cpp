// The application context: fresh per test, owning the process-wide objects.
#include "common/QtPrinters.h"
#include "common/TestContext.h"
#include "core/util/Sifreleme.h"
#include "core/util/UtilError.h"

#include <gtest/gtest.h>

namespace {

// Writing user, stock, property and login state on a touches only a: b still has empty strings,
// false flags and no data module. A context takes its folder and clock from the TestContext that
// made it.
TEST(AppContext, FreshContextsShareNothing)
{
    TestContext a;
    TestContext b;
    a->ProgramUser().CariKodu = QStringLiteral("120.01.001");
    a->ProgramUser().PlasiyerCariKisit << QStringLiteral("CARI_KOD LIKE '120%'");
    a->StokBilgi().StokKodu = QStringLiteral("0 986 494 123");
    a->Properties().FAracMarka = true;
    a->GirisBasarili = true;
    EXPECT_TRUE(b->ProgramUser().CariKodu.isEmpty());
    EXPECT_TRUE(b->ProgramUser().PlasiyerCariKisit.isEmpty());
    EXPECT_TRUE(b->StokBilgi().StokKodu.isEmpty());
    EXPECT_FALSE(b->Properties().FAracMarka);
    EXPECT_FALSE(b->GirisBasarili);
    EXPECT_FALSE(b->SifreDegismeli);
    EXPECT_EQ(b->DataListeModul(), nullptr);
    EXPECT_EQ(a->programFolder(), a.folder());
    EXPECT_EQ(a->clock().now(), a.clock->now());
}

TEST(AppContext, MessagesGoThroughTheDialogService)
{
    TestContext t;
    // Queued answers are used in order: the first question gets true, the second false; messages,
    // their kinds and questions are recorded separately.
    t.dialogs->answer(true).answer(false);
    t->MesajGoster(QStringLiteral("Kayıt tamamlandı"), 0);
    EXPECT_TRUE(t->SorguGoster(QStringLiteral("Devam?")));
    EXPECT_FALSE(t->SorguGoster(QStringLiteral("Emin misiniz?")));
    EXPECT_EQ(t.dialogs->messages(), QStringList{QStringLiteral("Kayıt tamamlandı")});
    EXPECT_EQ(t.dialogs->messageKinds(), QList<int>{0});
    EXPECT_EQ(t.dialogs->questions(), (QStringList{QStringLiteral("Devam?"), QStringLiteral("Emin misiniz?")}));

    // A replaced service also receives the settings object's read-error box.
    auto other = std::make_shared<ScriptedDialogs>();
    t->setDialogs(other);
    // A folder where Ayarlar.ini should be makes the read fail: HostName comes back empty and the
    // error box goes only to the replaced service.
    ASSERT_TRUE(QDir().mkpath(t.path(QStringLiteral("Ayarlar.ini"))));
    EXPECT_EQ(t->Properties().HostName(), QString());
    EXPECT_EQ(other->systemErrors(), QStringList{QStringLiteral("Ini dosyadan okunamadı")});
    EXPECT_TRUE(t.dialogs->systemErrors().isEmpty());
}

TEST(AppContext, IniFilesOfTheProgramFolder)
{
    TestContext t;
    ASSERT_TRUE(t->IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Giris"), QStringLiteral("bayi_kodu"),
                          QStringLiteral("ŞUBE-1")));
    // IniYaz writes the section with CRLF line ends in a single-byte code page, so Ş becomes one
    // byte. IniOku matches section and key in any letter case and turns the byte back.
    EXPECT_EQ(readFileBytes(t.path(QStringLiteral("Ayarlar.ini"))), QByteArray("[Giris]\r\nbayi_kodu=\xDEUBE-1\r\n"));
    EXPECT_EQ(t->IniOku(QStringLiteral("Ayarlar.ini"), QStringLiteral("giris"), QStringLiteral("BAYI_KODU"), QString()),
              QStringLiteral("ŞUBE-1"));
}

// The build settings file is missing, so the constructor must throw a UtilError naming it;
// reaching the next line fails the test.
TEST(AppContext, MissingBuildSettingsStopTheStart)
{
    QTemporaryDir dir;
    AppContext::Options o;
    o.programFolder = dir.path();
    o.buildSettingsFile = QDir(dir.path()).filePath(QStringLiteral("liste-build.ini"));
    o.dialogs = std::make_shared<ScriptedDialogs>();
    try {
        AppContext ctx(o);
        ADD_FAILURE() << "started without build settings";
    } catch (const util::UtilError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("liste-build.ini")));
    }
}

// A secret stored under one machine key reads back only under that key. A different disk serial,
// or one flipped CPU bit (0x10, bit 4 of eax1), gives a key under which SirOku reports the secret
// as not valid.
TEST(AppContext, RememberedSecretsAreBoundToThisMachine)
{
    TestContext a;
    const QString stored = util::SirSakla(QStringLiteral("şifre"), a->makineAnahtari());
    EXPECT_EQ(util::SirOku(stored, a->makineAnahtari()).deger, QStringLiteral("şifre"));

    TestContext b([](TestContext& t) { t.machineIds->disk = QStringLiteral("OTHER-DISK"); });
    EXPECT_FALSE(util::SirOku(stored, b->makineAnahtari()).gecerli);
    TestContext c([](TestContext& t) { t.machineIds->cpuInfo.eax1 ^= 0x10; });
    EXPECT_FALSE(util::SirOku(stored, c->makineAnahtari()).gecerli);
}

} // namespace
