/*
 * Runs each alert as a phase machine driven by one single-shot timer. popup() picks the lowest
 * free place and shows the window, enter() switches the phase and schedules the next tick, step()
 * advances the fade or ends the stay, and closeEvent() frees the place. The stack is stored
 * nowhere: visibleAlerts() rebuilds it from the application's top-level widgets by their place_,
 * so a place counts as taken from popup() until the alert closes. Hovering holds an alert at full
 * opacity, and a filter on the message label turns clicks into signals.
 */
#include "ui/DesktopAlert.h"

#include "ui/DialogResimleri.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace liste {

namespace {
constexpr int kMargin = 8; // from the screen's edge
constexpr int kGap = 6;    // between alerts
} // namespace

QSize DesktopAlert::alertSize()
{
    // placeRect() spaces the stack by this size plus kGap.
    return QSize(330, 96);
}

DesktopAlert::DesktopAlert(const QString& title, const QString& message, const QPixmap& picture, QWidget* parent)
    // A tool-tip kind of window: no platform activates one when it shows (a tool window may be
    // activated where the window manager ignores the "show without activating" wish), it stays
    // above the other windows and has no task bar button.
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("DesktopAlert"));
    // Shown beside the user's work: never activated, never focused.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(alertSize());
    setWindowTitle(title);

    imgResim = new QLabel(this);
    imgResim->setObjectName(QStringLiteral("imgResim"));
    imgResim->setFixedSize(48, 48);
    imgResim->setAlignment(Qt::AlignCenter);
    // A null picture falls back to the drawn warning picture; either one is scaled to fit 48×48,
    // keeping its aspect ratio.
    const QPixmap pic = picture.isNull() ? util::dialogResmi(util::DialogResmi::Dikkat, 48) : picture;
    imgResim->setPixmap(pic.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));

    lblBaslik = new QLabel(title, this);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    QFont bold = lblBaslik->font();
    bold.setBold(true);
    lblBaslik->setFont(bold);
    lblBaslik->setTextFormat(Qt::PlainText);

    lblMesaj = new QLabel(message, this);
    lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    lblMesaj->setTextFormat(Qt::PlainText);
    lblMesaj->setWordWrap(true);
    lblMesaj->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMesaj->setCursor(Qt::PointingHandCursor);
    // eventFilter() turns a left click on the message into messageClicked().
    lblMesaj->installEventFilter(this);

    btnKapat = new QToolButton(this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    btnKapat->setText(QStringLiteral("×"));
    btnKapat->setAutoRaise(true);
    btnKapat->setFocusPolicy(Qt::NoFocus);
    // The close button closes at once and skips the fade-out; closeEvent() still emits closed().
    connect(btnKapat, &QToolButton::clicked, this, &QWidget::close);

    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(lblBaslik, 1);
    head->addWidget(btnKapat, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(2);
    text->addLayout(head);
    text->addWidget(lblMesaj, 1);
    auto* all = new QHBoxLayout(this);
    all->setContentsMargins(10, 6, 6, 8);
    all->setSpacing(10);
    all->addWidget(imgResim, 0, Qt::AlignTop);
    all->addLayout(text, 1);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &DesktopAlert::step);
}

DesktopAlert::~DesktopAlert() = default;

QString DesktopAlert::title() const
{
    return lblBaslik->text();
}

QString DesktopAlert::message() const
{
    return lblMesaj->text();
}

QList<DesktopAlert*> DesktopAlert::visibleAlerts()
{
    QList<DesktopAlert*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<DesktopAlert*>(w); a && a->place_ >= 0 && a->phase_ != Phase::Closed)
            out << a;
    // Only alerts that hold a place and have not closed count. After a lower alert has gone, index
    // i in this list need not be place i.
    std::sort(out.begin(), out.end(), [](DesktopAlert* a, DesktopAlert* b) { return a->place_ < b->place_; });
    return out;
}

QRect DesktopAlert::placeRect(int place) const
{
    // The stack lives on the parent's screen, else on the primary screen; with no screen at all a
    // fixed fallback rectangle is used.
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize s = alertSize();
    // n alerts need n heights, n-1 gaps and one margin, hence (height - margin + gap) / (alert
    // height + gap), at least 1. For an available height of 1040: 1038 / 102 = 10 per column.
    const int perColumn = std::max(1, (avail.height() - kMargin + kGap) / (s.height() + kGap));
    const int column = place / perColumn;
    const int row = place % perColumn;
    // Columns go leftwards and rows upwards from the bottom-right corner. With 10 per column,
    // place 12 is column 1, row 2; on a 1920×1040 area at the origin, x = 1920 - 8 - 660 - 6 =
    // 1246 and y = 1040 - 8 - 288 - 12 = 732.
    const int x = avail.x() + avail.width() - kMargin - (column + 1) * s.width() - column * kGap;
    const int y = avail.y() + avail.height() - kMargin - (row + 1) * s.height() - row * kGap;
    return QRect(QPoint(x, y), s);
}

void DesktopAlert::popup()
{
    // Only a waiting alert pops up, so a second call does nothing.
    if (phase_ != Phase::Waiting)
        return;
    QList<int> taken;
    for (DesktopAlert* a : visibleAlerts())
        taken << a->place_;
    int place = 0;
    // With places 0 and 2 taken this gives 1, so a gap left by a closed alert is filled before the
    // stack grows.
    while (taken.contains(place))
        ++place;
    place_ = place;
    setGeometry(placeRect(place));
    // The window starts transparent only when a fade-in will raise the opacity; otherwise enter()
    // goes straight to Staying at full opacity.
    setWindowOpacity(timing_.fadeInSteps > 0 ? 0.0 : 1.0);
    show();
    enter(Phase::FadingIn);
}

void DesktopAlert::schedule(int ms)
{
    // With the timer disabled nothing is scheduled and only step() moves the alert; negative
    // delays run as 0.
    if (timerEnabled_)
        timer_->start(std::max(0, ms));
}

void DesktopAlert::setTimerEnabled(bool on)
{
    timerEnabled_ = on;
    if (!on) {
        timer_->stop();
        return;
    }
    // Turning the timer back on restarts the current phase's full delay, not what was left of it.
    switch (phase_) {
    case Phase::FadingIn: schedule(timing_.fadeInStepMs); break;
    case Phase::Staying:
        if (!hovered_)
            schedule(timing_.stayMs);
        break;
    case Phase::FadingOut: schedule(timing_.fadeOutStepMs); break;
    default: break;
    }
}

void DesktopAlert::enter(Phase phase)
{
    phase_ = phase;
    // Each phase change resets the step count and cancels any pending tick, so a tick of the old
    // phase can't fire into the new one.
    tick_ = 0;
    timer_->stop();
    switch (phase) {
    case Phase::FadingIn:
        // A step count of zero or less skips the fade: FadingIn goes on to Staying, FadingOut to
        // Closed.
        if (timing_.fadeInSteps <= 0)
            return enter(Phase::Staying);
        schedule(timing_.fadeInStepMs);
        break;
    case Phase::Staying:
        setWindowOpacity(1.0);
        // While the mouse is over the alert the stay is not timed; leaveEvent() schedules it.
        if (!hovered_)
            schedule(timing_.stayMs);
        break;
    case Phase::FadingOut:
        if (timing_.fadeOutSteps <= 0)
            return enter(Phase::Closed);
        schedule(timing_.fadeOutStepMs);
        break;
    case Phase::Closed:
        // close() runs closeEvent(), which frees the place; WA_DeleteOnClose then deletes the
        // alert.
        close();
        break;
    case Phase::Waiting:
        break;
    }
}

void DesktopAlert::step()
{
    switch (phase_) {
    case Phase::FadingIn:
        ++tick_;
        if (tick_ >= timing_.fadeInSteps)
            return enter(Phase::Staying);
        // With 10 steps the opacity rises 0.1, 0.2 … 0.9; the tenth tick enters Staying, which
        // sets it to 1.
        setWindowOpacity(double(tick_) / timing_.fadeInSteps);
        schedule(timing_.fadeInStepMs);
        break;
    case Phase::Staying:
        enter(Phase::FadingOut);
        break;
    case Phase::FadingOut:
        ++tick_;
        if (tick_ >= timing_.fadeOutSteps)
            return enter(Phase::Closed);
        // With 10 steps the opacity falls from 0.9 to 0.1; the tenth tick closes the alert.
        setWindowOpacity(1.0 - double(tick_) / timing_.fadeOutSteps);
        schedule(timing_.fadeOutStepMs);
        break;
    case Phase::Waiting:
    case Phase::Closed:
        break;
    }
}

void DesktopAlert::fadeOut()
{
    if (phase_ == Phase::FadingIn || phase_ == Phase::Staying)
        enter(Phase::FadingOut);
}

bool DesktopAlert::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblMesaj && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit messageClicked();
        emit clicked();
        // The event is consumed here, so it never reaches the alert's mouseReleaseEvent(); that is
        // why clicked() is emitted here as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DesktopAlert::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void DesktopAlert::enterEvent(QEnterEvent*)
{
    hovered_ = true;
    // Hovering during the fade-out returns the alert to an untimed stay at full opacity. phase_ is
    // set directly rather than through enter(), so no stay gets scheduled. A fading-in alert keeps
    // fading, and its stay goes unscheduled because hovered_ is set.
    if (phase_ == Phase::Staying || phase_ == Phase::FadingOut) {
        timer_->stop();
        phase_ = Phase::Staying;
        setWindowOpacity(1.0);
    }
}

void DesktopAlert::leaveEvent(QEvent*)
{
    hovered_ = false;
    if (phase_ == Phase::Staying)
        schedule(timing_.stayMs);
}

void DesktopAlert::closeEvent(QCloseEvent* event)
{
    // closed() is emitted once: a second close finds phase Closed and place -1. Clearing place_
    // frees the stack place at once for the next popup().
    const bool first = phase_ != Phase::Closed || place_ >= 0;
    phase_ = Phase::Closed;
    timer_->stop();
    event->accept();
    if (first) {
        place_ = -1;
        emit closed();
    }
}

void DesktopAlert::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, QColor(255, 255, 250));
    fill.setColorAt(1, QColor(236, 240, 248));
    p.fillRect(rect(), fill);
    p.setPen(QColor(110, 120, 140));
    // The rectangle is shrunk by one pixel on the right and bottom so the border falls inside the
    // widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace liste
