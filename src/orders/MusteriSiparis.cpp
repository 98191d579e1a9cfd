/*
 * Two read-only dialogs listing open order balances. Each is filled in its constructor by one
 * query on the company database into a RowSetModel that its grid shows. listeOlustur and miktarlar
 * give both grids the same construction, style hookup and three quantity columns with their sums.
 * The two free functions are the menu handlers that build a dialog and run it modally.
 */
#include "orders/MusteriSiparis.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/KontrolBul.h"
#include "core/sql/Customer.h"
#include "ui/Grid.h"
#include "ui/GridBuilders.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Quantity format: thousands separators and no decimals, negatives with a minus sign.
constexpr const char* kMiktar = ",0.;-,0.";

// Creates the grid as the dialog's child and points its view at the shared model. Styles come from
// the store of the dialog's parent when there is one, otherwise from the dialog itself.
liste::Grid* listeOlustur(QDialog* d, const char* ad, db::RowSetModel* model)
{
    auto* g = new liste::Grid(QString::fromLatin1(ad), d);
    liste::GridView* v = g->view();
    v->setSourceModel(model);
    TStilDeposu::Al(d->parentWidget() ? d->parentWidget() : d)->GridaBagla(v);
    return g;
}

// Adds ordered, delivered and remaining quantity columns with one sum each; only the delivered
// column's caption differs between the two dialogs.
void miktarlar(liste::GridView* v, const char* teslimBaslik)
{
    v->addColumn(QStringLiteral("Sipariş Miktarı"), QStringLiteral("STHAR_GCMIK"), 100, liste::GridColumnKind::Number, QString::fromLatin1(kMiktar));
    v->addColumn(QString::fromUtf8(teslimBaslik), QStringLiteral("TESLIMMIK"), 100, liste::GridColumnKind::Number, QString::fromLatin1(kMiktar));
    v->addColumn(QStringLiteral("Kalan Miktar"), QStringLiteral("KALANMIK"), 100, liste::GridColumnKind::Number, QString::fromLatin1(kMiktar));
    for (const char* alan : {"STHAR_GCMIK", "TESLIMMIK", "KALANMIK"})
        v->addSummary(QString::fromLatin1(alan), liste::SummaryKind::Sum, {}, QString::fromLatin1(kMiktar));
}

} // namespace

TfrmMusteriSiparis::TfrmMusteriSiparis(AppContext& ctx, const QString& stokKodu, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMusteriSiparis"));
    setWindowTitle(QStringLiteral("Müşteri Sipariş Bakiyeleri"));
    setModal(true);
    resize(860, 420);
    model_ = new db::RowSetModel(this);
    auto* l = new QVBoxLayout(this);
    grdMusteriSiparis = listeOlustur(this, "grdMusteriSiparis", model_);
    grdMusteriSiparisView = grdMusteriSiparis->view();
    liste::GridView* v = grdMusteriSiparisView;
    v->addColumn(QStringLiteral("Tarih"), QStringLiteral("STHAR_TARIH"), 90, liste::GridColumnKind::Text, QStringLiteral("dd.mm.yyyy"));
    v->addColumn(QStringLiteral("Fiş No"), QStringLiteral("FISNO"), 130);
    v->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 120);
    v->addColumn(QStringLiteral("Cari İsim"), QStringLiteral("CARI_ISIM"), 220);
    miktarlar(v, "Teslim Miktarı");
    l->addWidget(grdMusteriSiparis, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    alt->addWidget(btnTamam);
    l->addLayout(alt);

    // The query runs inside the constructor, so an error is raised before the caller reaches exec
    // and no half-filled window is shown. The branch code is bound as 0.
    db::Query q(*ctx.DataListeModul()->dbSirket, QString::fromUtf8(sql::customer::StokMusteriSiparis));
    q.bind(QStringLiteral("STOKKODU"), stokKodu);
    q.bind(QStringLiteral("SUBEKODU"), 0);
    model_->setRowSet(q.open());
}

TfrmMusteriSiparisCari::TfrmMusteriSiparisCari(AppContext& ctx, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMusteriSiparisCari"));
    setWindowTitle(QStringLiteral("Müşteri bazında sipariş bakiyeleri"));
    setModal(true);
    resize(860, 420);
    model_ = new db::RowSetModel(this);
    auto* l = new QVBoxLayout(this);
    grdSiparisBakiye = listeOlustur(this, "grdSiparisBakiye", model_);
    grdSiparisBakiyeView = grdSiparisBakiye->view();
    liste::GridView* v = grdSiparisBakiyeView;
    v->addColumn(QStringLiteral("Tarihi"), QStringLiteral("sthar_tarih"), 90, liste::GridColumnKind::Text, QStringLiteral("dd.mm.yyyy"));
    v->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"), 120);
    v->addColumn(QStringLiteral("Stok Adı"), QStringLiteral("stok_Adi"), 250);
    miktarlar(v, "Gönderilen Miktar");
    l->addWidget(grdSiparisBakiye, 1);

    // The customer is the program user's own customer code. The two bound timestamps span a range
    // wide enough that in practice every order date falls inside it.
    db::Query q(*ctx.DataListeModul()->dbSirket, QString::fromUtf8(sql::customer::MSiparisBak));
    q.bind(QStringLiteral("CARKODS"), ctx.ProgramUser().CariKodu);
    q.bind(QStringLiteral("ILKTARIH"), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    q.bind(QStringLiteral("SONTARIH"), QDateTime(QDate(2050, 12, 31), QTime(0, 0)));
    model_->setRowSet(q.open());
}

void mmSiparisBakiyeClick(AppContext& ctx, QWidget* anaPencere)
{
    // The search grid is looked up by object name on the main window. Without it, with no rows or
    // with no focused row, nothing opens.
    auto* v = kontrol::Bul<liste::GridView>(anaPencere, QStringLiteral("grdAramaView"));
    if (!v || v->rowCount() == 0 || v->focusedRow() < 0)
        return;
    const QString stok = v->value(v->focusedRow(), QStringLiteral("STOK_KODU")).toString();
    // The dialog lives on the stack; it and its model go when exec returns.
    TfrmMusteriSiparis frm(ctx, stok, anaPencere);
    frm.exec();
}

void mmSiparisBakiyeCariClick(AppContext& ctx, QWidget* anaPencere)
{
    TfrmMusteriSiparisCari frm(ctx, anaPencere);
    frm.exec();
}
