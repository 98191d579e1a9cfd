/*
 * Creates date edits with a calendar pop-up and day.month.year display under the given object
 * name. The labelled form puts a caption first and makes the edit its buddy, so the caption's
 * mnemonic focuses the edit; both go into the row in that order.
 */
#include "ui/TarihKutusu.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QLabel>

namespace liste {

QDateEdit* TarihKutusu(QWidget* parent, const QString& ad, const QDate& tarih)
{
    auto* e = new QDateEdit(tarih, parent);
    e->setObjectName(ad);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return e;
}

QDateEdit* EtiketliTarihKutusu(QWidget* parent, QBoxLayout* satir, const QString& ad, const QString& baslik,
                               const QDate& tarih)
{
    auto* lbl = new QLabel(baslik, parent);
    QDateEdit* e = TarihKutusu(parent, ad, tarih);
    lbl->setBuddy(e);
    satir->addWidget(lbl);
    satir->addWidget(e);
    return e;
}

} // namespace liste
