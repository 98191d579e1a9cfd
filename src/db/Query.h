#pragma once
// A fixed SQL text with :NAME parameters bound by name, or a stored procedure with @ parameters.
//   Query q(session, sql::Login::LoginKontrol);
//   q.bind("GIRISKODU", code); ...; RowSet r = q.open();
// Values: QString text, int, bool, double, QDateTime, QByteArray; an invalid QVariant is NULL.
// A :NAME of the text that was never bound reaches the server as NULL.
#include "db/Backend.h"
#include "db/Embedded.h"
#include "db/RowSet.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {

class Session;

class Query {
public:
    Query(Session& session, const QString& sql = {});

    void setSql(const QString& sql);
    const QString& sql() const { return sql_; }
    QStringList parameterNames() const; // the :NAMEs of the text, first-appearance order

    void bind(const QString& name, const QVariant& value);  // name without ':'; case-insensitive
    void bindNull(const QString& name, QMetaType::Type type = QMetaType::QString);
    void clearBindings();

    void setCommandTimeout(int seconds) { timeout_ = seconds; } // 0: the session's
    int commandTimeout() const;

    RowSet open();     // a statement that returns rows (the first result set; empty when none)
    qint64 execute();  // rows affected (-1 when the engine does not say)
    // Every result set of the last open()/execute(), for procedures that return several.
    const std::vector<RowSet>& results() const { return results_; }
    // The output parameters of a procedure the last text command EXECuted (see Result::outputs).
    const std::vector<std::pair<QString, QVariant>>& outputs() const { return outputs_; }

    // Stored procedure called with @ parameters (the RPC form).
    static Query procedure(Session& session, const QString& name);
    bool isProcedure() const { return !procName_.isEmpty(); }
    const QString& procedureName() const { return procName_; }
    void addParameter(const QString& name, QMetaType::Type type,
                      ParamDirection dir = ParamDirection::Input, int size = 0);
    void refreshParameters(); // read the procedure's parameter list from the server
    // Sets an input value; a name the list does not hold yet is added as an input parameter.
    void setParameter(const QString& name, const QVariant& value);
    QVariant parameter(const QString& name) const; // output values after open()/execute()
    const std::vector<ParamDef>& parameters() const { return params_; }

    Session& session() { return *session_; }

private:
    int paramIndex(const QString& name) const;
    Result runNow();

    Session* session_;
    QString sql_;
    QString procName_;
    std::vector<Bind> binds_;              // by :NAME
    std::vector<ParamDef> params_;         // procedure form
    std::vector<QVariant> paramValues_;
    std::vector<RowSet> results_;
    std::vector<std::pair<QString, QVariant>> outputs_;
    int timeout_ = 0;
};

} // namespace db
