// The basket page over the real main window and the reference database: loading by scope with the
// procedure's totals, the satisfiable totals, ticking (all, and one line through the grid),
// deleting, the double-click by column, moving lines to another customer, the open-basket lookups,
// the baskets of a product, colours, hints, the column settings and rights, copy and export.
#include "SepetTest.h"

#include "basket/Rehber.h"
#include "basket/SepetCariDegistirme.h"
#include "basket/UrunSepetListesi.h"
#include "core/KontrolBul.h"
#include "core/RadioGrup.h"
#include "core/util/Format.h"
#include "search/AramaSayfasi.h"
#include "ui/ExcelExport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

using namespace server::demo;
using namespace sepettest;

namespace {

void tumSepet(SepetProgrami& prg, bool tumu)
{
    prg.s()->rdoSepet->setItemIndex(tumu ? 1 : 0);
}

void toplamlarTutar(SepetProgrami& prg, const SepetProgrami::Toplamlar& t)
{
    TSepetSayfasi* s = prg.s();
    EXPECT_EQ(prg.satir(), t.satir);
    EXPECT_DOUBLE_EQ(s->numBrutTutar->value(), t.brut);
    EXPECT_DOUBLE_EQ(s->numIskonto->value(), t.toplamIsk);
    EXPECT_DOUBLE_EQ(s->numSatirIskTutar->value(), t.satirIsk);
    EXPECT_DOUBLE_EQ(s->numAraToplam->value(), t.brut - t.toplamIsk);
    EXPECT_DOUBLE_EQ(s->numKDV->value(), t.kdv);
    EXPECT_DOUBLE_EQ(s->numGenelToplam->value(), t.brut - t.toplamIsk + t.kdv);
}

// Clicks the "Onay" box of a line.
void onayTikla(SepetProgrami& prg, int row)
{
    liste::GridView* v = prg.v();
    const int col = prg.s()->kolon(QStringLiteral("grdv_spt_Onay"))->index();
    const QRect r = v->visualRect(v->model()->index(v->viewRowOf(row), col));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

// The page loads the customer's basket when it comes up: "Tüm Sepet" by default, "Kullanıcı
// Sepeti" when chosen; the five totals come from the procedure's outputs of that scope.
TEST(Sepet, EachScopeShowsItsLinesAndTheProceduresTotals)
{
    SepetProgrami prg;
    EXPECT_FALSE(prg.s()->spSepetAcik());
    prg.goster();
    ASSERT_TRUE(prg.s()->spSepetAcik());
    EXPECT_EQ(prg.s()->rdoSepet->itemIndex(), 1);
    const auto tum = prg.sepetCagrisi(true);
    ASSERT_EQ(tum.satir, 4) << "the demo customer's basket: three own lines and one of the salesman";
    ASSERT_GT(tum.brut, 0);
    toplamlarTutar(prg, tum);
    EXPECT_TRUE(prg.s()->numSatirIskTutar->isHidden());

    tumSepet(prg, false);
    const auto kullanici = prg.sepetCagrisi(false);
    EXPECT_EQ(kullanici.satir, 3);
    toplamlarTutar(prg, kullanici);
    EXPECT_LT(prg.s()->numBrutTutar->value(), tum.brut);
    EXPECT_EQ(prg.satirOf(QStringLiteral("VKBJ 9554")), -1) << "the salesman's line is not this user's";
    EXPECT_EQ(prg.s()->numGenelToplam->text(),
              liste::format::FormatFloat(QStringLiteral(",0.00;-,0.00"), prg.s()->numGenelToplam->value()));
}

// An empty basket shows zero in the five totals and keeps the satisfiable totals of before.
TEST(Sepet, AnEmptyBasketZeroesTheTotalsButKeepsTheSatisfiableOnes)
{
    SepetProgrami prg(kCustomer, [](ProgramSetup& p) {
        p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET SEPET_KARSILANABILIR = 1"));
        p.db.exec(QStringLiteral("INSERT OR REPLACE INTO TB_STOKBAKIYE (STOK_KODU, DEVIR1) SELECT stok_kodu, 100"
                                 " FROM TB_SEPET WHERE cari_kodu = 'C00001'"));
    });
    prg.goster();
    TSepetSayfasi* s = prg.s();
    ASSERT_TRUE(s->grpKarsilanabilirToplamlar->isVisible());
    const double kToplam = s->numKToplam->value();
    const double kKdv = s->numKKdv->value();
    // everything is in stock, so the whole ticked basket is covered
    EXPECT_DOUBLE_EQ(kToplam, s->numAraToplam->value());
    EXPECT_DOUBLE_EQ(s->numKGenelToplam->value(), kToplam + kKdv);

    prg.p.db.exec(QStringLiteral("DELETE FROM TB_SEPET WHERE cari_kodu = 'C00001'"));
    s->actSepetOpenExecute();
    EXPECT_EQ(prg.satir(), 0);
    for (TTutarKutusu* k : {s->numBrutTutar, s->numIskonto, s->numAraToplam, s->numKDV, s->numGenelToplam})
        EXPECT_EQ(k->value(), 0) << k->objectName().toStdString();
    EXPECT_DOUBLE_EQ(s->numKToplam->value(), kToplam);
    EXPECT_DOUBLE_EQ(s->numKKdv->value(), kKdv);
}

// Reloading keeps the focused line while it exists.
TEST(Sepet, ReloadingKeepsTheFocusedLine)
{
    SepetProgrami prg;
    prg.goster();
    const int hedef = prg.satirOf(QStringLiteral("GDB9488"));
    ASSERT_GE(hedef, 0);
    prg.v()->setFocusedRow(hedef);
    prg.s()->actSepetOpenExecute();
    EXPECT_EQ(prg.s()->OdakDegeri(QStringLiteral("stok_kodu")).toString(), QStringLiteral("GDB9488"));
    prg.p.db.exec(QStringLiteral("DELETE FROM TB_SEPET WHERE stok_kodu = 'GDB9488'"));
    prg.s()->actSepetOpenExecute();
    EXPECT_EQ(prg.s()->OdakDegeri(QStringLiteral("stok_kodu")).isValid(), true) << "another line takes the focus";
}

// "Tümünü Seç" in "Kullanıcı Sepeti" touches this user's lines only; in "Tüm Sepet" every line.
TEST(Sepet, TickAllWorksOnTheScope)
{
    SepetProgrami prg;
    prg.goster();
    TSepetSayfasi* s = prg.s();
    auto onaylilar = [&] {
        return prg.sql(QStringLiteral("SELECT group_concat(stok_kodu || '=' || sp_onay, ',') FROM"
                                      " (SELECT stok_kodu, sp_onay FROM TB_SEPET WHERE cari_kodu = 'C00001' ORDER BY inckeyno)"));
    };
    tumSepet(prg, false);
    s->chkSepetOnay->click(); // unticked: every line of this user
    EXPECT_EQ(s->chkSepetOnay->text(), QStringLiteral("Tümünü Boşalt"));
    EXPECT_EQ(onaylilar(), QStringLiteral("EF-8436=0,GDB9488=0,890 614=0,VKBJ 9554=1"));
    EXPECT_EQ(s->numBrutTutar->value(), 0) << "nothing of this scope is ticked";

    tumSepet(prg, true);
    EXPECT_GT(s->numBrutTutar->value(), 0) << "the salesman's line is still ticked";
    s->chkSepetOnay->click(); // ticked: every line of the customer
    EXPECT_EQ(s->chkSepetOnay->text(), QStringLiteral("Tümünü Seç"));
    EXPECT_EQ(onaylilar(), QStringLiteral("EF-8436=1,GDB9488=1,890 614=1,VKBJ 9554=1"));
    toplamlarTutar(prg, prg.sepetCagrisi(true));
    s->chkSepetOnay->click();
    EXPECT_EQ(onaylilar(), QStringLiteral("EF-8436=0,GDB9488=0,890 614=0,VKBJ 9554=0"));
    EXPECT_EQ(s->numGenelToplam->value(), 0);
}

// One tick is written when the focus leaves the line, and the totals follow at once.
TEST(Sepet, ALinesTickIsWrittenWhenTheFocusMovesOn)
{
    SepetProgrami prg;
    prg.w->resize(1300, 800);
    prg.goster();
    const double once = prg.s()->numBrutTutar->value();
    const int row = prg.satirOf(QStringLiteral("EF-8436"));
    ASSERT_GE(row, 0);
    prg.v()->setFocusedRow(row);
    onayTikla(prg, row);
    ASSERT_TRUE(prg.v()->hasPendingEdit());
    EXPECT_EQ(prg.sql(QStringLiteral("SELECT sp_onay FROM TB_SEPET WHERE stok_kodu = 'EF-8436'")), QStringLiteral("1"));
    prg.v()->setFocusedRow(row == 0 ? 1 : 0);
    EXPECT_FALSE(prg.v()->hasPendingEdit());
    EXPECT_EQ(prg.sql(QStringLiteral("SELECT sp_onay FROM TB_SEPET WHERE stok_kodu = 'EF-8436'")), QStringLiteral("0"));
    EXPECT_LT(prg.s()->numBrutTutar->value(), once);
    toplamlarTutar(prg, prg.sepetCagrisi(true));

    // leaving the page writes a pending tick too
    const int row2 = prg.satirOf(QStringLiteral("GDB9488"));
    prg.v()->setFocusedRow(row2);
    onayTikla(prg, row2);
    prg.w->SayfaGoster(prg.w->tabArama);
    EXPECT_EQ(prg.sql(QStringLiteral("SELECT sp_onay FROM TB_SEPET WHERE stok_kodu = 'GDB9488'")), QStringLiteral("0"));
}

// "Satır Sil" and "Tüm Sepeti Sil" ask first; the basket is read again after them, even when the
// delete failed.
TEST(Sepet, DeletingALineOrTheBasketAsksAndReloads)
{
    SepetProgrami prg;
    prg.goster();
    TSepetSayfasi* s = prg.s();
    prg.v()->setFocusedRow(prg.satirOf(QStringLiteral("890 614")));
    prg.p.dialogs->answer(false);
    s->SattrSil1->trigger();
    EXPECT_EQ(prg.satir(), 4);
    prg.p.dialogs->answer(true);
    s->SattrSil1->trigger();
    EXPECT_EQ(prg.p.dialogs->questions(), QStringList(2, QStringLiteral("Satır silinecek eminmisiniz...")));
    EXPECT_EQ(prg.satir(), 3);
    EXPECT_EQ(prg.satirOf(QStringLiteral("890 614")), -1);

    // a failed delete is the error hook's; the basket is read again all the same
    prg.p.faults().failProcedure(prg.p.db.path(), QStringLiteral("ap_SepetDelete"), QStringLiteral("Silinemedi"), 1);
    prg.p.db.exec(QStringLiteral("DELETE FROM TB_SEPET WHERE stok_kodu = 'EF-8436'"));
    prg.p.dialogs->answer(true);
    s->btnSepetSil->click();
    EXPECT_EQ(prg.satir(), 2);

    tumSepet(prg, false);
    prg.p.dialogs->answer(true);
    s->btnSepetSil->click(); // this user's lines only
    EXPECT_EQ(prg.p.dialogs->questions().last(), QStringLiteral("Sepet silinecektir,Eminmisiniz?"));
    EXPECT_EQ(prg.satir(), 0);
    tumSepet(prg, true);
    EXPECT_EQ(prg.satir(), 1);
    EXPECT_EQ(prg.hucre(0, "stok_kodu"), QStringLiteral("VKBJ 9554"));

    // on an empty basket nothing is asked
    prg.p.db.exec(QStringLiteral("DELETE FROM TB_SEPET WHERE cari_kodu = 'C00001'"));
    s->actSepetOpenExecute();
    const qsizetype sorular = prg.p.dialogs->questions().size();
    s->btnSepetSil->click();
    s->SattrSil1->trigger();
    EXPECT_EQ(prg.p.dialogs->questions().size(), sorular);
}

// A double-click opens what its column stands for: equivalents on "M" (only with equivalents),
// the picture on the picture column (only with a picture), the add-to-basket dialog elsewhere.
TEST(Sepet, DoubleClickActsByColumn)
{
    SepetProgrami prg;
    prg.goster();
    TSepetSayfasi* s = prg.s();
    QObject::disconnect(s, nullptr, prg.w.get(), nullptr);
    QSignalSpy sepet(s, &TSepetSayfasi::SiparisEkleIstendi);
    QSignalSpy resim(s, &TSepetSayfasi::ResimGosterIstendi);
    QSignalSpy muadil(s, &TSepetSayfasi::MuadilSiparisIstendi);
    const int row = prg.satirOf(QStringLiteral("GDB9488"));
    auto kolon = [&](const char* ad) { return s->kolon(QString::fromLatin1(ad)); };

    prg.p.db.exec(QStringLiteral("UPDATE TB_STOKOZET SET MUADIL = 0, IMG = 0 WHERE STOK_KODU = 'GDB9488'"));
    s->actSepetOpenExecute();
    s->grdSepetViewCellDblClick(row, kolon("grdv_spt_Muadil"));
    s->grdSepetViewCellDblClick(row, kolon("grdSepetViewResim"));
    s->grdSepetViewCellDblClick(row, kolon("grdv_spt_Onay"));
    EXPECT_EQ(sepet.count() + resim.count() + muadil.count(), 0);

    prg.p.db.exec(QStringLiteral("UPDATE TB_STOKOZET SET MUADIL = 2, IMG = 1 WHERE STOK_KODU = 'GDB9488'"));
    s->actSepetOpenExecute();
    s->grdSepetViewCellDblClick(row, kolon("grdv_spt_Muadil"));
    ASSERT_EQ(muadil.count(), 1);
    EXPECT_EQ(muadil.at(0).at(0).toString(), prg.hucre(row, "muadil_kod"));
    s->grdSepetViewCellDblClick(row, kolon("grdSepetViewResim"));
    ASSERT_EQ(resim.count(), 1);
    EXPECT_EQ(resim.at(0).at(0).toString(), QStringLiteral("GDB9488"));
    EXPECT_FALSE(resim.at(0).at(1).toString().isEmpty());
    s->grdSepetViewCellDblClick(row, kolon("grdv_spt_Miktar"));
    ASSERT_EQ(sepet.count(), 1);
    EXPECT_EQ(sepet.at(0), (QList<QVariant>{QStringLiteral("GDB9488"), QStringLiteral("sepet")}));
    s->MiktarDeitir1->trigger();
    EXPECT_EQ(sepet.count(), 2);
}

// Salesmen move the ticked lines to another customer: the current one is refused, the lines move
// (joining a line of the same product), and the basket is read again.
TEST(Sepet, TickedLinesMoveToAnotherCustomer)
{
    SepetProgrami prg(kSalesman);
    prg.goster();
    ASSERT_EQ(prg.satir(), 4);
    EXPECT_TRUE(prg.w->mmSeciliurunleriFarkliCariyeaktar->isVisible());
    prg.p.db.exec(QStringLiteral("UPDATE TB_SEPET SET sp_onay = 0 WHERE cari_kodu = 'C00001' AND stok_kodu = 'EF-8436'"));
    prg.p.db.exec(QStringLiteral("DELETE FROM TB_SEPET WHERE cari_kodu = 'C00002'"));
    prg.p.db.exec(QStringLiteral("INSERT INTO TB_SEPET (cari_kodu, stok_kodu, miktar) VALUES ('C00002', 'GDB9488', 2)"));

    onModal<TfrmSepetCariDegistirme>([&](TfrmSepetCariDegistirme& f) {
        EXPECT_TRUE(f.fTumSepet);
        EXPECT_EQ(f.edtCariKodu->text(), QStringLiteral("C00001"));
        f.edtYeniCariKodu->setText(QStringLiteral("C00001"));
        f.btnDegistir->click();
        EXPECT_EQ(prg.p.dialogs->lastMessage(), QStringLiteral("Yeni cari Kod girmelisiniz."));
        EXPECT_TRUE(f.isVisible());
        f.edtYeniCariKodu->setText(QStringLiteral("C00002"));
        EXPECT_TRUE(f.edtYeniCariKoduExit());
        EXPECT_FALSE(f.edtYeniCariAdi->text().isEmpty());
        prg.p.dialogs->answer(true);
        f.btnDegistir->click();
    });
    prg.w->mmSeciliurunleriFarkliCariyeaktar->trigger();
    EXPECT_EQ(prg.p.dialogs->questions(), QStringList{QStringLiteral("Seçili ürünleri seçilen Cariye aktarılacak eminmisiniz !!...")});
    EXPECT_EQ(prg.satir(), 1) << "the unticked line stays";
    EXPECT_EQ(prg.hucre(0, "stok_kodu"), QStringLiteral("EF-8436"));
    EXPECT_EQ(prg.sql(QStringLiteral("SELECT miktar FROM TB_SEPET WHERE cari_kodu = 'C00002' AND stok_kodu = 'GDB9488'")),
              QStringLiteral("8.0"));
    EXPECT_EQ(prg.sql(QStringLiteral("SELECT COUNT(*) FROM TB_SEPET WHERE cari_kodu = 'C00002'")), QStringLiteral("3"));

    // a code that is no customer (of this salesman) is not a target
    onModal<TfrmSepetCariDegistirme>([&](TfrmSepetCariDegistirme& f) {
        f.edtYeniCariKodu->setText(QStringLiteral("C99999"));
        EXPECT_FALSE(f.edtYeniCariKoduExit());
        f.btnDegistir->click();
        EXPECT_TRUE(f.isVisible());
        f.btnIptal->click();
    });
    prg.w->mmSeciliurunleriFarkliCariyeaktar->trigger();
    EXPECT_EQ(prg.satir(), 1);
}

// Ctrl+M and Ctrl+B are for salesmen and staff, Ctrl+N for office staff; the chosen customer
// becomes the current one and its basket shows.
TEST(Sepet, OpenBasketLookupsFollowTheUserType)
{
    {
        SepetProgrami musteri;
        musteri.goster();
        for (QAction* a : {musteri.w->ackSepetSecim, musteri.w->ackTumSepetSecim, musteri.w->ackMusteriSepetSecim})
            a->trigger(); // nothing opens: a window would be left for the next test to fail on
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    SepetProgrami plasiyer(kSalesman);
    plasiyer.goster();
    plasiyer.w->ackTumSepetSecim->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QString sorgu;
    onModal<TBaseRehberForm>([&](TBaseRehberForm& f) {
        f.btnBul->click();
        sorgu = f.sonSorgu();
        f.filtreKutusu(QStringLiteral("cari_kodu"))->setText(QStringLiteral("C00001"));
        f.btnBul->click();
        EXPECT_EQ(f.satirlar().rowCount(), 1);
        f.btnEvet->click();
    });
    plasiyer.w->ackSepetSecim->trigger();
    EXPECT_TRUE(sorgu.contains(QStringLiteral("plasiyer_kodu=:PLASIYERKODU"))) << sorgu.toStdString();
    EXPECT_EQ(plasiyer.p.ctx->ProgramUser().CariKodu, QStringLiteral("C00001"));

    plasiyer.p.db.exec(QStringLiteral("DELETE FROM TB_SEPET WHERE cari_kodu = 'C00002'"));
    plasiyer.p.db.exec(QStringLiteral("INSERT INTO TB_SEPET (cari_kodu, stok_kodu, miktar) VALUES ('C00002', 'GDB9488', 2)"));
    onModal<TBaseRehberForm>([&](TBaseRehberForm& f) {
        f.filtreKutusu(QStringLiteral("cari_kodu"))->setText(QStringLiteral("C00002"));
        f.btnBul->click();
        f.btnEvet->click();
    });
    plasiyer.w->ackMusteriSepetSecim->trigger();
    EXPECT_EQ(plasiyer.p.ctx->ProgramUser().CariKodu, QStringLiteral("C00002"));
    ASSERT_EQ(plasiyer.satir(), 1) << "the new customer's basket shows at once";
    EXPECT_EQ(plasiyer.hucre(0, "stok_kodu"), QStringLiteral("GDB9488"));

    SepetProgrami ofis(kStaff);
    onModal<TBaseRehberForm>([&](TBaseRehberForm& f) {
        EXPECT_TRUE(f.windowTitle().size() > 0);
        f.btnHayir->click();
    });
    ofis.w->ackTumSepetSecim->trigger();
    EXPECT_EQ(ofis.p.ctx->ProgramUser().CariKodu, QStringLiteral("C00001"));
}

// The search grid's "Ürün Sepet Müşteri Listesi" lists every basket holding the focused product.
TEST(Sepet, TheSearchMenuListsTheBasketsOfAProduct)
{
    SepetProgrami prg(kSalesman);
    TAramaSayfasi* a = prg.w->tabArama;
    EXPECT_TRUE(prg.w->mnUrunSepetMusteri->isVisible());
    EXPECT_TRUE(prg.w->mnUrunSepetMusteri->isEnabled());
    EXPECT_TRUE(a->pmArama->actions().contains(prg.w->mnUrunSepetMusteri));
    prg.w->mnUrunSepetMusteri->trigger(); // no search yet: nothing opens
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    prg.p.db.exec(QStringLiteral("INSERT OR IGNORE INTO TB_SEPET (cari_kodu, stok_kodu, miktar, kayit_id, terminal_no)"
                                 " VALUES ('C00002', 'GDB9488', 3, 'C00002', 2)"));
    a->edtHizliArama->setText(QStringLiteral("GDB9488"));
    a->actBulExecute();
    ASSERT_GT(a->qryListeKayitSayisi(), 0);
    a->grdAramaView->locate(QStringLiteral("stok_kodu"), QStringLiteral("GDB9488"));
    int satirlar = -1;
    onModal<TfrmUrunSepetListesi>([&](TfrmUrunSepetListesi& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Stok SepetListesi"));
        satirlar = f.grdUrunSepetView->rowCount();
        QStringList basliklar;
        for (liste::GridColumn* c : f.grdUrunSepetView->columns())
            basliklar << c->caption();
        EXPECT_EQ(basliklar, (QStringList{"Tarih", "Stok Kodu", "Stok Adı", "Cari İsim", "Miktarı", "Terminal No",
                                          "Kaydeden", "Plasiyermi", "Not"}));
        f.btnTamam->click();
    });
    prg.w->mnUrunSepetMusteri->trigger();
    EXPECT_EQ(satirlar, prg.sql(QStringLiteral("SELECT COUNT(*) FROM TB_SEPET WHERE stok_kodu = 'GDB9488'")).toInt());
    EXPECT_GE(satirlar, 2);
}

// Row colours (campaign, colour classes), balance colours and the hints of the status columns.
TEST(Sepet, ColoursAndHints)
{
    SepetProgrami prg(kSalesman, [](ProgramSetup& p) { p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET RENK2 = 255")); });
    prg.p.db.exec(QStringLiteral("UPDATE TB_STOKSABIT SET KAMPANYA = 2, KMP_ORAN = 5, FIRSAT = 0, YENI = 0, ONCEKI_FIAT = 0"
                                 " WHERE STOK_KODU = 'EF-8436'"));
    prg.p.db.exec(QStringLiteral("UPDATE TB_STOKSABIT SET ONCEKI_FIAT = SATIS_FIAT1 + 1, KAMPANYA = 2, KMP_ORAN = 5,"
                                 " FIRSAT = 0, YENI = 0 WHERE STOK_KODU = 'GDB9488'"));
    prg.p.db.exec(QStringLiteral("INSERT OR REPLACE INTO TB_STOKBAKIYE (STOK_KODU, DEVIR1) VALUES ('EF-8436', 5),"
                                 " ('GDB9488', 0)"));
    prg.p.db.exec(QStringLiteral("UPDATE TB_STOKSABIT SET TSTOKDURUM = 1 WHERE STOK_KODU = 'GDB9488'"));
    prg.goster();
    liste::GridView* v = prg.v();
    const int kmp = prg.satirOf(QStringLiteral("EF-8436"));
    const int renk = prg.satirOf(QStringLiteral("GDB9488"));
    const liste::GridCellStyle k = v->rowStyleOf(kmp);
    EXPECT_EQ(k.background, QColor(Qt::white));
    EXPECT_EQ(k.bold, std::optional<bool>(true));
    EXPECT_EQ(v->rowStyleOf(renk).background, liste::DelphiColor(255)) << "the colour class wins over the campaign";

    liste::GridColumn* bakiye = prg.s()->kolon(QStringLiteral("Grdv_Spt_Bakiye"));
    EXPECT_EQ(v->cellStyleOf(kmp, bakiye).background, QColor(121, 255, 121));
    EXPECT_EQ(v->cellStyleOf(renk, bakiye).background, QColor(9, 154, 233)) << "none in stock, the factory has it";
    EXPECT_EQ(v->cellStyleOf(renk, prg.s()->kolon(QStringLiteral("Grdv_Spt_Bakiye1"))).background, QColor(255, 91, 91));

    auto ipucu = [&](int row, const char* kolon) { return v->cellHint(row, prg.s()->kolon(QString::fromLatin1(kolon))); };
    prg.p.db.exec(QStringLiteral("UPDATE TB_STOKOZET SET MUADIL = 1 WHERE STOK_KODU = 'EF-8436'"));
    prg.p.db.exec(QStringLiteral("UPDATE TB_STOKOZET SET MUADIL = 2 WHERE STOK_KODU = 'GDB9488'"));
    prg.s()->actSepetOpenExecute();
    EXPECT_EQ(ipucu(kmp, "grdv_spt_Muadil"), QStringLiteral("Muadili var, stokta mevcut"));
    EXPECT_EQ(ipucu(renk, "grdv_spt_Muadil"), QStringLiteral("Muadili var, stokta mevcut değil"));

    // the first state column: the table's texts; "3YOL" tells salesmen the pending orders
    const struct {
        const char* durum;
        QString ipucu;
    } durumlar[] = {
        {"1VAR", "Stok Var"},
        {"5YOK", "Stok Yok"},
        {"2KRT", "Stok Kritik Miktarda"},
        {"4SU", "Sipariş Üzerine Getirtilir."},
        {"3ARA", prg.w->tabArama->lblStokDurumInfoArayiniz->text()},
        {"3MAL", "Mal Kabul Aşamasında."},
        {"3TOP", "Fabrikada var."},
    };
    for (const auto& d : durumlar) {
        prg.p.db.exec(QStringLiteral("UPDATE TB_STOKOZET SET DURUM1 = '%1' WHERE STOK_KODU = 'EF-8436'").arg(d.durum));
        prg.s()->actSepetOpenExecute();
        EXPECT_EQ(ipucu(kmp, "grdv_Spt_stokdurum"), d.ipucu) << d.durum;
    }
    prg.p.db.exec(QStringLiteral("UPDATE TB_STOKOZET SET DURUM1 = '3YOL' WHERE STOK_KODU = 'EF-8436'"));
    prg.s()->actSepetOpenExecute();
    EXPECT_TRUE(ipucu(kmp, "grdv_Spt_stokdurum").contains(QLatin1Char('\r'))) << "purchase orders, then customer orders";
}

// The column settings and rights switch the basket's columns together with the search grid's.
TEST(Sepet, ColumnSettingsAndRightsSwitchTheBasketColumns)
{
    SepetProgrami prg(kCustomer, [](ProgramSetup& p) {
        p.db.exec(QStringLiteral("UPDATE TB_CARISABIT SET kl_liste_fiyati = 0, kl_bakiye = 1, kl_stok_durumu = 1,"
                                 " kl_birim = 0 WHERE CARI_KOD = 'C00001'"));
        p.db.exec(QStringLiteral("UPDATE TB_AYARLAR SET STOKBAKIYECOLON = 2"));
        p.db.exec(QStringLiteral("DELETE FROM TB_CARIYETKI WHERE CARI_KOD = 'C00001'"));
        p.db.exec(QStringLiteral("INSERT INTO TB_CARIYETKI (CARI_KOD, TERMINALNO, MIKTAR_GOSTERME, RESIM_GOSTER)"
                                 " VALUES ('C00001', 0, 1, 0)"));
    });
    auto gorunur = [&](const char* ad) { return prg.s()->kolon(QString::fromLatin1(ad))->isVisible(); };
    EXPECT_FALSE(gorunur("grdv_Spt_ListeFiyati"));
    EXPECT_FALSE(prg.w->tabArama->kolon(QStringLiteral("grdAramaViewListeFiyati"))->isVisible());
    EXPECT_FALSE(gorunur("grdv_spt_Birim"));
    EXPECT_TRUE(gorunur("grdv_Spt_stokdurum"));
    EXPECT_TRUE(gorunur("grdv_Spt_stokdurum1"));
    EXPECT_FALSE(gorunur("grdv_Spt_stokdurum2"));
    // quantities hidden by the rights, whatever the flags say; the picture column too
    for (const char* ad : {"Grdv_Spt_Bakiye", "Grdv_Spt_Bakiye1", "Grdv_Spt_Bakiye2", "grdSepetViewResim"})
        EXPECT_FALSE(gorunur(ad)) << ad;
    EXPECT_FALSE(gorunur("grdv_spt_CepIsk")) << "customers give no extra discount";
    EXPECT_FALSE(gorunur("grdv_spt_OzelFiyat"));
    EXPECT_FALSE(prg.s()->mnItemSepet_Excel->isVisible());
    EXPECT_EQ(prg.s()->kolon(QStringLiteral("grdv_Spt_stokdurum"))->caption(), prg.p.ctx->Properties().StokDurumCaption);

    SepetProgrami plasiyer(kSalesman);
    EXPECT_TRUE(plasiyer.s()->kolon(QStringLiteral("grdv_spt_CepIsk"))->isVisible());
    EXPECT_EQ(plasiyer.s()->kolon(QStringLiteral("grdv_spt_OzelFiyat"))->isVisible(), plasiyer.p.ctx->ProgramUser().IsOzelFiyat);
}

// Ctrl+C copies the focused cell of the basket while it shows; office staff export the basket.
TEST(Sepet, CopyAndExport)
{
    SepetProgrami ofis(kStaff);
    ofis.goster();
    const int row = ofis.satirOf(QStringLiteral("GDB9488"));
    liste::GridView* v = ofis.v();
    v->setCurrentIndex(v->model()->index(v->viewRowOf(row), ofis.s()->kolon(QStringLiteral("grdv_Spt_StokKodu"))->index()));
    ofis.w->mmStokKoduKopyalaSpt->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("GDB9488"));

    ASSERT_TRUE(ofis.s()->mnItemSepet_Excel->isVisible());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sepet.xlsx"));
    ofis.s()->ExcelAktar = [&](liste::GridView* v) { liste::ExportViewToExcel(v, file); };
    ofis.s()->mnItemSepet_Excel->trigger();
    EXPECT_TRUE(QFileInfo(file).size() > 0);
}

// Closing with lines in the basket asks first; "Hayır" keeps the program and shows the basket. With
// an empty basket the ordinary closing question comes instead.
TEST(Sepet, ClosingAsksWhileTheBasketHoldsLines)
{
    SepetProgrami prg;
    prg.p.ctx->Properties().IsSepetSorgu = true;
    auto& d = *prg.p.dialogs;
    d.answer(false);
    EXPECT_FALSE(prg.w->FormCloseQuery());
    EXPECT_EQ(d.questions(), QStringList{QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.")});
    EXPECT_TRUE(prg.s()->isVisible()) << "the basket is shown";

    // lines of another user count too: the question looks at the whole basket
    prg.p.db.exec(QStringLiteral("DELETE FROM TB_SEPET WHERE cari_kodu = 'C00001' AND kayit_id = 'C00001'"));
    d.clear();
    d.answer(false);
    EXPECT_FALSE(prg.w->FormCloseQuery());
    EXPECT_EQ(d.questions().size(), 1);
    EXPECT_TRUE(d.questions().value(0).startsWith(QStringLiteral("Sepetinizde")));

    prg.p.db.exec(QStringLiteral("DELETE FROM TB_SEPET WHERE cari_kodu = 'C00001'"));
    d.clear();
    d.answer(false);
    EXPECT_FALSE(prg.w->FormCloseQuery());
    EXPECT_EQ(d.questions(), QStringList{QStringLiteral("Programdan çıkılacak eminmisiniz?.")});
}
