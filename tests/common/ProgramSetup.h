#pragma once
// A program folder installed for one demo persona over a fresh reference database: Ayarlar.ini
// and the terminal identity as the installer writes them, a context with scripted dialogs and
// fixed machine identifiers, and the data module on the reference database. The public address
// is answered by a local server. Header-only: include it from executables that link liste_core.
//
//   ProgramSetup p;                                   // the demo customer on terminal 1
//   int code = p.dm->KullaniciGirisTest("C00001", "bayi123", 1, false);
#include "common/LocalHttpServer.h"
#include "common/RecordingBrowser.h"
#include "common/ScriptedDialogs.h"
#include "common/TestDatabase.h"
#include "common/TestFiles.h"
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/Kurulum.h"
#include "db/Embedded.h"
#include "server/DemoPersonas.h"
#include "server/ReferenceEnvironment.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <memory>

// The reference environment with some procedures replaced, for server answers the demo data
// cannot give (no row, an unknown code).
class OverridingEnvironment final : public db::EmbeddedEnvironment {
public:
    explicit OverridingEnvironment(std::shared_ptr<server::ReferenceEnvironment> base) : base_(std::move(base)) {}

    void override(db::ProcedureDef def) { overrides_.insert(def.name.toLower(), std::move(def)); }

    const db::ProcedureDef* findProcedure(const QString& name) const override
    {
        const auto it = overrides_.constFind(name.toLower());
        return it != overrides_.constEnd() ? &*it : base_->findProcedure(name);
    }
    void registerFunctions(sqlite3* db) const override { base_->registerFunctions(db); }
    std::shared_ptr<liste::Clock> clock() const override { return base_->clock(); }
    void beforeCall(const QString& path, const QString& what) const override { base_->beforeCall(path, what); }
    void beforeConnect(const QString& path) const override { base_->beforeConnect(path); }
    void afterCall(const QString& path, const QString& what) const override { base_->afterCall(path, what); }

private:
    std::shared_ptr<server::ReferenceEnvironment> base_;
    QHash<QString, db::ProcedureDef> overrides_;
};

// The row a customer login returns, with the given result code (for procedures a test replaces).
inline db::RowSet customerLoginRow(int sonuc)
{
    db::RowSet r({QStringLiteral("SONUC"), QStringLiteral("PLSKODU"), QStringLiteral("BYEDEK"), QStringLiteral("FYEDEK"),
                  QStringLiteral("SYEDEK"), QStringLiteral("IADEYETKI"), QStringLiteral("BAGLANTIID"),
                  QStringLiteral("CARIDURUM"), QStringLiteral("IS_KARGOLIMIT")});
    r.appendRow({sonuc, QString(), false, 0.0, QString(), QString(), 1, QString(), false});
    return r;
}

struct ProgramSetup {
    struct Install {
        int girisSekli = 1;   // 0 salesman/staff terminal, 1 customer terminal
        int terminalNo = 1;
        QString code;
        std::optional<QString> host; // unset: the test database file
        int port = 2500;
        bool writeSettings = true;   // false: no Ayarlar.ini, no terminal identity
    };

    static Install forPersona(const server::demo::Persona& p)
    {
        Install i;
        i.girisSekli = p.kind == server::demo::PersonaKind::Customer ? 1 : 0;
        i.terminalNo = p.terminal;
        i.code = QString::fromUtf8(p.code);
        return i;
    }

    TestDatabase db;
    QTemporaryDir folder;
    LocalHttpServer publicIp;
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::shared_ptr<FixedMachineIds> machineIds = std::make_shared<FixedMachineIds>();
    std::shared_ptr<RecordingBrowser> browser = std::make_shared<RecordingBrowser>(); // the system browser
    std::shared_ptr<server::ReferenceEnvironment> reference;
    std::shared_ptr<OverridingEnvironment> env;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<TDataListeModul> dm;
    Install install;

    explicit ProgramSetup(const server::demo::Persona& p = server::demo::kCustomer) : ProgramSetup(forPersona(p)) {}

    explicit ProgramSetup(Install i) : install(std::move(i))
    {
        publicIp.route("/", 200, "203.0.113.7");
        util::BuildSettings build = testBuildSettings();
        build.publicIpService = publicIp.url(QStringLiteral("/"));
        if (install.writeSettings) {
            KurulumBilgisi k;
            k.programFolder = folder.path();
            k.host = install.host.value_or(db.path());
            k.port = install.port;
            k.girisSekli = install.girisSekli;
            k.terminalNo = install.terminalNo;
            k.kullaniciKodu = install.code;
            KurulumYaz(k, build);
        }
        AppContext::Options o;
        o.programFolder = folder.path();
        o.build = build;
        o.machineStoreFile = path(QStringLiteral("machine.json"));
        o.clock = db.clock;
        o.dialogs = dialogs;
        o.machineIds = machineIds;
        o.systemBrowser = browser;
        ctx = std::make_unique<AppContext>(std::move(o));
        reference = std::make_shared<server::ReferenceEnvironment>(db.clock);
        env = std::make_shared<OverridingEnvironment>(reference);
        dm = std::make_unique<TDataListeModul>(*ctx, env);
    }

    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    server::FaultInjector& faults() const { return reference->faults(); }

    // The ProgramUser fields the login window takes from the terminal identity.
    void takeTerminalIdentity()
    {
        ctx->ProgramUser().TerninalNo = install.terminalNo;
        ctx->ProgramUser().KullaniciKodu = install.code;
    }
};
