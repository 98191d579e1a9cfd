// The order lock window and the stored lock password: what is written (a digest, never the typed
// password), what is refused (empty password silently, wrong password with the message) and that a
// clear password left by an older client still opens the order once.
#include "common/TestPencere.h"
#include "core/util/KilitSifresi.h"
#include "orders/SiparisKilit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

struct KilitSatiri {
    QString kilitli, sifre, aciklama, kullanici;
};

KilitSatiri satir(TestDatabase& db, int no)
{
    const QString w = QStringLiteral(" FROM TB_SIPARIS WHERE siparis_no = %1").arg(no);
    return {db.scalar(QStringLiteral("SELECT kilitli") + w), db.scalar(QStringLiteral("SELECT kilit_sifre") + w),
            db.scalar(QStringLiteral("SELECT kilit_aciklama") + w), db.scalar(QStringLiteral("SELECT kilit_kullanici") + w)};
}

// Opens the window as "Kilitle / Aç" does for the order's current row and presses "Tamam".
bool tamam(GirisliProgram& g, int no, const QString& sifre, const QString& sebep = {})
{
    const KilitSatiri s = satir(g.p.db, no);
    TfrmSiparisKilit frm(g.ctx(), s.kilitli, no, s.sifre, s.aciklama);
    frm.show();
    frm.edtSifre->setText(sifre);
    if (!sebep.isNull())
        frm.memKilitSebebi->setPlainText(sebep);
    frm.btnTamam->click();
    const bool kapandi = !frm.isVisible();
    EXPECT_EQ(kapandi, frm.result() == QDialog::Accepted);
    return kapandi;
}

int bekleyenSiparis(GirisliProgram& g)
{
    return g.p.db.scalar(QStringLiteral("SELECT MIN(siparis_no) FROM TB_SIPARIS WHERE onaylanmis = 'H' AND kilitli = 'H'"))
        .toInt();
}

} // namespace

TEST(KilitSifresi, DigestsAreSaltedAndCheckedAgainstTheTypedPassword)
{
    const QString a = util::KilitSifresiOzeti(QStringLiteral("gizli"));
    const QString b = util::KilitSifresiOzeti(QStringLiteral("gizli"));
    EXPECT_NE(a, b);                   // a fresh salt each time
    EXPECT_FALSE(a.contains(QStringLiteral("gizli")));
    EXPECT_TRUE(util::KilitSifresiOzetMi(a));
    const struct {
        const char* girilen;
        QString saklanan;
        bool acar;
    } durumlar[] = {
        {"gizli", a, true},
        {"Gizli", a, false},
        {"", a, false},
        {"eski", QStringLiteral("eski"), true},     // clear value of an older client
        {"eski2", QStringLiteral("eski"), false},
        {"", QString(), false},                     // nothing stored opens nothing
        {"x", QString(), false},
        {"gizli", a.left(a.size() - 4), false},     // damaged digest
        {"gizli", QStringLiteral("pbkdf2-sha256$999999999$AAAA$AAAA"), false},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(util::KilitSifresiDogru(QString::fromUtf8(d.girilen), d.saklanan), d.acar)
            << d.girilen << " / " << d.saklanan.toStdString();
}

TEST(SiparisKilit, LockStoresADigestAndUnlockNeedsThePassword)
{
    GirisliProgram g(kStaff);
    const int no = bekleyenSiparis(g);

    // Empty password: the window stays open, nothing is said or written.
    EXPECT_FALSE(tamam(g, no, QString(), QStringLiteral("Ödeme bekleniyor")));
    EXPECT_TRUE(g.dialogs().messages().isEmpty());
    EXPECT_EQ(satir(g.p.db, no).kilitli, QStringLiteral("H"));

    EXPECT_TRUE(tamam(g, no, QStringLiteral("s3cret"), QStringLiteral("Ödeme bekleniyor")));
    EXPECT_EQ(g.dialogs().messages(), QStringList{QStringLiteral("Sipariş İşleme Kilitlenmiştir..")});
    KilitSatiri s = satir(g.p.db, no);
    EXPECT_EQ(s.kilitli, QStringLiteral("E"));
    EXPECT_EQ(s.aciklama, QStringLiteral("Ödeme bekleniyor"));
    EXPECT_EQ(s.kullanici, g.ctx().ProgramUser().KullaniciKodu);
    EXPECT_FALSE(s.sifre.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(util::KilitSifresiOzetMi(s.sifre));

    // Wrong password: the message, the window stays, the row is untouched.
    g.dialogs().clear();
    EXPECT_FALSE(tamam(g, no, QStringLiteral("yanlis")));
    EXPECT_EQ(g.dialogs().messages(), QStringList{QStringLiteral("Girdiğiniz şifre hatalı")});
    EXPECT_EQ(g.dialogs().messageKinds(), QList<int>{1});
    EXPECT_EQ(satir(g.p.db, no).sifre, s.sifre);
    EXPECT_EQ(satir(g.p.db, no).kilitli, QStringLiteral("E"));

    g.dialogs().clear();
    EXPECT_TRUE(tamam(g, no, QStringLiteral("s3cret")));
    EXPECT_EQ(g.dialogs().messages(), QStringList{QStringLiteral("Sipariş Kilidi Açılmıştır..")});
    s = satir(g.p.db, no);
    EXPECT_EQ(s.kilitli, QStringLiteral("H"));
    EXPECT_EQ(s.sifre, QString());

    // Locking again asks for a new password: the old one is gone, the new one is what opens it.
    EXPECT_FALSE(tamam(g, no, QString()));
    EXPECT_TRUE(tamam(g, no, QStringLiteral("yeni")));
    g.dialogs().clear();
    EXPECT_FALSE(tamam(g, no, QStringLiteral("s3cret")));
    EXPECT_TRUE(tamam(g, no, QStringLiteral("yeni")));
}

TEST(SiparisKilit, ClearPasswordOfAnOlderClientOpensOnceThenDigestsOnly)
{
    GirisliProgram g(kStaff);
    const int no = bekleyenSiparis(g);
    g.p.db.exec(QStringLiteral("UPDATE TB_SIPARIS SET kilitli = 'E', kilit_sifre = 'eski123' WHERE siparis_no = %1").arg(no));
    EXPECT_FALSE(tamam(g, no, QStringLiteral("eski12")));
    EXPECT_TRUE(tamam(g, no, QStringLiteral("eski123")));
    EXPECT_EQ(satir(g.p.db, no).sifre, QString());
    EXPECT_TRUE(tamam(g, no, QStringLiteral("eski123")));
    EXPECT_TRUE(util::KilitSifresiOzetMi(satir(g.p.db, no).sifre));
}

TEST(SiparisKilit, WindowCaptionsFieldsAndReasonLength)
{
    GirisliProgram g(kStaff);
    TfrmSiparisKilit serbest(g.ctx(), QStringLiteral("H"), 7, QString(), QStringLiteral("eski sebep"));
    EXPECT_EQ(serbest.windowTitle(), QStringLiteral("Sipariş Kilitle"));
    EXPECT_EQ(serbest.edtSiparisNo->text(), QStringLiteral("7"));
    EXPECT_TRUE(serbest.edtSiparisNo->isReadOnly());
    EXPECT_EQ(serbest.memKilitSebebi->toPlainText(), QStringLiteral("eski sebep"));
    EXPECT_TRUE(serbest.btnTamam->isDefault());
    serbest.memKilitSebebi->setPlainText(QString(200, QLatin1Char('x')));
    EXPECT_EQ(serbest.memKilitSebebi->toPlainText().size(), TfrmSiparisKilit::KilitSebebiUzunlugu);
    TfrmSiparisKilit kilitli(g.ctx(), QStringLiteral("E"), 7, QStringLiteral("x"), {});
    EXPECT_EQ(kilitli.windowTitle(), QStringLiteral("Sipariş Kilit Aç"));
}
