#pragma once
// Lets one copy of an executable run at a time. The key is the executable's full path, so two
// copies in different folders are different programs and both run. A refused start asks the
// running copy to come forward before it gives up.
//
//   liste::InstanceGuard guard(liste::programFile());
//   if (!guard.tryStart()) { ...show "Program zaten çalışıyor"...; return 0; }
//   QObject::connect(&guard, &liste::InstanceGuard::gosterIstendi, mainWindow, ...);
//
// A lock file (stale locks of crashed runs are taken over) decides who runs; a local socket
// carries the "come forward" request to the running copy.
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace liste {

class InstanceGuard : public QObject {
    Q_OBJECT
public:
    // folder: where the lock and the socket live; empty = this user's runtime folder.
    explicit InstanceGuard(const QString& executablePath, const QString& folder = {},
                           QObject* parent = nullptr);
    ~InstanceGuard() override;

    // True when this process may run (it then counts as the running instance until destroyed).
    // False when another process or guard holds the key; that one is asked to come forward.
    // Throws std::runtime_error when the lock cannot be created at all (no such folder, no rights).
    bool tryStart();

    bool isRunningInstance() const { return running_; }
    QString key() const { return key_; }
    QString lockFilePath() const;
    QString serverName() const;

    // The key of an executable path, short and safe for file and socket names.
    static QString keyFor(const QString& executablePath);

Q_SIGNALS:
    // Another start of the same executable was refused; the window should come forward.
    void gosterIstendi();

private:
    void onNewConnection();

    QString key_;
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    bool running_ = false;
};

} // namespace liste
