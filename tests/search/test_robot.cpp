// The robot-word window over tb_robot: saving converts the Turkish letters, a known correct word
// opens its own row, incomplete entries are refused quietly, deleting asks; the product search
// finds by a misspelling saved a moment before.
#include "AramaTest.h"
#include "common/TestPencere.h"
#include "search/Robot.h"
#include "ui/Grid.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace server::demo;
using State = liste::DataSet::State;

namespace {

// Text typed into a box (the bound boxes follow what the user types, not what the program sets).
void yaz(QLineEdit* e, const QString& t)
{
    e->setText(t);
    Q_EMIT e->textEdited(t);
}

struct RobotOturum : GirisliProgram {
    QPointer<TfrmRobot> frm;
    RobotOturum() : GirisliProgram(kStaff)
    {
        frm = new TfrmRobot(ctx(), w()); // frees itself on close
        frm->show();
        EXPECT_EQ(frm->qryKayit->state(), State::Insert);
    }
    ~RobotOturum()
    {
        if (frm)
            frm->close();
    }
    QString satir(const QString& dogru, const char* alan)
    {
        return p.db.scalar(QStringLiteral("SELECT %1 FROM tb_robot WHERE d_kelime = '%2'").arg(QLatin1String(alan), dogru));
    }
    int sayi() { return p.db.scalar(QStringLiteral("SELECT COUNT(*) FROM tb_robot")).toInt(); }
    // Types the correct word and leaves the box, as the user does.
    void dogru(const QString& kelime)
    {
        yaz(frm->edtDogru, kelime);
        frm->edtDogruExit();
    }
};

} // namespace

TEST(Robot, SavingConvertsTurkishLettersAndClearsForTheNext)
{
    RobotOturum r;
    EXPECT_EQ(r.frm->windowTitle(), QStringLiteral("Robot Kelime Kayıtları"));
    const int once = r.sayi();
    r.dogru(QStringLiteral("ÇİĞDEM ŞÖÜ"));
    yaz(r.frm->edtYanlis, QStringLiteral("ÇIGDEM,CİĞDEM"));
    r.frm->btnKAYDET->click();
    EXPECT_EQ(r.sayi(), once + 1);
    EXPECT_EQ(r.satir(QStringLiteral("CIGDEM SOU"), "y_kelime"), QStringLiteral("CIGDEM,CIGDEM"));
    EXPECT_EQ(r.frm->edtDogru->text(), QString());
    // After saving the list holds the new row and nothing is being edited.
    EXPECT_EQ(QString::number(r.frm->grdStokDBTableView1->rowCount()), QString::number(once + 1));
    EXPECT_NE(r.frm->qryKayit->state(), State::Insert);
    EXPECT_TRUE(r.frm->btnEkle->isEnabled());
    EXPECT_FALSE(r.frm->btnKAYDET->isEnabled());
}

TEST(Robot, AKnownWordOpensItsRowInsteadOfADuplicate)
{
    RobotOturum r;
    const int once = r.sayi();
    // Typed with the Turkish letter the stored word has lost.
    r.dogru(QStringLiteral("BALATA"));
    EXPECT_EQ(r.frm->qryKayit->state(), State::Browse);
    EXPECT_EQ(r.frm->edtYanlis->text(), r.satir(QStringLiteral("BALATA"), "y_kelime"));
    yaz(r.frm->edtYanlis, QStringLiteral("BALATTA,BLTA"));
    EXPECT_EQ(r.frm->qryKayit->state(), State::Edit);
    r.frm->btnKAYDET->click();
    EXPECT_EQ(r.sayi(), once);
    EXPECT_EQ(r.satir(QStringLiteral("BALATA"), "y_kelime"), QStringLiteral("BALATTA,BLTA"));

    const QString filtre = r.p.db.scalar(QStringLiteral("SELECT d_kelime FROM tb_robot WHERE d_kelime LIKE '%I%' LIMIT 1"));
    if (!filtre.isEmpty()) {
        QString yazilan = filtre;
        yazilan.replace(QLatin1Char('I'), QChar(0x0130)); // İ as the user types it
        r.dogru(yazilan);
        EXPECT_EQ(r.frm->qryKayit->state(), State::Browse) << filtre.toStdString();
        EXPECT_EQ(r.frm->qryKayit->recordCount(), 1);
    }
}

TEST(Robot, IncompleteEntriesAreRefusedQuietlyAndDeletingAsks)
{
    RobotOturum r;
    const int once = r.sayi();
    r.dogru(QStringLiteral("YENIKELIME"));
    r.frm->btnKAYDET->click(); // no wrong words
    EXPECT_EQ(r.sayi(), once);
    EXPECT_TRUE(r.dialogs().messages().isEmpty());
    r.frm->btnVAZGECClick();
    EXPECT_EQ(r.frm->edtDogru->text(), QString());

    r.frm->grdStokDBTableView1->setFocusedRow(0);
    r.frm->grdStokDBTableView1DblClick();
    const QString ilk = r.frm->grdStokDBTableView1->value(0, QStringLiteral("d_kelime")).toString();
    EXPECT_EQ(r.frm->edtDogru->text(), ilk);
    r.dialogs().answer(false);
    r.frm->btnSIL->click();
    EXPECT_EQ(r.dialogs().questions(), QStringList{QStringLiteral("Kayıt Silinecek eminmisiniz")});
    EXPECT_EQ(r.sayi(), once);
    r.dialogs().answer(true);
    r.frm->btnSIL->click();
    EXPECT_EQ(r.sayi(), once - 1);
    EXPECT_EQ(r.satir(ilk, "COUNT(*)"), QStringLiteral("0"));
    EXPECT_EQ(r.frm->edtDogru->text(), QString());
}

TEST(Robot, TheNextSearchFindsByTheNewMisspelling)
{
    aramatest::Arama a;
    const QString urun = a.p->db.scalar(QStringLiteral("SELECT STOK_ADI FROM TB_STOKSABIT WHERE STOK_ADI LIKE '%AMORT%' LIMIT 1"));
    ASSERT_FALSE(urun.isEmpty());
    a->edtHizliArama->setText(QStringLiteral("AMORTİSÖR"));
    a->actBulExecute();
    const QStringList dogru = a.kodlar();
    ASSERT_FALSE(dogru.isEmpty());
    a->edtHizliArama->setText(QStringLiteral("AMMORTSR"));
    a->actBulExecute();
    EXPECT_TRUE(a.kodlar().isEmpty());

    auto* frm = new TfrmRobot(a.ctx()); // frees itself when closed
    frm->show();
    yaz(frm->edtDogru, QStringLiteral("AMORTİSÖR"));
    frm->edtDogruExit();
    if (frm->qryKayit->state() == State::Browse)
        yaz(frm->edtYanlis, frm->edtYanlis->text() + QStringLiteral(",AMMORTSR"));
    else
        yaz(frm->edtYanlis, QStringLiteral("AMMORTSR"));
    frm->btnKAYDET->click();
    frm->close();

    a->edtHizliArama->setText(QStringLiteral("AMMORTSR"));
    a->actBulExecute();
    EXPECT_EQ(a.kodlar(), dogru);
}
