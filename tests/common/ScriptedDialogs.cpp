/*
 * Each dialog call appends a Record through add, which then passes the stored copy to onRecord, so
 * a test can act while the call is still in progress. The accessors filter the records by kind and
 * keep the call order.
 */
#include "common/ScriptedDialogs.h"

#include <gtest/gtest.h>

void ScriptedDialogs::add(Record r)
{
    records_.append(r);
    if (onRecord)
        onRecord(records_.last());
}

void ScriptedDialogs::MesajGoster(const QString& text, int kind)
{
    add({Kind::Message, text, kind, QString(), false});
}

bool ScriptedDialogs::SorguGoster(const QString& text)
{
    bool yes = false;
    // Queued answers come first, then the default answer. With neither, the question answers no
    // and adds a non-fatal failure, but it is still recorded.
    if (!answers_.empty()) {
        yes = answers_.front();
        answers_.pop_front();
    } else if (defaultAnswer_) {
        yes = *defaultAnswer_;
    } else {
        ADD_FAILURE() << "Unexpected question: " << text.toStdString();
    }
    add({Kind::Question, text, -1, QString(), yes});
    return yes;
}

void ScriptedDialogs::SistemHatasi(const QString& text, const QString& caption)
{
    add({Kind::SystemError, text, -1, caption, false});
}

ScriptedDialogs& ScriptedDialogs::answer(bool yes)
{
    answers_.push_back(yes);
    return *this;
}

QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const Record& r : records_)
        if (r.kind == Kind::Message)
            out << r.text;
    return out;
}

QList<int> ScriptedDialogs::messageKinds() const
{
    QList<int> out;
    for (const Record& r : records_)
        if (r.kind == Kind::Message)
            out << r.messageKind;
    return out;
}

QStringList ScriptedDialogs::questions() const
{
    QStringList out;
    for (const Record& r : records_)
        if (r.kind == Kind::Question)
            out << r.text;
    return out;
}

QStringList ScriptedDialogs::systemErrors() const
{
    QStringList out;
    for (const Record& r : records_)
        if (r.kind == Kind::SystemError)
            out << r.text;
    return out;
}

QString ScriptedDialogs::lastMessage() const
{
    const QStringList m = messages();
    // Gives an empty string when no message was shown.
    return m.isEmpty() ? QString() : m.last();
}

// Clears the records and the queued answers, but keeps the default answer and onRecord.
void ScriptedDialogs::clear()
{
    records_.clear();
    answers_.clear();
}
