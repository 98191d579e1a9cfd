/*
 * Password change dialog. Tamam goes through btnOkTiklandi, which wraps btnOkClick with error
 * handling and a single reconnect-and-retry. btnOkClick validates the three masked fields and
 * hashes the old and new passwords with MD5 in the context's code page. It compares the old hash
 * with the stored one and writes the new hash, using either the salesman table keyed by user code
 * or the customer table with one column per terminal. While Zorunlu is set, done refuses every
 * close. Only a successful change or BaglantiYok clears the flag first, so the dialog can close.
 */
#include "login/UserPasswordChange.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/sql/Login.h"
#include "core/util/Ozet.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Session.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmUserPasswordChange::TfrmUserPasswordChange(AppContext& ctx, TDataListeModul& dm, QWidget* parent)
    : QDialog(parent), ctx_(ctx), dm_(dm)
{
    setObjectName(QStringLiteral("frmUserPasswordChange"));
    setWindowTitle(QStringLiteral("Şifre Değiştirme"));
    setModal(true);

    // Builds a named line edit; all three fields use it with masking on.
    auto edit = [this](const char* name, bool masked) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (masked)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };
    edtOldPassword = edit("edtOldPassword", true);
    edtNewPassword = edit("edtNewPassword", true);
    edtConfirmPassword = edit("edtConfirmPassword", true);
    btnOk = new QPushButton(QStringLiteral("Tamam"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("İptal"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &TfrmUserPasswordChange::btnOkTiklandi);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Eski Şifre"), edtOldPassword);
    form->addRow(QStringLiteral("Yeni Şifre"), edtNewPassword);
    form->addRow(QStringLiteral("Şifre Tekrarı"), edtConfirmPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedSize(320, 150);

    // The filter covers only the children that exist now, buttons included. Enter therefore never
    // presses a button, not even Tamam when it has focus; a mouse click or Space does.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void TfrmUserPasswordChange::showEvent(QShowEvent* e)
{
    QPalette p = palette();
    // The form color is applied on every show, so a change in the properties shows the next time
    // the dialog opens.
    p.setColor(QPalette::Window, ctx_.Properties().FP_FormColor);
    setPalette(p);
    QDialog::showEvent(e);
    edtOldPassword->setFocus();
}

bool TfrmUserPasswordChange::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmUserPasswordChange::done(int r)
{
    // Every close route ends here: Tamam's accept, İptal's reject, Escape and the close box. While
    // the change is mandatory, each one is refused with a message.
    if (Zorunlu) {
        ctx_.MesajGoster(QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor..."), 1);
        return;
    }
    QDialog::done(r);
}

void TfrmUserPasswordChange::btnOkTiklandi()
{
    // Once more after a reopened session: the user asked for the change, not for a retry.
    for (int deneme = 0; deneme < 2; ++deneme) {
        try {
            btnOkClick();
            return;
        } catch (const db::DbError& e) {
            // Any other database error is reported and the window stays open for another try.
            if (!e.isConnection()) {
                UygulamayaHataBildir(this, std::current_exception());
                return;
            }
        } catch (...) {
            UygulamayaHataBildir(this, std::current_exception());
            return;
        }
        // The server cannot be reached. Reopening tells the user and ends the program when it fails;
        // then this window must not hold the program open, mandatory or not.
        if (!dm_.BaglantiKontrol()) {
            BaglantiYok();
            return;
        }
    }
    // The session broke again right after reopening: the server is not usable. Without the
    // mandatory change the program cannot go on; a voluntary one is simply given up.
    ctx_.MesajGoster(QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"), 1);
    // Only a mandatory change marks the login as failed; a voluntary one leaves the session as it
    // was.
    if (Zorunlu)
        ctx_.GirisBasarili = false;
    BaglantiYok();
}

void TfrmUserPasswordChange::BaglantiYok()
{
    // Zorunlu must be cleared before reject, otherwise done would refuse the close.
    Zorunlu = false;
    reject();
}

// Returns false so the checks can end with "return reddet(...)".
bool TfrmUserPasswordChange::reddet(const QString& mesaj, QLineEdit* odak)
{
    ctx_.MesajGoster(mesaj, 1);
    odak->setFocus();
    return false;
}

bool TfrmUserPasswordChange::btnOkClick()
{
    const QString eski = edtOldPassword->text();
    const QString yeni = edtNewPassword->text();
    const QString tekrar = edtConfirmPassword->text();
    // Checks run in this order: empty fields from top to bottom, then a mismatch, then reuse of
    // the old password. Example: old "a", new "b", repeat "c" gives "Şifreler Uyuşmuyor...." with
    // focus on the repeat field.
    if (eski.isEmpty())
        return reddet(QStringLiteral("Şifre Boş Bırakılamaz"), edtOldPassword);
    if (yeni.isEmpty())
        return reddet(QStringLiteral("Şifre Boş Bırakılamaz"), edtNewPassword);
    if (tekrar.isEmpty())
        return reddet(QStringLiteral("Şifre Boş Bırakılamaz"), edtConfirmPassword);
    if (tekrar != yeni)
        return reddet(QStringLiteral("Şifreler Uyuşmuyor...."), edtConfirmPassword);
    if (yeni == eski)
        return reddet(QStringLiteral("Aynı Şifreyi koyamazsınız. Farklı şifre yazınız..."), edtNewPassword);

    const TProgramUser& user = ctx_.ProgramUser();
    // Only the hex digests are bound to the queries; the typed passwords are not sent.
    const QString eskiOzet = util::Md5Hex(eski, ctx_.kodSayfasi());
    const QString yeniOzet = util::Md5Hex(yeni, ctx_.kodSayfasi());
    db::Session& s = *dm_.dbSirket;
    const int tip = user.KullaniciTipi;
    // Types 0, 3 and 4 take the customer path below; every other type takes the salesman path.
    if (tip != 0 && tip != 3 && tip != 4) {
        // Salesman or staff: the code is bound, never spliced into the text.
        db::Query q(s, QString::fromUtf8(sql::login::PlasiyerSifreOku));
        q.bind(QStringLiteral("kodu"), user.KullaniciKodu);
        db::RowSet r = q.open();
        // A missing row and a wrong old password give the same message.
        if (!r.first() || r.asString(QStringLiteral("sifre")) != eskiOzet)
            return reddet(QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz..."), edtOldPassword);
        db::Query u(s, QString::fromUtf8(sql::login::PlasiyerSifreGuncelle));
        u.bind(QStringLiteral("sifre"), yeniOzet);
        u.bind(QStringLiteral("kodu"), user.KullaniciKodu);
        u.execute();
    } else {
        // One password column per terminal number; any other number has no column to name.
        const int no = user.TerninalNo;
        // The range is checked before the column name is built. Example: terminal 5 reads column
        // "sifre5" and updates through cariSifreGuncelle(5); terminal 0 or 13 is refused without a
        // query.
        if (no < 1 || no > 12)
            return reddet(QStringLiteral("Terminal numarası (%1) geçersiz. Şifre yalnızca 1 ile 12 arasındaki "
                                         "terminallerde değiştirilebilir.")
                              .arg(no),
                          edtOldPassword);
        db::Query q(s, QString::fromUtf8(sql::login::CariSifreOku));
        q.bind(QStringLiteral("cari_kod"), user.CariKodu);
        db::RowSet r = q.open();
        if (!r.first() || r.asString(QStringLiteral("sifre") + QString::number(no)) != eskiOzet)
            return reddet(QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz..."), edtOldPassword);
        db::Query u(s, sql::login::cariSifreGuncelle(no));
        u.bind(QStringLiteral("sifre"), yeniOzet);
        u.bind(QStringLiteral("cari_kod"), user.CariKodu);
        u.execute();
    }
    ctx_.MesajGoster(QStringLiteral("Şifreniz başarıyla değiştirildi...."), 0);
    // Cleared before accept, since done would otherwise refuse to close the window.
    Zorunlu = false;
    accept();
    return true;
}
