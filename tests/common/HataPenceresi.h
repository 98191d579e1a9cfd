#pragma once
// A real fault that reaches the application's error hook shows the modal error window
// (support::TfrmHata) and waits for the user. A test that lets such a fault happen answers it:
//
//     HataPenceresiniGec gec;            // every error window while it lives gets "Devam"
//     ... code that may end in the hook ...
//     EXPECT_EQ(gec.hatalar(), ...);     // the error texts the windows showed
//
// or, for one expected window, onModal<support::TfrmHata>(...) of Modal.h. Header-only: include it
// from test executables that link liste_support.
#include "support/Hata.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

class HataPenceresiniGec {
public:
    HataPenceresiniGec()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* h = qobject_cast<support::TfrmHata*>(QApplication::activeModalWidget());
            if (!h || !h->isVisible())
                return;
            hatalar_ << h->memHATA->toPlainText();
            h->btnDEVAM->click();
        });
        timer_.start();
    }
    HataPenceresiniGec(const HataPenceresiniGec&) = delete;
    HataPenceresiniGec& operator=(const HataPenceresiniGec&) = delete;

    // The "Hata açıklaması" text of every window answered so far, in order.
    const QStringList& hatalar() const { return hatalar_; }

private:
    QTimer timer_;
    QStringList hatalar_;
};
