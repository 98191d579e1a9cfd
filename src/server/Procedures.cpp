/*
 * Fills a registry with every procedure by calling each subject's registration function in turn.
 * ProcedureRegistry::add throws on a repeated name, so two subjects that register the same
 * procedure stop the whole registration.
 */
#include "server/Procedures.h"

namespace server {

void registerAllProcedures(ProcedureRegistry& registry)
{
    registerGeneralProcedures(registry);
    registerLoginProcedures(registry);
    registerSearchProcedures(registry);
    registerCustomerProcedures(registry);
    registerBasketProcedures(registry);
    registerOrderDetailProcedures(registry);
    registerOrderBalanceProcedures(registry);
    registerStockProcedures(registry);
    registerMessageProcedures(registry);
    registerOrderProcedures(registry);
    registerReportProcedures(registry);
    registerFinanceProcedures(registry);
    registerAnalysisProcedures(registry);
    registerSubmissionProcedures(registry);
}

} // namespace server
