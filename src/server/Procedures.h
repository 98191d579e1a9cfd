#pragma once
// Every procedure file of the reference database has one registration function, declared here
// and called from registerAllProcedures (Procedures.cpp). To add procedures: create
// src/server/Proc<Subject>.cpp with `void register<Subject>Procedures(ProcedureRegistry&)`,
// declare it below and add one line to registerAllProcedures.
#include "server/ProcedureRegistry.h"

namespace server {

void registerAllProcedures(ProcedureRegistry& registry);

// ProcGenel.cpp: plain lists (catalogues, bank accounts, salesmen) and the account statement.
void registerGeneralProcedures(ProcedureRegistry& registry);
// ProcLogin.cpp: login check, logout and the users online.
void registerLoginProcedures(ProcedureRegistry& registry);
// ProcCustomer.cpp: rights of a customer's terminal, overdue debt, cheques due, open order balances.
void registerCustomerProcedures(ProcedureRegistry& registry);

// ProcSiparisDetay.cpp: the lines of one order for its detail window and the ERP transfer.
void registerOrderDetailProcedures(ProcedureRegistry& registry);
// ProcSiparisBakiye.cpp: open balance decisions, the salesmen's order balances, an invoice's e-document.
void registerOrderBalanceProcedures(ProcedureRegistry& registry);
// ProcFinance.cpp: printed statement, aging, monthly debt, cheques, BA/BS, points, regional aging,
// visits and collections.
void registerFinanceProcedures(ProcedureRegistry& registry);
// ProcAnaliz.cpp: the salesmen's order, commission, brand and dispatch-note analyses.
void registerAnalysisProcedures(ProcedureRegistry& registry);

// ProcSearch.cpp: the product search, the lists of its criteria and the look-ups of its hints.
void registerSearchProcedures(ProcedureRegistry& registry);
// ProcBasket.cpp: the basket with its totals, deleting and moving lines, baskets of a product, the
// quick order's code list.
void registerBasketProcedures(ProcedureRegistry& registry);
// ProcStock.cpp: product information and open order quantity, stock movements, equivalence
// groups and their maintenance search, watch lists.
void registerStockProcedures(ProcedureRegistry& registry);
// ProcMessages.cpp: login messages and pop-up advertisements, scrolling texts, salesmen's notices,
// banner and footer pictures, return requests.
void registerMessageProcedures(ProcedureRegistry& registry);

// ProcOrders.cpp: order lists of a customer, order to basket, the approval queue, shipping lists.
void registerOrderProcedures(ProcedureRegistry& registry);
// ProcReports.cpp: the ready-made product lists, critical stock, the search log, OEM numbers.
void registerReportProcedures(ProcedureRegistry& registry);

// The basket lines of a scope priced as ap_Sepet shows them (same columns), with its four totals
// over the ticked lines: gross, line discounts, whole discount, VAT. The order is made from these,
// so an order's totals are the basket's.
db::RowSet sepetFiyatli(db::ProcCall& c, const QString& cariKodu, const QString& plasiyermi, const QString& plasiyerKodu,
                        int terminalNo, bool tumu, double toplam[4]);
// ProcSubmission.cpp: the order from the basket, the payment requests of the payment site, shipping
// methods, card-payment receipts, their announcement and the salesman's card-payment list.
void registerSubmissionProcedures(ProcedureRegistry& registry);

} // namespace server
