#pragma once
// Deterministic demo data for the reference database: the same options always give the same
// rows. Scale 1 is a few thousand products (tests, demo); scale 100 a few hundred thousand
// (benchmarks). Dates are laid out around the reference date, so that "today" in the data
// matches the clock the database is used with.
#include <QDate>
#include <QString>

struct sqlite3;

namespace server {

// Raised whenever the generator's output changes; cached template databases are keyed by it.
inline constexpr int kGeneratorVersion = 11;
inline constexpr quint64 kDemoSeed = 0x7A40'2026'0001ULL;

struct DemoOptions {
    int scale = 1;
    QDate referenceDate = QDate(2026, 12, 1); // "today" of the data
    quint64 seed = kDemoSeed;
    QString erpAddress; // TB_AYARLAR.VTSUNUCU_ADRES: where the ERP database is (the file itself)
    // Base address of the distributor's web pages (campaigns, announcements, catalogues, returns);
    // the demo serves them locally. Empty: example addresses that lead nowhere.
    QString webAddress;
    // Messages shown right after login; tests that log in leave them out, so that no window waits
    // for a click (the tests of the messages add their own).
    bool loginMessages = true;
};

struct DemoCounts {
    int products = 0, customers = 0, salesmen = 0, orders = 0, invoices = 0, movements = 0;
};

// Fills an empty database whose tables exist (schema::createTables); the caller then runs
// schema::finish. Runs inside the caller's transaction.
DemoCounts generateDemoData(sqlite3* db, const DemoOptions& options);

} // namespace server
