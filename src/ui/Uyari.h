#pragma once
// Message dialog: picture of the kind on the left, the message, "Tamam" and a copy button.
#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

namespace util {

class TfrmUyari : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUyari(QWidget* parent = nullptr);
    // Shows the picture of the kind (0, 1, 2; any other kind shows none) and the text.
    void Goster(const QString& text, int kind);

    QLabel* imgOlumlu;
    QLabel* imgDikkat;
    QLabel* imgUyari;
    QLabel* lblMesaj;
    QPushButton* btnTamam;
    QToolButton* btnCopy;

private Q_SLOTS:
    void btnCopyClick();
};

} // namespace util
