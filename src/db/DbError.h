#pragma once
// Every failure of the database layer is a DbError carrying the server's own message text.
// Connection-type failures keep texts the application's error hook recognises
// (for example "[DBNETLIB][ConnectionWrite (send()).]General network error.").
#include <QString>
#include <stdexcept>

namespace db {

class DbError : public std::runtime_error {
public:
    enum class Kind {
        Connection, // the session could not be opened or was lost
        Command,    // the statement failed (syntax, unknown object, constraint ...)
        Raised,     // a procedure refused for a business reason (RAISERROR)
        Timeout,    // the command timed out
    };

    explicit DbError(const QString& message, Kind kind = Kind::Command)
        : std::runtime_error(message.toStdString()), message_(message), kind_(kind) {}

    const QString& message() const { return message_; }
    Kind kind() const { return kind_; }
    bool isConnection() const { return kind_ == Kind::Connection; }

private:
    QString message_;
    Kind kind_;
};

} // namespace db
