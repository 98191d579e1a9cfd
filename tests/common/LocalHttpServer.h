#pragma once
// A tiny real HTTP/1.1 server on 127.0.0.1 for tests, on a free port, served from its own thread
// (so blocking clients on the test thread get their answers). Unknown paths answer 404.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <memory>

class LocalHttpServer {
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names in lower case
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // What a path answers (path without the query).
    void route(const QByteArray& path, int status, const QByteArray& body = {},
               const QList<QPair<QByteArray, QByteArray>>& headers = {});
    // Answers a path after a delay (for timeouts).
    void delay(const QByteArray& path, int ms);
    // Announces the whole body but drops the connection after this many bytes of it.
    void cutAfter(const QByteArray& path, qsizetype bytes);

    quint16 port() const;
    QString url(const QString& path) const; // "http://127.0.0.1:<port><path>"
    QList<Request> requests() const;

    // A port on 127.0.0.1 where nothing listens (taken free, then released).
    static quint16 closedPort();

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
