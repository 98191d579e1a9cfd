/*
 * Shared helpers for the finance sheets. TBekleme shows the wait window and cursor for one scope.
 * ListeOlustur pairs a new grid with its own result model. menusu, MenuyeEkle and ExcelMenusuEkle
 * share one lazily made pop-up menu per grid. Other helpers bind procedure parameters, build month
 * combo boxes, test the user's role, read procedure dates, and open the invoice detail for a grid
 * row.
 */
#include "finance/FinansOrtak.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "orders/FaturaDetay.h"
#include "ui/ExcelExport.h"
#include "ui/Grid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QMenu>

TBekleme::TBekleme(AppContext& ctx)
{
    // Works without a data module or preloader: only the cursor changes then. The destructor
    // undoes both, so the wait ends when the object goes out of scope, even on an exception.
    if (TDataListeModul* dm = ctx.DataListeModul())
        pencere_ = dm->frmPreloader();
    if (pencere_) {
        pencere_->show();
        pencere_->raise();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

TBekleme::~TBekleme()
{
    QApplication::restoreOverrideCursor();
    if (pencere_)
        pencere_->hide();
}

void BABSKolonlari(liste::GridView* v)
{
    v->addColumn(QStringLiteral("Cari Kodu"), QStringLiteral("CARI_KODU"), 90);
    v->addColumn(QStringLiteral("Cari İsim"), QStringLiteral("CARI_ISIM"), 220);
    v->addColumn(QStringLiteral("Veri Dairesi"), QStringLiteral("vergi_dairesi"), 120);
    v->addColumn(QStringLiteral("Vergi No"), QStringLiteral("vergi_no"), 100);
    v->addColumn(QStringLiteral("Ay"), QStringLiteral("AY"), 70);
    // The column order here is the order the grid shows.
    v->addColumn(QStringLiteral("Belge Adedi"), QStringLiteral("BELGE_ADEDI"), 80, liste::GridColumnKind::Number);
    v->addColumn(QStringLiteral("Tip"), QStringLiteral("TIP"), 40);
    v->addColumn(QStringLiteral("Toplam"), QStringLiteral("NETTOPLAM"), 110, liste::GridColumnKind::Money, QStringLiteral(",0.00;-,0.00"));
}

liste::Grid* ListeOlustur(QWidget* parent, const QString& ad, const QString& sorgu, db::RowSetModel** model)
{
    auto* m = new db::RowSetModel(parent);
    // The model is named after the query and owned by parent, not by the grid.
    m->setObjectName(sorgu);
    auto* g = new liste::Grid(ad, parent);
    g->view()->setSourceModel(m);
    if (model)
        *model = m;
    return g;
}

namespace {
QMenu* menusu(liste::Grid* grid)
{
    liste::GridView* v = grid->view();
    // The first direct-child QMenu of the view is reused, so every entry added to one grid goes
    // into the same pop-up.
    if (auto* m = v->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        return m;
    auto* m = new QMenu(v);
    m->setObjectName(grid->objectName() + QStringLiteral("Menu"));
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(v, &QWidget::customContextMenuRequested, m,
                     [v, m](const QPoint& pos) { m->popup(v->viewport()->mapToGlobal(pos)); });
    return m;
}
} // namespace

QAction* MenuyeEkle(liste::Grid* grid, const QString& ad, const QString& baslik, std::function<void()> tetik)
{
    QMenu* m = menusu(grid);
    auto* a = new QAction(baslik, m);
    a->setObjectName(ad);
    if (tetik)
        QObject::connect(a, &QAction::triggered, grid, [grid, tetik] { HataSinirinda(grid, tetik); });
    m->addAction(a);
    return a;
}

QAction* ExcelMenusuEkle(liste::Grid* grid, const QString& ad, const QString& baslik)
{
    return MenuyeEkle(grid, ad, baslik, [grid] { liste::SaveToExcel(grid); });
}

void KodVeyaNull(db::Query& q, const QString& parametre, const QString& kod)
{
    if (kod.isEmpty())
        q.bindNull(parametre);
    else
        q.bind(parametre, kod);
}

void KodVarsa(db::Query& q, const QString& parametre, const QString& kod)
{
    if (!kod.isEmpty())
        q.bind(parametre, kod);
    else
        q.bindNull(parametre); // no value: the server sees NULL
}

QComboBox* AyKutusu(QWidget* parent, const QString& ad, int secili)
{
    static const char* const aylar[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    auto* c = new QComboBox(parent);
    c->setObjectName(ad);
    for (int i = 0; i < 12; ++i)
        c->addItem(QString::fromUtf8(aylar[i]), i + 1);
    // secili is 1..12, so 3 selects "Mart". A value outside that range gives an index with no
    // item, and AyDegeri then returns 0.
    c->setCurrentIndex(secili - 1);
    return c;
}

int AyDegeri(const QComboBox* kutu)
{
    return kutu->currentData().toInt();
}

bool PlasiyerMi(const AppContext& ctx)
{
    // const_cast is needed because ProgramUser is called on a non-const context. Only the exact
    // text "E" counts as a salesman.
    return const_cast<AppContext&>(ctx).ProgramUser().Plasiyermi == QLatin1String("E");
}

QDate TarihDegeri(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    // Text values are cut to their first ten characters and read as yyyy-MM-dd. Any other shape
    // gives an invalid QDate.
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

void SatirFaturaDetayi(AppContext& ctx, const liste::GridView* v, int row, const char* no, const char* cari,
                       const char* tarih, const char* isim, QWidget* parent)
{
    // Field names are given as Latin-1 C strings and read from the same row. The date field goes
    // through TarihDegeri before the detail window opens.
    auto alan = [&](const char* f) { return v->value(row, QString::fromLatin1(f)); };
    orders::FaturaDetayAc(ctx, alan(no).toString(), alan(cari).toString(), TarihDegeri(alan(tarih)),
                          alan(isim).toString(), parent);
}
