#pragma once
// The data module: the program's one database session and what surrounds it. The login check
// opens the session and fills the program user; the reconnect check runs before heavy work and
// after connection-type errors; the presence channel tells the service host who is online.
// Created by the program entry right after the main window and registered in the context.
#include "db/RowSet.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <memory>

class AppContext;
class QTcpSocket;
class QTimer;
class QWidget;

namespace db {
class EmbeddedEnvironment;
class Session;
}
namespace util { struct BuildSettings; }

// The program's shared session (dbSirket) of the context's data module; a connection error when
// there is none yet, so that a window opened before the login tells it like a lost connection.
db::Session& SirketOturumu(AppContext& ctx);

// The connection string of a SQL Server session - the program's, the banner loaders', the ERP
// database's: User ID, Initial Catalog, Data Source ("host" or "host,port"), Password and
// Application Name in the system's form, every value quoted so that any character of a login
// reaches the driver, and the build's TLS options for the ODBC driver.
QString SqlBaglantiMetni(const util::BuildSettings& build, const QString& kullanici, const QString& veritabani,
                         const QString& sunucu, const QString& sifre, const QString& uygulama);

class TDataListeModul : public QObject {
    Q_OBJECT
public:
    // Result codes of KullaniciGirisTest (codes 0, 2, 3, 6 and 7 come from the server).
    enum GirisSonucu {
        grKabul = 0,          // login accepted
        grBaglantiYok = 1,    // the database connection could not be opened
        grTanimHatasi = 2,    // the server reports a problem with the user's definitions
        grAnaMakinaYok = 3,   // the main machine cannot be reached
        grTerminalYetkisiz = 6, // this user code may not log in on this terminal
        grSifreYanlis = 7,    // wrong password
        grSatirYok = 8,       // the login procedure returned no row
    };
    // Login modes of the terminal (KullaniciTipi argument of KullaniciGirisTest).
    enum GirisSekli { gsPlasiyer = 0, gsMusteri = 1 };

    static constexpr int ServisPortu = 10255; // presence service on the database host
    static constexpr int KontrolAraligi = 60000;

    // env serves embedded (reference database) sessions; null is fine for SQL Server only.
    explicit TDataListeModul(AppContext& ctx, std::shared_ptr<const db::EmbeddedEnvironment> env = {},
                             QObject* parent = nullptr);
    ~TDataListeModul() override;

    db::Session* dbSirket;   // the shared session of every page and window
    db::Session* dbNetsis;   // the ERP company database (order merging)
    QTcpSocket* TCPClient;   // presence channel
    QTimer* tmrKontrol;      // keep-alive of the presence channel; enabled after start-up

    // Session id of this login, sent to ap_Logout at closing.
    qint32 BaglantiID = 0;

    // Opens the session for the user and fills ProgramUser from the login procedure.
    // KullaniciTipi is the terminal's login mode (GirisSekli). Returns a GirisSonucu or any
    // other code the server sends. Errors of the login procedure itself escape to the caller.
    int KullaniciGirisTest(const QString& KullaniciKodu, const QString& KullaniciSifre, int KullaniciTipi,
                           bool Kontrol);

    // Closes and reopens the session. When it cannot be reopened the user is told, the run is
    // marked failed and AnaFormuKapat is emitted (the program ends); the result is then false.
    bool BaglantiKontrol();

    // Connection string for a separate connection of the banner loaders.
    QString BannerConnection() const;

    // The ERP company database behind dbNetsis: on SQL Server the server settings' ERP host, login
    // and company (AktarimSirketi) with Application Name "B2B"; on the embedded reference database
    // the ERP tables live in the same file, so it is the program's own database.
    QString NetsisBaglantiMetni() const;
    // Opens dbNetsis on first need. Failure: "Netsis Server'e bağlanamadı !..." and the error text
    // (attention); the result is then false.
    bool NetsisBaglantisiAc();

    // The system's connection string with the deciphered credentials, the current host and port.
    // Throws util::UtilError when a stored value does not decipher.
    QString BaglantiMetni(const QString& applicationName) const;
    // user code + ".t" + terminal number + ".v" + file version
    QString UygulamaAdi(const QString& kullaniciKodu) const;

    // Presence channel: connects to the service host and announces the user (nothing while
    // Properties.QORHost is on). Every error is swallowed; the next tick tries again.
    void AppUserKontrol();
    // Every 60 s: "PNG" on a live channel, otherwise a new announcement.
    void tmrKontrolTimer();
    // The announcement line (without the line end).
    QString DuyuruSatiri() const;
    // Tests point the channel at their own service.
    void setServisPortu(int port) { servisPortu_ = port; }
    int servisPortu() const { return servisPortu_; }

    // The users online, for the "Online Müşteri" tab (qryOnline).
    db::RowSet OnlineMusteriler();

    // The wait window "Lütfen Bekleyin..." of the program, set by the program entry.
    void setFrmPreloader(QWidget* w) { frmPreloader_ = w; }
    QWidget* frmPreloader() const { return frmPreloader_; }
    void BeklemeGoster();
    void BeklemeGizle();

    AppContext& context() const { return ctx_; }

Q_SIGNALS:
    // The session is lost for good: the main window must close and the program end.
    void AnaFormuKapat();
    // MusteriYukle made another customer current: the main window shows it and refreshes.
    void MusteriYuklendi();

private:
    void onConnected();
    void satirGonder(const QString& line);

    AppContext& ctx_;
    QPointer<QWidget> frmPreloader_;
    int servisPortu_ = ServisPortu;
    bool duyuruBekliyor_ = false;
    bool baglantiKontrolde_ = false;
};
