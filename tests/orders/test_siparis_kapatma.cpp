// Order closing over a staff login on a fresh reference database: the closing statements through
// the embedded ERP's query object (exactly the selected lines, a stock code with a quote), the
// balance-operations path closing its decisions, the checks before closing, the brand window and a
// failure halfway (lines closed before it stay closed).
#include "ErpSiparisVerisi.h"
#include "Ekran.h"

#include "common/TestPencere.h"
#include "core/sql/Erp.h"
#include "orders/NetsisAktarim.h"
#include "orders/SiparisKapatma.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// Fixture for the closing tests: a staff login, ERP order data on the program database, and the
// customer every test orders for.
struct Kapatma {
    GirisliProgram g{kStaff};
    ErpSiparisVerisi v{g.p.db};
    // Taken from v, which is built first because members are initialised in declaration order.
    QString cari = v.musteri();

    Kapatma()
    {
        TProperties& p = g.ctx().Properties();
        // The transfer company is read from the settings table, and ERP credentials are set on the
        // program user.
        p.AktarimSirketi = v.tdb.scalar(QStringLiteral("SELECT vtsunucu_dbase FROM TB_AYARLAR"));
        TProgramUser& u = g.ctx().ProgramUser();
        u.TicarisetUser = QStringLiteral("NETSISOF1");
        u.TicarisetPassword = QStringLiteral("netsis");
        // Every question is answered yes unless a test scripts another answer.
        g.dialogs().setDefaultAnswer(true);
        // the customer's own demo orders stay out of the way
        v.tdb.exec(QStringLiteral("DELETE FROM TBLSIPATRA WHERE STHAR_CARIKOD = %1").arg(ErpSiparisVerisi::q(cari)));
    }
    ScriptedDialogs& d() { return g.dialogs(); }

    // Selects the grid rows whose stock code and line number are given, in that order.
    static void sec(liste::GridView* v, const std::vector<std::pair<QString, int>>& satirlar)
    {
        // The earlier selection is dropped first, so only the listed pairs end up selected.
        v->clearSelection();
        // Every row matching both stock code and line number is selected, not just the first. Each
        // is mapped through viewRowOf to its position in the view, since the view may order rows
        // differently from its model.
        for (const auto& [stok, kont] : satirlar) {
            bool bulundu = false;
            for (int r = 0; r < v->rowCount(); ++r)
                if (v->value(r, QStringLiteral("STOK_KODU")).toString() == stok
                    && v->value(r, QStringLiteral("STRA_SIPKONT")).toInt() == kont) {
                    v->selectionModel()->select(v->model()->index(v->viewRowOf(r), 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
                    bulundu = true;
                }
            // ASSERT_TRUE here returns only from sec, so the calling test carries on after a pair
            // that was not found.
            ASSERT_TRUE(bulundu) << stok.toStdString() << " " << kont;
        }
    }
};

TEST(SiparisKapatma, StatementsQuoteEveryValueThroughOneRoutine)
{
    // a quote in any value is doubled inside its literal; the order line number is quoted too
    EXPECT_EQ(sql::erp::sipatraKapat(QStringLiteral("S1"), QStringLiteral("AB'C"), QStringLiteral("2"), QStringLiteral("O'NEIL")),
              QStringLiteral("UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = 'S1' AND STOK_KODU = "
                             "'AB''C' AND STRA_SIPKONT = '2'AND STHAR_ACIKLAMA = 'O''NEIL' AND STHAR_GCKOD = 'C'"));
    // A value shaped like an extra condition stays inside one literal, and %s comes out unchanged,
    // so no format substitution takes place.
    EXPECT_EQ(sql::erp::stharKapat(QStringLiteral("S1"), QStringLiteral("X' OR '1'='1"), QStringLiteral("%s")),
              QStringLiteral("UPDATE STHAR SET STHAR_SIP_TURU = 'K' WHERE STHAR_SIPNUM = 'S1' AND STOK_KODU = "
                             "'X'' OR ''1''=''1' AND STRA_SIPKONT = '%s'AND STHAR_GCKOD = 'C'"));
}

TEST(SiparisKapatma, ClosesExactlyTheSelectedLinesOfAnOrder)
{
    Kapatma t;
    t.v.stokKarti(QStringLiteral("KPT-1"), QStringLiteral("BOSCH"));
    t.v.stokKarti(QStringLiteral("KPT-2"), QStringLiteral("BOSCH"));
    // one product on two lines of the order, partly delivered; a third line stays open
    t.v.siparis(QStringLiteral("S90000000000001"), t.cari,
                {{QStringLiteral("KPT-1"), 5, 2}, {QStringLiteral("KPT-1"), 4, 1}, {QStringLiteral("KPT-2"), 3, 1}});

    TfrmSiparisKapatma f(t.g.ctx());
    f.edtSiparisNo->setText(QStringLiteral("S90000000000001"));
    // Leaving the number box looks up the order and returns true for a known one.
    EXPECT_TRUE(f.edtSiparisNoExit());
    f.btnStoklariGetirClick();
    ASSERT_EQ(f.grdSiparisView->rowCount(), 3);
    EXPECT_EQ(f.grdSiparisView->value(0, QStringLiteral("SIPDURUM")).toString(), QStringLiteral("Açık"));
    EXPECT_DOUBLE_EQ(f.grdSiparisView->value(0, QStringLiteral("KALANMIK")).toDouble(), 3);

    // Both KPT-1 lines are selected, named by line number in reverse order, and KPT-2 is left out.
    Kapatma::sec(f.grdSiparisView, {{QStringLiteral("KPT-1"), 2}, {QStringLiteral("KPT-1"), 1}});
    EkranKaydet(&f, QStringLiteral("siparis-kapatma"));
    f.btnSiparisleriKapatClick();

    // Exactly one question is asked for the whole selection.
    EXPECT_EQ(t.d().questions(), QStringList{QStringLiteral("Siparişler Kapatılacak. Eminmisiniz")});
    EXPECT_EQ(t.d().lastMessage(), QStringLiteral("Siparişler Kapatıldı"));
    // Both selected lines are closed in the order lines and in their movements, and YEDEK17
    // receives the closing time. The third line keeps H and its movement stays unmarked.
    EXPECT_EQ(t.v.satirDurumu(QStringLiteral("S90000000000001"), 1), QStringLiteral("K"));
    EXPECT_EQ(t.v.satirDurumu(QStringLiteral("S90000000000001"), 2), QStringLiteral("K"));
    EXPECT_EQ(t.v.satirDurumu(QStringLiteral("S90000000000001"), 3), QStringLiteral("H"));
    EXPECT_EQ(t.v.hareketDurumu(QStringLiteral("S90000000000001"), 1), QStringLiteral("K"));
    EXPECT_EQ(t.v.hareketDurumu(QStringLiteral("S90000000000001"), 2), QStringLiteral("K"));
    EXPECT_EQ(t.v.hareketDurumu(QStringLiteral("S90000000000001"), 3), QString());
    EXPECT_FALSE(t.v.tdb.scalar(QStringLiteral("SELECT YEDEK17 FROM TBLSIPATRA WHERE FISNO = 'S90000000000001'"
                                               " AND STRA_SIPKONT = 1")).isEmpty());
    // the window is reset
    EXPECT_TRUE(f.edtSiparisNo->text().isEmpty());
    EXPECT_TRUE(f.edtCariKodu->text().isEmpty());
    EXPECT_FALSE(f.ListeAcik());
    // a fresh listing shows only the line left open
    f.edtCariKodu->setText(t.cari);
    f.btnStoklariGetirClick();
    ASSERT_EQ(f.grdSiparisView->rowCount(), 1);
    EXPECT_EQ(f.grdSiparisView->value(0, QStringLiteral("STOK_KODU")).toString(), QStringLiteral("KPT-2"));
}

TEST(SiparisKapatma, StockCodeWithAQuoteIsClosedAndNothingElse)
{
    Kapatma t;
    const QString kod = QStringLiteral("O'RING-7");
    t.v.stokKarti(kod, QStringLiteral("ELRING"));
    // A second code equal to the text before the quote, so a literal cut at the quote would also
    // reach this line.
    t.v.stokKarti(QStringLiteral("O"), QStringLiteral("ELRING"));
    t.v.siparis(QStringLiteral("S90000000000002"), t.cari, {{kod, 6, 2}, {QStringLiteral("O"), 6, 2}});

    TfrmSiparisKapatma f(t.g.ctx());
    f.edtCariKodu->setText(t.cari);
    f.btnStoklariGetirClick();
    ASSERT_EQ(f.grdSiparisView->rowCount(), 2);
    Kapatma::sec(f.grdSiparisView, {{kod, 1}});
    f.btnSiparisleriKapatClick();

    EXPECT_EQ(t.d().lastMessage(), QStringLiteral("Siparişler Kapatıldı"));
    EXPECT_EQ(t.v.satirDurumu(QStringLiteral("S90000000000002"), 1), QStringLiteral("K"));
    EXPECT_EQ(t.v.hareketDurumu(QStringLiteral("S90000000000002"), 1), QStringLiteral("K"));
    // Only the quoted code's line and movement are closed; the line for O stays open.
    EXPECT_EQ(t.v.satirDurumu(QStringLiteral("S90000000000002"), 2), QStringLiteral("H"));
    EXPECT_EQ(t.v.hareketDurumu(QStringLiteral("S90000000000002"), 2), QString());
}

TEST(SiparisKapatma, BalanceOptionListsCancelDecisionsAndClosesThem)
{
    Kapatma t;
    t.v.stokKarti(QStringLiteral("KPT-3"), QStringLiteral("BOSCH"));
    t.v.stokKarti(QStringLiteral("KPT-4"), QStringLiteral("BOSCH"));
    t.v.siparis(QStringLiteral("S90000000000003"), t.cari, {{QStringLiteral("KPT-3"), 5, 1}, {QStringLiteral("KPT-4"), 5, 1}});
    // Two decisions on the same order: KPT-3 marked IPTAL and KPT-4 marked SEVK. karar returns the
    // key checked below.
    const int iptal = t.v.karar(t.cari, QStringLiteral("KPT-3"), QStringLiteral("S90000000000003"), QStringLiteral("IPTAL"));
    const int sevk = t.v.karar(t.cari, QStringLiteral("KPT-4"), QStringLiteral("S90000000000003"), QStringLiteral("SEVK"));
    // The salesperson code that closing records on the decision.
    t.g.ctx().ProgramUser().PlasiyerKodu = QStringLiteral("OFIS01");

    TfrmSiparisKapatma f(t.g.ctx());
    // With balance operations on, the listing shows only the line with the cancel decision.
    f.chkBakiyeIslem->setChecked(true);
    f.edtCariKodu->setText(t.cari);
    f.btnStoklariGetirClick();
    ASSERT_EQ(f.grdSiparisView->rowCount(), 1); // only the line marked for cancelling
    EXPECT_EQ(f.grdSiparisView->value(0, QStringLiteral("INC_KEY_NO")).toInt(), iptal);
    Kapatma::sec(f.grdSiparisView, {{QStringLiteral("KPT-3"), 1}});
    f.btnSiparisleriKapatClick();

    EXPECT_EQ(t.v.satirDurumu(QStringLiteral("S90000000000003"), 1), QStringLiteral("K"));
    // Closing marks the cancel decision K with the user's salesperson code, the SEVK decision
    // keeps A with no code, and the box is unticked afterwards.
    EXPECT_EQ(t.v.kararDurumu(iptal), QStringLiteral("K|OFIS01"));
    EXPECT_EQ(t.v.kararDurumu(sevk), QStringLiteral("A|"));
    EXPECT_FALSE(f.chkBakiyeIslem->isChecked());
}

TEST(SiparisKapatma, ChecksBeforeClosing)
{
    Kapatma t;
    t.v.stokKarti(QStringLiteral("KPT-5"), QStringLiteral("BOSCH"));
    t.v.siparis(QStringLiteral("S90000000000004"), t.cari, {{QStringLiteral("KPT-5"), 5, 0}});
    TfrmSiparisKapatma f(t.g.ctx());

    // unknown order and customer keep the focus in their boxes
    f.edtSiparisNo->setText(QStringLiteral("YOK000000000001"));
    // An unknown order or customer makes the exit check return false.
    EXPECT_FALSE(f.edtSiparisNoExit());
    f.edtSiparisNo->clear();
    f.edtCariKodu->setText(QStringLiteral("YOKCARI"));
    EXPECT_FALSE(f.edtCariKoduExit());

    // a list that came back empty: nothing asked, nothing said
    f.btnStoklariGetirClick();
    // The list counts as open even when it came back empty, and closing then asks and reports
    // nothing.
    EXPECT_TRUE(f.ListeAcik());
    EXPECT_EQ(f.grdSiparisView->rowCount(), 0);
    f.btnSiparisleriKapatClick();
    EXPECT_TRUE(t.d().records().isEmpty());

    // typing closes the list; lines listed but none selected
    f.edtCariKodu->setText(t.cari);
    // setText emits no textEdited, so the signal is emitted here as typing would, and it closes
    // the list.
    Q_EMIT f.edtCariKodu->textEdited(t.cari);
    EXPECT_FALSE(f.ListeAcik());
    f.btnStoklariGetirClick();
    ASSERT_EQ(f.grdSiparisView->rowCount(), 1);
    f.btnSiparisleriKapatClick();
    // Listed but unselected lines give this single message and nothing else.
    EXPECT_EQ(t.d().messages(), QStringList{QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz...")});

    // "Hayır" closes nothing
    Kapatma::sec(f.grdSiparisView, {{QStringLiteral("KPT-5"), 1}});
    t.d().answer(false);
    // No to the confirmation closes nothing and leaves the list open.
    f.btnSiparisleriKapatClick();
    EXPECT_EQ(t.v.satirDurumu(QStringLiteral("S90000000000004"), 1), QStringLiteral("H"));
    EXPECT_TRUE(f.ListeAcik());
}

TEST(SiparisKapatma, EnterMovesOnAndAnUnknownCustomerKeepsTheFocus)
{
    Kapatma t;
    TfrmSiparisKapatma f(t.g.ctx());
    // Real focus and key events need a shown, active window.
    f.show();
    QApplication::setActiveWindow(&f);
    // Waits up to two seconds for the initial focus to land on the order number.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.edtSiparisNo->hasFocus(); }, 2000)); // the order number first
    // Return in the empty number box moves on to the customer box.
    QTest::keyClick(f.edtSiparisNo, Qt::Key_Return);
    EXPECT_TRUE(f.edtCariKodu->hasFocus());
    QTest::keyClicks(f.edtCariKodu, QStringLiteral("YOKCARI"));
    QTest::keyClick(f.edtCariKodu, Qt::Key_Return);
    // An unknown customer keeps the focus. A wait is used because the focus may come back only
    // after events are processed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.edtCariKodu->hasFocus(); }, 1000));
    f.edtCariKodu->setText(t.cari);
    QTest::keyClick(f.edtCariKodu, Qt::Key_Return);
    // A short wait lets the focus move, and a known customer sends it to the branch combo.
    QTest::qWait(50);
    EXPECT_TRUE(f.cmbSubeKodu->hasFocus());
}

TEST(SiparisKapatma, FailureHalfwayKeepsTheLinesClosedBeforeIt)
{
    Kapatma t;
    t.v.stokKarti(QStringLiteral("KPT-6"), QStringLiteral("BOSCH"));
    t.v.stokKarti(QStringLiteral("KPT-7"), QStringLiteral("BOSCH"));
    t.v.siparis(QStringLiteral("S90000000000005"), t.cari, {{QStringLiteral("KPT-6"), 5, 1}, {QStringLiteral("KPT-7"), 5, 1}});
    // the ERP refuses to close the second product
    t.v.tdb.exec(QStringLiteral("CREATE TRIGGER TR_TEST_KILIT BEFORE UPDATE OF STHAR_HTUR ON TBLSIPATRA"
                                " WHEN NEW.STOK_KODU = 'KPT-7' BEGIN SELECT RAISE(ABORT, 'Satır kilitli'); END"));

    TfrmSiparisKapatma f(t.g.ctx());
    f.edtSiparisNo->setText(QStringLiteral("S90000000000005"));
    f.btnStoklariGetirClick();
    Kapatma::sec(f.grdSiparisView, {{QStringLiteral("KPT-6"), 1}, {QStringLiteral("KPT-7"), 2}});
    try {
        f.btnSiparisleriKapatClick();
        // Reached only if closing threw nothing.
        ADD_FAILURE() << "no error";
    } catch (const orders::AktarimHatasi& e) {
        EXPECT_TRUE(e.mesaj().startsWith(QStringLiteral("Netsis Uyari Mesajı: "))) << e.mesaj().toStdString();
        EXPECT_TRUE(e.mesaj().contains(QStringLiteral("Satır kilitli"))) << e.mesaj().toStdString();
    }
    // Lines closed before the failure are not rolled back: KPT-6 stays closed with its movement,
    // while KPT-7 stays open.
    EXPECT_EQ(t.v.satirDurumu(QStringLiteral("S90000000000005"), 1), QStringLiteral("K"));
    EXPECT_EQ(t.v.hareketDurumu(QStringLiteral("S90000000000005"), 1), QStringLiteral("K"));
    EXPECT_EQ(t.v.satirDurumu(QStringLiteral("S90000000000005"), 2), QStringLiteral("H"));
    EXPECT_NE(t.d().lastMessage(), QStringLiteral("Siparişler Kapatıldı"));
    // the window was not reset: the user sees what failed
    EXPECT_TRUE(f.ListeAcik());
}

TEST(MarkaSiparisKapatma, ListsTheBrandInBranchZeroOnlyAndCloses)
{
    Kapatma t;
    // The first brand in the reference data goes to MRK-1, and MRK-2 gets a different brand.
    const QString marka = t.v.tdb.scalar(QStringLiteral("SELECT MARKA FROM TB_MARKA ORDER BY MARKA LIMIT 1"));
    t.v.stokKarti(QStringLiteral("MRK-1"), marka);
    t.v.stokKarti(QStringLiteral("MRK-2"), QStringLiteral("BASKA MARKA"));
    t.v.siparis(QStringLiteral("S90000000000006"), t.cari, {{QStringLiteral("MRK-1"), 5, 0}, {QStringLiteral("MRK-2"), 5, 0}});
    // The branches are replaced by exactly 0 and 1, and with multiple branches on the combo lists
    // both.
    t.v.tdb.exec(QStringLiteral("DELETE FROM TB_SUBELER"));
    t.v.tdb.exec(QStringLiteral("INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES (0, 1, 'Merkez'), (1, 1, 'Şube')"));
    t.g.ctx().Properties().IsCokluSube = true;

    TfrmMarkaSiparisKapatma f(t.g.ctx());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Marka Bazında Sipariş Kapatma"));
    ASSERT_EQ(f.cmbSubeKodu->count(), 2);
    f.edtMarka->setText(QStringLiteral("YOK MARKA"));
    EXPECT_FALSE(f.edtMarkaExit());
    f.edtMarka->setText(marka);
    EXPECT_TRUE(f.edtMarkaExit());

    // Branch 1 lists nothing for this brand. Branch 0 may also list lines of other orders, so the
    // loop looks for this order's row and checks that MRK-2 never appears.
    f.cmbSubeKodu->setCurrentText(QStringLiteral("1"));
    f.btnStoklariGetirClick();
    EXPECT_EQ(f.grdSiparisView->rowCount(), 0);
    f.cmbSubeKodu->setCurrentText(QStringLiteral("0"));
    f.btnStoklariGetirClick();
    int bizim = -1;
    for (int r = 0; r < f.grdSiparisView->rowCount(); ++r) {
        EXPECT_NE(f.grdSiparisView->value(r, QStringLiteral("STOK_KODU")).toString(), QStringLiteral("MRK-2"));
        if (f.grdSiparisView->value(r, QStringLiteral("FISNO")).toString() == QLatin1String("S90000000000006"))
            bizim = r;
    }
    ASSERT_GE(bizim, 0);

    f.btnSiparisleriKapatClick();
    // Nothing is selected yet, so only this message is shown.
    EXPECT_EQ(t.d().messages(), QStringList{QStringLiteral("Kapatılacak satırları seçmelisiniz...")});
    Kapatma::sec(f.grdSiparisView, {{QStringLiteral("MRK-1"), 1}});
    EkranKaydet(&f, QStringLiteral("marka-siparis-kapatma"));
    f.btnSiparisleriKapatClick();
    EXPECT_EQ(t.v.satirDurumu(QStringLiteral("S90000000000006"), 1), QStringLiteral("K"));
    EXPECT_EQ(t.v.satirDurumu(QStringLiteral("S90000000000006"), 2), QStringLiteral("H"));
    // After only MRK-1 is closed, the brand box is cleared and the list closed.
    EXPECT_TRUE(f.edtMarka->text().isEmpty());
    EXPECT_FALSE(f.ListeAcik());
}

} // namespace
