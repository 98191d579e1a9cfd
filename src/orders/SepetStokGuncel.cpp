/*
 * Shows a modal dialog that edits one order line, taken from one row of a RowSet, and writes its
 * quantity and six discounts back through qrySiparisSatirUpdate. The constructor reads every value
 * from the row once and keeps only the line's inckeyno. btnGuncelleClick uses that key and the
 * spin boxes' values to write the line. The dialog closes with accept only after a successful
 * write, so a caller can reload its rows on Accepted.
 */
#include "orders/SepetStokGuncel.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/sql/Orders.h"
#include "core/util/Format.h"
#include "db/Query.h"
#include "db/RowSet.h"
#include "db/Session.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QLineEdit* salt(QWidget* p, const char* ad, const QString& deger)
{
    auto* e = new QLineEdit(deger, p);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    return e;
}

// The spin box's range is 0 to en; a starting value outside that range is held to the nearest
// limit.
QSpinBox* sayi(QWidget* p, const QString& ad, int en, int deger)
{
    auto* s = new QSpinBox(p);
    s->setObjectName(ad);
    s->setRange(0, en);
    s->setValue(deger);
    return s;
}

} // namespace

TfrmSepetStokGuncel::TfrmSepetStokGuncel(AppContext& ctx, const db::RowSet& l, int row, QWidget* parent)
    : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmSepetStokGuncel"));
    setWindowTitle(QStringLiteral("Stok Güncelleme"));
    setModal(true);
    auto v = [&](const char* ad) { return l.value(row, QString::fromLatin1(ad)); };
    // The row's key, needed later by the update; the row itself is not kept.
    fIncKeyNo = v("inckeyno").toInt();

    auto* form = new QFormLayout;
    edtStokKodu = salt(this, "edtStokKodu", v("stok_kodu").toString());
    edtStokAdi = salt(this, "edtStokAdi", v("stok_adi").toString());
    edtBrutFiyat = salt(this, "edtBrutFiyat", liste::format::FormatFloat(QStringLiteral(",0.00;-,0.00"), v("brutfiyat").toDouble()));
    edtStokBakiye = salt(this, "edtStokBakiye", liste::format::FormatFloat(QStringLiteral(",0.;-,0."), v("stok_bakiye").toDouble()));
    edtKoliAdedi = salt(this, "edtKoliAdedi", QString::number(v("br1_payda").toInt()));
    // Quantities are rounded to whole numbers, for example 2.6 to 3, and can range from 0 to
    // 999999.
    edtMiktar = sayi(this, QStringLiteral("edtMiktar"), 999999, qRound(v("miktar").toDouble()));
    form->addRow(QStringLiteral("Stok Kodu"), edtStokKodu);
    form->addRow(QStringLiteral("Ürün Adı"), edtStokAdi);
    form->addRow(QStringLiteral("Brüt Fiyatı"), edtBrutFiyat);
    form->addRow(QStringLiteral("Stok Bakiye"), edtStokBakiye);
    form->addRow(QStringLiteral("Koli Adedi"), edtKoliAdedi);
    form->addRow(QStringLiteral("Miktar"), edtMiktar);
    // When the properties forbid discount changes, the six discount boxes are shown but disabled,
    // and their unchanged values are still written on update.
    const bool kilitli = ctx.Properties().SiparisIskontoDegistiremesin;
    for (int i = 0; i < 6; ++i) {
        // Discounts are read from isk1 to isk6, rounded and held between 0 and 100.
        edtIsk[i] = sayi(this, QStringLiteral("edtIsk%1").arg(i + 1), 100,
                         qRound(l.value(row, QStringLiteral("isk%1").arg(i + 1)).toDouble()));
        edtIsk[i]->setEnabled(!kilitli);
        form->addRow(QStringLiteral("İsk %1").arg(i + 1), edtIsk[i]);
    }
    btnGuncelle = new QPushButton(QStringLiteral("Güncelle"), this);
    btnGuncelle->setObjectName(QStringLiteral("btnGuncelle"));
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    connect(btnGuncelle, &QPushButton::clicked, this, &TfrmSepetStokGuncel::btnGuncelleClick);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    auto* butonlar = new QHBoxLayout;
    butonlar->addStretch();
    butonlar->addWidget(btnGuncelle);
    butonlar->addWidget(btnIptal);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(form);
    ana->addLayout(butonlar);
}

void TfrmSepetStokGuncel::btnGuncelleClick()
{
    db::Session& s = *ctx_.DataListeModul()->dbSirket;
    // Commits or rolls back only when no transaction was open before, so an outer caller's
    // transaction is left for that caller to finish.
    const bool kendiIslemi = !s.inTransaction();
    try {
        s.beginTransaction();
        db::Query q(s, QString::fromUtf8(sql::orders::qrySiparisSatirUpdate));
        q.bind(QStringLiteral("miktar"), edtMiktar->value());
        for (int i = 0; i < 6; ++i)
            q.bind(QStringLiteral("ISK%1").arg(i + 1), edtIsk[i]->value());
        q.bind(QStringLiteral("inckeyno"), fIncKeyNo);
        q.execute();
        if (kendiIslemi)
            s.commit();
    } catch (const std::exception&) {
        if (kendiIslemi)
            s.rollback();
        ctx_.MesajGoster(QStringLiteral("İşlem Tamamlanamadı.."), util::mtDikkat);
        return;
    }
    accept();
}
