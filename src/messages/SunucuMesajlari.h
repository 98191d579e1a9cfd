#pragma once
// Messages the server sends to this user through the notification window: the message after login
// (modal, once per start) and the pop-up advertisements of the two advertisement timers (a first
// showing every 405 s, a repeated one every 360 s). One advertisement is on screen at a time: a
// tick while one is open leaves it alone; the two timers run their own queries.
#include <QObject>
#include <QPointer>

class AppContext;
class QTimer;
class QWidget;
class TfrmBildirim;

namespace db { class RowSet; }

namespace mesajlar {

class TSunucuMesajlari : public QObject {
    Q_OBJECT
public:
    // The timers are the main window's (tmrReklam, tmrReklam2); the windows open over anaPencere.
    TSunucuMesajlari(AppContext& ctx, QWidget* anaPencere, QTimer* tmrReklam, QTimer* tmrReklam2);

    // Start-up: the message after login, shown modally when the server has one. Errors are shown
    // as "Hata : " + text and the start-up goes on.
    void MesajKontrol();
    // Advertisement timers; their errors are ignored and they run on.
    void tmrReklamTimer();
    void tmrReklam2Timer();

    // The advertisement on screen, if any.
    TfrmBildirim* AcikReklam() const;

Q_SIGNALS:
    // A notification window came up (tests and the demo look at it).
    void bildirimAcildi(TfrmBildirim* frm);

private:
    void ReklamGoster(db::RowSet& r, const QString& islem);
    void doldur(TfrmBildirim& frm, db::RowSet& r, const QString& yeri, const QString& islem);

    AppContext& ctx_;
    QWidget* anaPencere_;
    QTimer* tmrReklam_;
    QTimer* tmrReklam2_;
    QPointer<TfrmBildirim> acikReklam_;
};

} // namespace mesajlar
