/*
 * Puts a two-column notices grid into an existing tab page and reads the list again on every
 * showing of that tab. The object is created as a child of the tab, and it watches the tab through
 * its own event filter. On each Show event it runs qryPlasiyerBildirim into its row-set model
 * inside HataSinirinda.
 */
#include "messages/PlasiyerBildirim.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/sql/Messages.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "ui/Grid.h"
#include "ui/GridBuilders.h"

#include <QEvent>
#include <QVBoxLayout>

namespace mesajlar {

TPlasiyerBildirim::TPlasiyerBildirim(AppContext& ctx, QWidget* tabPlasiyerBildirim)
    : QObject(tabPlasiyerBildirim), ctx_(ctx), tab_(tabPlasiyerBildirim)
{
    qryPlasiyerBildirim = new db::RowSetModel(this);
    qryPlasiyerBildirim->setObjectName(QStringLiteral("qryPlasiyerBildirim"));
    grdPlasiyerBildirim = new liste::Grid(QStringLiteral("grdPlasiyerBildirim"), tab_);
    liste::GridView* v = grdPlasiyerBildirim->view();
    v->setSourceModel(qryPlasiyerBildirim);
    liste::KolonEkle(v, QStringLiteral("Başlık"), QStringLiteral("BASLIK"), 60);
    liste::KolonEkle(v, QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 200);
    // When the tab already has a vertical layout, the grid is appended to it; a tab with no layout
    // gets a new vertical one.
    auto* l = qobject_cast<QVBoxLayout*>(tab_->layout());
    if (!l)
        l = new QVBoxLayout(tab_);
    l->addWidget(grdPlasiyerBildirim);
    tab_->installEventFilter(this);
}

bool TPlasiyerBildirim::eventFilter(QObject* watched, QEvent* event)
{
    // Every Show event of the tab counts here, spontaneous or not.
    if (watched == tab_ && event->type() == QEvent::Show)
        HataSinirinda(this, [this] { tabPlasiyerBildirimShow(); });
    return QObject::eventFilter(watched, event);
}

void TPlasiyerBildirim::tabPlasiyerBildirimShow()
{
    TDataListeModul* dm = ctx_.DataListeModul();
    // Nothing is read without the data module or before a successful login; the grid keeps its
    // previous rows.
    if (!dm || !ctx_.GirisBasarili)
        return;
    db::Query q(*dm->dbSirket, QString::fromUtf8(sql::messages::qryPlasiyerBildirim));
    qryPlasiyerBildirim->setRowSet(q.open());
}

} // namespace mesajlar
