// The application's error hook: errors escaping event handlers are caught and shown, and
// connection-type errors are told apart by their texts.
#include "app/HataKancasi.h"
#include "app/ListeApplication.h"
#include "app/ListeMain.h"
#include "common/TestContext.h"
#include "db/DbError.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

TEST(HataKontrol, RecognisesConnectionTypeErrorsOnlyByTheirExactTexts)
{
    const std::pair<const char*, bool> cases[] = {
        {"[DBNETLIB][ConnectionWrite (send()).]General network error.", true},
        {"[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist or access denied.", true},
        {"Parametre nesnesi hatalı tanımlanmış. Tutarsız ya da eksik bilgi sağlandı.", true},
        {"Operation cannot perform this operation on a closed dataset", true},
        {"Bağlantı başarısız oldu", true},
        {"Socket Error # 10053 Software caused connection abort.", true},
        {"Socket Error # 10054 Connection reset by peer.", true},
        {"[dbnetlib][connection", false}, // case-sensitive
        {"Socket Error # 10061 Connection refused.", false},
        {"Invalid column name 'sifre13'.", false},
        {"", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(HataKontrol(QString::fromUtf8(text)), expected) << text;
}

TEST(HataKontrol, ErrorTextsOfEveryKind)
{
    EXPECT_EQ(HataMetni(std::make_exception_ptr(db::DbError(QStringLiteral("Geçersiz sütun")))), QStringLiteral("Geçersiz sütun"));
    EXPECT_EQ(HataMetni(std::make_exception_ptr(std::runtime_error("düz"))), QStringLiteral("düz"));
    EXPECT_EQ(HataMetni(std::make_exception_ptr(42)), QStringLiteral("Bilinmeyen hata"));
}

TEST(HataYakala, ErrorEscapingAnEventHandlerIsShownAndTheProgramGoesOn)
{
    ASSERT_TRUE(TListeApplication::instance());
    TestContext t;
    QTemporaryDir d;
    TfrmListeMainSecenekler s;
    s.duzenKlasoru = d.path();
    TfrmListeMain w(*t, s);
    t.dialogs->clear();
    ASSERT_TRUE(TListeApplication::instance()->hasHataKancasi());

    QTimer::singleShot(0, [] { throw std::runtime_error("beklenmeyen durum"); });
    QTimer::singleShot(0, [] { throw db::DbError(QStringLiteral("Invalid object name 'TB_YOK'.")); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.dialogs->messages().size() == 2; }, 3000));
    EXPECT_EQ(t.dialogs->messages(),
              (QStringList{QStringLiteral("Hata : beklenmeyen durum"), QStringLiteral("Hata : Invalid object name 'TB_YOK'.")}));
    EXPECT_EQ(t.dialogs->messageKinds(), (QList<int>{1, 1}));
}

TEST(HataYakala, WithoutAHookTheErrorIsOnlyWrittenOut)
{
    {
        TestContext t;
        TfrmListeMain w(*t);
    }
    // The window is gone and took its hook with it.
    EXPECT_FALSE(TListeApplication::instance()->hasHataKancasi());
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        throw std::runtime_error("kimse dinlemiyor");
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 3000));
}
