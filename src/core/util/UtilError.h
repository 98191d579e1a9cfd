#pragma once
// Errors raised by the shared helpers (bad Base64, bad cipher text, a number that does not convert).
// They carry a text meant for the user and the error log, like every other error of the program.
#include <QString>
#include <stdexcept>

namespace util {

class UtilError : public std::runtime_error {
public:
    explicit UtilError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace util
