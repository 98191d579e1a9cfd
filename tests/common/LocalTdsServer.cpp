/*
 * A loopback TCP listener that speaks just enough TDS to capture one login per connection. A
 * background std::thread polls the listening socket, accepts one connection at a time and serves
 * it itself: read the pre-login message, note the requested encryption, send a fixed pre-login
 * reply, then read the login message and decode user, password, application and database. Each
 * served connection appends one Attempt under the mutex, however far it got, and attempts() and
 * waitForAttempts() read that list from the test thread. The destructor sets the stop flag and
 * joins the thread before closing the listener.
 */
#include "common/LocalTdsServer.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

// One TDS message: packets of one type until the end-of-message status bit.
bool readMessage(int fd, quint8& type, QByteArray& body)
{
    // Each packet has an 8-byte header: byte 0 is the type, bytes 2 and 3 the big-endian total
    // length including the header, and bit 0x01 of byte 1 ends the message. A length of 0x0010
    // means 8 body bytes. It returns false on a closed, failing or timed-out recv, or on a length
    // below 8; the type left is that of the last packet.
    body.clear();
    for (;;) {
        unsigned char h[8];
        size_t got = 0;
        while (got < sizeof(h)) {
            const ssize_t n = ::recv(fd, h + got, sizeof(h) - got, 0);
            if (n <= 0)
                return false;
            got += size_t(n);
        }
        type = h[0];
        const int length = (h[2] << 8) | h[3];
        if (length < 8)
            return false;
        QByteArray part(length - 8, '\0');
        got = 0;
        while (got < size_t(part.size())) {
            const ssize_t n = ::recv(fd, part.data() + got, size_t(part.size()) - got, 0);
            if (n <= 0)
                return false;
            got += size_t(n);
        }
        body += part;
        if (h[1] & 0x01)
            return true;
    }
}

int preloginEncryption(const QByteArray& b)
{
    // The option table holds 5-byte entries (token, big-endian offset, big-endian length) up to a
    // 0xFF terminator. The first byte of the data for token 0x01 is returned, or -1 if that token
    // is absent, has no data or points past the body.
    for (int i = 0; i + 5 <= b.size() && quint8(b[i]) != 0xFF; i += 5) {
        const int offset = (quint8(b[i + 1]) << 8) | quint8(b[i + 2]);
        const int length = (quint8(b[i + 3]) << 8) | quint8(b[i + 4]);
        if (quint8(b[i]) == 0x01 && length >= 1 && offset < b.size())
            return quint8(b[offset]);
    }
    return -1;
}

QByteArray preloginAnswer()
{
    // VERSION, ENCRYPTION (not supported), INSTOPT, THREADID, MARS
    const QList<QPair<quint8, QByteArray>> options = {
        {0x00, QByteArray("\x0F\x00\x07\xD0\x00\x00", 6)}, {0x01, QByteArray(1, char(2))},
        {0x02, QByteArray(1, '\0')}, {0x03, QByteArray()}, {0x04, QByteArray(1, '\0')}};
    QByteArray head, data;
    // The data starts right after five 5-byte entries and the terminator, at 26, so the offsets
    // come out as 26, 32, 33, 34 and 34, the fourth option having no data.
    const int start = int(options.size()) * 5 + 1;
    for (const auto& o : options) {
        const int offset = start + int(data.size());
        head += char(o.first);
        head += char(offset >> 8);
        head += char(offset & 0xFF);
        head += char(o.second.size() >> 8);
        head += char(o.second.size() & 0xFF);
        data += o.second;
    }
    const QByteArray payload = head + char(0xFF) + data;
    const int length = int(payload.size()) + 8;
    QByteArray packet;
    // Header: type 0x04, end-of-message status, the big-endian length including its own 8 bytes,
    // then four fixed bytes.
    packet += char(0x04);
    packet += char(0x01);
    packet += char(length >> 8);
    packet += char(length & 0xFF);
    packet += QByteArray("\x00\x00\x01\x00", 4);
    return packet + payload;
}

// The login record: offset and length (in UTF-16 units) of each text at fixed places.
QString loginText(const QByteArray& b, int at, bool password = false)
{
    // Offset and length are little-endian 16-bit values; if those four bytes lie past the record
    // the text is empty. For example 0x5E 0x00 0x05 0x00 gives offset 94 and 5 characters, which
    // is 10 bytes.
    if (at + 4 > b.size())
        return QString();
    const int offset = quint8(b[at]) | (quint8(b[at + 1]) << 8);
    const int chars = quint8(b[at + 2]) | (quint8(b[at + 3]) << 8);
    QByteArray raw = b.mid(offset, chars * 2);
    if (password) {
        // Each byte is stored with its nibbles swapped and XOR 0xA5.
        for (char& c : raw) {
            const quint8 x = quint8(c) ^ 0xA5;
            c = char(quint8((x << 4) | (x >> 4)));
        }
    }
    // The bytes are taken as UTF-16 code units, and an odd byte count drops its last byte.
    return QString(reinterpret_cast<const QChar*>(raw.constData()), raw.size() / 2);
}

} // namespace

struct LocalTdsServer::Impl {
    int listenFd = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    std::thread thread;
    mutable std::mutex mutex;
    QList<Attempt> attempts;

    void serve(int fd)
    {
        // A 2-second receive timeout keeps a stalled client from holding the only serving thread;
        // recv then fails and the attempt is recorded with whatever was read so far.
        timeval tv{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
        Attempt a;
        quint8 type = 0;
        QByteArray body;
        if (readMessage(fd, type, body) && type == 0x12) {
            a.encryption = preloginEncryption(body);
            const QByteArray answer = preloginAnswer();
            // The whole reply must go out in one send, and MSG_NOSIGNAL keeps a client that has
            // gone away from raising SIGPIPE.
            if (::send(fd, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL) == answer.size()
                && readMessage(fd, type, body) && type == 0x10) {
                Login l;
                // The four texts are read from fixed places in the login record, the password one
                // decoded.
                l.user = loginText(body, 40);
                l.password = loginText(body, 44, true);
                l.application = loginText(body, 48);
                l.database = loginText(body, 68);
                a.login = l;
            }
        }
        {
            const std::lock_guard<std::mutex> lock(mutex);
            attempts.append(a);
        }
        ::close(fd);
    }

    void run()
    {
        // The 50 ms poll timeout means the stop flag is checked at least that often when idle;
        // accept is called only once the listener is readable.
        while (!stop) {
            pollfd p{listenFd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int fd = ::accept(listenFd, nullptr, nullptr);
            if (fd >= 0)
                serve(fd);
        }
    }
};

LocalTdsServer::LocalTdsServer() : d(std::make_unique<Impl>())
{
    d->listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    if (d->listenFd < 0 || ::bind(d->listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0
        || ::listen(d->listenFd, 8) != 0 || ::getsockname(d->listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return; // port() stays 0: the test fails on connecting
    d->port = ntohs(addr.sin_port);
    // The thread is started only after the port is known, so run() always has a listening socket.
    d->thread = std::thread([this] { d->run(); });
}

LocalTdsServer::~LocalTdsServer()
{
    // The loop sees the flag only between connections, so joining can wait for a poll timeout plus
    // a connection being served.
    d->stop = true;
    if (d->thread.joinable())
        d->thread.join();
    // The socket is closed even when the constructor stopped after creating it.
    if (d->listenFd >= 0)
        ::close(d->listenFd);
}

int LocalTdsServer::port() const { return d->port; }

QList<LocalTdsServer::Attempt> LocalTdsServer::attempts() const
{
    const std::lock_guard<std::mutex> lock(d->mutex);
    return d->attempts;
}

QList<LocalTdsServer::Attempt> LocalTdsServer::waitForAttempts(int n, int timeoutMs) const
{
    // It polls every 5 ms and returns as soon as at least n attempts exist or the time is up, so
    // the list may hold fewer than n.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const QList<Attempt> a = attempts();
        if (a.size() >= n || std::chrono::steady_clock::now() >= end)
            return a;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
