#pragma once
// The way code below the application hands an error to the application's error hook, where it
// catches an error at its own boundary (a window that must stay usable) instead of letting it
// climb through the toolkit.
#include <exception>

class QObject;

class THataAlici {
public:
    virtual ~THataAlici() = default;
    virtual void HataBildir(QObject* sender, std::exception_ptr error) = 0;
};

// Gives the error to the running application when it takes errors; false otherwise (the error
// is then written to the standard error stream).
bool UygulamayaHataBildir(QObject* sender, std::exception_ptr error);

// Runs f at an error boundary of sender (a window that must stay usable): whatever f throws goes
// to the application's error hook.
template <typename F>
void HataSinirinda(QObject* sender, F&& f)
{
    try {
        f();
    } catch (...) {
        UygulamayaHataBildir(sender, std::current_exception());
    }
}
