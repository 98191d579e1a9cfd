#include "platform/InstanceGuard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <stdexcept>

namespace liste {

namespace {
constexpr char kGoster[] = "GOSTER";
}

InstanceGuard::InstanceGuard(const QString& executablePath, const QString& folder, QObject* parent)
    : QObject(parent), key_(keyFor(executablePath)), folder_(folder)
{
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder_.isEmpty())
        folder_ = QDir::tempPath();
}

InstanceGuard::~InstanceGuard()
{
    if (server_)
        server_->close();
    if (lock_ && running_)
        lock_->unlock();
}

QString InstanceGuard::keyFor(const QString& executablePath)
{
    QString cleaned = QDir::cleanPath(QDir::fromNativeSeparators(executablePath));
#ifdef Q_OS_WIN
    cleaned = cleaned.toLower(); // Windows paths name the same file in any letter case
#endif
    // Socket and file names have length limits and no separators: a digest of the whole path
    // keeps every folder distinct (dropping the separators would make "a/bc" and "ab/c" one).
    const QByteArray digest = QCryptographicHash::hash(cleaned.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("Liste-") + QString::fromLatin1(digest.left(24));
}

QString InstanceGuard::lockFilePath() const
{
    return QDir(folder_).filePath(key_ + QStringLiteral(".lock"));
}

QString InstanceGuard::serverName() const
{
#ifdef Q_OS_WIN
    return key_;
#else
    return QDir(folder_).filePath(key_ + QStringLiteral(".sock"));
#endif
}

bool InstanceGuard::tryStart()
{
    if (running_)
        return true;
    if (!QDir().mkpath(folder_))
        throw std::runtime_error(QStringLiteral("Program kilidi oluşturulamadı: %1").arg(folder_).toStdString());

    lock_ = std::make_unique<QLockFile>(lockFilePath());
    lock_->setStaleLockTime(0); // a lock is stale only when its process is gone
    if (lock_->tryLock(0)) {
        running_ = true;
        server_ = new QLocalServer(this);
        QLocalServer::removeServer(serverName()); // left behind by a crashed run
        connect(server_, &QLocalServer::newConnection, this, &InstanceGuard::onNewConnection);
        server_->listen(serverName()); // without it the guard still works; only the request is lost
        return true;
    }
    if (lock_->error() != QLockFile::LockFailedError) {
        const QString path = lockFilePath();
        lock_.reset();
        throw std::runtime_error(QStringLiteral("Program kilidi oluşturulamadı: %1").arg(path).toStdString());
    }
    lock_.reset();

    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (socket.waitForConnected(1000)) {
        socket.write(kGoster);
        socket.write("\n");
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
    }
    return false;
}

void InstanceGuard::onNewConnection()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        auto handle = [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine().trimmed() == kGoster)
                    Q_EMIT gosterIstendi();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, handle);
        connect(socket, &QLocalSocket::disconnected, socket, [socket, handle] {
            handle();
            socket->deleteLater();
        });
        handle();
    }
}

} // namespace liste
