#pragma once
// The reference distributor database as the embedded backend sees it: the registered ap_
// procedures, the af_ functions, the clock and the fault hook.
//
//   auto clock = std::make_shared<liste::ManualClock>();
//   auto env = std::make_shared<server::ReferenceEnvironment>(clock);
//   db::Session s(env);  s.open(connectionStringFor(file));
//   env->faults().dropConnection(file);          // the next call fails as a lost connection
#include "db/Embedded.h"
#include "server/FaultInjector.h"
#include "server/ProcedureRegistry.h"

#include <memory>

namespace server {

class ReferenceEnvironment : public db::EmbeddedEnvironment {
public:
    explicit ReferenceEnvironment(std::shared_ptr<liste::Clock> clock = liste::systemClock());

    const db::ProcedureDef* findProcedure(const QString& name) const override;
    void registerFunctions(sqlite3* db) const override;
    std::shared_ptr<liste::Clock> clock() const override { return clock_; }
    void beforeCall(const QString& databasePath, const QString& statementOrProcedure) const override;
    void afterCall(const QString& databasePath, const QString& procedure) const override;
    void beforeConnect(const QString& databasePath) const override;

    FaultInjector& faults() const { return *faults_; }
    const ProcedureRegistry& procedures() const { return procedures_; }
    // A procedure of a test; it gets the same fault handling as the built-in ones.
    void addProcedure(db::ProcedureDef def) { procedures_.add(std::move(def)); }

private:
    std::shared_ptr<liste::Clock> clock_;
    std::shared_ptr<FaultInjector> faults_;
    ProcedureRegistry procedures_;
};

} // namespace server
