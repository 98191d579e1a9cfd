/*
 * Builds the finance work page, a tab widget whose sheets (movements, aging, pending documents,
 * BA/BS, bank accounts, points) each show a grid fed by its own query object through setRowSet.
 * The constructor builds every sheet and then connects tab changes to sekmeDegisti, which acts
 * only while the page is visible: it runs the password check for the movements sheet and reloads
 * BA/BS and bank accounts. AcilisSayfasiSec and SayfaGosterildi apply the PuanUygulamasi and
 * AylikBorcGoster settings before reaching sekmeDegisti. The password approval is kept in
 * sifreOnaylandi_, guarded by sifreSoruluyor_, and cleared when the page hides. Every click and
 * double-click handler runs inside HataSinirinda.
 */
#include "finance/FinansSayfasi.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/KontrolBul.h"
#include "core/sql/Finance.h"
#include "core/util/Format.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "finance/FinansGrafik.h"
#include "finance/FinansOrtak.h"
#include "finance/FinansRaporlari.h"
#include "finance/NetsisSifre.h"
#include "orders/FaturaDetay.h"
#include "platform/SystemBrowser.h"
#include "ui/Grid.h"
#include "ui/GridBuilders.h"
#include "ui/GridIcons.h"

#include <QAbstractButton>
#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shared by the total boxes and every money column of the movements, monthly and document sheets,
// so they all print amounts alike.
const QString kPara = QStringLiteral(",0.00;-,0.00");
// Shared by all date columns and by the aging card's acceptable-delay label.
const QString kTarih = QStringLiteral("dd.mm.yyyy");

// The object name is set because name-based lookups, such as kontrol::Bul in HesapSifreKontrol,
// match on it.
QPushButton* dugme(QWidget* parent, const QString& ad, const QString& baslik)
{
    auto* b = new QPushButton(baslik, parent);
    b->setObjectName(ad);
    return b;
}

// Starts out showing zero in kPara format, the same text bakiyeGoster(0, 0) writes, so an unloaded
// sheet and an empty account look alike.
QLineEdit* tutarKutusu(QWidget* parent, const QString& ad)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(ad);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setText(liste::format::FormatFloat(kPara, 0));
    e->setMinimumWidth(130);
    return e;
}

// Mouse-selectable so the aging card's values can be copied out.
QLabel* etiket(QWidget* parent, const QString& ad)
{
    auto* l = new QLabel(parent);
    l->setObjectName(ad);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// Days past due in the aging sheet's buckets.
TGrafik::Veri gecikmeKovalari(const liste::GridView& v)
{
    // Index i here is the bucket number k chosen below, so the names and sums stay paired.
    const QStringList adlar{QStringLiteral("Vadesi gelmemiş"), QStringLiteral("1-15"), QStringLiteral("16-30"),
                            QStringLiteral("31-45"), QStringLiteral("46-90"), QStringLiteral("91+")};
    double s[6] = {0, 0, 0, 0, 0, 0};
    for (int r = 0; r < v.rowCount(); ++r) {
        const int gun = v.value(r, QStringLiteral("gun")).toInt();
        // Examples: gun 0 or below goes to 0 (not yet due), 15 to 1, 16 to 2, 45 to 3, 46 to 4, 91
        // or more to 5. A gun that does not parse gives toInt 0 and lands in bucket 0.
        const int k = gun <= 0 ? 0 : gun <= 15 ? 1 : gun <= 30 ? 2 : gun <= 45 ? 3 : gun <= 90 ? 4 : 5;
        // Each row's amount is added to exactly one bucket.
        s[k] += v.value(r, QStringLiteral("tutar")).toDouble();
    }
    TGrafik::Veri out;
    // All six buckets are emitted even when their sum is zero, so the chart's categories stay
    // fixed in the same order.
    for (int i = 0; i < 6; ++i)
        out.append({adlar[i], s[i]});
    return out;
}

} // namespace

// Tabs are added in display order; the aging and points tabs start hidden.
TFinansSayfasi::TFinansSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabFinans"), parent)
{
    pgcFinans = IcSayfalarOlustur(QStringLiteral("pgcFinans"));
    tabCariHareket = IcSayfaEkle(pgcFinans, QStringLiteral("tabCariHareket"), QStringLiteral("Cari Hareket"));
    tabYaslandirma = IcSayfaEkle(pgcFinans, QStringLiteral("tabYaslandirma"), QStringLiteral("Yaşlandırma Hesaplama"));
    pgcFinans->setTabVisible(pgcFinans->indexOf(tabYaslandirma), false); // until OzelYaslandirma
    tabEvrakListesi = IcSayfaEkle(pgcFinans, QStringLiteral("tabEvrakListesi"), QStringLiteral("Beklemedeki Evrak Listesi"));
    tabBABS = IcSayfaEkle(pgcFinans, QStringLiteral("tabBABS"), QStringLiteral("BA / BS"));
    tabBankaHesaplari = IcSayfaEkle(pgcFinans, QStringLiteral("tabBankaHesaplari"), QStringLiteral("Banka Hesapları"));
    tabPuan = IcSayfaEkle(pgcFinans, QStringLiteral("tabPuan"), QStringLiteral("Kazanılan Puanlar"));
    pgcFinans->setTabVisible(pgcFinans->indexOf(tabPuan), false); // until PuanUygulamasi

    // The sheet builders need their tab fields, so they run after all tabs exist. currentChanged
    // is connected last, so adding the first tab, which moves the current index, cannot reach
    // sekmeDegisti before the grids and queries are built.
    cariHareketSayfasi();
    yaslandirmaSayfasi();
    digerSayfalar();
    connect(pgcFinans, &QTabWidget::currentChanged, this, [this] { HataSinirinda(this, [this] { sekmeDegisti(); }); });
}

void TFinansSayfasi::cariHareketSayfasi()
{
    btnCariHesapGetir = dugme(tabCariHareket, QStringLiteral("btnCariHesapGetir"), QStringLiteral("Cari Hesap Getir"));
    btnCariHesapYazdir = dugme(tabCariHareket, QStringLiteral("btnCariHesapYazdir"), QStringLiteral("Cari Hesap Yazdır"));
    btnOncekiSene = dugme(tabCariHareket, QStringLiteral("btnOncekiSene"), QStringLiteral("Önceki Sene "));
    btnYaslandirma = dugme(tabCariHareket, QStringLiteral("btnYaslandirma"), QStringLiteral("Yaşlandırma Hesapla"));
    // Each click runs its handler inside HataSinirinda with this page.
    connect(btnCariHesapGetir, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnCariHesapGetirClick(); }); });
    connect(btnCariHesapYazdir, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnCariHesapYazdirClick(); }); });
    connect(btnOncekiSene, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnOncekiSeneClick(); }); });
    connect(btnYaslandirma, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnYaslandirmaClick(); }); });

    // ListeOlustur links the grid to qryCariHareket through the pointer; the handlers later fill
    // that query with setRowSet.
    grdCarihareket = ListeOlustur(tabCariHareket, QStringLiteral("grdCarihareket"), QStringLiteral("qryCariHareket"),
                                  &qryCariHareket);
    liste::GridView* v = grdCarihareket->view();
    v->addColumn(QStringLiteral("Tarih"), QStringLiteral("TARIH"), 80, liste::GridColumnKind::Text, kTarih);
    v->addColumn(QStringLiteral("Belge No"), QStringLiteral("BELGE_NO"), 120);
    v->addColumn(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 220);
    v->addColumn(QStringLiteral("Plasiyer Kodu"), QStringLiteral("PLASIYER_KODU"), 90);
    v->addColumn(QStringLiteral("Vade Tarihi"), QStringLiteral("VADE_TARIHI"), 80, liste::GridColumnKind::Text, kTarih);
    v->addColumn(QStringLiteral("Borç"), QStringLiteral("BORC"), 100, liste::GridColumnKind::Money, kPara);
    v->addColumn(QStringLiteral("Alacak"), QStringLiteral("ALACAK"), 100, liste::GridColumnKind::Money, kPara);
    v->addColumn(QStringLiteral("Bakiye"), QStringLiteral("BAKIYE"), 110, liste::GridColumnKind::Money, kPara);
    // In this column a cell reading "Getir" is what grdCarihareketDblClick opens as an e-document.
    liste::GridColumn* ebelge = v->addColumn(QStringLiteral("E-Belge"), QStringLiteral("EBELGE"), 70);
    ebelge->setIconMap(liste::GridIconMap::flag(QStringLiteral("yazdir"), QStringLiteral("Getir"), {}, QStringLiteral("Yazdır")));
    // Hidden fields kept in the grid so the double-click handler can read UUID, TIP and KARGOHTML
    // by name. Only KARGO gets a display caption; the others use the field name.
    for (const char* f : {"KARGO", "UUID", "TIP", "KARGOHTML"}) {
        // Comparing with QByteArray compares the text, not the pointer of the literal.
        liste::GridColumn* c = v->addColumn(f == QByteArray("KARGO") ? QStringLiteral("Kargo Nerede") : QString::fromLatin1(f),
                                            QString::fromLatin1(f), 80);
        c->setVisible(false);
    }
    // The grid's row and column are handed straight to grdCarihareketDblClick.
    connect(v, &liste::GridView::cellDoubleClicked, this, [this](int row, liste::GridColumn* c) {
        HataSinirinda(this, [&] { grdCarihareketDblClick(row, c); });
    });
    // Adds the grid's Excel menu.
    mmCariHareket = ExcelMenusuEkle(grdCarihareket, QStringLiteral("mmCariHareket"));
    // The focused invoice or return's detail, as its double-click opens it.
    mmFaturaDetay = MenuyeEkle(grdCarihareket, QStringLiteral("mmFaturaDetay"), QStringLiteral("Fatura Detayı"),
                               [this] { faturaDetayiAc(grdCarihareket->view()->focusedRow()); });

    // Filled by bakiyeGoster from the query's @TBORC and @TALACAK outputs.
    numBorcToplami = tutarKutusu(tabCariHareket, QStringLiteral("numBorcToplami"));
    numAlacakToplami = tutarKutusu(tabCariHareket, QStringLiteral("numAlacakToplami"));
    numBakiye = tutarKutusu(tabCariHareket, QStringLiteral("numBakiye"));
    // bakiyeGoster switches this title between "Borç Bakiye" and "Alacak Bakiye", so the box
    // always shows a non-negative amount.
    grpBakiye = new QGroupBox(QStringLiteral("Borç Bakiye"), tabCariHareket);
    grpBakiye->setObjectName(QStringLiteral("grpBakiye"));
    auto* bakiyeKutu = new QHBoxLayout(grpBakiye);
    bakiyeKutu->addWidget(numBakiye);

    // Monthly debt beside the movements.
    pnlAylikCari = new QWidget(tabCariHareket);
    pnlAylikCari->setObjectName(QStringLiteral("pnlAylikCari"));
    // Monthly debt rows: SURE is the period text and BORCT its amount.
    grdAylikBorc = ListeOlustur(pnlAylikCari, QStringLiteral("grdAylikBorc"), QStringLiteral("qryAylikBorc"), &qryAylikBorc);
    grdAylikBorc->view()->addColumn(QStringLiteral("Tarih Aralığı"), QStringLiteral("SURE"), 170);
    grdAylikBorc->view()->addColumn(QStringLiteral("Borç"), QStringLiteral("BORCT"), 100, liste::GridColumnKind::Money, kPara);
    // The line chart reads SURE and BORCT from the grid's rows; each x label is the seven
    // characters starting at index 3 of SURE.
    chtAylikBorc = new TGrafik(QStringLiteral("chtAylikBorc"), QStringLiteral("Aylık Borç"), TGrafik::Cizgi, grdAylikBorc->view(),
                               [](const liste::GridView& g) {
                                   return SatirDegerleri(g, QStringLiteral("SURE"), QStringLiteral("BORCT"),
                                                         [](const QString& s) { return s.mid(3, 7); });
                               },
                               pnlAylikCari);
    // One menu offers both the Excel export and the chart.
    ExcelVeGrafikMenusuEkle(grdAylikBorc, QStringLiteral("mmAylikBorc"), chtAylikBorc);
    auto* aylik = new QVBoxLayout(pnlAylikCari);
    aylik->setContentsMargins(0, 0, 0, 0);
    aylik->addWidget(grdAylikBorc, 1);
    aylik->addWidget(chtAylikBorc, 1);
    pnlAylikCari->setVisible(false); // until AylikBorcGoster

    // Layout: buttons on top, movements and the monthly panel side by side in a splitter, totals
    // at the bottom.
    auto* ust = new QHBoxLayout;
    for (QPushButton* b : {btnCariHesapGetir, btnCariHesapYazdir, btnOncekiSene, btnYaslandirma})
        ust->addWidget(b);
    ust->addStretch();
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(new QLabel(QStringLiteral("Borç Toplamı"), tabCariHareket));
    alt->addWidget(numBorcToplami);
    alt->addWidget(new QLabel(QStringLiteral("Alacak Toplamı"), tabCariHareket));
    alt->addWidget(numAlacakToplami);
    alt->addWidget(grpBakiye);
    // The splitter gives the movements three parts of the width for each part the monthly panel
    // gets.
    auto* bol = new QSplitter(Qt::Horizontal, tabCariHareket);
    bol->addWidget(grdCarihareket);
    bol->addWidget(pnlAylikCari);
    bol->setStretchFactor(0, 3);
    bol->setStretchFactor(1, 1);
    auto* l = new QVBoxLayout(tabCariHareket);
    l->addLayout(ust);
    l->addWidget(bol, 1);
    l->addLayout(alt);
}

void TFinansSayfasi::yaslandirmaSayfasi()
{
    // Bold red header above the aging card, matching the red background of overdue rows.
    lblYaslandirmaBaslik = new QLabel(
        QStringLiteral("VADESİ GELEN FATURALARINIZ BİLGİNİZE SUNULMAK ÜZERE KIRMIZI İLE RENKLENDİRİLMİŞTİR."), tabYaslandirma);
    lblYaslandirmaBaslik->setObjectName(QStringLiteral("lblYaslandirmaBaslik"));
    QFont f = lblYaslandirmaBaslik->font();
    f.setBold(true);
    lblYaslandirmaBaslik->setFont(f);
    lblYaslandirmaBaslik->setStyleSheet(QStringLiteral("color: rgb(190, 0, 0);"));

    lblCariKod = etiket(tabYaslandirma, QStringLiteral("lblCariKod"));
    lblUnvan = etiket(tabYaslandirma, QStringLiteral("lblUnvan"));
    lblIlIlce = etiket(tabYaslandirma, QStringLiteral("lblIlIlce"));
    lblTelefon = etiket(tabYaslandirma, QStringLiteral("lblTelefon"));
    lblAdres = etiket(tabYaslandirma, QStringLiteral("lblAdres"));
    lblMko = etiket(tabYaslandirma, QStringLiteral("lblMko"));
    lblOps = etiket(tabYaslandirma, QStringLiteral("lblOps"));
    lblScl = etiket(tabYaslandirma, QStringLiteral("lblScl"));
    lblNot = etiket(tabYaslandirma, QStringLiteral("lblNot"));
    lblGecikmeGun = etiket(tabYaslandirma, QStringLiteral("lblGecikmeGun"));
    lblKabulGecikme = etiket(tabYaslandirma, QStringLiteral("lblKabulGecikme"));
    lblVadeKontrol = etiket(tabYaslandirma, QStringLiteral("lblVadeKontrol"));
    // The customer card: twelve caption and value pairs laid out in two blocks of six rows.
    auto* kart = new QGridLayout;
    const std::pair<const char*, QLabel*> satirlar[] = {
        {"Kod:", lblCariKod}, {"Ünvanı :", lblUnvan}, {"İl / İlçe", lblIlIlce}, {"Telefon :", lblTelefon},
        {"Adres :", lblAdres}, {"MKÖ:", lblMko}, {"OPS:", lblOps}, {"SCL:", lblScl}, {"NOT:", lblNot},
        {"Toplam Gecikme Günü", lblGecikmeGun}, {"Kabuledilebilir Gecikme Günü :", lblKabulGecikme},
        {"Vade Kontrol  :", lblVadeKontrol}};
    // Row is i % 6, caption column (i / 6) * 2. For example, i = 7 ("SCL:") goes to row 1 with its
    // caption in column 2 and its value in column 3.
    int i = 0;
    for (const auto& [baslik, lbl] : satirlar) {
        // fromUtf8 because the narrow caption literals contain Turkish letters.
        kart->addWidget(new QLabel(QString::fromUtf8(baslik), tabYaslandirma), i % 6, (i / 6) * 2);
        kart->addWidget(lbl, i % 6, (i / 6) * 2 + 1);
        ++i;
    }
    // Columns 1 and 3 hold the values, so only they widen.
    kart->setColumnStretch(1, 1);
    kart->setColumnStretch(3, 1);

    grdYaslandirmaHesap = ListeOlustur(tabYaslandirma, QStringLiteral("grdYaslandirmaHesap"),
                                       QStringLiteral("qryYaslandirmaHesap"), &qryYaslandirmaHesap);
    liste::GridView* v = grdYaslandirmaHesap->view();
    // One currency editor template shared by the three money columns.
    const liste::GridEditorTemplate para = liste::RepositoryCurrencyItem2();
    liste::KolonEkle(v, QStringLiteral("Tarih"), QStringLiteral("tarih"), 80)->setFormat(kTarih);
    liste::KolonEkle(v, QStringLiteral("Fiş No"), QStringLiteral("fisno"), 120);
    liste::KolonEkle(v, QStringLiteral("Açıklama"), QStringLiteral("aciklama"), 400);
    liste::KolonEkle(v, QStringLiteral("Vade Tarihi"), QStringLiteral("vade"), 80)->setFormat(kTarih);
    liste::ParaKolonEkle(v, QStringLiteral("Tutar"), QStringLiteral("tutar"), para, 120);
    liste::KolonEkle(v, QStringLiteral("Gün"), QStringLiteral("gun"), 60);
    liste::ParaKolonEkle(v, QStringLiteral("Bakiye"), QStringLiteral("TOPLAM"), para, 120);
    liste::ParaKolonEkle(v, QStringLiteral("Ortalama"), QStringLiteral("ORTALAMA"), para, 60);
    // Hidden column read only by the row style below.
    v->addColumn(QStringLiteral("Kirmizimi"), QStringLiteral("Kirmizimi"), 40)->setVisible(false);
    // Footer totals for the tutar and telafi fields with the given display format.
    liste::AltToplamEkle(v, QStringLiteral("tutar"), QStringLiteral("Tutar"), 1, QStringLiteral("#,###.##"));
    liste::AltToplamEkle(v, QStringLiteral("telafi"), QStringLiteral("Gün"), 3, QStringLiteral("#,###.##"));
    // A row whose Kirmizimi reads true gets a fixed background colour; every other row keeps the
    // default style.
    v->setRowStyle([](const liste::GridRow& r) {
        liste::GridCellStyle s;
        if (db::RowSet::toBool(r.value(QStringLiteral("Kirmizimi"))))
            s.background = liste::DelphiColor(7829503);
        return s;
    });
    // Bar chart over the same view, grouped by gecikmeKovalari.
    chtYaslandirma = new TGrafik(QStringLiteral("chtYaslandirma"), QStringLiteral("Gecikme Günlerine Göre Borç"),
                                 TGrafik::Cubuk, v, gecikmeKovalari, tabYaslandirma);
    ExcelVeGrafikMenusuEkle(grdYaslandirmaHesap, QStringLiteral("mmYaslandirmaHesap"), chtYaslandirma);

    auto* bol = new QSplitter(Qt::Horizontal, tabYaslandirma);
    bol->addWidget(grdYaslandirmaHesap);
    bol->addWidget(chtYaslandirma);
    bol->setStretchFactor(0, 3);
    bol->setStretchFactor(1, 1);
    auto* l = new QVBoxLayout(tabYaslandirma);
    l->addWidget(lblYaslandirmaBaslik);
    l->addLayout(kart);
    l->addWidget(bol, 1);
}

void TFinansSayfasi::digerSayfalar()
{
    // Pending cheques and bills.
    btnEvrakGetir = dugme(tabEvrakListesi, QStringLiteral("btnEvrakGetir"), QStringLiteral("Getir"));
    connect(btnEvrakGetir, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnEvrakGetirClick(); }); });
    // Pending documents load only when btnEvrakGetir is clicked, into qryCekSenet.
    grdEvrak = ListeOlustur(tabEvrakListesi, QStringLiteral("grdEvrak"), QStringLiteral("qryCekSenet"), &qryCekSenet);
    liste::GridView* e = grdEvrak->view();
    e->addColumn(QStringLiteral("Evrak Tipi"), QStringLiteral("EVRAK_TIPI"), 80);
    e->addColumn(QStringLiteral("Evrak No"), QStringLiteral("EVRAKNO"), 90);
    e->addColumn(QStringLiteral("Vade Tarihi"), QStringLiteral("VADETARIH"), 80, liste::GridColumnKind::Text, kTarih);
    e->addColumn(QStringLiteral("Asıl Borçlu"), QStringLiteral("ASIL_BORCLU"), 200);
    e->addColumn(QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 100, liste::GridColumnKind::Money, kPara);
    e->addColumn(QStringLiteral("Bankası / Düzenlendiği Yer"), QStringLiteral("EVRAK_BILGI"), 220);
    e->addColumn(QStringLiteral("Seri No"), QStringLiteral("SERINO"), 60);
    // The endorsement columns start hidden and each carries its own name.
    e->addColumn(QStringLiteral("Ciro Tarihi"), QStringLiteral("CIRO_TARIH"), 80, liste::GridColumnKind::Text, kTarih,
                 QStringLiteral("grdEvrakViewCiroTarih"))
        ->setVisible(false);
    e->addColumn(QStringLiteral("Ciro Edilen"), QStringLiteral("CIRO_ISIM"), 160, liste::GridColumnKind::Text, {},
                 QStringLiteral("grdEvrakViewCiroAdi"))
        ->setVisible(false);
    // The footer sums TUTAR over the loaded documents.
    e->addSummary(QStringLiteral("TUTAR"), liste::SummaryKind::Sum, {}, QStringLiteral("###,##0.00"));
    auto* el = new QVBoxLayout(tabEvrakListesi);
    auto* eu = new QHBoxLayout;
    eu->addWidget(btnEvrakGetir);
    eu->addStretch();
    el->addLayout(eu);
    el->addWidget(grdEvrak, 1);

    // BA / BS form totals of the customer.
    grdCariBABS = ListeOlustur(tabBABS, QStringLiteral("grdCariBABS"), QStringLiteral("qryBABS"), &qryBABS);
    liste::GridView* b = grdCariBABS->view();
    // The BA/BS columns come from BABSKolonlari; the rows load each time the tab is selected.
    BABSKolonlari(b);
    auto* bl = new QVBoxLayout(tabBABS);
    bl->addWidget(grdCariBABS);

    // The distributor's bank accounts.
    grdBanka = ListeOlustur(tabBankaHesaplari, QStringLiteral("grdBanka"), QStringLiteral("qryBanka"), &qryBanka);
    liste::GridView* k = grdBanka->view();
    // The bank list loads each time the tab is selected and is not filtered by customer.
    k->addColumn(QStringLiteral("Banka Adı"), QStringLiteral("banka_adi"), 160);
    k->addColumn(QStringLiteral("Şubesi"), QStringLiteral("subesi"), 140);
    k->addColumn(QStringLiteral("Hesap No"), QStringLiteral("hesap_no"), 110);
    k->addColumn(QStringLiteral("IBAN No"), QStringLiteral("iban_no"), 240);
    k->addColumn(QStringLiteral("Açıklama"), QStringLiteral("aciklama"), 220);
    auto* kl = new QVBoxLayout(tabBankaHesaplari);
    kl->addWidget(grdBanka);

    // Points earned.
    btnPuanGetir = dugme(tabPuan, QStringLiteral("btnPuanGetir"), QStringLiteral("Getir"));
    // Points load only on click; the tab itself is shown only when PuanUygulamasi is set.
    connect(btnPuanGetir, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnPuanGetirClick(); }); });
    grdPuan = ListeOlustur(tabPuan, QStringLiteral("grdPuan"), QStringLiteral("qryPuan"), &qryPuan);
    liste::GridView* p = grdPuan->view();
    p->addColumn(QStringLiteral("Tarih"), QStringLiteral("TARIH"), 80, liste::GridColumnKind::Text, kTarih);
    p->addColumn(QStringLiteral("Belge No"), QStringLiteral("BELGE_NO"), 120);
    p->addColumn(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 240);
    // PUAN is a number column, not money, and the footer below sums it under "Toplam".
    p->addColumn(QStringLiteral("Puan"), QStringLiteral("PUAN"), 90, liste::GridColumnKind::Number, QStringLiteral("###,##0.00"));
    p->addSummary(QStringLiteral("PUAN"), liste::SummaryKind::Sum, QStringLiteral("Toplam"), QStringLiteral("###,##0.00"));
    auto* pl = new QVBoxLayout(tabPuan);
    auto* pu = new QHBoxLayout;
    pu->addWidget(btnPuanGetir);
    pu->addStretch();
    pl->addLayout(pu);
    pl->addWidget(grdPuan, 1);
}

// ---- showing the page and its sheets ----------------------------------------------------------

void TFinansSayfasi::AcilisSayfasiSec()
{
    // Opening the page always drops an earlier password approval, so the movements sheet asks
    // again.
    sifreOnaylandi_ = false;
    const TProperties& p = context().Properties();
    // Settings are applied on every opening because they may differ from what the constructor set
    // up.
    pgcFinans->setTabVisible(pgcFinans->indexOf(tabPuan), p.PuanUygulamasi);
    pnlAylikCari->setVisible(p.AylikBorcGoster);
    // Opens on the movements sheet when its tab is visible, else on bank accounts.
    QWidget* hedef = pgcFinans->isTabVisible(pgcFinans->indexOf(tabCariHareket)) ? tabCariHareket : tabBankaHesaplari;
    // When the target is already current, no currentChanged is emitted, so the check is run
    // directly, and only when visible, since sekmeDegisti ignores a hidden page anyway.
    if (pgcFinans->currentWidget() != hedef)
        pgcFinans->setCurrentWidget(hedef); // the sheet's own checks run through sekmeDegisti
    else if (isVisible())
        sekmeDegisti();
}

// Reapplies the same settings as AcilisSayfasiSec but keeps sifreOnaylandi_, so an approval holds
// while the page is shown again within one visit.
void TFinansSayfasi::SayfaGosterildi()
{
    const TProperties& p = context().Properties();
    pgcFinans->setTabVisible(pgcFinans->indexOf(tabPuan), p.PuanUygulamasi);
    pnlAylikCari->setVisible(p.AylikBorcGoster);
    sekmeDegisti();
}

// While the prompt is open, a hide does not clear the approval flag.
void TFinansSayfasi::hideEvent(QHideEvent* e)
{
    // Leaving the page: the password is asked again next time.
    if (!sifreSoruluyor_)
        sifreOnaylandi_ = false;
    TCalismaSayfasi::hideEvent(e);
}

// Tab changes also occur while the page is hidden (for example from setCurrentWidget in
// AcilisSayfasiSec), so nothing runs until it is visible.
void TFinansSayfasi::sekmeDegisti()
{
    if (!isVisible())
        return;
    // The movements sheet only checks the password; its data comes from btnCariHesapGetir. BA/BS
    // and bank accounts reload on every selection; the other sheets load from their buttons.
    QWidget* s = pgcFinans->currentWidget();
    if (s == tabCariHareket)
        HesapSifreKontrol();
    else if (s == tabBABS)
        BABSYukle();
    else if (s == tabBankaHesaplari)
        BankaYukle();
}

// Returns at once for salesmen, when IsHesapPassword is off, when already approved, or while a
// prompt is already open, so no second prompt can stack on the first.
void TFinansSayfasi::HesapSifreKontrol()
{
    AppContext& ctx = context();
    if (PlasiyerMi(ctx) || !ctx.Properties().IsHesapPassword || sifreOnaylandi_ || sifreSoruluyor_)
        return;
    // The flag stays set for the whole prompt, which blocks re-entry and stops hideEvent from
    // clearing the approval.
    sifreSoruluyor_ = true;
    const bool kabul = IslemSorgu(ctx, this);
    sifreSoruluyor_ = false;
    if (kabul) {
        sifreOnaylandi_ = true;
        return;
    }
    // Refused: off to the search page, once the current page change has finished.
    QTimer::singleShot(0, this, [this] {
        // When the window has no button named btnArama, nothing happens and the movements sheet
        // stays current.
        if (auto* arama = kontrol::Bul<QAbstractButton>(window(), QStringLiteral("btnArama")))
            arama->click();
    });
}

// ---- "Cari Hareket" ---------------------------------------------------------------------------

void TFinansSayfasi::bakiyeGoster(double borc, double alacak)
{
    // Both totals are shown as given; only the balance box depends on their difference.
    numBorcToplami->setText(liste::format::FormatFloat(kPara, borc));
    numAlacakToplami->setText(liste::format::FormatFloat(kPara, alacak));
    // Example: debt 1500 and credit 400 give d = 1100, shown as "Borç Bakiye" 1100. Debt 200 and
    // credit 500 give d = -300, shown as "Alacak Bakiye" 300. d = 0 falls into the credit branch.
    const double d = borc - alacak;
    if (d > 0) {
        numBakiye->setText(liste::format::FormatFloat(kPara, d));
        grpBakiye->setTitle(QStringLiteral("Borç Bakiye"));
    } else {
        numBakiye->setText(liste::format::FormatFloat(kPara, -d));
        grpBakiye->setTitle(QStringLiteral("Alacak Bakiye"));
    }
}

// bekle lives until the handler returns, covering both queries.
void TFinansSayfasi::btnCariHesapGetirClick()
{
    AppContext& ctx = context();
    TBekleme bekle(ctx);
    // Movements of the logged-in user's CariKodu; the totals come back as output parameters, not
    // as rows.
    db::Query q = sql::prepare(*ctx.DataListeModul()->dbSirket, sql::finance::CariHareket);
    q.setParameter(QStringLiteral("@CARIKOD"), ctx.ProgramUser().CariKodu);
    db::RowSet r = q.open();
    // An empty result still replaces the grid's rows, clearing old data. The title is forced back
    // to "Borç Bakiye" because bakiyeGoster(0, 0) chooses "Alacak Bakiye".
    if (r.isEmpty()) {
        qryCariHareket->setRowSet(std::move(r));
        bakiyeGoster(0, 0);
        grpBakiye->setTitle(QStringLiteral("Borç Bakiye"));
    } else {
        r.setPosition(r.rowCount() - 1); // the outputs are complete once the last row is read
        qryCariHareket->setRowSet(std::move(r));
        // Focuses the last row of the loaded movements.
        grdCarihareket->view()->setFocusedRow(qryCariHareket->rowCount() - 1);
        // A DbError while reading the outputs only shows a message; the monthly query below still
        // runs.
        try {
            bakiyeGoster(q.parameter(QStringLiteral("@TBORC")).toDouble(), q.parameter(QStringLiteral("@TALACAK")).toDouble());
        } catch (const db::DbError& e) {
            ctx.MesajGoster(QStringLiteral("Hata : ") + e.message(), 1);
        }
    }
    // The monthly debt query runs only when AylikBorcGoster is set, the same setting that shows
    // its panel. It binds CARIKOD without the @ that sql::prepare's parameters use.
    if (ctx.Properties().AylikBorcGoster) {
        db::Query a(*ctx.DataListeModul()->dbSirket, QString::fromUtf8(sql::finance::AylikBorc));
        a.setCommandTimeout(sql::finance::KomutSuresi);
        a.bind(QStringLiteral("CARIKOD"), ctx.ProgramUser().CariKodu);
        qryAylikBorc->setRowSet(a.open());
    }
}

// A double-click outside any row or column does nothing.
void TFinansSayfasi::grdCarihareketDblClick(int row, liste::GridColumn* column)
{
    if (row < 0 || !column)
        return;
    liste::GridView* v = grdCarihareket->view();
    // The field is compared in upper case and the cell text trimmed, so " Getir " still matches.
    const QString alan = column->field().toUpper();
    const QString deger = v->value(row, column).toString().trimmed();
    AppContext& ctx = context();
    // The e-document address is built from the portal setting, MusteriID and the row's hidden UUID
    // and TIP. An empty address gives a warning instead of opening the browser.
    if (alan == QLatin1String("EBELGE") && deger == QLatin1String("Getir")) {
        // the same viewer, from the same setting, as the invoice detail's e-document
        const QString adres = orders::EBelgeAdresi(orders::EBelgePortali(ctx), ctx.Properties().MusteriID,
                                                   v->value(row, QStringLiteral("UUID")).toString(),
                                                   v->value(row, QStringLiteral("TIP")).toString());
        if (adres.isEmpty())
            ctx.MesajGoster(QStringLiteral("E-Belge adresi tanımlı değil."), util::mtDikkat);
        else
            ctx.systemBrowser().open(adres);
        return;
    }
    // The cargo link is the row's KARGOHTML value, opened as it is.
    if (alan == QLatin1String("KARGO") && deger == QLatin1String("Getir")) {
        ctx.systemBrowser().open(v->value(row, QStringLiteral("KARGOHTML")).toString());
        return;
    }
    // Invoices and returns open their detail from the movement's own columns.
    if (column->index() < 8)
        faturaDetayiAc(row);
}

// Also called from the menu with focusedRow, so a row of -1 or one past the end is checked here.
void TFinansSayfasi::faturaDetayiAc(int row)
{
    liste::GridView* v = grdCarihareket->view();
    if (row < 0 || row >= v->rowCount())
        return;
    // Only movement types B and C (invoices and returns) have a detail; any other type is ignored
    // silently.
    const QString tur = v->value(row, QStringLiteral("HAREKET_TURU")).toString().trimmed();
    if (tur != QLatin1String("B") && tur != QLatin1String("C"))
        return;
    AppContext& ctx = context();
    // the name as the main window's customer panel shows it
    orders::FaturaDetayAc(ctx, v->value(row, QStringLiteral("BELGE_NO")).toString(), ctx.ProgramUser().CariKodu,
                          TarihDegeri(v->value(row, QStringLiteral("TARIH"))),
                          ctx.ProgramUser().Cariisim + ctx.Properties().EkBilgi, this);
}

void TFinansSayfasi::btnCariHesapYazdirClick()
{
    // The printed statement always uses the logged-in user's customer code.
    CariHareketRaporu(context(), context().ProgramUser().CariKodu, this);
}

void TFinansSayfasi::btnOncekiSeneClick()
{
    // No customer code is passed; the report function takes the current customer itself.
    OncekiSeneRaporu(context(), this);
}

void TFinansSayfasi::btnYaslandirmaClick()
{
    // Same customer as the statement; the report decides whether there is any debt.
    YaslandirmaRaporu(context(), context().ProgramUser().CariKodu, this);
}

// ---- "Yaşlandırma Hesaplama" ------------------------------------------------------------------

bool TFinansSayfasi::YaslandirmaRaporu2(const QString& cariKod)
{
    // Fills the aging sheet for the given cariKod and returns whether its first row is marked
    // Kirmizimi. An empty result clears the grid, leaves the card labels as they were and returns
    // false.
    AppContext& ctx = context();
    db::Query q = sql::prepare(*ctx.DataListeModul()->dbSirket, sql::finance::YaslandirmaRNK);
    q.setParameter(QStringLiteral("@CARIKOD"), cariKod);
    db::RowSet r = q.open();
    if (r.isEmpty()) {
        qryYaslandirmaHesap->setRowSet(std::move(r));
        return false;
    }
    // Read before r is moved into the query object below.
    const bool kirmizi = db::RowSet::toBool(r.value(0, QStringLiteral("Kirmizimi")));
    qryYaslandirmaHesap->setRowSet(std::move(r));
    // The card comes from output parameters read after the rows are handed over. A DbError partway
    // through leaves the labels set so far, shows a message and still returns the flag.
    try {
        // Every text output is read the same way, by its name with the leading @.
        auto cikti = [&](const char* ad) { return q.parameter(QString::fromLatin1(ad)).toString(); };
        lblCariKod->setText(cariKod);
        lblUnvan->setText(cikti("@CARIISIM"));
        lblIlIlce->setText(cikti("@CARIL") + QStringLiteral(" / ") + cikti("@CARIILCE"));
        lblTelefon->setText(cikti("@CARITEL"));
        lblAdres->setText(cikti("@CARIADRES"));
        lblMko->setText(cikti("@KULL6S"));
        lblOps->setText(cikti("@KULL2S"));
        lblScl->setText(cikti("@KULL3S"));
        lblNot->setText(cikti("@KULL4S"));
        // The total delay days are shown as a whole number.
        lblGecikmeGun->setText(QString::number(q.parameter(QStringLiteral("@GECIKMEGUN")).toInt()));
        lblKabulGecikme->setText(
            liste::format::FormatDateTime(kTarih, q.parameter(QStringLiteral("@ODEMEVADE")).toDateTime()));
        // Code and number are joined with one space, e.g. text "A" and 2.5 give "A 2.5".
        lblVadeKontrol->setText(cikti("@KULL8S") + QLatin1Char(' ')
                                + liste::format::FloatToStr(q.parameter(QStringLiteral("@KULL8N")).toDouble()));
    } catch (const db::DbError& e) {
        ctx.MesajGoster(QStringLiteral("Hata : ") + e.message(), 1);
    }
    return kirmizi;
}

// ---- the other sheets ---------------------------------------------------------------------------

void TFinansSayfasi::btnEvrakGetirClick()
{
    // bekle lives until the rows are in the grid.
    AppContext& ctx = context();
    TBekleme bekle(ctx);
    db::Query q(*ctx.DataListeModul()->dbSirket, QString::fromUtf8(sql::finance::CekSenet));
    q.setCommandTimeout(sql::finance::KomutSuresi);
    q.bind(QStringLiteral("CARIKOD"), ctx.ProgramUser().CariKodu);
    qryCekSenet->setRowSet(q.open());
}

void TFinansSayfasi::BABSYukle()
{
    AppContext& ctx = context();
    // Tab selection calls this without any button press, so it returns quietly when there is no
    // data module or login has not succeeded.
    if (!ctx.DataListeModul() || !ctx.GirisBasarili)
        return;
    db::Query q(*ctx.DataListeModul()->dbSirket, QString::fromUtf8(sql::finance::BABS));
    q.setCommandTimeout(sql::finance::KomutSuresi);
    q.bind(QStringLiteral("CARIKOD"), ctx.ProgramUser().CariKodu);
    qryBABS->setRowSet(q.open());
}

void TFinansSayfasi::BankaYukle()
{
    AppContext& ctx = context();
    if (!ctx.DataListeModul() || !ctx.GirisBasarili)
        return;
    // Same guard as BABSYukle; no customer parameter is bound, so every user sees the same list.
    db::Query q(*ctx.DataListeModul()->dbSirket, QString::fromUtf8(sql::finance::BankaBilgileri));
    q.setCommandTimeout(sql::finance::KomutSuresi);
    qryBanka->setRowSet(q.open());
}

void TFinansSayfasi::btnPuanGetirClick()
{
    AppContext& ctx = context();
    // Unlike BABSYukle, no data module or login check is made before the query.
    db::Query q(*ctx.DataListeModul()->dbSirket, QString::fromUtf8(sql::finance::Puan));
    q.setCommandTimeout(sql::finance::KomutSuresi);
    q.bind(QStringLiteral("CARIKOD"), ctx.ProgramUser().CariKodu);
    qryPuan->setRowSet(q.open());
}
