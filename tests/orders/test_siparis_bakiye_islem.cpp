// Order balance operations on a fresh reference database: the decision window over the balances
// list (sum of the lines to ship, the save checks, who recorded it), the staff sheet (open
// decisions, close-all, the double-click into merging or closing) and the salesman's balances.
#include "ErpSiparisVerisi.h"
#include "Ekran.h"

#include "common/TestPencere.h"
#include "core/sql/Customer.h"
#include "db/Query.h"
#include "orders/SiparisBakiyeIslem.h"
#include "ui/Grid.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace server::demo;

namespace {

// The balances list as the orders page holds it (the customer's open order lines).
db::RowSet bakiyeler(AppContext& ctx, const QString& cari)
{
    // The date range from 1900 to 2050 is wide enough that every open line of the customer is
    // returned, whatever its date.
    db::Query q(*ctx.DataListeModul()->dbSirket, QString::fromUtf8(sql::customer::MSiparisBak));
    q.bind(QStringLiteral("CARKODS"), cari);
    q.bind(QStringLiteral("ILKTARIH"), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    q.bind(QStringLiteral("SONTARIH"), QDateTime(QDate(2050, 12, 31), QTime(0, 0)));
    return q.open();
}

// Builds a logged-in program, the ERP data helper on the same database and one customer whose only
// order lines are the three made here.
struct Ortam {
    GirisliProgram g;
    ErpSiparisVerisi v{g.p.db};
    QString cari;

    explicit Ortam(const Persona& p = kSalesman) : g(p)
    {
        // A customer persona works on its own code; any other persona gets a customer picked by
        // the helper.
        cari = p.kind == PersonaKind::Customer ? QString::fromUtf8(p.code) : v.musteri();
        g.ctx().ProgramUser().CariKodu = cari;
        // Removes the customer's existing lines so that only the three lines below make up its
        // balances.
        v.tdb.exec(QStringLiteral("DELETE FROM TBLSIPATRA WHERE STHAR_CARIKOD = %1").arg(ErpSiparisVerisi::q(cari)));
        v.stokKarti(QStringLiteral("BKY-1"), QStringLiteral("BOSCH"));
        v.stokKarti(QStringLiteral("BKY-2"), QStringLiteral("BOSCH"));
        v.stokKarti(QStringLiteral("BKY-3"), QStringLiteral("BOSCH"));
        // remaining 3 x 90, 4 x 90, 5 x 90
        v.siparis(QStringLiteral("S91000000000001"), cari,
                  {{QStringLiteral("BKY-1"), 5, 2}, {QStringLiteral("BKY-2"), 5, 1}, {QStringLiteral("BKY-3"), 5, 0}});
        // Defaults every question to yes, so saves are confirmed unless a test answers otherwise.
        g.dialogs().setDefaultAnswer(true);
    }
    ScriptedDialogs& d() { return g.dialogs(); }

    // Finds a row by its stock code; if no row has that code, it records a failure and returns -1.
    int satir(TfrmSiparisBakiyeIslem& f, const QString& stok)
    {
        for (int r = 0; r < f.grdBakiyeIslem->rowCount(); ++r)
            if (f.grdBakiyeIslem->item(r, TfrmSiparisBakiyeIslem::kStokKodu)->text() == stok)
                return r;
        ADD_FAILURE() << stok.toStdString();
        return -1;
    }
    // Reads the customer's saved decisions in insertion order as pipe-joined text: stock, order,
    // remaining, action, status, note, recorder, terminal and customer.
    QStringList kayitlar()
    {
        QStringList out;
        db::Query q(*g.ctx().DataListeModul()->dbSirket,
                    QStringLiteral("SELECT stok_kodu || '|' || siparis_no || '|' || kalan_miktar || '|' || islem || '|'"
                                   " || durum || '|' || ACIKLAMA || '|' || KAYITID || '|' || TERMINALNO || '|' || cari_kod"
                                   " AS K FROM TB_SIPARISBAKIYEISLEM WHERE cari_kod = :C ORDER BY inc_key_no"));
        q.bind(QStringLiteral("C"), cari);
        const db::RowSet r = q.open();
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, 0).toString();
        return out;
    }
};

TEST(SiparisBakiyeIslem, CopiesTheBalancesAndSumsOnlyWhatIsShipped)
{
    Ortam t;
    // false hides the balance and net amount columns; the window built with true further down
    // shows them.
    TfrmSiparisBakiyeIslem f(t.g.ctx(), bakiyeler(t.g.ctx(), t.cari), false);
    ASSERT_EQ(f.grdBakiyeIslem->rowCount(), 3);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Sipariş Bakiye İşlemleri"));
    EXPECT_TRUE(f.grdBakiyeIslem->isColumnHidden(TfrmSiparisBakiyeIslem::kBakiye));
    EXPECT_TRUE(f.grdBakiyeIslem->isColumnHidden(TfrmSiparisBakiyeIslem::kNetTutar));
    const int r1 = t.satir(f, QStringLiteral("BKY-1"));
    EXPECT_EQ(f.grdBakiyeIslem->item(r1, TfrmSiparisBakiyeIslem::kSiparisNo)->text(), QStringLiteral("S91000000000001"));
    EXPECT_EQ(f.grdBakiyeIslem->item(r1, TfrmSiparisBakiyeIslem::kKalanMiktar)->text(), QStringLiteral("3"));
    // The label shows two decimals with a comma as the separator.
    EXPECT_EQ(f.lblSecilenTutar->text(), QStringLiteral("Seçilenlerin Tutarı : 0,00"));

    f.setIslem(r1, QStringLiteral("SEVK"));                      // 3 x 90
    f.setIslem(t.satir(f, QStringLiteral("BKY-2")), QStringLiteral("IPTAL")); // not counted
    f.setIslem(t.satir(f, QStringLiteral("BKY-3")), QStringLiteral("SEVK")); // 5 x 90
    // Only SEVK rows count: 3 × 90 + 5 × 90 = 270 + 450 = 720.
    EXPECT_DOUBLE_EQ(f.SecilenTutar(), 720);
    EXPECT_EQ(f.lblSecilenTutar->text(), QStringLiteral("Seçilenlerin Tutarı : 720,00"));
    f.setAciklama(r1, QStringLiteral("hemen gönderin"));
    EkranKaydet(&f, QStringLiteral("bakiye-islem"));
    f.setIslem(r1, QStringLiteral("IPTAL"));
    // After BKY-1 is switched to IPTAL, only BKY-3 remains: 5 × 90 = 450.
    EXPECT_EQ(f.lblSecilenTutar->text(), QStringLiteral("Seçilenlerin Tutarı : 450,00"));

    // the choice as a user makes it: the cell's list, "Sevk Et" counts at once
    f.grdBakiyeIslem->editItem(f.grdBakiyeIslem->item(r1, TfrmSiparisBakiyeIslem::kIslem));
    auto* secim = f.grdBakiyeIslem->findChild<QComboBox*>();
    ASSERT_NE(secim, nullptr);
    EXPECT_EQ(secim->count(), 3);
    secim->setCurrentIndex(secim->findText(QStringLiteral("Sevk Et")));
    // setCurrentIndex alone does not emit activated, so it is emitted by hand, as a user's pick
    // would emit it.
    Q_EMIT secim->activated(secim->currentIndex());
    EXPECT_EQ(f.Islem(r1), QStringLiteral("SEVK"));
    EXPECT_EQ(f.grdBakiyeIslem->item(r1, TfrmSiparisBakiyeIslem::kIslem)->text(), QStringLiteral("Sevk Et"));
    EXPECT_EQ(f.lblSecilenTutar->text(), QStringLiteral("Seçilenlerin Tutarı : 720,00"));
    // only the decision and the note can be edited
    for (int c = 0; c < TfrmSiparisBakiyeIslem::kKolonSayisi; ++c)
        EXPECT_EQ(bool(f.grdBakiyeIslem->item(r1, c)->flags() & Qt::ItemIsEditable),
                  c == TfrmSiparisBakiyeIslem::kIslem || c == TfrmSiparisBakiyeIslem::kAciklama) << c;

    TfrmSiparisBakiyeIslem gorunur(t.g.ctx(), bakiyeler(t.g.ctx(), t.cari), true);
    EXPECT_FALSE(gorunur.grdBakiyeIslem->isColumnHidden(TfrmSiparisBakiyeIslem::kBakiye));
}

TEST(SiparisBakiyeIslem, SaveChecksTheFirstDecidedRowOnly)
{
    Ortam t;
    TfrmSiparisBakiyeIslem f(t.g.ctx(), bakiyeler(t.g.ctx(), t.cari), false);
    // With no row decided, the message is shown and nothing is saved.
    f.btnKaydetClick();
    EXPECT_EQ(t.d().lastMessage(), QStringLiteral("En az bir sipariş için işlem seçmelisiniz..."));

    const int r2 = t.satir(f, QStringLiteral("BKY-2"));
    const int r3 = t.satir(f, QStringLiteral("BKY-3"));
    f.setIslem(r2, QStringLiteral("SEVK"));
    f.setIslem(r3, QStringLiteral("IPTAL"));
    f.setAciklama(r3, QStringLiteral("gerek kalmadı"));
    f.btnKaydetClick(); // the first decided row (BKY-2) has no note
    EXPECT_EQ(t.d().lastMessage(), QStringLiteral("Açıklama kısmını doldurmalısınız..."));
    // Both checks run before the confirmation question, so a failed check asks nothing and saves
    // nothing.
    EXPECT_TRUE(t.d().questions().isEmpty());
    EXPECT_TRUE(t.kayitlar().isEmpty());

    // the first with a note, the second without: saved, the second without a note
    f.setAciklama(r2, QStringLiteral("hemen gönderin"));
    // Clearing the second row's note shows that only the first decided row needs one.
    f.setAciklama(r3, QString());
    // Answering no to the confirmation saves nothing; the next click falls back to the default
    // yes.
    t.d().answer(false);
    f.btnKaydetClick();
    EXPECT_TRUE(t.kayitlar().isEmpty());
    f.btnKaydetClick();
    EXPECT_EQ(t.d().questions().last(), QStringLiteral("Sipariş Bakiye İşlemleri kaydedilecek eminmisiniz?."));
    // The remaining quantities (4 and 5) come from the order lines, each status is 'A', and the
    // salesman's code is the recorder.
    EXPECT_EQ(t.kayitlar(), (QStringList{
                                QStringLiteral("BKY-2|S91000000000001|4.0|SEVK|A|hemen gönderin|PLS01|1|") + t.cari,
                                QStringLiteral("BKY-3|S91000000000001|5.0|IPTAL|A||PLS01|1|") + t.cari,
                            }));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const QString tarih = t.v.tdb.scalar(QStringLiteral("SELECT MIN(islem_tarih) FROM TB_SIPARISBAKIYEISLEM WHERE cari_kod = '%1'").arg(t.cari));
    // The date is checked by its day only, against the context clock.
    EXPECT_TRUE(tarih.startsWith(t.g.ctx().clock().now().date().toString(QStringLiteral("yyyy-MM-dd")))) << tarih.toStdString();
}

TEST(SiparisBakiyeIslem, WhoRecordedTheDecision)
{
    struct Durum {
        const Persona* kim;
        const char* kayitId; // "" = the customer's own code
    };
    // The salesman is recorded under its own code and the customer under its own customer code,
    // which the empty string stands for in this table.
    const Durum durumlar[] = {{&kSalesman, "PLS01"}, {&kCustomer, ""}};
    for (const Durum& d : durumlar) {
        Ortam t(*d.kim);
        TfrmSiparisBakiyeIslem f(t.g.ctx(), bakiyeler(t.g.ctx(), t.cari), false);
        const int r = t.satir(f, QStringLiteral("BKY-1"));
        f.setIslem(r, QStringLiteral("IPTAL"));
        f.setAciklama(r, QStringLiteral("iptal"));
        f.btnKaydetClick();
        const QStringList k = t.kayitlar();
        ASSERT_EQ(k.size(), 1) << d.kim->code;
        // Field 6 of the pipe-joined record is KAYITID.
        EXPECT_EQ(k.first().section(QLatin1Char('|'), 6, 6), *d.kayitId ? QString::fromUtf8(d.kayitId) : t.cari) << d.kim->code;
    }
}

TEST(SiparisBakiyeIslemSayfasi, ListsOpenDecisionsClosesThemAllAndOpensTheirWindows)
{
    Ortam t(kStaff);
    // The staff code set here is the one recorded when decisions are closed.
    t.g.ctx().ProgramUser().PlasiyerKodu = QStringLiteral("OFIS01");
    t.v.tdb.exec(QStringLiteral("DELETE FROM TB_SIPARISBAKIYEISLEM"));
    const int sevk = t.v.karar(t.cari, QStringLiteral("BKY-1"), QStringLiteral("S91000000000001"), QStringLiteral("SEVK"));
    const int iptal = t.v.karar(t.cari, QStringLiteral("BKY-2"), QStringLiteral("S91000000000001"), QStringLiteral("IPTAL"));
    // Made with status 'K', already closed, so the list should leave it out.
    const int kapali = t.v.karar(t.cari, QStringLiteral("BKY-3"), QStringLiteral("S91000000000001"), QStringLiteral("IPTAL"),
                                 QStringLiteral("K"));

    TSiparisBakiyeIslemSayfasi s(t.g.ctx());
    s.btnYenileClick();
    ASSERT_EQ(s.grdSiparisBakiyeIslemView->rowCount(), 2); // the closed one is not listed
    s.resize(1100, 400);
    EkranKaydet(&s, QStringLiteral("bakiye-islem-sayfasi"));
    EXPECT_EQ(s.grdSiparisBakiyeIslemView->value(0, QStringLiteral("stok_adi")).toString(), QStringLiteral("Test ürünü BKY-1"));
    EXPECT_FALSE(s.grdSiparisBakiyeIslemView->value(0, QStringLiteral("cari_isim")).toString().isEmpty());

    // merging is not wired: its entry is visible and disabled, a SEVK row opens nothing
    EXPECT_FALSE(s.btnSiparisBirlestir->isEnabled());
    QStringList acilan;
    // SiparisKapat is replaced by a recorder; double-clicking the SEVK row calls neither callback
    // while merging is not wired.
    s.SiparisKapat = [&](const QString& c) { acilan << QStringLiteral("kapat:") + c; };
    s.grdSiparisBakiyeIslemDblClick(0);
    EXPECT_TRUE(acilan.isEmpty());
    s.SiparisBirlestir = [&](const QString& c) {
        acilan << QStringLiteral("birlestir:") + c;
        // The merge callback closes its own decision, so the reload that follows drops the list to
        // one row.
        t.v.tdb.exec(QStringLiteral("UPDATE TB_SIPARISBAKIYEISLEM SET durum = 'K' WHERE inc_key_no = %1").arg(sevk));
    };
    // BaglantilariGuncelle re-reads the callbacks and enables the merge button once
    // SiparisBirlestir is set.
    s.BaglantilariGuncelle();
    EXPECT_TRUE(s.btnSiparisBirlestir->isEnabled());
    s.grdSiparisBakiyeIslemDblClick(0);
    EXPECT_EQ(acilan, QStringList{QStringLiteral("birlestir:") + t.cari});
    ASSERT_EQ(s.grdSiparisBakiyeIslemView->rowCount(), 1); // reloaded afterwards
    // The remaining row is the IPTAL decision, which opens the closing window for the customer.
    s.grdSiparisBakiyeIslemDblClick(0);
    EXPECT_EQ(acilan.last(), QStringLiteral("kapat:") + t.cari);

    // Answering no leaves the listed decision open with no closer recorded.
    t.d().answer(false);
    s.btnIslemleriKapatClick();
    EXPECT_EQ(t.v.kararDurumu(iptal), QStringLiteral("A|"));
    s.btnIslemleriKapatClick();
    EXPECT_EQ(t.d().questions().last(), QStringLiteral("Sipariş Bakiye İşlemleri Kapatılacak Eminmisiniz.."));
    EXPECT_EQ(t.d().lastMessage(), QStringLiteral("İşlemler tamamlandı.."));
    // The listed decision is closed under OFIS01; the one that was already closed keeps an empty
    // closer, so close-all touches only open rows.
    EXPECT_EQ(t.v.kararDurumu(iptal), QStringLiteral("K|OFIS01"));
    EXPECT_EQ(t.v.kararDurumu(kapali), QStringLiteral("K|"));
    EXPECT_EQ(s.grdSiparisBakiyeIslemView->rowCount(), 0);
    // nothing listed: nothing asked
    const qsizetype sorular = t.d().questions().size();
    s.btnIslemleriKapatClick();
    EXPECT_EQ(t.d().questions().size(), sorular);
}

TEST(PlsSiparisBakiyeSayfasi, SalesmansCustomersAfterLoginOnly)
{
    Ortam t;
    TPlsSiparisBakiyeSayfasi s(t.g.ctx());
    // Before login, refreshing leaves the grid empty.
    t.g.ctx().GirisBasarili = false;
    s.btnYenileClick();
    EXPECT_EQ(s.grdPlsSiparisBakiyeView->rowCount(), 0);

    t.g.ctx().GirisBasarili = true;
    const QString pls = t.g.ctx().ProgramUser().CariPlasiyerKodu;
    ASSERT_FALSE(pls.isEmpty());
    // Moves the customer under the logged-in salesman so its lines show up on the page.
    t.v.tdb.exec(QStringLiteral("UPDATE TB_CARISABIT SET PLASIYER_KODU = '%1' WHERE CARI_KOD = '%2'").arg(pls, t.cari));
    s.btnYenileClick();
    const int n = s.grdPlsSiparisBakiyeView->rowCount();
    s.resize(1300, 450);
    EkranKaydet(&s, QStringLiteral("plasiyer-siparis-bakiye"));
    ASSERT_GT(n, 0);
    double kalan = 0;
    bool bizim = false;
    // Every row must belong to this salesman, and the remaining quantities are summed across all
    // rows.
    for (int r = 0; r < n; ++r) {
        EXPECT_EQ(s.grdPlsSiparisBakiyeView->value(r, QStringLiteral("PLASIYER_KODU")).toString(), pls);
        kalan += s.grdPlsSiparisBakiyeView->value(r, QStringLiteral("KALANMIK")).toDouble();
        if (s.grdPlsSiparisBakiyeView->value(r, QStringLiteral("fisno")).toString() == QLatin1String("S91000000000001")
            && s.grdPlsSiparisBakiyeView->value(r, QStringLiteral("STOK_KODU")).toString() == QLatin1String("BKY-1")) {
            bizim = true; // 5 ordered, 2 shipped, at 90
            EXPECT_DOUBLE_EQ(s.grdPlsSiparisBakiyeView->value(r, QStringLiteral("miktar")).toDouble(), 5);
            EXPECT_DOUBLE_EQ(s.grdPlsSiparisBakiyeView->value(r, QStringLiteral("TESLIMMIK")).toDouble(), 2);
            // The remaining amount is (5 − 2) × 90 = 270.
            EXPECT_DOUBLE_EQ(s.grdPlsSiparisBakiyeView->value(r, QStringLiteral("kalantutar")).toDouble(), 270);
        }
    }
    EXPECT_TRUE(bizim);
    // fully delivered and closed lines are no balance
    const QString acikSayisi = t.v.tdb.scalar(QStringLiteral(
        "SELECT COUNT(*) FROM TBLSIPATRA t JOIN TB_CARISABIT k ON k.CARI_KOD = t.STHAR_CARIKOD WHERE k.PLASIYER_KODU = '%1'"
        " AND t.STHAR_FTIRSIP = '6' AND t.STHAR_HTUR = 'H' AND t.STHAR_GCMIK > t.FIRMA_DOVTUT").arg(pls));
    EXPECT_EQ(n, acikSayisi.toInt());
    EXPECT_GT(kalan, 0);
}

} // namespace
