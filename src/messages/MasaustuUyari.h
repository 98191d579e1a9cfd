#pragma once
// The desktop alert of the staff timers (the order-approval queue, the virtual POS payments):
// header "Uyari (count)", the message, the attention picture, in the screen's bottom-right corner;
// it fades in (10 steps of 25 ms), stays 3 s, fades out (10 steps of 50 ms) and frees itself,
// never taking the focus. A click on its message runs `mesajTiklandi` (the main window shows
// "Sipariş Onay" of "Satış Destek" there). Several may be up at once.
#include <QString>

#include <functional>

class QObject;

namespace liste { class DesktopAlert; }

namespace mesajlar {

liste::DesktopAlert* PopupMessage(const QString& sMessage, const QString& iCount, QObject* alici,
                                  std::function<void()> mesajTiklandi);

} // namespace mesajlar
