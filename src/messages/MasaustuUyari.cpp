/*
 * Builds one desktop alert with the header "Uyari (count)", connects its message click when a
 * handler is given, pops it up and returns it.
 */
#include "messages/MasaustuUyari.h"

#include "ui/DesktopAlert.h"

#include <QObject>

namespace mesajlar {

liste::DesktopAlert* PopupMessage(const QString& sMessage, const QString& iCount, QObject* alici,
                                  std::function<void()> mesajTiklandi)
{
    auto* alert = new liste::DesktopAlert(QStringLiteral("%1 (%2)").arg(QStringLiteral("Uyari"), iCount), sMessage);
    if (mesajTiklandi)
        QObject::connect(alert, &liste::DesktopAlert::messageClicked, alici ? alici : alert, std::move(mesajTiklandi));
    alert->popup();
    return alert;
}

} // namespace mesajlar
