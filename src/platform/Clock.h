#pragma once
// The one source of "now" for the program and the embedded database; tests set it.
#include <QDateTime>
#include <memory>

namespace liste {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A clock that stands still until the test moves it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 12, 1), QTime(10, 0))) : t_(std::move(start)) {}
    QDateTime now() const override { return t_; }
    void set(const QDateTime& t) { t_ = t; }
    void advanceSecs(qint64 s) { t_ = t_.addSecs(s); }
private:
    QDateTime t_;
};

std::shared_ptr<Clock> systemClock();

} // namespace liste
