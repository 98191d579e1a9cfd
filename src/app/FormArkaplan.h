#pragma once
// The screen-dimming window: borderless, black and partly transparent, shown behind modal
// dialogs when the server setting asks for it.
#include <QWidget>

class TFormArkaplan : public QWidget {
    Q_OBJECT
public:
    static constexpr int Saydamlik = 100; // of 255

    explicit TFormArkaplan(QWidget* parent = nullptr);
    // Covers the screen of the given window (or the primary screen).
    void Karart(QWidget* uzerinde);
};
