#pragma once
// The server's scalar functions, registered on every connection to a reference database:
//   af_EngChange(text, '')                          letter-folded text for tolerant LIKE filters
//   af_YaslandirmaToplami(cari, bakiye, gun, geri)  the customer's overdue amount
//   af_EBelge(belge no, cari)                       number of e-documents of an ERP document
//   ref_now()                                       the reference clock, for column defaults
#include "platform/Clock.h"

#include <QDate>
#include <QString>
#include <memory>

struct sqlite3;

namespace server {

void registerReferenceFunctions(sqlite3* db, std::shared_ptr<liste::Clock> clock);

// Overdue debt of a customer from its account movements (tblcahar): credits pay the debits
// first-in first-out by due date; the open part of a debit is overdue when its due date lies
// more than overdueDays and at most lookbackDays before today. Never more than a positive
// balance, when one is given (balance < 0 means: not given).
double overdueAmount(sqlite3* db, const QString& customer, const QDate& today, int overdueDays,
                     int lookbackDays, double balance = -1);

} // namespace server
