#pragma once
// Key-help window "Tuş Bilgisi": the main shortcuts; salesmen and staff also see theirs.
#include <QDialog>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

class TfrmTusBilgi : public QDialog {
    Q_OBJECT
public:
    static constexpr int MusteriGenislik = 235;
    static constexpr int PlasiyerGenislik = 541;

    // plasiyer: the user is a salesman or staff member (Plasiyermi "E").
    explicit TfrmTusBilgi(bool plasiyer, QWidget* parent = nullptr);

    QGroupBox* grpKisaYollar;
    QPlainTextEdit* mmMusteri;
    QPlainTextEdit* mmPlasiyer;
    QPushButton* btnTamam;
};
