#pragma once
// The account password a customer gives before the account movements open: the hash of the
// typed text is compared with the customer's column of this terminal (sifre1 .. sifre12).
#include <QDialog>

class AppContext;
class QLineEdit;
class QPushButton;

class TfrmNetsisSifre : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNetsisSifre(AppContext& ctx, QWidget* parent = nullptr);

    QLineEdit* edtKullaniciKodu; // shows the user code; what is typed there is not used
    QLineEdit* edtSifre;
    QPushButton* btnTamam;
    QPushButton* btnIptal;

    // "Tamam": closes accepted when the password fits; a wrong one says so and stays.
    void btnTamamClick();

private:
    AppContext& ctx_;
};

// Whether the password column of the terminal exists (1 .. 12).
bool HesapSifresiTerminaliGecerli(int terminalNo);

// Shows the dialog; true when the password was accepted. A terminal without a password column
// is refused with a message before anything is asked.
bool IslemSorgu(AppContext& ctx, QWidget* parent);
