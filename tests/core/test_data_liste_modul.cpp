// The data module against a real reference database: the login check with its result codes,
// the session row it leaves, the reconnect check and the presence channel.
#include "common/ProgramSetup.h"
#include "common/QtPrinters.h"
#include "core/util/MakineKimligi.h"
#include "core/util/Ozet.h"
#include "core/util/Versiyon.h"
#include "db/Query.h"
#include "db/Session.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// Takes the terminal identity and logs in with the install's login mode and false as the last
// argument, returning the module's result code.
int girisYap(ProgramSetup& p, const QString& code, const QString& password)
{
    p.takeTerminalIdentity();
    return p.dm->KullaniciGirisTest(code, password, p.install.girisSekli, false);
}

// Reads the first value as text through the test's own database handle, not the module's session.
QString sql1(ProgramSetup& p, const QString& sql)
{
    return p.db.scalar(sql);
}

} // namespace

TEST(KullaniciGirisTest, ResultCodesFollowTheServersUsersTerminalsAndPasswords)
{
    struct Case {
        const char* what;
        Persona persona;
        const char* code;
        const char* password;
        const char* prepare;
        int expected;
    } cases[] = {
        {"accepted", kCustomer, "C00001", "bayi123", "", 0},
        {"code in other letter case", kCustomer, "c00001", "bayi123", "", 6},
        {"wrong password", kCustomer, "C00001", "Bayi123", "", 7},
        {"switched-off customer", kCustomer, "C00001", "bayi123", "UPDATE TB_CARISABIT SET AKTIF = 0 WHERE CARI_KOD = 'C00001'", 2},
        {"server without settings", kCustomer, "C00001", "bayi123", "DELETE FROM TB_AYARLAR", 3},
        {"no password for this terminal", kCustomer, "C00001", "bayi123", "UPDATE TB_CARISABIT SET sifre1 = NULL WHERE CARI_KOD = 'C00001'", 6},
        {"Turkish letters hash in the code page", kCustomerTerminal12, "C00002", "Güneş12", "", 0},
        {"salesman", kSalesman, "PLS01", "Plasiyer1", "", 0},
        {"salesman, wrong password", kSalesman, "PLS01", "plasiyer1", "", 7},
        {"unknown salesman", kSalesman, "PLS01", "Plasiyer1", "DELETE FROM tb_plasiyer WHERE plasiyer_giris_kodu = 'PLS01'", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramSetup p(c.persona);
        if (*c.prepare)
            p.db.exec(QString::fromUtf8(c.prepare));
        EXPECT_EQ(girisYap(p, QString::fromUtf8(c.code), QString::fromUtf8(c.password)), c.expected);
    }
}

// A code this install was not set up for gets 6 before any connection: the session stays closed
// and no TB_BAGLANTI row is written.
TEST(KullaniciGirisTest, RefusesAnotherCodeWithoutAskingTheServer)
{
    ProgramSetup p;
    EXPECT_EQ(girisYap(p, QStringLiteral("C00007"), QStringLiteral("x")), 6);
    EXPECT_FALSE(p.dm->dbSirket->isOpen());
    EXPECT_EQ(sql1(p, QStringLiteral("SELECT COUNT(*) FROM TB_BAGLANTI")), QStringLiteral("0"));
}

// A host that cannot be opened gives code 1 and leaves the session closed.
TEST(KullaniciGirisTest, UnreachableDatabaseIsCode1)
{
    ProgramSetup::Install i = ProgramSetup::forPersona(kCustomer);
    i.host = QStringLiteral("/no/such/folder/liste.db");
    ProgramSetup p(i);
    EXPECT_EQ(girisYap(p, QStringLiteral("C00001"), QStringLiteral("bayi123")), 1);
    EXPECT_FALSE(p.dm->dbSirket->isOpen());
}

TEST(KullaniciGirisTest, NoRowIsCode8AndOtherServerCodesPassThrough)
{
    // The login procedure is replaced: a body that returns no row gives 8, and a row carrying 9
    // passes 9 through unchanged.
    const std::pair<std::function<void(db::ProcCall&)>, int> cases[] = {
        {[](db::ProcCall&) {}, 8},
        {[](db::ProcCall& c) { c.addResult(customerLoginRow(9)); }, 9},
    };
    for (const auto& [body, expected] : cases) {
        ProgramSetup p;
        db::ProcedureDef def = *p.reference->findProcedure(QStringLiteral("ap_LoginKontrolNew"));
        def.body = body;
        p.env->override(def);
        EXPECT_EQ(girisYap(p, QStringLiteral("C00001"), QStringLiteral("bayi123")), expected);
    }
}

// A customer login fills the user as a non-salesman with no salesman code of its own and the
// customer's salesman from TB_CARISABIT. The session's application name is code, terminal and
// version, e.g. C00001.t1.v followed by the version. The same text, the machine identifiers and
// both addresses go into the new TB_BAGLANTI row.
TEST(KullaniciGirisTest, CustomerLoginFillsTheUserAndLeavesASessionRowWithTheMachine)
{
    ProgramSetup p;
    ASSERT_EQ(girisYap(p, QStringLiteral("C00001"), QStringLiteral("bayi123")), 0);
    const TProgramUser& u = p.ctx->ProgramUser();
    EXPECT_EQ(u.KullaniciTipi, 0);
    EXPECT_EQ(u.Plasiyermi, QStringLiteral("H"));
    EXPECT_TRUE(u.PlasiyerKodu.isEmpty());
    EXPECT_EQ(u.CariPlasiyerKodu, sql1(p, QStringLiteral("SELECT PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD = 'C00001'")));
    EXPECT_FALSE(u.CariPlasiyerKodu.isEmpty());
    EXPECT_EQ(p.ctx->Properties().KDatabase, p.ctx->Properties().VeritabaniCoz());

    const QString version = util::ProgramVersiyonu();
    EXPECT_EQ(p.dm->dbSirket->applicationName(), QStringLiteral("C00001.t1.v") + version);
    ASSERT_GT(p.dm->BaglantiID, 0);
    auto column = [&](const char* name) {
        return sql1(p, QStringLiteral("SELECT %1 FROM TB_BAGLANTI WHERE BAGLANTIID = %2").arg(QLatin1String(name)).arg(p.dm->BaglantiID));
    };
    EXPECT_EQ(column("UYGULAMA"), QStringLiteral("C00001.t1.v") + version);
    EXPECT_EQ(column("VERSIYON"), version);
    EXPECT_EQ(column("SONUC"), QStringLiteral("0"));
    EXPECT_EQ(column("HDDID"), QStringLiteral("WD-WCC4N0123456"));
    EXPECT_EQ(column("CPUID"), util::MakineKimligi(*p.machineIds));
    EXPECT_EQ(column("PRODUCTID"), QStringLiteral("00330-80000-00000-AA123"));
    EXPECT_EQ(column("WANIP"), QStringLiteral("203.0.113.7"));
    EXPECT_EQ(column("LANIP"), QStringLiteral("192.168.1.20"));
}

// Salesman and staff logins are recorded on terminal 1 although the install says 7. Type, customer
// restriction, salesman code and the order-message flag come from their tb_plasiyer row, and the
// flag is true only for the text 1.
TEST(KullaniciGirisTest, SalesmanAndStaffAreRecordedOnTerminal1WithTheirRights)
{
    for (const Persona& persona : {kSalesman, kStaff}) {
        SCOPED_TRACE(persona.code);
        ProgramSetup::Install i = ProgramSetup::forPersona(persona);
        i.terminalNo = 7;
        ProgramSetup p(i);
        const QString code = QString::fromUtf8(persona.code);
        ASSERT_EQ(girisYap(p, code, QString::fromUtf8(persona.password)), 0);
        const TProgramUser& u = p.ctx->ProgramUser();
        const QString where = QStringLiteral(" FROM tb_plasiyer WHERE plasiyer_giris_kodu = '%1'").arg(code);
        EXPECT_EQ(u.TerninalNo, 1);
        EXPECT_EQ(u.Plasiyermi, QStringLiteral("E"));
        EXPECT_EQ(u.PlasiyerKodu, code);
        EXPECT_EQ(QString::number(u.KullaniciTipi), sql1(p, QStringLiteral("SELECT KULLANICITIPI") + where));
        EXPECT_EQ(u.PlasiyerCariKisit, QStringList{sql1(p, QStringLiteral("SELECT PLSKISIT") + where)});
        EXPECT_EQ(u.CariPlasiyerKodu, sql1(p, QStringLiteral("SELECT PLASIYER_KODU") + where));
        EXPECT_EQ(u.SiparisMessage, sql1(p, QStringLiteral("SELECT SIPARIS_MESSAGE") + where) == QLatin1String("1"));
        EXPECT_TRUE(u.SiparisGecebilme);
        // The connection was opened before the number changed.
        EXPECT_EQ(p.dm->dbSirket->applicationName(), code + QStringLiteral(".t7.v") + util::ProgramVersiyonu());
    }
}

TEST(KullaniciGirisTest, FailingLoginProcedureReachesTheCaller)
{
    ProgramSetup p;
    // The procedure fails with a server message; the login call turns it into no code and lets the
    // DbError out with the message inside.
    p.faults().failProcedure(p.db.path(), QStringLiteral("ap_LoginKontrolNew"), QStringLiteral("Sunucu meşgul"));
    p.takeTerminalIdentity();
    try {
        p.dm->KullaniciGirisTest(QStringLiteral("C00001"), QStringLiteral("bayi123"), 1, false);
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Sunucu meşgul"))) << e.message().toStdString();
    }
}

// After the drop a query throws. BaglantiKontrol reopens the session and returns true without any
// dialog or AnaFormuKapat, and a new query on the same session works.
TEST(BaglantiKontrol, ReopensALostSessionSilently)
{
    ProgramSetup p;
    ASSERT_EQ(girisYap(p, QStringLiteral("C00001"), QStringLiteral("bayi123")), 0);
    p.faults().dropConnection(p.db.path());
    db::Query q(*p.dm->dbSirket, QStringLiteral("SELECT COUNT(*) FROM TB_CARISABIT"));
    EXPECT_THROW(q.open(), db::DbError);

    QSignalSpy kapat(p.dm.get(), &TDataListeModul::AnaFormuKapat);
    EXPECT_TRUE(p.dm->BaglantiKontrol());
    EXPECT_TRUE(p.dialogs->records().isEmpty());
    EXPECT_EQ(kapat.count(), 0);
    db::Query again(*p.dm->dbSirket, QStringLiteral("SELECT COUNT(*) FROM TB_CARISABIT"));
    EXPECT_GT(again.open().value(0, 0).toInt(), 0);
}

// With the server kept down the check returns false, shows one message of kind 1, clears
// GirisBasarili and emits AnaFormuKapat once.
TEST(BaglantiKontrol, EndsTheRunWhenTheServerStaysDown)
{
    ProgramSetup p;
    ASSERT_EQ(girisYap(p, QStringLiteral("C00001"), QStringLiteral("bayi123")), 0);
    p.ctx->GirisBasarili = true;
    p.faults().setServerDown(p.db.path(), true);
    QSignalSpy kapat(p.dm.get(), &TDataListeModul::AnaFormuKapat);
    EXPECT_FALSE(p.dm->BaglantiKontrol());
    EXPECT_EQ(p.dialogs->messages(), QStringList{QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz")});
    EXPECT_EQ(p.dialogs->messageKinds(), QList<int>{1});
    EXPECT_FALSE(p.ctx->GirisBasarili);
    EXPECT_EQ(kapat.count(), 1);
}

namespace {

// The presence service: accepts connections and collects the lines it receives.
class PresenceService {
public:
    // Listens on a free local port. Each accepted socket is counted and kept in last, and every
    // complete line it receives is appended with its line end.
    PresenceService()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                last = s;
                ++connections;
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
                    while (s->canReadLine())
                        lines << QString::fromUtf8(s->readLine());
                });
            }
        });
    }
    // Runs the event loop until n lines have arrived or 3000 ms pass, returning false on time-out.
    bool waitLines(int n) { return QTest::qWaitFor([&] { return lines.size() >= n; }, 3000); }

    QTcpServer server;
    QTcpSocket* last = nullptr;
    QStringList lines;
    int connections = 0;
};

} // namespace

// AppUserKontrol sends the announcement once: user code, terminal, version and CRLF. While
// connected each tick sends PNG. After the service drops the socket and the client reaches the
// unconnected state, the next tick connects anew and announces again rather than pinging.
TEST(PresenceChannel, AnnouncesThenPingsAndAnnouncesAgainAfterADrop)
{
    PresenceService service;
    ProgramSetup::Install i = ProgramSetup::forPersona(kCustomer);
    i.host = QStringLiteral("127.0.0.1");
    ProgramSetup p(i);
    // QORHost is turned off here, because while it is on the channel makes no connection, as the
    // silent test shows.
    p.ctx->Properties().QORHost = false;
    p.dm->setServisPortu(service.server.serverPort());
    TProgramUser& u = p.ctx->ProgramUser();
    u.CariKodu = QStringLiteral("C00001");
    u.Plasiyermi = QStringLiteral("H");
    u.TerninalNo = 3;
    const QString announcement = QStringLiteral("C00001.t3.v") + util::ProgramVersiyonu() + QStringLiteral("\r\n");

    p.dm->AppUserKontrol();
    ASSERT_TRUE(service.waitLines(1));
    EXPECT_EQ(service.lines[0], announcement);

    p.dm->tmrKontrolTimer();
    ASSERT_TRUE(service.waitLines(2));
    EXPECT_EQ(service.lines[1], QStringLiteral("PNG\r\n"));

    // The service drops us: the next tick connects and announces again.
    service.last->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.dm->TCPClient->state() == QAbstractSocket::UnconnectedState; }, 3000));
    p.dm->tmrKontrolTimer();
    ASSERT_TRUE(service.waitLines(3));
    EXPECT_EQ(service.lines[2], announcement);
    EXPECT_EQ(service.connections, 2);
}

// A salesman announces his own salesman code, not the customer code also set on the user.
TEST(PresenceChannel, SalesmanAnnouncesHisOwnCode)
{
    PresenceService service;
    ProgramSetup::Install i = ProgramSetup::forPersona(kSalesman);
    i.host = QStringLiteral("127.0.0.1");
    ProgramSetup p(i);
    p.ctx->Properties().QORHost = false;
    p.dm->setServisPortu(service.server.serverPort());
    TProgramUser& u = p.ctx->ProgramUser();
    u.Plasiyermi = QStringLiteral("E");
    u.PlasiyerKodu = QStringLiteral("PLS01");
    u.CariKodu = QStringLiteral("C00001");
    u.TerninalNo = 1;
    p.dm->AppUserKontrol();
    ASSERT_TRUE(service.waitLines(1));
    EXPECT_EQ(service.lines[0], QStringLiteral("PLS01.t1.v") + util::ProgramVersiyonu() + QStringLiteral("\r\n"));
}

// QORHost is on after setup, and then neither call connects. With it off and a port nothing
// listens on, the failed connects raise no dialog.
TEST(PresenceChannel, StaysSilentWhileQorHostIsOnAndSurvivesAMissingService)
{
    PresenceService service;
    ProgramSetup::Install i = ProgramSetup::forPersona(kCustomer);
    i.host = QStringLiteral("127.0.0.1");
    ProgramSetup p(i);
    p.dm->setServisPortu(service.server.serverPort());
    ASSERT_TRUE(p.ctx->Properties().QORHost);
    p.dm->AppUserKontrol();
    p.dm->tmrKontrolTimer();
    QTest::qWait(100);
    EXPECT_EQ(service.connections, 0);
    EXPECT_EQ(p.dm->TCPClient->state(), QAbstractSocket::UnconnectedState);

    // Nothing listens: every tick fails quietly.
    p.ctx->Properties().QORHost = false;
    p.dm->setServisPortu(LocalHttpServer::closedPort());
    p.dm->AppUserKontrol();
    QTest::qWait(100);
    p.dm->tmrKontrolTimer();
    QTest::qWait(100);
    EXPECT_TRUE(p.dialogs->records().isEmpty());
}

// Lists open sessions of customers whose salesman is the user's CariPlasiyerKodu. The one login
// gives one row with the address, terminal and version stored at login. Another salesman code
// gives none, and after ap_Logout stamps CIKIS_ZAMANI the customer drops out too.
TEST(OnlineMusteri, ListsTheSalesmansCustomersWithAnOpenSession)
{
    ProgramSetup p;
    ASSERT_EQ(girisYap(p, QStringLiteral("C00001"), QStringLiteral("bayi123")), 0);
    const QString pls = p.ctx->ProgramUser().CariPlasiyerKodu;

    db::RowSet r = p.dm->OnlineMusteriler();
    ASSERT_EQ(r.rowCount(), 1);
    r.first();
    EXPECT_EQ(r.asString(QStringLiteral("cari_kod")), QStringLiteral("C00001"));
    EXPECT_EQ(r.asString(QStringLiteral("UIP")), QStringLiteral("203.0.113.7"));
    EXPECT_EQ(r.asInt(QStringLiteral("UTERM")), 1);
    EXPECT_EQ(r.asString(QStringLiteral("UVERSIYON")), util::ProgramVersiyonu());
    for (const char* col : {"cari_isim", "SORGU_SAYISI", "AKTIF_SURE", "UTIME", "PERIOD"})
        EXPECT_TRUE(r.hasColumn(QString::fromLatin1(col))) << col;

    p.ctx->ProgramUser().CariPlasiyerKodu = QStringLiteral("BASKA");
    EXPECT_TRUE(p.dm->OnlineMusteriler().isEmpty());
    // The salesman code is put back so the empty result after logout comes from the logout alone.
    p.ctx->ProgramUser().CariPlasiyerKodu = pls;

    // Logged out: no longer online.
    db::Query logout(*p.dm->dbSirket, QStringLiteral("exec ap_Logout :ID"));
    logout.bind(QStringLiteral("ID"), p.dm->BaglantiID);
    logout.execute();
    EXPECT_TRUE(p.dm->OnlineMusteriler().isEmpty());
    EXPECT_FALSE(sql1(p, QStringLiteral("SELECT CIKIS_ZAMANI FROM TB_BAGLANTI WHERE BAGLANTIID = %1").arg(p.dm->BaglantiID)).isEmpty());
}

// The banner connection string names the same database with application name banner, port 2500 and
// the user name KullaniciAdiCoz returns, and a separate session can open it.
TEST(BannerConnection, OpensTheSameDatabaseUnderItsOwnName)
{
    ProgramSetup p;
    const db::ConnectionString cs = db::ConnectionString::parse(p.dm->BannerConnection());
    EXPECT_EQ(cs.applicationName, QStringLiteral("banner"));
    EXPECT_EQ(cs.host(), p.db.path());
    EXPECT_EQ(cs.port(), 2500);
    EXPECT_EQ(cs.userId, p.ctx->Properties().KullaniciAdiCoz());
    db::Session banner(p.env);
    banner.open(p.dm->BannerConnection());
    EXPECT_TRUE(banner.isOpen());
}
