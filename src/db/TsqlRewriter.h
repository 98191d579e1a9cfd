#pragma once
// Turns the system's T-SQL texts into what SQLite parses, at token level, and recognises
// procedure calls (EXEC ap_X :A,:B / exec / a bare procedure name).
#include "db/SqlText.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace db {

// The collation the embedded database declares on its text columns: Turkish case-insensitive,
// accent-sensitive, trailing blanks ignored (as SQL Server compares strings).
inline constexpr const char* kTurkishCollation = "TURKISH_CI_AS";
// The collation of date-time columns and results: strings compare with them as the server converts
// a string compared with a datetime (see SqliteTsql.h).
inline constexpr const char* kDateTimeCollation = "TSQL_DATETIME";

struct ProcArg {
    enum class Kind { Param, Value, Default };
    Kind kind = Kind::Default;
    QString name;  // "@X" when written as @X = value, else empty
    QString param; // the :NAME (without colon) for Kind::Param
    QVariant value; // for Kind::Value (invalid = NULL)
};

struct Rewritten {
    QString sql;       // SQLite text; parameters are ?N
    QStringList params; // name of ?1, ?2, ... (each distinct :NAME once)
    bool isProcedure = false;
    QString procedure; // for a procedure call
    std::vector<ProcArg> args;
};

// isProcedure tells whether a bare leading name is a known procedure (the form without EXEC).
// Throws DbError for a procedure call it cannot read.
Rewritten rewriteTsql(const QString& sql, const std::function<bool(const QString&)>& isProcedure);

// A text already in SQLite's dialect: only its :NAMEs become ?N.
Rewritten numberParameters(const QString& sqliteSql);

} // namespace db
