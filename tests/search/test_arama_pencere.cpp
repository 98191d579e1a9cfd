// The search page inside the main window: its lists and columns at start-up, Ctrl+F, F3, F12,
// a search from another page, the activity time in the log, the popup's column settings and copy.
#include "app/ListeMain.h"
#include "app/Preloader.h"
#include "basket/SepetSayfasi.h"
#include "common/Modal.h"
#include "common/ProgramSetup.h"
#include "common/QtPrinters.h"
#include "core/GridStilleri.h"
#include "ui/Grid.h"
#include "login/GirisEkrani.h"
#include "search/AramaSayfasi.h"
#include "search/KolonAyar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// The program logged in as the demo customer, start-up done.
struct Program {
    ProgramSetup p{kCustomer};
    QTemporaryDir duzen;
    std::unique_ptr<TfrmListeMain> w;
    std::unique_ptr<TfrmPreloader> preloader;

    Program()
    {
        QFile::copy(QStringLiteral(LISTE_APP_SOURCE_DIR "/DElsttrk.ini"), p.path(QStringLiteral("DElsttrk.ini")));
        p.ctx->Properties().StokDurum = 2;
        TfrmListeMainSecenekler s;
        s.duzenKlasoru = duzen.path();
        w = std::make_unique<TfrmListeMain>(*p.ctx, s);
        preloader = std::make_unique<TfrmPreloader>(w.get());
        p.dm->setFrmPreloader(preloader.get());
        onNextModal([](QWidget* m) {
            auto* frm = qobject_cast<TfrmGirisEkrani*>(m);
            if (!frm) {
                ADD_FAILURE() << "not the login window";
                return;
            }
            frm->edtKullaniciKodu->setText(QString::fromUtf8(kCustomer.code));
            frm->edtKullaniciSifre->setText(QString::fromUtf8(kCustomer.password));
            frm->btnEvet->click();
        });
        w->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->BaslangicBitti() || !w->isVisible(); }, 20000));
        p.ctx->ProgramUser().Aramayapsin = true;
    }
    TAramaSayfasi* arama() const { return w->tabArama; }
};

} // namespace

TEST(AramaPencere, StartUpLoadsTheListsAndAppliesTheColumnSettings)
{
    Program prg;
    ASSERT_TRUE(prg.w->BaslangicBitti());
    TAramaSayfasi* a = prg.arama();
    EXPECT_GT(a->cmbMarka->count(), 1);
    EXPECT_GT(a->cmbAracMarka->count(), 1);
    EXPECT_GT(a->cmbAna->count(), 1);
    EXPECT_FALSE(a->vrtkontrol());
    // The demo customer's record shows the code and the status by the warehouse count.
    const int depo = prg.p.ctx->Properties().StokDurum;
    EXPECT_TRUE(a->kolon("grdAramaViewstokkodu")->isVisible());
    EXPECT_TRUE(a->kolon("grdAramaViewStokDurumu")->isVisible());
    EXPECT_EQ(a->kolon("grdAramaViewStokDurumu1")->isVisible(), depo > 1);
    EXPECT_EQ(a->kolon("grdAramaViewStokDurumu2")->isVisible(), depo == 3);
    EXPECT_EQ(a->grdAramaViewSizinFiat->caption(),
              prg.p.db.scalar(QStringLiteral("SELECT kl_baslik FROM TB_CARISABIT WHERE CARI_KOD = 'C00001'")));
    // Campaign rows take the window's named style, and follow its changes.
    EXPECT_EQ(a->StyleKampanya.background, prg.p.ctx->Properties().FP_GridKmpColor);
    TStilDeposu::Al(prg.w.get())->stil(QStringLiteral("StyleKampanya"))->setRenk(QColor(250, 240, 200));
    EXPECT_EQ(a->StyleKampanya.background, QColor(250, 240, 200));

    // The net cost with VAT is white and bold in every row, whatever the cost colour of the look.
    TStilDeposu::Al(prg.w.get())->stil(QStringLiteral("MaliyetSatiri"))->setRenk(QColor(220, 220, 250));
    a->edtHizliArama->setText(QStringLiteral("FREN"));
    a->actBulExecute();
    ASSERT_GT(a->qryListeKayitSayisi(), 1);
    for (int row : {0, 1}) {
        const liste::GridCellStyle s = a->grdAramaView->cellStyleOf(row, a->grdAramaViewKDVDahilMaliyet);
        EXPECT_EQ(s.background, QColor(Qt::white)) << row;
        EXPECT_EQ(s.bold, std::optional<bool>(true)) << row;
    }
}

TEST(AramaPencere, ShortcutsAndSearchesFromOtherPagesLandOnTheSearchPage)
{
    Program prg;
    TfrmListeMain& w = *prg.w;
    TAramaSayfasi* a = prg.arama();

    // Ctrl+F from the basket.
    w.SayfaGoster(w.tabSepet);
    w.ackHizliArama->trigger();
    EXPECT_EQ(w.pgcWorkArea->currentWidget(), a);
    EXPECT_TRUE(w.btnArama->isChecked());
    EXPECT_EQ(w.focusWidget(), a->edtHizliArama);

    // A search started while another page shows brings the search page with the results.
    w.SayfaGoster(w.tabSepet);
    a->pgcAna->setCurrentWidget(a->tabOemNumaralari);
    a->edtHizliArama->setText(QStringLiteral("FREN"));
    w.ActivePrg();
    prg.p.db.clock->advanceSecs(1 * 3600 + 59 * 60 + 59);
    a->actBulExecute();
    EXPECT_EQ(w.pgcWorkArea->currentWidget(), a);
    EXPECT_TRUE(w.btnArama->isChecked());
    EXPECT_EQ(a->pgcAna->currentWidget(), a->tabStokListesi);
    EXPECT_GT(a->qryListeKayitSayisi(), 0);
    EXPECT_EQ(prg.p.db.scalar(QStringLiteral("SELECT AKTIFSURE FROM TB_ARAMA ORDER BY INCKEYNO DESC LIMIT 1")).toDouble(), 119.0)
        << "the activity clock in whole minutes";

    // Ctrl+C on the grid copies the focused cell.
    a->grdAramaView->setFocusedRow(0);
    w.mmStokKoduKopyala->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              a->grdAramaView->displayText(0, a->grdAramaView->focusedColumn() ? a->grdAramaView->focusedColumn()
                                                                              : a->kolon("grdAramaViewstokkodu")));
    EXPECT_TRUE(a->pmArama->actions().contains(w.mmStokKoduKopyala));

    // F12 shows and hides the product-info panel; F3 clears.
    const bool panel = a->pnlIskonto->isHidden();
    w.ackIskonto->trigger();
    EXPECT_EQ(a->pnlIskonto->isHidden(), !panel);
    w.actTemizle->trigger();
    EXPECT_TRUE(a->edtHizliArama->text().isEmpty());
    EXPECT_EQ(a->grdAramaView->rowCount(), 0);
    EXPECT_EQ(w.vrtkontrol(), false);
}

TEST(AramaPencere, PopupOpensTheColumnSettingsAndSavingReapplies)
{
    Program prg;
    TfrmListeMain& w = *prg.w;
    TAramaSayfasi* a = prg.arama();
    QStringList girisler;
    for (QAction* x : a->pmArama->actions())
        girisler << x->text();
    // The entries of the windows there are, in the menu's order whatever order they were added in.
    const QStringList sira = {"Takip Listesine Ekle", "Alan Ayarları", "Resim Göster", "Muadillerini Göster",
                              "Tamamlayıcı Ürünleri Göster", "Excel'e Aktar", "Cari Bazda Stok Hareket", "Stok Hareket",
                              "Stok Kodu Kopyala", "Stok Bazında Sipariş Bakiyelerini Göster",
                              "Cari Bazında Sipariş Bakiyelerini Göster", "Ürün Sepet Müşteri Listesi"};
    for (const char* bizim : {"Alan Ayarları", "Excel'e Aktar", "Stok Kodu Kopyala", "Ürün Sepet Müşteri Listesi"})
        EXPECT_TRUE(girisler.contains(QString::fromUtf8(bizim))) << bizim;
    // Hidden for a customer (salesmen and staff see it).
    EXPECT_FALSE(w.mnUrunSepetMusteri->isVisible());
    int onceki = -1;
    for (const QString& g : girisler) {
        const int i = sira.indexOf(g);
        EXPECT_GT(i, onceki) << g.toStdString() << " out of order";
        onceki = i;
    }
    EXPECT_FALSE(a->mnItemArama_Excel->isVisible());

    ASSERT_TRUE(a->kolon("grdAramaViewMarka")->isVisible());
    onNextModal([](QWidget* m) {
        auto* frm = qobject_cast<TfrmKolonAyar*>(m);
        if (!frm) {
            ADD_FAILURE() << "not the column settings window";
            return;
        }
        frm->SatirBul(QStringLiteral("kl_marka"))->kutu->click();
        frm->btnSepeteEkle->click();
    });
    a->AlanAyarlar1->trigger();
    EXPECT_FALSE(a->kolon("grdAramaViewMarka")->isVisible());
    EXPECT_EQ(prg.p.db.scalar(QStringLiteral("SELECT kl_marka FROM TB_CARISABIT WHERE CARI_KOD = 'C00001'")),
              QStringLiteral("0"));
    Q_UNUSED(w);
}
