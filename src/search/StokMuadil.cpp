/*
 * Lets staff search products by text, brand and equivalent id, and group or ungroup the selected
 * rows as equivalents. On the first show FormShow builds the grid columns, loads the brands and
 * runs the first search. Bul and Enter in either box repeat that search. The grid's context menu
 * acts on the selected rows: grouping gives them one new equivalent id in a transaction, and
 * removal clears them one statement at a time. Both then refresh the list with the current
 * filters. Every handler runs inside HataSinirinda.
 */
#include "search/StokMuadil.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/HataBildirimi.h"
#include "core/sql/Equivalents.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "ui/ExcelExport.h"
#include "ui/Grid.h"
#include "ui/GridBuilders.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using liste::GridColumnKind;

TfrmStokMuadil::TfrmStokMuadil(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmStokMuadil"));
    setWindowTitle(QStringLiteral("Muadil Stok Tanımlama"));
    setModal(true);
    resize(1200, 640);
    model_ = new db::RowSetModel(this);

    edtHizli2 = new QLineEdit(this);
    edtHizli2->setObjectName(QStringLiteral("edtHizli2"));
    cmbMarka = new QComboBox(this);
    cmbMarka->setObjectName(QStringLiteral("cmbMarka"));
    cmbMarka->setMinimumWidth(160);
    edtMuadil = new QLineEdit(this);
    edtMuadil->setObjectName(QStringLiteral("edtMuadil"));
    edtMuadil->setMaximumWidth(90);
    btnBul = new QPushButton(QStringLiteral("Bul"), this);
    btnBul->setObjectName(QStringLiteral("btnBul"));
    btnBul->setDefault(true);
    btnBul->setAutoDefault(true);
    auto* ust = new QHBoxLayout;
    auto etiket = [&](const QString& t, QWidget* w) {
        auto* l = new QLabel(t, this);
        l->setBuddy(w);
        ust->addWidget(l);
        ust->addWidget(w);
    };
    etiket(QStringLiteral("Hızlı Arama"), edtHizli2);
    etiket(QStringLiteral("Marka"), cmbMarka);
    etiket(QStringLiteral("Muadil id"), edtMuadil);
    ust->addWidget(btnBul);
    ust->addStretch(1);

    grdStok = new liste::Grid(QStringLiteral("grdStok"), this);
    grdStokView = grdStok->view();
    grdStokView->setSourceModel(model_);
    // Multi-select lets the context-menu actions work on several products at once, through
    // SeciliKodlar.
    grdStokView->setMultiSelect(true);
    TStilDeposu::Al(parent ? parent : this)->GridaBagla(grdStokView);

    pmStok = new QMenu(this);
    pmStok->setObjectName(QStringLiteral("pmStok"));
    mnMuadilYap = pmStok->addAction(QStringLiteral("Seçilenleri Muadil yap"));
    mnMuadilYap->setObjectName(QStringLiteral("mnMuadilYap"));
    mnMuadildenCikar = pmStok->addAction(QStringLiteral("Seçilenleri Muadilden Çıkar"));
    mnMuadildenCikar->setObjectName(QStringLiteral("mnMuadildenCikar"));
    mnExcel = pmStok->addAction(QStringLiteral("Excel'e Aktar"));
    mnExcel->setObjectName(QStringLiteral("mnExcel"));
    // The menu is placed from viewport coordinates, since the request's point is relative to the
    // viewport.
    grdStokView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdStokView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmStok->popup(grdStokView->viewport()->mapToGlobal(p)); });

    // Turns a member function into a slot that runs it inside HataSinirinda with this dialog.
    auto hata = [this](void (TfrmStokMuadil::*f)()) {
        return [this, f] { HataSinirinda(this, [this, f] { (this->*f)(); }); };
    };
    connect(btnBul, &QPushButton::clicked, this, hata(&TfrmStokMuadil::btnBulClick));
    connect(edtHizli2, &QLineEdit::returnPressed, this, hata(&TfrmStokMuadil::btnBulClick));
    connect(edtMuadil, &QLineEdit::returnPressed, this, hata(&TfrmStokMuadil::btnBulClick));
    connect(mnMuadilYap, &QAction::triggered, this, hata(&TfrmStokMuadil::mnMuadilYapClick));
    connect(mnMuadildenCikar, &QAction::triggered, this, hata(&TfrmStokMuadil::mnMuadildenCikarClick));
    connect(mnExcel, &QAction::triggered, this, hata(&TfrmStokMuadil::mnExcelClick));

    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(grdStok, 1);
}

void TfrmStokMuadil::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // FormShow runs only on the first show, so repeat shows keep the filters and results.
    if (gosterildi_)
        return;
    gosterildi_ = true;
    HataSinirinda(this, [this] { FormShow(); });
}

void TfrmStokMuadil::KolonlariOlustur()
{
    liste::GridView* v = grdStokView;
    // Both are cleared first, so building the columns again does not duplicate columns or footer
    // summaries.
    v->clearColumns();
    v->clearSummaries();
    v->addColumn(QStringLiteral("Resim"), QStringLiteral("IMG"), 40)->setIconMap(liste::GridIconMap::flag(QStringLiteral("resim")));
    liste::KolonEkle(v, QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 120);
    liste::KolonEkle(v, QStringLiteral("Stok Adı"), QStringLiteral("STOK_ADI"), 400);
    liste::KolonEkle(v, QStringLiteral("Üretici Kodu"), QStringLiteral("URETICI_KODU"), 80);
    liste::KolonEkle(v, QStringLiteral("Stok Bakiye"), QStringLiteral("STOK_BAKIYE"), 80);
    liste::ParaKolonEkle(v, QStringLiteral("Satış Fiyat1"), QStringLiteral("SATIS1"), liste::RepositoryCurrencyItem2(), 100);
    liste::KolonEkle(v, QStringLiteral("Muadil ID"), QStringLiteral("MUADIL_KOD"), 80);
    liste::KolonEkle(v, QStringLiteral("Marka"), QStringLiteral("MARKA"), 80);
    liste::KolonEkle(v, QStringLiteral("Grup Kodu"), QStringLiteral("GRUP_KODU"), 60);
    for (int i = 1; i <= 5; ++i)
        liste::KolonEkle(v, QStringLiteral("Kod %1").arg(i), QStringLiteral("KOD_%1").arg(i), 60);
    for (int i = 1; i <= 8; ++i)
        liste::KolonEkle(v, QStringLiteral("Kull%1s").arg(i), QStringLiteral("KULL%1S").arg(i), 60);
    // A footer summary on the product-code column.
    liste::AltToplamEkle(v, QStringLiteral("STOK_KODU"), QString(), 4, QStringLiteral("0"));
}

void TfrmStokMuadil::FormShow()
{
    // Also set here, so a direct call before showing is not repeated by showEvent.
    gosterildi_ = true;
    KolonlariOlustur();
    cmbMarka->clear();
    // A leading empty item lets the user pick "no brand" again after choosing one.
    cmbMarka->addItem(QString());
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::equivalents::Marka));
    db::RowSet r = q.open();
    for (bool ok = r.first(); ok; ok = r.next())
        cmbMarka->addItem(r.asString(QStringLiteral("MARKA")));
    // Starts with nothing chosen; btnBulClick then binds an empty brand, the same as choosing the
    // empty item.
    cmbMarka->setCurrentIndex(-1);
    // Runs the first search with all filters empty.
    btnBulClick();
}

void TfrmStokMuadil::btnBulClick()
{
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::equivalents::HizliStok));
    // The search text is upper-cased before binding.
    q.bind(QStringLiteral("METIN"), edtHizli2->text().toUpper());
    q.bind(QStringLiteral("MARKA"), cmbMarka->currentIndex() >= 0 ? cmbMarka->currentText() : QString());
    // The id is bound as the raw box text, and is empty when the box is empty.
    q.bind(QStringLiteral("MUADILID"), edtMuadil->text());
    model_->setRowSet(q.open());
}

QStringList TfrmStokMuadil::SeciliKodlar() const
{
    QStringList out;
    for (int row : grdStokView->selectedRows())
        out << grdStokView->value(row, QStringLiteral("STOK_KODU")).toString();
    return out;
}

qint64 TfrmStokMuadil::YeniMuadilGrubu(db::Session& s, const QStringList& stokKodlari)
{
    // The number is read under the write lock (the embedded database takes it at BEGIN, the
    // server by the hint) and written before the lock goes.
    s.beginTransaction();
    try {
        db::Query yeni(s, QString::fromUtf8(sql::equivalents::YeniMuadilIdKilitli));
        db::RowSet r = yeni.open();
        // With no row or a NULL value the group id is 0, and every code is still written with 0.
        const qint64 n = r.first() && r.field(0).isValid() ? r.field(0).toLongLong() : 0;
        db::Query yap(s, QString::fromUtf8(sql::equivalents::MuadilYap));
        // One prepared statement is rebound and executed once for each code, all with the same id.
        for (const QString& kod : stokKodlari) {
            yap.bind(QStringLiteral("MUID"), n);
            yap.bind(QStringLiteral("KOD"), kod);
            yap.execute();
        }
        s.commit();
        return n;
    } catch (...) {
        // On any error the whole group is undone and the error is passed on, so no code keeps a
        // half-written id.
        s.rollback();
        throw;
    }
}

void TfrmStokMuadil::mnMuadilYapClick()
{
    const QStringList kodlar = SeciliKodlar();
    if (kodlar.isEmpty())
        return;
    if (!ctx_.SorguGoster(QStringLiteral("Seçili stoklar muadil yapılacak eminmisiniz")))
        return;
    // The new id is not shown; the refresh below displays it in the Muadil ID column.
    YeniMuadilGrubu(*ctx_.DataListeModul()->dbSirket, kodlar);
    ctx_.MesajGoster(QStringLiteral("Seçilen stoklar muadil yapıldı.."), 0);
    // Refreshes with the filters still in the boxes, so the changed rows show their new ids.
    btnBulClick();
}

void TfrmStokMuadil::mnMuadildenCikarClick()
{
    const QStringList kodlar = SeciliKodlar();
    if (kodlar.isEmpty())
        return;
    if (!ctx_.SorguGoster(QStringLiteral("Seçili stoklar muadillikten çıkarılacak eminmisiniz")))
        return;
    // Each code is removed by its own statement, without a transaction, so the codes before a
    // failing one stay removed.
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::equivalents::MuadildenCikar));
    for (const QString& kod : kodlar) {
        q.bind(QStringLiteral("KOD"), kod);
        q.execute();
    }
    ctx_.MesajGoster(QStringLiteral("Seçilen stoklar muadillikten çıkarıldı.."), 0);
    btnBulClick();
}

void TfrmStokMuadil::mnExcelClick()
{
    // Writes grdStok to Excel, passing the form's excelHooks.
    liste::SaveToExcel(grdStok, excelHooks);
}
