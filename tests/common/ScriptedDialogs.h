#pragma once
// The dialog service of tests: records every message, question and system error box, and answers
// questions from a queue. A question with an empty queue and no default answer fails the test.
#include "core/util/DialogService.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

class ScriptedDialogs final : public util::DialogService {
public:
    enum class Kind { Message, Question, SystemError };
    struct Record {
        Kind kind;
        QString text;
        int messageKind = -1;   // MesajGoster's kind (0, 1, 2)
        QString caption;        // system error box caption
        bool answer = false;    // what a question was answered
    };

    void MesajGoster(const QString& text, int kind) override;
    bool SorguGoster(const QString& text) override;
    void SistemHatasi(const QString& text, const QString& caption) override;

    // Queues the answer of the next question ("Evet" = true).
    ScriptedDialogs& answer(bool yes);
    // Answer given when the queue is empty (unset: such a question fails the test).
    void setDefaultAnswer(std::optional<bool> yes) { defaultAnswer_ = yes; }
    qsizetype pendingAnswers() const { return qsizetype(answers_.size()); }

    const QList<Record>& records() const { return records_; }
    QStringList messages() const;       // texts of MesajGoster, in order
    QList<int> messageKinds() const;
    QStringList questions() const;      // texts of SorguGoster
    QStringList systemErrors() const;   // texts of system error boxes
    QString lastMessage() const;
    void clear();

    // Called for every record as it happens (e.g. to act while the "dialog" is up).
    std::function<void(const Record&)> onRecord;

private:
    void add(Record r);
    QList<Record> records_;
    std::deque<bool> answers_;
    std::optional<bool> defaultAnswer_;
};
