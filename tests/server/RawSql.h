/*
 * Helpers that run SQL directly on a sqlite3 handle and report failures as non-fatal gtest
 * failures instead of throwing. queryRows prepares the statement, binds positional QVariant
 * arguments, steps through the results and turns each cell into a QVariant by its storage class.
 * queryValue takes the first cell of that result. resultColumns only prepares a statement, to read
 * its column names. execOk runs SQL text that returns no rows.
 */
#pragma once
// Direct SQLite access for the reference-database tests (below the db layer).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

using Rows = std::vector<std::vector<QVariant>>;

// All rows of a statement; fails the test (and returns nothing) when it does not run.
inline Rows queryRows(sqlite3* db, const QString& sql, const std::vector<QVariant>& args = {})
{
    Rows out;
    sqlite3_stmt* st = nullptr;
    // The length -1 makes SQLite read the UTF-8 text up to its terminator. On a prepare error the
    // function records a failure and returns an empty Rows without stepping.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << "\n  in: " << sql.toStdString();
        return out;
    }
    // SQLite parameters are 1-based, hence i + 1. An invalid QVariant binds NULL, Int and LongLong
    // bind as 64-bit integers, Double binds as a real, and every other type binds as its toString
    // text in UTF-8.
    for (int i = 0; i < int(args.size()); ++i) {
        const QVariant& v = args[size_t(i)];
        if (!v.isValid())
            sqlite3_bind_null(st, i + 1);
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            sqlite3_bind_double(st, i + 1, v.toDouble());
        else {
            const QByteArray t = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because t is destroyed
            // at the end of this block before the statement is stepped.
            sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    }
    int rc;
    // Cells are converted by their storage type in the current row, so the same column may give a
    // qint64 in one row and a QString in another.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<QVariant> row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: row.emplace_back(qint64(sqlite3_column_int64(st, c))); break;
            case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(st, c)); break;
            case SQLITE_NULL: row.emplace_back(); break;
            case SQLITE_BLOB:
                row.emplace_back(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c)));
                break;
            // SQLITE_TEXT ends up here and is read as UTF-8.
            default: row.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
            }
        }
        out.push_back(std::move(row));
    }
    // Any code other than SQLITE_DONE means stepping stopped on an error. The rows read before the
    // error are still returned.
    if (rc != SQLITE_DONE)
        ADD_FAILURE() << sqlite3_errmsg(db) << "\n  in: " << sql.toStdString();
    sqlite3_finalize(st);
    return out;
}

// Gives an invalid QVariant when there is no row, when the statement fails and when the first cell
// is NULL, so callers cannot tell these three cases apart.
inline QVariant queryValue(sqlite3* db, const QString& sql, const std::vector<QVariant>& args = {})
{
    const Rows r = queryRows(db, sql, args);
    return r.empty() || r.front().empty() ? QVariant() : r.front().front();
}

// Result column names of a statement, or the error text in *error.
inline QStringList resultColumns(sqlite3* db, const QString& sql, QString* error)
{
    sqlite3_stmt* st = nullptr;
    // Preparing is enough because column names are known before any step, so the statement never
    // runs. *error is written only on failure, so the caller must pass in an empty string.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        return {};
    }
    QStringList cols;
    for (int c = 0; c < sqlite3_column_count(st); ++c)
        cols << QString::fromUtf8(sqlite3_column_name(st, c));
    sqlite3_finalize(st);
    return cols;
}

inline void execOk(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    // sqlite3_exec runs every statement in the text in turn. SQLite allocates the error text,
    // which is freed here.
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        ADD_FAILURE() << (err ? err : "error") << "\n  in: " << sql.toStdString();
        sqlite3_free(err);
    }
}
