#pragma once
// Confirmation dialog "Onay": question picture, the question, "Evet" / "Hayır".
#include <QDialog>

class QLabel;
class QPushButton;

namespace util {

class TfrmSorgu : public QDialog {
    Q_OBJECT
public:
    enum Sonuc { Evet = 6, Hayir = 7 }; // dialog results of btnEvet / btnHayir

    explicit TfrmSorgu(QWidget* parent = nullptr);
    void Goster(const QString& text);

    QLabel* imgSorgu;
    QLabel* lblMesaj;
    QPushButton* btnEvet;
    QPushButton* btnHayir;
};

} // namespace util
