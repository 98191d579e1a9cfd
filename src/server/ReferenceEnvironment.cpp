/*
 * Serves the embedded backend the reference procedures, functions and clock, and passes the
 * connect and call hooks to one shared FaultInjector. The constructor installs the fault wrapper
 * before it registers the procedures. Every procedure, including those a test adds later,
 * therefore checks for an injected failure before its own body runs.
 */
#include "server/ReferenceEnvironment.h"

#include "server/Functions.h"
#include "server/Procedures.h"

#include <sqlite3.h>

namespace server {

ReferenceEnvironment::ReferenceEnvironment(std::shared_ptr<liste::Clock> clock)
    : clock_(clock ? std::move(clock) : liste::systemClock()), faults_(std::make_shared<FaultInjector>())
{
    // A refusal injected for a procedure is raised from inside the call, like the server's RAISERROR.
    std::weak_ptr<FaultInjector> faults = faults_;
    procedures_.setWrapper([faults](const db::ProcedureDef& def, db::ProcCall& call,
                                    const ProcedureRegistry::Body& original) {
        // Once the injector is gone, calls run their original body unchanged.
        if (auto f = faults.lock()) {
            // The injector is asked by database file; a null name is passed on as an empty path.
            const char* file = sqlite3_db_filename(call.db().handle(), "main");
            if (auto message = f->procedureFailure(QString::fromUtf8(file ? file : ""), def.name))
                call.raise(*message);
        }
        original(call);
    });
    registerAllProcedures(procedures_);
}

const db::ProcedureDef* ReferenceEnvironment::findProcedure(const QString& name) const
{
    return procedures_.find(name);
}

void ReferenceEnvironment::registerFunctions(sqlite3* db) const
{
    registerReferenceFunctions(db, clock_);
}

void ReferenceEnvironment::beforeCall(const QString& databasePath, const QString& statementOrProcedure) const
{
    faults_->beforeCall(databasePath, statementOrProcedure);
}

void ReferenceEnvironment::afterCall(const QString& databasePath, const QString& procedure) const
{
    faults_->afterCall(databasePath, procedure);
}

void ReferenceEnvironment::beforeConnect(const QString& databasePath) const
{
    faults_->beforeConnect(databasePath);
}

} // namespace server
