#include "basket/SepetSayfasi.h"

#include "basket/CariSecim.h"
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/MusteriYukle.h"
#include "core/RadioGrup.h"
#include "core/sql/Basket.h"
#include "core/sql/Customer.h"
#include "ui/GridCardView.h"
#include "core/util/Metin.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr const char* kTutarBicimi = ",0.00;-,0.00";

} // namespace

TSepetSayfasi::TSepetSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabSepet"), parent)
{
    auto* ana = new QHBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);

    pnlCari = new QWidget(this);
    pnlCari->setObjectName(QStringLiteral("pnlCari"));
    pnlCari->setFixedWidth(250);
    auto* panel = new QVBoxLayout(pnlCari);
    panel->setContentsMargins(2, 2, 2, 2);
    auto* filtre = new QHBoxLayout;
    auto dugme = [this, filtre](const char* ad, const char* baslik) {
        auto* b = new QToolButton(pnlCari);
        b->setObjectName(QString::fromLatin1(ad));
        b->setText(QString::fromUtf8(baslik));
        b->setProperty("Tag", 0);
        filtre->addWidget(b);
        return b;
    };
    btnTumCari = dugme("btnTumCari", "Tümü");
    btnSepetCari = dugme("btnSepetCari", "Sepet");
    btnOnlineCari = dugme("btnOnlineCari", "Online");
    panel->addLayout(filtre);
    auto* ara = new QHBoxLayout;
    edtSepetCari = new QLineEdit(pnlCari);
    edtSepetCari->setObjectName(QStringLiteral("edtSepetCari"));
    ara->addWidget(edtSepetCari, 1);
    btnAraCari = new QToolButton(pnlCari);
    btnAraCari->setObjectName(QStringLiteral("btnAraCari"));
    btnAraCari->setText(QStringLiteral("Ara"));
    btnAraCari->setProperty("Tag", 0);
    ara->addWidget(btnAraCari);
    panel->addLayout(ara);

    cvPersons = new liste::GridCardView(pnlCari);
    cvPersons->setObjectName(QStringLiteral("cvPersons"));
    cvPersons->addRow(QStringLiteral("Cari Kod"), QStringLiteral("CARI_KOD"));
    cvPersons->addRow(QStringLiteral("Cari İsim"), QStringLiteral("CARI_ISIM"));
    cvPersons->addRow(QStringLiteral("Koşul Kodu"), QStringLiteral("Kosul_Kodu"));
    cvPersons->addRow(QStringLiteral("Bakiye"), QStringLiteral("BAKIYE"), QString::fromLatin1(kTutarBicimi));
    cvPersons->addRow(QStringLiteral("Vadesi Geçmiş"), QStringLiteral("GECIKME"), QString::fromLatin1(kTutarBicimi));
    cvPersons->setCardWidth(230);
    solPanel_ = new db::RowSetModel(this);
    cvPersons->setSourceModel(solPanel_);
    panel->addWidget(cvPersons, 1);
    pnlCari->hide();
    ana->addWidget(pnlCari);

    auto* sepet = new QVBoxLayout;
    sepet->addStretch(1);
    rdoSevkiyatYeri = new TRadioGrup(QStringLiteral("Sevkiyat Yeri"), this);
    rdoSevkiyatYeri->setObjectName(QStringLiteral("rdoSevkiyatYeri"));
    rdoSevkiyatYeri->hide();
    sepet->addWidget(rdoSevkiyatYeri);
    ana->addLayout(sepet, 1);

    connect(btnTumCari, &QToolButton::clicked, this, &TSepetSayfasi::btnTumCariClick);
    connect(btnSepetCari, &QToolButton::clicked, this, &TSepetSayfasi::btnSepetCariClick);
    connect(btnOnlineCari, &QToolButton::clicked, this, &TSepetSayfasi::btnOnlineCariClick);
    connect(btnAraCari, &QToolButton::clicked, this, &TSepetSayfasi::btnAraCariClick);
    connect(edtSepetCari, &QLineEdit::returnPressed, this, &TSepetSayfasi::btnAraCariClick);
    connect(cvPersons, &liste::GridCardView::cardDoubleClicked, this, &TSepetSayfasi::cvPersonsDblClick);
}

bool TSepetSayfasi::SepetteUrunVar()
{
    try {
        TDataListeModul* dm = context().DataListeModul();
        if (!dm || !dm->dbSirket->isOpen())
            return false;
        const TProgramUser& user = context().ProgramUser();
        db::Query sp = sql::prepare(*dm->dbSirket, sql::basket::spSepet);
        sp.setParameter(QStringLiteral("@CARIKOD"), user.CariKodu);
        sp.setParameter(QStringLiteral("@PLASIYERMI"), user.Plasiyermi);
        sp.setParameter(QStringLiteral("@PLASIYERKODU"), user.PlasiyerKodu);
        sp.setParameter(QStringLiteral("@TERMINALNO"), user.TerninalNo);
        sp.setParameter(QStringLiteral("@TUMU"), true);
        for (const char* out : {"@BRUTTUTAR", "@SATIRISK", "@TOPLAMISK", "@KDV"})
            sp.setParameter(QString::fromLatin1(out), 0.0);
        return !sp.open().isEmpty();
    } catch (...) {
        return false;
    }
}

void TSepetSayfasi::SayfaGosterildi()
{
    if (context().ProgramUser().Plasiyermi != QLatin1String("E"))
        return;
    HataSinirinda(this, [this] { HizliCariListele(); });
}

void TSepetSayfasi::SepetYenile()
{
    // The basket lines come with the basket itself; nothing is shown here yet.
}

TSepetSayfasi::HizliFiltre TSepetSayfasi::hizliFiltre() const
{
    if (btnSepetCari->property("Tag").toInt() == 1)
        return HizliFiltre::Sepet;
    if (btnOnlineCari->property("Tag").toInt() == 1)
        return HizliFiltre::Online;
    if (btnAraCari->property("Tag").toInt() == 1)
        return HizliFiltre::Ara;
    return HizliFiltre::Tumu;
}

void TSepetSayfasi::etiketle(QToolButton* aktif)
{
    for (QToolButton* b : {btnSepetCari, btnOnlineCari, btnAraCari})
        b->setProperty("Tag", b == aktif ? 1 : 0);
}

void TSepetSayfasi::btnTumCariClick()
{
    etiketle(nullptr);
    HataSinirinda(this, [this] { HizliCariListele(); });
}

void TSepetSayfasi::btnSepetCariClick()
{
    etiketle(btnSepetCari);
    HataSinirinda(this, [this] { HizliCariListele(); });
}

void TSepetSayfasi::btnOnlineCariClick()
{
    etiketle(btnOnlineCari);
    HataSinirinda(this, [this] { HizliCariListele(); });
}

void TSepetSayfasi::btnAraCariClick()
{
    if (edtSepetCari->text().isEmpty())
        return;
    etiketle(btnAraCari);
    HataSinirinda(this, [this] { HizliCariListele(); });
}

void TSepetSayfasi::HizliCariListele()
{
    AppContext& ctx = context();
    if (!ctx.Properties().SepetRehber_HizliCari)
        return;
    using F = sql::customer::HizliCariFiltre;
    F f = F::Tumu;
    switch (hizliFiltre()) {
    case HizliFiltre::Tumu: f = F::Tumu; break;
    case HizliFiltre::Sepet: f = F::Sepet; break;
    case HizliFiltre::Online: f = F::Online; break;
    case HizliFiltre::Ara: f = F::Ara; break;
    }
    // The typed text is a bound value, never part of the statement.
    const sql::BuiltSql b = sql::customer::hizliCariListele(f, util::TrKarakterCevir(edtSepetCari->text()),
                                                            ctx.ProgramUser().PlasiyerCariKisit,
                                                            ctx.Properties().Vade_GecmisGun, ctx.Properties().KDatabase);
    solPanel_->setRowSet(db::RowSet());
    qrySolPanelSql_ = b.text;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto imlec = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    db::Query q(*ctx.DataListeModul()->dbSirket, b.text);
    sql::bindAll(q, b);
    solPanel_->setRowSet(q.open());
}

void TSepetSayfasi::cvPersonsDblClick(int card)
{
    if (card < 0 || card >= cvPersons->cardCount())
        return;
    AppContext& ctx = context();
    const QString kod = cvPersons->value(card, QStringLiteral("CARI_KOD")).toString();
    HataSinirinda(this, [&] {
        MusteriYukle(ctx, kod, 1);
        CariHareketTemizle(window());
        KilitMesajlari(ctx);
    });
}

const db::RowSet& TSepetSayfasi::qrySolPanel() const
{
    return solPanel_->rowSet();
}
