#pragma once
// Hidden holder of the printable virtual-POS receipt templates; the receipts bind to the main
// window's receipt query. No behaviour of its own.
#include <QWidget>

class TfrmUser : public QWidget {
    Q_OBJECT
public:
    explicit TfrmUser(QWidget* parent = nullptr);
};
