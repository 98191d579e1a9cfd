// Network probes against a real local HTTP server.
#include "common/QtPrinters.h"
#include "common/LocalHttpServer.h"
#include "core/util/Internet.h"

#include <gtest/gtest.h>

namespace {

// A fresh LocalHttpServer is built for each test with six routes: a plain 200, both redirect
// codes, a 404, a 500, and "/elsewhere", which is a redirect target that itself answers 404.
class AdresErisilebilir : public ::testing::Test {
protected:
    LocalHttpServer server;
    void SetUp() override
    {
        server.route("/ok", 200, "hello");
        // "/moved" points at a 404 page. So a true result for "/moved" can only come from the 302
        // answer itself, not from following the redirect.
        server.route("/moved", 302, {}, {{"Location", "/elsewhere"}});
        // The 301 target "/ok" answers 200, yet "/gone" is expected to be false. Among redirect
        // codes only 302 counts, and the target is never fetched.
        server.route("/gone", 301, {}, {{"Location", "/ok"}});
        server.route("/missing", 404);
        server.route("/error", 500);
        server.route("/elsewhere", 404);
    }
};

TEST_F(AdresErisilebilir, TrueOnlyFor200And302)
{
    struct Case { const char* path; bool expected; };
    // "/unknown" has no route, so whatever the server sends for an unrouted path must also give
    // false.
    for (Case c : {Case{"/ok", true}, Case{"/moved", true}, Case{"/missing", false}, Case{"/error", false},
                   Case{"/gone", false}, Case{"/unknown", false}})
        EXPECT_EQ(util::AdresErisilebilir(server.url(QLatin1String(c.path))), c.expected) << c.path;
}

TEST_F(AdresErisilebilir, SendsTheAgentAsksFreshAndDoesNotFollowRedirects)
{
    ASSERT_TRUE(util::AdresErisilebilir(server.url(QStringLiteral("/moved"))));
    const auto reqs = server.requests();
    // The server records every request it receives. A single entry proves the probe stopped at the
    // 302.
    ASSERT_EQ(reqs.size(), 1); // "/elsewhere" (404) was never asked for
    EXPECT_EQ(reqs[0].path, QByteArray("/moved"));
    // The exact user-agent text and the no-cache request header are checked byte for byte against
    // what the server received.
    EXPECT_EQ(reqs[0].headers.value("user-agent"), QByteArray("InetURL:/1.0"));
    EXPECT_EQ(reqs[0].headers.value("cache-control"), QByteArray("no-cache"));
}

TEST_F(AdresErisilebilir, AddressWithoutSchemeGetsHttp)
{
    // A bare "host:port/path" is probed as http, and the second call shows the scheme is matched
    // without regard to case.
    EXPECT_TRUE(util::AdresErisilebilir(QStringLiteral("127.0.0.1:%1/ok").arg(server.port())));
    EXPECT_TRUE(util::AdresErisilebilir(QStringLiteral("HTTP://127.0.0.1:%1/ok").arg(server.port())));
}

TEST_F(AdresErisilebilir, ClosedPortAndBadAddressesAreFalse)
{
    // Refused at once: the call returns (the connect timeout is short in any case).
    EXPECT_FALSE(util::AdresErisilebilir(QStringLiteral("http://127.0.0.1:%1/").arg(LocalHttpServer::closedPort())));
    // An empty address gives false without any request being made.
    EXPECT_FALSE(util::AdresErisilebilir(QString()));
    // "/ok" would answer 200 here, so the false result comes only from refusing the ftp scheme.
    EXPECT_FALSE(util::AdresErisilebilir(QStringLiteral("ftp://127.0.0.1:%1/ok").arg(server.port())));
}

TEST(PortAcik, OpenClosedAndInvalidPorts)
{
    LocalHttpServer server;
    EXPECT_TRUE(util::PortAcik(QStringLiteral("127.0.0.1"), server.port()));
    EXPECT_FALSE(util::PortAcik(QStringLiteral("127.0.0.1"), LocalHttpServer::closedPort()));
    // Port 0 and 70000 lie outside 1..65535 and give false, next to a real open port and a refused
    // one.
    EXPECT_FALSE(util::PortAcik(QStringLiteral("127.0.0.1"), 0));
    EXPECT_FALSE(util::PortAcik(QStringLiteral("127.0.0.1"), 70000));
    // An empty host gives false even for a port that is open.
    EXPECT_FALSE(util::PortAcik(QString(), server.port()));
}

TEST(DisIpAdresi, AddressFromThePlainTextService)
{
    LocalHttpServer server;
    // Surrounding spaces and the CRLF must be trimmed before the text is accepted as an address.
    server.route("/ip", 200, "  203.0.113.7\r\n");
    server.route("/page", 200, "<html><body>203.0.113.7</body></html>");
    server.route("/v6", 200, "2001:db8::1");
    EXPECT_EQ(util::DisIpAdresi(server.url(QStringLiteral("/ip"))), QStringLiteral("203.0.113.7"));
    EXPECT_EQ(util::DisIpAdresi(server.url(QStringLiteral("/v6"))), QStringLiteral("2001:db8::1"));
    // An HTML body that merely contains an address is rejected, so the whole trimmed body must be
    // the address.
    EXPECT_EQ(util::DisIpAdresi(server.url(QStringLiteral("/page"))), QString()); // not an address
    // This server has no "/missing" route, so any non-200 answer gives an empty string.
    EXPECT_EQ(util::DisIpAdresi(server.url(QStringLiteral("/missing"))), QString());
    EXPECT_EQ(util::DisIpAdresi(QStringLiteral("http://127.0.0.1:%1/").arg(LocalHttpServer::closedPort())), QString());
    EXPECT_EQ(util::DisIpAdresi(QString()), QString());
}

TEST(Indir, BodyOnlyForStatus200WithinTheLimit)
{
    LocalHttpServer server;
    server.route("/small", 200, QByteArray(1000, 'x'));
    server.route("/moved", 302, "moved", {{"Location", "/small"}});
    EXPECT_EQ(util::Indir(server.url(QStringLiteral("/small"))).value_or("?"), QByteArray(1000, 'x'));
    // The third argument is a byte limit. The 1000-byte body is over the limit of 999, so no value
    // is returned even with status 200.
    EXPECT_FALSE(util::Indir(server.url(QStringLiteral("/small")), 5000, 999).has_value());
    // A 302 that carries a body still yields nothing, because Indir neither follows it to "/small"
    // nor accepts any status but 200.
    EXPECT_FALSE(util::Indir(server.url(QStringLiteral("/moved"))).has_value());
    EXPECT_FALSE(util::Indir(server.url(QStringLiteral("/none"))).has_value());
}

TEST(Indir, SlowServerTimesOut)
{
    LocalHttpServer server;
    server.route("/slow", 200, "late");
    server.delay("/slow", 3000);
    // The second argument is the timeout. At 300 against the server's 3000 delay, the call gives
    // up and returns no value.
    EXPECT_FALSE(util::Indir(server.url(QStringLiteral("/slow")), 300).has_value());
}

} // namespace
