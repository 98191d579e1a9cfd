// Choosing the current customer and the checks after it, over the reference database: the customer
// lookup of salesmen and of related accounts, lock messages, overdue debt, cheques due today, the
// group count, the quick customer panel and the customer information window.
#include "basket/CariSecim.h"
#include "basket/MusteriBilgi.h"
#include "basket/Rehber.h"
#include "basket/SepetSayfasi.h"
#include "common/Modal.h"
#include "common/TestPencere.h"
#include "core/util/Format.h"
#include "ui/GridCardView.h"
#include "db/Query.h"
#include "db/Session.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// The next lookup searches with the given customer code and chooses its row ("" cancels).
void sec(const QString& kod, QStringList* sorgu = nullptr)
{
    // Queues a handler for the next modal window; the handler must get the lookup form, otherwise
    // it records a failure and closes the window so the test is not left blocked behind it.
    onNextModal([kod, sorgu](QWidget* m) {
        auto* f = qobject_cast<TBaseRehberForm*>(m);
        if (!f) {
            ADD_FAILURE() << "not the lookup window";
            m->close();
            return;
        }
        // An empty code presses "Hayır", which is how a cancelled lookup is simulated.
        if (kod.isEmpty()) {
            f->btnHayir->click();
            return;
        }
        f->filtreKutusu(QStringLiteral("cari_kod"))->setText(kod);
        f->btnBul->click();
        // The title goes in first and the last query second, so callers read the window title at
        // index 0 and the search statement at index 1.
        if (sorgu)
            *sorgu << f->windowTitle() << f->sonSorgu();
        f->btnEvet->click();
        // If the form is still showing after "Evet", no row was taken, so the search found
        // nothing; the failure is recorded and the form is cancelled.
        if (f->isVisible()) {
            ADD_FAILURE() << "no row for " << kod.toStdString();
            f->btnHayir->click();
        }
    });
}

// Runs ap_VadeKontrolSistemi for the customer with the Vade_GecmisGun setting and returns the S1
// column of the first row; the debt-warning test takes this figure as the expected overdue debt.
double s1(GirisliProgram& g, const QString& cari)
{
    db::Query q(*g.ctx().DataListeModul()->dbSirket, QStringLiteral("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE"));
    q.bind(QStringLiteral("CARIKOD"), cari);
    q.bind(QStringLiteral("VADE"), g.ctx().Properties().Vade_GecmisGun);
    db::RowSet r = q.open();
    r.first();
    return r.asDouble(QStringLiteral("S1"));
}

// Exact texts the lock check must show; tests compare whole message lists, so these must match
// character for character.
const QString kFaturaKilit = QStringLiteral("Müşteri Fatura işlemlerine kilitli");
const QString kTumKilit = QStringLiteral("Müşteri Tüm işlemlere Kilitli");

} // namespace

// The salesman's lookup must be limited to his PLASIYER_KODU ('PLS01'), the chosen customer's name
// must come from TB_CARISABIT, and the search-clear callback must run once; debt and cheque
// warnings are off so any message would come from the lock check alone.
TEST(CariSecim, SalesmanChoosesAmongHisCustomersAndTheChecksFollow)
{
    GirisliProgram g(kSalesman);
    g.ctx().Properties().Vade_UyariSistemi = false;
    g.ctx().Properties().CekSenetBugunUyari = false;
    int temizle = 0;
    TCariSecimIslemleri islemler;
    // Counting calls proves the choice runs AramaTemizle exactly once.
    islemler.AramaTemizle = [&] { ++temizle; };
    QStringList sorgu;
    sec(QStringLiteral("C00010"), &sorgu);
    ackCariSecimExecute(g.ctx(), g.w(), islemler);
    EXPECT_EQ(temizle, 1);
    EXPECT_EQ(g.ctx().ProgramUser().CariKodu, QStringLiteral("C00010"));
    EXPECT_EQ(g.ctx().ProgramUser().Cariisim,
              g.p.db.scalar(QStringLiteral("SELECT CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD = 'C00010'")));
    ASSERT_EQ(sorgu.size(), 2);
    EXPECT_EQ(sorgu[0], QStringLiteral("Cari Rehber"));
    EXPECT_TRUE(sorgu[1].contains(QStringLiteral("AND PLASIYER_KODU = 'PLS01'"))) << sorgu[1].toStdString();
    EXPECT_TRUE(g.dialogs().messages().isEmpty());

    // Another salesman's customer is not in his list: nothing is chosen and the customer stays.
    g.p.db.exec(QStringLiteral("UPDATE TB_CARISABIT SET PLASIYER_KODU = 'PLS02' WHERE CARI_KOD = 'C00011'"));
    // sec would report an empty search as a failure, so this handler expects no rows itself and
    // cancels.
    onNextModal([](QWidget* m) {
        auto* f = qobject_cast<TBaseRehberForm*>(m);
        f->filtreKutusu(QStringLiteral("cari_kod"))->setText(QStringLiteral("C00011"));
        f->btnBul->click();
        EXPECT_TRUE(f->satirlar().isEmpty());
        f->btnHayir->click();
    });
    ackCariSecimExecute(g.ctx(), g.w(), islemler);
    EXPECT_EQ(g.ctx().ProgramUser().CariKodu, QStringLiteral("C00010"));
}

// Choosing a locked customer tells the lock and keeps the customer; "B" tells only the invoice lock.
TEST(CariSecim, LockedCustomerIsToldAndKept)
{
    // C00004 must show the invoice lock, C00005 the full lock, and C00010 nothing; every case
    // chooses its own code and the customer changes to it even when locked.
    struct Case {
        const char* kod;
        QString mesaj;
    } cases[] = {{"C00004", kFaturaKilit}, {"C00005", kTumKilit}, {"C00010", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kod);
        // A fresh program per case keeps one case's messages out of the next.
        GirisliProgram g(kSalesman);
        g.ctx().Properties().TumKilit = true;
        g.ctx().Properties().Vade_UyariSistemi = false;
        g.ctx().Properties().CekSenetBugunUyari = false;
        sec(QString::fromLatin1(c.kod));
        ackCariSecimExecute(g.ctx(), g.w());
        EXPECT_EQ(g.ctx().ProgramUser().CariKodu, QString::fromLatin1(c.kod));
        // An empty expected text stands for "no message at all".
        EXPECT_EQ(g.dialogs().messages(), c.mesaj.isEmpty() ? QStringList{} : QStringList{c.mesaj});
        if (!c.mesaj.isEmpty()) {
            // Only one message may appear, and it must be of kind 1.
            EXPECT_EQ(g.dialogs().messageKinds(), QList<int>{1});
        }
    }
}

// A cancelled lookup keeps the customer and still checks it.
TEST(CariSecim, CancelledLookupChecksTheCustomerThatStays)
{
    // The staff user starts on C00005, which has the full lock, and the debt and cheque warnings
    // are off, so the only expected message is the lock.
    GirisliProgram g(kStaff);
    MusteriYukle(g.ctx(), QStringLiteral("C00005"), 1);
    g.ctx().Properties().Vade_UyariSistemi = false;
    g.ctx().Properties().CekSenetBugunUyari = false;
    // A label named numBakiye under tabCariHareket holds a non-zero balance; after the cancelled
    // lookup it must read "0,00", showing the customer check still ran. The tab widget is its Qt
    // parent and deletes it.
    auto* bakiye = new QLabel(QStringLiteral("1.234,00"), g.pencere.bul<QWidget>("tabCariHareket"));
    bakiye->setObjectName(QStringLiteral("numBakiye"));
    sec(QString());
    ackCariSecimExecute(g.ctx(), g.w());
    EXPECT_EQ(g.ctx().ProgramUser().CariKodu, QStringLiteral("C00005"));
    EXPECT_EQ(g.dialogs().messages(), QStringList{kTumKilit});
    EXPECT_EQ(bakiye->text(), QStringLiteral("0,00"));
}

// A customer with related accounts chooses among its group only, and no check follows.
TEST(CariSecim, RelatedAccountsOfACustomer)
{
    // CokluCari lets a customer account pick among its group. With the debt warning on and limit
    // -1, any debt would warn, so an empty message list proves no check follows this choice.
    GirisliProgram g(kCustomer);
    g.ctx().Properties().CokluCari = true;
    g.ctx().Properties().Vade_UyariSistemi = true;
    g.ctx().Properties().Vade_AltLimit = -1; // any debt would warn
    onNextModal([](QWidget* m) {
        auto* f = qobject_cast<TBaseRehberForm*>(m);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Cari Rehber"));
        // The related-accounts lookup is 580 pixels wide, and its search with an empty box lists
        // the group C00001, C00007, C00008 in that order.
        EXPECT_EQ(f->width(), 580);
        f->btnBul->click();
        QStringList kodlar;
        for (int i = 0; i < f->satirlar().rowCount(); ++i)
            kodlar << f->satirlar().value(i, QStringLiteral("cari_kod")).toString();
        EXPECT_EQ(kodlar, (QStringList{"C00001", "C00007", "C00008"}));
        // Row 1 of that list is C00007, which becomes current.
        f->grdRehberView->setFocusedRow(1);
        f->btnEvet->click();
    });
    ackCariSecimExecute(g.ctx(), g.w());
    EXPECT_EQ(g.ctx().ProgramUser().CariKodu, QStringLiteral("C00007"));
    EXPECT_TRUE(g.dialogs().messages().isEmpty());

    // Without the setting a customer has nothing to choose: no window opens.
    g.ctx().Properties().CokluCari = false;
    // With the setting off, no handler is queued and none is needed; the customer stays C00007.
    ackCariSecimExecute(g.ctx(), g.w());
    EXPECT_EQ(g.ctx().ProgramUser().CariKodu, QStringLiteral("C00007"));
}

// CokluCariVarMi is true only when more than one account shares the group. AG0001 starts with
// three; clearing AYNICARI on two leaves one, which gives false.
TEST(CariSecim, GroupCountAboveOneOnly)
{
    GirisliProgram g(kCustomer);
    EXPECT_TRUE(CokluCariVarMi(g.ctx(), QStringLiteral("AG0001")));
    g.p.db.exec(QStringLiteral("UPDATE TB_CARISABIT SET AYNICARI = '' WHERE CARI_KOD IN ('C00007', 'C00008')"));
    EXPECT_FALSE(CokluCariVarMi(g.ctx(), QStringLiteral("AG0001"))); // exactly one
    // An empty group gives false although many accounts share the empty value.
    EXPECT_FALSE(CokluCariVarMi(g.ctx(), QString()));                 // many accounts have no group
    // A value built from quotes gives false; pasted as statement text it would match every row, so
    // it is compared as a plain value.
    EXPECT_FALSE(CokluCariVarMi(g.ctx(), QStringLiteral("' OR ''='")));
}

// The warning comes only when the overdue debt is strictly above the lower limit.
TEST(VadeKontrol, WarnsOnlyAboveTheLowerLimit)
{
    // Cases around the customer's own overdue debt: a limit equal to it or above it gives no
    // warning, one cent below warns, and zero warns. Requiring the debt above 1000 keeps both
    // lower limits below it.
    GirisliProgram g(kOverdue);
    TProperties& p = g.ctx().Properties();
    p.Vade_UyariSistemi = true;
    p.Vade_GecmisGun = 30;
    p.Vade_Mesaj = QStringLiteral(" Lütfen ödeyiniz.");
    const double borc = s1(g, QStringLiteral("C00006"));
    ASSERT_GT(borc, 1000.0);
    struct Case {
        double limit;
        bool uyari;
    } cases[] = {{borc, false}, {borc + 0.01, false}, {borc - 0.01, true}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        // Clearing per case leaves only this call's messages to compare.
        g.dialogs().clear();
        p.Vade_AltLimit = c.limit;
        VadeKontrol(g.ctx());
        if (!c.uyari) {
            EXPECT_TRUE(g.dialogs().messages().isEmpty());
            continue;
        }
        // The text is the fixed prefix, the debt formatted as ###,##0.00, " TL Dir." and then
        // Vade_Mesaj, whose leading space supplies the gap.
        EXPECT_EQ(g.dialogs().messages(),
                  QStringList{QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ")
                              + liste::format::FormatFloat(QStringLiteral("###,##0.00"), borc)
                              + QStringLiteral(" TL Dir. Lütfen ödeyiniz.")});
        EXPECT_EQ(g.dialogs().messageKinds(), QList<int>{1});
    }
    // With the system off nothing is shown, even with a zero limit.
    p.Vade_UyariSistemi = false;
    p.Vade_AltLimit = 0;
    g.dialogs().clear();
    VadeKontrol(g.ctx());
    EXPECT_TRUE(g.dialogs().messages().isEmpty());
}

// With the setting on, the overdue persona gets exactly this one message of kind 1; with the
// setting off it gets none, and the customer persona gets none even with it on.
TEST(CekSenetUyari, ExactTextForChequesDueToday)
{
    GirisliProgram g(kOverdue);
    g.ctx().Properties().CekSenetBugunUyari = true;
    CekSenetUyari(g.ctx());
    ASSERT_EQ(g.dialogs().messages().size(), 1);
    EXPECT_EQ(g.dialogs().messages().first(),
              QString::fromUtf8("Ödemesi gelen Çek Bulunmaktadır. Senet-Çek bilgilerinize  Finans \u2013 Beklemedeki evrak"
                                " listesi bölümünden ulaşabilirsiniz "));
    EXPECT_EQ(g.dialogs().messageKinds(), QList<int>{1});

    g.dialogs().clear();
    g.ctx().Properties().CekSenetBugunUyari = false;
    CekSenetUyari(g.ctx());
    // A second program has its own dialog log, so each list is checked apart.
    GirisliProgram baska(kCustomer);
    baska.ctx().Properties().CekSenetBugunUyari = true;
    CekSenetUyari(baska.ctx());
    EXPECT_TRUE(g.dialogs().messages().isEmpty());
    EXPECT_TRUE(baska.dialogs().messages().isEmpty());
}

// ---- quick customer panel ------------------------------------------------------------------------

namespace {

// A logged-in program with its own basket page. The quick-customer setting is switched on before
// the page is built; kodlar reads each card's CARI_KOD in display order, and db returns the first
// column of every row as the expected list.
struct HizliPanel {
    GirisliProgram g;
    std::unique_ptr<TSepetSayfasi> sayfa;

    explicit HizliPanel(const Persona& persona = kSalesman) : g(persona)
    {
        g.ctx().Properties().SepetRehber_HizliCari = true;
        sayfa = std::make_unique<TSepetSayfasi>(g.ctx());
    }
    QStringList kodlar() const
    {
        QStringList out;
        for (int i = 0; i < sayfa->cvPersons->cardCount(); ++i)
            out << sayfa->cvPersons->value(i, QStringLiteral("CARI_KOD")).toString();
        return out;
    }
    QStringList db(const QString& sql) const
    {
        QStringList out;
        db::Query q(*g.p.ctx->DataListeModul()->dbSirket, sql);
        db::RowSet r = q.open();
        // The loop stops when next() fails; an empty result gives an empty list.
        for (bool ok = r.first(); ok; ok = r.next())
            out << r.field(0).toString();
        return out;
    }
};

} // namespace

// Each filter button sets its filter and reloads the cards. Tumu lists all PLS01 customers, Sepet
// only those with basket rows, Online those with a live session, and Ara those whose code starts
// with the typed text.
TEST(HizliCari, FiltersListTheSalesmansCustomers)
{
    HizliPanel h;
    TSepetSayfasi& s = *h.sayfa;
    s.btnTumCariClick();
    EXPECT_EQ(s.hizliFiltre(), TSepetSayfasi::HizliFiltre::Tumu);
    EXPECT_EQ(h.kodlar(), h.db(QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT WHERE PLASIYER_KODU = 'PLS01' ORDER BY CARI_KOD")));
    // A card's first line reads "Cari Kod : " followed by the code.
    EXPECT_EQ(s.cvPersons->lineText(0, 0), QStringLiteral("Cari Kod : ") + h.kodlar().first());

    s.btnSepetCariClick();
    EXPECT_EQ(s.hizliFiltre(), TSepetSayfasi::HizliFiltre::Sepet);
    EXPECT_EQ(h.kodlar(), h.db(QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT WHERE PLASIYER_KODU = 'PLS01' AND CARI_KOD IN"
                                              " (SELECT cari_kodu FROM TB_SEPET) ORDER BY CARI_KOD")));
    EXPECT_TRUE(h.kodlar().contains(QStringLiteral("C00001")));

    // Online: the customers with a live session on this database (their program names say who).
    db::Session musteri(h.g.p.env);
    musteri.open(h.g.p.dm->BaglantiMetni(QStringLiteral("C00007.t1.v1.0.0.1")));
    db::Session baskaVt(h.g.p.env);
    baskaVt.open(h.g.p.db.connectionString(QStringLiteral("C00008.t1.v1.0.0.1"))); // another database name
    s.btnOnlineCariClick();
    EXPECT_EQ(s.hizliFiltre(), TSepetSayfasi::HizliFiltre::Online);
    EXPECT_EQ(h.kodlar(), QStringList{QStringLiteral("C00007")});
    musteri.close();
    // Clicking again reloads, and the closed session drops C00007, leaving the list empty.
    s.btnOnlineCariClick();
    EXPECT_TRUE(h.kodlar().isEmpty());

    s.edtSepetCari->setText(QStringLiteral("C0001"));
    s.btnAraCariClick();
    EXPECT_EQ(s.hizliFiltre(), TSepetSayfasi::HizliFiltre::Ara);
    EXPECT_EQ(h.kodlar(), h.db(QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT WHERE PLASIYER_KODU = 'PLS01' AND CARI_KOD"
                                              " LIKE 'C0001%' ORDER BY CARI_KOD")));
    // The Tag property marks the pressed filter button with 1 and the others with 0.
    for (QToolButton* b : {s.btnSepetCari, s.btnOnlineCari})
        EXPECT_EQ(b->property("Tag").toInt(), 0);
    EXPECT_EQ(s.btnAraCari->property("Tag").toInt(), 1);
}

// "Ara" with an empty box changes neither the filter nor the list.
TEST(HizliCari, EmptySearchBoxChangesNothing)
{
    // Pressing "Ara" with an empty box after choosing Sepet must leave the filter, the marked
    // button, the statement and the cards as they were.
    HizliPanel h;
    TSepetSayfasi& s = *h.sayfa;
    s.btnSepetCariClick();
    const QStringList once = h.kodlar();
    const QString sql = s.qrySolPanelSql();
    // Deleting every basket row would empty a reloaded Sepet list, so an unchanged list proves
    // nothing was reloaded.
    h.g.p.db.exec(QStringLiteral("DELETE FROM TB_SEPET"));
    s.btnAraCari->click();
    EXPECT_EQ(s.hizliFiltre(), TSepetSayfasi::HizliFiltre::Sepet);
    EXPECT_EQ(s.btnSepetCari->property("Tag").toInt(), 1);
    EXPECT_EQ(s.qrySolPanelSql(), sql);
    EXPECT_EQ(h.kodlar(), once); // not reloaded: the baskets are gone but the list stays
}

// Typed text is bound: quotes, wildcards and statement pieces match as plain text in the name.
TEST(HizliCari, SearchTextMatchesAsPlainText)
{
    // The names hold a quote, a percent sign, brackets, an underscore, a semicolon and a comment
    // dash. In each case the typed text must be absent from the panel's statement and must match
    // only literally; "_B" finds C00010 alone.
    HizliPanel h;
    h.g.p.db.exec(QString::fromUtf8("UPDATE TB_CARISABIT SET CARI_ISIM = 'O''NEIL %50 [A]_B' WHERE CARI_KOD = 'C00010';"
                                    "UPDATE TB_CARISABIT SET CARI_ISIM = 'ŞAHİN; -- OTO' WHERE CARI_KOD = 'C00011'"));
    struct Case {
        QString yazilan;
        QStringList beklenen;
    } cases[] = {
        {"O'NEIL", {"C00010"}},
        {"%50", {"C00010"}},
        {"[A]_B", {"C00010"}},
        {"_B", {"C00010"}},
        {QString::fromUtf8("ŞAHİN; --"), {"C00011"}},
        {"'; DELETE FROM TB_CARISABIT; --", {}},
        {QString(1000, QLatin1Char('x')), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yazilan.left(30).toStdString());
        h.sayfa->edtSepetCari->setText(c.yazilan);
        h.sayfa->btnAraCariClick();
        EXPECT_FALSE(h.sayfa->qrySolPanelSql().contains(c.yazilan));
        EXPECT_EQ(h.kodlar(), c.beklenen);
    }
    // C00011 still exists, so the typed DELETE text never ran.
    EXPECT_EQ(h.g.p.db.scalar(QStringLiteral("SELECT COUNT(*) FROM TB_CARISABIT WHERE CARI_KOD = 'C00011'")), "1");
}

// With the setting off after the page is built, a load lists no cards and leaves the panel
// statement empty.
TEST(HizliCari, SwitchedOffPanelStaysEmpty)
{
    HizliPanel h;
    h.g.ctx().Properties().SepetRehber_HizliCari = false;
    h.sayfa->btnTumCariClick();
    EXPECT_EQ(h.sayfa->cvPersons->cardCount(), 0);
    EXPECT_TRUE(h.sayfa->qrySolPanelSql().isEmpty());
}

// A card's double-click makes it current, empties the statement and tells the lock; no other check.
TEST(HizliCari, CardDoubleClickMakesTheCustomerCurrent)
{
    // Debt and cheque warnings are armed, yet only C00004's invoice lock may appear, so a
    // double-click runs the lock check alone. Searching first leaves that customer as the single
    // card at index 0.
    HizliPanel h;
    h.g.ctx().Properties().Vade_UyariSistemi = true;
    h.g.ctx().Properties().Vade_AltLimit = -1;
    h.g.ctx().Properties().CekSenetBugunUyari = true;
    h.sayfa->edtSepetCari->setText(QStringLiteral("C00004"));
    h.sayfa->btnAraCariClick();
    ASSERT_EQ(h.kodlar(), QStringList{QStringLiteral("C00004")});
    h.sayfa->cvPersonsDblClick(0);
    EXPECT_EQ(h.g.ctx().ProgramUser().CariKodu, QStringLiteral("C00004"));
    EXPECT_EQ(h.g.dialogs().messages(), QStringList{kFaturaKilit});
}

// The form fills its fields from the current user's customer data, joins province and district
// with " / ", keeps the title field read-only and hides on Escape; the name must be non-empty so
// the comparison is not empty against empty.
TEST(MusteriBilgi, ShowsTheCurrentCustomer)
{
    GirisliProgram g(kCustomer);
    const TProgramUser& u = g.ctx().ProgramUser();
    TfrmMusteriBilgi frm(g.ctx());
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Müşteri Bilgileri"));
    EXPECT_EQ(frm.edtUnvan->text(), u.Cariisim);
    EXPECT_EQ(frm.edtAdres->text(), u.CariAdres);
    EXPECT_EQ(frm.edtIlIlce->text(), u.CariIl + QStringLiteral(" / ") + u.CariIlce);
    EXPECT_EQ(frm.edtTelefon->text(), u.CariTel);
    EXPECT_TRUE(frm.edtUnvan->isReadOnly());
    EXPECT_FALSE(u.Cariisim.isEmpty());
    frm.show();
    QTest::keyClick(&frm, Qt::Key_Escape);
    EXPECT_FALSE(frm.isVisible());
}
