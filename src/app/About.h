#pragma once
// About window: who makes the program, its version and the firm it is built for.
#include <QDialog>

class QLabel;
class QPushButton;

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    TfrmAbout(const QString& company, const QString& firmaUnvan, QWidget* parent = nullptr);
    QLabel* lblBilgi;
    QPushButton* btnTamam;
};
