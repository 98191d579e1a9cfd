/*
 * Adds one product to the current customer's basket. SiparisEkle resets and loads the shared
 * StokBilgi, asks its warning and open-order questions, and refuses a zero list price. It then
 * builds TfrmSiparisEkle and fills its price and stock-state boxes before FormShow and exec. The
 * dialog checks the quantity and discount, may round the quantity up to whole cartons, and writes
 * through SepetSatiriYaz, which inserts or updates the line. SiparisBakiyeSepeteEkle uses the same
 * writer inside one transaction with a cancel record. FormShow, the checks and the write all read
 * ctx's StokBilgi, so it must be loaded before the dialog is readied.
 */
#include "basket/SiparisEkle.h"

#include "basket/TutarKutusu.h"
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/sql/Basket.h"
#include "core/sql/Orders.h"
#include "core/sql/StockInfo.h"
#include "core/util/Format.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Session.h"
#include "ui/GridIcons.h"

#include <QComboBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kFiyatBicimi = QStringLiteral(",0.00 TL;-,0.00 TL");
const QString kKirmizi = QStringLiteral("background-color: red; color: white;");

// Every basket read and write of this file goes through the company session returned here.
db::Session& oturum(AppContext& ctx)
{
    return SirketOturumu(ctx);
}

// Binds the user columns that both the insert and the update statements share, so both record the
// same writer and terminal.
void kullaniciAlanlari(AppContext& ctx, db::Query& q)
{
    const TProgramUser& u = ctx.ProgramUser();
    q.bind(QStringLiteral("plasiyermi"), u.Plasiyermi);
    q.bind(QStringLiteral("plasiyer_kodu"), u.PlasiyerKodu);
    q.bind(QStringLiteral("terminal_no"), u.TerninalNo);
    // who wrote the line: the customer himself, or the salesman or staff member
    q.bind(QStringLiteral("kayit_id"), u.Plasiyermi == QLatin1String("E") ? u.PlasiyerKodu : u.CariKodu);
}

// Rewrites quantity, discount, note and special price of the line with the given key; the note is
// cut with SatirNotu exactly as on insert.
void guncelle(AppContext& ctx, db::Session& s, const TSepetSatiri& satir, int key)
{
    db::Query q(s, QString::fromUtf8(sql::basket::qrySepetUpdate));
    q.bind(QStringLiteral("miktar"), satir.miktar);
    q.bind(QStringLiteral("cep_isk"), satir.cepIsk);
    q.bind(QStringLiteral("sp_not"), SatirNotu(satir.spNot));
    q.bind(QStringLiteral("OZELFIYAT"), satir.ozelFiyat);
    q.bind(QStringLiteral("inckeyno"), key);
    kullaniciAlanlari(ctx, q);
    q.execute();
}

// The key of the customer's line of the product, 0 when there is none.
int satirAnahtari(AppContext& ctx, db::Session& s, const QString& stokKodu)
{
    // Looks the line up by the current customer and the product, and only the first row returned
    // is read.
    db::Query q(s, QString::fromUtf8(sql::stockinfo::SepetKotrol));
    q.bind(QStringLiteral("stok_kodu"), stokKodu);
    q.bind(QStringLiteral("cari_kodu"), ctx.ProgramUser().CariKodu);
    db::RowSet r = q.open();
    return r.first() ? r.asInt(QStringLiteral("inckeyno")) : 0;
}

// Builds a disabled stock-state box. The factory box holds two items, valued "1" with the factory
// icon and "0" blank. The others take every stock state of the grid's icon map. With no current
// item the box shows nothing until DurumSec picks one.
QComboBox* durumKutusu(QWidget* parent, const char* name, bool fabrika)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEnabled(false);
    if (fabrika) {
        c->addItem(liste::GridIcons::icon(QStringLiteral("fabrika")), QString(), QStringLiteral("1"));
        c->addItem(QIcon(), QString(), QStringLiteral("0"));
        c->setMinimumWidth(60);
    } else {
        const std::shared_ptr<liste::GridIconMap> durumlar = liste::GridIconMap::stockStates();
        for (const liste::GridIconItem& it : durumlar->items())
            c->addItem(liste::GridIcons::icon(it.icon), it.description, it.value);
        // the box's own texts: the factory state reads "Toptancıda var" here
        c->setItemText(c->findData(QStringLiteral("3TOP")), QStringLiteral("Toptancıda var"));
        c->setMinimumWidth(150);
    }
    // Without this the first item would show as selected even when DurumSec later finds no match.
    c->setCurrentIndex(-1);
    return c;
}

} // namespace

QString SatirNotu(const QString& text)
{
    // Cutting at 35 may split a surrogate pair. Dropping the lone high half gives 34 units, so the
    // stored note never ends in half a character.
    QString s = text.left(35);
    if (!s.isEmpty() && s.back().isHighSurrogate())
        s.chop(1);
    return s;
}

double IkiHaneYuvarla(double value)
{
    // Decided on the decimal digits as typed, so 12.125 is a half (-> 12.12) although its binary
    // value lies a little off.
    const double x = value * 100.0;
    const double alt = std::floor(x);
    const double fark = x - alt;
    double r;
    // The tolerance catches products that land just below or just above the half; anything else is
    // rounded normally.
    if (std::fabs(fark - 0.5) < 1e-7)
        r = std::fmod(alt, 2.0) == 0 ? alt : alt + 1;
    else
        r = std::round(x);
    return r / 100.0;
}

int SepetSatiriYaz(AppContext& ctx, db::Session& session, const TSepetSatiri& satir)
{
    // A known key skips the insert entirely and returns that key.
    if (satir.inckeyno != 0) {
        guncelle(ctx, session, satir, satir.inckeyno);
        return satir.inckeyno;
    }
    db::Query q(session, QString::fromUtf8(sql::basket::qrySepetInsert));
    q.bind(QStringLiteral("cari_kodu"), ctx.ProgramUser().CariKodu);
    q.bind(QStringLiteral("stok_kodu"), satir.stokKodu);
    q.bind(QStringLiteral("miktar"), satir.miktar);
    q.bind(QStringLiteral("cep_isk"), satir.cepIsk);
    q.bind(QStringLiteral("sp_not"), SatirNotu(satir.spNot));
    q.bind(QStringLiteral("OZELFIYAT"), satir.ozelFiyat);
    kullaniciAlanlari(ctx, q);
    try {
        q.execute();
        return 0;
    } catch (const db::DbError& e) {
        // Only a refused command is taken as the unique-line case; connection and other errors go
        // up unchanged.
        if (e.kind() != db::DbError::Kind::Command)
            throw;
        // Refused: the one line per customer and product is there by now. Write into it.
        const int key = satirAnahtari(ctx, session, satir.stokKodu);
        // With no line to fall back on, the original refusal is rethrown rather than hidden.
        if (key == 0)
            throw;
        guncelle(ctx, session, satir, key);
        return key;
    }
}

// ---------------------------------------------------------------------------------------------

TfrmSiparisEkle::TfrmSiparisEkle(AppContext& ctx, const TSiparisEkleGorunum& gorunum, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx), gorunum_(gorunum)
{
    setObjectName(QStringLiteral("frmSiparisEkle"));
    setWindowTitle(QStringLiteral("Sipariş Ekle"));
    setModal(true);
    // the static edge of a borderless window
    setStyleSheet(QStringLiteral("TfrmSiparisEkle { border: 1px solid palette(dark); }"));

    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(12, 8, 12, 10);
    lblSepet = new QLabel(QStringLiteral("Sepete Ürün Ekleme"), this);
    lblSepet->setObjectName(QStringLiteral("lblSepet"));
    QFont baslik = lblSepet->font();
    baslik.setBold(true);
    baslik.setPointSizeF(baslik.pointSizeF() * 1.3);
    lblSepet->setFont(baslik);
    ana->addWidget(lblSepet);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    int satir = 0;
    auto etiket = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto kutu = [this](const char* name, const QString& bicim) {
        auto* k = new TTutarKutusu(QString::fromLatin1(name), this);
        k->setBicim(bicim);
        return k;
    };

    lblStokKodu = etiket("lblStokKodu", QStringLiteral("Stok Kodu  :"));
    edtStokKodu = new QLineEdit(this);
    edtStokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    g->addWidget(lblStokKodu, satir, 0);
    g->addWidget(edtStokKodu, satir++, 1, 1, 3);
    edtStokAdi = new QLineEdit(this);
    edtStokAdi->setObjectName(QStringLiteral("edtStokAdi"));
    edtStokAdi->setMinimumWidth(360);
    g->addWidget(etiket("lblStokAdi", QStringLiteral("Stok Adı  :")), satir, 0);
    g->addWidget(edtStokAdi, satir++, 1, 1, 3);
    // Code and name are display-only and kept out of the tab order, so focus goes straight to the
    // quantity.
    for (QLineEdit* e : {edtStokKodu, edtStokAdi}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }

    lblListeFiat = etiket("lblListeFiat", QStringLiteral("Liste Fiyatı  :"));
    numListeFiat = kutu("numListeFiat", kFiyatBicimi);
    lblNetFiat = etiket("lblNetFiat", QStringLiteral("Net Fiyatı  :"));
    numNetFiat = kutu("numNetFiat", kFiyatBicimi);
    lblKDVliNetFiyat = etiket("lblKDVliNetFiyat", QStringLiteral("KDV'li Net Fiyatı  :"));
    numKDVliNetFiyat = kutu("numKDVliNetFiyat", kFiyatBicimi);
    numMinSiparis = kutu("numMinSiparis", QStringLiteral("0"));
    g->addWidget(lblListeFiat, satir, 0);
    g->addWidget(numListeFiat, satir, 1);
    g->addWidget(etiket("lblMinSiparis", QStringLiteral("Min.Sip. Adedi  :")), satir, 2);
    g->addWidget(numMinSiparis, satir++, 3);
    g->addWidget(lblNetFiat, satir, 0);
    g->addWidget(numNetFiat, satir++, 1);
    g->addWidget(lblKDVliNetFiyat, satir, 0);
    g->addWidget(numKDVliNetFiyat, satir++, 1);

    // stock states under the warehouse captions, the factory, the carton and the picture
    auto* durumlar = new QGridLayout;
    pnlDepo = new QLabel(this);
    pnlDepo->setObjectName(QStringLiteral("pnlDepo"));
    pnlDepo1 = new QLabel(this);
    pnlDepo1->setObjectName(QStringLiteral("pnlDepo1"));
    pnlDepo2 = new QLabel(this);
    pnlDepo2->setObjectName(QStringLiteral("pnlDepo2"));
    PnlFabrika = new QLabel(this);
    PnlFabrika->setObjectName(QStringLiteral("PnlFabrika"));
    cmbDurum = durumKutusu(this, "cmbDurum", false);
    cmbDurum1 = durumKutusu(this, "cmbDurum1", false);
    cmbDurum2 = durumKutusu(this, "cmbDurum2", false);
    cmbDurumFabrika = durumKutusu(this, "cmbDurumFabrika", true);
    int sutun = 0;
    // Captions and boxes are paired by index: caption i sits in row 0 and box i under it in row 1
    // of the same column.
    QLabel* const basliklar[] = {pnlDepo, pnlDepo1, pnlDepo2, PnlFabrika};
    QComboBox* const kutular[] = {cmbDurum, cmbDurum1, cmbDurum2, cmbDurumFabrika};
    for (int i = 0; i < 4; ++i) {
        basliklar[i]->setAlignment(Qt::AlignCenter);
        durumlar->addWidget(basliklar[i], 0, sutun);
        durumlar->addWidget(kutular[i], 1, sutun++);
    }
    pnlKoli = new QWidget(this);
    pnlKoli->setObjectName(QStringLiteral("pnlKoli"));
    auto* koli = new QVBoxLayout(pnlKoli);
    koli->setContentsMargins(0, 0, 0, 0);
    koli->addWidget(new QLabel(QStringLiteral("Koli Adedi:"), pnlKoli));
    numKoli = new TTutarKutusu(QStringLiteral("numKoli"), pnlKoli);
    numKoli->setBicim(QStringLiteral("0"));
    numKoli->setMinimumWidth(60);
    koli->addWidget(numKoli);
    // Carton and picture start hidden; FormShow shows them only when the product has more than one
    // per carton or has an image.
    pnlKoli->hide();
    durumlar->addWidget(pnlKoli, 0, sutun++, 2, 1);
    pnlResim = new QToolButton(this);
    pnlResim->setObjectName(QStringLiteral("pnlResim"));
    pnlResim->setIcon(liste::GridIcons::icon(QStringLiteral("resim")));
    pnlResim->setIconSize(QSize(32, 32));
    pnlResim->setAutoRaise(true);
    pnlResim->setToolTip(QStringLiteral("Resim Göster"));
    pnlResim->hide();
    durumlar->addWidget(pnlResim, 0, sutun++, 2, 1);
    // The stretch after the last used column keeps the state boxes packed to the left.
    durumlar->setColumnStretch(sutun, 1);
    g->addWidget(etiket("lblStokDurumu", QStringLiteral("Stok Durumu  :")), satir, 0, Qt::AlignRight | Qt::AlignBottom);
    g->addLayout(durumlar, satir++, 1, 1, 3);
    ana->addLayout(g);

    auto* cizgi = new QFrame(this);
    cizgi->setFrameShape(QFrame::HLine);
    cizgi->setFrameShadow(QFrame::Sunken);
    ana->addWidget(cizgi);

    // what the user enters
    auto* gir = new QGridLayout;
    satir = 0;
    numMiktar = new QSpinBox(this);
    numMiktar->setObjectName(QStringLiteral("numMiktar"));
    // The range starts at 0 so FormShow can leave the box empty; kontrolEt refuses 0 on OK.
    numMiktar->setRange(0, 1000000);
    numMiktar->setMinimumWidth(120);
    gir->addWidget(etiket("lblMiktar", QStringLiteral("Miktar  :")), satir, 0);
    gir->addWidget(numMiktar, satir++, 1);
    lblNot = etiket("lblNot", QStringLiteral("Not  :"));
    edtNot = new QLineEdit(this);
    edtNot->setObjectName(QStringLiteral("edtNot"));
    // The input limit matches the 35 characters SatirNotu keeps, so a typed note is stored whole.
    edtNot->setMaxLength(35);
    gir->addWidget(lblNot, satir, 0);
    gir->addWidget(edtNot, satir++, 1, 1, 3);
    lblCepIsk = etiket("lblCepIsk", QStringLiteral("Cep İskonto  :"));
    numCepIsk = new QDoubleSpinBox(this);
    numCepIsk->setObjectName(QStringLiteral("numCepIsk"));
    numCepIsk->setRange(0, 100);
    numCepIsk->setDecimals(2);
    numCepIsk->setSuffix(QStringLiteral(" %"));
    lblFiyat = etiket("lblFiyat", QStringLiteral("Fiyat"));
    numFiyat = new QDoubleSpinBox(this);
    numFiyat->setObjectName(QStringLiteral("numFiyat"));
    numFiyat->setRange(0, 1e9);
    numFiyat->setDecimals(2);
    gir->addWidget(lblCepIsk, satir, 0);
    gir->addWidget(numCepIsk, satir, 1);
    gir->addWidget(lblFiyat, satir, 2);
    gir->addWidget(numFiyat, satir++, 3);
    lblOzelFiyat = etiket("lblOzelFiyat", QStringLiteral("Özel Fiyat"));
    numOzelFiyat = new QDoubleSpinBox(this);
    numOzelFiyat->setObjectName(QStringLiteral("numOzelFiyat"));
    numOzelFiyat->setRange(0, 1e9);
    numOzelFiyat->setDecimals(2);
    gir->addWidget(lblOzelFiyat, satir, 0);
    gir->addWidget(numOzelFiyat, satir++, 1);
    gir->setColumnStretch(4, 1);
    // These rows are hidden by default; FormShow shows the note for salesmen or when the line-note
    // property is set, the special price for users allowed it, and the discount and price for
    // salesmen with a discount limit.
    for (QWidget* w : std::initializer_list<QWidget*>{lblNot, edtNot, lblCepIsk, numCepIsk, lblFiyat, numFiyat,
                                                      lblOzelFiyat, numOzelFiyat})
        w->hide();
    ana->addLayout(gir);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    btnSepeteEkle = new QPushButton(QStringLiteral("Sepete Ekle"), this);
    btnSepeteEkle->setObjectName(QStringLiteral("btnSepeteEkle"));
    btnSepeteEkle->setDefault(true);
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    // Enter then triggers Sepete Ekle, never Cancel.
    btnIptal->setAutoDefault(false);
    dugmeler->addWidget(btnSepeteEkle);
    dugmeler->addWidget(btnIptal);
    ana->addLayout(dugmeler);

    connect(btnSepeteEkle, &QPushButton::clicked, this, &TfrmSiparisEkle::btnSepeteEkleClick);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    // editingFinished fires on leaving the box or pressing Enter; btnSepeteEkleClick applies the
    // same recalculation itself when the box still has focus.
    connect(numCepIsk, &QDoubleSpinBox::editingFinished, this, &TfrmSiparisEkle::numCepIskExit);
    connect(numFiyat, &QDoubleSpinBox::editingFinished, this, &TfrmSiparisEkle::numFiyatExit);
    connect(pnlResim, &QToolButton::clicked, this,
            [this] { Q_EMIT ResimGosterIstendi(edtStokKodu->text(), edtStokAdi->text()); });
}

void TfrmSiparisEkle::DurumSec(QComboBox* box, const QString& code)
{
    // The code is trimmed because stored states may carry padding. An unknown code gives findData
    // -1, which clears the selection.
    box->setCurrentIndex(box->findData(code.trimmed()));
}

void TfrmSiparisEkle::FormShow()
{
    const TSiparisEkleGorunum& g = gorunum_;
    TStokBilgi& sb = ctx_.StokBilgi();
    TProgramUser& u = ctx_.ProgramUser();
    const TProperties& p = ctx_.Properties();
    const bool plasiyer = u.Plasiyermi == QLatin1String("E");

    // 1. prices and warehouses as the search grid shows them
    lblListeFiat->setVisible(g.listeFiyati);
    numListeFiat->setVisible(g.listeFiyati);
    lblNetFiat->setVisible(g.netFiyat);
    numNetFiat->setVisible(g.netFiyat);
    lblKDVliNetFiyat->setVisible(g.kdvliNetFiyat);
    numKDVliNetFiyat->setVisible(g.kdvliNetFiyat);
    pnlDepo1->setVisible(g.depo1);
    cmbDurum1->setVisible(g.depo1);
    pnlDepo2->setVisible(g.depo2);
    cmbDurum2->setVisible(g.depo2);
    pnlDepo->setText(g.depoBasliklari[0]);
    pnlDepo1->setText(g.depoBasliklari[1]);
    pnlDepo2->setText(g.depoBasliklari[2]);
    // 2. the factory only when it has the product
    const bool fabrikada = cmbDurumFabrika->currentData().toString() == QLatin1String("1");
    PnlFabrika->setText(g.fabrikaBasligi);
    PnlFabrika->setVisible(fabrikada && g.fabrika);
    cmbDurumFabrika->setVisible(fabrikada && g.fabrika);
    // 3. note and special price
    const bool notVar = plasiyer || p.KalemNot;
    lblNot->setVisible(notVar);
    edtNot->setVisible(notVar);
    lblOzelFiyat->setVisible(u.IsOzelFiyat);
    numOzelFiyat->setVisible(u.IsOzelFiyat);
    // 4. the customer's line of the product, if any
    sb.SepetKotrol();
    // 5. values
    numCepIsk->setValue(sb.CepIsk);
    edtStokAdi->setText(sb.StokAdi);
    edtNot->setText(SatirNotu(sb.SatirNot));
    numOzelFiyat->setValue(sb.OzelFiyat);
    numMinSiparis->setValue(sb.MinSiparis);
    fKoliAdedi = sb.KoliAdedi;
    fBirim = sb.Birim;
    // 6. quantity, carton, picture
    numMiktar->setValue(p.MinSiparisGelsin ? sb.MinSiparis : 0);
    numKoli->setValue(sb.KoliAdedi);
    pnlKoli->setVisible(sb.KoliAdedi > 1);
    pnlResim->setVisible(sb.Image == 1);
    // 7. out of stock in red
    if (sb.StokDurum.trimmed() == QLatin1String("5YOK"))
        cmbDurum->setStyleSheet(kKirmizi);
    // 8.
    numMiktar->setFocus();
    // 9. a line of the product is there: it is changed
    if (!sb.Yeni) {
        lblSepet->setText(QStringLiteral("Siparişi Güncelle"));
        btnSepeteEkle->setText(QStringLiteral("Sepeti Güncelle"));
        numMiktar->setStyleSheet(QStringLiteral("QSpinBox, QSpinBox:focus { background-color: red; color: white; }"));
        numMiktar->setValue(int(std::lround(sb.SiparisMiktar)));
    }
    // 10. the extra discount of salesmen who may give one
    if (sb.IskontoKisit > 0 && plasiyer && u.CepIsk) {
        for (QWidget* w : std::initializer_list<QWidget*>{lblCepIsk, numCepIsk, lblFiyat, numFiyat})
            w->show();
        lblStokKodu->setText(QStringLiteral("Stok Kodu  : (") + QString::number(sb.IskontoKisit) + QStringLiteral(")"));
    }
    // 11.
    numFiyat->setValue(IkiHaneYuvarla(numNetFiat->value() * (100 - numCepIsk->value()) / 100));
    numMiktar->selectAll();
}

void TfrmSiparisEkle::numCepIskExit()
{
    // Discount to price: 10 % on a net of 80.00 gives 72.00.
    numFiyat->setValue(IkiHaneYuvarla((100 - numCepIsk->value()) * numNetFiat->value() / 100));
}

void TfrmSiparisEkle::numFiyatExit()
{
    const double net = numNetFiat->value();
    // A zero net price leaves the discount as it is, which avoids dividing by zero.
    if (net == 0)
        return;
    // Price to discount: 72.00 on a net of 80.00 gives 100 - 90 = 10 %.
    numCepIsk->setValue(IkiHaneYuvarla(100 - numFiyat->value() * 100 / net));
}

bool TfrmSiparisEkle::KoliSorusu() const
{
    const int miktar = numMiktar->value();
    // Applies only to cartons of two or more, with a quantity that is not a whole number of
    // cartons and is at least half a carton. With 12 per carton, 8 asks (0.67) and 5 does not
    // (0.42); 30 asks (30 % 12 = 6), and a yes rounds it to 36.
    return fKoliAdedi >= 2 && miktar != fKoliAdedi && miktar % fKoliAdedi != 0
           && double(miktar) / fKoliAdedi >= 0.5;
}

bool TfrmSiparisEkle::kontrolEt()
{
    const TStokBilgi& sb = ctx_.StokBilgi();
    const int miktar = numMiktar->value();
    // A zero quantity is refused silently, with only the focus moved back.
    if (miktar <= 0) {
        numMiktar->setFocus();
        return false;
    }
    // A minimum below 1 from the server sets no multiple.
    const int asgari = std::max(1, sb.MinSiparis);
    // Example: minimum 6 accepts 12 and refuses 10.
    if (miktar % asgari != 0) {
        numMiktar->setFocus();
        ctx_.MesajGoster(QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda"), 1);
        return false;
    }
    if (ctx_.ProgramUser().CepIskKisit && numCepIsk->value() > sb.IskontoKisit) {
        ctx_.MesajGoster(QStringLiteral("En Fazla Yapabileceğiniz iskonto ") + QString::number(sb.IskontoKisit)
                             + QStringLiteral(" dır."),
                         1);
        return false;
    }
    return true;
}

void TfrmSiparisEkle::btnSepeteEkleClick()
{
    btnSepeteEkle->setEnabled(false);
    // The button stays disabled while the click runs, so a second click cannot write twice. The
    // guard re-enables it on every way out, including a refused check.
    const auto tekrar = qScopeGuard([this] { btnSepeteEkle->setEnabled(true); });
    // a discount or price typed and not yet left counts
    if (numCepIsk->hasFocus())
        numCepIskExit();
    else if (numFiyat->hasFocus())
        numFiyatExit();
    // The carton question is decided on the quantity as typed, before any change by the answer
    // below.
    const bool koliSorusu = KoliSorusu();
    if (!kontrolEt())
        return;
    double miktar = numMiktar->value();
    if (koliSorusu
        && ctx_.SorguGoster(QStringLiteral("Ürünün Kolisi ") + QString::number(fKoliAdedi) + QStringLiteral(" ") + fBirim
                            + QStringLiteral(" Koliye tamamlamak istermisiniz.."))) {
        // Rounds up to the next whole carton: 8 with 12 per carton becomes ceil(0.67) * 12 = 12.
        miktar = std::ceil(miktar / fKoliAdedi) * fKoliAdedi;
    }
    const TStokBilgi& sb = ctx_.StokBilgi();
    TSepetSatiri satir;
    satir.stokKodu = edtStokKodu->text();
    satir.miktar = miktar;
    satir.cepIsk = numCepIsk->value();
    satir.spNot = edtNot->text();
    satir.ozelFiyat = numOzelFiyat->value();
    // An existing line loaded in FormShow is written by key; a new one goes through the insert
    // path.
    satir.inckeyno = sb.Yeni ? 0 : sb.KayitNumarasi;
    bool yazildi = false;
    // A failed write is the application's to show; the dialog stays open to try again.
    HataSinirinda(this, [&] {
        SepetSatiriYaz(ctx_, oturum(ctx_), satir);
        yazildi = true;
    });
    // The dialog closes only after the write completed; after a failure it stays open with its
    // values.
    if (yazildi)
        accept();
}

void TfrmSiparisEkle::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Centres once, on the first show, over the parent's top-level window; later shows keep the
    // position the user dragged to.
    if (!ortalandi_ && parentWidget()) {
        ortalandi_ = true;
        const QWidget* ana = parentWidget()->window();
        move(ana->geometry().center() - rect().center());
    }
}

void TfrmSiparisEkle::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        surukle_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(e);
}

void TfrmSiparisEkle::mouseMoveEvent(QMouseEvent* e)
{
    if (e->buttons() & Qt::LeftButton)
        move(e->globalPosition().toPoint() - surukle_);
    QDialog::mouseMoveEvent(e);
}

// ---------------------------------------------------------------------------------------------

bool SiparisEkle(AppContext& ctx, const QString& stokKodu, const QString& gonderimYeri,
                 const TSiparisEkleGorunum& gorunum, QWidget* parent,
                 const std::function<void(const QString&, const QString&)>& resimGoster)
{
    TStokBilgi& sb = ctx.StokBilgi();
    // A code the server does not know leaves nothing of the previous product behind: without a
    // price it is refused below.
    sb = TStokBilgi(ctx);
    sb.StokKodu = stokKodu;
    sb.GonderimYeri = gonderimYeri;
    sb.BilgiGetir();
    // Declining the server's warning ends the flow before anything is shown.
    if (!sb.Uyari.isEmpty() && !ctx.SorguGoster(sb.Uyari))
        return false;
    if (ctx.Properties().SiparisUyarisi) {
        // Asked only when the property is on; a positive open quantity of earlier orders needs a
        // confirm.
        const double acik = sb.SiparisKontrol(ctx.ProgramUser().CariKodu);
        if (acik > 0
            && !ctx.SorguGoster(QStringLiteral("Bu stok daha önce sipariş geçilmiş ve bakiyede ")
                                + liste::format::FloatToStr(acik)
                                + QStringLiteral(" adet bulunmakta. Tekrar sipariş geçmek istiyormusunuz...")))
            return false;
    }
    // A zero list price ends the flow with a message, whatever the other prices are.
    if (sb.ListeFiat == 0) {
        ctx.MesajGoster(
            QStringLiteral("Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız."), 1);
        return false;
    }
    TfrmSiparisEkle frm(ctx, gorunum, parent);
    frm.edtStokKodu->setText(stokKodu);
    // Prices and stock states are set before FormShow, which reads the net price and the factory
    // state.
    frm.numListeFiat->setValue(sb.ListeFiat);
    frm.numNetFiat->setValue(sb.NetFiat);
    frm.numKDVliNetFiyat->setValue(sb.KdvliNetFiyat);
    TfrmSiparisEkle::DurumSec(frm.cmbDurum, sb.StokDurum);
    TfrmSiparisEkle::DurumSec(frm.cmbDurum1, sb.StokDurum1);
    TfrmSiparisEkle::DurumSec(frm.cmbDurum2, sb.StokDurum2);
    TfrmSiparisEkle::DurumSec(frm.cmbDurumFabrika, QString::number(sb.FabrikaDurum));
    if (resimGoster)
        QObject::connect(&frm, &TfrmSiparisEkle::ResimGosterIstendi, &frm, resimGoster);
    frm.FormShow();
    return frm.exec() == QDialog::Accepted;
}

bool SiparisBakiyeSepeteEkle(AppContext& ctx, const TSiparisBakiyeSatiri& satir)
{
    db::Session& s = oturum(ctx);
    // Asked before the confirm: a product already in the basket is refused without a question.
    if (satirAnahtari(ctx, s, satir.stokKodu) != 0) {
        ctx.MesajGoster(QStringLiteral("Bu ürün daha önce sepete eklenmiş.."), 1);
        return false;
    }
    if (!ctx.SorguGoster(QStringLiteral("Sipariş bakiyesi sepete eklenecek onaylıyormusunuz")))
        return false;
    const TProgramUser& u = ctx.ProgramUser();
    // A transaction already open by the caller is joined, and commit or rollback is then left to
    // that caller.
    const bool kendi = !s.inTransaction();
    if (kendi)
        s.beginTransaction();
    try {
        db::Query q(s, QString::fromUtf8(sql::orders::qryIslemInsert));
        q.bind(QStringLiteral("cari_kod"), u.CariKodu);
        // The operation date is today at midnight from the context's clock, without the time of
        // day.
        q.bind(QStringLiteral("islem_tarih"), QDateTime(ctx.clock().now().date(), QTime(0, 0)));
        q.bind(QStringLiteral("stok_kodu"), satir.stokKodu);
        q.bind(QStringLiteral("siparis_no"), satir.fisNo);
        q.bind(QStringLiteral("kalan_miktar"), satir.kalanMiktar);
        q.bind(QStringLiteral("islem"), QStringLiteral("IPTAL"));
        q.bind(QStringLiteral("durum"), QStringLiteral("A"));
        q.bind(QStringLiteral("ACIKLAMA"), QStringLiteral("Sepete eklendi."));
        q.bind(QStringLiteral("KAYITID"), u.Plasiyermi == QLatin1String("E") ? u.PlasiyerKodu : u.CariKodu);
        q.bind(QStringLiteral("TERMINALNO"), u.TerninalNo);
        q.execute();
        TSepetSatiri sepet;
        sepet.stokKodu = satir.stokKodu;
        sepet.miktar = satir.kalanMiktar;
        sepet.spNot = QStringLiteral("Sipariş Bakiyeden");
        // The basket line gets the remaining balance as its quantity and a fixed note, with no
        // discount or special price.
        SepetSatiriYaz(ctx, s, sepet);
        if (kendi)
            s.commit();
    } catch (...) {
        if (kendi)
            s.rollback();
        throw;
    }
    ctx.MesajGoster(QStringLiteral("Sipariş Bakiyesi ") + satir.stokKodu + QStringLiteral(" Kodlu stok ")
                        + liste::format::FloatToStr(satir.kalanMiktar) + QStringLiteral(" adet olarak eklendi"),
                    0);
    return true;
}
