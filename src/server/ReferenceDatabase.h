#pragma once
// Creating and recognising reference database files.
#include "server/DemoData.h"

#include "platform/Clock.h"

#include <QString>
#include <memory>

struct sqlite3;

namespace server {

struct ReferenceDatabase {
    // Writes a complete reference database with demo data to `path` (replacing the file). The file
    // appears only when it is complete: it is written next to it and renamed.
    static DemoCounts create(const QString& path, const DemoOptions& options = {});

    // Opens a raw handle on a reference database with everything its schema needs registered
    // (collation, T-SQL and reference functions); null when the file cannot be opened.
    static sqlite3* openRaw(const QString& path, std::shared_ptr<liste::Clock> clock);

    // The schema version of a file; 0 when it is missing, unreadable or no reference database.
    static int schemaVersion(const QString& path);
    static bool isCurrent(const QString& path);

    // The ADO connection string the client uses for an embedded database file.
    static QString connectionString(const QString& path, const QString& applicationName,
                                    const QString& user = QStringLiteral("liste"));
};

} // namespace server
