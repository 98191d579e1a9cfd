/*
 * Runs a minimal HTTP/1.1 responder on a dedicated QThread that owns the QTcpServer and every
 * accepted socket. The constructor starts the thread, creates the server there and blocks until
 * its port is known. Each socket gathers bytes until the blank line ending the headers, logs the
 * request, looks up the route by the path without its query, writes one reply and closes. Routes
 * and the request log are shared with the test thread under one mutex, and the destructor deletes
 * the server on its own thread before joining it.
 */
#include "common/LocalHttpServer.h"

#include <QHostAddress>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <future>

struct LocalHttpServer::Impl {
    struct Route {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        int delayMs = 0;
        qsizetype cutAfter = -1; // the connection drops after this many body bytes
    };
    mutable QMutex mutex;
    QMap<QByteArray, Route> routes;
    QList<Request> requests;
    quint16 port = 0;
    QThread thread;
    QTcpServer* server = nullptr; // lives in thread

    // Only these codes get their usual phrase; any other status is sent with the word "Status", so
    // clients see just the number.
    static QByteArray reason(int status)
    {
        switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
        }
    }

    void serve(QTcpSocket* s)
    {
        // Shared so that the lambda keeps one growing buffer per socket across readyRead calls
        // until the header block is complete.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
            buffer->append(s->readAll());
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            // Lines are split on '\n' and keep their '\r', which trimmed() removes. For example
            // "GET /a?x=1 HTTP/1.1" gives method "GET", path "/a?x=1" and bare "/a".
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            Request req;
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            req.method = first.value(0);
            req.path = first.value(1);
            const qsizetype q = req.path.indexOf('?');
            const QByteArray bare = q < 0 ? req.path : req.path.left(q);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype c = lines[i].indexOf(':');
                // A line without ':' or starting with one is skipped, and a repeated name keeps
                // its last value because QMap::insert replaces.
                if (c > 0)
                    req.headers.insert(lines[i].left(c).trimmed().toLower(), lines[i].mid(c + 1).trimmed());
            }
            Route r;
            {
                // The request is logged before answering, so requests() shows it even while a
                // delayed reply is still pending; an unknown path gets a 404 "not found" route.
                QMutexLocker l(&mutex);
                requests.append(req);
                r = routes.value(bare, Route{404, "not found", {}, 0, -1});
            }
            buffer->clear();
            // The route is captured by value, so route() calls made after this point do not change
            // a pending delayed reply. Content-Length always states the full body size, so with a
            // 100-byte body and cutAfter 10 the header says 100 but only 10 bytes follow.
            auto answer = [s, r] {
                QByteArray resp = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reason(r.status) + "\r\n";
                resp += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
                resp += "Connection: close\r\n";
                for (const auto& h : r.headers)
                    resp += h.first + ": " + h.second + "\r\n";
                resp += "\r\n" + (r.cutAfter >= 0 ? r.body.left(r.cutAfter) : r.body);
                s->write(resp);
                s->disconnectFromHost();
            };
            // The socket is the timer's context, so a socket destroyed first also drops its
            // pending reply.
            if (r.delayMs > 0)
                QTimer::singleShot(r.delayMs, s, answer);
            else
                answer();
        });
        // The socket deletes itself on disconnect, on the server thread that owns it.
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
};

LocalHttpServer::LocalHttpServer() : d(std::make_unique<Impl>())
{
    std::promise<quint16> ready;
    auto started = ready.get_future();
    // With no context object the lambda runs directly on the new thread when it starts, so the
    // QTcpServer gets that thread's affinity; capturing the local promise by reference is sound
    // because get() below waits for set_value.
    const auto once = QObject::connect(&d->thread, &QThread::started, [this, &ready] {
        d->server = new QTcpServer;
        QObject::connect(d->server, &QTcpServer::newConnection, d->server, [this] {
            while (QTcpSocket* s = d->server->nextPendingConnection())
                d->serve(s);
        });
        // Port 0 lets the system choose a free port.
        d->server->listen(QHostAddress::LocalHost, 0);
        ready.set_value(d->server->serverPort());
    });
    d->thread.start();
    d->port = started.get();
    // Dropped so a later start of the thread cannot run the lambda against the promise that is
    // gone.
    QObject::disconnect(once);
}

LocalHttpServer::~LocalHttpServer()
{
    // Queued to the server's thread so the server is deleted where it lives, then the event loop
    // ends; wait() blocks until that has run.
    QMetaObject::invokeMethod(d->server, [this] {
        delete d->server;
        d->server = nullptr;
        d->thread.quit();
    });
    d->thread.wait();
}

void LocalHttpServer::route(const QByteArray& path, int status, const QByteArray& body,
                            const QList<QPair<QByteArray, QByteArray>>& headers)
{
    QMutexLocker l(&d->mutex);
    // Only status, body and headers are set, so a delay or cut already given for this path stays;
    // delay() or cutAfter() on a new path creates a 200 route with an empty body.
    Impl::Route& r = d->routes[path];
    r.status = status;
    r.body = body;
    r.headers = headers;
}

void LocalHttpServer::delay(const QByteArray& path, int ms)
{
    QMutexLocker l(&d->mutex);
    d->routes[path].delayMs = ms;
}

void LocalHttpServer::cutAfter(const QByteArray& path, qsizetype bytes)
{
    QMutexLocker l(&d->mutex);
    d->routes[path].cutAfter = bytes;
}

quint16 LocalHttpServer::port() const { return d->port; }

QString LocalHttpServer::url(const QString& path) const
{
    // The path is appended as given, so it should start with "/".
    return QStringLiteral("http://127.0.0.1:%1%2").arg(d->port).arg(path);
}

QList<LocalHttpServer::Request> LocalHttpServer::requests() const
{
    QMutexLocker l(&d->mutex);
    return d->requests;
}

// Listens on a free port and closes at once, so the returned number is one that nothing listened
// on a moment ago.
quint16 LocalHttpServer::closedPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}
