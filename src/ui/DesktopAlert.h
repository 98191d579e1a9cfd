#pragma once
// A desktop alert: a small borderless window in the corner of the screen with a picture, a title
// and a message. It fades in, stays, fades out and deletes itself, and never takes the focus from
// what the user is typing. Several may be up at once: each takes the lowest free place of a stack
// that grows upwards from the bottom-right corner of the screen (a new column to the left when a
// column is full); an alert that goes frees its place and the others stay where they are.
//
//   auto* alert = new liste::DesktopAlert(QStringLiteral("Uyari (3)"), text, picture);
//   QObject::connect(alert, &liste::DesktopAlert::messageClicked, page, [page] { ... });
//   alert->popup();
//
// The default timing: fade in 10 steps of 25 ms, stay 3000 ms, fade out 10 steps of 50 ms. While
// the mouse is over it the alert stays; it goes on when the mouse leaves. The "×" button closes
// it at once. Tests pass short timings, or stop the clock with setTimerEnabled(false) and move
// it with step().
//
// objectNames: the window "DesktopAlert", "imgResim", "lblBaslik", "lblMesaj", "btnKapat".
#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;
class QToolButton;

namespace liste {

class DesktopAlert : public QWidget {
    Q_OBJECT
public:
    struct Timing {
        int fadeInSteps = 10;
        int fadeInStepMs = 25;
        int stayMs = 3000;
        int fadeOutSteps = 10;
        int fadeOutStepMs = 50;
    };
    enum class Phase { Waiting, FadingIn, Staying, FadingOut, Closed };

    // No parent: the alert is a window of its own and deletes itself when it has gone.
    DesktopAlert(const QString& title, const QString& message, const QPixmap& picture = {},
                 QWidget* parent = nullptr);
    ~DesktopAlert() override;

    void setTiming(const Timing& timing) { timing_ = timing; }
    const Timing& timing() const { return timing_; }

    // Takes its place in the stack, shows without activating and starts fading in.
    void popup();
    // One tick of the alert's clock: the next fade step, or the end of the stay.
    void step();
    // The alert's own timer; off = only step() moves it.
    void setTimerEnabled(bool on);

    Phase phase() const { return phase_; }
    QString title() const;
    QString message() const;
    int place() const { return place_; } // index in the stack, from 0 at the corner

    // The alerts on the screen now, in the order of their places.
    static QList<DesktopAlert*> visibleAlerts();
    // The size every alert has (so that the stack's places never overlap).
    static QSize alertSize();

Q_SIGNALS:
    void clicked();         // a click anywhere on the alert
    void messageClicked();  // a click on its message
    void closed();          // it has gone; the object is deleted right after

public Q_SLOTS:
    void fadeOut(); // starts fading out now

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enter(Phase phase);
    void schedule(int ms);
    QRect placeRect(int place) const;

    QLabel* imgResim;
    QLabel* lblBaslik;
    QLabel* lblMesaj;
    QToolButton* btnKapat;
    QTimer* timer_;
    Timing timing_;
    Phase phase_ = Phase::Waiting;
    int tick_ = 0;
    int place_ = -1;
    bool timerEnabled_ = true;
    bool hovered_ = false;
};

} // namespace liste
