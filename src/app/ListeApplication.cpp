/*
 * Wraps every event delivery in a try block and hands anything thrown to an installed hook,
 * falling back to stderr. inHook_ stops re-entry: an error raised while the hook runs, including
 * one thrown by the hook itself, is printed instead of calling the hook again.
 */
#include "app/ListeApplication.h"

#include "app/HataKancasi.h"

#include <cstdio>

TListeApplication::TListeApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

TListeApplication::~TListeApplication() = default;

TListeApplication* TListeApplication::instance()
{
    return qobject_cast<TListeApplication*>(QCoreApplication::instance());
}

bool TListeApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HataBildir(receiver, std::current_exception());
        // After its handler threw, the event is reported as not handled.
        return false;
    }
}

void TListeApplication::HataBildir(QObject* sender, std::exception_ptr error)
{
    if (!hook_ || inHook_) {
        // No hook yet, or the hook itself failed: never let the error end the run.
        std::fprintf(stderr, "Hata : %s\n", qPrintable(HataMetni(error)));
        return;
    }
    // The flag is cleared after the try block, so it is reset whether or not the hook throws.
    inHook_ = true;
    try {
        hook_(sender, error);
    } catch (...) {
        std::fprintf(stderr, "Hata : %s\n", qPrintable(HataMetni(std::current_exception())));
    }
    inHook_ = false;
}
