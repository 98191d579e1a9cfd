#pragma once
// The machine-wide settings store: the local-machine registry on Windows, a small file elsewhere.
// Key paths are registry-style ("SOFTWARE\Microsoft\MSSQLServer\Client\ConnectTo"), compared
// case-insensitively as the registry does; writes report failure (no rights, bad name) as false.
#include <QString>
#include <memory>
#include <optional>

namespace liste {

class MachineStore {
public:
    virtual ~MachineStore() = default;
    // Creates the key when missing.
    virtual bool writeString(const QString& keyPath, const QString& name, const QString& data) = 0;
    virtual std::optional<QString> readString(const QString& keyPath, const QString& name) const = 0;
};

// Store kept in one JSON file. The file is replaced atomically under a lock file so that two
// programs writing at the same time never leave it half-written.
class FileMachineStore final : public MachineStore {
public:
    explicit FileMachineStore(QString filePath);
    bool writeString(const QString& keyPath, const QString& name, const QString& data) override;
    std::optional<QString> readString(const QString& keyPath, const QString& name) const override;
    const QString& filePath() const { return path_; }

private:
    QString path_;
};

// Where this system keeps machine-wide settings by default (/etc/liste/machine.json here).
QString defaultMachineStorePath();

} // namespace liste
