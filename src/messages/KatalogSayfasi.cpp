/*
 * A catalogue page: a grid on the server's catalogue list beside an embedded browser, in a
 * horizontal splitter. Every SayfaGosterildi runs qryKatalog again into the row-set model the grid
 * views. A double-click on a row opens that row's hidden katalogadres value in the browser. Both
 * paths run through HataSinirinda.
 */
#include "messages/KatalogSayfasi.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/sql/Messages.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "ui/Grid.h"
#include "ui/GridBuilders.h"
#include "ui/web/WebBrowser.h"

#include <QSplitter>
#include <QVBoxLayout>

TKatalogSayfasi::TKatalogSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabKatalog"), parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    splKatalog = new QSplitter(Qt::Horizontal, this);
    splKatalog->setObjectName(QStringLiteral("splKatalog"));
    l->addWidget(splKatalog);

    qryKatalog = new db::RowSetModel(this);
    qryKatalog->setObjectName(QStringLiteral("qryKatalog"));
    grdKatalog = new liste::Grid(QStringLiteral("grdKatalog"), splKatalog, QStringLiteral("view_kataloglar"));
    view_kataloglar = grdKatalog->view();
    view_kataloglar->setSourceModel(qryKatalog);
    liste::KolonEkle(view_kataloglar, QStringLiteral("Katalog Adresleri"), QStringLiteral("katalogisim"), 200);
    // The address column exists but is hidden, so the double-click can read it by field name
    // without the user seeing it.
    liste::KolonEkle(view_kataloglar, QStringLiteral("katalogadres"), QStringLiteral("katalogadres"), 100)
        ->setVisible(false);
    WebBrowserKatalog = new liste::WebBrowser(QStringLiteral("WebBrowserKatalog"), splKatalog);
    splKatalog->addWidget(grdKatalog);
    splKatalog->addWidget(WebBrowserKatalog);
    // Stretch factor 1 on index 1 gives any extra width to the browser, while the grid starts at
    // 229 pixels.
    splKatalog->setStretchFactor(1, 1);
    splKatalog->setSizes({229, 800});
    connect(view_kataloglar, &liste::GridView::cellDoubleClicked, this,
            [this] { HataSinirinda(this, [this] { view_kataloglarDblClick(); }); });
}

void TKatalogSayfasi::SayfaGosterildi()
{
    HataSinirinda(this, [this] { actKatalogExecute(); });
}

void TKatalogSayfasi::actKatalogExecute()
{
    TDataListeModul* dm = context().DataListeModul();
    // Without the data module, or before a successful login, no query runs and the list keeps what
    // it had.
    if (!dm || !context().GirisBasarili)
        return;
    db::Query q(*dm->dbSirket, QString::fromUtf8(sql::messages::qryKatalog));
    // Each showing hands the model a fresh result, so the grid shows the server's current list.
    qryKatalog->setRowSet(q.open());
}

void TKatalogSayfasi::view_kataloglarDblClick()
{
    const int satir = view_kataloglar->focusedRow();
    // A negative focused row means there is no row to open, as on an empty list, and nothing is
    // opened.
    if (satir < 0)
        return;
    liste::WebBrowserOpen(WebBrowserKatalog, view_kataloglar->value(satir, QStringLiteral("katalogadres")).toString());
}
