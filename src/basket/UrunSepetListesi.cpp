/*
 * Shows, in a modal window, every basket line that holds one stock code. The grid reads from a
 * RowSetModel whose rows are replaced on each listing. The columns are bound by field name to the
 * rows the StokSepetListesi query returns. Goster lists and then blocks until Tamam or close, so
 * the same dialog can be reused for another code.
 */
#include "basket/UrunSepetListesi.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/sql/Basket.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "ui/Grid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Columns fetch cells by field name, so a column whose field is not in the result stays empty.
// Editing is switched off, and Tamam only accepts the dialog.
TfrmUrunSepetListesi::TfrmUrunSepetListesi(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmUrunSepetListesi"));
    setWindowTitle(QStringLiteral("Stok SepetListesi"));
    setModal(true);
    resize(900, 420);
    auto* ana = new QVBoxLayout(this);
    grdUrunSepet = new liste::Grid(QStringLiteral("grdUrunSepet"), this);
    grdUrunSepetView = grdUrunSepet->view();
    model_ = new db::RowSetModel(this);
    grdUrunSepetView->setSourceModel(model_);
    grdUrunSepetView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    using K = liste::GridColumnKind;
    // The last argument is the display format: the record time as day.month.year hour:minute, and
    // the quantity without decimals.
    grdUrunSepetView->addColumn(QStringLiteral("Tarih"), QStringLiteral("KAYIT_ZAMANI"), 120, K::Text,
                                QStringLiteral("dd.mm.yyyy hh:nn"));
    grdUrunSepetView->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 110);
    grdUrunSepetView->addColumn(QStringLiteral("Stok Adı"), QStringLiteral("STOK_ADI"), 200);
    grdUrunSepetView->addColumn(QStringLiteral("Cari İsim"), QStringLiteral("CARI_ISIM"), 200);
    grdUrunSepetView->addColumn(QStringLiteral("Miktarı"), QStringLiteral("MIKTAR"), 60, K::Number, QStringLiteral(",0.;-,0."));
    grdUrunSepetView->addColumn(QStringLiteral("Terminal No"), QStringLiteral("TERMINAL_NO"), 70, K::Number);
    grdUrunSepetView->addColumn(QStringLiteral("Kaydeden"), QStringLiteral("KAYIT_ID"), 80);
    grdUrunSepetView->addColumn(QStringLiteral("Plasiyermi"), QStringLiteral("PLASIYERMI"), 70);
    grdUrunSepetView->addColumn(QStringLiteral("Not"), QStringLiteral("SP_NOT"), 150);
    ana->addWidget(grdUrunSepet, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    alt->addWidget(btnTamam);
    ana->addLayout(alt);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmUrunSepetListesi::Listele(const QString& stokKodu)
{
    // The model is emptied before the query runs. If the query throws, the grid shows nothing
    // rather than the previous product's baskets.
    model_->setRowSet(db::RowSet());
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::basket::StokSepetListesi));
    q.bind(QStringLiteral("STOKKODU"), stokKodu);
    model_->setRowSet(q.open());
}

void TfrmUrunSepetListesi::Goster(const QString& stokKodu)
{
    Listele(stokKodu);
    // exec blocks until the window closes, and the rows stay in the model until the next listing.
    exec();
}
