#pragma once
// Turkish letter case: i/İ and ı/I are distinct pairs. The embedded database's UPPER, LOWER, LIKE
// and collation follow the same rules, so text folded here matches what the database compares.
#include <QChar>
#include <QString>

namespace db {

// Turkish, case-insensitive comparison as the collation does (trailing blanks ignored); <0, 0, >0.
int turkishCompare(const QString& a, const QString& b);
int turkishCompare(const char* utf8a, qsizetype na, const char* utf8b, qsizetype nb); // the same on UTF-8
// T-SQL LIKE with Turkish case folding, % _ [set] [^set] and an optional escape character.
bool turkishLike(const QString& text, const QString& pattern, QChar escape = QChar());
QString turkishUpper(const QString& s);
QString turkishLower(const QString& s);

} // namespace db
