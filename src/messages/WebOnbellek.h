#pragma once
// The web cache thread of the start-up: empties the embedded browser's HTTP cache on disk, on a
// thread of its own, before any embedded page of this run is loaded. It touches no window and
// frees itself when done.
//
// The engine is not started for it (that would cost seconds at every start): its default profile
// keeps its cache in memory, which every run starts empty; what a run can find is the disk cache
// of profiles that keep one, under the user's cache folder.
#include <QString>
#include <QThread>

namespace mesajlar {

class TWebCache : public QThread {
    Q_OBJECT
public:
    // klasor: the browser engine's cache folder; empty = VarsayilanKlasor().
    explicit TWebCache(QString klasor = {}, QObject* parent = nullptr);

    // <the user's cache folder>/QtWebEngine: where the engine keeps the disk caches of its profiles.
    static QString VarsayilanKlasor();

    const QString& Klasor() const { return klasor_; }

    // Starts a cache thread that deletes itself when it has finished.
    static TWebCache* Baslat(const QString& klasor = {});

protected:
    void run() override;

private:
    QString klasor_;
};

} // namespace mesajlar
