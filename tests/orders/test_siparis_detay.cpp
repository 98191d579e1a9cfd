// "Sipariş Detay" over a staff login on a fresh reference database: opening, balance and grade,
// totals, the line editor, line deletion, approval and deletion of the order, and the single
// transfer into the embedded ERP with its checks and its rollback.
#include "AktarimOrtami.h"

#include "common/Modal.h"
#include "common/TestPencere.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "orders/NetsisAktarim.h"
#include "orders/SepetStokGuncel.h"
#include "orders/SiparisDetay.h"
#include "ui/Grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// Fixture for every test in this file. Members are built in declaration order, so g exists before
// v takes its database. hazirla then runs with the login's context before any test body starts.
struct Detay {
    GirisliProgram g{kStaff};
    SiparisVerisi v{g.p.db};
    Detay() { v.hazirla(g.ctx()); }
    // The scripted dialogs record every question and message and answer questions as the test
    // tells them.
    ScriptedDialogs& d() { return g.dialogs(); }
    TProperties& p() { return g.ctx().Properties(); }

    // Opens the detail form for order no. SiparisNo is assigned before FormShow so the form loads
    // that order. The caller owns the returned form, and several can be open on the same order at
    // once, as the approval test does.
    std::unique_ptr<TFrmSiparisDetay> ac(int no)
    {
        auto f = std::make_unique<TFrmSiparisDetay>(g.ctx());
        f->SiparisNo = no;
        f->FormShow();
        return f;
    }
};

// PuanHarfi grades the margin (net − alis) / net. 100 against 95 is exactly 5 % and gives G, while
// 94.99 gives 5.01 % and F, so an exact boundary gets the letter of the band below it. A zero net
// total, no margin or a loss all give H.
TEST(SiparisDetay, GradeBoundaries)
{
    struct Durum {
        double net, alis;
        const char* harf;
    };
    const Durum durumlar[] = {
        {100, 95, "G"},      // exactly 5 %
        {100, 94.99, "F"},   // just above
        {100, 70, "B"},      // exactly 30 %
        {10000, 6999, "A"},  // 30.01 %
        {100, 100, "H"},     // nothing earned
        {100, 120, "H"},     // a loss
        {0, 0, "H"},         // no net total: no margin, graded as earning nothing
        {0, 50, "H"},
        {100, 85, "E"},
        {3, 2.4, "D"},       // 20 % computed with a binary remainder: still D
    };
    // Each case is reported with its inputs, so one failing row is identified without stopping the
    // others.
    for (const Durum& d : durumlar)
        EXPECT_EQ(TFrmSiparisDetay::PuanHarfi(d.net, d.alis), QString::fromLatin1(d.harf)) << d.net << " " << d.alis;
}

TEST(SiparisDetay, OpensWithHeaderBalanceGradeAndSettings)
{
    Detay t;
    // The balance rows and the order both use this one customer code, so the balance boxes below
    // refer to the order's customer.
    const QString cari = t.v.cari(true);
    // a credit balance: the customer paid more than it owes
    t.v.tdb.exec(QStringLiteral("DELETE FROM tblcahar WHERE CARI_KOD = '%1'").arg(cari));
    // Two ledger rows give debit 1000 and credit 1250.5. The delete before them keeps this
    // customer's other rows out of the sums, so the balance box shows 250,50, the difference with
    // no sign.
    t.v.tdb.exec(QStringLiteral("INSERT INTO tblcahar (CARI_KOD, BORC, ALACAK) VALUES ('%1', 1000, 0), ('%1', 0, 1250.5)").arg(cari));
    // Two lines, 2 × 100 with zero discounts and 1 × 50, plus the order note checked below.
    const int no = t.v.siparis(cari, {{t.v.stok(0), 2, 100, 0, 0}, {t.v.stok(1), 1, 50}}, QStringLiteral("hızlı lütfen"));
    // Only the second line gets a fourth discount, which the row style check at the end relies on.
    t.v.tdb.exec(QStringLiteral("UPDATE tb_siparisdetay SET ISK4 = 5 WHERE siparis_no = %1 AND SIRA = 2").arg(no));
    // These four settings drive the ticked print box, the hidden delete and approval buttons and
    // the visible, filled salesperson combo asserted below.
    t.p().IsPrintCheck = true;
    t.p().MuhasebeOnay = false;
    t.p().FCompanyBr = QStringLiteral("Bolvu");
    t.p().IsPlasiyerChange = true;
    auto f = t.ac(no);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Sipariş Detay"));
    EXPECT_EQ(f->dbedtCariKodu->text(), cari);
    EXPECT_EQ(f->dbedtSevkTipi->text(), QStringLiteral("NORMAL SEVKİYAT"));
    EXPECT_EQ(f->dbmemSiparisNot->toPlainText(), QStringLiteral("hızlı lütfen"));
    // Amounts appear in Turkish format, with a point between thousands and a comma before the
    // decimals.
    EXPECT_EQ(f->edtBorc->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(f->edtAlacak->text(), QStringLiteral("1.250,50"));
    EXPECT_EQ(f->edtBakiye->text(), QStringLiteral("250,50"));
    EXPECT_FALSE(f->edtPuan->text().isEmpty());
    // The date box starts at the context clock's date, so the comparison does not depend on the
    // system clock.
    EXPECT_EQ(f->edtTarih->date(), t.g.ctx().clock().now().date());
    EXPECT_TRUE(f->chkBasim->isChecked());
    EXPECT_EQ(f->edtSeriNo->text(), QStringLiteral("A"));
    EXPECT_EQ(f->fSubeKodu, 0);
    // With lines present and these settings, both buttons stay hidden. The empty-order test shows
    // the same settings leaving them visible.
    EXPECT_TRUE(f->btnSiparisSil->isHidden());
    EXPECT_TRUE(f->btnMuhasebeOnay->isHidden());
    EXPECT_FALSE(f->cmbPlasiyerKodu->isHidden());
    EXPECT_GT(f->cmbPlasiyerKodu->count(), 0);
    // the line with a fourth discount is drawn light red
    liste::GridView* g = f->grdSiparisDetayView;
    ASSERT_EQ(g->rowCount(), 2);
    // Row 0 has no background set at all; only row 1, the line with ISK4 = 5, is coloured.
    EXPECT_FALSE(g->rowStyleOf(0).background.isValid());
    EXPECT_EQ(g->rowStyleOf(1).background, QColor(255, 138, 138));
}

TEST(SiparisDetay, OrderWithoutLinesOpensEmptyWithButtonsAsDesigned)
{
    Detay t;
    // An order with an empty line list.
    const int no = t.v.siparis(t.v.cari(true), {});
    t.p().MuhasebeOnay = false;
    t.p().FCompanyBr = QStringLiteral("Bolvu");
    auto f = t.ac(no);
    EXPECT_EQ(f->grdSiparisDetayView->rowCount(), 0);
    // With no lines both buttons are shown and no grade is computed, unlike the previous test
    // under the same settings.
    EXPECT_FALSE(f->btnSiparisSil->isHidden());
    EXPECT_FALSE(f->btnMuhasebeOnay->isHidden());
    EXPECT_TRUE(f->edtPuan->text().isEmpty());
    EXPECT_EQ(f->dbedtCariKodu->text(), t.v.cari(true));
    // and the transfer refuses it
    f->actTicariExecute();
    EXPECT_EQ(t.d().lastMessage(), QStringLiteral("Siparişte Kalem Bilgileri Bulunamadı"));
}

TEST(SiparisDetay, TotalsUseTheGeneralDiscountsWrittenWithAPointWhateverTheLocale)
{
    Detay t;
    // The current default locale is kept and restored right after the totals are computed, so the
    // rest of the run keeps its locale whatever the checks report.
    const QLocale eski;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // One line: 2 × 100 with a 10 % first discount.
    const int no = t.v.siparis(t.v.cari(true), {{t.v.stok(0), 2, 100, 10, 0}});
    // A 10 % general discount set straight on the header. It must be read the same way while the
    // default locale expects a decimal comma.
    t.v.tdb.exec(QStringLiteral("UPDATE TB_SIPARIS SET genel_isk1o = 10 WHERE siparis_no = %1").arg(no));
    auto f = t.ac(no);
    // Recomputes the header totals and writes them back to TB_SIPARIS, where the query below reads
    // them.
    f->actAltHesapExecute();
    QLocale::setDefault(eski);
    // gross 200; both discounts 0.9 × 0.9; VAT 20 % of 162; line discount 20; general 10 % of 180
    EXPECT_EQ(t.v.tdb.scalar(QStringLiteral("SELECT printf('%.2f|%.2f|%.2f|%.2f|%.2f', brut_toplam, iskonto, kdv, genel_toplam,"
                                            " genel_isk1t) FROM TB_SIPARIS WHERE siparis_no = %1").arg(no)),
              QStringLiteral("200.00|38.00|32.40|194.40|18.00"));
    EXPECT_EQ(f->dbedtGenelToplam->text(), QStringLiteral("194,40"));
    // The subtotal 162 is 200 less the 20 line discount and the 18 general discount, before the
    // 32.40 VAT.
    EXPECT_EQ(f->dbedtAraToplam->text(), QStringLiteral("162,00"));
}

TEST(SiparisDetay, LineEditorWritesInATransactionAndReportsItsOwnFailure)
{
    Detay t;
    // Line editing is allowed and discounts are left open, so the editor's first discount box must
    // be enabled.
    t.p().SiparisDegisim = true;
    t.p().SiparisIskontoDegistiremesin = false;
    const int no = t.v.siparis(t.v.cari(true), {{t.v.stok(0), 2, 100}});
    auto f = t.ac(no);
    // The double click edits the focused row, so row 0 is focused first.
    f->grdSiparisDetayView->setFocusedRow(0);
    // The handler acts on the stock editor once the double click below opens it modally, so it is
    // set up before that click.
    onModal<TfrmSepetStokGuncel>([](TfrmSepetStokGuncel& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Stok Güncelleme"));
        EXPECT_TRUE(e.edtIsk[0]->isEnabled());
        e.edtMiktar->setValue(5);
        e.edtIsk[0]->setValue(20);
        e.btnGuncelle->click();
    });
    f->grdSiparisDetayDblClick();
    // Quantity 5 with a 20 % discount on price 100 gives net price 80. The gross total 500 is 5 ×
    // 100 before discount, and the grid shows the new quantity without reopening.
    EXPECT_EQ(t.v.tdb.scalar(QStringLiteral("SELECT miktar || '|' || ISK1 || '|' || netfiyat FROM tb_siparisdetay WHERE siparis_no = %1").arg(no)),
              QStringLiteral("5.0|20.0|80.0"));
    EXPECT_EQ(t.v.tdb.scalar(QStringLiteral("SELECT brut_toplam FROM TB_SIPARIS WHERE siparis_no = %1").arg(no)).toDouble(), 500);
    EXPECT_EQ(f->grdSiparisDetayView->value(0, QStringLiteral("miktar")).toDouble(), 5);

    // discounts locked by the settings; a failing update is rolled back and reported
    t.p().SiparisIskontoDegistiremesin = true;
    // The trigger makes every quantity update fail in the database.
    t.v.tdb.exec(QStringLiteral("CREATE TRIGGER TR_TEST_SATIR BEFORE UPDATE OF miktar ON tb_siparisdetay"
                                " BEGIN SELECT RAISE(ABORT, 'kilitli'); END"));
    // Records whether the editor closed after Guncelle. It must stay open on failure, so Iptal is
    // then clicked to end the modal.
    bool kapandi = false;
    onModal<TfrmSepetStokGuncel>([&](TfrmSepetStokGuncel& e) {
        EXPECT_FALSE(e.edtIsk[0]->isEnabled());
        e.edtMiktar->setValue(7);
        e.btnGuncelle->click();
        kapandi = !e.isVisible();
        e.btnIptal->click();
    });
    f->grdSiparisDetayDblClick();
    // After the failure the form shows its own message, leaves no transaction open on the company
    // database and keeps the earlier quantity 5.
    EXPECT_FALSE(kapandi);
    EXPECT_EQ(t.d().lastMessage(), QStringLiteral("İşlem Tamamlanamadı.."));
    EXPECT_FALSE(t.g.p.dm->dbSirket->inTransaction());
    EXPECT_EQ(t.v.tdb.scalar(QStringLiteral("SELECT miktar FROM tb_siparisdetay WHERE siparis_no = %1").arg(no)).toDouble(), 5);
}

TEST(SiparisDetay, LineDeletionApprovalAndOrderDeletion)
{
    Detay t;
    const int no = t.v.siparis(t.v.cari(true), {{t.v.stok(0), 2, 100}, {t.v.stok(1), 1, 50}});
    auto f = t.ac(no);
    f->grdSiparisDetayView->setFocusedRow(0);
    // The next question is answered No, so the first deletion is declined and both rows remain.
    t.d().answer(false);
    f->mnSatirSilClick();
    EXPECT_EQ(f->grdSiparisDetayView->rowCount(), 2);
    t.d().answer(true);
    f->mnSatirSilClick();
    EXPECT_EQ(t.d().questions().last(), QStringLiteral("Satır silinecek eminmisiniz..."));
    EXPECT_EQ(f->grdSiparisDetayView->rowCount(), 1);
    // Row 0 (2 × 100) is gone, leaving gross total 50 from the 1 × 50 line, so deletion also
    // recomputes the header.
    EXPECT_EQ(t.v.tdb.scalar(QStringLiteral("SELECT brut_toplam FROM TB_SIPARIS WHERE siparis_no = %1").arg(no)).toDouble(), 50);

    // accounting approval
    t.d().answer(true);
    // Approval stores E and the approving user, then closes the form as accepted.
    f->btnMuhasebeOnayClick();
    EXPECT_EQ(t.d().questions().last(), QStringLiteral("Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz..."));
    EXPECT_EQ(t.v.tdb.scalar(QStringLiteral("SELECT muhasebe_onay || '|' || onaylayan FROM TB_SIPARIS WHERE siparis_no = %1").arg(no)),
              QStringLiteral("E|OFIS01"));
    EXPECT_EQ(f->result(), QDialog::Accepted);
    // a second window: approval does nothing once given; deletion marks "S"
    auto f2 = t.ac(no);
    // Counts the questions asked so far. An unchanged count after the click shows that approval
    // asks nothing once given.
    const int sorular = t.d().questions().size();
    f2->btnMuhasebeOnayClick();
    EXPECT_EQ(t.d().questions().size(), sorular);
    t.d().answer(true);
    f2->btnSiparisSilClick();
    EXPECT_EQ(t.d().questions().last(), QStringLiteral("Sipariş Silinecek Eminmisiniz"));
    // Deleting the order sets its status to S, and the order row is still there to read.
    EXPECT_EQ(t.v.durum(no), QStringLiteral("S"));
}

TEST(SiparisDetay, SingleTransferChecksInOrder)
{
    Detay t;
    const int no = t.v.siparis(t.v.cari(true), {{t.v.stok(0), 2, 100}});
    // accounting approval required first
    t.p().MuhasebeOnay = true;
    auto f = t.ac(no);
    f->actTicariExecute();
    EXPECT_EQ(t.d().lastMessage(), QStringLiteral("Muhasebe Onayından sonra netsise çevirebilirsiniz...."));
    t.p().MuhasebeOnay = false;
    // a number of 5 characters: only the focus moves
    t.d().clear();
    // A five-character number is refused silently: no dialog at all, and the focus returns to the
    // number box.
    f->edtSiparisNo->setText(QStringLiteral("A1234"));
    f->actTicariExecute();
    EXPECT_TRUE(t.d().records().isEmpty());
    EXPECT_EQ(f->focusWidget(), f->edtSiparisNo);
    // "No" closes the window
    f->edtSiparisNo->clear();
    // With the box empty, the confirmation question is asked. No rejects the form and the order
    // keeps status H.
    t.d().answer(false);
    f->actTicariExecute();
    EXPECT_EQ(t.d().questions().last(), QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz"));
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_EQ(t.v.durum(no), QStringLiteral("H"));
    // already transferred elsewhere
    t.v.tdb.exec(QStringLiteral("UPDATE TB_SIPARIS SET onaylanmis = 'E' WHERE siparis_no = %1").arg(no));
    auto f2 = t.ac(no);
    t.d().answer(true);
    f2->actTicariExecute();
    EXPECT_EQ(t.d().lastMessage(), QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız.."));
    EXPECT_EQ(t.v.belgeSayisi(no), 0);
    // The refusal writes no document and leaves no transaction open.
    EXPECT_FALSE(t.g.p.dm->dbSirket->inTransaction());
}

TEST(SiparisDetay, SingleTransferTakesTheNumberAndTheReply)
{
    Detay t;
    // With automatic series the document number is generated. The first one here is
    // A00000000000001, and it is written back to the number box.
    t.p().SeriOtomatik = true;
    const int no = t.v.siparis(t.v.cari(true), {{t.v.stok(0), 2, 100}});
    auto f = t.ac(no);
    // Printing is unticked, and the reply text and a fixed date given here are carried into the
    // transfer.
    f->chkBasim->setChecked(false);
    f->edtCevap->setPlainText(QStringLiteral("Yarın sevk edilecek"));
    f->edtTarih->setDate(QDate(2026, 11, 30));
    t.d().answer(true);
    f->actTicariExecute();
    EXPECT_EQ(t.d().lastMessage(), QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."));
    EXPECT_EQ(f->edtSiparisNo->text(), QStringLiteral("A00000000000001"));
    // Success marks the order E, stores the number as its integration number and saves the reply
    // on the header. It also dates the ERP document with the chosen date rather than today.
    EXPECT_EQ(t.v.durum(no), QStringLiteral("E"));
    EXPECT_EQ(t.v.entegreNo(no), QStringLiteral("A00000000000001"));
    EXPECT_EQ(t.v.tdb.scalar(QStringLiteral("SELECT siparis_yanit FROM TB_SIPARIS WHERE siparis_no = %1").arg(no)),
              QStringLiteral("Yarın sevk edilecek"));
    EXPECT_EQ(t.v.tdb.scalar(QStringLiteral("SELECT substr(TARIH, 1, 10) FROM TBLSIPAMAS WHERE FATIRS_NO = 'A00000000000001'")),
              QStringLiteral("2026-11-30"));
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_FALSE(t.g.p.dm->dbSirket->inTransaction());
}

TEST(SiparisDetay, SingleTransferFailingAfterTheSaveLeavesNoDocumentAndShowsTheNumber)
{
    Detay t;
    t.p().SeriOtomatik = true;
    const int no = t.v.siparis(t.v.cari(true), {{t.v.stok(0), 2, 100}});
    // The trigger fails only the write that marks the order as transferred, so the error comes
    // after the ERP document was saved.
    t.v.tdb.exec(QStringLiteral("CREATE TRIGGER TR_TEST_ISARET BEFORE UPDATE OF entegre ON TB_SIPARIS WHEN NEW.entegre = 'E'"
                                " BEGIN SELECT RAISE(ABORT, 'işaret yazılamadı'); END"));
    auto f = t.ac(no);
    f->chkBasim->setChecked(false);
    t.d().answer(true);
    QString hata;
    // The error leaves actTicariExecute as an AktarimHatasi carrying the database's message behind
    // a fixed prefix.
    try {
        f->actTicariExecute();
    } catch (const orders::AktarimHatasi& e) {
        hata = e.mesaj();
    }
    EXPECT_EQ(hata, QStringLiteral("Netsis Uyari Mesajı: işaret yazılamadı"));
    // The generated number stays in the box, although no document, orphan line or open transaction
    // remains.
    EXPECT_EQ(f->edtSiparisNo->text(), QStringLiteral("A00000000000001"));
    EXPECT_EQ(t.v.belgeSayisi(no), 0);
    EXPECT_EQ(t.v.yetimSatir(), 0);
    EXPECT_EQ(t.v.durum(no), QStringLiteral("H")); // open, to be tried again from this window
    EXPECT_FALSE(t.g.p.dm->dbSirket->inTransaction());
    EXPECT_NE(f->result(), QDialog::Accepted);

    // tried again with the number in the box, once the fault is gone: that number is used
    t.v.tdb.exec(QStringLiteral("DROP TRIGGER TR_TEST_ISARET"));
    t.d().answer(true);
    f->actTicariExecute();
    EXPECT_EQ(t.v.entegreNo(no), QStringLiteral("A00000000000001"));
    EXPECT_EQ(t.v.belgeSayisi(no), 1);
}

} // namespace
