/*
 * A QThread whose run deletes the browser engine's disk cache folder. Baslat creates it without a
 * parent, connects finished to deleteLater and starts it, so the thread frees itself.
 * VarsayilanKlasor supplies the folder when none is given.
 */
#include "messages/WebOnbellek.h"

#include "messages/Resim.h"

#include <QDir>
#include <QStandardPaths>

namespace mesajlar {

TWebCache::TWebCache(QString klasor, QObject* parent)
    : QThread(parent), klasor_(klasor.isEmpty() ? VarsayilanKlasor() : std::move(klasor))
{
    setObjectName(QStringLiteral("TWebCache"));
}

QString TWebCache::VarsayilanKlasor()
{
    const QString onbellek = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Without a writable cache location the folder stays empty, and run then does nothing.
    return onbellek.isEmpty() ? QString() : onbellek + QStringLiteral("/QtWebEngine");
}

TWebCache* TWebCache::Baslat(const QString& klasor)
{
    auto* t = new TWebCache(klasor);
    connect(t, &QThread::finished, t, &QObject::deleteLater);
    // The returned pointer must not be used after the thread finishes, because deleteLater frees
    // it then.
    t->start(QThread::NormalPriority);
    return t;
}

void TWebCache::run()
{
    // A fixed folder of the program's own: nothing from outside chooses what is deleted.
    if (klasor_.isEmpty())
        return;
    QDir d(klasor_);
    // A folder that does not exist needs no work; a removal that leaves something behind is only
    // logged.
    if (d.exists() && !d.removeRecursively())
        qCWarning(lcMesajlar).noquote() << "web cache" << klasor_ << "could not be emptied completely";
}

} // namespace mesajlar
