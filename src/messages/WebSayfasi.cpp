/*
 * Builds the shared refresh-button-and-browser layout into a page, returns the browser and, when
 * the out parameter is not null, hands back the button through it.
 */
#include "messages/WebSayfasi.h"

#include "ui/web/WebBrowser.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace mesajlar {

liste::WebBrowser* WebSayfasiKur(QWidget* sayfa, const QString& tarayiciAdi, const QString& dugmeAdi,
                                 QPushButton** dugme)
{
    auto* l = qobject_cast<QVBoxLayout*>(sayfa->layout());
    if (!l)
        l = new QVBoxLayout(sayfa);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);
    auto* ust = new QHBoxLayout;
    auto* b = new QPushButton(QStringLiteral("Sayfayı Yenile"), sayfa);
    b->setObjectName(dugmeAdi);
    ust->addWidget(b);
    // The stretch keeps the button at its natural width on the left of the row.
    ust->addStretch();
    l->addLayout(ust);
    auto* web = new liste::WebBrowser(tarayiciAdi, sayfa);
    // Stretch factor 1 gives the browser all the height the button row leaves.
    l->addWidget(web, 1);
    if (dugme)
        *dugme = b;
    return web;
}

} // namespace mesajlar
