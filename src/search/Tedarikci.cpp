/*
 * A tool dialog that shows the supplier names from TedarikciListesi as cards bound to the MARKA
 * column, loaded once on the first show. Releasing a key focuses the first card whose name begins
 * with that key's character. Clicking a card writes its name into the given combo box and accepts,
 * while İptal rejects and leaves the box unchanged.
 */
#include "search/Tedarikci.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/sql/Robot.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "ui/GridCardView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

// cmbMarka_ is not owned and may be null; then a click only closes the dialog.
TfrmTedarikci::TfrmTedarikci(AppContext& ctx, QComboBox* cmbMarka, QWidget* parent)
    : QDialog(parent, Qt::Tool), ctx_(ctx), cmbMarka_(cmbMarka)
{
    setObjectName(QStringLiteral("frmTedarikci"));
    setWindowTitle(QStringLiteral("Tedarikçi Listesi"));
    setModal(true);
    resize(760, 520);
    auto* l = new QVBoxLayout(this);
    qryTedarikci = new db::RowSetModel(this);
    grdTedarikDBCardView = new liste::GridCardView(this);
    grdTedarikDBCardView->setObjectName(QStringLiteral("grdTedarikDBCardView"));
    grdTedarikDBCardView->addRow(QString(), QStringLiteral("MARKA"));
    grdTedarikDBCardView->setCardWidth(170);
    // With no edit triggers, a click on a card only selects it.
    grdTedarikDBCardView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTedarikDBCardView->setSourceModel(qryTedarikci);
    l->addWidget(grdTedarikDBCardView, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    alt->addWidget(btnIptal);
    l->addLayout(alt);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdTedarikDBCardView, &liste::GridCardView::cardClicked, this,
            &TfrmTedarikci::grdTedarikDBCardViewCellClick);
}

void TfrmTedarikci::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!acildi_) {
        acildi_ = true;
        HataSinirinda(this, [this] { FormShow(); });
    }
}

void TfrmTedarikci::FormShow()
{
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::robot::TedarikciListesi));
    qryTedarikci->setRowSet(q.open());
}

void TfrmTedarikci::keyReleaseEvent(QKeyEvent* e)
{
    // Every key release is checked, including modifiers and special keys, and is then passed on to
    // QDialog.
    FormKeyUp(e->key());
    QDialog::keyReleaseEvent(e);
}

void TfrmTedarikci::FormKeyUp(int key)
{
    // Qt gives keys such as arrows and function keys codes above 0xFFFF, which cannot form a
    // QChar, so they are ignored.
    if (key <= 0 || key > 0xFFFF)
        return;
    // Example: pressing a gives Qt::Key_A (0x41), so c is 'A' and only names beginning with
    // upper-case A match.
    const QChar c(key);
    // The cards are scanned in order and the first match wins; if none matches, the focus does not
    // move.
    for (int i = 0; i < grdTedarikDBCardView->cardCount(); ++i) {
        if (grdTedarikDBCardView->value(i, QStringLiteral("MARKA")).toString().startsWith(c, Qt::CaseSensitive)) {
            grdTedarikDBCardView->setFocusedCard(i);
            return;
        }
    }
}

void TfrmTedarikci::grdTedarikDBCardViewCellClick(int card)
{
    // An index outside the cards is ignored and the dialog stays open.
    if (card < 0 || card >= grdTedarikDBCardView->cardCount())
        return;
    if (cmbMarka_)
        cmbMarka_->setCurrentText(grdTedarikDBCardView->value(card, QStringLiteral("MARKA")).toString());
    accept();
}
