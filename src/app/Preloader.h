#pragma once
// The wait window "Lütfen Bekleyin...": a small borderless panel kept on top of the main form
// while long work (the login check, reports) runs on the main thread.
#include <QFrame>
#include <QPointer>

class QLabel;

class TfrmPreloader : public QFrame {
    Q_OBJECT
public:
    explicit TfrmPreloader(QWidget* mainForm = nullptr);
    QLabel* lblBekle;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QPointer<QWidget> mainForm_;
};
