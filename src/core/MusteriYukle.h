#pragma once
// Loads a customer into the program user: the single way the current customer changes.
// The data module then announces the change, and the main window shows the new customer in its
// name bar and status bar and refreshes the work area.
#include <QString>

class AppContext;

// Reads the customer's record and makes it the current customer. Throws db::DbError when the
// query fails. A code with no record leaves the user's customer fields empty, as the record
// reads them.
void MusteriYukle(AppContext& ctx, const QString& cariKodu, int terminalNo = 0);
