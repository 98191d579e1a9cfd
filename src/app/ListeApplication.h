#pragma once
// The application object. Every event handler runs inside notify(); an exception that escapes a
// handler is caught there and handed to the hook the main window installs, so one failing
// action never takes the program down.
#include "core/HataBildirimi.h"

#include <QApplication>
#include <exception>
#include <functional>

class TListeApplication : public QApplication, public THataAlici {
    Q_OBJECT
public:
    using HataKancasi = std::function<void(QObject* sender, std::exception_ptr error)>;

    TListeApplication(int& argc, char** argv);
    ~TListeApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // The running application object, when it is one of these (tests may run a plain one).
    static TListeApplication* instance();
    void setHataKancasi(HataKancasi hook) { hook_ = std::move(hook); }
    bool hasHataKancasi() const { return bool(hook_); }

    // Hands an error to the hook (it is written to stderr when there is none).
    void HataBildir(QObject* sender, std::exception_ptr error) override;

private:
    HataKancasi hook_;
    bool inHook_ = false;
};
