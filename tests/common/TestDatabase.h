#pragma once
// A fresh reference distributor database for each test: a copy of the scale-1 demo database,
// which is generated once per build (cached under $LISTE_TEST_DATA) and copied in milliseconds.
//
//   TestDatabase tdb;                       // clock at the data's reference date, 10:00
//   auto session = tdb.openSession();       // a db::Session on the file, as the client has it
//   tdb.environment->faults().dropConnection(tdb.path());
//   sqlite3* raw = tdb.raw();               // direct SQL, with the server's functions
//   tdb.clock->advanceSecs(3600);
#include "db/Session.h"
#include "platform/Clock.h"
#include "server/DemoData.h"
#include "server/ReferenceEnvironment.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

struct sqlite3;

class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& path() const { return path_; }
    // The connection string a client session uses for this file.
    QString connectionString(const QString& applicationName = QStringLiteral("C00001.t1.v1.0.0.1")) const;

    // The test's clock: starts at the reference date of the data, 10:00.
    std::shared_ptr<liste::ManualClock> clock;
    // The reference environment on that clock (procedures, functions, faults).
    std::shared_ptr<server::ReferenceEnvironment> environment;

    // An open session on the file; the application name is what the client's login sets.
    std::unique_ptr<db::Session> openSession(const QString& applicationName = QStringLiteral("C00001.t1.v1.0.0.1"));

    // A direct connection to the file with the reference functions registered (opened on first use).
    sqlite3* raw();
    // Runs a statement on raw(); fails the test on error.
    void exec(const QString& sql);
    // First column of the first row as text ("" when there is no row); fails the test on error.
    QString scalar(const QString& sql);

    // The cached scale-1 database every TestDatabase copies (generated on first use).
    static QString templatePath();
    static server::DemoOptions templateOptions();

private:
    QTemporaryDir dir_;
    QString path_;
    sqlite3* raw_ = nullptr;
};
