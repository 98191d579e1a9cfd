/*
 * Two tools the demo generator builds its rows with: Rng gives a reproducible 64-bit sequence from
 * a seed, with helpers for integer ranges, reals, chances, picks and child sequences, and Insert
 * prepares one INSERT and runs it once per row, binding V cells in column order. money rounds
 * amounts to two decimals.
 */
#pragma once
// Building blocks of the demo generator: a portable random sequence (the standard library's
// distributions differ between implementations) and a prepared insert.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace server::demo {

// SplitMix64: tiny, fast and identical on every platform.
class Rng {
public:
    explicit Rng(quint64 seed) : s_(seed) {}
    quint64 next()
    {
        // The state advances by a fixed step on every call and the output only mixes that state,
        // so the same seed always yields the same sequence.
        quint64 z = (s_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int range(int lo, int hi) { return lo + int(next() % quint64(hi - lo + 1)); } // inclusive
    // The top 53 bits divided by 2^53 give a fraction in [0, 1), which a double holds exactly, so
    // hi itself is never returned.
    double real(double lo, double hi) { return lo + (hi - lo) * double(next() >> 11) / double(1ULL << 53); }
    bool chance(double p) { return real(0, 1) < p; }
    template <typename T> const T& pick(const std::vector<T>& v) { return v[size_t(range(0, int(v.size()) - 1))]; }
    template <typename T, size_t N> const T& pick(const T (&a)[N]) { return a[range(0, int(N) - 1)]; }
    // A child sequence for one part of the data, so that parts stay stable when others change.
    Rng fork(quint64 salt) { return Rng(next() ^ (salt * 0xD6E8FEB86659FD93ULL)); }

private:
    quint64 s_;
};

// A cell value for an insert.
struct V {
    enum Kind { Null, Int, Real, Text, Blob } kind = Null;
    qint64 i = 0;
    double d = 0;
    QByteArray bytes;
    V() = default;
    V(std::nullptr_t) {}
    V(int v) : kind(Int), i(v) {}
    V(qint64 v) : kind(Int), i(v) {}
    V(bool v) : kind(Int), i(v ? 1 : 0) {}
    V(double v) : kind(Real), d(v) {}
    // Without this overload a string literal would convert to bool; here it becomes Text.
    V(const char* s) : kind(Text), bytes(s) {}
    V(const QString& s) : kind(Text), bytes(s.toUtf8()) {}
    static V blob(const QByteArray& b) { V v; v.kind = Blob; v.bytes = b; return v; }
};

class Insert {
public:
    Insert(sqlite3* db, const char* table, std::initializer_list<const char*> columns) : db_(db)
    {
        std::string sql = std::string("INSERT INTO ") + table + " (";
        std::string marks;
        bool first = true;
        for (const char* c : columns) {
            sql += (first ? "" : ", ") + std::string(c);
            marks += first ? "?" : ", ?";
            first = false;
            ++columns_;
        }
        sql += ") VALUES (" + marks + ")";
        // SQLITE_PREPARE_PERSISTENT tells SQLite the statement is kept and reused for many rows.
        if (sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in: " + sql);
    }
    ~Insert() { sqlite3_finalize(st_); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    qint64 row(std::initializer_list<V> values)
    {
        // Values bind by position, so their order must follow the columns given to the
        // constructor.
        if (int(values.size()) != columns_)
            throw std::logic_error("insert: wrong number of values");
        int n = 1;
        for (const V& v : values) {
            switch (v.kind) {
            case V::Null: sqlite3_bind_null(st_, n); break;
            case V::Int: sqlite3_bind_int64(st_, n, v.i); break;
            case V::Real: sqlite3_bind_double(st_, n, v.d); break;
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because the V values die when row
            // returns.
            case V::Text: sqlite3_bind_text(st_, n, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT); break;
            case V::Blob: sqlite3_bind_blob(st_, n, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT); break;
            }
            ++n;
        }
        const int rc = sqlite3_step(st_);
        // The reset comes before the error check, so the statement is ready for the next row even
        // after a failed step.
        sqlite3_reset(st_);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string("insert failed: ") + sqlite3_errmsg(db_));
        return sqlite3_last_insert_rowid(db_);
    }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    int columns_ = 0;
};

// Rounds to cents: 19.996 becomes 1999.6, rounded to 2000, so 20.0.
inline double money(double v) { return double(qRound64(v * 100.0)) / 100.0; }

} // namespace server::demo
