#include "server/Procedures.h"

namespace server {

void registerAllProcedures(ProcedureRegistry& registry)
{
    registerGeneralProcedures(registry);
}

} // namespace server
