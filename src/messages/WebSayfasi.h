#pragma once
// The layout the embedded pages share: a "Sayfayı Yenile" button above an embedded browser that
// fills the rest of the page.
#include <QString>

class QPushButton;
class QWidget;

namespace liste { class WebBrowser; }

namespace mesajlar {

// Puts the button and the browser into `sayfa` (which has no layout yet or a vertical one).
liste::WebBrowser* WebSayfasiKur(QWidget* sayfa, const QString& tarayiciAdi, const QString& dugmeAdi,
                                 QPushButton** dugme);

} // namespace mesajlar
