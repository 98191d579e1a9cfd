/*
 * Keeps injected faults per database file in one hash, keyed by keyOf and guarded by a mutex; the
 * setters add or replace entries and the hooks consume them. beforeConnect refuses a down server,
 * beforeCall fails or delays a call before it runs, procedureFailure hands out a refusal text, and
 * afterCall fails a call that has already run. Counted faults are spent as they fire; negative
 * counts stay until clear or clearAll.
 */
#include "server/FaultInjector.h"

#include "db/DbError.h"

#include <QFileInfo>
#include <chrono>
#include <thread>

namespace server {

QString FaultInjector::connectionLostMessage()
{
    return QStringLiteral(
        "[DBNETLIB][ConnectionWrite (send()).]General network error. Check your network documentation.");
}

QString FaultInjector::serverDownMessage()
{
    return QStringLiteral("[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist or access denied.");
}

void FaultInjector::beforeConnect(const QString& path)
{
    std::lock_guard lock(mutex_);
    // An empty table returns before keyOf, which asks the file system about the path.
    if (files_.isEmpty())
        return;
    const auto it = files_.constFind(keyOf(path));
    // Only the down flag matters here; pending dropped calls do not stop a connect.
    if (it != files_.constEnd() && it->down)
        throw db::DbError(serverDownMessage(), db::DbError::Kind::Connection);
}

QString FaultInjector::keyOf(const QString& databasePath)
{
    const QFileInfo fi(databasePath);
    const QString canonical = fi.canonicalFilePath();
    // canonicalFilePath resolves links and is empty for a file that does not exist yet, so then
    // the absolute path is the key.
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

QString FaultInjector::procedureOf(const QString& text)
{
    int i = 0;
    const int n = int(text.size());
    auto skipSpace = [&] { while (i < n && text.at(i).isSpace()) ++i; };
    auto word = [&] {
        const int from = i;
        while (i < n && (text.at(i).isLetterOrNumber() || text.at(i) == QLatin1Char('_') || text.at(i) == QLatin1Char('.')))
            ++i;
        return text.mid(from, i - from);
    };
    skipSpace();
    QString w = word();
    // Example: "  EXEC dbo.ap_Sepet :A" reads EXEC, then "dbo.ap_Sepet", strips "dbo." and answers
    // "ap_Sepet" in its own case; "SELECT ..." answers empty.
    if (w.compare(QLatin1String("exec"), Qt::CaseInsensitive) == 0
        || w.compare(QLatin1String("execute"), Qt::CaseInsensitive) == 0) {
        skipSpace();
        w = word();
    }
    if (w.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive))
        w = w.mid(4);
    return w.startsWith(QLatin1String("ap_"), Qt::CaseInsensitive) ? w : QString();
}

void FaultInjector::dropConnection(const QString& path, int calls)
{
    std::lock_guard lock(mutex_);
    files_[keyOf(path)].dropCalls += calls;
}

void FaultInjector::setServerDown(const QString& path, bool down)
{
    std::lock_guard lock(mutex_);
    files_[keyOf(path)].down = down;
}

void FaultInjector::failProcedure(const QString& path, const QString& procedure, const QString& message, int times)
{
    std::lock_guard lock(mutex_);
    // The name is only lower-cased, not passed through procedureOf, so procedureFailure must be
    // asked with the bare name; a second call for the same name replaces the first.
    files_[keyOf(path)].failures.insert(procedure.toLower(), Failure{message, times});
}

void FaultInjector::slowCalls(const QString& path, int ms, const QString& procedure, int times)
{
    std::lock_guard lock(mutex_);
    files_[keyOf(path)].slow.insert(procedure.toLower(), Slow{ms, times});
}

void FaultInjector::clear(const QString& path)
{
    std::lock_guard lock(mutex_);
    files_.remove(keyOf(path));
}

void FaultInjector::clearAll()
{
    std::lock_guard lock(mutex_);
    files_.clear();
}

void FaultInjector::dropReplyAfter(const QString& path, const QString& procedure, int times)
{
    std::lock_guard lock(mutex_);
    // Here the name goes through procedureOf, so "EXEC ap_X" and "ap_X" share one counter; text
    // naming no ap_ procedure lands on the empty key.
    files_[keyOf(path)].lostReplies[procedureOf(procedure).toLower()] = times;
}

void FaultInjector::afterCall(const QString& path, const QString& procedure)
{
    std::lock_guard lock(mutex_);
    if (files_.isEmpty())
        return;
    const auto it = files_.find(keyOf(path));
    if (it == files_.end() || it->lostReplies.isEmpty())
        return;
    const auto lost = it->lostReplies.find(procedureOf(procedure).toLower());
    if (lost == it->lostReplies.end())
        return;
    // The counter drops before the throw, so a count of zero or less still fails one call and is
    // then removed.
    if (--lost.value() <= 0)
        it->lostReplies.erase(lost);
    throw db::DbError(connectionLostMessage(), db::DbError::Kind::Connection);
}

void FaultInjector::beforeCall(const QString& path, const QString& statement)
{
    int sleepMs = 0;
    {
        std::lock_guard lock(mutex_);
        if (files_.isEmpty())
            return;
        const auto it = files_.find(keyOf(path));
        if (it == files_.end())
            return;
        FileFaults& f = it.value();
        if (f.down)
            throw db::DbError(connectionLostMessage(), db::DbError::Kind::Connection);
        if (f.dropCalls > 0) {
            --f.dropCalls;
            throw db::DbError(connectionLostMessage(), db::DbError::Kind::Connection);
        }
        auto consume = [&](const QString& key) {
            const auto s = f.slow.find(key);
            if (s == f.slow.end())
                return false;
            sleepMs = s->ms;
            // A positive count is spent one call at a time; a zero or negative count never reaches
            // the erase and stays.
            if (s->times > 0 && --s->times == 0)
                f.slow.erase(s);
            return true;
        };
        if (!f.slow.isEmpty()) {
            const QString proc = procedureOf(statement).toLower();
            // A procedure's own delay wins; the empty key applies only when it has none or the
            // statement calls no procedure.
            if (proc.isEmpty() || !consume(proc))
                consume(QString());
        }
    }
    // The sleep runs after the lock is released, so other sessions' hooks are not held up
    // meanwhile.
    if (sleepMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
}

std::optional<QString> FaultInjector::procedureFailure(const QString& path, const QString& procedure)
{
    std::lock_guard lock(mutex_);
    if (files_.isEmpty())
        return std::nullopt;
    const auto it = files_.find(keyOf(path));
    if (it == files_.end())
        return std::nullopt;
    const auto f = it->failures.find(procedure.toLower());
    if (f == it->failures.end())
        return std::nullopt;
    // The text is copied before the erase invalidates the iterator.
    const QString message = f->message;
    if (f->times > 0 && --f->times == 0)
        it->failures.erase(f);
    return message;
}

} // namespace server
