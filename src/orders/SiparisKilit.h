#pragma once
// "Sipariş Kilitle" / "Sipariş Kilit Aç": locks a waiting order against processing with a password
// and a reason, or unlocks it with that password. Opened from the approval queue's "Kilitle / Aç".
// The stored password is a salted digest (core/util/KilitSifresi.h); "Tamam" writes, and the window
// is accepted only when something was written.
#include <QDialog>

class AppContext;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TfrmSiparisKilit : public QDialog {
    Q_OBJECT
public:
    // kilitli: the order's kilitli ("E" locked); kilitSifre: its stored kilit_sifre.
    TfrmSiparisKilit(AppContext& ctx, const QString& kilitli, int siparisNo, const QString& kilitSifre,
                     const QString& kilitAciklama, QWidget* parent = nullptr);

    static constexpr int KilitSebebiUzunlugu = 150;

    QString fkilit;
    QString fsifre;

    QLineEdit* edtSiparisNo;
    QLineEdit* edtSifre;
    QPlainTextEdit* memKilitSebebi;
    QPushButton* btnTamam;
    QPushButton* btnIptal;

    void btnTamamClick();

private:
    AppContext& ctx_;
    int siparisNo_;
};
