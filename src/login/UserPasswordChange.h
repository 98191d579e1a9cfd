#pragma once
// Password change "Şifre Değiştirme". Mandatory after a login with the default password (it
// then cannot be closed until a new password is saved), voluntary from the main window.
#include <QDialog>

class AppContext;
class QLineEdit;
class QPushButton;
class TDataListeModul;

class TfrmUserPasswordChange : public QDialog {
    Q_OBJECT
public:
    TfrmUserPasswordChange(AppContext& ctx, TDataListeModul& dm, QWidget* parent = nullptr);

    bool Zorunlu = false; // set by the opener before showing

    QLineEdit* edtOldPassword;
    QLineEdit* edtNewPassword;
    QLineEdit* edtConfirmPassword;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    // Runs the checks and, when they pass, stores the new password; true when it was changed.
    // Database errors escape to the caller.
    bool btnOkClick();
    // "Tamam": btnOkClick at an error boundary. A lost connection is reopened and the change tried
    // once more; when the server cannot be reached the window closes, mandatory or not, and the
    // program ends with the lost-connection message.
    void btnOkTiklandi();

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool reddet(const QString& mesaj, QLineEdit* odak);
    void BaglantiYok();

    AppContext& ctx_;
    TDataListeModul& dm_;
};
