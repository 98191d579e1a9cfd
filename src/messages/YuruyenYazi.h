#pragma once
// The scrolling news line above the work area (ledHaber): one text of the server's list at a time
// scrolls for its own number of seconds; after the rounds the settings ask for, the list is
// fetched again.
#include "db/RowSet.h"

#include <QFrame>
#include <QString>

class AppContext;
class QTimer;

namespace mesajlar {

// The marquee: bold yellow text moving right to left on a dark fill, again and again.
class TMarquee : public QWidget {
    Q_OBJECT
public:
    explicit TMarquee(const QString& name, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    // Milliseconds between two steps; below 10 counts as 10 (a zero delay would never pause).
    void setScrollDelay(int ms);
    int scrollDelay() const { return delay_; }
    void Activate();
    void Deactivate();
    bool Active() const;
    int offset() const { return offset_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    QString text_;
    int delay_ = 50;
    int timerId_ = 0;
    int offset_ = 0;
};

class TYuruyenYazi : public QFrame {
    Q_OBJECT
public:
    // tmrYuruyenYazi is the main window's timer; the settings switch it and this panel on.
    TYuruyenYazi(AppContext& ctx, QTimer* tmrYuruyenYazi, QWidget* parent = nullptr);

    TMarquee* MarqueeStatus;

    // The timer's tick: the next text, the rounds, the list fetched again (errors are ignored and
    // the timer goes on).
    void tmrYuruyenYaziTimer();

    // Rounds through the list completed since it was fetched (the timer's Tag).
    int Tag() const { return tag_; }
    int Fetches() const { return fetches_; } // how often the list was fetched
    bool ListeAcik() const { return acik_; }
    int Satir() const { return satir_; }

private:
    void sonraki();
    void ilk();
    void yukle();

    AppContext& ctx_;
    QTimer* tmr_;
    db::RowSet qryYuruyenYazi;
    bool acik_ = false;
    int satir_ = -1;
    bool eof_ = true;
    int tag_ = 0;
    int fetches_ = 0;
};

} // namespace mesajlar
