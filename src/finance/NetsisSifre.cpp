/*
 * Checks a customer's account password before the account movements open. IslemSorgu first makes
 * sure the user's terminal number falls within 1..12, then shows TfrmNetsisSifre modally.
 * btnTamamClick reads the customer's row, picks the column of this terminal and compares it with
 * util::Md5Hex of the typed text. Only a match accepts the dialog.
 */
#include "finance/NetsisSifre.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/sql/Finance.h"
#include "core/util/Ozet.h"
#include "db/Query.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNetsisSifre::TfrmNetsisSifre(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmNetsisSifre"));
    setWindowTitle(QStringLiteral("Şifrenizi giriniz.."));
    setModal(true);
    // The code is filled in from the program user, and btnTamamClick looks the customer up by that
    // same user code.
    edtKullaniciKodu = new QLineEdit(ctx.ProgramUser().KullaniciKodu, this);
    edtKullaniciKodu->setObjectName(QStringLiteral("edtKullaniciKodu"));
    edtSifre = new QLineEdit(this);
    edtSifre->setObjectName(QStringLiteral("edtSifre"));
    edtSifre->setEchoMode(QLineEdit::Password);
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    // As the default button, Tamam is pressed by Enter from the password field.
    btnTamam->setDefault(true);
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    connect(btnTamam, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnTamamClick(); }); });
    // İptal rejects the dialog, so IslemSorgu returns false.
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Kodu"), edtKullaniciKodu);
    form->addRow(QStringLiteral("Şifre"), edtSifre);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(btnTamam);
    dugmeler->addWidget(btnIptal);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(dugmeler);
    // Focus is set here so typing starts in the password field when the dialog opens.
    edtSifre->setFocus();
}

bool HesapSifresiTerminaliGecerli(int terminalNo)
{
    // The bounds match the sifre1 .. sifre12 columns that btnTamamClick builds from the terminal
    // number.
    return terminalNo >= 1 && terminalNo <= 12;
}

void TfrmNetsisSifre::btnTamamClick()
{
    const TProgramUser& u = ctx_.ProgramUser();
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::finance::HesapSifresi));
    q.bind(QStringLiteral("cari_kod"), u.KullaniciKodu);
    db::RowSet r = q.open();
    if (!r.first())
        return; // no such customer: the dialog just stays
    // The column name is "sifre" followed by the terminal number, so terminal 3 reads "sifre3".
    // The terminal range is checked only by IslemSorgu, before the dialog opens.
    const QString sakli = r.asString(QStringLiteral("sifre") + QString::number(u.TerninalNo));
    // The typed text is hashed with the context's code page, and the stored value must equal that
    // digest exactly.
    if (sakli != util::Md5Hex(edtSifre->text(), ctx_.kodSayfasi())) {
        ctx_.MesajGoster(QStringLiteral("Gridiğiniz bilgiler yanlış tekrar deneyiniz.."), 1);
        edtSifre->selectAll();
        edtSifre->setFocus();
        return;
    }
    accept();
}

bool IslemSorgu(AppContext& ctx, QWidget* parent)
{
    const int terminal = ctx.ProgramUser().TerninalNo;
    // An out-of-range terminal such as 0 or 13 is refused here, before any dialog is built.
    if (!HesapSifresiTerminaliGecerli(terminal)) {
        ctx.MesajGoster(QStringLiteral("Bu terminal (%1) için hesap şifresi tanımlanamaz: terminal numarası 1 ile 12 arasında olmalıdır.")
                            .arg(terminal),
                        1);
        return false;
    }
    TfrmNetsisSifre frm(ctx, parent);
    // The dialog blocks until Tamam accepts it or İptal rejects it.
    return frm.exec() == QDialog::Accepted;
}
