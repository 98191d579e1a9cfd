/*
 * A tool dialog that lists the complementary groups returned by the TamamlayiciUrun query for
 * fStokKodu. Choosing a group reads every stock code of that group, hands the codes to listele_
 * and closes the dialog. fStokKodu must be set before the first show, because the query runs only
 * once, from the first showEvent.
 */
#include "search/TamamlayiciUrun.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/HataBildirimi.h"
#include "core/sql/Equivalents.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "ui/Grid.h"

#include <QShowEvent>
#include <QVBoxLayout>

// listele may be empty; then choosing a group only closes the dialog.
TfrmTamamlayiciUrun::TfrmTamamlayiciUrun(AppContext& ctx, std::function<void(const QStringList&)> listele,
                                         QWidget* parent)
    : QDialog(parent, Qt::Tool), ctx_(ctx), listele_(std::move(listele))
{
    setObjectName(QStringLiteral("frmTamamlayiciUrun"));
    setWindowTitle(QStringLiteral("Tamamlayıcı Ürün"));
    setModal(true);
    resize(420, 260);
    model_ = new db::RowSetModel(this);
    grdTamamlayici = new liste::Grid(QStringLiteral("grdTamamlayici"), this);
    grdTamamlayiciView = grdTamamlayici->view();
    grdTamamlayiciView->setSourceModel(model_);
    grdTamamlayiciView->addColumn(QStringLiteral("Tamamlayıcı Ürün"), QStringLiteral("aciklama"), 380);
    TStilDeposu::Al(parent ? parent : this)->GridaBagla(grdTamamlayiciView);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(grdTamamlayici);
    // A double click and Enter both run the same handler, inside HataSinirinda.
    connect(grdTamamlayiciView, &liste::GridView::cellDoubleClicked, this,
            [this] { HataSinirinda(this, [this] { grdTamamlayiciDblClick(); }); });
    connect(grdTamamlayiciView, &liste::GridView::enterPressed, this,
            [this] { HataSinirinda(this, [this] { grdTamamlayiciDblClick(); }); });
}

void TfrmTamamlayiciUrun::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first show loads; later shows keep the list as it is.
    if (gosterildi_)
        return;
    gosterildi_ = true;
    HataSinirinda(this, [this] { FormShow(); });
}

void TfrmTamamlayiciUrun::FormShow()
{
    gosterildi_ = true;
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::equivalents::TamamlayiciUrun));
    // fStokKodu is bound as it is, so a code that was never set is bound as an empty string.
    q.bind(QStringLiteral("stok_kodu"), fStokKodu);
    model_->setRowSet(q.open());
    if (model_->rowCount() > 0)
        grdTamamlayiciView->setFocusedRow(0);
}

int TfrmTamamlayiciUrun::GrupSayisi() const { return model_->rowCount(); }

void TfrmTamamlayiciUrun::grdTamamlayiciDblClick()
{
    const int row = grdTamamlayiciView->focusedRow();
    // An empty list or no focused row does nothing, and the dialog stays open.
    if (model_->rowCount() == 0 || row < 0)
        return;
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::equivalents::TamamlayiciGrupStoklari));
    // Only aciklama is shown, but each row must also carry tamamlayici_id.
    q.bind(QStringLiteral("id"), model_->value(row, QStringLiteral("tamamlayici_id")).toInt());
    db::RowSet r = q.open();
    QStringList kodlar;
    for (bool ok = r.first(); ok; ok = r.next())
        kodlar << r.asString(QStringLiteral("stok_kodu"));
    // A group with no codes keeps the dialog open and lists nothing.
    if (kodlar.isEmpty())
        return;
    if (listele_)
        listele_(kodlar);
    // listele_ runs before accept, so the search is done before the dialog closes.
    accept();
}
