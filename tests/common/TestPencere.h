#pragma once
// A stand-in for the main window's tree of named parts, for tests of code that switches the window
// by names (rights, settings, firm layouts, customer checks): inner pages of the finance, stock,
// virtual-POS and orders pages, tool buttons, the search criteria with their labels, the search grid
// with every column of its declaration, menu entries, timers, status panels and the shipping choice.
// Header-only: include it from executables that link liste_core.
//
//   TestPencere w;                              // without the basket grid
//   TestPencere w(TestPencere::SepetKolonlari); // with the basket columns the rights name
//   GirisliProgram g(kSalesman);                // a persona logged in over a fresh database
#include "common/ProgramSetup.h"
#include "core/GridStilleri.h"
#include "core/MusteriYukle.h"
#include "core/RadioGrup.h"
#include "ui/Grid.h"
#include "ui/GridIcons.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

struct TestPencere {
    enum Secenek { Yalin = 0, SepetKolonlari = 1 };

    std::unique_ptr<QWidget> kok;
    QWidget* w = nullptr;
    liste::GridView* arama = nullptr;
    liste::GridView* sepet = nullptr;
    QTabWidget* pgcFinans = nullptr;
    QTabWidget* pgcStok = nullptr;

    explicit TestPencere(int secenek = Yalin) : kok(std::make_unique<QWidget>())
    {
        w = kok.get();
        w->setObjectName(QStringLiteral("frmListeMain"));
        auto* l = new QVBoxLayout(w);

        // Work-area pages with their inner pages.
        auto sayfalar = [&](const char* sayfa, const char* pgc, std::initializer_list<std::pair<const char*, const char*>> ic) {
            auto* s = new QWidget(w);
            s->setObjectName(QString::fromLatin1(sayfa));
            auto* sl = new QVBoxLayout(s);
            auto* tabs = new QTabWidget(s);
            tabs->setObjectName(QString::fromLatin1(pgc));
            for (const auto& [ad, baslik] : ic) {
                auto* p = new QWidget(tabs);
                p->setObjectName(QString::fromLatin1(ad));
                tabs->addTab(p, QString::fromUtf8(baslik));
            }
            sl->addWidget(tabs);
            l->addWidget(s);
            return tabs;
        };
        pgcFinans = sayfalar("tabFinans", "pgcFinans",
                             {{"tabCariHareket", "Cari Hareket"}, {"tabYaslandirma", "Yaşlandırma Hesaplama"},
                              {"tabEvrakListesi", "Beklemedeki Evrak Listesi"}, {"tabBABS", "BA / BS"},
                              {"tabBankaHesaplari", "Banka Hesapları"}});
        pgcStok = sayfalar("tabStok", "pgcStok",
                           {{"tabBugunGiren", "Bugün Giren Ürünler"}, {"tabBugunCikan", "Bugün Çıkanlar"},
                            {"tabEnCokSatan", "En Çok Satan Ürünler"}, {"tabMarkaSatis", "Marka Satış Analizi"}});
        sayfalar("tabSanalPOS", "pgcSanalPos",
                 {{"tabPosDuyuru", "Sanal Pos Duyuru"}, {"tabPos", "Sanal Pos İşlem"}, {"tabPosMakbuz", "Pos Makbuzları"}});
        QTabWidget* siparis = sayfalar("tabSiparis", "pgcSiparis",
                                       {{"tabOnaysiz", "Onaylanmamış Siparişler"}, {"tabOnayli", "Onaylanmış Siparişler"}});
        siparis->setCurrentIndex(1);
        pgcFinans->setCurrentIndex(2);

        // A stock report grid with its vehicle column.
        auto* bugun = new liste::Grid(QStringLiteral("grdBugun"), pgcStok->widget(0));
        bugun->view()->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"), 80);
        bugun->view()->addColumn(QStringLiteral("Araç"), QStringLiteral("arac_marka"), 80);
        bugun->view()->addColumn(QStringLiteral("Bugün"), QStringLiteral("STHAR_GCMIK"), 80, liste::GridColumnKind::Number,
                                 {}, QStringLiteral("grdBugunViewBugunMiktar"))->setVisible(false);

        auto* bar = new QWidget(w);
        bar->setObjectName(QStringLiteral("tbrMain"));
        auto* bl = new QHBoxLayout(bar);
        for (const char* ad : {"btnArama", "btnSepet", "btnSiparis", "btnStok", "btnKampanya", "btnTaccat", "btnFinans",
                               "btnSanalPos", "btnPlasiyer", "btnSatisDestek", "btnIade", "btnYaslandirma", "btnGorunum",
                               "btnMusteriBilgi", "btnSiparisIslem", "btnPos"}) {
            auto* b = new QToolButton(bar);
            b->setObjectName(QString::fromLatin1(ad));
            b->setText(QString::fromLatin1(ad));
            bl->addWidget(b);
        }
        for (const char* ad : {"btnKampanya", "btnTaccat", "btnPlasiyer", "btnSatisDestek", "btnIade", "btnGorunum",
                               "btnMusteriBilgi", "btnSiparisIslem"})
            w->findChild<QWidget*>(QString::fromLatin1(ad))->hide();
        l->addWidget(bar);

        // Search criteria: boxes with their labels; the firm-dependent ones hidden.
        auto* kriter = new QWidget(w);
        kriter->setObjectName(QStringLiteral("pnlSearchNew"));
        auto* kl = new QHBoxLayout(kriter);
        auto kutu = [&](const char* ad, const char* etiket, bool gorunur) {
            auto* lbl = new QLabel(QString::fromUtf8(etiket), kriter);
            lbl->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(ad).mid(3));
            auto* e = new QLineEdit(kriter);
            e->setObjectName(QString::fromLatin1(ad));
            lbl->setBuddy(e);
            kl->addWidget(lbl);
            kl->addWidget(e);
            lbl->setVisible(gorunur);
            e->setVisible(gorunur);
        };
        kutu("edtHizliArama", "Hızlı Arama", true);
        kutu("edtOrjinalKodu", "", false);
        kutu("edtGrupKodu", "", false);
        auto* ld = new QCheckBox(kriter);
        ld->setObjectName(QStringLiteral("chkLDYedek"));
        ld->hide();
        kl->addWidget(ld);
        l->addWidget(kriter);

        // The search grid: every column in its declaration order, hidden as declared but for three.
        auto* grd = new liste::Grid(QStringLiteral("grdArama"), w);
        arama = grd->view();
        struct K { const char* ad; const char* baslik; const char* alan; };
        const K kolonlar[] = {
            {"Resim", "", "IMG"}, {"stokkodu", "STOK KODU", "stok_kodu"}, {"StokAdi", "ÜRÜN ADI", "stok_adi"},
            {"StokNot", "Not", "STOKNOT"}, {"UreticiKodu", "ORJİNAL KODU", "uretici_kodu"},
            {"Marka", "TEDARİKÇİ", "Marka"}, {"Aciklama", "AÇIKLAMA", "ACIKLAMA"}, {"Aciklama1", "", "ACIKLAMA1"},
            {"Aciklama2", "", "ACIKLAMA2"}, {"StokIcon", "Alım / Sepet", "STOKICON"}, {"Arac", "ARAÇ", "arac_marka"},
            {"muadil", "MUADİL", "muadil"}, {"tamamlayici", "T", "tamamlayici"},
            {"KampanyaAciklama", "KMP", "KMP_ACIKLAMA"}, {"Birim", "BİRİM", "olcu_br1"},
            {"MinSipAdet", "MİN. SİP. ADET", "br1_payda"}, {"KoliAdet", "KOLİ ADET", "br2_payda"},
            {"StokDurumu", "Stok ", "stok_durum"}, {"StokDurumu1", "2", "stok_durum1"},
            {"StokDurumu2", "3", "stok_durum2"}, {"StokDurumu3", "4", ""}, {"FabrikaStok", "Fabrika Stok", "TSTOKDURUM"},
            {"Giris", "GİRİŞ", "GIRISMIK"}, {"Cikis", "ÇIKIŞ", "CIKISMIK"}, {"Bakiye", "BAKIYE", "stok_bakiye"},
            {"Bakiye1", "DEPO", "stok_bakiye1"}, {"Bakiye2", "DEPO 3", "stok_bakiye2"}, {"Bakiye3", "", "stok_bakiye3"},
            {"Kampanya", "KMP", "KAMPANYA"}, {"DovizFiat", "DÖVİZ FİYATI", "DOV_FIAT"},
            {"DovizTipi", "DÖVİZ TİPİ", "DOVIZ_ACIKLAMA"}, {"ListeFiyati", "LİSTE FİYATI", "LISTE_FIAT"},
            {"KampanyaFiyati", "KAMPANYA FIYATI", ""}, {"Puan", "Puan", "STOKPUAN"},
            {"PuanDeger", "Stok puan Değeri", "STOKPUANDEGER"}, {"Isk1", "İSK1 %", "oran1"}, {"Isk2", "İSK2 %", "oran2"},
            {"Isk3", "İSK3 %", "oran3"}, {"Isk4", "İSK1 %", "oran4"}, {"Isk5", "KMP %", "ORAN5"},
            {"Isk6", "İSK6 %", "ORAN6"}, {"Isk7", "", "ORAN7"}, {"NetMaliyet", "NET MALİYET", "netmaliyet"},
            {"KDVDahilMaliyet", "KDV DAHİL NET MALİYET", "KDVNETMALIYET"},
            {"SizinFiat", "SATIŞ FİYATINIZ", "sizin_fiat"}, {"IskFiat", "İsk. Fiyat", "ISKFIAT"},
            {"RafKodu", "Raf Kodu", "raf_kodu"}, {"Renk1", "RENK", "RENK1"},
        };
        for (const K& k : kolonlar) {
            liste::GridColumn* c = arama->addColumn(QString::fromUtf8(k.baslik), QString::fromLatin1(k.alan), 80,
                                                    liste::GridColumnKind::Text, {},
                                                    QStringLiteral("grdAramaView") + QString::fromLatin1(k.ad));
            c->setVisible(true);
        }
        arama->columnByName(QStringLiteral("grdAramaViewResim"))->setIconMap(liste::GridIconMap::flag(QStringLiteral("resim")));
        arama->columnByName(QStringLiteral("grdAramaViewmuadil"))->setIconMap(liste::GridIconMap::equivalents());
        arama->columnByName(QStringLiteral("grdAramaViewKampanya"))->setIconMap(liste::GridIconMap::campaigns());
        l->addWidget(grd);

        // The basket grid, when asked for.
        if (secenek & SepetKolonlari) {
            auto* sg = new liste::Grid(QStringLiteral("grdSepet"), w);
            sepet = sg->view();
            for (const char* ad : {"grdSepetViewResim", "grdv_spt_Muadil", "Grdv_Spt_Bakiye", "grdv_Spt_stokdurum",
                                   "grdv_Spt_isk1", "grdv_spt_isk2", "grdv_spt_isk3", "grdv_spt_isk4", "grdv_spt_isk5",
                                   "grdv_spt_KmpIsk", "grdv_spt_isk7", "grdv_spt_CepIsk", "grdv_spt_OzelFiyat",
                                   "grdv_Spt_StokAdi", "grdv_Spt_NetFiyat", "grdv_Spt_NetToplam", "grdv_Spt_ListeFiyati"})
                sepet->addColumn(QString::fromLatin1(ad), QString::fromLatin1(ad), 60, liste::GridColumnKind::Text, {},
                                 QString::fromLatin1(ad));
            sepet->columnByName(QStringLiteral("grdv_spt_CepIsk"))->setVisible(false);
            sepet->columnByName(QStringLiteral("grdv_spt_OzelFiyat"))->setVisible(false);
            l->addWidget(sg);
        }

        // Menu entries and actions as the window and the grids' menus declare them.
        for (const char* ad : {"mmMuadilleriniGoster", "mmStokHareket", "mnItemArama_StokHareket", "mnItemArama_Excel",
                               "mnItemSepet_Excel", "mmSiparisBakiye", "mmSiparisBakiyeCari", "mmBugungiren",
                               "mmEnCokSatan", "mmMarkaSatis", "actMusteriBilgileri", "actTemizle", "ackCariSecim"}) {
            auto* a = new QAction(QString::fromLatin1(ad), w);
            a->setObjectName(QString::fromLatin1(ad));
        }
        for (const char* ad : {"mmStokHareket", "mnItemArama_Excel", "mnItemSepet_Excel", "mmSiparisBakiye",
                               "mmSiparisBakiyeCari", "mmBugungiren", "mmEnCokSatan", "mmMarkaSatis"})
            w->findChild<QAction*>(QString::fromLatin1(ad))->setVisible(false);
        w->findChild<QAction*>(QStringLiteral("actMusteriBilgileri"))->setEnabled(false);

        for (const char* ad : {"tmrSiparisOnay", "TimerPos", "tmrYuruyenYazi", "tmrBannerLeft", "tmrBannerRight",
                               "tmrFooter"}) {
            auto* t = new QTimer(w);
            t->setObjectName(QString::fromLatin1(ad));
            t->setInterval(18000);
        }

        // Panels, labels and the representative box.
        for (const char* ad : {"pnlMusteriAdi", "StBarMainPanel5", "pnlEuro", "pnlDolar", "lblGenel1", "lblGenel2",
                               "lblGenel3", "lblSatir1", "lblSatir2", "lblSatir3", "lblSatir4", "imgPOS"}) {
            auto* lbl = new QLabel(w);
            lbl->setObjectName(QString::fromLatin1(ad));
            l->addWidget(lbl);
        }
        for (const char* ad : {"pnlIskonto", "ledHaber", "pnlFooter", "pnlDoviz", "pnlAylikCari", "grpKarsilanabilirToplamlar",
                               "pnlKampanya", "pnlMuadilT", "pnlMuadilK", "pnlMuadilY", "WebBrowserPos", "pnlCari"}) {
            auto* p = new QWidget(w);
            p->setObjectName(QString::fromLatin1(ad));
            l->addWidget(p);
        }
        for (const char* ad : {"pnlIskonto", "ledHaber", "pnlFooter", "pnlDoviz", "pnlAylikCari", "grpKarsilanabilirToplamlar",
                               "pnlMuadilT", "pnlCari"})
            w->findChild<QWidget*>(QString::fromLatin1(ad))->hide();
        auto* grp = new QGroupBox(w);
        grp->setObjectName(QStringLiteral("grpTemsilci"));
        for (const char* ad : {"lblTemsilciAdi", "lblTemsilciCep", "lblTemsilciMail"}) {
            auto* lbl = new QLabel(grp);
            lbl->setObjectName(QString::fromLatin1(ad));
        }
        grp->hide();
        l->addWidget(grp);

        for (const char* ad : {"dtSipBas", "dtSipBit", "dtPlsPrimBas", "dtPlsPrimBit", "dtTahsilatBas", "dtTahsilatBit"}) {
            auto* d = new QDateEdit(w);
            d->setObjectName(QString::fromLatin1(ad));
            d->setDate(QDate(2000, 1, 1));
        }

        auto* rdo = new TRadioGrup(QStringLiteral("Sevkiyat Yeri"), w);
        rdo->setObjectName(QStringLiteral("rdoSevkiyatYeri"));
        rdo->hide();
        l->addWidget(rdo);
    }

    template <typename T = QObject>
    T* bul(const char* ad) const
    {
        return w->findChild<T*>(QString::fromLatin1(ad));
    }
    liste::GridColumn* kolon(const char* ad) const { return bul<liste::GridColumn>(ad); }
    TStilDeposu* depo() const { return TStilDeposu::Al(w); }
};

// A persona logged in over a fresh reference database (the session open, ProgramUser filled; a
// customer's own account loaded as the login window loads it), with a stand-in window.
struct GirisliProgram {
    ProgramSetup p;
    TestPencere pencere;

    explicit GirisliProgram(const server::demo::Persona& persona, int secenek = TestPencere::Yalin,
                            const std::function<void(ProgramSetup&)>& once = {})
        : p(persona), pencere(secenek)
    {
        if (once)
            once(p);
        p.takeTerminalIdentity();
        const int sonuc = p.dm->KullaniciGirisTest(QString::fromUtf8(persona.code), QString::fromUtf8(persona.password),
                                                   p.install.girisSekli, false);
        EXPECT_EQ(sonuc, 0) << persona.code;
        if (persona.kind == server::demo::PersonaKind::Customer)
            MusteriYukle(*p.ctx, QString::fromUtf8(persona.code), persona.terminal);
    }

    AppContext& ctx() { return *p.ctx; }
    QWidget* w() { return pencere.w; }
    ScriptedDialogs& dialogs() { return *p.dialogs; }
};
