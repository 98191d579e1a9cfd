/*
 * Keeps registry-style string values in one JSON file: each top-level key is a normalised key path
 * holding an object of name-to-string values. A write takes a lock file, reads the whole file,
 * changes one value and replaces the file through QSaveFile; reads take no lock. Key paths and
 * names match case-insensitively, reusing the spelling already stored.
 */
#include "platform/MachineStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>

namespace liste {

namespace {

// Registry key paths: backslashes, no empty parts, compared case-insensitively.
QString normaliseKey(const QString& keyPath)
{
    QStringList parts;
    for (const QString& p : keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        parts.append(p.trimmed());
    return parts.join(QLatin1Char('\\'));
}

QString findName(const QJsonObject& o, const QString& name)
{
    // Returns the stored spelling of the first key matching without regard to case, or empty when
    // none matches.
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.key();
    }
    return QString();
}

enum class Read { Ok, Missing, Broken };

Read readObject(const QString& path, QJsonObject* out)
{
    QFile f(path);
    if (!f.exists())
        return Read::Missing;
    if (!f.open(QIODevice::ReadOnly))
        return Read::Broken;
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    // Malformed JSON or a top-level value that is not an object counts as Broken, unlike an absent
    // file.
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return Read::Broken;
    *out = doc.object();
    return Read::Ok;
}

} // namespace

FileMachineStore::FileMachineStore(QString filePath) : path_(std::move(filePath)) {}

bool FileMachineStore::writeString(const QString& keyPath, const QString& name, const QString& data)
{
    const QString key = normaliseKey(keyPath);
    // An empty key path or an empty store path refuses the write.
    if (key.isEmpty() || path_.isEmpty())
        return false;
    if (!QDir().mkpath(QFileInfo(path_).absolutePath()))
        return false;
    QLockFile lock(path_ + QLatin1String(".lock"));
    // Waits up to two seconds for another writer; a timeout fails the write.
    if (!lock.tryLock(2000))
        return false;
    QJsonObject root;
    // A file we cannot read is left alone rather than replaced by one holding only this value.
    if (readObject(path_, &root) == Read::Broken)
        return false;
    // Reuses an existing key's spelling so that Software and SOFTWARE stay one entry.
    QString k = findName(root, key);
    if (k.isEmpty())
        k = key;
    QJsonObject values = root.value(k).toObject();
    QString n = findName(values, name);
    if (n.isEmpty())
        n = name;
    values.insert(n, data);
    root.insert(k, values);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile out(path_);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    return out.commit();
}

std::optional<QString> FileMachineStore::readString(const QString& keyPath, const QString& name) const
{
    QJsonObject root;
    // A missing file and a broken one both read as no value.
    if (readObject(path_, &root) != Read::Ok)
        return std::nullopt;
    const QString k = findName(root, normaliseKey(keyPath));
    if (k.isEmpty())
        return std::nullopt;
    const QJsonObject values = root.value(k).toObject();
    const QString n = findName(values, name);
    if (n.isEmpty() && !values.contains(name))
        return std::nullopt;
    const QJsonValue v = values.value(n.isEmpty() ? name : n);
    // A value stored as anything other than a string reads as no value.
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

QString defaultMachineStorePath() { return QStringLiteral("/etc/liste/machine.json"); }

} // namespace liste
