#pragma once
// The reference database's stored procedures: each ap_ procedure is a C++ function registered
// with its declared parameter list, so that EXEC dispatch and "read the parameter list from the
// server" both work. Names are looked up case-insensitively.
//
//   void registerBasketProcedures(ProcedureRegistry& r)
//   {
//       r.add("ap_SepetDeleteID", {in("@KEY", QMetaType::Int)}, [](db::ProcCall& c) {
//           c.db().exec("DELETE FROM TB_SEPET WHERE inckeyno = ?", {c.arg(0)});
//       });
//   }
#include "db/Embedded.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace server {

// Parameter declarations, named as the procedure declares them (with '@').
db::ParamDef in(const QString& name, QMetaType::Type type, int size = 0);
db::ParamDef out(const QString& name, QMetaType::Type type, int size = 0);
db::ParamDef inOut(const QString& name, QMetaType::Type type, int size = 0);

class ProcedureRegistry {
public:
    using Body = std::function<void(db::ProcCall&)>;

    // Throws std::logic_error for a second procedure of the same name or a parameter without '@'.
    void add(const QString& name, std::vector<db::ParamDef> params, Body body);
    void add(db::ProcedureDef def);

    const db::ProcedureDef* find(const QString& name) const; // nullptr when unknown
    QStringList names() const;                               // sorted
    int size() const { return int(procs_.size()); }

    // Wraps every body (present and future): the wrapper runs instead and calls the original.
    using Wrapper = std::function<void(const db::ProcedureDef& def, db::ProcCall&, const Body& original)>;
    void setWrapper(Wrapper w);

private:
    struct Entry {
        db::ProcedureDef def; // what callers see (body possibly wrapped)
        Body original;
    };
    QHash<QString, std::shared_ptr<Entry>> procs_; // key: lower-case name
    Wrapper wrapper_;
    void wrap(Entry& e);
};

} // namespace server
