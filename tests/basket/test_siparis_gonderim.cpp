// Order submission over the real main window and the reference database: the chain of checks with
// its texts, the shipping window, the save with the basket's totals, the pay-first path, and never
// an order lost or placed twice (a second press while one runs, a reply lost after the commit).
#include "SepetTest.h"

#include "basket/SanalPosSayfasi.h"
#include "basket/SiparisBilgi.h"
#include "basket/SiparisGonderim.h"
#include "core/RadioGrup.h"
#include "server/FaultInjector.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

using namespace server::demo;
using namespace sepettest;

namespace {

// Three ticked lines and one unticked line of the demo customer, written by its terminal 1.
void sepetDoldur(ProgramSetup& p, const QString& cari, const QString& plasiyermi = QStringLiteral("H"),
                 const QString& plasiyer = QString())
{
    p.db.exec(QStringLiteral("DELETE FROM TB_SEPET WHERE cari_kodu = '%1'").arg(cari));
    for (int i = 0; i < 4; ++i)
        p.db.exec(QStringLiteral("INSERT INTO TB_SEPET (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no,"
                                 " kayit_id, sp_onay) SELECT '%1', STOK_KODU, %2, '%3', '%4', 1, '%1', %5 FROM TB_STOKSABIT"
                                 " WHERE SATIS_FIAT1 > 20 ORDER BY STOK_KODU LIMIT 1 OFFSET %6")
                      .arg(cari)
                      .arg(i + 1)
                      .arg(plasiyermi, plasiyer)
                      .arg(i < 3 ? 1 : 0)
                      .arg(i * 5));
}

// The settings the chain reads, off unless a test turns them on.
const char* const kZincirAyarlari =
    "UPDATE TB_AYARLAR SET IS_SIPARISLIMIT = 0, TUM_KILIT = 0, FATURA_KILIT = 0, IS_COKLUSUBE = 0, ISBAKIYETAKIBI = 0,"
    " SANALPOS_EXTERNAL = 0";

struct Siparis : SepetProgrami {
    explicit Siparis(const Persona& persona = kCustomer, const std::function<void(ProgramSetup&)>& once = {})
        : SepetProgrami(persona, [&](ProgramSetup& p) {
              p.db.exec(QString::fromLatin1(kZincirAyarlari));
              p.db.exec("UPDATE TB_CARISABIT SET IS_KARGOLIMIT = 0, CARI_DURUMU = '' WHERE CARI_KOD = 'C00001'");
              sepetDoldur(p, QStringLiteral("C00001"));
              if (once)
                  once(p);
          })
    {
        goster();
    }

    TSiparisGonderim* g() const { return s()->siparisGonderim; }
    int siparisler() { return sql("SELECT COUNT(*) FROM TB_SIPARIS").toInt(); }
    int istekler() { return sql("SELECT COUNT(*) FROM TB_ODEMEISTEK").toInt(); }
    int isaretli() { return sql("SELECT COUNT(*) FROM TB_SEPET WHERE cari_kodu = 'C00001' AND sp_onay = 1").toInt(); }

    // Presses "Sipariş Gönder"; penceri runs on the shipping window when it comes up (none: the
    // test expects none and fails if one stays open).
    bool bilgiAcildi = false;
    void gonder(std::function<void(TfrmSiparisBilgi&)> pencere = {})
    {
        bilgiAcildi = false;
        if (pencere) {
            onModal<TfrmSiparisBilgi>([this, pencere](TfrmSiparisBilgi& f) {
                bilgiAcildi = true;
                pencere(f);
            });
        }
        s()->btnSiparisGonder->click();
        QApplication::processEvents();
    }
};

// Chooses the shipping method by its text and presses "Tamam".
std::function<void(TfrmSiparisBilgi&)> sevkSec(const QString& metin)
{
    return [metin](TfrmSiparisBilgi& f) {
        f.cmbSevkSekli->setCurrentIndex(f.cmbSevkSekli->findText(metin));
        f.btnTamam->click();
    };
}

void kapat(TfrmSiparisBilgi& f)
{
    f.close(); // the close box
}

} // namespace

// The refusals of the chain in their order, each with its text and nothing written: terminal
// right, order limit (customers only), the lock table by Durumu and the two lock switches, and the
// zero total, which comes after the limit and lock checks.
TEST(SiparisGonderim, RefusalsComeInOrderWithTheirTextsAndWriteNothing)
{
    Siparis prg;
    TProperties& p = prg.p.ctx->Properties();
    TProgramUser& u = prg.p.ctx->ProgramUser();
    const double toplam = prg.s()->numGenelToplam->value();
    ASSERT_GT(toplam, 0);
    const int siparis = prg.siparisler();
    const int istek = prg.istekler();

    struct Durum {
        const char* ad;
        bool terminal = true, limit = false, fatura = false, tum = false, bos = false;
        const char* durumu = "";
        QString beklenen; // empty: the chain goes on to the shipping window
    };
    const Durum durumlar[] = {
        {"terminal right off", false, false, false, false, false, "",
         QStringLiteral("Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır..")},
        {"under the order limit", true, true, false, false, false, "", p.SiparisLimitMesaj},
        {"invoicing lock, B", true, false, true, false, false, "B", p.FaturaMesaj},
        {"invoicing lock, C", true, false, true, false, false, "C", {}},
        {"all lock, C", true, false, false, true, false, "C", p.TumMesaj},
        {"all lock, B", true, false, false, true, false, "B", {}},
        {"both locks, C", true, false, true, true, false, "C", p.TumMesaj},
        {"nothing ticked", true, false, false, false, true, "",
         QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz...")},
        {"nothing ticked, under the limit", true, true, false, false, true, "", p.SiparisLimitMesaj},
        {"nothing ticked, locked", true, false, true, false, true, "B", p.FaturaMesaj},
    };
    ASSERT_FALSE(p.SiparisLimitMesaj.isEmpty());
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        u.SiparisGecebilme = d.terminal;
        p.SiparisLimitAktif = d.limit;
        p.SiparisLimitTutar = d.limit ? toplam + 1 : 0;
        p.FaturaKilit = d.fatura;
        p.TumKilit = d.tum;
        prg.p.db.exec(QStringLiteral("UPDATE TB_CARISABIT SET CARI_DURUMU = '%1' WHERE CARI_KOD = 'C00001'")
                          .arg(QString::fromLatin1(d.durumu)));
        prg.p.db.exec(QStringLiteral("UPDATE TB_SEPET SET sp_onay = %1 WHERE cari_kodu = 'C00001' AND miktar < 4")
                          .arg(d.bos ? 0 : 1));
        prg.p.dialogs->clear();
        prg.gonder(d.beklenen.isEmpty() ? std::function<void(TfrmSiparisBilgi&)>(kapat) : nullptr);
        if (d.beklenen.isEmpty()) {
            EXPECT_TRUE(prg.bilgiAcildi);
            EXPECT_TRUE(prg.p.dialogs->messages().isEmpty()) << prg.p.dialogs->messages().join('|').toStdString();
        } else {
            EXPECT_FALSE(prg.bilgiAcildi);
            EXPECT_EQ(prg.p.dialogs->messages(), QStringList{d.beklenen});
            EXPECT_EQ(prg.p.dialogs->messageKinds(), QList<int>{1});
        }
        EXPECT_EQ(prg.siparisler(), siparis);
        EXPECT_EQ(prg.istekler(), istek);
        EXPECT_TRUE(prg.s()->actHemenSiparis->isEnabled());
    }
}

// A salesman with the same basket under the customer's order limit is not refused.
TEST(SiparisGonderim, TheOrderLimitIsForCustomersOnly)
{
    Siparis prg(kSalesman, [](ProgramSetup& p) {
        p.db.exec("UPDATE TB_AYARLAR SET IS_SIPARISLIMIT = 1, SIPARIS_LIMITTUTAR = 1000000");
        sepetDoldur(p, QStringLiteral("C00001"), QStringLiteral("E"), QStringLiteral("PLS01"));
    });
    ASSERT_TRUE(prg.p.ctx->Properties().SiparisLimitAktif);
    ASSERT_GT(prg.s()->numGenelToplam->value(), 0);
    prg.gonder(kapat);
    EXPECT_TRUE(prg.bilgiAcildi);
    EXPECT_TRUE(prg.p.dialogs->messages().isEmpty());
}

// The ticked lines become one order with the totals the user saw, the shipping method and the
// balance-tracking value, the cargo flag, branch "1" and warehouse 5 of the shipping place "15";
// the note is emptied and the basket reloaded. Closing the shipping window cancels silently.
TEST(SiparisGonderim, SavesTheOrderWithWhatTheUserSawAndChose)
{
    Siparis prg(kCustomer, [](ProgramSetup& p) {
        p.db.exec("UPDATE TB_AYARLAR SET IS_COKLUSUBE = 1, ISBAKIYETAKIBI = 1, IS_KARGOLIMIT = 1,"
                  " KARGO_LIMITTUTAR = 1000000");
        p.db.exec("INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES (1, 5, 'ANKARA DEPO 5')");
        p.db.exec("UPDATE TB_CARISABIT SET IS_KARGOLIMIT = 1 WHERE CARI_KOD = 'C00001'");
    });
    // the payment check gets the cargo flag too
    QList<bool> nakliyeler;
    const db::ProcedureDef* asil = prg.p.reference->findProcedure(QStringLiteral("ap_OdemeyeYonlendir"));
    db::ProcedureDef kayitli = *asil;
    kayitli.body = [&nakliyeler, body = asil->body](db::ProcCall& c) {
        nakliyeler << c.arg(2).toBool();
        body(c);
    };
    prg.p.env->override(kayitli);

    TSepetSayfasi* s = prg.s();
    TRadioGrup* yer = s->rdoSevkiyatYeri;
    int onbes = -1;
    for (int i = 0; i < yer->count(); ++i)
        if (yer->value(i) == QLatin1String("15"))
            onbes = i;
    ASSERT_GE(onbes, 0);
    yer->setItemIndex(onbes);
    s->edtNot->setText(QStringLiteral("kapıya bırakın"));
    const double genel = s->numGenelToplam->value();
    const double brut = s->numBrutTutar->value();
    const int siparis = prg.siparisler();

    // the cargo question answered no, then the branch question: nothing happens
    prg.p.dialogs->answer(false);
    prg.gonder();
    EXPECT_EQ(prg.p.dialogs->questions(), QStringList{prg.p.ctx->Properties().KargoLimitMesaj});
    // closing the shipping window: silent
    prg.p.dialogs->clear();
    prg.p.dialogs->answer(true).answer(true);
    prg.gonder(kapat);
    EXPECT_TRUE(prg.bilgiAcildi);
    EXPECT_EQ(prg.p.dialogs->questions(),
              (QStringList{prg.p.ctx->Properties().KargoLimitMesaj,
                           QStringLiteral("Sipariş ANKARA DEPO 5 geçilecek eminmisiniz?")}));
    EXPECT_TRUE(prg.p.dialogs->messages().isEmpty());
    EXPECT_EQ(prg.siparisler(), siparis);

    prg.p.dialogs->clear();
    prg.p.dialogs->answer(true).answer(true);
    prg.gonder([](TfrmSiparisBilgi& f) {
        ASSERT_TRUE(f.grpBakiyeTakibi->isVisibleTo(&f));
        f.cmbBakiyeTakibi->setCurrentIndex(1);
        sevkSec(QStringLiteral("ARAS KARGO"))(f);
    });
    ASSERT_EQ(prg.siparisler(), siparis + 1);
    const QString no = prg.sql("SELECT MAX(siparis_no) FROM TB_SIPARIS");
    EXPECT_EQ(prg.p.dialogs->messages(), QStringList{QStringLiteral("Sipariş Başarıyla Kaydedildi . Sipariş No : ") + no});
    EXPECT_EQ(prg.p.dialogs->messageKinds(), QList<int>{0});
    auto kolon = [&](const char* k) {
        return prg.sql(QStringLiteral("SELECT %1 FROM TB_SIPARIS WHERE siparis_no = %2").arg(QString::fromLatin1(k), no));
    };
    EXPECT_NEAR(kolon("genel_toplam").toDouble(), genel, 0.001);
    EXPECT_NEAR(kolon("brut_toplam").toDouble(), brut, 0.001);
    EXPECT_EQ(kolon("SUBE_KODU || '/' || DEPO_KODU"), "1/5");
    EXPECT_EQ(kolon("SEVKTIPI || '/' || SEVKFIRMA"), "BYOK/ARAS KARGO");
    EXPECT_EQ(kolon("ISNAKLIYE"), "1");
    EXPECT_EQ(kolon("siparis_not"), "kapıya bırakın");
    EXPECT_EQ(kolon("gonderen_id"), "C00001");
    EXPECT_EQ(nakliyeler, (QList<bool>{true, true}));
    EXPECT_EQ(prg.sql(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = %1").arg(no)), "3");
    // note emptied, the basket shows what is left: the unticked line
    EXPECT_TRUE(s->edtNot->text().isEmpty());
    EXPECT_EQ(prg.satir(), 1);
    EXPECT_EQ(s->numGenelToplam->value(), 0);
}

// A second press while a submission runs starts nothing; a reply lost after the server saved the
// order leaves one order, the note and the message of the failure; the next press ends at the
// empty-basket check. A connection lost before the save keeps everything for another try.
TEST(SiparisGonderim, NeverLostNeverTwice)
{
    Siparis prg;
    TSepetSayfasi* s = prg.s();
    s->edtNot->setText(QStringLiteral("ilk"));
    const int siparis = prg.siparisler();

    // a business refusal, then a connection lost before the save: nothing written, the basket
    // and the note stay, the session comes back
    prg.p.faults().failProcedure(prg.p.db.path(), QStringLiteral("ap_SiparisKaydetDepo"), QStringLiteral("Stok yetersiz"), 1);
    prg.gonder(sevkSec(QStringLiteral("ARAS KARGO")));
    EXPECT_EQ(prg.p.dialogs->lastMessage(), QStringLiteral("Sipariş Kaydedilemedi Stok yetersiz"));
    prg.gonder([&](TfrmSiparisBilgi& f) {
        prg.p.faults().dropConnection(prg.p.db.path());
        sevkSec(QStringLiteral("ARAS KARGO"))(f);
    });
    EXPECT_EQ(prg.p.dialogs->lastMessage(), QStringLiteral("Sipariş Kaydedilemedi ") + server::FaultInjector::connectionLostMessage());
    EXPECT_TRUE(prg.p.dm->dbSirket->isOpen());
    EXPECT_EQ(prg.siparisler(), siparis);
    EXPECT_EQ(prg.isaretli(), 3);
    EXPECT_EQ(prg.satir(), 4);
    EXPECT_EQ(s->edtNot->text(), QStringLiteral("ilk"));

    // pressing again while the shipping window is up does nothing
    int pencereler = 0;
    prg.gonder([&](TfrmSiparisBilgi& f) {
        EXPECT_FALSE(s->btnSiparisGonder->isEnabled());
        s->actHemenSiparis->trigger();
        QApplication::processEvents();
        const QWidgetList w = QApplication::topLevelWidgets();
        pencereler = int(std::count_if(w.begin(), w.end(), [](QWidget* x) {
            return qobject_cast<TfrmSiparisBilgi*>(x) && x->isVisible();
        }));
        sevkSec(QStringLiteral("ARAS KARGO"))(f);
    });
    EXPECT_EQ(pencereler, 1);
    EXPECT_EQ(prg.siparisler(), siparis + 1);
    EXPECT_TRUE(s->btnSiparisGonder->isEnabled());

    // the reply of the next save is lost after the commit
    sepetDoldur(prg.p, QStringLiteral("C00001"));
    s->actSepetOpenExecute();
    s->edtNot->setText(QStringLiteral("ikinci"));
    prg.p.dialogs->clear();
    prg.p.faults().dropReplyAfter(prg.p.db.path(), QStringLiteral("ap_SiparisKaydetDepo"));
    prg.gonder(sevkSec(QStringLiteral("ARAS KARGO")));
    ASSERT_EQ(prg.p.dialogs->messages().size(), 1);
    EXPECT_EQ(prg.p.dialogs->lastMessage(), QStringLiteral("Sipariş Kaydedilemedi ") + server::FaultInjector::connectionLostMessage());
    EXPECT_EQ(prg.siparisler(), siparis + 2);
    EXPECT_TRUE(prg.p.dm->dbSirket->isOpen());
    EXPECT_EQ(s->edtNot->text(), QStringLiteral("ikinci"));
    EXPECT_EQ(s->numGenelToplam->value(), 0); // the basket read again: its ticked lines went

    prg.p.dialogs->clear();
    prg.gonder();
    EXPECT_EQ(prg.p.dialogs->messages(), QStringList{QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz...")});
    EXPECT_EQ(prg.siparisler(), siparis + 2);
}

// Pay-first: the POS page comes up on "Sanal Pos İşlem", exactly one request is registered (the
// submission's, with the note, the total and the cargo flag), its page opens, nothing else
// happens; pressing again asks the server again.
TEST(SiparisGonderim, PayFirstRegistersOneRequestAndOpensItsPage)
{
    Siparis prg(kPayFirst, [](ProgramSetup& p) {
        p.db.exec("UPDATE TB_AYARLAR SET SANALPOS_EXTERNAL = 1, SANALPOS_WEB_ADRESYENI = 'https://odeme.tavo.example/'");
        p.db.exec("UPDATE TB_CARISABIT SET GRUBU = 'P', IS_KARGOLIMIT = 0, CARI_DURUMU = '' WHERE CARI_KOD = 'C00009'");
        sepetDoldur(p, QStringLiteral("C00009"));
    });
    TSepetSayfasi* s = prg.s();
    s->edtNot->setText(QStringLiteral("önce ödeme"));
    const double genel = s->numGenelToplam->value();
    ASSERT_GT(genel, 0);
    const int siparis = prg.siparisler();
    const int istek = prg.istekler();
    const int satir = prg.satir();

    prg.gonder();
    EXPECT_FALSE(prg.bilgiAcildi);
    EXPECT_EQ(prg.p.dialogs->messages(), QStringList{QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz.")});
    EXPECT_EQ(prg.p.dialogs->messageKinds(), QList<int>{0});
    QTest::qWait(50); // the page's own show handling runs after the show
    ASSERT_EQ(prg.istekler(), istek + 1);
    const QString no = prg.sql("SELECT MAX(ODEMENO) FROM TB_ODEMEISTEK");
    EXPECT_EQ(prg.sql(QStringLiteral("SELECT SIPARISNOT || '|' || GONDERENID FROM TB_ODEMEISTEK"
                                     " WHERE ODEMENO = %1").arg(no)),
              QStringLiteral("önce ödeme|C00009"));
    EXPECT_NEAR(prg.sql(QStringLiteral("SELECT TUTAR FROM TB_ODEMEISTEK WHERE ODEMENO = %1").arg(no)).toDouble(), genel, 0.001);
    EXPECT_EQ(prg.p.browser->openedTexts(),
              QStringList{QStringLiteral("https://odeme.tavo.example/Home/IndexNewLite?SiparisOnNo=") + no});
    TSanalPosSayfasi* pos = prg.w->tabSanalPOS;
    EXPECT_EQ(prg.w->pgcWorkArea->currentWidget(), pos);
    EXPECT_EQ(pos->pgcSanalPos->currentWidget(), pos->tabPos);
    EXPECT_EQ(pos->tabPos->property("Tag").toInt(), 0);
    EXPECT_TRUE(pos->lblPosBekle->isVisible());
    EXPECT_FALSE(pos->btnPos->isVisible());
    EXPECT_EQ(prg.siparisler(), siparis);
    EXPECT_EQ(prg.sql("SELECT COUNT(*) FROM TB_SEPET WHERE cari_kodu = 'C00009'").toInt(), satir);
    EXPECT_EQ(s->edtNot->text(), QStringLiteral("önce ödeme"));

    // again, after paying elsewhere: the server is asked again
    prg.goster();
    prg.p.dialogs->clear();
    prg.gonder();
    QTest::qWait(50);
    EXPECT_EQ(prg.istekler(), istek + 2);
    EXPECT_EQ(prg.p.browser->opened.size(), 2);
}

// The shipping window: the first row chosen and counted as no choice; the firm word "zenvira"
// starts on the second row; choosing a row shows its detail and description; no rows give a
// free-text box where an empty text is no choice.
TEST(SiparisGonderim, ShippingWindow)
{
    Siparis prg;
    AppContext& ctx = *prg.p.ctx;
    {
        TfrmSiparisBilgi f(ctx);
        f.FormShow();
        ASSERT_GT(f.SevkSatirSayisi(), 2);
        EXPECT_FALSE(f.cmbSevkSekli->isEditable());
        EXPECT_EQ(f.cmbSevkSekli->currentIndex(), 0);
        EXPECT_FALSE(f.grpBakiyeTakibi->isVisibleTo(&f));
        f.btnTamamClick();
        EXPECT_EQ(prg.p.dialogs->lastMessage(), QStringLiteral("Lüften Sevk Şeklini seçiniz..."));
        EXPECT_EQ(f.result(), 0);
        f.cmbSevkSekli->setCurrentIndex(2);
        EXPECT_EQ(f.edtAciklama->text(), prg.sql("SELECT SEVK_ACIKLAMA FROM TB_SEVKTIPI WHERE SEVK_TIPI = 'ARAS KARGO'"));
        f.btnTamamClick();
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
        EXPECT_EQ(f.SevkSekli(), QStringLiteral("ARAS KARGO"));
        EXPECT_EQ(f.BakiyeTakibi(), QString());
    }
    {
        ctx.Properties().FCompanyBr = QStringLiteral("zenvira");
        TfrmSiparisBilgi f(ctx);
        f.FormShow();
        EXPECT_EQ(f.cmbSevkSekli->currentIndex(), 1);
        ctx.Properties().FCompanyBr = QStringLiteral("tavo");
    }
    {
        prg.p.db.exec("DELETE FROM TB_SEVKTIPI");
        ctx.Properties().BakiyeTakibi = true;
        prg.p.dialogs->clear();
        TfrmSiparisBilgi f(ctx);
        f.FormShow();
        EXPECT_TRUE(f.cmbSevkSekli->isEditable());
        f.btnTamamClick();
        EXPECT_EQ(prg.p.dialogs->messages(), QStringList{QStringLiteral("Lüften Sevk Şeklini seçiniz...")});
        f.cmbSevkSekli->setEditText(QStringLiteral("Kendi aracımızla"));
        f.btnTamamClick();
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
        EXPECT_EQ(f.SevkSekli(), QStringLiteral("Kendi aracımızla"));
        EXPECT_EQ(f.BakiyeTakibi(), QStringLiteral("BVAR"));
    }
}
