// The password change: its checks in order, the column of the terminal, the bound user code and
// the mandatory mode.
#include "common/ProgramSetup.h"
#include "common/QtPrinters.h"
#include "core/MusteriYukle.h"
#include "core/util/Ozet.h"
#include "login/UserPasswordChange.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// Logs the persona in as the login window does.
void oturumAc(ProgramSetup& p, const Persona& persona)
{
    // The terminal identity is taken before the login check, as the window does.
    p.takeTerminalIdentity();
    // 0 is the result an accepted login gives in these tests.
    ASSERT_EQ(p.dm->KullaniciGirisTest(QString::fromUtf8(persona.code), QString::fromUtf8(persona.password),
                                       p.install.girisSekli, false),
              0);
    // Customers are also loaded into the context, as after a real login.
    if (persona.kind == PersonaKind::Customer)
        MusteriYukle(*p.ctx, QString::fromUtf8(persona.code));
}

void doldur(TfrmUserPasswordChange& frm, const QString& eski, const QString& yeni, const QString& tekrar)
{
    frm.edtOldPassword->setText(eski);
    frm.edtNewPassword->setText(yeni);
    frm.edtConfirmPassword->setText(tekrar);
}

// Reads sifre1 to sifre12 for one cari, with NULL read as empty, so all twelve columns can be
// compared before and after.
QStringList cariSifreleri(ProgramSetup& p, const char* cari)
{
    QStringList out;
    for (int i = 1; i <= 12; ++i)
        out << p.db.scalar(QStringLiteral("SELECT IFNULL(sifre%1, '') FROM TB_CARISABIT WHERE CARI_KOD = '%2'").arg(i).arg(QLatin1String(cari)));
    return out;
}

} // namespace

// In each case every field before the failing check is valid, so the message and focus belong to
// the first check that fails.
TEST(SifreDegistirme, ChecksStopAtTheFirstFailureAndFocusItsField)
{
    struct Case {
        const char *eski, *yeni, *tekrar, *mesaj, *odak;
    } cases[] = {
        {"", "yeni1", "yeni1", "Şifre Boş Bırakılamaz", "edtOldPassword"},
        {"bayi123", "", "", "Şifre Boş Bırakılamaz", "edtNewPassword"},
        {"bayi123", "yeni1", "", "Şifre Boş Bırakılamaz", "edtConfirmPassword"},
        {"bayi123", "yeni1", "yeni2", "Şifreler Uyuşmuyor....", "edtConfirmPassword"},
        {"bayi123", "bayi123", "bayi123", "Aynı Şifreyi koyamazsınız. Farklı şifre yazınız...", "edtNewPassword"},
        {"yanlis", "yeni1", "yeni1", "Eski şifreniz doğru değil. Tekrar deneyiniz...", "edtOldPassword"},
    };
    ProgramSetup p;
    oturumAc(p, kCustomer);
    // Taken before the loop and compared at the end: no refused change may write any column.
    const QStringList once = cariSifreleri(p, "C00001");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesaj);
        // Dialogs are cleared for each case, so only that case's single message is counted.
        p.dialogs->clear();
        TfrmUserPasswordChange frm(*p.ctx, *p.dm);
        frm.show();
        doldur(frm, QString::fromUtf8(c.eski), QString::fromUtf8(c.yeni), QString::fromUtf8(c.tekrar));
        // btnOkClick returns false when it refuses the change.
        EXPECT_FALSE(frm.btnOkClick());
        EXPECT_EQ(p.dialogs->messages(), QStringList{QString::fromUtf8(c.mesaj)});
        EXPECT_EQ(p.dialogs->messageKinds(), QList<int>{1});
        ASSERT_TRUE(frm.focusWidget());
        EXPECT_EQ(frm.focusWidget()->objectName(), QString::fromLatin1(c.odak));
        EXPECT_TRUE(frm.isVisible());
    }
    EXPECT_EQ(cariSifreleri(p, "C00001"), once);
}

TEST(SifreDegistirme, CustomerOnTerminal12ChangesOnlyThatColumn)
{
    ProgramSetup p(kCustomerTerminal12);
    oturumAc(p, kCustomerTerminal12);
    QStringList beklenen = cariSifreleri(p, "C00002");
    // Index 11 is sifre12, the column for terminal 12. Only it should change, and it is stored as
    // the MD5 hex of the new password.
    beklenen[11] = util::Md5Hex(QStringLiteral("Yıldız34"));

    TfrmUserPasswordChange frm(*p.ctx, *p.dm);
    frm.show();
    doldur(frm, QStringLiteral("Güneş12"), QStringLiteral("Yıldız34"), QStringLiteral("Yıldız34"));
    frm.btnOk->click();
    EXPECT_EQ(p.dialogs->messages(), QStringList{QStringLiteral("Şifreniz başarıyla değiştirildi....")});
    EXPECT_EQ(p.dialogs->messageKinds(), QList<int>{0});
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(cariSifreleri(p, "C00002"), beklenen);

    // The new password logs in, the old one no longer does.
    EXPECT_EQ(p.dm->KullaniciGirisTest(QStringLiteral("C00002"), QStringLiteral("Güneş12"), 1, false), 7);
    EXPECT_EQ(p.dm->KullaniciGirisTest(QStringLiteral("C00002"), QStringLiteral("Yıldız34"), 1, false), 0);
}

TEST(SifreDegistirme, SalesmanCodeIsBoundNotSpliced)
{
    // A code with a quote would break a spliced text; bound, it is just a value.
    ProgramSetup p(kSalesman);
    // The doubled quote writes one quote into the code inside the SQL literal.
    p.db.exec(QStringLiteral("INSERT INTO tb_plasiyer (plasiyer_giris_kodu, sifre, KULLANICITIPI) VALUES ('O''NEIL', '%1', 1)")
                  .arg(util::Md5Hex(QStringLiteral("eski1"))));
    oturumAc(p, kSalesman);
    TProgramUser& u = p.ctx->ProgramUser();
    // The user code is switched to the quoted code, so the change is aimed at that row.
    u.KullaniciKodu = QStringLiteral("O'NEIL");
    const QString digerOnce = p.db.scalar(QStringLiteral("SELECT sifre FROM tb_plasiyer WHERE plasiyer_giris_kodu = 'PLS01'"));

    TfrmUserPasswordChange frm(*p.ctx, *p.dm);
    frm.show();
    doldur(frm, QStringLiteral("eski1"), QStringLiteral("yeni2"), QStringLiteral("yeni2"));
    EXPECT_TRUE(frm.btnOkClick());
    EXPECT_EQ(p.db.scalar(QStringLiteral("SELECT sifre FROM tb_plasiyer WHERE plasiyer_giris_kodu = 'O''NEIL'")),
              util::Md5Hex(QStringLiteral("yeni2")));
    // Another salesman's password is left as it was.
    EXPECT_EQ(p.db.scalar(QStringLiteral("SELECT sifre FROM tb_plasiyer WHERE plasiyer_giris_kodu = 'PLS01'")), digerOnce);
}

TEST(SifreDegistirme, TerminalWithoutAPasswordColumnIsRefusedClearly)
{
    ProgramSetup p;
    oturumAc(p, kCustomer);
    const QStringList once = cariSifreleri(p, "C00001");
    // Terminals 0 and 13 fall outside sifre1 to sifre12. Each is refused with a message naming the
    // number and the 1 to 12 range, and no column changes.
    for (int no : {0, 13}) {
        p.dialogs->clear();
        p.ctx->ProgramUser().TerninalNo = no;
        TfrmUserPasswordChange frm(*p.ctx, *p.dm);
        frm.show();
        doldur(frm, QStringLiteral("bayi123"), QStringLiteral("yeni1"), QStringLiteral("yeni1"));
        EXPECT_FALSE(frm.btnOkClick());
        ASSERT_EQ(p.dialogs->messages().size(), 1);
        EXPECT_TRUE(p.dialogs->lastMessage().contains(QString::number(no)));
        EXPECT_TRUE(p.dialogs->lastMessage().contains(QStringLiteral("1 ile 12")));
        EXPECT_TRUE(frm.isVisible());
    }
    EXPECT_EQ(cariSifreleri(p, "C00001"), once);
}

TEST(SifreDegistirme, MandatoryModeCannotBeClosedUntilANewPasswordIsSaved)
{
    ProgramSetup p(kDefaultPassword);
    oturumAc(p, kDefaultPassword);
    TfrmUserPasswordChange frm(*p.ctx, *p.dm);
    // Zorunlu is set before the window is shown.
    frm.Zorunlu = true;
    frm.show();
    // Cancel, close() and reject() each show the message and keep the window open, giving three
    // messages.
    frm.btnCancel->click();
    frm.close();
    frm.reject();
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(p.dialogs->messages(), QStringList(3, QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor...")));

    // The same password again is no change.
    doldur(frm, QStringLiteral("qxv"), QStringLiteral("qxv"), QStringLiteral("qxv"));
    frm.btnOk->click();
    EXPECT_TRUE(frm.isVisible());

    // A password different from the old one is saved to sifre1; Zorunlu is cleared and the window
    // closes.
    doldur(frm, QStringLiteral("qxv"), QStringLiteral("Yeni2026"), QStringLiteral("Yeni2026"));
    frm.btnOk->click();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_FALSE(frm.Zorunlu);
    EXPECT_EQ(p.db.scalar(QStringLiteral("SELECT sifre1 FROM TB_CARISABIT WHERE CARI_KOD = 'C00003'")),
              util::Md5Hex(QStringLiteral("Yeni2026")));
}

TEST(SifreDegistirme, VoluntaryModeClosesOnCancel)
{
    ProgramSetup p;
    oturumAc(p, kCustomer);
    TfrmUserPasswordChange frm(*p.ctx, *p.dm);
    frm.show();
    // Without Zorunlu, cancel closes the window with no dialog.
    frm.btnCancel->click();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_TRUE(p.dialogs->records().isEmpty());
}
