// The visit and collection window over a fresh reference database: the payment kind and its due
// date, saving (zero refused, today's date, the recorder), the status bar, deleting, and the rules
// for writing the visit row on closing. The salesman sheets' parameters and the staff sheets'
// salesman choice.
#include "common/ProgramSetup.h"
#include "common/QtPrinters.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "finance/Analizler.h"
#include "finance/FinansGrafik.h"
#include "finance/Tahsilat.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

struct Oturum {
    ProgramSetup p{kSalesman};
    Oturum()
    {
        p.takeTerminalIdentity();
        EXPECT_EQ(p.dm->KullaniciGirisTest(QString::fromUtf8(kSalesman.code), QString::fromUtf8(kSalesman.password), 0, false),
                  0);
        p.db.exec("DELETE FROM TB_ZIYARET WHERE cari_kod = 'C00010'; DELETE FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD = 'C00010'");
    }
    AppContext& ctx() { return *p.ctx; }
    QDate bugun() const { return p.db.clock->today(); }
    QString say(const QString& sql) { return p.db.scalar(sql); }
};

} // namespace

TEST(Tahsilat, KindDecidesTheDueDateBox)
{
    Oturum o;
    TfrmTahsilat frm(o.ctx(), "C00010", "Deneme", o.bugun());
    EXPECT_EQ(frm.cmbTahsilatSekli->currentText(), "Nakit");
    EXPECT_FALSE(frm.dtVade->isEnabled());
    frm.cmbTahsilatSekli->setCurrentText("Çek");
    EXPECT_TRUE(frm.dtVade->isEnabled());
    frm.dtVade->setDate(o.bugun().addDays(45));
    frm.cmbTahsilatSekli->setCurrentText("Senet");
    EXPECT_EQ(frm.dtVade->date(), o.bugun().addDays(45)) << "a cheque's date stays for a bill";
    frm.cmbTahsilatSekli->setCurrentText("Havale");
    EXPECT_FALSE(frm.dtVade->isEnabled());
    EXPECT_EQ(frm.dtVade->date(), o.bugun());
    EXPECT_EQ(TfrmTahsilat::TahsilatSekilleri(),
              (QStringList{"Nakit", "Çek", "Senet", "Havale", "K.Kartı", "Taksitli K.Kartı", "Virman"}));
}

// Saving: exactly 0 saves nothing; a negative amount is taken; each row carries today, the kind,
// its due date and the recorder; the status bar counts, sums and averages the due dates.
TEST(Tahsilat, SavingListingAndTheStatusBar)
{
    Oturum o;
    TfrmTahsilat frm(o.ctx(), "C00010", "Deneme", o.bugun());
    frm.edtMiktar->setValue(0);
    frm.btnKaydetClick();
    EXPECT_EQ(o.say("SELECT COUNT(*) FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD = 'C00010'"), "0");
    EXPECT_EQ(frm.lblBelgeAdedi->text(), "");

    auto kaydet = [&](const char* tur, int gun, double tutar) {
        frm.cmbTahsilatSekli->setCurrentText(QString::fromUtf8(tur));
        if (frm.dtVade->isEnabled())
            frm.dtVade->setDate(o.bugun().addDays(gun));
        frm.edtMiktar->setValue(tutar);
        frm.edtNot->setText("not");
        frm.btnKaydetClick();
    };
    kaydet("Çek", 10, 100);
    kaydet("Senet", 30, 300);
    kaydet("Nakit", 99, -50); // cash is due today: its box is closed
    EXPECT_EQ(frm.qryTahsilat->rowCount(), 3);
    EXPECT_EQ(o.say("SELECT TL_KAYDEDEN || '|' || substr(TL_TARIH, 1, 10) || '|' || substr(TL_VADE, 1, 10) FROM TB_TAHSILATLISTESI"
                    " WHERE TL_CARIKOD = 'C00010' AND TL_TAHSILATSEKLI = 'Çek'"),
              QString("%1|%2|%3").arg(o.ctx().ProgramUser().PlasiyerKodu, o.bugun().toString(Qt::ISODate),
                                     o.bugun().addDays(10).toString(Qt::ISODate)));
    EXPECT_EQ(frm.lblBelgeAdedi->text(), "3");
    EXPECT_EQ(frm.lblToplam->text(), "350");
    // (10*100 + 30*300 + 0*(-50)) / 350 = 28.57 -> 29 days
    EXPECT_EQ(frm.lblOrtalamaVade->text(), o.bugun().addDays(29).toString("dd.MM.yyyy"));
    // the entry line is reset
    EXPECT_EQ(frm.cmbTahsilatSekli->currentText(), "Nakit");
    EXPECT_DOUBLE_EQ(frm.edtMiktar->value(), 0);
    EXPECT_TRUE(frm.edtNot->text().isEmpty());

    // Deleting asks first; "Hayır" keeps the row.
    frm.grdTahsilat->view()->setFocusedRow(0);
    o.p.dialogs->answer(false);
    frm.mmKayitSilClick();
    EXPECT_EQ(frm.qryTahsilat->rowCount(), 3);
    o.p.dialogs->answer(true);
    frm.mmKayitSilClick();
    EXPECT_EQ(frm.qryTahsilat->rowCount(), 2);
    EXPECT_EQ(o.p.dialogs->questions(), QStringList(2, "Kayıt silinecek eminmisiniz.."));
}

// The amount reads and is typed as every other number of the program: 1.250,50 (not 1,250.50,
// whatever the machine's locale).
TEST(Tahsilat, AmountIsTypedTheTurkishWay)
{
    Oturum o;
    TfrmTahsilat frm(o.ctx(), "C00010", "Deneme", o.bugun());
    frm.edtMiktar->setValue(1234.5);
    EXPECT_EQ(frm.edtMiktar->text(), QStringLiteral("1.234,50"));
    frm.edtMiktar->selectAll();
    QTest::keyClicks(frm.edtMiktar, QStringLiteral("1250,75"));
    EXPECT_DOUBLE_EQ(frm.edtMiktar->value(), 1250.75);
    frm.btnKaydetClick();
    EXPECT_EQ(o.say("SELECT TL_MIKTAR FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD = 'C00010'"), "1250.75");
}

// Closing: a new visit with collections is written without a question; one without collections
// only after "Evet"; an existing visit is written when edited.
TEST(Tahsilat, VisitRowIsWrittenOnClosingByTheRules)
{
    const auto ziyaretler = [](Oturum& o) { return o.say("SELECT COUNT(*) FROM TB_ZIYARET WHERE cari_kod = 'C00010'"); };
    {
        Oturum o;
        {
            TfrmTahsilat frm(o.ctx(), "C00010", "Deneme", o.bugun());
            EXPECT_TRUE(frm.ziyaretYeni());
            o.p.dialogs->answer(false);
            frm.btnTamam->click();
        }
        EXPECT_EQ(o.p.dialogs->questions(), QStringList{"Ziyaret kaydı oluşturulsun mu?"});
        EXPECT_EQ(ziyaretler(o), "0");
        {
            TfrmTahsilat frm(o.ctx(), "C00010", "Deneme", o.bugun());
            o.p.dialogs->answer(true);
            frm.btnTamam->click();
        }
        EXPECT_EQ(ziyaretler(o), "1");
    }
    {
        Oturum o;
        {
            TfrmTahsilat frm(o.ctx(), "C00010", "Deneme", o.bugun());
            frm.edtMiktar->setValue(1250);
            frm.btnKaydetClick();
            frm.memNotlar->setPlainText("Sipariş alındı.");
            frm.btnTamam->click();
        }
        EXPECT_TRUE(o.p.dialogs->questions().isEmpty());
        EXPECT_EQ(ziyaretler(o), "1");
        {
            TfrmTahsilat frm(o.ctx(), "C00010", "Deneme", o.bugun());
            EXPECT_FALSE(frm.ziyaretYeni());
            EXPECT_EQ(frm.memNotlar->toPlainText(), "Sipariş alındı.");
            EXPECT_EQ(frm.qryTahsilat->rowCount(), 1);
            frm.dtCikis->setDateTime(o.p.db.clock->now().addSecs(3600));
            frm.memNotlar->setPlainText("Ödeme planı konuşuldu.");
            frm.btnTamam->click();
        }
        EXPECT_EQ(ziyaretler(o), "1");
        EXPECT_EQ(o.say("SELECT notlar FROM TB_ZIYARET WHERE cari_kod = 'C00010'"), "Ödeme planı konuşuldu.");
    }
}

// Salesman sheets send the user's own code; staff sheets do nothing until a salesman is chosen.
TEST(PlasiyerSayfalari, SalesmanCodeAndStaffChoice)
{
    Oturum o;
    o.ctx().GirisBasarili = true;
    o.p.db.exec(QStringLiteral("INSERT INTO TB_ZIYARET (cari_kod, tarih) VALUES ('C00010', '%1 00:00:00');"
                               "INSERT INTO TB_TAHSILATLISTESI (TL_CARIKOD, TL_TARIH, TL_MIKTAR) VALUES"
                               " ('C00010', '%1 00:00:00', 150), ('C00010', '%1 00:00:00', 100)")
                    .arg(o.bugun().addDays(-3).toString(Qt::ISODate)));
    TTahsilatListesiPaneli liste(o.ctx());
    liste.dtTahsilatBas->setDate(o.bugun().addDays(-30));
    liste.btnGetirClick();
    ASSERT_GT(liste.qryZiyaretListesi->rowCount(), 0);
    ASSERT_TRUE(liste.grdUListesi->view()->locate("CARI_KOD", "C00010"));
    EXPECT_DOUBLE_EQ(liste.grdUListesi->view()->value(liste.grdUListesi->view()->focusedRow(), "TAHSILAT").toDouble(), 250);
    for (int r = 0; r < liste.qryZiyaretListesi->rowCount(); ++r)
        EXPECT_EQ(liste.grdUListesi->view()->value(r, "PLASIYER_KODU").toString(), o.ctx().ProgramUser().CariPlasiyerKodu);

    // A salesman without a code of his own sees every salesman's customers.
    TBolgeYaslandirmaPaneli bolge(o.ctx());
    bolge.btnYenileClick();
    const int kendi = bolge.qryBolgeYaslandirma->rowCount();
    o.ctx().ProgramUser().CariPlasiyerKodu.clear();
    bolge.btnYenileClick();
    EXPECT_GT(bolge.qryBolgeYaslandirma->rowCount(), kendi);
    EXPECT_EQ(bolge.chtBolge->veri().size(), 6);

    TPrimPaneli tum(o.ctx(), true);
    tum.cmbPlsPrim->addItem("PLS02", "PLS02");
    QTest::qWait(10);
    ASSERT_EQ(tum.cmbPlsPrim->currentIndex(), -1) << "nothing is chosen after the list is filled";
    tum.dtBas->setDate(o.bugun().addDays(-365));
    tum.btnGetirClick();
    EXPECT_EQ(tum.qryPrim->rowCount(), 0);
    tum.cmbPlsPrim->setCurrentIndex(0);
    tum.btnGetirClick();
    ASSERT_GT(tum.qryPrim->rowCount(), 0);
    EXPECT_EQ(o.say("SELECT PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD = '"
                    + tum.grdPrim->view()->value(0, "CARI_KOD").toString() + "'"),
              "PLS02");

    TTahsilatAnalizPaneli analiz(o.ctx());
    analiz.btnGetirClick();
    ASSERT_EQ(analiz.qryTahsilatAnaliz->rowCount(), 6);
    EXPECT_EQ(analiz.chtTahsilatAnaliz->veri().front().first, "İADE");
    EXPECT_EQ(TTahsilatAnalizPaneli::IslemAdi("KKARTIODEMEYUZDE"), "K.KARTI TAHSİLATI");
}
