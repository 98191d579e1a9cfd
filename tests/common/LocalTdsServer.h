#pragma once
// A real listener on 127.0.0.1 that speaks the first steps of SQL Server's TDS login, served from
// its own thread (the ODBC driver connects from the test thread and blocks): it answers the
// pre-login offering no encryption, reads the login record and hangs up. A test sees what the
// driver sent: the encryption it asked for and the login values, decoded.
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class LocalTdsServer {
public:
    // The pre-login's encryption byte: what the client asks for.
    enum Encryption { EncryptOff = 0, EncryptOn = 1, EncryptNotSupported = 2, EncryptRequired = 3 };

    struct Login {
        QString user, password, application, database;
    };
    struct Attempt {
        int encryption = -1;          // of the pre-login; -1 when none came
        std::optional<Login> login;   // absent when the client stopped after the pre-login
    };

    LocalTdsServer();
    ~LocalTdsServer();
    LocalTdsServer(const LocalTdsServer&) = delete;
    LocalTdsServer& operator=(const LocalTdsServer&) = delete;

    int port() const;
    QList<Attempt> attempts() const;
    // Waits until n attempts are recorded (a client that hangs up first may return before the
    // listener has noted it); the attempts so far.
    QList<Attempt> waitForAttempts(int n, int timeoutMs = 3000) const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
