/*
 * Builds, in one constructor, a QWidget tree whose object names match the ones library code looks
 * up by name, so the code under test can find pages, buttons, grid columns, actions, timers and
 * panels with findChild and change them. TestPencere owns the root through a unique_ptr, and every
 * widget, action and timer below is parented to it, so all of them go when the struct goes. The
 * constructor also sets a known start state: current tabs, hidden buttons and panels, invisible or
 * disabled actions and timer intervals. That lets tests see exactly what a load changed.
 * GirisliProgram pairs such a tree with a ProgramSetup and logs a persona in before the test body
 * runs.
 */
#pragma once
// A stand-in for the main window's tree of named parts, for tests of libraries below the program
// (server settings, customer checks, order balances) that cannot link the main window: inner pages
// of the finance, stock, virtual-POS and orders pages, tool buttons, the search grid with every column
// of its declaration, menu entries, timers, status panels and the shipping choice. Behaviour about
// the window's own named controls (firm layouts, rights, column settings) is tested over the real
// main window (ProgramPenceresi.h). Header-only: include it from executables that link liste_core.
//
//   TestPencere w;
//   GirisliProgram g(kSalesman);                // a persona logged in over a fresh database
#include "common/ProgramSetup.h"
#include "core/GridStilleri.h"
#include "core/MusteriYukle.h"
#include "core/RadioGrup.h"
#include "ui/Grid.h"
#include "ui/GridIcons.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

struct TestPencere {
    // Owns the whole tree; every child created in the constructor is deleted with it through Qt
    // parenting.
    std::unique_ptr<QWidget> kok;
    // Non-owning alias of kok, set first in the constructor so every parent and every lookup below
    // uses it.
    QWidget* w = nullptr;
    // The view of grdArama, kept so the constructor and tests reach its columns without a name
    // lookup.
    liste::GridView* arama = nullptr;
    // Tab widgets returned by the page helper, so tests can read or change the current inner page
    // directly.
    QTabWidget* pgcFinans = nullptr;
    QTabWidget* pgcStok = nullptr;

    TestPencere() : kok(std::make_unique<QWidget>())
    {
        w = kok.get();
        // The root carries the window name, so code that looks for the main window by name finds
        // this tree.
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
        // Start state: orders on its second tab (index 1), finance on its third (index 2, the
        // pending documents list).
        siparis->setCurrentIndex(1);
        pgcFinans->setCurrentIndex(2);

        auto* bar = new QWidget(w);
        bar->setObjectName(QStringLiteral("tbrMain"));
        auto* bl = new QHBoxLayout(bar);
        // Each tool button's text is its own name, so a test can tell when loaded settings rewrote
        // a caption, as with btnGorunum and btnTaccat.
        for (const char* ad : {"btnArama", "btnSepet", "btnSiparis", "btnStok", "btnKampanya", "btnTaccat", "btnFinans",
                               "btnSanalPos", "btnPlasiyer", "btnSatisDestek", "btnIade", "btnYaslandirma", "btnGorunum",
                               "btnMusteriBilgi", "btnSiparisIslem", "btnPos"}) {
            auto* b = new QToolButton(bar);
            b->setObjectName(QString::fromLatin1(ad));
            b->setText(QString::fromLatin1(ad));
            bl->addWidget(b);
        }
        // These eight start hidden so tests can see which ones a load shows. Every name here was
        // created in the loop above, so findChild never returns null at this point.
        for (const char* ad : {"btnKampanya", "btnTaccat", "btnPlasiyer", "btnSatisDestek", "btnIade", "btnGorunum",
                               "btnMusteriBilgi", "btnSiparisIslem"})
            w->findChild<QWidget*>(QString::fromLatin1(ad))->hide();
        l->addWidget(bar);

        // The search grid: every column in its declaration order, hidden as declared but for three.
        auto* grd = new liste::Grid(QStringLiteral("grdArama"), w);
        arama = grd->view();
        // ad is the suffix of the column's object name, baslik its caption, alan its data field;
        // an empty alan binds the column to no field.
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
        // Every column is added 80 wide, of kind Text, with no extra options, and named
        // grdAramaView plus its suffix, which is the name kolon() and columnByName look up. The
        // loop makes every column visible. A settings load may change a column: the catalogue test
        // expects the picture column at 200 wide afterwards.
        for (const K& k : kolonlar) {
            liste::GridColumn* c = arama->addColumn(QString::fromUtf8(k.baslik), QString::fromLatin1(k.alan), 80,
                                                    liste::GridColumnKind::Text, {},
                                                    QStringLiteral("grdAramaView") + QString::fromLatin1(k.ad));
            c->setVisible(true);
        }
        // Only three columns get icon maps: the picture column a flag map keyed "resim", the
        // equivalents column and the campaign column their own maps.
        arama->columnByName(QStringLiteral("grdAramaViewResim"))->setIconMap(liste::GridIconMap::flag(QStringLiteral("resim")));
        arama->columnByName(QStringLiteral("grdAramaViewmuadil"))->setIconMap(liste::GridIconMap::equivalents());
        arama->columnByName(QStringLiteral("grdAramaViewKampanya"))->setIconMap(liste::GridIconMap::campaigns());
        l->addWidget(grd);

        // Menu entries and actions as the window and the grids' menus declare them.
        for (const char* ad : {"mmMuadilleriniGoster", "mmStokHareket", "mnItemArama_StokHareket", "mnItemArama_Excel",
                               "mnItemSepet_Excel", "mmSiparisBakiye", "mmSiparisBakiyeCari", "mmBugungiren",
                               "mmEnCokSatan", "mmMarkaSatis", "actMusteriBilgileri", "actTemizle", "ackCariSecim"}) {
            // Actions are only parented to the root and put in no menu, so they can be reached
            // only by name.
            auto* a = new QAction(QString::fromLatin1(ad), w);
            a->setObjectName(QString::fromLatin1(ad));
        }
        // These eight start invisible and actMusteriBilgileri starts disabled, so a test can tell
        // which ones the code under test switched on.
        for (const char* ad : {"mmStokHareket", "mnItemArama_Excel", "mnItemSepet_Excel", "mmSiparisBakiye",
                               "mmSiparisBakiyeCari", "mmBugungiren", "mmEnCokSatan", "mmMarkaSatis"})
            w->findChild<QAction*>(QString::fromLatin1(ad))->setVisible(false);
        w->findChild<QAction*>(QStringLiteral("actMusteriBilgileri"))->setEnabled(false);

        for (const char* ad : {"tmrSiparisOnay", "TimerPos", "tmrYuruyenYazi", "tmrBannerLeft", "tmrBannerRight",
                               "tmrFooter"}) {
            // Timers are created stopped with an 18000 ms interval; a settings load that starts
            // them can also reset the interval, as the banner test expecting 7000 shows.
            auto* t = new QTimer(w);
            t->setObjectName(QString::fromLatin1(ad));
            t->setInterval(18000);
        }

        // Panels, labels and the representative box.
        for (const char* ad : {"pnlMusteriAdi", "StBarMainPanel5", "imgPOS"}) {
            // A name panel, a status text and a picture holder; tests read the status label's text
            // and the picture holder's pixmap after a load.
            auto* lbl = new QLabel(w);
            lbl->setObjectName(QString::fromLatin1(ad));
            l->addWidget(lbl);
        }
        // WebBrowserPos is the only one of these left shown; the other six start hidden.
        for (const char* ad : {"pnlIskonto", "ledHaber", "pnlFooter", "pnlAylikCari", "grpKarsilanabilirToplamlar",
                               "WebBrowserPos", "pnlCari"}) {
            auto* p = new QWidget(w);
            p->setObjectName(QString::fromLatin1(ad));
            l->addWidget(p);
        }
        for (const char* ad : {"pnlIskonto", "ledHaber", "pnlFooter", "pnlAylikCari", "grpKarsilanabilirToplamlar", "pnlCari"})
            w->findChild<QWidget*>(QString::fromLatin1(ad))->hide();
        // The representative box and its three labels start hidden; loading settings decides
        // whether the box is shown.
        auto* grp = new QGroupBox(w);
        grp->setObjectName(QStringLiteral("grpTemsilci"));
        for (const char* ad : {"lblTemsilciAdi", "lblTemsilciCep", "lblTemsilciMail"}) {
            auto* lbl = new QLabel(grp);
            lbl->setObjectName(QString::fromLatin1(ad));
        }
        grp->hide();
        l->addWidget(grp);

        // The shipping choice starts empty and hidden; a settings load fills it from the branches
        // and shows it only when there are several.
        auto* rdo = new TRadioGrup(QStringLiteral("Sevkiyat Yeri"), w);
        rdo->setObjectName(QStringLiteral("rdoSevkiyatYeri"));
        rdo->hide();
        l->addWidget(rdo);
    }

    // Finds any descendant of the root by object name and type, or returns nullptr when nothing
    // matches. Callers that dereference the result at once therefore rely on the name being built
    // above. With the default QObject it also finds actions and timers.
    template <typename T = QObject>
    T* bul(const char* ad) const
    {
        return w->findChild<T*>(QString::fromLatin1(ad));
    }
    // Grid columns are found with the same lookup, using their full grdAramaView names.
    liste::GridColumn* kolon(const char* ad) const { return bul<liste::GridColumn>(ad); }
    // The style store TStilDeposu::Al gives for the root, which the colour tests read styles from.
    TStilDeposu* depo() const { return TStilDeposu::Al(w); }
};

// A persona logged in over a fresh reference database (the session open, ProgramUser filled; a
// customer's own account loaded as the login window loads it), with a stand-in window.
struct GirisliProgram {
    // p is declared before pencere, so the database, session and context exist before the widget
    // tree is built.
    ProgramSetup p;
    TestPencere pencere;

    // Runs once on the fresh setup before login, where tests change the database. It then takes
    // the terminal identity and logs in with the persona's code and password. A non-zero result
    // fails the test without stopping it, printing the code, and construction still finishes. A
    // customer's own account is then loaded after the login.
    explicit GirisliProgram(const server::demo::Persona& persona, const std::function<void(ProgramSetup&)>& once = {})
        : p(persona)
    {
        if (once)
            once(p);
        // The terminal identity is taken before the login call, the same order girisYap in the
        // data module tests keeps.
        p.takeTerminalIdentity();
        const int sonuc = p.dm->KullaniciGirisTest(QString::fromUtf8(persona.code), QString::fromUtf8(persona.password),
                                                   p.install.girisSekli, false);
        EXPECT_EQ(sonuc, 0) << persona.code;
        if (persona.kind == server::demo::PersonaKind::Customer)
            MusteriYukle(*p.ctx, QString::fromUtf8(persona.code), persona.terminal);
    }

    // Shortcuts into the setup's context, root widget and scripted dialogs for test bodies.
    AppContext& ctx() { return *p.ctx; }
    QWidget* w() { return pencere.w; }
    ScriptedDialogs& dialogs() { return *p.dialogs; }
};
