// The port check window: a plain TCP connect to the service port and the SQL port.
#include "common/ProgramSetup.h"
#include "login/Transfer.h"

#include <QLabel>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

TEST(PortKontrol, ShowsWhichPortsAnswer)
{
    QTcpServer sql;
    ASSERT_TRUE(sql.listen(QHostAddress::LocalHost));
    ProgramSetup::Install i = ProgramSetup::forPersona(server::demo::kCustomer);
    i.host = QStringLiteral("127.0.0.1");
    i.port = sql.serverPort();
    ProgramSetup p(i);

    TfrmTransfer frm(*p.ctx);
    frm.show();
    // The check finishes only while events are processed, so qWaitFor polls for up to ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm.KontrolBitti(); }, 10000));
    EXPECT_TRUE(frm.SqlPortAcik());
    EXPECT_TRUE(frm.imgSqlPort->property("acik").toBool());
    EXPECT_EQ(frm.lblQorPort->text(), QStringLiteral("QOR Port"));
    EXPECT_EQ(frm.lblSqlPort->text(), QStringLiteral("SQL Port"));
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Port Kontrol"));

    // Once the listener closes, nothing accepts on that port, so a second check must report it
    // closed, in the state and the image property alike.
    sql.close();
    frm.Kontrol();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm.KontrolBitti(); }, 10000));
    EXPECT_FALSE(frm.SqlPortAcik());
    EXPECT_FALSE(frm.imgSqlPort->property("acik").toBool());
}

TEST(PortKontrol, UnreadableAddressCountsAsClosed)
{
    ProgramSetup::Install i = ProgramSetup::forPersona(server::demo::kCustomer);
    i.writeSettings = false;
    ProgramSetup p(i);
    writeFileBytes(p.path(QStringLiteral("Ayarlar.ini")), "[Connect]\r\nHost=bozuk!!\r\nPort=bozuk!!\r\n");
    TfrmTransfer frm(*p.ctx);
    frm.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frm.KontrolBitti(); }, 10000));
    EXPECT_FALSE(frm.QorPortAcik());
    EXPECT_FALSE(frm.SqlPortAcik());
}
