#pragma once
// Faults a test injects into a reference database file: a lost connection, a procedure that
// refuses with a given text, a slow call. Faults are kept per database file and apply to every
// session of the owning environment on that file.
#include <QHash>
#include <QString>
#include <mutex>
#include <optional>

namespace server {

class FaultInjector {
public:
    // The text of a lost connection, as the error hook recognises it ("[DBNETLIB][Connection...").
    static QString connectionLostMessage();
    static QString serverDownMessage();

    // The next `calls` statements or procedure calls on the file fail as a lost connection.
    void dropConnection(const QString& databasePath, int calls = 1);
    // Every call fails as a lost connection, and connecting fails, until setServerDown(path, false).
    void setServerDown(const QString& databasePath, bool down);
    // The named procedure refuses (like RAISERROR) with `message`; times < 0: until cleared.
    void failProcedure(const QString& databasePath, const QString& procedure, const QString& message,
                       int times = -1);
    // Calls sleep `milliseconds` of real time before they run (procedure: only that one; empty:
    // every call); times < 0: until cleared.
    void slowCalls(const QString& databasePath, int milliseconds, const QString& procedure = {}, int times = -1);
    // The next `times` calls of the procedure run and keep their writes, then fail as a lost
    // connection before their reply arrives (the reply lost after the server's commit).
    void dropReplyAfter(const QString& databasePath, const QString& procedure, int times = 1);
    void clear(const QString& databasePath);
    void clearAll();

    // Hooks of the environment. beforeCall throws db::DbError(Kind::Connection) for a lost
    // connection and sleeps for a slow call; procedureFailure answers the refusal text, if any.
    void beforeCall(const QString& databasePath, const QString& statementOrProcedure);
    // A session connecting while the server is down fails as the connect of a lost server does.
    void beforeConnect(const QString& databasePath);
    void afterCall(const QString& databasePath, const QString& procedure);
    std::optional<QString> procedureFailure(const QString& databasePath, const QString& procedure);

    // The procedure a statement calls ("EXEC ap_X :A", "exec dbo.ap_X", "ap_X :A" or a bare name);
    // empty for other statements.
    static QString procedureOf(const QString& statementOrProcedure);
    static QString keyOf(const QString& databasePath);

private:
    struct Failure { QString message; int times = -1; };
    struct Slow { int ms = 0; int times = -1; };
    struct FileFaults {
        int dropCalls = 0;
        bool down = false;
        QHash<QString, Failure> failures; // lower-case procedure name
        QHash<QString, Slow> slow;        // lower-case procedure name; "" = every call
        QHash<QString, int> lostReplies;  // lower-case procedure name -> calls left
    };
    std::mutex mutex_;
    QHash<QString, FileFaults> files_;
};

} // namespace server
