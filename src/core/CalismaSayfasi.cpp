/*
 * Builds the shared parts of a work-area page: the constructor names the page and keeps the
 * context, IcSayfalarOlustur fills the page edge to edge with a document-mode tab control, and
 * IcSayfaEkle adds named tabs to such a control.
 */
#include "core/CalismaSayfasi.h"

#include <QTabWidget>
#include <QVBoxLayout>

TCalismaSayfasi::TCalismaSayfasi(AppContext& ctx, const QString& objectName, QWidget* parent)
    : QWidget(parent), ctx_(ctx)
{
    setObjectName(objectName);
}

QWidget* TCalismaSayfasi::IcSayfaEkle(QTabWidget* pgc, const QString& objectName, const QString& caption)
{
    auto* page = new QWidget(pgc);
    page->setObjectName(objectName);
    pgc->addTab(page, caption);
    return page;
}

QTabWidget* TCalismaSayfasi::IcSayfalarOlustur(const QString& objectName)
{
    // The layout is created with the page as its parent, so a page calls this once and gets one
    // tab control as its only child.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pgc = new QTabWidget(this);
    pgc->setObjectName(objectName);
    pgc->setDocumentMode(true);
    layout->addWidget(pgc);
    return pgc;
}
