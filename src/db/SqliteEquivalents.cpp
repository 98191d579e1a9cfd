#include "db/SqliteEquivalents.h"

#include <QHash>

namespace db {

namespace {

struct Equivalent {
    const char* tsql;
    const char* sqlite;
};

// Keep this list short: every entry is a text the rewrite could not carry and is covered by a test.
const Equivalent kEquivalents[] = {
    {nullptr, nullptr},
};

} // namespace

QString sqliteEquivalent(const QString& tsql)
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        for (const Equivalent& e : kEquivalents)
            if (e.tsql)
                t.insert(QString::fromUtf8(e.tsql), QString::fromUtf8(e.sqlite));
        return t;
    }();
    return table.value(tsql);
}

} // namespace db
