#pragma once
// Creating and recognising reference database files.
#include "server/DemoData.h"

#include <QString>

namespace server {

struct ReferenceDatabase {
    // Writes a complete reference database with demo data to `path` (replacing the file). The file
    // appears only when it is complete: it is written next to it and renamed.
    static DemoCounts create(const QString& path, const DemoOptions& options = {});

    // The schema version of a file; 0 when it is missing, unreadable or no reference database.
    static int schemaVersion(const QString& path);
    static bool isCurrent(const QString& path);

    // The ADO connection string the client uses for an embedded database file.
    static QString connectionString(const QString& path, const QString& applicationName,
                                    const QString& user = QStringLiteral("liste"));
};

} // namespace server
