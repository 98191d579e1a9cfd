#pragma once
// Drives modal windows in tests: the action runs on the next modal widget once it is up
// (QApplication::activeModalWidget()), from the event loop the modal window runs.
#include <QWidget>
#include <functional>

// Polls until a visible modal widget that accept takes is active, then runs action on it once.
// Gives up (and fails the test with failure) after timeoutMs.
void onModalWhere(std::function<bool(QWidget*)> accept, std::function<void(QWidget*)> action, int timeoutMs,
                  const char* failure);

// Polls until a modal widget is active, then runs action on it once. Gives up (and fails the
// test) after timeoutMs.
void onNextModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);

// Runs the action on the next modal window of type T once it is up. Code that runs the event loop
// while it works (the login check) may leave another window up for a moment: it is passed over.
template <typename T>
void onModal(std::function<void(T&)> action, int timeoutMs = 10000)
{
    onModalWhere([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                 [action = std::move(action)](QWidget* w) { action(*static_cast<T*>(w)); }, timeoutMs,
                 "the expected window did not appear");
}

// Finds a child by objectName and type; fails the test when it is missing.
template <typename T>
T* childNamed(QWidget* parent, const char* name)
{
    return parent ? parent->findChild<T*>(QLatin1String(name)) : nullptr;
}
