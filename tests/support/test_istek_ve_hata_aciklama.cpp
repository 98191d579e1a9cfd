// The request window (stored row, who wrote it, Enter, empty text, length limit) and the order
// error explanation window of the approval queue ("Hata  Göster", "Tekrar Dene").
#include "common/Keyboard.h"
#include "common/Modal.h"
#include "common/ProgramSetup.h"
#include "core/MusteriYukle.h"
#include "db/RowSet.h"
#include "support/HataAciklama.h"
#include "support/IstekSikayet.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace server::demo;
using namespace support;

namespace {

// Takes the terminal identity before the login check, which must return 0. For a customer persona
// it then loads that customer as the current one.
void oturumAc(ProgramSetup& p, const Persona& persona)
{
    p.takeTerminalIdentity();
    ASSERT_EQ(p.dm->KullaniciGirisTest(QString::fromUtf8(persona.code), QString::fromUtf8(persona.password),
                                       p.install.girisSekli, false),
              0);
    if (persona.kind == PersonaKind::Customer)
        MusteriYukle(*p.ctx, QString::fromUtf8(persona.code));
}


// Counts the stored requests, so each test compares against the count from before it acted.
int istekSayisi(ProgramSetup& p)
{
    return p.db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_ISTEKSIKAYET")).toInt();
}

} // namespace

TEST(IstekSikayet, ASalesmanStoresTheChosenCustomerAndHisOwnCode)
{
    ProgramSetup p(kSalesman);
    oturumAc(p, kSalesman);
    // The salesman picks C00002; the stored row must name that customer, not him.
    MusteriYukle(*p.ctx, QStringLiteral("C00002"));
    const int once = istekSayisi(p);
    TfrmIstekSikayet frm(*p.ctx);
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("İstek Öneri Bildirimi"));
    EXPECT_EQ(frm.size(), QSize(436, 353));
    EXPECT_EQ(frm.lblBaslik->text(), QStringLiteral("İstek ve önerinizi bu ekranla bize ulaştırabilirsiniz..."));
    EXPECT_EQ(frm.btnSepeteEkle->text(), QStringLiteral("Gönder"));
    frm.show();
    frm.memNote->setFocus();
    // Return and Enter add no line break, so the two typed parts join on one line.
    typeText(frm.memNote, QStringLiteral("Fren balatası"));
    QTest::keyClick(frm.memNote, Qt::Key_Return);
    QTest::keyClick(frm.memNote, Qt::Key_Enter);
    typeText(frm.memNote, QStringLiteral(" stokta olsun"));
    EXPECT_EQ(frm.memNote->toPlainText(), QStringLiteral("Fren balatası stokta olsun"));
    frm.btnSepeteEkle->click();
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_TRUE(p.dialogs->messages().isEmpty());
    ASSERT_EQ(istekSayisi(p), once + 1);
    // CARI_KOD is the chosen customer, while KAYITID is the writer's own code.
    EXPECT_EQ(p.db.scalar(QStringLiteral("SELECT CARI_KOD || '|' || KAYITID || '|' || MESSAGE FROM TB_ISTEKSIKAYET"
                                         " ORDER BY INCKEYNO DESC LIMIT 1")),
              QStringLiteral("C00002|PLS01|Fren balatası stokta olsun"));
}

TEST(IstekSikayet, ACustomerIsTheWriterAndAnEmptyNoteIsRefused)
{
    ProgramSetup p(kCustomer);
    oturumAc(p, kCustomer);
    const int once = istekSayisi(p);
    TfrmIstekSikayet frm(*p.ctx);
    frm.show();
    // Both an empty note and a blanks-only note are refused, and the window stays open each time.
    for (const char* bos : {"", "   "}) {
        frm.memNote->setPlainText(QString::fromUtf8(bos));
        frm.btnSepeteEkle->click();
        EXPECT_TRUE(frm.isVisible());
    }
    EXPECT_EQ(p.dialogs->messages(), (QStringList{QStringLiteral("Mesaj Boş geçilemez"), QStringLiteral("Mesaj Boş geçilemez")}));
    // Each refusal shows its note as kind 1.
    EXPECT_EQ(p.dialogs->messageKinds(), (QList<int>{1, 1}));
    EXPECT_EQ(istekSayisi(p), once);

    // Longer notes stop at the column's limit.
    frm.memNote->setPlainText(QString(TfrmIstekSikayet::MesajSiniri + 50, QLatin1Char('a')));
    EXPECT_EQ(frm.memNote->toPlainText().size(), TfrmIstekSikayet::MesajSiniri);
    frm.btnSepeteEkle->click();
    EXPECT_FALSE(frm.isVisible());
    // For a customer, both CARI_KOD and KAYITID are the customer's own code.
    EXPECT_EQ(p.db.scalar(QStringLiteral("SELECT CARI_KOD || '|' || KAYITID || '|' || LENGTH(MESSAGE) FROM TB_ISTEKSIKAYET"
                                         " ORDER BY INCKEYNO DESC LIMIT 1")),
              QStringLiteral("C00001|C00001|%1").arg(TfrmIstekSikayet::MesajSiniri));
}

TEST(IstekSikayet, IptalStoresNothingAndAFailedInsertKeepsTheText)
{
    ProgramSetup p(kCustomer);
    oturumAc(p, kCustomer);
    const int once = istekSayisi(p);
    {
        TfrmIstekSikayet frm(*p.ctx);
        frm.show();
        frm.memNote->setPlainText(QStringLiteral("vazgeçtim"));
        frm.btnIptal->click();
        EXPECT_EQ(frm.result(), QDialog::Rejected);
    }
    EXPECT_EQ(istekSayisi(p), once);

    // Without the table the insert fails, so the window has to stay open with its text kept.
    p.db.exec(QStringLiteral("DROP TABLE TB_ISTEKSIKAYET"));
    TfrmIstekSikayet frm(*p.ctx);
    frm.show();
    frm.memNote->setPlainText(QStringLiteral("kaybolmasın"));
    frm.btnSepeteEkle->click(); // the error goes to the hook (here: the error stream)
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(frm.memNote->toPlainText(), QStringLiteral("kaybolmasın"));
}

// ---- order error explanation ------------------------------------------------------------------

namespace {

// The approval queue's rows for the test's orders, as the queue reads them.
db::RowSet kuyruk(ProgramSetup& p)
{
    db::RowSet r({QStringLiteral("SIPARIS_NO"), QStringLiteral("ONAYLANMIS"), QStringLiteral("HATAACK")});
    const QStringList satirlar = p.db.scalar(QStringLiteral(
        "SELECT GROUP_CONCAT(siparis_no || '|' || onaylanmis || '|' || HATAACK, ';') FROM"
        " (SELECT * FROM TB_SIPARIS WHERE cari_kodu = 'C09999' ORDER BY siparis_no)")).split(QLatin1Char(';'));
    for (const QString& s : satirlar) {
        const QStringList c = s.split(QLatin1Char('|'));
        r.appendRow({c[0].toInt(), c[1], c[2]});
    }
    return r;
}

// The stored approval state of one order.
QString durum(ProgramSetup& p, int siparisNo)
{
    return p.db.scalar(QStringLiteral("SELECT onaylanmis FROM TB_SIPARIS WHERE siparis_no = %1").arg(siparisNo));
}

} // namespace

TEST(HataAciklama, OnlyAFailedOrderOpensTheWindowAndTekrarDenePutsItBackToWaiting)
{
    ProgramSetup p(kStaff);
    oturumAc(p, kStaff);
    // Three orders for the same customer: one waiting (H), one failed with an explanation (X) and
    // one transferred (E).
    p.db.exec(QStringLiteral("INSERT INTO TB_SIPARIS (cari_kodu, onaylanmis, HATAACK) VALUES"
                             " ('C09999', 'H', ''), ('C09999', 'X', 'Stok kodu bulunamadı: 07.123'), ('C09999', 'E', '')"));
    const db::RowSet r = kuyruk(p);
    ASSERT_EQ(r.rowCount(), 3);
    // Rows are sorted by order number; their column 0 gives the numbers that are checked later.
    const int bekleyen = r.value(0, 0).toInt(), hatali = r.value(1, 0).toInt(), aktarilmis = r.value(2, 0).toInt();

    // Rows that did not fail, an empty or missing list: nothing opens.
    EXPECT_FALSE(HataGster1Click(*p.ctx, nullptr, &r, 0));
    EXPECT_FALSE(HataGster1Click(*p.ctx, nullptr, &r, 2));
    EXPECT_FALSE(HataGster1Click(*p.ctx, nullptr, nullptr, 0));
    const db::RowSet bos({QStringLiteral("SIPARIS_NO"), QStringLiteral("ONAYLANMIS"), QStringLiteral("HATAACK")});
    EXPECT_FALSE(HataGster1Click(*p.ctx, nullptr, &bos, 0));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // "İptal" leaves the order as it is.
    onModal<TfrmHataAciklama>([](TfrmHataAciklama& frm) {
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Hata Açıklama Ekranı"));
        EXPECT_EQ(frm.size(), QSize(377, 340));
        EXPECT_TRUE(frm.memHATAACK->isReadOnly());
        EXPECT_EQ(frm.memHATAACK->toPlainText(), QStringLiteral("Stok kodu bulunamadı: 07.123"));
        frm.btnIptal->click();
    });
    // İptal returns false and leaves the failed order at X.
    EXPECT_FALSE(HataGster1Click(*p.ctx, nullptr, &r, 1));
    EXPECT_EQ(durum(p, hatali), QStringLiteral("X"));

    onModal<TfrmHataAciklama>([](TfrmHataAciklama& frm) { frm.btnTekrarDene->click(); });
    // Tekrar Dene returns true and sets the order back to H, waiting.
    EXPECT_TRUE(HataGster1Click(*p.ctx, nullptr, &r, 1));
    EXPECT_EQ(durum(p, hatali), QStringLiteral("H"));
    // The other orders keep their states; only the chosen one changes.
    EXPECT_EQ(durum(p, bekleyen), QStringLiteral("H"));
    EXPECT_EQ(durum(p, aktarilmis), QStringLiteral("E"));
}
