#pragma once
// "Hesap Makinası": a plain desktop calculator in a small tool window over the main form; Esc
// closes it.
#include <QDialog>

class QLineEdit;

class TfrmCalculator : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCalculator(QWidget* parent = nullptr);

    // A key of the calculator as its button reads: digits, ",", "+", "-", "*", "/", "=", "C",
    // "±", "%", "←".
    void Tus(const QString& tus);
    QString Ekran() const;

    QLineEdit* edtEkran;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    double deger() const;
    void goster(double v);
    void hesapla();

    double birikim_ = 0;
    QString islem_;      // the pending operation
    bool yeniSayi_ = true;
    bool hata_ = false;
};
