/*
 * Keeps procedure definitions under their lower-cased names, checks each one as it is added, and
 * can put one wrapper around every body. Each entry keeps its original body and a def whose body
 * is either that original or a lambda that hands it to the wrapper. wrap rebuilds that body
 * whenever an entry is added or the wrapper changes, so entries added before or after setWrapper
 * are wrapped alike. find trims the name and strips a leading "dbo." before the lookup.
 */
#include "server/ProcedureRegistry.h"

#include <stdexcept>

namespace server {

namespace {
// Builds one ParamDef; in, out and inOut differ only in the direction they pass.
db::ParamDef param(const QString& name, QMetaType::Type type, db::ParamDirection dir, int size)
{
    db::ParamDef p;
    p.name = name;
    p.type = type;
    p.direction = dir;
    p.size = size;
    return p;
}
} // namespace

db::ParamDef in(const QString& name, QMetaType::Type type, int size)
{
    return param(name, type, db::ParamDirection::Input, size);
}
db::ParamDef out(const QString& name, QMetaType::Type type, int size)
{
    return param(name, type, db::ParamDirection::Output, size);
}
db::ParamDef inOut(const QString& name, QMetaType::Type type, int size)
{
    return param(name, type, db::ParamDirection::InputOutput, size);
}

void ProcedureRegistry::add(const QString& name, std::vector<db::ParamDef> params, Body body)
{
    db::ProcedureDef def;
    def.name = name;
    def.params = std::move(params);
    def.body = std::move(body);
    add(std::move(def));
}

void ProcedureRegistry::add(db::ProcedureDef def)
{
    // Lower-casing makes "AP_Sepet" and "ap_sepet" the same key, so the second add of either
    // throws.
    const QString key = def.name.toLower();
    if (key.isEmpty() || !def.body)
        throw std::logic_error("procedure without name or body");
    if (procs_.contains(key))
        throw std::logic_error(("procedure registered twice: " + def.name).toStdString());
    for (const db::ParamDef& p : def.params)
        if (!p.name.startsWith(QLatin1Char('@')))
            throw std::logic_error(("parameter without '@' in " + def.name + ": " + p.name).toStdString());
    auto entry = std::make_shared<Entry>();
    // The body is copied before def is moved into the entry, because the move leaves def.body
    // unusable.
    entry->original = def.body;
    entry->def = std::move(def);
    wrap(*entry);
    procs_.insert(key, std::move(entry));
}

const db::ProcedureDef* ProcedureRegistry::find(const QString& name) const
{
    // For example, " dbo.AP_Sepet " becomes "ap_sepet".
    QString key = name.trimmed().toLower();
    if (key.startsWith(QLatin1String("dbo.")))
        key = key.mid(4);
    const auto it = procs_.constFind(key);
    // The pointer is to the entry's def, so callers get the wrapped body.
    return it == procs_.constEnd() ? nullptr : &it.value()->def;
}

QStringList ProcedureRegistry::names() const
{
    QStringList out;
    for (const auto& p : procs_)
        out << p->def.name;
    // The names keep the case they were registered with; only the sort ignores case.
    out.sort(Qt::CaseInsensitive);
    return out;
}

void ProcedureRegistry::setWrapper(Wrapper w)
{
    wrapper_ = std::move(w);
    // Existing entries are wrapped again; an empty wrapper puts their original bodies back.
    for (auto& p : procs_)
        wrap(*p);
}

void ProcedureRegistry::wrap(Entry& e)
{
    if (!wrapper_) {
        e.def.body = e.original;
        return;
    }
    // Entries live behind shared pointers, so the address captured here stays valid.
    auto wrapper = wrapper_;
    const Entry* self = &e;
    // self->def is read at call time, so the wrapper sees the entry's current name and parameters.
    e.def.body = [wrapper, self](db::ProcCall& call) { wrapper(self->def, call, self->original); };
}

} // namespace server
