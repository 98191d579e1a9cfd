#pragma once
// Pictures of the windows under test for a human to look at: with LISTE_EKRAN=<folder> set, the
// widget is shown (offscreen) and saved as <folder>/<name>.png; otherwise nothing happens.
#include <QCoreApplication>
#include <QDir>
#include <QWidget>

inline void EkranKaydet(QWidget* w, const QString& ad)
{
    const QString klasor = qEnvironmentVariable("LISTE_EKRAN");
    if (klasor.isEmpty() || !w)
        return;
    QDir().mkpath(klasor);
    w->show();
    QCoreApplication::processEvents();
    w->grab().save(QDir(klasor).filePath(ad + QStringLiteral(".png")));
}
