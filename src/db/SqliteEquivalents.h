#pragma once
// Statements of the system that the token-level rewrite cannot turn into SQLite, each with an
// explicit SQLite equivalent for that exact text (same :NAME parameters, same result columns).
#include <QString>

namespace db {

// The equivalent of this exact text, or an empty string when the rewrite handles it.
QString sqliteEquivalent(const QString& tsql);

} // namespace db
