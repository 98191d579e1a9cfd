// The add-to-basket dialog over the real main window and the reference database: the steps before
// it (warning, open-order question, zero price), what it shows, the checks of its close (minimum
// multiples, carton completion, discount limit), the rounding of discount and price, insert and
// update of the line; two terminals and a dropped connection writing the same line; hostile text;
// an order balance taken back into the basket; the order-line editor and the calculator.
#include "SepetTest.h"

#include "basket/Calculator.h"
#include "basket/SiparisEkle.h"
#include "basket/TutarKutusu.h"
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "search/AramaSayfasi.h"
#include "server/FaultInjector.h"
#include "server/ReferenceEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>

using namespace server::demo;
using namespace sepettest;

namespace {

// A priced product the demo customer has no line of.
QString yeniUrun(SepetProgrami& prg, int kacinci = 0)
{
    return prg.sql(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE SATIS_FIAT1 > 0 AND IFNULL(KAMPANYA, 0) = 0"
                                  " AND IFNULL(UYARI, '') = '' AND STOK_KODU NOT IN (SELECT stok_kodu FROM TB_SEPET)"
                                  " AND STOK_KODU NOT IN (SELECT STOK_KODU FROM TBLSIPATRA WHERE STHAR_CARIKOD = 'C00001')"
                                  " ORDER BY STOK_KODU LIMIT 1 OFFSET %1")
                       .arg(kacinci));
}

void urunAyarla(SepetProgrami& prg, const QString& kod, const QString& atamalar)
{
    prg.p.db.exec(QStringLiteral("UPDATE TB_STOKSABIT SET %1 WHERE STOK_KODU = '%2'").arg(atamalar, kod));
}

int satirSayisi(SepetProgrami& prg, const QString& kod)
{
    return prg.sql(QStringLiteral("SELECT COUNT(*) FROM TB_SEPET WHERE cari_kodu = '%1' AND stok_kodu = '%2'")
                       .arg(prg.p.ctx->ProgramUser().CariKodu, kod))
        .toInt();
}

QString sepetAlani(SepetProgrami& prg, const QString& kod, const char* alan)
{
    return prg.sql(QStringLiteral("SELECT %1 FROM TB_SEPET WHERE cari_kodu = '%2' AND stok_kodu = '%3'")
                       .arg(QLatin1String(alan), prg.p.ctx->ProgramUser().CariKodu, kod));
}

// Runs SiparisEkle; the action runs on the dialog when it opens (and must close it). Returns whether
// the dialog opened; written tells what SiparisEkle answered.
bool ekle(SepetProgrami& prg, const QString& kod, const QString& kaynak, std::function<void(TfrmSiparisEkle&)> action,
          bool* yazildi = nullptr)
{
    bool acildi = false;
    QTimer bekci;
    bekci.setInterval(20);
    QObject::connect(&bekci, &QTimer::timeout, [&] {
        auto* d = qobject_cast<TfrmSiparisEkle*>(QApplication::activeModalWidget());
        if (!d || acildi || !d->isActiveWindow())
            return;
        acildi = true;
        if (action)
            action(*d);
        if (d->isVisible())
            d->reject();
    });
    bekci.start();
    const bool r = prg.w->SiparisEkle(kod, kaynak);
    if (yazildi)
        *yazildi = r;
    return acildi;
}

// The settings that would ask more than a test means to: the open-order question, the note for
// everyone, the minimum as the starting quantity.
void sade(SepetProgrami& prg)
{
    TProperties& p = prg.p.ctx->Properties();
    p.SiparisUyarisi = false;
    p.KalemNot = false;
    p.MinSiparisGelsin = false;
}

// Types the quantity and presses "Sepete Ekle".
void miktarlaEkle(TfrmSiparisEkle& d, int miktar)
{
    d.numMiktar->setValue(miktar);
    d.btnSepeteEkle->click();
}

} // namespace

// Before the dialog: a declined product warning, a declined open-order question and a product without
// price end the flow without a dialog; accepted questions open it.
TEST(SiparisEkle, WarningOpenOrderAndZeroPriceComeBeforeTheDialog)
{
    SepetProgrami prg;
    sade(prg);
    const QString kod = yeniUrun(prg);
    auto& d = *prg.p.dialogs;

    urunAyarla(prg, kod, QStringLiteral("UYARI = 'Bu ürün sadece takım satılır. Devam?'"));
    d.answer(false);
    EXPECT_FALSE(ekle(prg, kod, QStringLiteral("liste"), {}));
    EXPECT_EQ(d.questions(), QStringList{QStringLiteral("Bu ürün sadece takım satılır. Devam?")});
    d.clear();
    d.answer(true);
    EXPECT_TRUE(ekle(prg, kod, QStringLiteral("liste"), {}));
    urunAyarla(prg, kod, QStringLiteral("UYARI = ''"));

    // 7 still open in an order not yet transferred
    prg.p.db.exec(QStringLiteral("INSERT INTO TB_SIPARIS (siparis_no, cari_kodu, onaylanmis) VALUES (9901, 'C00001', 'H')"));
    prg.p.db.exec(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar) VALUES (9901, '%1', 7.5)").arg(kod));
    d.clear();
    prg.p.ctx->Properties().SiparisUyarisi = false;
    EXPECT_TRUE(ekle(prg, kod, QStringLiteral("liste"), {}));
    EXPECT_TRUE(d.questions().isEmpty()) << "the open-order question needs its setting";
    prg.p.ctx->Properties().SiparisUyarisi = true;
    d.answer(false);
    EXPECT_FALSE(ekle(prg, kod, QStringLiteral("liste"), {}));
    EXPECT_EQ(d.questions(), QStringList{QStringLiteral("Bu stok daha önce sipariş geçilmiş ve bakiyede 7,5 adet "
                                                        "bulunmakta. Tekrar sipariş geçmek istiyormusunuz...")});
    prg.p.ctx->Properties().SiparisUyarisi = false;

    d.clear();
    urunAyarla(prg, kod, QStringLiteral("SATIS_FIAT1 = 0"));
    EXPECT_FALSE(ekle(prg, kod, QStringLiteral("liste"), {}));
    EXPECT_EQ(d.messages(), QStringList{QStringLiteral(
                                "Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız.")});
    EXPECT_EQ(d.messageKinds(), QList<int>{1});
    // a code the server does not know is no product: nothing of the last one is offered
    d.clear();
    EXPECT_FALSE(ekle(prg, QStringLiteral("YOK-BOYLE-BIR-KOD"), QStringLiteral("liste"), {}));
    EXPECT_EQ(d.messages().size(), 1);
    EXPECT_EQ(satirSayisi(prg, kod), 0);
}

// The dialog shows the product as the server gives it and as the search grid shows its columns.
TEST(SiparisEkle, ShowsTheProductAsTheSearchGridShowsItsColumns)
{
    SepetProgrami prg;
    sade(prg);
    const QString kod = yeniUrun(prg);
    urunAyarla(prg, kod, QStringLiteral("BR1_PAYDA = 4, BR2_PAYDA = 24, TSTOKDURUM = 1"));
    prg.p.ctx->Properties().MinSiparisGelsin = true;
    prg.w->tabArama->kolon(QStringLiteral("grdAramaViewNetMaliyet"))->setVisible(false);
    prg.w->tabArama->kolon(QStringLiteral("grdAramaViewStokDurumu1"))->setVisible(true);
    prg.w->tabArama->kolon(QStringLiteral("grdAramaViewStokDurumu2"))->setVisible(false);
    prg.w->tabArama->kolon(QStringLiteral("grdAramaViewBakiye2"))->setVisible(false);
    prg.w->tabArama->kolon(QStringLiteral("grdAramaViewFabrikaStok"))->setVisible(true);
    const TStokBilgi& sb = prg.p.ctx->StokBilgi();
    EXPECT_TRUE(ekle(prg, kod, QStringLiteral("liste"), [&](TfrmSiparisEkle& d) {
        EXPECT_EQ(d.lblSepet->text(), QStringLiteral("Sepete Ürün Ekleme"));
        EXPECT_EQ(d.btnSepeteEkle->text(), QStringLiteral("Sepete Ekle"));
        EXPECT_EQ(d.edtStokKodu->text(), kod);
        EXPECT_EQ(d.edtStokAdi->text(), sb.StokAdi);
        EXPECT_DOUBLE_EQ(d.numListeFiat->value(), sb.ListeFiat);
        EXPECT_TRUE(d.numListeFiat->text().endsWith(QStringLiteral(" TL")));
        EXPECT_FALSE(d.numNetFiat->isVisible());
        EXPECT_TRUE(d.numKDVliNetFiyat->isVisible());
        EXPECT_EQ(d.numMiktar->value(), 4) << "the minimum comes in";
        EXPECT_TRUE(d.pnlKoli->isVisible());
        EXPECT_EQ(d.numKoli->text(), QStringLiteral("24"));
        EXPECT_EQ(d.cmbDurum->currentData().toString(), sb.StokDurum.trimmed());
        EXPECT_TRUE(d.cmbDurum1->isVisible());
        EXPECT_FALSE(d.cmbDurum2->isVisible());
        EXPECT_EQ(d.pnlDepo->text(), prg.w->tabArama->kolon(QStringLiteral("grdAramaViewStokDurumu"))->caption());
        EXPECT_TRUE(d.cmbDurumFabrika->isVisible());
        EXPECT_FALSE(d.edtNot->isVisible()) << "a customer writes no note unless KalemNot is on";
        EXPECT_FALSE(d.numCepIsk->isVisible());
        EXPECT_FALSE(d.numOzelFiyat->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d.numMiktar);
    }));
    // the factory box hides when the factory has nothing
    urunAyarla(prg, kod, QStringLiteral("TSTOKDURUM = 0, BR2_PAYDA = 1"));
    prg.p.ctx->Properties().KalemNot = true;
    EXPECT_TRUE(ekle(prg, kod, QStringLiteral("liste"), [&](TfrmSiparisEkle& d) {
        EXPECT_FALSE(d.cmbDurumFabrika->isVisible());
        EXPECT_FALSE(d.pnlKoli->isVisible());
        EXPECT_TRUE(d.edtNot->isVisible());
    }));
}

// Carton 12: 5 is below half a carton, 12 a full one: no question; 6 and 13 ask and round up to
// full cartons on yes, stay on no; a carton of 1 never asks.
TEST(SiparisEkle, CartonQuestionAtAndAroundItsThreshold)
{
    SepetProgrami prg;
    sade(prg);
    const QString kod = yeniUrun(prg);
    struct Durum {
        int koli, miktar;
        bool soru;
        bool evet;
        double yazilan;
    };
    const Durum durumlar[] = {
        {12, 5, false, false, 5}, {12, 6, true, true, 12},   {12, 6, true, false, 6},  {12, 12, false, false, 12},
        {12, 13, true, true, 24}, {12, 24, false, false, 24}, {1, 7, false, false, 7}, {2, 1, true, true, 2},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(QStringLiteral("koli %1 miktar %2").arg(c.koli).arg(c.miktar).toStdString());
        prg.p.db.exec(QStringLiteral("DELETE FROM TB_SEPET WHERE stok_kodu = '%1'").arg(kod));
        urunAyarla(prg, kod, QStringLiteral("BR1_PAYDA = 1, BR2_PAYDA = %1, OLCU_BR1 = 'ADET'").arg(c.koli));
        auto& d = *prg.p.dialogs;
        d.clear();
        if (c.soru)
            d.answer(c.evet);
        bool yazildi = false;
        ekle(prg, kod, QStringLiteral("liste"), [&](TfrmSiparisEkle& f) { miktarlaEkle(f, c.miktar); }, &yazildi);
        EXPECT_TRUE(yazildi);
        EXPECT_EQ(d.questions().size(), c.soru ? 1 : 0);
        if (c.soru)
            EXPECT_EQ(d.questions().value(0),
                      QStringLiteral("Ürünün Kolisi %1 ADET Koliye tamamlamak istermisiniz..").arg(c.koli));
        EXPECT_DOUBLE_EQ(sepetAlani(prg, kod, "miktar").toDouble(), c.yazilan);
    }
}

// Minimum 5: 5, 10 and 15 pass, 7 is refused with the message and the dialog stays open with the
// quantity focused; zero is refused without a word; a minimum below 1 restricts nothing.
TEST(SiparisEkle, QuantitiesMustBeMultiplesOfTheMinimum)
{
    SepetProgrami prg;
    sade(prg);
    const QString kod = yeniUrun(prg);
    urunAyarla(prg, kod, QStringLiteral("BR1_PAYDA = 5, BR2_PAYDA = 1"));
    auto& d = *prg.p.dialogs;
    for (int miktar : {5, 10, 15}) {
        prg.p.db.exec(QStringLiteral("DELETE FROM TB_SEPET WHERE stok_kodu = '%1'").arg(kod));
        bool yazildi = false;
        ekle(prg, kod, QStringLiteral("liste"), [&](TfrmSiparisEkle& f) { miktarlaEkle(f, miktar); }, &yazildi);
        EXPECT_TRUE(yazildi) << miktar;
        EXPECT_EQ(sepetAlani(prg, kod, "miktar").toDouble(), miktar);
    }
    prg.p.db.exec(QStringLiteral("DELETE FROM TB_SEPET WHERE stok_kodu = '%1'").arg(kod));
    d.clear();
    bool yazildi = true;
    ekle(prg, kod, QStringLiteral("liste"), [&](TfrmSiparisEkle& f) {
        miktarlaEkle(f, 7);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.btnSepeteEkle->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), f.numMiktar);
        miktarlaEkle(f, 0);
        EXPECT_TRUE(f.isVisible());
    }, &yazildi);
    EXPECT_FALSE(yazildi);
    EXPECT_EQ(d.messages(), QStringList{QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda")});
    EXPECT_EQ(satirSayisi(prg, kod), 0);

    urunAyarla(prg, kod, QStringLiteral("BR1_PAYDA = 0"));
    ekle(prg, kod, QStringLiteral("liste"), [&](TfrmSiparisEkle& f) { miktarlaEkle(f, 3); }, &yazildi);
    EXPECT_TRUE(yazildi);
}

// A salesman with the extra discount sees "Cep İskonto" and "Fiyat" with the limit by the code;
// the limit 10 takes 10 and refuses 10.5 when the limit check is on.
TEST(SiparisEkle, ExtraDiscountWithinTheLimit)
{
    SepetProgrami prg(kSalesman);
    sade(prg);
    const QString kod = yeniUrun(prg);
    urunAyarla(prg, kod, QStringLiteral("CEPISK_KISIT = 10, BR1_PAYDA = 1, BR2_PAYDA = 1"));
    TProgramUser& u = prg.p.ctx->ProgramUser();
    u.CepIsk = true;
    u.CepIskKisit = true;
    auto& d = *prg.p.dialogs;
    bool yazildi = true;
    ekle(prg, kod, QStringLiteral("liste"), [&](TfrmSiparisEkle& f) {
        EXPECT_TRUE(f.numCepIsk->isVisible());
        EXPECT_TRUE(f.numFiyat->isVisible());
        EXPECT_TRUE(f.edtNot->isVisible()) << "salesmen write notes";
        EXPECT_EQ(f.lblStokKodu->text(), QStringLiteral("Stok Kodu  : (10)"));
        f.numCepIsk->setValue(10.5);
        miktarlaEkle(f, 2);
        EXPECT_TRUE(f.isVisible());
    }, &yazildi);
    EXPECT_FALSE(yazildi);
    EXPECT_EQ(d.messages(), QStringList{QStringLiteral("En Fazla Yapabileceğiniz iskonto 10 dır.")});
    ekle(prg, kod, QStringLiteral("liste"), [&](TfrmSiparisEkle& f) {
        f.numCepIsk->setValue(10);
        miktarlaEkle(f, 2);
    }, &yazildi);
    EXPECT_TRUE(yazildi);
    EXPECT_DOUBLE_EQ(sepetAlani(prg, kod, "cep_isk").toDouble(), 10);
    EXPECT_EQ(sepetAlani(prg, kod, "kayit_id"), QStringLiteral("PLS01"));

    // without the check the limit only shows
    u.CepIskKisit = false;
    ekle(prg, kod, QStringLiteral("sepet"), [&](TfrmSiparisEkle& f) {
        f.numCepIsk->setValue(15);
        f.btnSepeteEkle->click();
    }, &yazildi);
    EXPECT_TRUE(yazildi);
    EXPECT_DOUBLE_EQ(sepetAlani(prg, kod, "cep_isk").toDouble(), 15);
}

// Discount and price follow each other, rounded to 2 places with halves to the even neighbour.
TEST(SiparisEkle, DiscountAndPriceFollowEachOtherRoundedHalfToEven)
{
    const std::pair<double, double> yuvarlama[] = {
        {12.125, 12.12}, {12.375, 12.38}, {0.125, 0.12}, {0.135, 0.14}, {87.5, 87.5}, {12.3449, 12.34}, {-1.005, -1.0},
    };
    for (auto [v, beklenen] : yuvarlama)
        EXPECT_DOUBLE_EQ(IkiHaneYuvarla(v), beklenen) << v;

    SepetProgrami prg(kSalesman);
    sade(prg);
    const QString kod = yeniUrun(prg);
    urunAyarla(prg, kod, QStringLiteral("CEPISK_KISIT = 50"));
    prg.p.ctx->ProgramUser().CepIsk = true;
    ekle(prg, kod, QStringLiteral("liste"), [&](TfrmSiparisEkle& f) {
        struct Cift {
            double net;
            double isk;     // typed discount -> price
            double fiyat;
            double fiyatGir; // typed price -> discount
            double iskCikan;
        };
        const Cift ciftler[] = {{100, 12.5, 87.5, 90, 10}, {80, 12.125, 70.3, 70.1, 12.38}, {80, 0, 80, 70.3, 12.12}};
        for (const Cift& c : ciftler) {
            f.numNetFiat->setValue(c.net);
            f.numCepIsk->setValue(c.isk);
            f.numCepIskExit();
            EXPECT_DOUBLE_EQ(f.numFiyat->value(), c.fiyat) << c.net << " " << c.isk;
            f.numFiyat->setValue(c.fiyatGir);
            f.numFiyatExit();
            EXPECT_DOUBLE_EQ(f.numCepIsk->value(), c.iskCikan) << c.net << " " << c.fiyatGir;
        }
        // a net price of 0 leaves the discount alone
        f.numNetFiat->setValue(0);
        f.numCepIsk->setValue(7);
        f.numFiyat->setValue(5);
        f.numFiyatExit();
        EXPECT_DOUBLE_EQ(f.numCepIsk->value(), 7);
    });
}

// Reopening a product in the basket from a product list tells who added it and how many, and opens
// it for updating with the stored values; from the basket the same without the message. The update
// keeps one line.
TEST(SiparisEkle, AnExistingLineIsUpdatedInPlace)
{
    SepetProgrami prg(kSalesman);
    sade(prg);
    const QString kod = yeniUrun(prg);
    TProgramUser& u = prg.p.ctx->ProgramUser();
    u.IsOzelFiyat = true;
    u.CepIsk = true;
    urunAyarla(prg, kod, QStringLiteral("BR1_PAYDA = 1, BR2_PAYDA = 1, CEPISK_KISIT = 20"));
    prg.p.db.exec(QStringLiteral("INSERT INTO TB_SEPET (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no,"
                                 " cep_isk, kayit_id, sp_not, OZELFIYAT) VALUES ('%1', '%2', 6, 'H', '', 1, 5, 'C00001',"
                                 " 'acil', 12.5)")
                      .arg(u.CariKodu, kod));
    const QString key = sepetAlani(prg, kod, "inckeyno");
    auto& d = *prg.p.dialogs;
    bool yazildi = false;
    ekle(prg, kod, QStringLiteral("liste"), [&](TfrmSiparisEkle& f) {
        EXPECT_EQ(f.lblSepet->text(), QStringLiteral("Siparişi Güncelle"));
        EXPECT_EQ(f.btnSepeteEkle->text(), QStringLiteral("Sepeti Güncelle"));
        EXPECT_EQ(f.numMiktar->value(), 6);
        EXPECT_EQ(f.edtNot->text(), QStringLiteral("acil"));
        EXPECT_DOUBLE_EQ(f.numCepIsk->value(), 5);
        EXPECT_DOUBLE_EQ(f.numOzelFiyat->value(), 12.5);
        EXPECT_TRUE(f.numMiktar->styleSheet().contains(QStringLiteral("red")));
        f.edtNot->setText(QStringLiteral("değişti"));
        miktarlaEkle(f, 9);
    }, &yazildi);
    EXPECT_TRUE(yazildi);
    EXPECT_EQ(d.messages(), QStringList{QStringLiteral(
                                "Bu ürün C00001 kullanıcı tarafından 6 adet eklenmiş değiştirmek üzeresiniz..")});
    EXPECT_EQ(satirSayisi(prg, kod), 1);
    EXPECT_EQ(sepetAlani(prg, kod, "inckeyno"), key);
    EXPECT_EQ(sepetAlani(prg, kod, "miktar").toDouble(), 9);
    EXPECT_EQ(sepetAlani(prg, kod, "sp_not"), QStringLiteral("değişti"));
    EXPECT_EQ(sepetAlani(prg, kod, "kayit_id"), QStringLiteral("PLS01"));
    EXPECT_EQ(sepetAlani(prg, kod, "plasiyermi"), QStringLiteral("E"));

    d.clear();
    ekle(prg, kod, QStringLiteral("sepet"), [&](TfrmSiparisEkle& f) { EXPECT_EQ(f.numMiktar->value(), 9); });
    EXPECT_TRUE(d.messages().isEmpty());
}

// The basket's "Miktar Değiştir" and double-click open the dialog for the line and reload after it.
TEST(SiparisEkle, TheBasketChangesItsLinesThroughTheDialog)
{
    SepetProgrami prg;
    sade(prg);
    urunAyarla(prg, QStringLiteral("GDB9488"), QStringLiteral("BR1_PAYDA = 1, BR2_PAYDA = 1, UYARI = '', SATIS_FIAT1 = 10"));
    prg.goster();
    const int row = prg.satirOf(QStringLiteral("GDB9488"));
    ASSERT_GE(row, 0);
    prg.v()->setFocusedRow(row);
    auto& d = *prg.p.dialogs;
    bool acildi = false;
    QTimer bekci;
    bekci.setInterval(20);
    QObject::connect(&bekci, &QTimer::timeout, [&] {
        if (auto* f = qobject_cast<TfrmSiparisEkle*>(QApplication::activeModalWidget())) {
            if (acildi || !f->isActiveWindow())
                return;
            acildi = true;
            EXPECT_EQ(f->edtStokKodu->text(), QStringLiteral("GDB9488"));
            f->numMiktar->setValue(f->numMiktar->value() + 1);
            f->btnSepeteEkle->click();
            if (f->isVisible())
                f->reject();
        }
    });
    bekci.start();
    const double once = prg.hucre(row, "miktar").toDouble();
    prg.s()->MiktarDeitir1->trigger();
    EXPECT_TRUE(acildi);
    EXPECT_TRUE(d.messages().isEmpty()) << "from the basket no 'already added' message";
    const int yeni = prg.satirOf(QStringLiteral("GDB9488"));
    EXPECT_GT(prg.hucre(yeni, "miktar").toDouble(), once) << "the basket was reloaded";
}

// Two terminals add the same product for the same customer, both having seen no line: the second
// insert is refused by the database and becomes an update, so one line remains with the last
// quantity. The same holds for a dialog that opened before another terminal wrote.
TEST(SiparisEkle, TwoTerminalsAddingOneProductLeaveOneLine)
{
    SepetProgrami prg;
    sade(prg);
    const QString kod = yeniUrun(prg);
    auto ikinci = prg.p.db.openSession();
    TSepetSatiri a;
    a.stokKodu = kod;
    a.miktar = 3;
    TSepetSatiri b = a;
    b.miktar = 4;
    EXPECT_EQ(SepetSatiriYaz(*prg.p.ctx, *prg.p.dm->dbSirket, a), 0);
    EXPECT_GT(SepetSatiriYaz(*prg.p.ctx, *ikinci, b), 0) << "the refused insert became an update";
    EXPECT_EQ(satirSayisi(prg, kod), 1);
    EXPECT_EQ(sepetAlani(prg, kod, "miktar").toDouble(), 4);

    const QString kod2 = yeniUrun(prg, 1);
    urunAyarla(prg, kod2, QStringLiteral("BR1_PAYDA = 1, BR2_PAYDA = 1"));
    bool yazildi = false;
    ekle(prg, kod2, QStringLiteral("liste"), [&](TfrmSiparisEkle& f) {
        TSepetSatiri diger;
        diger.stokKodu = kod2;
        diger.miktar = 1;
        SepetSatiriYaz(*prg.p.ctx, *ikinci, diger); // the other terminal, while this dialog is open
        miktarlaEkle(f, 5);
    }, &yazildi);
    EXPECT_TRUE(yazildi);
    EXPECT_EQ(satirSayisi(prg, kod2), 1);
    EXPECT_EQ(sepetAlani(prg, kod2, "miktar").toDouble(), 5);
}

// A connection dropped on the write: the error goes to the application, the dialog stays open and
// nothing is written; pressing again writes one line. A write whose answer was lost (the line is
// there) and that is pressed again still leaves one line.
TEST(SiparisEkle, ADroppedConnectionLosesNoLineAndWritesNoneTwice)
{
    SepetProgrami prg;
    sade(prg);
    const QString kod = yeniUrun(prg);
    urunAyarla(prg, kod, QStringLiteral("BR1_PAYDA = 1, BR2_PAYDA = 1"));
    bool yazildi = false;
    ekle(prg, kod, QStringLiteral("liste"), [&](TfrmSiparisEkle& f) {
        prg.p.faults().dropConnection(prg.p.db.path(), 1);
        miktarlaEkle(f, 2);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.btnSepeteEkle->isEnabled());
        EXPECT_EQ(satirSayisi(prg, kod), 0);
        // the application's error hook reopens the session on a connection error (this test
        // program has no hook: it does the same)
        prg.p.dm->BaglantiKontrol();
        miktarlaEkle(f, 2);
    }, &yazildi);
    EXPECT_TRUE(yazildi);
    EXPECT_EQ(satirSayisi(prg, kod), 1);

    // the first press wrote, its answer got lost: the dialog, still thinking the product new,
    // writes again
    const QString kod2 = yeniUrun(prg, 1);
    urunAyarla(prg, kod2, QStringLiteral("BR1_PAYDA = 1, BR2_PAYDA = 1"));
    ekle(prg, kod2, QStringLiteral("liste"), [&](TfrmSiparisEkle& f) {
        TSepetSatiri ilk;
        ilk.stokKodu = kod2;
        ilk.miktar = 2;
        SepetSatiriYaz(*prg.p.ctx, *prg.p.dm->dbSirket, ilk);
        miktarlaEkle(f, 2);
    }, &yazildi);
    EXPECT_TRUE(yazildi);
    EXPECT_EQ(satirSayisi(prg, kod2), 1);
    EXPECT_EQ(sepetAlani(prg, kod2, "miktar").toDouble(), 2);
}

// Hostile text in the note is stored as typed (cut to 35 characters, never half a character) and
// changes no statement; junk typed into the number boxes is not taken.
TEST(SiparisEkle, HostileInputIsStoredAsTextOrRefused)
{
    SepetProgrami prg(kSalesman);
    sade(prg);
    const QString kod = yeniUrun(prg);
    urunAyarla(prg, kod, QStringLiteral("BR1_PAYDA = 1, BR2_PAYDA = 1"));
    const QString kisaltma = QString(34, QLatin1Char('x')) + QString::fromUtf8("😀");
    const std::pair<QString, QString> notlar[] = {
        {QStringLiteral("'; DELETE FROM TB_SEPET; --"), QStringLiteral("'; DELETE FROM TB_SEPET; --")},
        {QStringLiteral("\" :cari_kodu ' OR 1=1 /*"), QStringLiteral("\" :cari_kodu ' OR 1=1 /*")},
        {QString(10000, QLatin1Char('A')), QString(35, QLatin1Char('A'))},
        {QString::fromUtf8("𝔸𝔹 Çığ 😀"), QString::fromUtf8("𝔸𝔹 Çığ 😀")},
        {kisaltma, QString(34, QLatin1Char('x'))},
    };
    const QString digerleri = prg.sql(QStringLiteral("SELECT COUNT(*) FROM TB_SEPET"));
    for (const auto& [yazilan, saklanan] : notlar) {
        bool yazildi = false;
        ekle(prg, kod, QStringLiteral("sepet"), [&](TfrmSiparisEkle& f) {
            f.edtNot->setText(yazilan);
            miktarlaEkle(f, 1);
        }, &yazildi);
        EXPECT_TRUE(yazildi);
        EXPECT_EQ(sepetAlani(prg, kod, "sp_not"), saklanan);
    }
    EXPECT_EQ(prg.sql(QStringLiteral("SELECT COUNT(*) FROM TB_SEPET")).toInt(), digerleri.toInt() + 1);

    ekle(prg, kod, QStringLiteral("sepet"), [&](TfrmSiparisEkle& f) {
        f.numMiktar->setValue(3);
        for (const QString& junk : {QStringLiteral("1e9'"), QStringLiteral("-5"), QStringLiteral("; DROP"),
                                    QString(120, QLatin1Char('9'))}) {
            f.numMiktar->findChild<QLineEdit*>()->selectAll();
            QTest::keyClicks(f.numMiktar, junk);
            f.numMiktar->interpretText();
            EXPECT_GE(f.numMiktar->value(), 0);
            EXPECT_LE(f.numMiktar->value(), 1000000);
        }
        f.numCepIsk->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(f.numCepIsk, QStringLiteral("999'--"));
        f.numCepIsk->interpretText();
        EXPECT_LE(f.numCepIsk->value(), 100);
    });
}

// An order balance goes back into the basket with its cancel record; a product already in the
// basket is refused before any question.
TEST(SiparisEkle, AnOrderBalanceReturnsToTheBasketWithItsCancelRecord)
{
    SepetProgrami prg;
    sade(prg);
    auto& d = *prg.p.dialogs;
    TSiparisBakiyeSatiri var{QStringLiteral("GDB9488"), QStringLiteral("000000000000123"), 4};
    EXPECT_FALSE(SiparisBakiyeSepeteEkle(*prg.p.ctx, var));
    EXPECT_EQ(d.messages(), QStringList{QStringLiteral("Bu ürün daha önce sepete eklenmiş..")});
    EXPECT_TRUE(d.questions().isEmpty());

    const QString kod = yeniUrun(prg);
    TSiparisBakiyeSatiri satir{kod, QStringLiteral("000000000000123"), 4};
    d.clear();
    d.answer(false);
    EXPECT_FALSE(SiparisBakiyeSepeteEkle(*prg.p.ctx, satir));
    const QString bizim = QStringLiteral("SELECT COUNT(*) FROM TB_SIPARISBAKIYEISLEM WHERE ACIKLAMA = 'Sepete eklendi.'");
    EXPECT_EQ(prg.sql(bizim).toInt(), 0);
    d.answer(true);
    EXPECT_TRUE(SiparisBakiyeSepeteEkle(*prg.p.ctx, satir));
    EXPECT_EQ(d.questions().last(), QStringLiteral("Sipariş bakiyesi sepete eklenecek onaylıyormusunuz"));
    EXPECT_EQ(d.lastMessage(), QStringLiteral("Sipariş Bakiyesi %1 Kodlu stok 4 adet olarak eklendi").arg(kod));
    EXPECT_EQ(d.messageKinds().last(), 0);
    EXPECT_EQ(prg.sql(QStringLiteral("SELECT cari_kod || '|' || stok_kodu || '|' || siparis_no || '|' || kalan_miktar"
                                     " || '|' || islem || '|' || durum || '|' || ACIKLAMA || '|' || KAYITID || '|' ||"
                                     " TERMINALNO FROM TB_SIPARISBAKIYEISLEM WHERE ACIKLAMA = 'Sepete eklendi.'")),
              QStringLiteral("C00001|%1|000000000000123|4.0|IPTAL|A|Sepete eklendi.|C00001|1").arg(kod));
    EXPECT_EQ(sepetAlani(prg, kod, "sp_not"), QStringLiteral("Sipariş Bakiyeden"));
    EXPECT_EQ(sepetAlani(prg, kod, "miktar").toDouble(), 4);

    // a failing basket write leaves no cancel record behind
    const QString kod2 = yeniUrun(prg, 1);
    prg.p.db.exec(QStringLiteral("CREATE TRIGGER red BEFORE INSERT ON TB_SEPET BEGIN SELECT RAISE(ABORT, 'red'); END"));
    d.answer(true);
    EXPECT_ANY_THROW(SiparisBakiyeSepeteEkle(*prg.p.ctx, TSiparisBakiyeSatiri{kod2, QStringLiteral("9"), 1}));
    EXPECT_EQ(prg.sql(bizim).toInt(), 1);
}

// Ctrl+H opens the calculator, which calculates as a desktop calculator does; Esc closes it.
TEST(SiparisEkle, Calculator)
{
    TfrmCalculator c;
    for (const char* t : {"1", "2", ",", "5", "*", "4", "="})
        c.Tus(QString::fromUtf8(t));
    EXPECT_EQ(c.Ekran(), QStringLiteral("50"));
    for (const char* t : {"+", "7", "-", "2", "="})
        c.Tus(QString::fromUtf8(t));
    EXPECT_EQ(c.Ekran(), QStringLiteral("55"));
    for (const char* t : {"/", "0", "="})
        c.Tus(QString::fromUtf8(t));
    EXPECT_EQ(c.Ekran(), QStringLiteral("Hata"));
    c.Tus(QStringLiteral("C"));
    EXPECT_EQ(c.Ekran(), QStringLiteral("0"));

    SepetProgrami prg;
    sade(prg);
    bool acildi = false;
    onModal<TfrmCalculator>([&](TfrmCalculator& f) {
        acildi = true;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Hesap Makinası"));
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    prg.w->ackCalculator->trigger();
    EXPECT_TRUE(acildi);
}
