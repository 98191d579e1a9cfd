/*
 * Runs a fixed SQL text with named binds, or a stored procedure whose parameter list is kept
 * index-parallel to a vector of values. open() and execute() both go through runNow(), which hands
 * the backend call to the session's guarded wrapper with the effective timeout, then keep every
 * result set and output pair for later reads. Bind and parameter names are matched after stripping
 * one leading ':' or '@', without regard to case.
 */
#include "db/Query.h"

#include "db/Session.h"
#include "db/SqlText.h"

namespace db {

namespace {

// Trims whitespace and drops one leading ':' or '@', so " @Id", ":id" and "ID" all match the same
// bind or parameter.
QString bareName(const QString& name)
{
    QString n = name.trimmed();
    if (n.startsWith(u':') || n.startsWith(u'@'))
        n.remove(0, 1);
    return n;
}

} // namespace

Query::Query(Session& session, const QString& sql) : session_(&session), sql_(sql) {}

void Query::setSql(const QString& sql) { sql_ = sql; }

QStringList Query::parameterNames() const { return sqltext::parameterNames(sql_); }

void Query::bind(const QString& name, const QVariant& value)
{
    // Rebinding a known name replaces its value and type in place, so each name appears at most
    // once in binds_.
    const QString n = bareName(name);
    for (Bind& b : binds_) {
        if (b.name.compare(n, Qt::CaseInsensitive) == 0) {
            b.value = value;
            b.nullType = bindType(value);
            return;
        }
    }
    binds_.push_back(Bind{n, value, bindType(value)});
}

void Query::bindNull(const QString& name, QMetaType::Type type)
{
    // Binds an invalid QVariant (NULL), then replaces the type bindType chose with the caller's
    // type.
    bind(name, QVariant());
    const QString n = bareName(name);
    for (Bind& b : binds_)
        if (b.name.compare(n, Qt::CaseInsensitive) == 0)
            b.nullType = type;
}

void Query::clearBindings() { binds_.clear(); }

int Query::commandTimeout() const { return timeout_ > 0 ? timeout_ : session_->commandTimeout(); }

Result Query::runNow()
{
    const int timeout = commandTimeout();
    if (isProcedure()) {
        // Keeps paramValues_ the same length as params_, because the backend reads and writes
        // values by parameter index.
        paramValues_.resize(params_.size());
        return session_->guarded([&](Backend& b) { return b.call(procName_, params_, paramValues_, timeout); });
    }
    return session_->guarded([&](Backend& b) { return b.run(sql_, binds_, timeout); });
}

RowSet Query::open()
{
    Result r = runNow();
    results_ = std::move(r.sets);
    outputs_ = std::move(r.outputs);
    // Returns a copy of the first set, or an empty RowSet when the statement produced none.
    return results_.empty() ? RowSet() : results_.front();
}

qint64 Query::execute()
{
    Result r = runNow();
    results_ = std::move(r.sets);
    outputs_ = std::move(r.outputs);
    return r.rowsAffected;
}

Query Query::procedure(Session& session, const QString& name)
{
    Query q(session);
    q.procName_ = name;
    return q;
}

int Query::paramIndex(const QString& name) const
{
    const QString n = bareName(name);
    for (size_t i = 0; i < params_.size(); ++i)
        if (bareName(params_[i].name).compare(n, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void Query::addParameter(const QString& name, QMetaType::Type type, ParamDirection dir, int size)
{
    // Stores the name with exactly one '@'. Redefining an existing name keeps its slot and current
    // value.
    ParamDef def{u'@' + bareName(name), type, dir, size};
    const int i = paramIndex(name);
    if (i >= 0) {
        params_[size_t(i)] = def;
        return;
    }
    params_.push_back(def);
    paramValues_.emplace_back();
}

void Query::refreshParameters()
{
    if (!isProcedure())
        throw DbError(QStringLiteral("refreshParameters needs a stored procedure command"));
    const QString name = procName_;
    std::vector<ParamDef> fresh = session_->guarded([&](Backend& b) { return b.procedureParameters(name); });
    // Values already set survive under the same name.
    std::vector<QVariant> values(fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        const int old = paramIndex(fresh[i].name);
        if (old >= 0 && size_t(old) < paramValues_.size())
            values[i] = paramValues_[size_t(old)];
    }
    params_ = std::move(fresh);
    paramValues_ = std::move(values);
}

void Query::setParameter(const QString& name, const QVariant& value)
{
    int i = paramIndex(name);
    if (i < 0) {
        addParameter(name, bindType(value));
        // addParameter appended the new definition, so its index is the last one.
        i = int(params_.size()) - 1;
    }
    paramValues_[size_t(i)] = value;
}

QVariant Query::parameter(const QString& name) const
{
    const int i = paramIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Parameter '%1' not found").arg(name));
    // Guards against a values vector shorter than the parameter list.
    return size_t(i) < paramValues_.size() ? paramValues_[size_t(i)] : QVariant();
}

} // namespace db
