/*
 * Reads a user's column-settings record from the company database, turns it into visibility for
 * search-grid columns, basket-grid fields, the order-balance list and the rate controls of the
 * pnlIskonto panel, and offers a dialog to edit and save that record. KolonAyarOku fills a
 * TKolonAyarKaydi keyed by the flag names from KolonAyarBayraklari, and KolonAyarUygula walks the
 * kHedefler table and a warehouse rule to switch controls found by object name under a root
 * widget. GetGridValues chains the two and then applies rights. TfrmKolonAyar loads the same
 * record into tristate check rows on first show, and on "Kaydet" writes every row back before
 * calling the supplied re-apply callback.
 */
#include "search/KolonAyar.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/KontrolBul.h"
#include "core/Yetkiler.h"
#include "core/sql/ColumnSettings.h"
#include "ui/Grid.h"
#include "db/Query.h"
#include "db/Session.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Compared with TProgramUser::Plasiyermi; only this exact value selects the salesman statements
// and the login code instead of the customer code.
const QString kE = QStringLiteral("E");

// Which search-grid columns, basket-grid fields and panel controls each flag switches.
struct Hedef {
    const char* bayrak;
    const char* arama;      // search grid column (object name)
    const char* sepet[2];   // basket grid fields
    int oran;               // 1..7: the panel's rate field and caption; 0 none
};
// Each entry is handled the same way in KolonAyarUygula, so a flag can be wired to more controls
// by adding or extending an entry. Unused sepet slots are null and are skipped.
const Hedef kHedefler[] = {
    {"kl_resim", "grdAramaViewResim", {}, 0},
    {"kl_stok_kodu", "grdAramaViewstokkodu", {}, 0},
    {"kl_stok_adi", "grdAramaViewStokAdi", {}, 0},
    {"kl_marka", "grdAramaViewMarka", {}, 0},
    {"kl_arac", "grdAramaViewArac", {}, 0},
    {"kl_TedarikciDurum", "grdAramaViewFabrikaStok", {"TSTOKDURUM"}, 0},
    {"kl_birim", "grdAramaViewBirim", {"olcu_br1"}, 0},
    {"kl_min_siparisadet", "grdAramaViewMinSipAdet", {}, 0},
    {"KL_KOLIADEDI", "grdAramaViewKoliAdet", {}, 0},
    {"kl_liste_fiyati", "grdAramaViewListeFiyati", {"Liste_fiat"}, 0},
    {"kl_kampanya_fiyati", "grdAramaViewKampanyaFiyati", {}, 0},
    {"kl_isk1", "grdAramaViewIsk1", {"ORAN1"}, 1},
    {"kl_isk2", "grdAramaViewIsk2", {"ORAN2"}, 2},
    {"kl_isk3", "grdAramaViewIsk3", {"ORAN3"}, 3},
    {"kl_isk4", "grdAramaViewIsk4", {"ORAN4"}, 4},
    {"kl_isk5", "grdAramaViewIsk5", {"ORAN5"}, 5},
    {"kl_isk6", "grdAramaViewIsk6", {"ORAN6"}, 6},
    {"kl_isk7", "grdAramaViewIsk7", {"ORAN7"}, 7},
    {"kl_ureticikodu", "grdAramaViewUreticiKodu", {"uretici_kodu"}, 0},
    {"kl_net_maliyet", "grdAramaViewNetMaliyet", {"NETMALIYET"}, 0},
    {"kl_kdv_dahil_net_maliyet", "grdAramaViewKDVDahilMaliyet", {"KDVNETMALIYET", "KDVLINETTOPLAM"}, 0},
    {"kl_sizin_fiyatiniz", "grdAramaViewSizinFiat", {}, 0},
    {"kl_isk_fiat", "grdAramaViewIskFiat", {}, 0},
    {"kl_muadil", "grdAramaViewmuadil", {}, 0},
    {"kl_tamamlayici", "grdAramaViewtamamlayici", {}, 0},
    {"kl_rafkodu", "grdAramaViewRafKodu", {"raf_kodu"}, 0},
    {"kl_kampanya", "grdAramaViewKampanya", {}, 0},
    {"kl_stoknot", "grdAramaViewStokNot", {}, 0},
    {"kl_dovizfiat", "grdAramaViewDovizFiat", {}, 0},
    {"kl_doviztipi", "grdAramaViewDovizTipi", {}, 0},
};

// The grids outside the search page the record also switches.
const char* const kSepetGrid = "grdSepetView";
// Only its STOK_BAKIYE field is switched, and it follows the kl_bakiye flag.
const char* const kSiparisBakiyeGrid = "grdSiparisBakiyeView";

// Returns null when the view is not under kok or has no column for the field, so callers can pass
// the result straight to goster.
liste::GridColumn* gridKolonu(QWidget* kok, const char* view, const QString& field)
{
    auto* v = kok->findChild<liste::GridView*>(QString::fromLatin1(view));
    return v ? v->columnByField(field) : nullptr;
}

// The null check lets lookups of grids or pages that are not built yet pass through silently.
void goster(liste::GridColumn* c, bool gorunur)
{
    if (c)
        c->setVisible(gorunur);
}

void goster(QWidget* w, bool gorunur)
{
    if (w)
        w->setVisible(gorunur);
}

// The check rows of the settings window in their order: flag and caption.
struct SatirTanimi {
    const char* alan;
    const char* baslik;
};
// The order here is the row order of the settings window. kl_stok_durumu and kl_bakiye are rows
// here but have no kHedefler entry, because the warehouse rule in KolonAyarUygula handles them.
const SatirTanimi kSatirlar[] = {
    {"kl_resim", "Resim"},
    {"kl_stok_kodu", "Stok Kodu"},
    {"kl_stok_adi", "Ürün Adı"},
    {"kl_marka", "Marka"},
    {"kl_arac", "Araç"},
    {"kl_ureticikodu", "Üretici Kodu"},
    {"kl_muadil", "Muadil"},
    {"kl_stoknot", "Stok Not"},
    {"kl_tamamlayici", "Tamamlayıcı "},
    {"kl_birim", "Birim"},
    {"kl_min_siparisadet", "Min Sip. Adet"},
    {"KL_KOLIADEDI", "Koli Adet"},
    {"kl_stok_durumu", "Stok Durumu"},
    {"kl_bakiye", "Bakiye"},
    {"kl_kampanya", "Kampanya"},
    {"kl_liste_fiyati", "Liste Fiyatı"},
    {"kl_kampanya_fiyati", "Kampanya Fiyatı"},
    {"kl_dovizfiat", "Döviz Fiyatı"},
    {"kl_doviztipi", "Döviz Tipi"},
    {"kl_isk1", "İsk1"},
    {"kl_isk2", "İsk2"},
    {"kl_isk3", "İsk3"},
    {"kl_isk4", "İsk1"},
    {"kl_isk5", "Kmp"},
    {"kl_isk6", "İsk6"},
    {"kl_isk7", "İsk7"},
    {"kl_net_maliyet", "Net Maliyet"},
    {"kl_kdv_dahil_net_maliyet", "KDV Dahil Net Maliyet"},
    {"kl_sizin_fiyatiniz", "Sizin Fiyatınız"},
    {"kl_isk_fiat", "İsk. Fiyat"},
    {"kl_rafkodu", "Raf Kodu"},
};

// Builds one of the two multiplier fields, which show two decimals with grouped thousands in the
// Turkish locale and accept values between minus and plus one billion.
QDoubleSpinBox* carpanKutusu(const QString& name, QWidget* parent)
{
    auto* n = new QDoubleSpinBox(parent);
    n->setObjectName(name);
    // ",0.00;-,0.00" with the Turkish separators.
    QLocale tr(QLocale::Turkish, QLocale::Turkey);
    tr.setNumberOptions(QLocale::DefaultNumberOptions);
    n->setLocale(tr);
    n->setGroupSeparatorShown(true);
    n->setDecimals(2);
    n->setRange(-1e9, 1e9);
    n->setAlignment(Qt::AlignRight);
    return n;
}

} // namespace

// Built once on first call and shared afterwards, so every caller sees the same list and order.
const QStringList& KolonAyarBayraklari()
{
    static const QStringList alanlar = [] {
        // The first seven characters of the field-list statement are cut off, the rest is trimmed
        // and split at commas. The three non-flag fields are then removed, so only check-row flags
        // remain.
        QStringList l = QString::fromUtf8(sql::columns::GetGridValuesAlanlar).mid(7).trimmed().split(QLatin1Char(','));
        l.removeAll(QStringLiteral("kl_baslik"));
        l.removeAll(QStringLiteral("kl_carpan"));
        l.removeAll(QStringLiteral("kl_iskcarpan"));
        return l;
    }();
    return alanlar;
}

// On a missing row the record comes back with Var false and no flags; Bayrak then reads 0 for
// every flag, so every switched column hides.
TKolonAyarKaydi KolonAyarOku(db::Session& s, const TProgramUser& u)
{
    // The code is bound, never put into the text.
    const bool plasiyer = u.Plasiyermi == kE;
    // Two statements share one bound parameter name, so the same bind line serves both.
    db::Query q(s, QString::fromUtf8(plasiyer ? sql::columns::GetGridValuesPlasiyer : sql::columns::GetGridValuesCari));
    q.bind(QStringLiteral("kodu"), plasiyer ? u.KullaniciKodu : u.CariKodu);
    db::RowSet r = q.open();
    TKolonAyarKaydi k;
    if (!r.first())
        return k;
    k.Var = true;
    k.kl_baslik = r.asString(QStringLiteral("kl_baslik"));
    k.kl_carpan = r.asDouble(QStringLiteral("kl_carpan"));
    k.kl_iskcarpan = r.asDouble(QStringLiteral("kl_iskcarpan"));
    // Keys are stored in lower case because Bayrak lowercases its lookup, which makes flag names
    // case-insensitive.
    for (const QString& alan : KolonAyarBayraklari())
        k.Bayraklar.insert(alan.toLower(), r.asInt(alan));
    return k;
}

// A null root does nothing. Every control is looked up by name, so missing ones are skipped
// instead of failing.
void KolonAyarUygula(QWidget* kok, const TKolonAyarKaydi& kayit, const TProperties& p)
{
    if (!kok)
        return;
    // Takes the your-price caption from the record as-is, so a missing record gives the column an
    // empty caption.
    if (auto* c = kontrol::Bul<liste::GridColumn>(kok, QStringLiteral("grdAramaViewSizinFiat")))
        c->setCaption(kayit.kl_baslik);

    QWidget* panel = kok->findChild<QWidget*>(QStringLiteral("pnlIskonto"));
    // Indexed by rate number 1..7; slot 0 is never written. Rates whose flags are absent stay
    // false and count as hidden for the panel rows below.
    bool oranGorunur[8] = {};
    for (const Hedef& h : kHedefler) {
        const bool g = kayit.Gosterir(QString::fromLatin1(h.bayrak));
        kontrol::Gorunur(kok, QString::fromLatin1(h.arama), g);
        for (const char* alan : h.sepet) {
            if (alan)
                goster(gridKolonu(kok, kSepetGrid, QString::fromLatin1(alan)), g);
        }
        // Each rate flag also switches its rate field edtOranN and a caption label in the panel,
        // but only when the panel exists.
        if (h.oran > 0) {
            oranGorunur[h.oran] = g;
            if (panel) {
                goster(panel->findChild<QWidget*>(QStringLiteral("edtOran%1").arg(h.oran)), g);
                // Rates 1..3 use the general labels and rates 4..7 the row labels renumbered from
                // 1; for example rate 5 maps to lblSatir2.
                const QString etiket = h.oran <= 3 ? QStringLiteral("lblGenel%1").arg(h.oran)
                                                   : QStringLiteral("lblSatir%1").arg(h.oran - 3);
                goster(panel->findChild<QWidget*>(etiket), g);
            }
        }
    }

    // Warehouse rule: the warehouse count decides how many status and balance columns show.
    const int depo = p.StokDurum;
    // Shows the first of three columns when the flag is on. The second shows only with more than
    // one warehouse, and the third only with exactly three. For example, StokDurum 2 with the flag
    // on shows columns 0 and 1 and hides 2; with the flag off all three hide whatever the count.
    auto depoKurali = [&](const QString& bayrak, const char* const arama[3], const char* const sepet[3]) {
        const bool g = kayit.Gosterir(bayrak);
        // A warehouse count above three shows only the first two columns, because the third needs
        // exactly three.
        const bool goruns[3] = {g, g && depo > 1, g && depo == 3};
        for (int i = 0; i < 3; ++i) {
            kontrol::Gorunur(kok, QString::fromLatin1(arama[i]), goruns[i]);
            goster(gridKolonu(kok, kSepetGrid, QString::fromLatin1(sepet[i])), goruns[i]);
        }
        return g;
    };
    const char* const durumArama[3] = {"grdAramaViewStokDurumu", "grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2"};
    const char* const durumSepet[3] = {"stok_durum", "stok_durum1", "stok_durum2"};
    depoKurali(QStringLiteral("kl_stok_durumu"), durumArama, durumSepet);
    const char* const bakiyeArama[3] = {"grdAramaViewBakiye", "grdAramaViewBakiye1", "grdAramaViewBakiye2"};
    const char* const bakiyeSepet[3] = {"STOK_BAKIYE", "STOK_BAKIYE1", "STOK_BAKIYE2"};
    // The returned flag, not the warehouse count, decides the single balance column of the
    // order-balance list.
    const bool bakiye = depoKurali(QStringLiteral("kl_bakiye"), bakiyeArama, bakiyeSepet);
    goster(gridKolonu(kok, kSiparisBakiyeGrid, QStringLiteral("STOK_BAKIYE")), bakiye);

    // The product-info panel's rate rows go when none of their rates shows.
    if (panel) {
        // Rate 7 is left out of both groups, so it only switches its own field and label, never a
        // panel row.
        const bool genel = oranGorunur[1] || oranGorunur[2] || oranGorunur[3];
        const bool satir = oranGorunur[4] || oranGorunur[5] || oranGorunur[6];
        goster(panel->findChild<QWidget*>(QStringLiteral("pnlGenel1")), genel);
        goster(panel->findChild<QWidget*>(QStringLiteral("pnlGenel2")), genel);
        goster(panel->findChild<QWidget*>(QStringLiteral("pnlSatir1")), satir);
        goster(panel->findChild<QWidget*>(QStringLiteral("pnlSatir2")), satir);
    }

    // Points.
    kontrol::Gorunur(kok, QStringLiteral("grdAramaViewPuan"), p.PuanUygulamasi);
    // The points tab and column follow the program properties, not the user's record.
    kontrol::Gorunur(kok, QStringLiteral("tabPuan"), p.PuanUygulamasi);
    kontrol::Gorunur(kok, QStringLiteral("grdAramaViewPuanDeger"), p.PuanDeger);
}

// Does nothing without a data module or company session. That leaves every control as it was
// instead of hiding all of them, which an empty record would do.
void GetGridValues(AppContext& ctx, QWidget* kok)
{
    TDataListeModul* dm = ctx.DataListeModul();
    if (!dm || !dm->dbSirket)
        return;
    // Rights must come after the flags: applied first, they could be undone by a flag that shows a
    // column.
    KolonAyarUygula(kok, KolonAyarOku(*dm->dbSirket, ctx.ProgramUser()), ctx.Properties());
    // The user's own flags never bring back what the customer's rights hide.
    YetkileriUygula(ctx, kok);
}

// ---------------------------------------------------------------------------------------------
// TfrmKolonAyar

TfrmKolonAyar::TfrmKolonAyar(AppContext& ctx, std::function<void()> getGridValues, QWidget* parent)
    : QDialog(parent), ctx_(ctx), getGridValues_(std::move(getGridValues))
{
    // The object name is kept stable because the constructor and the rights code find controls by
    // name.
    setObjectName(QStringLiteral("frmKolonAyar"));
    setWindowTitle(QStringLiteral("Ayarlar"));
    // The dialog is not deleted on close, so an instance can be shown again. showEvent loads the
    // record only on the first show, so a reopened instance keeps its last state.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* v = new QVBoxLayout(this);

    auto* alanlar = new QWidget;
    alanlar->setObjectName(QStringLiteral("grdAlanlar"));
    auto* g = new QGridLayout(alanlar);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(2);
    g->setColumnStretch(0, 1);
    int i = 0;
    for (const SatirTanimi& t : kSatirlar) {
        Satir s;
        s.alan = QString::fromLatin1(t.alan);
        s.etiket = new QLabel(QString::fromUtf8(t.baslik), alanlar);
        s.etiket->setObjectName(QStringLiteral("lbl_") + s.alan);
        s.kutu = new QCheckBox(alanlar);
        s.kutu->setObjectName(s.alan);
        // A row without a record keeps its declared 2, shown as undecided.
        s.kutu->setTristate(true);
        // The undecided state stays until FormShow finds a record. Deger then reports the row's
        // stored value, 2 by default, so saving without a record writes 2 for untouched rows.
        s.kutu->setCheckState(Qt::PartiallyChecked);
        // Runs after Qt has moved the state on. A tristate box cycles unchecked, undecided,
        // checked, so a click from unchecked lands on undecided and is pushed to checked here.
        connect(s.kutu, &QCheckBox::clicked, s.kutu, [k = s.kutu] {
            // A click decides: checked or unchecked, never back to undecided.
            k->setTristate(false);
            if (k->checkState() == Qt::PartiallyChecked)
                k->setCheckState(Qt::Checked);
        });
        g->addWidget(s.etiket, i, 0);
        g->addWidget(s.kutu, i, 1);
        // Each Satir is copied into the vector; it holds only pointers to widgets parented to
        // alanlar, and SatirBul returns pointers into this vector.
        satirlar_.push_back(s);
        ++i;
    }
    auto* kaydir = new QScrollArea(this);
    kaydir->setWidget(alanlar);
    kaydir->setWidgetResizable(true);
    kaydir->setMinimumHeight(420);
    v->addWidget(kaydir, 1);

    auto* grp = new QGroupBox(QStringLiteral("Sizin Fiyatınız"), this);
    grp->setObjectName(QStringLiteral("grpSizinFiyat"));
    auto* f = new QGridLayout(grp);
    edtBaslik = new QLineEdit(grp);
    edtBaslik->setObjectName(QStringLiteral("edtBaslik"));
    numCarpan = carpanKutusu(QStringLiteral("numCarpan"), grp);
    numIskCarpan = carpanKutusu(QStringLiteral("numIskCarpan"), grp);
    f->addWidget(new QLabel(QStringLiteral("Başlık Adı"), grp), 0, 0);
    f->addWidget(edtBaslik, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Çarpan"), grp), 1, 0);
    f->addWidget(numCarpan, 1, 1);
    f->addWidget(new QLabel(QStringLiteral("İsk. Çarpan"), grp), 2, 0);
    f->addWidget(numIskCarpan, 2, 1);
    v->addWidget(grp);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    btnSepeteEkle = new QPushButton(QStringLiteral("Kaydet"), this);
    btnSepeteEkle->setObjectName(QStringLiteral("btnSepeteEkle"));
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    dugmeler->addWidget(btnSepeteEkle);
    dugmeler->addWidget(btnIptal);
    v->addLayout(dugmeler);
    // On an error the window stays open with the user's choices; the program's error hook reports it.
    connect(btnSepeteEkle, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnSepeteEkleClick(); }); });
    // Cancel only closes. Nothing is written and the grids are not re-applied.
    connect(btnIptal, &QPushButton::clicked, this, &TfrmKolonAyar::btnIptalClick);
    resize(330, 640);
}

// The match ignores case, so a flag name from the statement matches its row whatever its
// capitalization. The first match wins.
const TfrmKolonAyar::Satir* TfrmKolonAyar::SatirBul(const QString& alan) const
{
    for (const Satir& s : satirlar_) {
        if (s.alan.compare(alan, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

// An unknown flag gives 2, and a hidden row gives its loaded value, so saving cannot change a flag
// the user was not offered. An undecided box also falls back to the loaded value.
int TfrmKolonAyar::Deger(const QString& alan) const
{
    const Satir* s = SatirBul(alan);
    if (!s)
        return 2;
    if (s->etiket->isHidden())
        return s->deger;
    switch (s->kutu->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::Unchecked:
        return 0;
    default:
        return s->deger;
    }
}

// The guard makes FormShow, with its database read, run once per dialog instance rather than on
// every show.
void TfrmKolonAyar::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!gosterildi_) {
        gosterildi_ = true;
        FormShow();
    }
}

void TfrmKolonAyar::FormShow()
{
    // Set here too, so calling FormShow directly also stops showEvent from loading the record a
    // second time.
    gosterildi_ = true;
    const TProperties& p = ctx_.Properties();
    // The rate captions are applied before the record is read, so they appear even when there is
    // no session or no record.
    const QString oranBasliklari[7] = {p.IskKolon1, p.IskKolon2, p.IskKolon3, p.IskKolon4,
                                       p.IskKolon5, p.IskKolon6, p.IskKolon7};
    for (int i = 0; i < 7; ++i) {
        const Satir* s = SatirBul(QStringLiteral("kl_isk%1").arg(i + 1));
        // An empty setting keeps the row's own caption rather than a blank one.
        if (s && !oranBasliklari[i].isEmpty())
            s->etiket->setText(oranBasliklari[i]);
    }

    // Without a session the rows stay undecided, and a later save skips the write but still
    // re-applies the grids.
    TDataListeModul* dm = ctx_.DataListeModul();
    if (!dm || !dm->dbSirket)
        return;
    const TProgramUser& u = ctx_.ProgramUser();
    const bool plasiyer = u.Plasiyermi == kE;
    db::Query q(*dm->dbSirket,
                QString::fromUtf8(plasiyer ? sql::columns::KolonAyarPlasiyer : sql::columns::KolonAyarCari));
    q.bind(QStringLiteral("kodu"), plasiyer ? u.KullaniciKodu : u.CariKodu);
    db::RowSet r = q.open();
    // No record leaves the title and multipliers at their initial values and every row undecided.
    if (!r.first())
        return;
    edtBaslik->setText(r.asString(QStringLiteral("kl_baslik")));
    numCarpan->setValue(r.asDouble(QStringLiteral("kl_carpan")));
    numIskCarpan->setValue(r.asDouble(QStringLiteral("kl_iskcarpan")));
    for (Satir& s : satirlar_) {
        // The loaded value is kept in deger so that hidden rows, and undecided ones through Deger,
        // save back what was read.
        s.deger = r.asInt(s.alan);
        s.kutu->setTristate(false);
        s.kutu->setChecked(s.deger == 1);
        // 2: the user may not change it; the row goes and keeps its value.
        const bool gizli = s.deger == 2;
        // The label's hidden state is what Deger tests, so label and box must be hidden together.
        s.etiket->setHidden(gizli);
        s.kutu->setHidden(gizli);
    }
}

// The write is skipped without a session, but the re-apply callback still runs and the dialog
// still accepts.
void TfrmKolonAyar::btnSepeteEkleClick()
{
    TDataListeModul* dm = ctx_.DataListeModul();
    if (dm && dm->dbSirket) {
        const TProgramUser& u = ctx_.ProgramUser();
        const bool plasiyer = u.Plasiyermi == kE;
        db::Query q(*dm->dbSirket, QString::fromUtf8(plasiyer ? sql::columns::KolonAyarKaydetPlasiyer
                                                              : sql::columns::KolonAyarKaydetCari));
        // A null text is replaced by an empty string so the title is written as empty rather than
        // as a null value.
        q.bind(QStringLiteral("kl_baslik"), edtBaslik->text().isNull() ? QStringLiteral("") : edtBaslik->text());
        q.bind(QStringLiteral("kl_carpan"), numCarpan->value());
        q.bind(QStringLiteral("kl_iskcarpan"), numIskCarpan->value());
        // Every row is bound under its flag name through Deger, so hidden rows write their loaded
        // value back.
        for (const Satir& s : satirlar_)
            q.bind(s.alan, Deger(s.alan));
        q.bind(QStringLiteral("kod"), plasiyer ? u.KullaniciKodu : u.CariKodu);
        q.execute();
    }
    // Re-applies the saved flags to the open grids. An empty callback only skips that step.
    if (getGridValues_)
        getGridValues_();
    accept();
}

void TfrmKolonAyar::btnIptalClick()
{
    reject();
}
