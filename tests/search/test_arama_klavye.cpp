// The keyboard and the product-info panel: Enter in the criteria panel, upper-case input, the
// panel's fields and note following the focused row, and the note's copy guard.
#include "AramaTest.h"

#include "common/Keyboard.h"

#include "core/util/Format.h"
#include "core/util/Metin.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace aramatest;

TEST(AramaKlavye, EnterAnywhereInTheCriteriaPanelSearches)
{
    Arama a;
    a->AramaListeleriniYukle();
    a->show();
    a->edtHizliArama->setText(QStringLiteral("FREN"));
    QTest::keyClick(a->edtHizliArama, Qt::Key_Return);
    EXPECT_EQ(a.cagrilar->size(), 1u);
    QTest::keyClick(a->cmbMarka->lineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(a.cagrilar->size(), 2u);
    QTest::keyClick(a->chkKmp, Qt::Key_Return);
    EXPECT_EQ(a.cagrilar->size(), 3u);
    QTest::keyClick(a->cmbDurum, Qt::Key_Return);
    EXPECT_EQ(a.cagrilar->size(), 4u);
    EXPECT_EQ(a->cmbMarka->count(), a.p->db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_MARKA")).toInt() + 1)
        << "Enter in the supplier box adds no item";
}

TEST(AramaKlavye, QuickSearchTakesUpperCaseAndDoubleClickSelectsAll)
{
    Arama a;
    a->show();
    typeText(a->edtHizliArama, QStringLiteral("fren ıi"));
    EXPECT_EQ(a->edtHizliArama->text(), QStringLiteral("FREN Iİ"));
    a->edtHizliArama->setCursorPosition(2);
    QTest::mouseDClick(a->edtHizliArama, Qt::LeftButton);
    EXPECT_EQ(a->edtHizliArama->selectedText(), QStringLiteral("FREN Iİ"));
}

TEST(AramaKlavye, ProductInfoPanelFollowsTheFocusedRowAndKeepsItsNote)
{
    Arama a;
    // A product with Turkish letters in its code; the ERP keeps its note under the converted code.
    a.exec(QString::fromUtf8("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, URETICI_KODU, GRUP_KODU, KOD_1,"
                             " SATIS_FIAT1) VALUES ('ŞĞİ-100', 'ŞAFT KEÇESİ', 'BOSCH', 'X1', 'FR', 'FR01', 250)"));
    a.exec(QStringLiteral("INSERT INTO TBLSTOKBIL (STOK_KODU, BILGI) VALUES ('%1', 'Orijinal ambalajında')")
               .arg(util::TrKarakterCevir(QString::fromUtf8("ŞĞİ-100"))));
    a->edtHizliArama->setText(QString::fromUtf8("ŞĞİ-100"));
    a->actBulExecute();
    ASSERT_GE(a->qryListeKayitSayisi(), 1);
    ASSERT_EQ(a->OdakDegeri(QStringLiteral("stok_kodu")).toString(), QString::fromUtf8("ŞĞİ-100"));
    EXPECT_FALSE(a->edtListeFiyati->text().isEmpty());
    EXPECT_EQ(a->mmBilgi->toPlainText(), QString()) << "a hidden panel loads no note";

    EXPECT_TRUE(a->pnlIskonto->isHidden());
    a->ackIskontoExecute(); // F12
    EXPECT_FALSE(a->pnlIskonto->isHidden());
    EXPECT_EQ(a->mmBilgi->toPlainText(), QStringLiteral("Orijinal ambalajında"));
    EXPECT_TRUE(a->mmBilgi->isReadOnly());

    // A search reloads the note of the new focused row.
    a->edtHizliArama->setText(QStringLiteral("FREN"));
    a->actBulExecute();
    ASSERT_GT(a->qryListeKayitSayisi(), 1);
    const QString kod = a->OdakDegeri(QStringLiteral("stok_kodu")).toString();
    const QString not1 = a.p->db.scalar(QStringLiteral("SELECT BILGI FROM TBLSTOKBIL WHERE STOK_KODU = '%1'").arg(kod));
    EXPECT_EQ(a->mmBilgi->toPlainText(), not1);
    EXPECT_EQ(a->edtOran[0]->text(),
              liste::format::FloatToStr(a->OdakDegeri(QStringLiteral("ORAN1")).toDouble()));

    a->ackIskontoExecute();
    EXPECT_TRUE(a->pnlIskonto->isHidden());

    // Clearing empties the panel.
    a->actTemizleExecute();
    EXPECT_EQ(a->edtListeFiyati->text(), QString());
}

// The note cannot be copied by keys, menu, selection or drag; what the clipboard held before (copied
// from another program) stays there.
TEST(AramaKlavye, NoteCannotBeCopiedAndTheClipboardKeepsWhatItHeld)
{
    Arama a;
    a->ackIskontoExecute();
    a->show();
    a->mmBilgi->setPlainText(QStringLiteral("Gizli not"));
    QClipboard* cb = QGuiApplication::clipboard();
    const QString baska = QStringLiteral("başka programdan kopyalanan");
    cb->setText(baska);

    // A mouse drag over the note selects nothing, so nothing can be dragged or copied out of it.
    QWidget* vp = a->mmBilgi->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(3, 5));
    QTest::mouseMove(vp, QPoint(vp->width() - 3, 8));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(vp->width() - 3, 8));
    EXPECT_FALSE(a->mmBilgi->textCursor().hasSelection());
    EXPECT_EQ(a->mmBilgi->contextMenuPolicy(), Qt::NoContextMenu);

    // Even with the whole note selected, the copy keys copy nothing and other keys take nothing away.
    a->mmBilgi->setFocus();
    a->mmBilgi->selectAll();
    const std::pair<Qt::Key, Qt::KeyboardModifiers> tuslar[] = {
        {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Insert, Qt::ControlModifier},
        {Qt::Key_A, Qt::NoModifier},
        {Qt::Key_Down, Qt::NoModifier},
    };
    for (const auto& [tus, mod] : tuslar) {
        QTest::keyClick(a->mmBilgi, tus, mod);
        EXPECT_EQ(cb->text(), baska) << tus;
    }
    EXPECT_EQ(a->mmBilgi->toPlainText(), QStringLiteral("Gizli not"));

    // Should the note's own text reach the clipboard, a key released in the note takes it off.
    cb->setText(QStringLiteral("Gizli not"));
    QTest::keyClick(a->mmBilgi, Qt::Key_Down);
    EXPECT_EQ(cb->text(), QString());
}
