#pragma once
// The system browser of tests: every address that passes the check is recorded, nothing starts.
#include "platform/SystemBrowser.h"

#include <QList>
#include <QStringList>
#include <QUrl>

class RecordingBrowser final : public liste::SystemBrowser {
public:
    QList<QUrl> opened;
    bool launchFails = false; // the browser "does not start"

    QStringList openedTexts() const
    {
        QStringList out;
        for (const QUrl& u : opened)
            out << u.toString(QUrl::FullyEncoded);
        return out;
    }

protected:
    bool launch(const QUrl& url) override
    {
        if (launchFails)
            return false;
        opened << url;
        return true;
    }
};
