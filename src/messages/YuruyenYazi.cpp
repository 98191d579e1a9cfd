/*
 * Shows one text at a time from a list fetched from the server as a scrolling line. TMarquee moves
 * its text left by two pixels on each tick of its own Qt timer and wraps it back to the right
 * edge. TYuruyenYazi is driven by an outside timer: each tick steps a row cursor (satir_, eof_)
 * through the fetched RowSet, hands that row's yazi to the marquee and sets the next tick from the
 * row's sure seconds. When the cursor runs past the end, tag_ counts finished rounds, and the list
 * is fetched again once tag_ reaches the configured repeat count.
 */
#include "messages/YuruyenYazi.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/sql/Messages.h"
#include "db/Query.h"
#include "db/Session.h"
#include "messages/KullaniciCifti.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QTimerEvent>

namespace mesajlar {

namespace {
constexpr int kAdim = 2; // pixels per step
}

// ---- marquee -------------------------------------------------------------------------------

TMarquee::TMarquee(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    QFont f(QStringLiteral("Arial Narrow"));
    f.setPixelSize(21);
    f.setBold(true);
    setFont(f);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumHeight(26);
}

void TMarquee::setText(const QString& text)
{
    text_ = text;
    // Starting at the right edge makes each new text enter from the right.
    offset_ = width();
    update();
}

void TMarquee::setScrollDelay(int ms)
{
    delay_ = qMax(10, ms);
    if (timerId_) {
        // A running Qt timer keeps the interval it was started with, so the timer is restarted for
        // the new delay to take effect.
        Deactivate();
        Activate();
    }
}

void TMarquee::Activate()
{
    if (!timerId_)
        timerId_ = startTimer(delay_);
}

void TMarquee::Deactivate()
{
    if (timerId_)
        killTimer(timerId_);
    timerId_ = 0;
}

bool TMarquee::Active() const
{
    return timerId_ != 0;
}

void TMarquee::timerEvent(QTimerEvent* e)
{
    // Timers other than the scroll timer are left to the base class.
    if (e->timerId() != timerId_)
        return QWidget::timerEvent(e);
    offset_ -= kAdim;
    const int textWidth = fontMetrics().horizontalAdvance(text_);
    // Wraps once the text's right end has passed the left edge. With a width of 300 and a text 500
    // px wide, the painted offset runs 300, 298, … down to -500 and then returns to 300.
    if (offset_ < -textWidth)
        offset_ = width();
    update();
}

void TMarquee::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(24, 24, 32));
    p.setPen(QColor(255, 214, 0));
    p.setFont(font());
    const QFontMetrics fm(font());
    // This baseline centres the glyph box vertically in the widget.
    const int y = (height() + fm.ascent() - fm.descent()) / 2;
    p.drawText(offset_, y, text_);
}

// ---- news line -------------------------------------------------------------------------------

TYuruyenYazi::TYuruyenYazi(AppContext& ctx, QTimer* tmrYuruyenYazi, QWidget* parent)
    : QFrame(parent), ctx_(ctx), tmr_(tmrYuruyenYazi)
{
    setObjectName(QStringLiteral("ledHaber"));
    setFixedHeight(30);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(24, 24, 32));
    setPalette(pal);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    MarqueeStatus = new TMarquee(QStringLiteral("MarqueeStatus"), this);
    l->addWidget(MarqueeStatus);
    hide(); // the settings show it when the scrolling text is on
    connect(tmr_, &QTimer::timeout, this, &TYuruyenYazi::tmrYuruyenYaziTimer);
}

void TYuruyenYazi::sonraki()
{
    // Advances only while a next row exists; otherwise it marks the end and leaves satir_ on the
    // last row.
    if (satir_ + 1 < qryYuruyenYazi.rowCount()) {
        ++satir_;
        eof_ = false;
    } else {
        eof_ = true; // past the last row, which stays current
    }
}

void TYuruyenYazi::ilk()
{
    // An empty list has no current row (-1) and counts as already at the end.
    satir_ = qryYuruyenYazi.isEmpty() ? -1 : 0;
    eof_ = qryYuruyenYazi.isEmpty();
}

void TYuruyenYazi::yukle()
{
    // Cleared first, so a missing data module or a failing open leaves the list closed.
    acik_ = false;
    TDataListeModul* dm = ctx_.DataListeModul();
    if (!dm)
        return;
    db::Query q(*dm->dbSirket, QString::fromUtf8(sql::messages::qryYuruyenYazi));
    KullaniciCiftiBagla(q, ctx_.ProgramUser());
    qryYuruyenYazi = q.open();
    ++fetches_;
    acik_ = true;
    ilk();
}

void TYuruyenYazi::tmrYuruyenYaziTimer()
{
    // Stopped here and started again at the end, so the countdown begins only after the new
    // interval is set.
    tmr_->stop();
    try {
        if (acik_ && !eof_)
            sonraki();
        else if (acik_ && eof_)
            ilk();
        if (!acik_ || eof_ || qryYuruyenYazi.isEmpty()) {
            // Example with YYaziTekrar 3: the first end (tag 0, which includes the first tick on a
            // closed list) fetches and sets tag 1. The next two ends raise tag to 2 and 3, and the
            // end after that fetches again.
            if (tag_ != 0 && tag_ != ctx_.Properties().YYaziTekrar) {
                ++tag_;
            } else {
                // A changed scroll speed setting is taken up at each refetch.
                MarqueeStatus->setScrollDelay(ctx_.Properties().YaziHizi);
                yukle();
                tag_ = 1;
            }
        }
        if (acik_ && !qryYuruyenYazi.isEmpty() && satir_ >= 0) {
            const QString yazi = qryYuruyenYazi.value(satir_, QStringLiteral("yazi")).toString();
            MarqueeStatus->Deactivate();
            MarqueeStatus->setText(yazi);
            MarqueeStatus->setToolTip(yazi);
            MarqueeStatus->Activate();
            // sure is in seconds, so 15 gives a 15000 ms tick.
            tmr_->setInterval(qryYuruyenYazi.value(satir_, QStringLiteral("sure")).toInt() * 1000);
        }
    } catch (...) {
        // The news line never bothers the user; the next tick tries again.
    }
    // A zero interval stops the rotation on the text on show.
    if (tmr_->interval() > 0)
        tmr_->start();
}

} // namespace mesajlar
