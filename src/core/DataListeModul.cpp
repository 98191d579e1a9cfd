/*
 * Holds the program's database sessions and its presence channel. The constructor creates the
 * company session and the ERP session, the TCP socket and a keep-alive timer, then registers the
 * module in the context, which is how SirketOturumu reaches the company session.
 * KullaniciGirisTest builds the connection string from the deciphered properties, opens dbSirket,
 * runs the login query and copies its row into the program user. BaglantiKontrol later reopens
 * that session and ends the program when it cannot. AppUserKontrol starts a non-blocking connect
 * whose connected signal sends the announcement line, and each timer tick either pings a live
 * channel or reconnects.
 */
#include "core/DataListeModul.h"

#include "core/AppContext.h"
#include "core/sql/Login.h"
#include "core/util/Base64.h"
#include "core/util/BuildSettings.h"
#include "core/util/Internet.h"
#include "core/util/MakineKimligi.h"
#include "core/util/Ozet.h"
#include "core/util/Versiyon.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Session.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>
#include <QWidget>

TDataListeModul::TDataListeModul(AppContext& ctx, std::shared_ptr<const db::EmbeddedEnvironment> env,
                                 QObject* parent)
    : QObject(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("DataListeModul"));
    dbSirket = new db::Session(env, this);
    dbSirket->setObjectName(QStringLiteral("dbSirket"));
    dbNetsis = new db::Session(env, this);
    dbNetsis->setObjectName(QStringLiteral("dbNetsis"));
    for (db::Session* s : {dbSirket, dbNetsis}) {
        s->setConnectionTimeout(5);
        s->setCommandTimeout(5);
        // An empty odbcDriver in the build leaves the session's own driver choice in place.
        if (!ctx.build().odbcDriver.isEmpty())
            s->setOdbcDriver(ctx.build().odbcDriver);
    }

    TCPClient = new QTcpSocket(this);
    TCPClient->setObjectName(QStringLiteral("TCPClient"));
    connect(TCPClient, &QTcpSocket::connected, this, &TDataListeModul::onConnected);
    // A broken channel is dropped; the next tick announces the user again.
    connect(TCPClient, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        duyuruBekliyor_ = false;
        TCPClient->abort();
    });

    tmrKontrol = new QTimer(this);
    tmrKontrol->setObjectName(QStringLiteral("tmrKontrol"));
    // The interval is set here but the timer is not started.
    tmrKontrol->setInterval(KontrolAraligi);
    connect(tmrKontrol, &QTimer::timeout, this, &TDataListeModul::tmrKontrolTimer);

    // The destructor unregisters only if this module is still the registered one, so a module
    // registered after it is left in place.
    ctx_.setDataListeModul(this);
}

TDataListeModul::~TDataListeModul()
{
    if (ctx_.DataListeModul() == this)
        ctx_.setDataListeModul(nullptr);
}

QString TDataListeModul::UygulamaAdi(const QString& kullaniciKodu) const
{
    // For user code "ABC" on terminal 3 this gives "ABC.t3.v" followed by the program version.
    return kullaniciKodu + QStringLiteral(".t") + QString::number(ctx_.ProgramUser().TerninalNo)
        + QStringLiteral(".v") + util::ProgramVersiyonu();
}

db::Session& SirketOturumu(AppContext& ctx)
{
    TDataListeModul* dm = ctx.DataListeModul();
    // Throws a connection-kind error instead of returning null, so callers treat a missing module
    // like a lost connection.
    if (!dm || !dm->dbSirket)
        throw db::DbError(QStringLiteral("Veritabanı bağlantısı yok."), db::DbError::Kind::Connection);
    return *dm->dbSirket;
}

QString SqlBaglantiMetni(const util::BuildSettings& build, const QString& kullanici, const QString& veritabani,
                         const QString& sunucu, const QString& sifre, const QString& uygulama)
{
    db::ConnectionString cs = db::ConnectionString::sqlServer(kullanici, veritabani, sunucu, sifre, uygulama);
    // Only the exact lowercase values "yes", "no" and "strict" change the encryption; any other
    // value keeps what ConnectionString::sqlServer set.
    if (build.odbcEncrypt == QLatin1String("yes"))
        cs.encrypt = db::SqlEncrypt::Mandatory;
    else if (build.odbcEncrypt == QLatin1String("no"))
        cs.encrypt = db::SqlEncrypt::Optional;
    else if (build.odbcEncrypt == QLatin1String("strict"))
        cs.encrypt = db::SqlEncrypt::Strict;
    // An empty setting leaves trustServerCertificate untouched; any non-empty value other than
    // "yes" sets it false.
    if (!build.odbcTrustServerCertificate.isEmpty())
        cs.trustServerCertificate = build.odbcTrustServerCertificate == QLatin1String("yes");
    return cs.toString();
}

QString TDataListeModul::BaglantiMetni(const QString& applicationName) const
{
    const TProperties& p = ctx_.Properties();
    // The data source joins host and port with a comma: host "db" and port 1433 give "db,1433".
    return SqlBaglantiMetni(ctx_.build(), p.KullaniciAdiCoz(), p.VeritabaniCoz(),
                            p.HostName() + QLatin1Char(',') + QString::number(p.Port()), p.SifreCoz(), applicationName);
}

QString TDataListeModul::BannerConnection() const
{
    return BaglantiMetni(QStringLiteral("banner"));
}

QString TDataListeModul::NetsisBaglantiMetni() const
{
    // An embedded session reuses its own connection string with only the application name changed,
    // so dbNetsis opens the same database.
    if (dbSirket->isOpen() && dbSirket->isEmbedded()) {
        db::ConnectionString cs = db::ConnectionString::parse(dbSirket->connectionString());
        cs.applicationName = QStringLiteral("B2B");
        return cs.toString();
    }
    const TProperties& p = ctx_.Properties();
    // Otherwise the ERP host, login, password and company database come from the vt properties and
    // AktarimSirketi.
    return SqlBaglantiMetni(ctx_.build(), p.vtUserName, p.AktarimSirketi, p.vtHostName, p.vtPassword,
                            QStringLiteral("B2B"));
}

bool TDataListeModul::NetsisBaglantisiAc()
{
    // An open ERP session is reused, so the connection is made once, on first need.
    if (dbNetsis->isOpen())
        return true;
    try {
        dbNetsis->open(NetsisBaglantiMetni());
    } catch (const std::exception& e) {
        // A DbError supplies its own message; any other exception contributes its what() text.
        const auto* d = dynamic_cast<const db::DbError*>(&e);
        ctx_.MesajGoster(QStringLiteral("Netsis Server'e bağlanamadı !...") + (d ? d->message() : QString::fromUtf8(e.what())),
                         util::mtDikkat);
        return false;
    }
    return true;
}

int TDataListeModul::KullaniciGirisTest(const QString& KullaniciKodu, const QString& KullaniciSifre,
                                        int KullaniciTipi, bool Kontrol)
{
    TProgramUser& user = ctx_.ProgramUser();
    TProperties& props = ctx_.Properties();

    // Only the code this terminal is registered to may log in here (exact comparison).
    if (!Kontrol && KullaniciKodu != user.KullaniciKodu)
        return grTerminalYetkisiz;

    const QString uygulama = UygulamaAdi(KullaniciKodu);
    // KDatabase is set before the connect, so it holds the deciphered database name even when the
    // open below fails.
    props.KDatabase = props.VeritabaniCoz();

    // A previous session is closed first, so each attempt connects with the new user's application
    // name.
    if (dbSirket->isOpen())
        dbSirket->close();
    try {
        const QString cs = BaglantiMetni(uygulama);
        QCoreApplication::processEvents(); // lets the wait window paint before the connect blocks
        dbSirket->open(cs);
    } catch (const std::exception&) {
        return grBaglantiYok;
    }

    const liste::MachineIds& ids = ctx_.machineIds();
    // Errors of the query itself are not caught here and reach the caller.
    db::Query q(*dbSirket, QString::fromUtf8(sql::login::KullaniciGirisTest));
    q.bind(QStringLiteral("GIRISKODU"), KullaniciKodu);
    // The password is sent as an MD5 hex digest computed with the context's code page, not as
    // typed.
    q.bind(QStringLiteral("PASS"), util::Md5Hex(KullaniciSifre, ctx_.kodSayfasi()));
    q.bind(QStringLiteral("TERMINALNO"), user.TerninalNo);
    q.bind(QStringLiteral("ISPLASIYER"), KullaniciTipi == gsPlasiyer);
    q.bind(QStringLiteral("ISKONTROL"), Kontrol);
    // The machine identifiers and both addresses go to the procedure with the credentials; the
    // outside address is asked of the build's public-IP service.
    q.bind(QStringLiteral("HDDID"), util::DiskSeriNo(ids));
    q.bind(QStringLiteral("CPUID"), util::MakineKimligi(ids));
    q.bind(QStringLiteral("PRODUCTID"), ids.productId());
    q.bind(QStringLiteral("WANIP"), util::DisIpAdresi(ctx_.build().publicIpService));
    q.bind(QStringLiteral("LANIP"), ids.localIp());
    db::RowSet r = q.open();
    // With no row the result is grSatirYok (8) and the program user is left as it was.
    if (!r.first())
        return grSatirYok;

    // The record is filled whatever SONUC says; the caller decides by the code.
    const int sonuc = r.asInt(QStringLiteral("SONUC"));
    // A customer login clears the representative fields and takes the account's status,
    // representative code and cargo-limit switch from the row.
    if (KullaniciTipi != gsPlasiyer) {
        user.KullaniciTipi = 0;
        user.Durumu = r.asString(QStringLiteral("CARIDURUM"));
        user.Plasiyermi = QStringLiteral("H");
        user.PlasiyerKodu.clear();
        user.CepIsk = false;
        user.CariPlasiyerKodu = r.asString(QStringLiteral("PLSKODU"));
        user.KargoLimitAktif = r.asBool(QStringLiteral("IS_KARGOLIMIT"));
    } else {
        user.TicarisetUser = r.asString(QStringLiteral("NETSISADI"));
        user.TicarisetPassword = util::Base64Coz(r.asString(QStringLiteral("NETSISFIFRE")), ctx_.kodSayfasi());
        user.Plasiyermi = QStringLiteral("E");
        user.PlasiyerKodu = KullaniciKodu;
        // A representative login records terminal 1 and may always pass orders.
        user.TerninalNo = 1;
        user.KullaniciTipi = r.asInt(QStringLiteral("KULLANICITIPI"));
        // PLSKISIT is appended to whatever PlasiyerCariKisit already holds.
        user.PlasiyerCariKisit.append(r.asString(QStringLiteral("PLSKISIT")));
        user.CariPlasiyerKodu = r.asString(QStringLiteral("PLSKODU"));
        user.CepIsk = r.asBool(QStringLiteral("ISK_ISACTIVE"));
        user.CepIskKisit = r.asBool(QStringLiteral("ISKKISIT_ISACTIVE"));
        user.SiparisMessage = r.asBool(QStringLiteral("SIPARIS_MESSAGE"));
        user.PosMessage = r.asBool(QStringLiteral("POS_MESSAGE"));
        user.IsOzelFiyat = r.asBool(QStringLiteral("ISOZELFIYAT"));
        user.SiparisGecebilme = true;
    }
    // These fields and the connection id are taken in both login modes; BaglantiID is overwritten
    // by every login that returns a row.
    user.bYedek = r.asBool(QStringLiteral("BYEDEK"));
    user.FYedek = r.asDouble(QStringLiteral("FYEDEK"));
    user.SYedek = r.asString(QStringLiteral("SYEDEK"));
    user.IadeYetki = r.asString(QStringLiteral("IADEYETKI"));
    BaglantiID = r.asInt(QStringLiteral("BAGLANTIID"));
    return sonuc;
}

bool TDataListeModul::BaglantiKontrol()
{
    // A second lost-connection error while the message below is open must not ask again.
    if (baglantiKontrolde_)
        return false;
    baglantiKontrolde_ = true;
    bool ok = true;
    try {
        dbSirket->reopen();
    } catch (const std::exception&) {
        ok = false;
    }
    // On failure the wait window is hidden so the message can be seen, GirisBasarili is cleared
    // and the flag reset before AnaFormuKapat is emitted.
    if (!ok) {
        BeklemeGizle();
        ctx_.MesajGoster(QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"), 1);
        ctx_.GirisBasarili = false;
        baglantiKontrolde_ = false;
        Q_EMIT AnaFormuKapat();
        return false;
    }
    baglantiKontrolde_ = false;
    // After a successful reopen a presence channel that is not connected is started again; its
    // errors do not change the true result.
    try {
        if (TCPClient->state() != QAbstractSocket::ConnectedState)
            AppUserKontrol();
    } catch (...) {
    }
    return true;
}

QString TDataListeModul::DuyuruSatiri() const
{
    const TProgramUser& user = ctx_.ProgramUser();
    // Representatives announce their own code, customers their account code: customer "C100" on
    // terminal 2 sends "C100.t2.v" and the version.
    const QString kod = user.Plasiyermi == QLatin1String("E") ? user.PlasiyerKodu : user.CariKodu;
    return kod + QStringLiteral(".t") + QString::number(user.TerninalNo) + QStringLiteral(".v")
        + util::ProgramVersiyonu();
}

void TDataListeModul::AppUserKontrol()
{
    // With QORHost set no presence connection is made at all.
    if (ctx_.Properties().QORHost)
        return;
    try {
        const QString host = ctx_.Properties().ServisHost();
        // Any earlier connection or pending connect is dropped first, and the flag is armed before
        // connectToHost so the connected signal finds it set.
        TCPClient->abort();
        duyuruBekliyor_ = true;
        // Connecting does not block: the announcement goes out when the channel is up.
        TCPClient->connectToHost(host, quint16(servisPortu_), QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    } catch (...) {
        duyuruBekliyor_ = false;
    }
}

void TDataListeModul::onConnected()
{
    // Only a connect armed by AppUserKontrol sends the announcement; clearing the flag first sends
    // it once per connect.
    if (!duyuruBekliyor_)
        return;
    duyuruBekliyor_ = false;
    satirGonder(DuyuruSatiri());
}

void TDataListeModul::satirGonder(const QString& line)
{
    // Lines go out as UTF-8 ending in CR LF; a failed write drops the channel, and the next tick
    // reconnects.
    if (TCPClient->write((line + QStringLiteral("\r\n")).toUtf8()) < 0)
        TCPClient->abort();
}

void TDataListeModul::tmrKontrolTimer()
{
    try {
        // A connect still pending after a whole interval is started again.
        if (TCPClient->state() == QAbstractSocket::ConnectedState)
            satirGonder(QStringLiteral("PNG"));
        else
            AppUserKontrol();
    } catch (...) {
        // Any exception during a tick drops the channel, so the following tick starts a fresh
        // connect.
        TCPClient->abort();
    }
}

db::RowSet TDataListeModul::OnlineMusteriler()
{
    db::Query q(*dbSirket, QString::fromUtf8(sql::login::qryOnline));
    const QString pls = ctx_.ProgramUser().CariPlasiyerKodu;
    // Without a representative code the parameter is bound as NULL rather than an empty string.
    if (pls.isEmpty())
        q.bindNull(QStringLiteral("PLASIYERKODU"));
    else
        q.bind(QStringLiteral("PLASIYERKODU"), pls);
    q.bind(QStringLiteral("COMPANY"), ctx_.Properties().FCompanyBr);
    return q.open();
}

void TDataListeModul::BeklemeGoster()
{
    // Both wait-window calls do nothing until the program entry has set the window; being a
    // QPointer, frmPreloader_ turns null if that window is deleted.
    if (!frmPreloader_)
        return;
    frmPreloader_->show();
    frmPreloader_->raise();
    // repaint paints at once, so the window shows even when the caller blocks before returning to
    // the event loop.
    frmPreloader_->repaint();
}

void TDataListeModul::BeklemeGizle()
{
    if (frmPreloader_)
        frmPreloader_->hide();
}
