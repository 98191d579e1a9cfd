/*
 * Edits word-correction records, each pairing a right word with its wrong spellings, in a form
 * with two upper-casing edits above a grid that lists every record. ListeyiAc refills the grid's
 * model, while qryKayit holds the one record being edited. That record is reopened by the typed
 * word (edtDogruExit), by a key number (KayitNoYukle), or with an empty word for a new record
 * (FormShow). edtYanlis is bound to y_kelime but edtDogru is not: its text is copied in and out by
 * hand, and both words pass through HarfCevir before posting.
 */
#include "search/Robot.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/HataBildirimi.h"
#include "core/sql/Robot.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "ui/Grid.h"

#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// Typed text in upper case (Turkish rules: i -> İ, ı -> I), the cursor kept.
void buyukHarfGirisi(QLineEdit* e)
{
    // textEdited fires only for user edits, not for setText, so writing the upper-cased text back
    // does not call this again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString u = QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(t);
        if (u != t) {
            const int pos = e->cursorPosition();
            e->setText(u);
            e->setCursorPosition(pos);
        }
    });
}

} // namespace

TfrmRobot::TfrmRobot(AppContext& ctx, QWidget* parent)
    : TBaseForm(*ctx.DataListeModul()->dbSirket, parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmRobot"));
    setWindowTitle(QStringLiteral("Robot Kelime Kayıtları"));
    resize(720, 520);
    auto* l = new QVBoxLayout(pnlIcerik);
    auto* form = new QFormLayout;
    edtDogru = new QLineEdit(pnlIcerik);
    edtDogru->setObjectName(QStringLiteral("edtDogru"));
    buyukHarfGirisi(edtDogru);
    form->addRow(QStringLiteral("Doğru Kelime"), edtDogru);
    edtYanlis = new QLineEdit(pnlIcerik);
    edtYanlis->setObjectName(QStringLiteral("edtYanlis"));
    buyukHarfGirisi(edtYanlis);
    form->addRow(QStringLiteral("Yanlış Kelimeler"), edtYanlis);
    l->addLayout(form);

    qryRobot = new db::RowSetModel(this);
    grdStok = new liste::Grid(QStringLiteral("grdStok"), pnlIcerik, QStringLiteral("grdStokDBTableView1"));
    grdStokDBTableView1 = grdStok->view();
    grdStokDBTableView1->setSourceModel(qryRobot);
    TStilDeposu::Al(this)->GridaBagla(grdStokDBTableView1);
    grdStokDBTableView1->addColumn(QStringLiteral("Sıra No"), QStringLiteral("inckeyno"), 60, liste::GridColumnKind::Number,
                                   QStringLiteral("0"));
    grdStokDBTableView1->addColumn(QStringLiteral("Doğru Kelime"), QStringLiteral("d_kelime"), 180);
    grdStokDBTableView1->addColumn(QStringLiteral("Yanlış Kelimeler"), QStringLiteral("y_kelime"), 400);
    l->addWidget(grdStok, 1);

    qryKayit->setSql(QString::fromUtf8(sql::robot::qryKayit));
    qryKayit->setUpdateTable(QStringLiteral("tb_robot"), QStringLiteral("inckeyno"));
    dtsKayit->bind(edtYanlis, QStringLiteral("y_kelime"));
    qryKayit->beforePost = [this] { return qryKayitBeforePost(); };
    qryKayit->beforeDelete = [this] { return qryKayitBeforeDelete(); };
    connect(qryKayit, &liste::DataSet::afterPost, this, [this] { HataSinirinda(this, [this] { qryKayitAfterPost(); }); });
    connect(qryKayit, &liste::DataSet::afterDelete, this, [this] { HataSinirinda(this, [this] { qryKayitAfterDelete(); }); });
    connect(qryKayit, &liste::DataSet::afterCancel, this, [this] { qryKayitAfterCancel(); });
    edtDogru->installEventFilter(this);
    connect(grdStokDBTableView1, &liste::GridView::cellDoubleClicked, this,
            [this] { HataSinirinda(this, [this] { grdStokDBTableView1DblClick(); }); });
}

QString TfrmRobot::HarfCevir(const QString& kelime)
{
    // Only the capital letters and the dotless ı are replaced, since typed text is upper-cased:
    // "ÇİĞ" becomes "CIG". Lower-case ş, ğ, ç, ö and ü pass through unchanged.
    QString s = kelime;
    for (QChar& c : s) {
        switch (c.unicode()) {
        case 0x0130: c = QLatin1Char('I'); break; // İ
        case 0x011E: c = QLatin1Char('G'); break; // Ğ
        case 0x015E: c = QLatin1Char('S'); break; // Ş
        case 0x0131: c = QLatin1Char('I'); break; // ı
        case 0x00C7: c = QLatin1Char('C'); break; // Ç
        case 0x00D6: c = QLatin1Char('O'); break; // Ö
        case 0x00DC: c = QLatin1Char('U'); break; // Ü
        default: break;
        }
    }
    return s;
}

void TfrmRobot::showEvent(QShowEvent* e)
{
    TBaseForm::showEvent(e);
    if (!gosterildi_) {
        gosterildi_ = true;
        HataSinirinda(this, [this] { FormShow(); });
    }
}

bool TfrmRobot::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving edtDogru runs the word lookup; the filter does not consume the focus event.
    if (watched == edtDogru && event->type() == QEvent::FocusOut)
        HataSinirinda(this, [this] { edtDogruExit(); });
    return TBaseForm::eventFilter(watched, event);
}

void TfrmRobot::ListeyiAc()
{
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::robot::qryRobot));
    qryRobot->setRowSet(q.open());
}

void TfrmRobot::FormShow()
{
    // The window takes the palette of its parent's top-level window, when it has a parent.
    if (parentWidget())
        setPalette(parentWidget()->window()->palette());
    ListeyiAc();
    // The declared statement with no word: nothing found, a new record started.
    qryKayit->clearBindings();
    qryKayit->bind(QStringLiteral("d_kelime"), QString());
    qryKayit->open();
    qryKayit->insert();
}

void TfrmRobot::edtDogruExit()
{
    const QString kelime = edtDogru->text();
    if (kelime.isEmpty())
        return;
    // Words are stored with their letters replaced: the typed word is looked up the same way, so an
    // existing word is found whichever way it is typed.
    qryKayit->setSql(QString::fromUtf8(sql::robot::qryKayitKelime));
    qryKayit->clearBindings();
    qryKayit->bind(QStringLiteral("d_kelime"), HarfCevir(kelime));
    qryKayit->open();
    // A match is left in place as the record being edited, so edtYanlis shows its stored wrong
    // words. A miss starts a new record, or keeps the insert already open, with the typed word as
    // d_kelime.
    if (!qryKayit->isEmpty())
        return;
    if (qryKayit->state() != liste::DataSet::State::Insert)
        qryKayit->insert();
    // Stored unconverted here; qryKayitBeforePost replaces the letters just before posting.
    qryKayit->setField(QStringLiteral("d_kelime"), kelime);
}

void TfrmRobot::KayitNoYukle(int inckeyno)
{
    qryKayit->setSql(QString::fromUtf8(sql::robot::qryKayitSiraNo));
    qryKayit->clearBindings();
    qryKayit->bind(QStringLiteral("inckeyno"), inckeyno);
    qryKayit->open();
}

void TfrmRobot::grdStokDBTableView1DblClick()
{
    liste::GridView* v = grdStokDBTableView1;
    if (v->rowCount() == 0 || v->focusedRow() < 0)
        return;
    KayitNoYukle(v->value(v->focusedRow(), QStringLiteral("inckeyno")).toInt());
    // d_kelime is copied to edtDogru by hand because that edit has no field binding.
    if (!qryKayit->isEmpty())
        edtDogru->setText(qryKayit->asString(QStringLiteral("d_kelime")));
}

bool TfrmRobot::qryKayitBeforePost()
{
    // Returns false when either edit or the bound y_kelime field is empty. Otherwise both words
    // are written back through HarfCevir, e.g. "ŞİŞ" as "SIS".
    if (edtDogru->text().isEmpty() || edtYanlis->text().isEmpty() || qryKayit->asString(QStringLiteral("y_kelime")).isEmpty())
        return false;
    qryKayit->setField(QStringLiteral("y_kelime"), HarfCevir(edtYanlis->text()));
    qryKayit->setField(QStringLiteral("d_kelime"), HarfCevir(edtDogru->text()));
    return true;
}

void TfrmRobot::qryKayitAfterPost()
{
    // Focus goes back to edtDogru before it is cleared for the next word; KayitNoYukle(0) then
    // reopens the record set by key 0.
    edtDogru->setFocus();
    edtDogru->clear();
    ListeyiAc();
    KayitNoYukle(0);
}

bool TfrmRobot::qryKayitBeforeDelete()
{
    return ctx_.SorguGoster(QStringLiteral("Kayıt Silinecek eminmisiniz"));
}

void TfrmRobot::qryKayitAfterDelete()
{
    // A delete ends in the same reset as a post.
    qryKayitAfterPost();
}

void TfrmRobot::qryKayitAfterCancel()
{
    edtDogru->setFocus();
    // After a cancel, edtDogru shows the current record's word again, or nothing when the set is
    // closed or empty.
    edtDogru->setText(qryKayit->isOpen() && !qryKayit->isEmpty() ? qryKayit->asString(QStringLiteral("d_kelime")) : QString());
}
