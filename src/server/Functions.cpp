/*
 * Registers SQLite scalar functions on a connection and implements their callbacks.
 * registerReferenceFunctions gives each clock-using function its own heap ClockRef, which SQLite
 * owns and frees through destroyClockRef. The callbacks turn NULL arguments into fixed results and
 * pass the work to engChange or overdueAmount. overdueAmount reads one customer's account
 * movements and sets credits against debits in due-date order. Exceptions become SQL errors inside
 * the callbacks, so they never cross SQLite's C frames.
 */
#include "server/Functions.h"

#include "server/SearchIndex.h"
#include "server/SqlText.h"
#include "server/TurkishText.h"

#include <sqlite3.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace server {

namespace {

// Holds a copy of the shared pointer, so the clock stays alive while any function registered with
// it exists.
struct ClockRef {
    std::shared_ptr<liste::Clock> clock;
};

void destroyClockRef(void* p) { delete static_cast<ClockRef*>(p); }

// Only valid in functions registered with needsClock true; for the others the user data is null.
QDate todayOf(sqlite3_context* ctx)
{
    auto* ref = static_cast<ClockRef*>(sqlite3_user_data(ctx));
    return ref->clock->today();
}

void refNow(sqlite3_context* ctx, int, sqlite3_value**)
{
    auto* ref = static_cast<ClockRef*>(sqlite3_user_data(ctx));
    const QByteArray t = sqlDateTime(ref->clock->now()).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, because t is destroyed when the callback
    // returns.
    sqlite3_result_text(ctx, t.constData(), t.size(), SQLITE_TRANSIENT);
}

QString textArg(sqlite3_value* v)
{
    // The text is fetched before the byte count, so the count measures the same UTF-8 form that is
    // read.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

// Registered with one and with two arguments; only the first is read, and NULL stays NULL.
void engChangeFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray out = engChange(textArg(argv[0])).toUtf8();
    sqlite3_result_text(ctx, out.constData(), out.size(), SQLITE_TRANSIENT);
}

void overdueFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_double(ctx, 0);
        return;
    }
    // A NULL or negative balance becomes 0 at the call below, and overdueAmount then caps the
    // result at 0. For example, a balance of -50 gives 0.
    const double balance = sqlite3_value_type(argv[1]) == SQLITE_NULL ? 0 : sqlite3_value_double(argv[1]);
    const int days = sqlite3_value_int(argv[2]);
    // The three-argument form, or a NULL fourth argument, looks back 720 days.
    const int lookback = argc < 4 || sqlite3_value_type(argv[3]) == SQLITE_NULL ? 720 : sqlite3_value_int(argv[3]);
    try {
        sqlite3_result_double(ctx, overdueAmount(sqlite3_context_db_handle(ctx), textArg(argv[0]), todayOf(ctx),
                                                 days, lookback, std::max(balance, 0.0)));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void eBelgeFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3* db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM TB_EBELGE WHERE BELGE_NO = ?1 AND CARI_KOD = ?2", -1, &st,
                           nullptr)
        != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        return;
    }
    sqlite3_bind_value(st, 1, argv[0]);
    sqlite3_bind_value(st, 2, argv[1]);
    // COUNT(*) always yields one row, so the 0 here covers only a failed step.
    const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    sqlite3_result_int(ctx, n);
}

} // namespace

double overdueAmount(sqlite3* db, const QString& customer, const QDate& today, int overdueDays, int lookbackDays,
                     double balance)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT IFNULL(VADE_TARIHI, TARIH), IFNULL(BORC, 0), IFNULL(ALACAK, 0) FROM tblcahar"
                           " WHERE CARI_KOD = ?1 ORDER BY IFNULL(VADE_TARIHI, TARIH), INCKEYNO",
                           -1, &st, nullptr)
        != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    const QByteArray code = customer.toUtf8();
    sqlite3_bind_text(st, 1, code.constData(), code.size(), SQLITE_TRANSIENT);

    struct Debt { qint64 due; double amount; };
    std::vector<Debt> debts;
    double credit = 0;
    // Every ALACAK counts as credit, including the ALACAK of rows that also carry a debit.
    while (sqlite3_step(st) == SQLITE_ROW) {
        const double borc = sqlite3_column_double(st, 1);
        credit += sqlite3_column_double(st, 2);
        if (borc > 0) {
            const auto* due = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            debts.push_back({julianDayOf(due, sqlite3_column_bytes(st, 0)), borc});
        } else if (borc < 0) {
            // A negative debit is a credit of its magnitude: a BORC of -20 adds 20.
            credit -= borc;
        }
    }
    sqlite3_finalize(st);

    const qint64 todayJd = today.toJulianDay();
    double overdue = 0;
    // Example: debits of 100 and then 50, with 120 of credit, leave the first debit fully paid and
    // 30 of the second open.
    for (const Debt& d : debts) {
        const double paid = std::min(credit, d.amount);
        credit -= paid;
        const double open = d.amount - paid;
        if (open <= 0 || d.due == 0)
            continue;
        const qint64 age = todayJd - d.due;
        // The bounds are strict below and inclusive above: with overdueDays 30, a debt aged 30
        // days is not overdue and one aged 31 days is.
        if (age > overdueDays && age <= lookbackDays)
            overdue += open;
    }
    if (balance >= 0)
        overdue = std::min(overdue, balance);
    // Rounds to whole cents, for example 12.345 becomes 12.35.
    return std::round(overdue * 100.0) / 100.0;
}

void registerReferenceFunctions(sqlite3* db, std::shared_ptr<liste::Clock> clock)
{
    // Throws on the first registration that fails, so later functions stay unregistered.
    auto add = [&](const char* name, int args, int flags, void (*fn)(sqlite3_context*, int, sqlite3_value**),
                   bool needsClock) {
        void* data = needsClock ? new ClockRef{clock} : nullptr;
        // Only af_EngChange is marked deterministic; the others read the clock or tables.
        const int rc = sqlite3_create_function_v2(db, name, args, SQLITE_UTF8 | SQLITE_INNOCUOUS | flags, data, fn,
                                                  nullptr, nullptr, needsClock ? destroyClockRef : nullptr);
        if (rc != SQLITE_OK)
            throw std::runtime_error(std::string("cannot register ") + name + ": " + sqlite3_errmsg(db));
    };
    add("ref_now", 0, 0, refNow, true);
    // SQLite tells same-named functions apart by argument count, so each form is registered
    // separately.
    add("af_EngChange", 2, SQLITE_DETERMINISTIC, engChangeFn, false);
    add("af_EngChange", 1, SQLITE_DETERMINISTIC, engChangeFn, false);
    add("af_YaslandirmaToplami", 4, 0, overdueFn, true);
    add("af_YaslandirmaToplami", 3, 0, overdueFn, true);
    add("af_EBelge", 2, 0, eBelgeFn, false);
    search::registerIndexFunctions(db); // the search index's triggers call them
}

} // namespace server
