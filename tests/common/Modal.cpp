/*
 * Polls from a repeating 10 ms timer, which fires from whatever event loop is running, including
 * the one a modal window runs, so a test can arm it before the call that blocks. Each tick checks
 * the active modal widget against accept. On a match it stops, schedules its own deletion and runs
 * action once. When nothing matches before timeoutMs, it adds a non-fatal test failure and stops.
 */
#include "common/Modal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

void onModalWhere(std::function<bool(QWidget*)> accept, std::function<void(QWidget*)> action, int timeoutMs,
                  const char* failure)
{
    // The timer has no parent and deletes itself through deleteLater on either exit; the caller
    // never owns it.
    auto* timer = new QTimer;
    // State shared across ticks lives in shared pointers the lambda copies, because the lambda
    // outlives this function.
    auto clock = std::make_shared<QElapsedTimer>();
    auto asked = std::make_shared<bool>(false);
    auto shown = std::make_shared<qint64>(0);
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, clock, asked, shown, accept = std::move(accept), action = std::move(action), timeoutMs,
                      failure = std::string(failure)] {
                         QWidget* w = QApplication::activeModalWidget();
                         // A hidden window, or one that accept rejects, counts as no window, so
                         // only the overall timeout ends the wait.
                         if (!w || !w->isVisible() || !accept(w)) {
                             if (clock->elapsed() > timeoutMs) {
                                 timer->stop();
                                 timer->deleteLater();
                                 ADD_FAILURE() << failure;
                             }
                             return;
                         }
                         // Keys and focus reach a window only once it is active; on a loaded machine the
                         // activation can trail the show, so ask for it and give it a moment.
                         if (!w->isActiveWindow()) {
                             if (!*asked) {
                                 *asked = true;
                                 *shown = clock->elapsed();
                                 w->activateWindow();
                             }
                             // After the single activation request, it waits at most 2000 ms from
                             // that request; past that, action runs on the inactive window, and
                             // timeoutMs plays no part here.
                             if (clock->elapsed() - *shown < 2000)
                                 return;
                         }
                         // Stopping before action keeps it to one run even if action spins another
                         // event loop in which the timer could fire again.
                         timer->stop();
                         timer->deleteLater();
                         action(w);
                     });
    timer->start();
}

void onNextModal(std::function<void(QWidget*)> action, int timeoutMs)
{
    onModalWhere([](QWidget*) { return true; }, std::move(action), timeoutMs, "no modal window appeared");
}
