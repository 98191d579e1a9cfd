#pragma once
// "Müşteri Bilgileri" (Ctrl+X): the current customer's name, address, city and telephone.
#include <QDialog>

class AppContext;
class QLineEdit;

class TfrmMusteriBilgi : public QDialog {
    Q_OBJECT
public:
    TfrmMusteriBilgi(AppContext& ctx, QWidget* parent = nullptr);

    QLineEdit* edtUnvan;
    QLineEdit* edtAdres;
    QLineEdit* edtIlIlce;
    QLineEdit* edtTelefon;
};
