/*
 * Builds the "Arama Sorgulama" page and fills it on demand. The constructor lays out two labelled
 * date boxes, the "Getir" button and a five-column grid whose source is the qryMusteri row model,
 * then hooks the grid's popup menu to Excel export. A click on "Getir" runs btnSorguGetirClick
 * inside HataSinirinda. That method runs the report query on the firm database and hands the
 * result to qryMusteri, so the grid shows the new rows.
 */
#include "search/AramaSorgulama.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/HataBildirimi.h"
#include "core/Variables.h"
#include "core/sql/Reports.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "ui/ExcelExport.h"
#include "ui/Grid.h"
#include "ui/TarihKutusu.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TAramaSorgulama::TAramaSorgulama(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("pnlAramaSorgulama"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto* ust = new QHBoxLayout;
    // The default range is the current calendar year, read from the context's clock: a clock in
    // year Y gives 1 January Y to 31 December Y.
    const int yil = ctx.clock().now().date().year();
    dtSorguBas = liste::EtiketliTarihKutusu(this, ust, QStringLiteral("dtSorguBas"), QStringLiteral("Başlangıç Tarihi"),
                                            QDate(yil, 1, 1));
    dtSorguBit = liste::EtiketliTarihKutusu(this, ust, QStringLiteral("dtSorguBit"), QStringLiteral("Bitiş Tarihi"),
                                            QDate(yil, 12, 31));
    btnSorguGetir = new QPushButton(QStringLiteral("Getir"), this);
    btnSorguGetir->setObjectName(QStringLiteral("btnSorguGetir"));
    ust->addWidget(btnSorguGetir);
    ust->addStretch();
    l->addLayout(ust);

    qryMusteri = new db::RowSetModel(this);
    grdAramaSorgulama = new liste::Grid(QStringLiteral("grdAramaSorgulama"), this);
    liste::GridView* v = grdAramaSorgulamaView = grdAramaSorgulama->view();
    v->setSourceModel(qryMusteri);
    // The shared style store is attached before the columns are added, so the grid takes the
    // program's common look.
    TStilDeposu::Al(this)->GridaBagla(v);
    v->addColumn(QStringLiteral("Cari Kodu"), QStringLiteral("KULLID"), 80);
    v->addColumn(QStringLiteral("Cari İsim"), QStringLiteral("cari_isim"), 220);
    v->addColumn(QStringLiteral("Arama Zamanı"), QStringLiteral("ZAMANI"), 120, liste::GridColumnKind::Text,
                 QStringLiteral("dd.mm.yyyy hh:nn"));
    v->addColumn(QStringLiteral("Arama Kısıtı"), QStringLiteral("KISIT1"), 400);
    v->addColumn(QStringLiteral("Sonuç"), QStringLiteral("SONUC"), 60, liste::GridColumnKind::Number, QStringLiteral("0"));
    l->addWidget(grdAramaSorgulama, 1);

    auto* menu = new QMenu(this);
    mmAramaSorgulama = menu->addAction(QStringLiteral("Excel'e Aktar"));
    mmAramaSorgulama->setObjectName(QStringLiteral("mmAramaSorgulama"));
    // The export takes the view itself, so it writes the rows and columns the grid currently
    // shows.
    connect(mmAramaSorgulama, &QAction::triggered, this, [v] { liste::SaveToExcel(v); });
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is shown at the click point: pos arrives in viewport coordinates and is mapped to
    // global screen coordinates.
    connect(v, &QWidget::customContextMenuRequested, this,
            [v, menu](const QPoint& pos) { menu->popup(v->viewport()->mapToGlobal(pos)); });
    connect(btnSorguGetir, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnSorguGetirClick(); }); });
}

void TAramaSorgulama::btnSorguGetirClick()
{
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::reports::qryMusteri));
    const QString pls = ctx_.ProgramUser().CariPlasiyerKodu;
    // An empty salesman code is bound as SQL NULL rather than as an empty string.
    if (pls.isEmpty())
        q.bindNull(QStringLiteral("PLAKODU"));
    else
        q.bind(QStringLiteral("PLAKODU"), pls);
    // Both bounds are bound at 00:00 of their chosen day. The query's own comparison decides
    // whether searches made later on the end day are included.
    q.bind(QStringLiteral("BASTARIH"), QDateTime(dtSorguBas->date(), QTime(0, 0)));
    q.bind(QStringLiteral("BITTARIH"), QDateTime(dtSorguBit->date(), QTime(0, 0)));
    // Each click replaces the model's previous rows with the fresh result, so nothing from an
    // earlier range remains.
    qryMusteri->setRowSet(q.open());
}
