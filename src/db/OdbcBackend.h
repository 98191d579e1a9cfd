#pragma once
// The production backend: SQL Server (or any ODBC data source) through the unixODBC C API.
#include "db/Backend.h"
#include "db/Session.h"

#include <QString>

namespace db {

class OdbcBackend final : public Backend {
public:
    // Connects with an ODBC connection string; throws DbError(Kind::Connection) on failure.
    OdbcBackend(const QString& odbcConnectionString, int loginTimeoutSecs);
    ~OdbcBackend() override;

    // How the named driver reads braced values in a connection string (asked once per driver and
    // process, without touching the network).
    static OdbcQuoting quotingOf(const QString& driver);

    bool isOpen() const override;
    void close() override;
    Result run(const QString& sql, const std::vector<Bind>& binds, int timeoutSecs) override;
    Result call(const QString& procedure, const std::vector<ParamDef>& params,
                std::vector<QVariant>& values, int timeoutSecs) override;
    std::vector<ParamDef> procedureParameters(const QString& procedure) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;

private:
    struct Impl;
    Impl* d_;
};

} // namespace db
