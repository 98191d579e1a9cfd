#pragma once
// The demo data of the product windows (pictures, movements, equivalents, watch list), added to
// the generated data before the database is finished. Draws no random numbers, so the rest of the
// data stays as it is.
struct sqlite3;

namespace server {
struct DemoOptions;
}

namespace server::demo {

void vitrinVerisi(sqlite3* db, const DemoOptions& options);

} // namespace server::demo
