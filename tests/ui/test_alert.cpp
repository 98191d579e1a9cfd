// Desktop alerts shown offscreen: focus stays where the user types, several stack without
// overlapping, each goes after its time. A picture of a stack is kept as
// <build>/testdata/desktop-alert.png for a look by eye.
#include "common/QtPrinters.h"
#include "ui/DesktopAlert.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace liste;

namespace {

// Alerts left over from a test are closed so that the next one starts with a free corner.
struct AlertTest : ::testing::Test {
    void TearDown() override
    {
        for (DesktopAlert* a : DesktopAlert::visibleAlerts())
            a->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

DesktopAlert* stoppedAlert(const QString& title, const QString& text = QStringLiteral("C00001 ÖZGÜR İŞÇİ OTOMOTİV"))
{
    auto* a = new DesktopAlert(title, text);
    a->setTimerEnabled(false);
    return a;
}

} // namespace

TEST_F(AlertTest, ShowsWithoutTakingTheFocusFromTyping)
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("edtYazi"));
    (new QVBoxLayout(&window))->addWidget(edit);
    window.show();
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("BALA"));
    ASSERT_EQ(QApplication::focusWidget(), edit);

    DesktopAlert* alert = stoppedAlert(QStringLiteral("Uyari (1)"));
    alert->popup();
    QApplication::processEvents();
    EXPECT_TRUE(alert->isVisible());
    EXPECT_TRUE(alert->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(alert->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(QApplication::activeWindow(), &window);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // Typing goes on into the same box.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("TA"));
    EXPECT_EQ(edit->text(), QStringLiteral("BALATA"));
    for (QWidget* child : alert->findChildren<QWidget*>())
        EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->objectName().toStdString();
}

TEST_F(AlertTest, SeveralStackFromTheCornerWithoutOverlapping)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = DesktopAlert::alertSize();
    const int perColumn = (screen.height() - 8 + 6) / (size.height() + 6);
    const int n = perColumn + 2; // more than one column holds
    QList<DesktopAlert*> alerts;
    for (int i = 0; i < n; ++i) {
        alerts << stoppedAlert(QStringLiteral("Uyari (%1)").arg(i + 1));
        alerts.last()->popup();
    }
    // The first in the bottom-right corner, the next ones above it, then a column to the left.
    EXPECT_EQ(alerts[0]->geometry().bottomRight(), screen.bottomRight() - QPoint(8, 8));
    EXPECT_LT(alerts[1]->geometry().bottom(), alerts[0]->geometry().top());
    EXPECT_EQ(alerts[1]->geometry().left(), alerts[0]->geometry().left());
    EXPECT_LT(alerts[perColumn]->geometry().right(), alerts[0]->geometry().left());
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(screen.contains(alerts[i]->geometry())) << i;
        for (int j = i + 1; j < n; ++j)
            EXPECT_FALSE(alerts[i]->geometry().intersects(alerts[j]->geometry())) << i << " and " << j;
    }
    EXPECT_EQ(DesktopAlert::visibleAlerts().size(), n);

    // One goes: its place is free for the next one, the others stay where they are.
    const QRect freed = alerts[1]->geometry();
    const QRect third = alerts[2]->geometry();
    QPointer<DesktopAlert> gone = alerts[1];
    alerts[1]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(alerts[2]->geometry(), third);
    DesktopAlert* next = stoppedAlert(QStringLiteral("Uyari (yeni)"));
    next->popup();
    EXPECT_EQ(next->geometry(), freed);

    // A picture of the corner for a look by eye.
    QImage shot(screen.size(), QImage::Format_RGB32);
    shot.fill(QColor(60, 90, 120));
    QPainter p(&shot);
    for (DesktopAlert* a : DesktopAlert::visibleAlerts())
        p.drawPixmap(a->geometry().topLeft() - screen.topLeft(), a->grab());
    p.end();
    shot.save(QDir(qEnvironmentVariable("LISTE_TEST_DATA", QDir::currentPath())).filePath(QStringLiteral("desktop-alert.png")));
}

TEST_F(AlertTest, FadesInStaysFadesOutAndGoes)
{
    // Driven step by step: the phases in order, the opacity rising and falling.
    QPointer<DesktopAlert> a = stoppedAlert(QStringLiteral("Uyari (2)"));
    a->setTiming({4, 25, 3000, 2, 50});
    QSignalSpy closed(a.data(), &DesktopAlert::closed);
    a->popup();
    EXPECT_EQ(a->phase(), DesktopAlert::Phase::FadingIn);
    EXPECT_DOUBLE_EQ(a->windowOpacity(), 0.0);
    QList<double> rising;
    while (a->phase() == DesktopAlert::Phase::FadingIn) {
        a->step();
        rising << a->windowOpacity();
    }
    // (a window keeps its opacity in 256 levels)
    ASSERT_EQ(rising.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(rising[i], (i + 1) / 4.0, 0.01);
    EXPECT_EQ(a->phase(), DesktopAlert::Phase::Staying);
    a->step(); // the stay is over
    EXPECT_EQ(a->phase(), DesktopAlert::Phase::FadingOut);
    a->step();
    EXPECT_NEAR(a->windowOpacity(), 0.5, 0.01);
    EXPECT_EQ(closed.count(), 0);
    a->step();
    EXPECT_EQ(closed.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());

    // On its own clock, with short times, it goes by itself.
    QPointer<DesktopAlert> quick = new DesktopAlert(QStringLiteral("Uyari (3)"), QStringLiteral("kısa"));
    quick->setTiming({2, 1, 20, 2, 1});
    quick->popup();
    QTRY_VERIFY_WITH_TIMEOUT(quick.isNull(), 5000);
    EXPECT_TRUE(DesktopAlert::visibleAlerts().isEmpty());
}

TEST_F(AlertTest, ClicksAreReportedAndTheCloseButtonCloses)
{
    DesktopAlert* a = stoppedAlert(QStringLiteral("Uyari (1)"), QStringLiteral("Yeni sipariş"));
    a->popup();
    QSignalSpy message(a, &DesktopAlert::messageClicked);
    QSignalSpy any(a, &DesktopAlert::clicked);
    auto* text = a->findChild<QLabel*>(QStringLiteral("lblMesaj"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Yeni sipariş"));
    EXPECT_EQ(a->findChild<QLabel*>(QStringLiteral("lblBaslik"))->text(), QStringLiteral("Uyari (1)"));
    QTest::mouseClick(text, Qt::LeftButton);
    EXPECT_EQ(message.count(), 1);
    EXPECT_EQ(any.count(), 1);
    QTest::mouseClick(a->findChild<QLabel*>(QStringLiteral("lblBaslik")), Qt::LeftButton);
    EXPECT_EQ(message.count(), 1);
    EXPECT_EQ(any.count(), 2);
    EXPECT_EQ(a->phase(), DesktopAlert::Phase::FadingIn); // a click does not end it

    QPointer<DesktopAlert> p = a;
    QTest::mouseClick(a->findChild<QWidget*>(QStringLiteral("btnKapat")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
}
