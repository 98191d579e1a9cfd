#include "db/OdbcBackend.h"

namespace db {

struct OdbcBackend::Impl {};

OdbcBackend::OdbcBackend(const QString&, int) : d_(nullptr)
{
    throw DbError(QStringLiteral("[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist or access denied."),
                  DbError::Kind::Connection);
}
OdbcBackend::~OdbcBackend() = default;
bool OdbcBackend::isOpen() const { return false; }
void OdbcBackend::close() {}
Result OdbcBackend::run(const QString&, const std::vector<Bind>&, int) { return {}; }
Result OdbcBackend::call(const QString&, const std::vector<ParamDef>&, std::vector<QVariant>&, int) { return {}; }
std::vector<ParamDef> OdbcBackend::procedureParameters(const QString&) { return {}; }
void OdbcBackend::begin() {}
void OdbcBackend::commit() {}
void OdbcBackend::rollback() {}
bool OdbcBackend::inTransaction() const { return false; }

} // namespace db
