// The finance page over the real main window and a fresh reference database: the account
// password (per terminal column, asked again after leaving the page, never for salesmen), the
// movements with their totals and links, the aging sheet, and the printed statement and aging
// report read back from their PDF.
#include "basket/CariSecim.h"
#include "common/Modal.h"
#include "common/ProgramPenceresi.h"
#include "common/QtPrinters.h"
#include "core/util/Ozet.h"
#include "db/RowSetModel.h"
#include "finance/FinansGrafik.h"
#include "finance/FinansRaporlari.h"
#include "finance/FinansSayfasi.h"
#include "finance/NetsisSifre.h"
#include "orders/FaturaDetay.h"
#include "search/AramaSayfasi.h"
#include "ui/Grid.h"
#include "ui/Report.h"

#include <QApplication>
#include <cmath>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

const char* const kSessiz = "UPDATE TB_AYARLAR SET VADE_UYARI = 0, CEKSENET_BUGUN_UYARI = 0, ISSEPETSORGU = 0, FATURA_KILIT = 0,"
                            " COKLUCARI = 0, EKRAN_KARARTMA = 0, HDOKUM_ISPASSWORD = 0";

QString pdfMetni(const liste::Report& r)
{
    QTemporaryDir d;
    const QString pdf = d.filePath(QStringLiteral("rapor.pdf"));
    QString hata;
    EXPECT_TRUE(r.writePdf(pdf, &hata)) << hata.toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                          QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000)) << "pdftotext (poppler-utils) must be installed: scripts/setup";
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A customer of the demo salesman with exactly these movements: (days ago, debit, credit).
void hesap(ProgramSetup& p, const QString& cari, std::initializer_list<std::tuple<int, double, double>> ms)
{
    p.db.exec(QStringLiteral("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, PLASIYER_KODU, KOSUL_KODU, ADRES1, IL, ILCE,"
                             " TEL1, VADE_GUNU) VALUES ('%1', 'Deneme Otomotiv', 'PLS01', 'K05', 'Sanayi Sitesi 4',"
                             " 'ANKARA', 'YENİMAHALLE', '0312 000 00 00', 30)")
                  .arg(cari));
    const QDate bugun = p.db.clock->today();
    int n = 0;
    for (const auto& [gun, borc, alacak] : ms) {
        const QString t = bugun.addDays(-gun).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        p.db.exec(QStringLiteral("INSERT INTO tblcahar (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK,"
                                 " HAREKET_TURU) VALUES ('%1', '%2', '%2', 'D%3', 'deneme', %4, %5, '%6')")
                      .arg(cari, t)
                      .arg(++n)
                      .arg(borc)
                      .arg(alacak)
                      .arg(borc > 0 ? QStringLiteral("B") : QStringLiteral("D")));
    }
}

// A picture of the widget for a look by eye, when LISTE_EKRAN names a folder.
void resimKaydet(QWidget* w, const char* ad)
{
    const QString klasor = qEnvironmentVariable("LISTE_EKRAN");
    if (!klasor.isEmpty())
        w->grab().save(klasor + QLatin1Char('/') + QString::fromLatin1(ad) + QStringLiteral(".png"));
}

// Picks the customer in the start-up lookup of salesmen and staff (an empty pick ends the program).
void cariSec(TBaseRehberForm& f, const QString& kod)
{
    f.filtreKutusu(QStringLiteral("cari_kod"))->setText(kod);
    f.btnBul->click();
    f.btnEvet->click();
}

// The data module logged in as the persona (the session is opened by the login).
void girisYap(ProgramSetup& p, const Persona& kim)
{
    p.takeTerminalIdentity();
    ASSERT_EQ(p.dm->KullaniciGirisTest(QString::fromUtf8(kim.code), QString::fromUtf8(kim.password),
                                       kim.kind == PersonaKind::Customer ? 1 : 0, false),
              0);
}

// Presses "Finans" and answers the password dialog if it comes (the answer must close it).
bool sifreSoruldu(ProgramPenceresi& pp, const std::function<void(TfrmNetsisSifre&)>& cevap)
{
    bool soruldu = false;
    QTimer t;
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto* frm = qobject_cast<TfrmNetsisSifre*>(QApplication::activeModalWidget());
        if (frm && !soruldu) {
            soruldu = true;
            cevap(*frm);
        }
    });
    t.start();
    pp.w->btnFinans->click();
    t.stop();
    return soruldu;
}

} // namespace

// The typed password's hash against the column of the terminal; no row keeps the dialog open
// silently; terminals without a column are refused before anything is asked.
TEST(HesapSifresi, EachTerminalIsCheckedAgainstItsOwnColumn)
{
    struct Case {
        const char* what;
        int terminal;
        const char* sutun; // column holding the hash of "gizli"
        const char* yazilan;
        bool kabul;
    } cases[] = {
        {"terminal 3, column sifre3", 3, "sifre3", "gizli", true},
        {"terminal 3, only column sifre1 fits", 3, "sifre1", "gizli", false},
        {"terminal 12", 12, "sifre12", "gizli", true},
        {"wrong password", 1, "sifre1", "Gizli", false},
        {"an empty password is hashed like any other", 5, "sifre5", "", true},
        {"Turkish letters in the code page", 2, "sifre2", "Güneş", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramSetup p(kCustomer);
        girisYap(p, kCustomer);
        const QString hash = util::Md5Hex(c.kabul ? QString::fromUtf8(c.yazilan) : QStringLiteral("gizli"));
        p.db.exec(QStringLiteral("UPDATE TB_CARISABIT SET %1 = '%2' WHERE CARI_KOD = 'C00001'")
                      .arg(QLatin1String(c.sutun), hash));
        p.ctx->ProgramUser().KullaniciKodu = QStringLiteral("C00001");
        p.ctx->ProgramUser().TerninalNo = c.terminal;
        TfrmNetsisSifre frm(*p.ctx);
        frm.edtSifre->setText(QString::fromUtf8(c.yazilan));
        frm.btnTamamClick();
        EXPECT_EQ(frm.result() == QDialog::Accepted, c.kabul);
        EXPECT_EQ(p.dialogs->messages(),
                  c.kabul ? QStringList() : QStringList{QStringLiteral("Gridiğiniz bilgiler yanlış tekrar deneyiniz..")});
    }

    ProgramSetup p(kCustomer);
    girisYap(p, kCustomer);
    p.ctx->ProgramUser().KullaniciKodu = QStringLiteral("YOKBOYLE");
    p.ctx->ProgramUser().TerninalNo = 1;
    TfrmNetsisSifre frm(*p.ctx);
    frm.btnTamamClick();
    EXPECT_NE(frm.result(), QDialog::Accepted);
    EXPECT_TRUE(p.dialogs->messages().isEmpty());

    for (int terminal : {0, 13, -1}) {
        p.ctx->ProgramUser().TerninalNo = terminal;
        EXPECT_FALSE(IslemSorgu(*p.ctx, nullptr));
        EXPECT_TRUE(p.dialogs->lastMessage().contains(QStringLiteral("1 ile 12 arasında"))) << terminal;
    }
}

// A customer is asked on opening the page, not again while it stays, again after leaving it;
// refusing sends him to the search page.
TEST(HesapSifresi, CustomerIsAskedOnEveryVisitOfThePage)
{
    ProgramPenceresi pp(kCustomer, [](ProgramSetup& p) {
        p.db.exec(QString::fromLatin1(kSessiz) + QStringLiteral(", HDOKUM_ISPASSWORD = 1"));
        p.db.exec(QStringLiteral("UPDATE TB_CARISABIT SET sifre1 = '%1' WHERE CARI_KOD = 'C00001'")
                      .arg(util::Md5Hex(QStringLiteral("hesap"))));
    });
    // The account password is the terminal's login password (the same column).
    ASSERT_TRUE(pp.girisYap(QStringLiteral("C00001"), QStringLiteral("hesap")));
    TFinansSayfasi* f = pp.w->tabFinans;

    EXPECT_TRUE(sifreSoruldu(pp, [](TfrmNetsisSifre& frm) {
        frm.edtSifre->setText(QStringLiteral("hesap"));
        frm.btnTamam->click();
    }));
    EXPECT_TRUE(f->sifreOnaylandi());
    EXPECT_EQ(pp.w->pgcWorkArea->currentWidget(), f);
    // Moving between the sheets does not ask again.
    f->pgcFinans->setCurrentWidget(f->tabBankaHesaplari);
    f->pgcFinans->setCurrentWidget(f->tabCariHareket);
    EXPECT_TRUE(f->sifreOnaylandi());

    // Leaving the page and coming back asks again; cancelling leads to the search page.
    pp.w->SayfaGoster(pp.w->tabArama);
    EXPECT_FALSE(f->sifreOnaylandi());
    EXPECT_TRUE(sifreSoruldu(pp, [](TfrmNetsisSifre& frm) { frm.btnIptal->click(); }));
    QTRY_COMPARE(pp.w->pgcWorkArea->currentWidget(), static_cast<QWidget*>(pp.w->tabArama));
    EXPECT_FALSE(f->sifreOnaylandi());
}

TEST(HesapSifresi, SalesmanIsNeverAsked)
{
    ProgramPenceresi pp(kSalesman, [](ProgramSetup& p) {
        p.db.exec(QString::fromLatin1(kSessiz) + QStringLiteral(", HDOKUM_ISPASSWORD = 1"));
    });
    ASSERT_TRUE(pp.girisYap(QStringLiteral("PLS01"), QString::fromUtf8(kSalesman.password),
                            [](TBaseRehberForm& f) { cariSec(f, QStringLiteral("C00001")); }));
    EXPECT_FALSE(sifreSoruldu(pp, [](TfrmNetsisSifre& frm) { frm.reject(); }));
    EXPECT_EQ(pp.w->pgcWorkArea->currentWidget(), pp.w->tabFinans);
    EXPECT_EQ(pp.w->tabFinans->pgcFinans->currentWidget(), pp.w->tabFinans->tabCariHareket);
}

// "Cari Hesap Getir": the procedure's rows, the totals from its outputs, the balance's caption; the
// customer change empties it again; the e-document and cargo links open in the system browser.
TEST(CariHareket, TotalsBalanceCaptionAndLinks)
{
    ProgramPenceresi pp(kCustomer, [](ProgramSetup& p) {
        p.db.exec(QString::fromLatin1(kSessiz) + QStringLiteral(", AYLIKBORC_GOSTER = 1"));
        hesap(p, QStringLiteral("CX0001"), {{20, 100, 0}, {10, 0, 100}});
    });
    ASSERT_TRUE(pp.girisYap(QStringLiteral("C00001"), QString::fromUtf8(kCustomer.password)));
    TFinansSayfasi* f = pp.w->tabFinans;
    AppContext& ctx = *pp.p.ctx;

    struct Case {
        const char* cari;
        const char* bakiye;
        const char* baslik;
    } cases[] = {{"CX0001", "0,00", "Alacak Bakiye"}};
    for (const Case& c : cases) {
        ctx.ProgramUser().CariKodu = QString::fromLatin1(c.cari);
        f->btnCariHesapGetir->click();
        EXPECT_EQ(f->qryCariHareket->rowCount(), 2);
        EXPECT_EQ(f->numBorcToplami->text(), "100,00");
        EXPECT_EQ(f->numAlacakToplami->text(), "100,00");
        EXPECT_EQ(f->numBakiye->text(), QString::fromLatin1(c.bakiye));
        EXPECT_EQ(f->grpBakiye->title(), QString::fromLatin1(c.baslik));
    }

    // The demo customer: debit above credit, and documents with e-document and cargo links.
    ctx.ProgramUser().CariKodu = QStringLiteral("C00001");
    f->btnCariHesapGetir->click();
    const int n = f->qryCariHareket->rowCount();
    ASSERT_GT(n, 10);
    const double borc = pp.p.db.scalar("SELECT SUM(BORC) FROM tblcahar WHERE CARI_KOD = 'C00001'").toDouble();
    const double alacak = pp.p.db.scalar("SELECT SUM(ALACAK) FROM tblcahar WHERE CARI_KOD = 'C00001'").toDouble();
    EXPECT_EQ(f->grpBakiye->title(), borc > alacak ? "Borç Bakiye" : "Alacak Bakiye");
    EXPECT_EQ(f->numBakiye->text(), liste::format::FormatFloat(",0.00;-,0.00", std::abs(borc - alacak)));
    EXPECT_EQ(f->grdCarihareket->view()->focusedRow(), n - 1);
    // The monthly debt beside it, and its line.
    ASSERT_GT(f->qryAylikBorc->rowCount(), 0);
    EXPECT_EQ(f->chtAylikBorc->veri().size(), f->qryAylikBorc->rowCount());

    pp.w->resize(1366, 768);
    pp.w->SayfaGoster(f);
    QApplication::processEvents();
    resimKaydet(pp.w.get(), "finans-cari-hareket");

    liste::GridView* v = f->grdCarihareket->view();
    int ebelge = -1, kargo = -1;
    for (int r = 0; r < n; ++r) {
        if (ebelge < 0 && v->value(r, "EBELGE").toString() == "Getir")
            ebelge = r;
        if (kargo < 0 && v->value(r, "KARGO").toString() == "Getir")
            kargo = r;
    }
    ASSERT_GE(ebelge, 0);
    ASSERT_GE(kargo, 0);
    f->grdCarihareketDblClick(ebelge, v->columnByField("EBELGE"));
    f->grdCarihareketDblClick(kargo, v->columnByField("KARGO"));
    ASSERT_EQ(pp.p.browser->opened.size(), 2);
    EXPECT_EQ(pp.p.browser->openedTexts()[0],
              QStringLiteral("https://ebelge.tavo.example/home/index?MusteriId=") + ctx.Properties().MusteriID + "&uuid="
                  + v->value(ebelge, "UUID").toString() + "&Tip=" + v->value(ebelge, "TIP").toString());
    EXPECT_EQ(pp.p.browser->opened[1].toString(), v->value(kargo, "KARGOHTML").toString());

    // An invoice or return row opens its detail from its own columns; other movements open nothing.
    int fatura = -1, diger = -1;
    for (int r = 0; r < n; ++r) {
        const QString tur = v->value(r, "HAREKET_TURU").toString();
        if (fatura < 0 && (tur == "B" || tur == "C"))
            fatura = r;
        if (diger < 0 && tur != "B" && tur != "C")
            diger = r;
    }
    ASSERT_GE(fatura, 0);
    bool acildi = false;
    onModal<TFrmFaturaDetay>([&](TFrmFaturaDetay& d) {
        acildi = true;
        EXPECT_EQ(d.FaturaNo, v->value(fatura, "BELGE_NO").toString());
        EXPECT_EQ(d.CariKodu, QStringLiteral("C00001"));
        EXPECT_EQ(d.fTarih.toString(Qt::ISODate), v->value(fatura, "TARIH").toString().left(10));
        d.reject();
    });
    f->grdCarihareketDblClick(fatura, v->columnByField("BELGE_NO"));
    EXPECT_TRUE(acildi);
    if (diger >= 0) {
        acildi = false;
        QTimer::singleShot(1000, f, [&] { // a window that should not be there is closed, not waited on
            if (auto* d = qobject_cast<TFrmFaturaDetay*>(QApplication::activeModalWidget())) {
                acildi = true;
                d->reject();
            }
        });
        f->grdCarihareketDblClick(diger, v->columnByField("BELGE_NO"));
        EXPECT_FALSE(acildi);
    }
    EXPECT_TRUE(f->mmFaturaDetay->isEnabled());

    CariHareketTemizle(pp.w.get());
    EXPECT_EQ(f->qryCariHareket->rowCount(), 0);
    EXPECT_EQ(f->numBakiye->text(), "0,00");
}

// The aging sheet: overdue first item gives true and red rows; a customer without debt false.
TEST(Yaslandirma, SheetMarksOverdueRowsRed)
{
    ProgramPenceresi pp(kSalesman, [](ProgramSetup& p) {
        p.db.exec(QString::fromLatin1(kSessiz));
        hesap(p, QStringLiteral("CX0001"), {{60, 500, 0}, {-25, 300, 0}}); // the second falls due in 25 days
        hesap(p, QStringLiteral("CX0002"), {{60, 500, 0}, {5, 0, 600}});
    });
    ASSERT_TRUE(pp.girisYap(QStringLiteral("PLS01"), QString::fromUtf8(kSalesman.password),
                            [](TBaseRehberForm& f) { cariSec(f, QStringLiteral("CX0001")); }));
    TFinansSayfasi* f = pp.w->tabFinans;
    EXPECT_TRUE(f->YaslandirmaRaporu2(QStringLiteral("CX0001")));
    ASSERT_EQ(f->qryYaslandirmaHesap->rowCount(), 2);
    liste::GridView* v = f->grdYaslandirmaHesap->view();
    EXPECT_EQ(v->rowStyleOf(0).background, liste::DelphiColor(7829503));
    EXPECT_FALSE(v->rowStyleOf(1).background.isValid()); // due in 25 days
    EXPECT_EQ(f->lblUnvan->text(), "Deneme Otomotiv");
    EXPECT_EQ(f->lblIlIlce->text(), "ANKARA / YENİMAHALLE");
    EXPECT_EQ(f->lblOps->text(), "PLS01");
    EXPECT_EQ(f->chtYaslandirma->veri().size(), 6);
    f->pgcFinans->setTabVisible(f->pgcFinans->indexOf(f->tabYaslandirma), true);
    f->pgcFinans->setCurrentWidget(f->tabYaslandirma);
    QApplication::processEvents();
    resimKaydet(pp.w.get(), "finans-yaslandirma");
    EXPECT_FALSE(f->YaslandirmaRaporu2(QStringLiteral("CX0002")));
    EXPECT_EQ(f->qryYaslandirmaHesap->rowCount(), 0);
}

// The printed statement and aging report, read back from the PDF: the card, the rows, the totals,
// the page footer; the condition code for salesmen only; the messages when there is nothing.
TEST(Raporlar, StatementAndAgingPdfCarryTheirFields)
{
    ProgramSetup p(kSalesman);
    hesap(p, QStringLiteral("CX0001"), {{60, 500, 0}, {40, 250.5, 0}, {30, 0, 100}});
    hesap(p, QStringLiteral("CX0002"), {});
    girisYap(p, kSalesman);
    AppContext& ctx = *p.ctx;
    ctx.Properties().FirmaUnvan = QStringLiteral("TAVO OTOMOTİV A.Ş.");
    ctx.ProgramUser().Plasiyermi = QStringLiteral("E");

    std::optional<liste::Report> ekstre = CariHareketRaporuHazirla(ctx, QStringLiteral("CX0001"));
    ASSERT_TRUE(ekstre.has_value());
    const QString e = pdfMetni(*ekstre);
    for (const char* parca : {"TAVO OTOMOTİV A.Ş.", "CX0001", "Deneme Otomotiv", "Sanayi Sitesi 4", "YENİMAHALLE / ANKARA",
                              "0312 000 00 00", "Fiş No", "Vade", "Tarihi", "D1", "D3", "750,50", "650,50", "Toplam Alacak",
                              "Sayfa 1 / 1"})
        EXPECT_TRUE(e.contains(QString::fromUtf8(parca))) << parca << "\n" << e.toStdString(); // "Vade Tarihi" wraps in its column
    EXPECT_FALSE(CariHareketRaporuHazirla(ctx, QStringLiteral("CX0002")).has_value());
    EXPECT_TRUE(p.dialogs->messages().isEmpty()); // no rows: nothing shown, nothing said

    std::optional<liste::Report> yas = YaslandirmaRaporuHazirla(ctx, QStringLiteral("CX0001"));
    ASSERT_TRUE(yas.has_value());
    if (!qEnvironmentVariableIsEmpty("LISTE_EKRAN")) {
        yas->pageImage(1, 80).save(qEnvironmentVariable("LISTE_EKRAN") + QStringLiteral("/yaslandirma-raporu.png"));
        ekstre->pageImage(1, 80).save(qEnvironmentVariable("LISTE_EKRAN") + QStringLiteral("/ekstre.png"));
    }
    const QString y = pdfMetni(*yas);
    // 400 open of the 500 due 60 days ago, 250.50 due 40 days ago
    for (const char* parca : {"Yaşlandırma Raporu", "CX0001", "400,00", "250,50", "650,50", "Koşul :", "K05",
                              "Toplam Gecikme Günü", "Kabul Edilebilir Ödeme Tarihi", "Sayfa 1 / 1"})
        EXPECT_TRUE(y.contains(QString::fromUtf8(parca))) << parca << "\n" << y.toStdString();
    // (400*60 + 250.5*40) / 650.5 = 52.3 -> 52 days; the date 52 days back
    EXPECT_TRUE(y.contains(p.db.clock->today().addDays(-52).toString("dd.MM.yyyy"))) << y.toStdString();

    ctx.ProgramUser().Plasiyermi = QStringLiteral("H");
    const QString musteri = pdfMetni(*YaslandirmaRaporuHazirla(ctx, QStringLiteral("CX0001")));
    EXPECT_TRUE(musteri.contains(QStringLiteral("Koşul :")));
    EXPECT_FALSE(musteri.contains(QStringLiteral("K05")));

    EXPECT_FALSE(YaslandirmaRaporuHazirla(ctx, QStringLiteral("CX0002")).has_value());
    EXPECT_EQ(p.dialogs->lastMessage(), QStringLiteral("Müşterinin borcu bulunmamaktadır."));

    ctx.ProgramUser().CariKodu = QStringLiteral("CX0001"); // no movements last year
    EXPECT_FALSE(OncekiSeneRaporuHazirla(ctx).has_value());
    EXPECT_EQ(p.dialogs->lastMessage(), QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır."));
    ctx.ProgramUser().CariKodu = QStringLiteral("C00001");
    ctx.ProgramUser().Cariisim = QStringLiteral("Demo Müşteri");
    std::optional<liste::Report> onceki = OncekiSeneRaporuHazirla(ctx);
    ASSERT_TRUE(onceki.has_value());
    EXPECT_TRUE(pdfMetni(*onceki).contains(QStringLiteral("Demo Müşteri")));
}
