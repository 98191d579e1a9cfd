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
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, clock, accept = std::move(accept), action = std::move(action), timeoutMs,
                      failure = std::string(failure)] {
                         QWidget* w = QApplication::activeModalWidget();
                         if (!w || !w->isVisible() || !accept(w)) {
                             if (clock->elapsed() > timeoutMs) {
                                 timer->stop();
                                 timer->deleteLater();
                                 ADD_FAILURE() << failure;
                             }
                             return;
                         }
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
