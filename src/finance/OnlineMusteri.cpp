/*
 * Lists the customers known as online in a grid of nine columns, each bound to a field name of the
 * row set. Nothing is loaded when the page is built. Each press of Yenile replaces the grid's rows
 * with a fresh result from the data module.
 */
#include "finance/OnlineMusteri.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "ui/Grid.h"
#include "ui/GridBuilders.h"
#include "db/RowSetModel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TOnlineMusteriSayfasi::TOnlineMusteriSayfasi(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("pnlOnline"));
    btnUpdate = new QPushButton(QStringLiteral("Yenile"), this);
    btnUpdate->setObjectName(QStringLiteral("btnUpdate"));
    connect(btnUpdate, &QPushButton::clicked, this, &TOnlineMusteriSayfasi::btnUpdateClick);

    qryOnline = new db::RowSetModel(this);
    qryOnline->setObjectName(QStringLiteral("qryOnline"));
    grdOnline = new liste::Grid(QStringLiteral("grdOnline"), this);
    liste::GridView* v = grdOnline->view();
    // The grid shows whatever row set is later placed in qryOnline, so the columns below only name
    // fields and set widths.
    v->setSourceModel(qryOnline);
    liste::KolonEkle(v, QStringLiteral("Cari Kodu"), QStringLiteral("cari_kod"), 120);
    liste::KolonEkle(v, QStringLiteral("Cari Adı"), QStringLiteral("cari_isim"), 340);
    liste::KolonEkle(v, QStringLiteral("İp Adresi"), QStringLiteral("UIP"), 100);
    liste::KolonEkle(v, QStringLiteral("Terminal"), QStringLiteral("UTERM"), 60);
    liste::KolonEkle(v, QStringLiteral("Versiyon"), QStringLiteral("UVERSIYON"), 100);
    liste::KolonEkle(v, QStringLiteral("Sorgu Adedi"), QStringLiteral("SORGU_SAYISI"), 80);
    liste::KolonEkle(v, QStringLiteral("Aktif Sure (dk)"), QStringLiteral("AKTIF_SURE"), 90);
    liste::KolonEkle(v, QStringLiteral("Bağlantı Başlangıcı"), QStringLiteral("UTIME"), 100);
    liste::KolonEkle(v, QStringLiteral("Süre"), QStringLiteral("PERIOD"), 100);

    auto* ust = new QHBoxLayout;
    ust->addWidget(btnUpdate);
    ust->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ust);
    layout->addWidget(grdOnline, 1);
}

void TOnlineMusteriSayfasi::btnUpdateClick()
{
    TDataListeModul* dm = ctx_.DataListeModul();
    // Without a data module or before a successful login the click does nothing, and the grid
    // keeps its previous rows.
    if (!dm || !ctx_.GirisBasarili)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor when the function leaves, also when OnlineMusteriler or
    // setRowSet throws, so the wait cursor never stays stuck.
    struct Imlec {
        ~Imlec() { QApplication::restoreOverrideCursor(); }
    } imlec;
    // The whole result replaces the previous rows; nothing is merged.
    qryOnline->setRowSet(dm->OnlineMusteriler());
}
