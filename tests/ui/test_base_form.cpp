// The record-editing window over a test-only table of a fresh reference database: the button
// states through every state of its editing query, posting, cancelling, deleting, the Enter key.
// A picture of the window is kept as <build>/testdata/base-form.png for a look by eye.
#include "common/Keyboard.h"
#include "common/Modal.h"
#include "common/QtPrinters.h"
#include "common/TestDatabase.h"
#include "ui/BaseForm.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using State = liste::DataSet::State;

namespace {

// A small window built on the base, as the derived windows are.
class DenemeForm : public TBaseForm {
public:
    // The base class supplies pnlIcerik, qryKayit, dtsKayit and the four buttons. This constructor
    // fills the content panel and wires the query, but never opens it, which is why the first step
    // of the state test expects Inactive.
    explicit DenemeForm(db::Session& s) : TBaseForm(s)
    {
        setWindowTitle(QStringLiteral("Deneme Kayıtları"));
        auto* l = new QVBoxLayout(pnlIcerik);
        l->addWidget(new QLabel(QStringLiteral("Kod"), pnlIcerik));
        edtKod = new QLineEdit(pnlIcerik);
        edtKod->setObjectName(QStringLiteral("edtKod"));
        l->addWidget(edtKod);
        l->addWidget(new QLabel(QStringLiteral("Açıklama"), pnlIcerik));
        edtAciklama = new QLineEdit(pnlIcerik);
        edtAciklama->setObjectName(QStringLiteral("edtAciklama"));
        l->addWidget(edtAciklama);
        // Ordering by inckeyno makes BALATA, inserted first, the record shown right after open(),
        // as the second test expects. The :kod parameter lets tests reopen the same query with
        // another pattern.
        qryKayit->setSql(QStringLiteral("select * from tb_deneme_kayit where kod like :kod order by inckeyno"));
        // "%" matches every code, so a plain open() returns both fixture rows.
        qryKayit->bind(QStringLiteral("kod"), QStringLiteral("%"));
        // Binding the edits to fields fills them from the current record, and it is what lets
        // typing switch the query from Browse to Edit.
        dtsKayit->bind(edtKod, QStringLiteral("kod"));
        dtsKayit->bind(edtAciklama, QStringLiteral("aciklama"));
    }
    // Created with pnlIcerik as parent, so Qt parenting frees them with the window; they are
    // public so tests can type into them directly.
    QLineEdit* edtKod;
    QLineEdit* edtAciklama;
};

// Every test builds its own fixture, so each one starts from the same two rows in a fresh
// database.
struct Fixture {
    TestDatabase tdb;
    std::unique_ptr<db::Session> session;
    Fixture()
    {
        tdb.exec(QStringLiteral("CREATE TABLE tb_deneme_kayit (inckeyno INTEGER PRIMARY KEY AUTOINCREMENT, kod TEXT, aciklama TEXT)"));
        // AUTOINCREMENT hands out keys in insert order, so BALATA gets inckeyno 1; the second test
        // finds the row by that key after renaming it.
        tdb.exec(QStringLiteral("INSERT INTO tb_deneme_kayit (kod, aciklama) VALUES ('BALATA', 'ön balata'), ('DISK', 'fren diski')"));
        session = tdb.openSession();
    }
    // Counts through the test database's own connection, not the form's session, so it shows what
    // was really written.
    int count() { return tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM tb_deneme_kayit")).toInt(); }
};

// "Kayıt Ekle", "Kayıt Sil", "Kaydet", "Vazgeç": 1 enabled, 0 disabled.
QString buttons(const TBaseForm& f)
{
    QString s;
    // The order of this list fixes the digit positions, so "1100" means Ekle and Sil enabled,
    // Kaydet and Vazgeç disabled.
    for (QPushButton* b : {f.btnEkle, f.btnSIL, f.btnKAYDET, f.btnVAZGEC})
        s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

} // namespace

TEST(TBaseForm, ButtonsFollowTheStateOfTheEditingQuery)
{
    Fixture fx;
    // Unlike a raw pointer, a QPointer becomes null when the window deletes itself, which the end
    // of this test checks.
    QPointer<DenemeForm> f = new DenemeForm(*fx.session);
    f->show();
    EXPECT_EQ(f->pnlIslemler->title(), QStringLiteral("İşlemler"));
    EXPECT_EQ(f->btnEkle->text(), QStringLiteral("Kayıt Ekle"));
    EXPECT_EQ(f->btnSIL->text(), QStringLiteral("Kayıt Sil"));
    EXPECT_EQ(f->btnKAYDET->text(), QStringLiteral("Kaydet"));
    EXPECT_EQ(f->btnVAZGEC->text(), QStringLiteral("Vazgeç"));

    struct Step {
        const char* what;
        std::function<void()> act;
        State state;
        const char* buttons;
    };
    // Each step runs its action, then checks the query state and the four buttons. The steps share
    // one window, so each starts where the one before left off. In every step Browse gives "1100"
    // and Insert or Edit gives "0011", even on an empty result, where Sil stays enabled.
    const std::vector<Step> steps = {
        {"closed at creation", [] {}, State::Inactive, "0000"},
        {"opened", [&] { f->qryKayit->open(); }, State::Browse, "1100"},
        {"Kayıt Ekle", [&] { QTest::mouseClick(f->btnEkle, Qt::LeftButton); }, State::Insert, "0011"},
        {"Vazgeç", [&] { QTest::mouseClick(f->btnVAZGEC, Qt::LeftButton); }, State::Browse, "1100"},
        {"typing into a bound edit", [&] { typeText(f->edtAciklama, QStringLiteral(" ÇİFT")); }, State::Edit, "0011"},
        {"Kaydet", [&] { QTest::mouseClick(f->btnKAYDET, Qt::LeftButton); }, State::Browse, "1100"},
        {"key entry", [&] { f->qryKayit->edit(); }, State::Edit, "0011"},
        {"Vazgeç again", [&] { f->btnVAZGEC->click(); }, State::Browse, "1100"},
        {"reopened empty", [&] {
             // "YOK%" matches neither code, so the reopened query is empty yet still in Browse.
             f->qryKayit->bind(QStringLiteral("kod"), QStringLiteral("YOK%"));
             f->qryKayit->open();
         }, State::Browse, "1100"},
        {"closed", [&] { f->qryKayit->close(); }, State::Inactive, "0000"},
    };
    for (const Step& s : steps) {
        // SCOPED_TRACE adds the step name to any failure inside this iteration.
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(f->qryKayit->state(), s.state);
        EXPECT_EQ(buttons(*f), QString::fromLatin1(s.buttons));
    }
    // The typed " ÇİFT" was appended to the existing description and posted by Kaydet. The later
    // edit() and Vazgeç left it alone.
    EXPECT_EQ(fx.tdb.scalar(QStringLiteral("SELECT aciklama FROM tb_deneme_kayit WHERE kod='BALATA'")), QStringLiteral("ön balata ÇİFT"));
    // The insert started with Kayıt Ekle was cancelled by Vazgeç, so only the two fixture rows
    // remain.
    EXPECT_EQ(fx.count(), 2);

    f->close();
    // The window is freed by deferred deletion; the QPointer becomes null only once these posted
    // DeferredDelete events are processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull()); // the window frees itself
}

TEST(TBaseForm, PostsInsertsAndChangesCancelsAndDeletesThroughTheButtons)
{
    Fixture fx;
    // A raw pointer: this test closes the window at the end but does not check that it is freed.
    auto* f = new DenemeForm(*fx.session);
    f->resize(420, 220);
    f->show();
    f->qryKayit->open();
    EXPECT_EQ(f->edtKod->text(), QStringLiteral("BALATA"));
    EXPECT_EQ(f->edtAciklama->text(), QStringLiteral("ön balata"));

    // A new record: the edits empty, what is typed is written with its Turkish letters.
    f->btnEkle->click();
    // Kayıt Ekle empties the bound edits for the new record.
    EXPECT_EQ(f->edtKod->text(), QString());
    typeText(f->edtKod, QStringLiteral("ŞANZIMAN"));
    typeText(f->edtAciklama, QStringLiteral("ığüşöç İĞÜŞÖÇ"));
    // Lets pending events run so the picture shows the typed text.
    QApplication::processEvents();
    // Saved in the folder named by LISTE_TEST_DATA, or in the current folder when that variable is
    // unset. Nothing checks the picture.
    f->grab().save(QDir(qEnvironmentVariable("LISTE_TEST_DATA", QDir::currentPath())).filePath(QStringLiteral("base-form.png")));
    f->btnKAYDET->click();
    EXPECT_EQ(fx.count(), 3);
    EXPECT_EQ(fx.tdb.scalar(QStringLiteral("SELECT aciklama FROM tb_deneme_kayit WHERE kod='ŞANZIMAN'")), QStringLiteral("ığüşöç İĞÜŞÖÇ"));
    // The new key is read back.
    EXPECT_EQ(f->qryKayit->field(QStringLiteral("inckeyno")).toString(),
              fx.tdb.scalar(QStringLiteral("SELECT inckeyno FROM tb_deneme_kayit WHERE kod='ŞANZIMAN'")));

    // A change writes only the fields that changed: another user's change of the other field stays.
    f->qryKayit->first();
    // The form has moved to BALATA; another connection now changes its description behind the
    // form's back, while the form still holds the old text.
    fx.tdb.exec(QStringLiteral("UPDATE tb_deneme_kayit SET aciklama='başkası yazdı' WHERE kod='BALATA'"));
    // selectAll makes the typed text replace the code instead of being appended to it.
    f->edtKod->selectAll();
    QTest::keyClicks(f->edtKod, QStringLiteral("BALATA2"));
    f->btnKAYDET->click();
    EXPECT_EQ(fx.tdb.scalar(QStringLiteral("SELECT kod || '|' || aciklama FROM tb_deneme_kayit WHERE inckeyno=1")),
              QStringLiteral("BALATA2|başkası yazdı"));

    // Vazgeç brings back what was there.
    QTest::keyClicks(f->edtKod, QStringLiteral("XYZ"));
    // The "XYZ" typed just before was appended to BALATA2 and put the record into Edit; Vazgeç
    // drops it and restores the field.
    f->btnVAZGEC->click();
    EXPECT_EQ(f->edtKod->text(), QStringLiteral("BALATA2"));
    EXPECT_EQ(fx.tdb.scalar(QStringLiteral("SELECT kod FROM tb_deneme_kayit WHERE inckeyno=1")), QStringLiteral("BALATA2"));

    // A before-post check may abandon the save quietly: nothing written, still inserting.
    f->qryKayit->beforePost = [f] { return !f->edtKod->text().isEmpty(); };
    f->btnEkle->click();
    f->btnKAYDET->click();
    EXPECT_EQ(f->qryKayit->state(), State::Insert);
    EXPECT_EQ(fx.count(), 3);
    // Vazgeç ends the refused insert so the delete steps start from Browse.
    f->btnVAZGEC->click();

    // Kayıt Sil deletes the current record; a before-delete check may refuse.
    f->qryKayit->setRecNo(1);
    // Keeps the code of the record at recno 1, so the check below can show that exactly this row
    // is gone.
    const QString second = f->edtKod->text();
    f->qryKayit->beforeDelete = [] { return false; };
    f->btnSIL->click();
    EXPECT_EQ(fx.count(), 3);
    // Clearing the check lets the next click delete.
    f->qryKayit->beforeDelete = nullptr;
    f->btnSIL->click();
    EXPECT_EQ(fx.count(), 2);
    EXPECT_EQ(fx.tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM tb_deneme_kayit WHERE kod='%1'").arg(second)), QStringLiteral("0"));
    // The open dataset drops the deleted row as well as the table.
    EXPECT_EQ(f->qryKayit->recordCount(), 2);

    // With no record Kayıt Sil does nothing.
    f->qryKayit->bind(QStringLiteral("kod"), QStringLiteral("YOK%"));
    // An empty result; as in the button table, Kayıt Sil stays enabled.
    f->qryKayit->open();
    EXPECT_TRUE(f->btnSIL->isEnabled());
    f->btnSIL->click();
    EXPECT_EQ(fx.count(), 2);
    f->close();
}

TEST(TBaseForm, EnterMovesToTheNextControlAndIsSwallowed)
{
    Fixture fx;
    auto* f = new DenemeForm(*fx.session);
    // The spy shows whether the edit itself saw Return; a swallowed key leaves it at 0.
    QSignalSpy returned(f->edtKod, &QLineEdit::returnPressed);
    // accepted would fire if Enter reached QDialog's default-button handling.
    QSignalSpy accepted(f, &QDialog::accepted);
    f->show();
    // The window must be active for setFocus to take effect; the ASSERT stops the test early if
    // focus did not land.
    QApplication::setActiveWindow(f);
    f->qryKayit->open();
    f->edtKod->setFocus();
    ASSERT_TRUE(f->edtKod->hasFocus());
    // Return in the first edit moves focus to the next control in tab order.
    QTest::keyClick(f->edtKod, Qt::Key_Return);
    EXPECT_TRUE(f->edtAciklama->hasFocus());
    EXPECT_EQ(returned.count(), 0);
    // Key_Enter, the keypad key, is handled like Return, so focus leaves the last edit too.
    QTest::keyClick(f->edtAciklama, Qt::Key_Enter);
    EXPECT_FALSE(f->edtAciklama->hasFocus());
    EXPECT_EQ(accepted.count(), 0); // no default button pressed, the window stays
    EXPECT_TRUE(f->isVisible());
    f->close();
}

TEST(TBaseForm, ModalRunFreesTheWindowOnReturn)
{
    Fixture fx;
    QPointer<DenemeForm> f = new DenemeForm(*fx.session);
    // The handler receives the window once exec() shows it. It opens the query, checks the Browse
    // buttons and closes the window, and that close is what lets exec() return.
    onNextModal([](QWidget* w) {
        auto* form = qobject_cast<TBaseForm*>(w);
        ASSERT_NE(form, nullptr);
        form->qryKayit->open();
        EXPECT_EQ(buttons(*form), QStringLiteral("1100"));
        form->close();
    });
    f->exec();
    // As in the first test, the pointer becomes null only after deferred deletes run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
}
