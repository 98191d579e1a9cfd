/*
 * Shows why one order failed to transfer and offers to queue it again. HataGster1Click checks the
 * queue's current row and passes its order number and reason to HataAciklamaGoster.
 * HataAciklamaGoster runs the window modally and reports whether "Tekrar Dene" succeeded. Only
 * that button accepts the window; "İptal" and closing the window reject it.
 */
#include "support/HataAciklama.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/sql/Support.h"
#include "db/Query.h"
#include "db/RowSet.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace support {

TfrmHataAciklama::TfrmHataAciklama(AppContext& ctx, int siparisNo, const QString& hataAciklamasi, QWidget* parent)
    : QDialog(parent), ctx_(ctx), siparisNo_(siparisNo)
{
    setObjectName(QStringLiteral("frmHataAciklama"));
    setWindowTitle(QStringLiteral("Hata Açıklama Ekranı"));
    setModal(true);
    setFixedSize(377, 340);

    memHATAACK = new QPlainTextEdit(this);
    memHATAACK->setObjectName(QStringLiteral("memHATAACK"));
    memHATAACK->setReadOnly(true);
    memHATAACK->setPlainText(hataAciklamasi);

    btnTekrarDene = new QPushButton(QStringLiteral("Tekrar Dene"), this);
    btnTekrarDene->setObjectName(QStringLiteral("btnTekrarDene"));
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));

    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(btnTekrarDene);
    alt->addWidget(btnIptal);
    auto* kok = new QVBoxLayout(this);
    kok->addWidget(memHATAACK, 1);
    kok->addLayout(alt);

    // The click is routed through HataSinirinda rather than connected directly. If the query
    // throws, accept is never reached, so the window stays open and the caller sees no success.
    connect(btnTekrarDene, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnTekrarDeneClick(); }); });
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmHataAciklama::btnTekrarDeneClick()
{
    TDataListeModul* dm = ctx_.DataListeModul();
    // Without a data module nothing is updated and the window stays open.
    if (!dm)
        return;
    // The order number is bound as a parameter, not pasted into the SQL.
    db::Query q(*dm->dbSirket, QString::fromUtf8(sql::support::SiparisTekrarDene));
    q.bind(QStringLiteral("SIPARIS_NO"), siparisNo_);
    q.execute();
    accept();
}

bool HataGster1Click(AppContext& ctx, QWidget* parent, const db::RowSet* qrySiparisKontrol, int satir)
{
    // Fails on a null or empty list or an out-of-range row, for example row -1 when the grid has
    // no current row.
    if (!qrySiparisKontrol || qrySiparisKontrol->isEmpty() || satir < 0 || satir >= qrySiparisKontrol->rowCount())
        return false;
    // Only rows whose ONAYLANMIS is exactly "X" have a reason to show. Other rows return false
    // without opening the window.
    if (qrySiparisKontrol->value(satir, QStringLiteral("ONAYLANMIS")).toString() != QLatin1String("X"))
        return false;
    return HataAciklamaGoster(ctx, parent, qrySiparisKontrol->value(satir, QStringLiteral("SIPARIS_NO")).toInt(),
                              qrySiparisKontrol->value(satir, QStringLiteral("HATAACK")).toString());
}

bool HataAciklamaGoster(AppContext& ctx, QWidget* parent, int siparisNo, const QString& hataAciklamasi)
{
    TfrmHataAciklama frm(ctx, siparisNo, hataAciklamasi, parent);
    // True only when btnTekrarDeneClick has run its update and accepted the window.
    return frm.exec() == QDialog::Accepted;
}

} // namespace support
