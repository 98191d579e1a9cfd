// The weighted average due date: whole days cut towards zero, averages rounded half to even, the
// running values of each row, deleting a row and changing the base; the calculator window's
// refusal of amounts that are not above 0.
#include "common/TestContext.h"
#include "finance/Vade.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using vade::GunFarki;
using vade::YuvarlaCift;

namespace {
const QDateTime kBaz(QDate(2026, 12, 1), QTime(0, 0));
QDateTime gunSonra(double gun)
{
    // Turns a possibly fractional day count into milliseconds after kBaz, so a payment can fall
    // partway through a day. For example, 1.5 gives 129600000 ms, which is 36 hours after the
    // base.
    return kBaz.addMSecs(qint64(gun * 86400000.0));
}
} // namespace

TEST(Vade, DaysAreCutTowardsZeroAndAveragesRoundHalfToEven)
{
    struct {
        double gun;
        // The expected values show that GunFarki cuts toward zero rather than down: 1.5 gives 1,
        // -1.5 gives -1, -0.5 gives 0 and 29.999 gives 29.
        int beklenen;
    } gunler[] = {{0, 0}, {1.5, 1}, {-0.5, 0}, {-1.5, -1}, {10, 10}, {29.999, 29}, {-30, -30}};
    for (const auto& c : gunler)
        EXPECT_EQ(GunFarki(kBaz, gunSonra(c.gun)), c.beklenen) << c.gun;

    struct {
        double x;
        long long beklenen;
    } yuvarla[] = {{12.5, 12}, {13.5, 14}, {12.49, 12}, {12.51, 13}, {0.5, 0}, {1.5, 2}, {-0.5, 0}, {-1.5, -2}, {25, 25}};
    // Only exact halves go to the even neighbour (12.5 to 12, 13.5 to 14, -1.5 to -2). Values off
    // the half, such as 12.49 and 12.51, round to the nearer whole number.
    for (const auto& c : yuvarla)
        EXPECT_EQ(YuvarlaCift(c.x), c.beklenen) << c.x;
}

TEST(Vade, RowsCarryTheirRunningTotalAverageAndDate)
{
    // Each case lists payments in the order they are added, with the last row's expected running
    // total and whole-day average. For example, the first case gives (10*100 + 30*300) / 400 = 25.
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> odemeler; // days after base, amount
        double toplam;
        long long gun;
    } cases[] = {
        {"100 in 10 days, 300 in 30 days", {{10, 100}, {30, 300}}, 400, 25},
        {"a single payment", {{45, 1000}}, 1000, 45},
        {"payments on the same day", {{20, 100}, {20, 250}, {20, 50}}, 400, 20},
        {"average of exactly 12.5 goes to 12", {{10, 100}, {15, 100}}, 200, 12},
        {"average of exactly 13.5 goes to 14", {{12, 100}, {15, 100}}, 200, 14},
        {"due before the base", {{-10, 100}, {0, 100}}, 200, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Hesap for each case, so rows from one case never reach the next.
        vade::Hesap h(kBaz);
        for (const auto& [gun, tutar] : c.odemeler)
            ASSERT_TRUE(h.Ekle(gunSonra(gun), tutar));
        const vade::Satir& son = h.satirlar().back();
        EXPECT_DOUBLE_EQ(son.toplam, c.toplam);
        EXPECT_EQ(son.gun, c.gun);
        EXPECT_EQ(son.ortVade, kBaz.date().addDays(c.gun));
        // A single payment's average is its own day, so the first row's day must equal the plain
        // day difference of the first payment.
        EXPECT_EQ(h.satirlar().front().gun, GunFarki(kBaz, gunSonra(c.odemeler.front().first)));
    }
    vade::Hesap h(kBaz);
    h.Ekle(gunSonra(10), 100);
    h.Ekle(gunSonra(30), 300);
    // The expected 10000 is 10*100 + 30*300, the sum of day times amount over both payments.
    EXPECT_DOUBLE_EQ(h.W(), 10000);
}

TEST(Vade, AmountsNotAboveZeroAddNothing)
{
    vade::Hesap h(kBaz);
    // Zero and negative amounts return false and leave both the rows and T untouched.
    EXPECT_FALSE(h.Ekle(gunSonra(10), 0));
    EXPECT_FALSE(h.Ekle(gunSonra(10), -50));
    EXPECT_TRUE(h.satirlar().empty());
    EXPECT_DOUBLE_EQ(h.T(), 0);
}

TEST(Vade, DeletingARowOrChangingTheBaseRecomputesEveryRowInOrder)
{
    vade::Hesap h(kBaz);
    h.Ekle(gunSonra(10), 100);
    h.Ekle(gunSonra(30), 300);
    h.Ekle(gunSonra(60), 100);
    // After the first row goes, the rest are worked out again from the base: 30*300 = 9000 and
    // 60*100 = 6000 over a total of 400.
    h.Sil(0);
    ASSERT_EQ(h.satirlar().size(), 2u);
    EXPECT_DOUBLE_EQ(h.satirlar()[0].toplam, 300);
    EXPECT_EQ(h.satirlar()[0].gun, 30);
    EXPECT_EQ(h.satirlar()[1].gun, 38); // (9000 + 6000) / 400 = 37.5 -> 38
    EXPECT_EQ(h.satirlar()[1].no, 3);   // rows keep their numbers

    // Moving the base 10 days later lowers every day difference by 10. The average date still
    // lands on kBaz + 38, because new base + 28 is that same date.
    h.BazDegistir(kBaz.addDays(10));
    EXPECT_EQ(h.satirlar()[0].gun, 20);
    EXPECT_EQ(h.satirlar()[1].gun, 28); // (6000 + 5000) / 400 = 27.5 -> 28
    EXPECT_EQ(h.satirlar()[1].ortVade, kBaz.date().addDays(38));
}

TEST(Vade, NoAverageWhenTheAmountsAddUpToZero)
{
    // Amounts that add up to zero leave nothing to divide by, so no date is returned.
    EXPECT_FALSE(vade::OrtalamaVade(kBaz, {{gunSonra(10), 100}, {gunSonra(20), -100}}).has_value());
    EXPECT_EQ(vade::OrtalamaVade(kBaz, {{gunSonra(10), 100}, {gunSonra(30), 300}}), kBaz.date().addDays(25));
}

// The window: leaving "Tutar" adds the row and shows the results; a negative or typed zero amount
// is refused with a message, an untouched zero passes silently.
TEST(TFrmVade, LeavingTheAmountAddsARowOrRefusesIt)
{
    TestContext t;
    TFrmVade frm(*t);
    frm.show();
    const QDate bugun = t->clock().today();

    frm.dtVadeTarihi->setDate(bugun.addDays(10));
    frm.edtTutar->setValue(100);
    // TutarCikis is called directly, standing in for leaving the amount field.
    frm.TutarCikis();
    frm.dtVadeTarihi->setDate(bugun.addDays(30));
    frm.edtTutar->setValue(300);
    frm.TutarCikis();
    ASSERT_EQ(frm.hesap().satirlar().size(), 2u);
    EXPECT_EQ(frm.edtOrtGun->text(), "25");
    EXPECT_EQ(frm.edtOrtVade->text(), bugun.addDays(25).toString("dd.MM.yyyy"));
    // Once a row exists the base date is locked, so every row keeps being measured from the same
    // base.
    EXPECT_FALSE(frm.dtBazTarihi->isEnabled());
    // After a row is added, the date goes back to today and the amount back to 0, ready for the
    // next row.
    EXPECT_EQ(frm.dtVadeTarihi->date(), bugun);
    EXPECT_DOUBLE_EQ(frm.edtTutar->value(), 0);

    frm.TutarCikis(); // untouched zero
    EXPECT_TRUE(t.dialogs->messages().isEmpty());
    frm.edtTutar->setValue(-5);
    frm.TutarCikis();
    // Typing 1 and then 0 counts as a typed zero, so it is refused like the -5 before it.
    frm.edtTutar->setValue(1);
    frm.edtTutar->setValue(0);
    frm.TutarCikis();
    EXPECT_EQ(t.dialogs->messages(), QStringList(2, QStringLiteral("Tutar sıfırdan büyük olmalıdır.")));
    EXPECT_EQ(frm.hesap().satirlar().size(), 2u);

    // Temizle empties the rows, unlocks the base date and resets the average date to today.
    frm.Temizle();
    EXPECT_TRUE(frm.hesap().satirlar().empty());
    EXPECT_TRUE(frm.dtBazTarihi->isEnabled());
    EXPECT_EQ(frm.edtOrtVade->text(), bugun.toString("dd.MM.yyyy"));
}
