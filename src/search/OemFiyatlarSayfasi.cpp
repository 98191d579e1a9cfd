/*
 * Runs the OEM price search page: a query box, a vehicle-make list and a Bul button above a grid
 * of OEM prices. SayfaGosterildi fills the make list from the company database the first time the
 * page is shown after login. btnOemBulClick reads the box and the chosen make, binds them into the
 * price statement and hands the rows to the grid's model. Both run inside HataSinirinda, so their
 * database errors go to that handler rather than out of the slot.
 */
#include "search/OemFiyatlarSayfasi.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/HataBildirimi.h"
#include "core/sql/Reports.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOemFiyatlarSayfasi::TOemFiyatlarSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("TabOemFiyatlar"), parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto* ust = new QHBoxLayout;
    auto* lblSorgu = new QLabel(QStringLiteral("Oem Sorgulama"), this);
    edtOemSorgu = new QLineEdit(this);
    edtOemSorgu->setObjectName(QStringLiteral("edtOemSorgu"));
    lblSorgu->setBuddy(edtOemSorgu);
    auto* lblArac = new QLabel(QStringLiteral("Araç"), this);
    cmbOemArac = new QComboBox(this);
    cmbOemArac->setObjectName(QStringLiteral("cmbOemArac"));
    cmbOemArac->setMinimumWidth(160);
    lblArac->setBuddy(cmbOemArac);
    btnOemBul = new QPushButton(QStringLiteral("Bul"), this);
    btnOemBul->setObjectName(QStringLiteral("btnOemBul"));
    btnOemBul->setDefault(true);
    for (QWidget* w : {static_cast<QWidget*>(lblSorgu), static_cast<QWidget*>(edtOemSorgu),
                       static_cast<QWidget*>(lblArac), static_cast<QWidget*>(cmbOemArac), static_cast<QWidget*>(btnOemBul)})
        ust->addWidget(w);
    ust->addStretch();
    l->addLayout(ust);

    qryOemFiyat = new db::RowSetModel(this);
    grdOemFiyat = new liste::Grid(QStringLiteral("grdOemFiyat"), this);
    liste::GridView* v = grdOemFiyatView = grdOemFiyat->view();
    v->setSourceModel(qryOemFiyat);
    TStilDeposu::Al(this)->GridaBagla(v);
    using K = liste::GridColumnKind;
    v->addColumn(QStringLiteral("Araç"), QStringLiteral("oem"), 110);
    v->addColumn(QStringLiteral("Oem Kodu"), QStringLiteral("oem_kodu"), 140);
    v->addColumn(QStringLiteral("Ürün Adı"), QStringLiteral("oem_adi"), 280);
    v->addColumn(QStringLiteral("Fiyatı"), QStringLiteral("oem_fiat"), 90, K::Money);
    v->addColumn(QStringLiteral("Birim"), QStringLiteral("OEM_BIRIM"), 60);
    v->addColumn(QStringLiteral("Güncelleme Tarihi"), QStringLiteral("OEM_TARIH"), 110, K::Text, QStringLiteral("dd.mm.yyyy"));
    l->addWidget(grdOemFiyat, 1);

    // One lambda serves both the button and Enter in the query box, so both take the same path
    // through HataSinirinda into btnOemBulClick.
    auto bul = [this] { HataSinirinda(this, [this] { btnOemBulClick(); }); };
    connect(btnOemBul, &QPushButton::clicked, this, bul);
    connect(edtOemSorgu, &QLineEdit::returnPressed, this, bul);
}

void TOemFiyatlarSayfasi::SayfaGosterildi()
{
    // Loads only once, and only after a successful login. The flag is set at the end of the
    // lambda, so a failed query leaves it false and the next showing tries again.
    if (araclarYuklendi_ || !context().GirisBasarili)
        return;
    HataSinirinda(this, [this] {
        db::Query q(*context().DataListeModul()->dbSirket, QString::fromUtf8(sql::reports::OemAraclari));
        const db::RowSet r = q.open();
        cmbOemArac->clear();
        // A blank first entry lets the search run with no make chosen; its empty text is then what
        // gets bound.
        cmbOemArac->addItem(QString());
        for (int i = 0; i < r.rowCount(); ++i)
            cmbOemArac->addItem(r.value(i, 0).toString());
        araclarYuklendi_ = true;
    });
}

void TOemFiyatlarSayfasi::btnOemBulClick()
{
    // OEM numbers are letters and digits: separators and pattern characters are left out, so what is
    // typed is always looked for as it stands ("contains").
    QString kod;
    // Example: typing "1K0-615 301.A" keeps "1K0615301A", and OEMDESEN becomes "%1K0615301A%".
    for (const QChar c : edtOemSorgu->text())
        if (c.isLetterOrNumber())
            kod += c;
    const QString arac = cmbOemArac->currentText();
    db::Query q(*context().DataListeModul()->dbSirket, QString::fromUtf8(sql::reports::OemFiyatlari));
    q.bind(QStringLiteral("OEM"), kod);
    q.bind(QStringLiteral("OEMDESEN"), QLatin1Char('%') + kod + QLatin1Char('%'));
    // The chosen make's text goes into both ARAC and ARACADI; the blank entry binds an empty
    // string to both.
    q.bind(QStringLiteral("ARAC"), arac);
    q.bind(QStringLiteral("ARACADI"), arac);
    // The model is given the whole new row set, so each search replaces the previous rows.
    qryOemFiyat->setRowSet(q.open());
}
