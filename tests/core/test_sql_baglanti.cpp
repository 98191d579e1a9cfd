// The connection string of a SQL Server session: any character of a login reaches the server, and
// the build's TLS options reach the ODBC driver in its own words. The real connects go through
// unixODBC and FreeTDS to a local listener that speaks the first steps of the TDS login.
#include "common/LocalTdsServer.h"
#include "common/ProgramSetup.h"
#include "common/QtPrinters.h"
#include "core/util/Sifreleme.h"
#include "db/OdbcBackend.h"
#include "db/Session.h"

#include <gtest/gtest.h>

namespace {

util::BuildSettings tls(const char* encrypt, const char* trust)
{
    util::BuildSettings b = testBuildSettings();
    b.odbcEncrypt = QString::fromLatin1(encrypt);
    b.odbcTrustServerCertificate = QString::fromLatin1(trust);
    return b;
}

// Connects through FreeTDS; the listener hangs up after the login record, so the connect fails.
void connectFreeTds(const QString& connectionString)
{
    db::Session s;
    s.setOdbcDriver(QStringLiteral("FreeTDS"));
    s.setConnectionTimeout(3);
    EXPECT_THROW(s.open(connectionString), db::DbError);
}

} // namespace

TEST(SqlBaglantiMetni, HostileLoginValuesReachSqlServerWhole)
{
    LocalTdsServer server;
    ASSERT_NE(server.port(), 0);
    const QString sunucu = QStringLiteral("127.0.0.1,%1").arg(server.port());
    const QString hostile[] = {
        QStringLiteral("p;w=}{\"'x"), QStringLiteral("x}y"), QStringLiteral("{b"), QStringLiteral("a=b;"),
        QStringLiteral("Şifre;İ"), QStringLiteral("p;Data Source=10.9.9.9,1"), QStringLiteral("Gizli-Parola9"),
    };
    const util::BuildSettings build = testBuildSettings();
    for (const QString& sifre : hostile) {
        const int before = int(server.attempts().size());
        connectFreeTds(SqlBaglantiMetni(build, QStringLiteral("liste;1"), QStringLiteral("LİSTE={x}"), sunucu, sifre,
                                        QStringLiteral("C00001.t1.v1.0.0.1")));
        const QList<LocalTdsServer::Attempt> attempts = server.waitForAttempts(before + 1);
        ASSERT_EQ(attempts.size(), before + 1) << sifre.toStdString();
        ASSERT_TRUE(attempts.back().login.has_value()) << sifre.toStdString();
        const LocalTdsServer::Login& l = *attempts.back().login;
        EXPECT_EQ(l.password, sifre);
        EXPECT_EQ(l.user, QStringLiteral("liste;1"));
        EXPECT_EQ(l.database, QStringLiteral("LİSTE={x}"));
        EXPECT_EQ(l.application, QStringLiteral("C00001.t1.v1.0.0.1"));
    }
}

TEST(SqlBaglantiMetni, TlsSettingsReachTheDriver)
{
    LocalTdsServer server;
    ASSERT_NE(server.port(), 0);
    const QString sunucu = QStringLiteral("127.0.0.1,%1").arg(server.port());
    struct Case {
        const char* encrypt;
        const char* trust;
        const char* inString;       // in the system's string
        int preloginEncryption;     // what FreeTDS asks the server for
    } cases[] = {
        {"", "", nullptr, LocalTdsServer::EncryptOff},
        {"yes", "no", ";Use Encryption for Data=True;Trust Server Certificate=False", LocalTdsServer::EncryptOn},
        {"no", "yes", ";Use Encryption for Data=False;Trust Server Certificate=True", LocalTdsServer::EncryptOff},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString cs = SqlBaglantiMetni(tls(c.encrypt, c.trust), QStringLiteral("liste"), QStringLiteral("LISTE"),
                                            sunucu, QStringLiteral("p"), QStringLiteral("banner"));
        if (c.inString)
            EXPECT_TRUE(cs.endsWith(QStringLiteral("Application Name=banner") + QString::fromLatin1(c.inString))) << cs.toStdString();
        else
            EXPECT_TRUE(cs.endsWith(QStringLiteral("Application Name=banner"))) << cs.toStdString();
        connectFreeTds(cs);
        const QList<LocalTdsServer::Attempt> attempts = server.waitForAttempts(++n);
        ASSERT_EQ(attempts.size(), n) << c.encrypt;
        EXPECT_EQ(attempts.back().encryption, c.preloginEncryption) << c.encrypt;
        // A client that demands encryption stops when the server offers none: no login in clear.
        EXPECT_EQ(attempts.back().login.has_value(), c.preloginEncryption != LocalTdsServer::EncryptOn);
    }
}

// The program's own session: a password that would once have ended the value early (and named
// another data source) logs in on the installed database.
TEST(SqlBaglantiMetni, TheProgramLogsInWithAPasswordFullOfSeparators)
{
    ProgramSetup p;
    const QString anahtar = p.ctx->Properties().Anahtar();
    p.ctx->Properties().FPassword = util::KimlikSifrele(QStringLiteral("x;Data Source=/yok/LISTE.db,1;y=\"'{}"), anahtar,
                                                        p.ctx->kodSayfasi());
    p.takeTerminalIdentity();
    EXPECT_EQ(p.dm->KullaniciGirisTest(QStringLiteral("C00001"), QStringLiteral("bayi123"), p.install.girisSekli, false),
              TDataListeModul::grKabul);
    const db::ConnectionString cs = db::ConnectionString::parse(p.dm->dbSirket->connectionString());
    EXPECT_EQ(cs.password, QStringLiteral("x;Data Source=/yok/LISTE.db,1;y=\"'{}"));
    EXPECT_EQ(cs.host(), p.db.path());
    EXPECT_EQ(db::ConnectionString::parse(p.dm->BannerConnection()).password, cs.password);
}
