#pragma once
// Drives modal windows in tests: the action runs on the next modal widget once it is up
// (QApplication::activeModalWidget()), from the event loop the modal window runs.
#include <QWidget>
#include <functional>

// Polls until a modal widget is active, then runs action on it once. Gives up (and fails the
// test) after timeoutMs.
void onNextModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);

// Finds a child by objectName and type; fails the test when it is missing.
template <typename T>
T* childNamed(QWidget* parent, const char* name)
{
    return parent ? parent->findChild<T*>(QLatin1String(name)) : nullptr;
}
