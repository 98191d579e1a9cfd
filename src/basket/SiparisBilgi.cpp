/*
 * Asks for the order's shipping method and, when enabled, its balance-tracking choice before an
 * order is sent. SiparisBilgiAl builds the dialog, calls FormShow to load the shipping types for
 * the current user, runs it modally and reads SevkSekli and BakiyeTakibi only after acceptance.
 * FormShow fills the three-column model behind cmbSevkSekli, and cmbSevkSekliChange mirrors the
 * chosen row's detail and description into two read-only boxes. If no types come back, the combo
 * box becomes editable and the method is typed instead.
 */
#include "basket/SiparisBilgi.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/sql/Basket.h"
#include "db/Query.h"
#include "db/Session.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

// The model is created here with three columns and owned by the dialog, so the combo box and its
// tree view share it while FormShow refills it.
TfrmSiparisBilgi::TfrmSiparisBilgi(AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Tool), ctx_(ctx), sevkTipleri_(new QStandardItemModel(0, 3, this))
{
    setObjectName(QStringLiteral("frmSiparisBilgi"));
    setWindowTitle(QStringLiteral("Sipariş Bilgi"));
    setModal(true);
    auto* l = new QVBoxLayout(this);

    grpBakiyeTakibi = new QGroupBox(QStringLiteral("Bakiye Takibi"), this);
    grpBakiyeTakibi->setObjectName(QStringLiteral("grpBakiyeTakibi"));
    auto* b = new QVBoxLayout(grpBakiyeTakibi);
    cmbBakiyeTakibi = new QComboBox(grpBakiyeTakibi);
    cmbBakiyeTakibi->setObjectName(QStringLiteral("cmbBakiyeTakibi"));
    cmbBakiyeTakibi->addItem(QStringLiteral("BAKİYE TAKİBİ VAR"), QStringLiteral("BVAR"));
    cmbBakiyeTakibi->addItem(QStringLiteral("BAKİYE TAKİBİ YAPILMASIN"), QStringLiteral("BYOK"));
    b->addWidget(cmbBakiyeTakibi);
    // Hidden when the setting is off; BakiyeTakibi then returns an empty string whatever the box
    // holds.
    grpBakiyeTakibi->setVisible(ctx_.Properties().BakiyeTakibi);
    l->addWidget(grpBakiyeTakibi);

    grpSevkiyatSekli = new QGroupBox(QStringLiteral("Sevkiyat Şekli"), this);
    grpSevkiyatSekli->setObjectName(QStringLiteral("grpSevkiyatSekli"));
    auto* f = new QFormLayout(grpSevkiyatSekli);
    cmbSevkSekli = new QComboBox(grpSevkiyatSekli);
    cmbSevkSekli->setObjectName(QStringLiteral("cmbSevkSekli"));
    cmbSevkSekli->setMinimumWidth(260);
    cmbSevkSekli->setMaxVisibleItems(20);
    sevkTipleri_->setHorizontalHeaderLabels({QStringLiteral("Sevk Tipi"), QStringLiteral("Açıklama"), QStringLiteral("Detay")});
    // The drop-down shows the three columns; the box shows SEVK_TIPI.
    auto* liste = new QTreeView(cmbSevkSekli);
    liste->setRootIsDecorated(false);
    liste->setItemsExpandable(false);
    liste->setAllColumnsShowFocus(true);
    liste->header()->setStretchLastSection(true);
    liste->setMinimumWidth(520);
    cmbSevkSekli->setModel(sevkTipleri_);
    cmbSevkSekli->setView(liste);
    cmbSevkSekli->setModelColumn(0);
    // Widths are set after setView, because the tree view only gets the model, and so its header
    // sections, when the combo box installs it.
    liste->setColumnWidth(0, 150);
    liste->setColumnWidth(1, 170);
    f->addRow(QStringLiteral("Sevk Tipi"), cmbSevkSekli);
    edtSonSiparis = new QLineEdit(grpSevkiyatSekli);
    edtSonSiparis->setObjectName(QStringLiteral("edtSonSiparis"));
    edtSonSiparis->setReadOnly(true);
    edtSonSiparis->setFocusPolicy(Qt::NoFocus);
    f->addRow(QStringLiteral("Son sipariş"), edtSonSiparis);
    edtAciklama = new QLineEdit(grpSevkiyatSekli);
    edtAciklama->setObjectName(QStringLiteral("edtAciklama"));
    edtAciklama->setReadOnly(true);
    edtAciklama->setFocusPolicy(Qt::NoFocus);
    f->addRow(QStringLiteral("Açıklama"), edtAciklama);
    l->addWidget(grpSevkiyatSekli);

    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setAutoDefault(false);
    l->addWidget(btnTamam, 0, Qt::AlignRight);
    connect(btnTamam, &QPushButton::clicked, this, &TfrmSiparisBilgi::btnTamamClick);
    // Keeps the two read-only boxes in step with user choices; FormShow also calls the slot
    // directly.
    connect(cmbSevkSekli, &QComboBox::currentIndexChanged, this, &TfrmSiparisBilgi::cmbSevkSekliChange);
}

void TfrmSiparisBilgi::FormShow()
{
    const TProgramUser& u = ctx_.ProgramUser();
    // The query gets the current customer code and whether the user is a salesman (Plasiyermi
    // "E").
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::basket::SevkTipleri));
    q.bind(QStringLiteral("CARIKOD"), u.CariKodu);
    q.bind(QStringLiteral("TIP"), u.Plasiyermi == QLatin1String("E"));
    const db::RowSet r = q.open();
    // Clearing first means a repeated FormShow replaces the list rather than appending to it.
    sevkTipleri_->removeRows(0, sevkTipleri_->rowCount());
    for (int i = 0; i < r.rowCount(); ++i) {
        QList<QStandardItem*> row;
        for (const char* kolon : {"SEVK_TIPI", "SEVK_ACIKLAMA", "SEVK_DETAY"}) {
            auto* item = new QStandardItem(r.value(i, QString::fromLatin1(kolon)).toString());
            item->setEditable(false);
            row << item;
        }
        sevkTipleri_->appendRow(row);
    }
    // With no rows the edit text becomes the answer, and btnTamamClick checks its trimmed text
    // instead of the index.
    if (r.isEmpty()) {
        // Nothing to choose from: the method is typed.
        cmbSevkSekli->setEditable(true);
        cmbSevkSekli->setCurrentIndex(-1);
        cmbSevkSekli->setEditText(QString());
        cmbSevkSekli->setFocus();
        return;
    }
    cmbSevkSekli->setEditable(false);
    cmbSevkSekli->setFocus(); // the choice the window is there for
    // For one FCompanyBr value, the second row is preselected when there are at least two rows
    // (with 3 rows, index 1); otherwise it is the first row.
    const int ilk = ctx_.Properties().FCompanyBr == QLatin1String("zenvira") && r.rowCount() > 1 ? 1 : 0;
    cmbSevkSekli->setCurrentIndex(ilk);
    // Called directly because setCurrentIndex emits nothing if the index is already at that value,
    // which would leave the boxes stale.
    cmbSevkSekliChange(ilk);
}

void TfrmSiparisBilgi::cmbSevkSekliChange(int index)
{
    // An index of -1 (no choice, or the editable empty list) clears both boxes.
    if (index < 0 || index >= sevkTipleri_->rowCount()) {
        edtSonSiparis->clear();
        edtAciklama->clear();
        return;
    }
    edtSonSiparis->setText(sevkTipleri_->item(index, 2)->text());
    edtAciklama->setText(sevkTipleri_->item(index, 1)->text());
}

int TfrmSiparisBilgi::SevkSatirSayisi() const
{
    return sevkTipleri_->rowCount();
}

void TfrmSiparisBilgi::btnTamamClick()
{
    // The check depends on the mode FormShow chose: the selected index when the list has rows, the
    // typed text when it is empty.
    const bool secimYok = SevkSatirSayisi() > 0 ? cmbSevkSekli->currentIndex() <= 0
                                                : cmbSevkSekli->currentText().trimmed().isEmpty();
    if (secimYok) {
        ctx_.MesajGoster(QStringLiteral("Lüften Sevk Şeklini seçiniz..."), 1);
        return;
    }
    accept();
}

QString TfrmSiparisBilgi::SevkSekli() const
{
    // In list mode this is the SEVK_TIPI text of model column 0; in typed mode it is whatever was
    // entered.
    return cmbSevkSekli->currentText();
}

QString TfrmSiparisBilgi::BakiyeTakibi() const
{
    // Returns the item data (BVAR or BYOK), not the caption shown.
    return ctx_.Properties().BakiyeTakibi ? cmbBakiyeTakibi->currentData().toString() : QString();
}

// Both output parameters are written only when the dialog is accepted; on cancel they keep their
// incoming values.
bool SiparisBilgiAl(AppContext& ctx, QWidget* parent, QString& sevkSekli, QString& bakiyeTakibi)
{
    TfrmSiparisBilgi frm(ctx, parent);
    frm.FormShow();
    if (frm.exec() != QDialog::Accepted)
        return false;
    sevkSekli = frm.SevkSekli();
    bakiyeTakibi = frm.BakiyeTakibi();
    return true;
}
