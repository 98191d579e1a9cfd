// "Sipariş Birleştirme" over a staff login on a fresh reference database, with ERP orders made for each
// test: the open-line list and what the stock can deliver, the dispatch note of one or several orders,
// the checks before it, the balance-operations path, a failure at every step of the note, stock gone
// meanwhile, two staff merging the same line at once, printing, the ERP connection and the entry from
// the single transfer.
#include "AktarimOrtami.h"

#include "common/Modal.h"
#include "common/TestPencere.h"
#include "core/DataListeModul.h"
#include "db/Query.h"
#include "orders/KontrolFisi.h"
#include "orders/NetsisAktarim.h"
#include "orders/SiparisBirlestirme.h"
#include "orders/SiparisDetay.h"
#include "ui/Grid.h"
#include "ui/Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>

#include <gtest/gtest.h>

#include <thread>

using namespace server::demo;
using orders::TfrmSiparisBirlestirme;

namespace {

// One order line as the fixture writes it into the ERP tables. Brace initialisers such as {a, 10,
// 0} give only the stock code, the ordered quantity and the quantity already delivered, and keep
// the defaults for the rest. isk1 is stored divided by 100000 in STHAR_SATISK, and not_ goes into
// EKALAN1.
struct ErpSatir {
    QString stok;
    // With these defaults a line {a, 10, 0} lists at net price 90 with discount 10, so its
    // NETTUTAR is its remaining quantity × 90, for example 10 × 90 = 900.
    double miktar = 10, teslim = 0, bf = 100, nf = 90, isk1 = 10;
    int depo = 1;
    QString not_;
};

// Test fixture: a logged-in staff program, the order-data helper on its database, the customer
// used by every order, a counter for order numbers and the documents caught by the print hook.
struct Birlestirme {
    GirisliProgram g{kStaff};
    // v is built from g.p.db, so g must stay declared above v: members are initialised in
    // declaration order.
    SiparisVerisi v{g.p.db};
    QString cari;
    // Numbers start again at T00000000000001 in each fixture, so they are unique only within one
    // test.
    int fisSayaci = 0;
    // Filled by the belgeBaskisi hook that ac() installs; the print tests read it to see what was
    // sent to the ERP printer.
    std::vector<erp::BelgeDokumu> basilan;

    Birlestirme()
    {
        v.hazirla(g.ctx());
        // The tests expect this salesman code as the user who closes a balance operation and on
        // the printed control sheet.
        g.ctx().ProgramUser().PlasiyerKodu = QStringLiteral("OFIS01");
        // With automatic series the tests expect notes numbered A00000000000001, A00000000000002
        // and so on.
        p().SeriOtomatik = true;
        p().IsPrintCheck = false;
        cari = v.cari(false);
        // the customer starts without open ERP lines of its own
        v.tdb.exec(QStringLiteral("DELETE FROM TBLSIPATRA WHERE STHAR_CARIKOD = '%1'").arg(cari));
        // Clears the customer's balance operations too, so the balance tests see only the rows
        // they insert themselves.
        v.tdb.exec(QStringLiteral("DELETE FROM TB_SIPARISBAKIYEISLEM WHERE cari_kod = '%1'").arg(cari));
    }
    ScriptedDialogs& d() { return g.dialogs(); }
    TProperties& p() { return g.ctx().Properties(); }
    db::Session& oturum() { return *g.p.dm->dbSirket; }

    void stok(const QString& kod, double miktar)
    {
        // Sets the opening balance DEVIR1 of a stock code. The tests call it again on the same
        // code to change the stock in the middle of a test.
        v.tdb.exec(QStringLiteral("INSERT OR REPLACE INTO TB_STOKBAKIYE (STOK_KODU, DEVIR1) VALUES ('%1', %2)").arg(kod).arg(miktar));
    }
    double stokBakiye(const QString& kod)
    {
        // Reads the balance through the stock view, so it reflects what notes have taken out: 100
        // in and 6 on a note gives 94.
        return v.tdb.scalar(QStringLiteral("SELECT STOK_BAKIYE FROM QOR_VW_STOKSABIT WHERE STOK_KODU = '%1'").arg(kod)).toDouble();
    }

    // An ERP order of the customer (transferred from B2B order b2b) with its B2B copy rows; returns its number.
    QString siparis(int b2b, const std::vector<ErpSatir>& satirlar, const QString& tarih = QStringLiteral("2026-12-01"))
    {
        // 'T' plus the counter zero-padded to 14 digits gives a 15-character number, for example
        // T00000000000003 for the third order.
        const QString no = QStringLiteral("T%1").arg(++fisSayaci, 14, 10, QLatin1Char('0'));
        // Order header of type '6'. The B2B order number is the fourth argument and lands in
        // ACIKLAMA.
        v.tdb.exec(QStringLiteral("INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, ACIKLAMA)"
                                  " VALUES (0, '6', '%1', '%2', '%3', 2, '%4')")
                       .arg(no, cari, tarih)
                       .arg(b2b));
        int sira = 0;
        for (const ErpSatir& s : satirlar) {
            // Line columns in order: DEPO_KODU, FISNO, STHAR_HTUR ('K' once teslim ≥ miktar, else
            // 'H'), STOK_KODU, the customer code in both ACIKLAMA and CARIKOD, then
            // STHAR_GCMIK/GCMIK2 = miktar, FIRMA_DOVTUT = teslim, BF, NF, SATISK = isk1/100000,
            // SATISK2 fixed at 5, STRA_SIPKONT = 1-based line number, EKALAN1 = note, due date and
            // 60 payment days.
            v.tdb.exec(QStringLiteral("INSERT INTO TBLSIPATRA (SUBE_KODU, DEPO_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR,"
                                      " STOK_KODU, STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_TARIH, STHAR_TESTAR, STHAR_GCMIK, STHAR_GCMIK2,"
                                      " FIRMA_DOVTUT, STHAR_BF, STHAR_NF, STHAR_SATISK, STHAR_SATISK2, STRA_SIPKONT, EKALAN1,"
                                      " VADE_TARIHI, STHAR_ODEGUN) VALUES (0, %1, '%2', '6', 'C', '%3', '%4', '%5', '%5', '%6',"
                                      " '2026-12-04', %7, %7, %8, %9, %10, %11, 5, %12, '%13', '2027-01-30', 60)")
                           .arg(s.depo)
                           .arg(no, s.teslim >= s.miktar ? QStringLiteral("K") : QStringLiteral("H"), s.stok, cari, tarih)
                           .arg(s.miktar)
                           .arg(s.teslim)
                           .arg(s.bf)
                           .arg(s.nf)
                           .arg(s.isk1 / 100000.0)
                           .arg(++sira)
                           .arg(s.not_));
            // B2B copy row holding the undelivered remainder miktar − teslim. A fully delivered
            // line still gets a row, with quantity 0. kopyaSayisi counts these rows per B2B order.
            v.tdb.exec(QStringLiteral("INSERT INTO tb_siparis_temp (siparis_no, stok_kodu, miktar) VALUES (%1, '%2', %3)")
                           .arg(b2b)
                           .arg(s.stok)
                           .arg(s.miktar - s.teslim));
        }
        return no;
    }
    // Maps an order number and its 1-based line number to INCKEYNO, the key that sec and listede
    // match grid rows by.
    int satirNo(const QString& fisno, int sira)
    {
        return v.tdb.scalar(QStringLiteral("SELECT INCKEYNO FROM TBLSIPATRA WHERE FISNO = '%1' AND STRA_SIPKONT = %2").arg(fisno).arg(sira)).toInt();
    }
    double teslimEdilen(const QString& fisno, int sira)
    {
        // FIRMA_DOVTUT carries the delivered quantity in these tests, so a note raises it by what
        // it put on the line.
        return v.tdb.scalar(QStringLiteral("SELECT FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = '%1' AND STRA_SIPKONT = %2").arg(fisno).arg(sira)).toDouble();
    }
    int kopyaSayisi(int b2b) { return v.tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM tb_siparis_temp WHERE siparis_no = %1").arg(b2b)).toInt(); }
    int irsaliyeSayisi()
    {
        // Dispatch notes are type '3'; the count is per customer, so only this fixture's notes are
        // counted.
        return v.tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3' AND CARI_KODU = '%1'").arg(cari)).toInt();
    }
    int irsaliyeSatirSayisi()
    {
        return v.tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR WHERE STHAR_FTIRSIP = '3' AND STHAR_CARIKOD = '%1'").arg(cari)).toInt();
    }

    // The print hook is replaced after FormShow and before any note is built, so every ERP print
    // from this window lands in basilan instead of a printer.
    std::unique_ptr<TfrmSiparisBirlestirme> ac()
    {
        auto f = std::make_unique<TfrmSiparisBirlestirme>(g.ctx());
        f->FormShow();
        f->belgeBaskisi = [this](const erp::BelgeDokumu& b) { basilan.push_back(b); };
        return f;
    }
    // The customer's lines listed (customer box, check, "Stokları Getir").
    std::unique_ptr<TfrmSiparisBirlestirme> listele(bool bakiye = false)
    {
        auto f = ac();
        // The balance-operations box is set before the customer is entered and the list is
        // fetched, so the fetch runs in the chosen mode.
        f->chkBakiyeIslem->setChecked(bakiye);
        f->edtCariKodu->setText(cari);
        // The customer box must accept the code; otherwise the fetch below would list nothing.
        EXPECT_TRUE(f->edtCariKoduExit());
        f->btnStokGetirClick();
        return f;
    }
    // Selects the listed rows of these order lines, in this order.
    static void sec(TfrmSiparisBirlestirme& f, const QList<int>& inckeynolar)
    {
        // Rows are found by INCKEYNO in the data and selected at viewRowOf, because the grid's
        // display order (newest first) differs from data order.
        liste::GridView* v = f.grdMusteriSiparisView;
        v->clearSelection(); // the list comes with its first row focused and selected
        // Keys are selected in the order given; the note writes its lines in selection order. A
        // key that is not listed selects nothing.
        for (int key : inckeynolar)
            for (int r = 0; r < v->rowCount(); ++r)
                if (v->value(r, QStringLiteral("INCKEYNO")).toInt() == key)
                    v->selectionModel()->select(v->model()->index(v->viewRowOf(r), 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Reads a column of the listed row with that INCKEYNO. It returns an empty QVariant when the
    // line is not listed, which reads as 0.
    static QVariant listede(TfrmSiparisBirlestirme& f, int inckeyno, const char* alan)
    {
        liste::GridView* v = f.grdMusteriSiparisView;
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, QStringLiteral("INCKEYNO")).toInt() == inckeyno)
                return v->value(r, QString::fromLatin1(alan));
        return {};
    }
};

// Stock 4, 100, 0 and 50 against four s1 lines and one s2 line. The fully delivered d line is
// dropped, leaving four rows.
TEST(SiparisBirlestirme, ListsOpenLinesWithWhatTheStockCanDeliver)
{
    Birlestirme t;
    const QString a = t.v.stok(0), b = t.v.stok(1), c = t.v.stok(2), d = t.v.stok(3);
    t.stok(a, 4);
    t.stok(b, 100);
    t.stok(c, 0);
    t.stok(d, 50);
    const QString s1 = t.siparis(501, {{a, 10, 0}, {b, 10, 3}, {c, 5, 0}, {d, 2, 2}});
    const QString s2 = t.siparis(502, {{b, 1, 0}});
    // Extra texts for s2's order; the next test checks that a note copies them from its first
    // line's order.
    t.v.tdb.exec(QStringLiteral("INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK3, ACIK4) VALUES (0, '6', '%1', '%2',"
                                " 'N', 'ARAS KARGO')").arg(s2, t.cari));

    auto f = t.listele();
    // the ERP connection: the reference database's own file, named "B2B"
    db::Session& netsis = *t.g.p.dm->dbNetsis;
    // The ERP connection must already be open after listing, named "B2B" and pointing at the same
    // database file as the company session.
    ASSERT_TRUE(netsis.isOpen());
    EXPECT_EQ(netsis.applicationName(), QStringLiteral("B2B"));
    EXPECT_EQ(db::ConnectionString::parse(netsis.connectionString()).databasePath(),
              db::ConnectionString::parse(t.oturum().connectionString()).databasePath());

    ASSERT_TRUE(f->ListeAcik());
    // KESILECEKMIK is min(remaining, stock): a gives min(10, 4) = 4, b gives min(10 − 3, 100) = 7,
    // and c gives 0 with no stock.
    EXPECT_EQ(f->grdMusteriSiparisView->rowCount(), 4); // the fully delivered line is not open
    struct Beklenen {
        QString fis;
        int sira;
        double kalan, kesilecek;
    };
    // The list shows the discount as 10 although the row stores 10/100000, so the list converts it
    // back.
    const Beklenen beklenen[] = {
        {s1, 1, 10, 4},  // remaining 10, stock 4
        {s1, 2, 7, 7},   // partly delivered
        {s1, 3, 5, 0},   // no stock: listed, nothing to deliver
        {s2, 1, 1, 1},
    };
    for (const Beklenen& e : beklenen) {
        const int key = t.satirNo(e.fis, e.sira);
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(e.fis).arg(e.sira).toStdString());
        EXPECT_DOUBLE_EQ(Birlestirme::listede(*f, key, "KALANMIK").toDouble(), e.kalan);
        EXPECT_DOUBLE_EQ(Birlestirme::listede(*f, key, "KESILECEKMIK").toDouble(), e.kesilecek);
        EXPECT_DOUBLE_EQ(Birlestirme::listede(*f, key, "NETTUTAR").toDouble(), e.kalan * 90);
        EXPECT_DOUBLE_EQ(Birlestirme::listede(*f, key, "STHAR_SATISK1").toDouble(), 10);
    }
    // newest first: the later order's line leads
    EXPECT_EQ(f->grdMusteriSiparisView->value(0, QStringLiteral("FISNO")).toString(), s2);

    // the selection's amount
    Birlestirme::sec(*f, {t.satirNo(s1, 1), t.satirNo(s1, 2)});
    // The amount uses the remaining quantities, not what the stock can deliver: (10 + 7) × 90 =
    // 1530, shown with a decimal comma and two decimals.
    EXPECT_DOUBLE_EQ(f->SecilenTutar(), 17 * 90);
    EXPECT_EQ(f->lblSecilenTutar->text(), QStringLiteral("Seçilenlerin Tutarı : 1530,00"));

    // typing in the customer box closes the list
    Q_EMIT f->edtCariKodu->textEdited(QStringLiteral("X"));
    // The test emits textEdited directly because setText does not emit it; the user-edit signal is
    // what closes the list.
    EXPECT_FALSE(f->ListeAcik());

    // by order number: that order's lines only; the order box fills the customer box
    auto g = t.ac();
    g->edtSiparisNo->setText(s2);
    // Leaving the order box looks up the order's customer and fills the customer box with it.
    g->edtSiparisNoExit();
    EXPECT_EQ(g->edtCariKodu->text(), t.cari);
    g->btnStokGetirClick();
    ASSERT_EQ(g->grdMusteriSiparisView->rowCount(), 1);
    EXPECT_EQ(g->grdMusteriSiparisView->value(0, QStringLiteral("FISNO")).toString(), s2);
    // an unknown order leaves the customer box alone; neither box filled asks for the customer
    auto h = t.ac();
    h->edtSiparisNo->setText(QStringLiteral("YOK00000000000"));
    // An order number that matches nothing leaves the customer box as it was.
    h->edtSiparisNoExit();
    EXPECT_TRUE(h->edtCariKodu->text().isEmpty());
    h->edtSiparisNo->clear();
    // With both boxes empty, the fetch opens no list and records no message dialog.
    h->btnStokGetirClick();
    EXPECT_FALSE(h->ListeAcik());
    EXPECT_TRUE(t.d().messages().isEmpty());
}

TEST(SiparisBirlestirme, LinesOfTwoOrdersBecomeOneNoteEachWithItsOrder)
{
    Birlestirme t;
    const QString a = t.v.stok(0), b = t.v.stok(1), c = t.v.stok(2);
    t.stok(a, 100);
    t.stok(b, 3);
    t.stok(c, 0);
    const QString s1 = t.siparis(601, {{a, 10, 4, 200, 150, 25, 2, QStringLiteral("kırmızı")}, {c, 2, 0}});
    const QString s2 = t.siparis(602, {{b, 5, 0, 50, 40, 20}, {a, 1, 0}});
    t.v.tdb.exec(QStringLiteral("INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK3, ACIK4) VALUES (0, '6', '%1', '%2',"
                                " 'N', 'ARAS KARGO')").arg(s2, t.cari));
    // The customer card's salesman is expected on the note header, not the user's OFIS01.
    const QString plasiyer = t.v.tdb.scalar(QStringLiteral("SELECT PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD = '%1'").arg(t.cari));

    auto f = t.listele();
    // selection order decides the line order: the second order's line first; the no-stock line rides along
    Birlestirme::sec(*f, {t.satirNo(s2, 1), t.satirNo(s1, 2), t.satirNo(s1, 1)});
    // Queues a yes for the confirmation question that btnIrsaliyeOlusturClick asks.
    t.d().answer(true);
    f->btnIrsaliyeOlusturClick();
    EXPECT_EQ(t.d().questions(), QStringList{QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz")});
    EXPECT_EQ(t.d().messages(), QStringList{QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi...")});

    // one note under the series' first number, without conditions (the customer has no code): salesman of the card
    ASSERT_EQ(t.irsaliyeSayisi(), 1);
    // Header fields joined with '|': number, salesman, empty condition code and VAT-included flag
    // H.
    EXPECT_EQ(t.v.tdb.scalar(QStringLiteral("SELECT FATIRS_NO || '|' || PLA_KODU || '|' || IFNULL(KOSULKODU, '') || '|' || KDV_DAHILMI"
                                            " FROM TBLFATUIRS WHERE FTIRSIP = '3' AND CARI_KODU = '%1'").arg(t.cari)),
              QStringLiteral("A00000000000001|%1||H").arg(plasiyer));
    // the extra texts of the first listed line's order
    EXPECT_EQ(t.v.tdb.scalar(QStringLiteral("SELECT ACIK3 || '|' || ACIK4 FROM TBLFATUEK WHERE FKOD = '3' AND FATIRSNO = 'A00000000000001'")),
              QStringLiteral("N|ARAS KARGO"));
    // each line: its order and order line, the listed quantity, prices, discounts, warehouse, note and terms
    db::Query q(t.oturum(), QStringLiteral("SELECT * FROM TBLSTHAR WHERE FISNO = 'A00000000000001' AND STHAR_FTIRSIP = '3' ORDER BY SIRA"));
    db::RowSet l = q.open();
    // b's line capped at stock 3, then a's line with its remaining 10 − 4 = 6. c's line, with
    // nothing to deliver, is dropped.
    ASSERT_EQ(l.rowCount(), 2); // the line without stock is not on the note
    l.first();
    EXPECT_EQ(l.asString(QStringLiteral("STOK_KODU")), b);
    EXPECT_EQ(l.asString(QStringLiteral("STHAR_SIPNUM")), s2);
    EXPECT_EQ(l.asInt(QStringLiteral("STRA_SIPKONT")), 1);
    EXPECT_DOUBLE_EQ(l.asDouble(QStringLiteral("STHAR_GCMIK")), 3); // capped by the stock
    l.next();
    EXPECT_EQ(l.asString(QStringLiteral("STOK_KODU")), a);
    EXPECT_EQ(l.asString(QStringLiteral("STHAR_SIPNUM")), s1);
    EXPECT_EQ(l.asInt(QStringLiteral("STRA_SIPKONT")), 1);
    EXPECT_DOUBLE_EQ(l.asDouble(QStringLiteral("STHAR_GCMIK")), 6);
    EXPECT_DOUBLE_EQ(l.asDouble(QStringLiteral("STHAR_BF")), 200);
    EXPECT_DOUBLE_EQ(l.asDouble(QStringLiteral("STHAR_NF")), 150);
    EXPECT_NEAR(l.asDouble(QStringLiteral("STHAR_SATISK")) * 100000, 25, 1e-9);
    EXPECT_DOUBLE_EQ(l.asDouble(QStringLiteral("STHAR_SATISK2")), 5);
    EXPECT_EQ(l.asInt(QStringLiteral("DEPO_KODU")), 2);
    EXPECT_EQ(l.asString(QStringLiteral("EKALAN")), QStringLiteral("kırmızı"));
    EXPECT_EQ(l.asInt(QStringLiteral("STHAR_ODEGUN")), 60);
    EXPECT_EQ(l.field(QStringLiteral("VADE_TARIHI")).toDate(), QDate(2027, 1, 30));

    // the order lines are delivered (the first in full: closed), the stock went out
    EXPECT_DOUBLE_EQ(t.teslimEdilen(s1, 1), 10);
    // 4 + 6 = 10 of 10 delivered, so the order line turns to 'K' (closed).
    EXPECT_EQ(t.v.tdb.scalar(QStringLiteral("SELECT STHAR_HTUR FROM TBLSIPATRA WHERE INCKEYNO = %1").arg(t.satirNo(s1, 1))), QStringLiteral("K"));
    EXPECT_DOUBLE_EQ(t.teslimEdilen(s2, 1), 3);
    EXPECT_DOUBLE_EQ(t.teslimEdilen(s1, 2), 0);
    // a: 100 − 6 = 94. b: 3 − 3 = 0. s2's unselected a line took nothing.
    EXPECT_DOUBLE_EQ(t.stokBakiye(a), 94);
    EXPECT_DOUBLE_EQ(t.stokBakiye(b), 0);
    // the B2B copies of the delivered lines are gone, the others stay
    EXPECT_EQ(t.v.tdb.scalar(QStringLiteral("SELECT group_concat(k) FROM (SELECT siparis_no || ':' || stok_kodu AS k FROM tb_siparis_temp"
                                            " WHERE siparis_no IN (601, 602) ORDER BY siparis_no)")),
              QStringLiteral("601:%1,602:%2").arg(c, a));
    // the window starts over
    EXPECT_FALSE(f->ListeAcik());
    // The customer and note-number boxes are cleared along with the list.
    EXPECT_TRUE(f->edtCariKodu->text().isEmpty());
    EXPECT_TRUE(f->edtIrsaliyeNo->text().isEmpty());
    // listed again, the delivered line is gone and the rest is what is left
    auto g = t.listele();
    EXPECT_EQ(g->grdMusteriSiparisView->rowCount(), 3);
    EXPECT_DOUBLE_EQ(Birlestirme::listede(*g, t.satirNo(s2, 1), "KALANMIK").toDouble(), 2);
}

// Each case gets a fresh listed window, changes one thing and presses the button. It then checks
// the recorded messages and whether a question was asked. No note may be made and both B2B copies
// of 701 must stay.
TEST(SiparisBirlestirme, ChecksBeforeTheNoteStopItQuietlyOrWithTheirMessage)
{
    Birlestirme t;
    const QString a = t.v.stok(0), c = t.v.stok(2);
    t.stok(a, 10);
    t.stok(c, 0);
    const QString s1 = t.siparis(701, {{a, 2, 0}, {c, 2, 0}});
    struct Durum {
        const char* ad;
        std::function<void(TfrmSiparisBirlestirme&)> hazirla;
        QStringList mesajlar;
        bool soru = false;
    };
    const std::vector<Durum> durumlar = {
        {"list open and empty", [&](TfrmSiparisBirlestirme& f) {
             f.edtSiparisNo->setText(QStringLiteral("YOK"));
             f.btnStokGetirClick();
         }, {}},
        {"no customer", [&](TfrmSiparisBirlestirme& f) { Birlestirme::sec(f, {t.satirNo(s1, 1)}); f.edtCariKodu->clear(); }, {}},
        {"number not of 15 characters", [&](TfrmSiparisBirlestirme& f) {
             Birlestirme::sec(f, {t.satirNo(s1, 1)});
             f.edtIrsaliyeNo->setText(QStringLiteral("A0001"));
         }, {}},
        {"nothing selected", [](TfrmSiparisBirlestirme& f) { f.grdMusteriSiparisView->clearSelection(); }, {QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz...")}},
        {"nothing to deliver", [&](TfrmSiparisBirlestirme& f) { Birlestirme::sec(f, {t.satirNo(s1, 2)}); },
         {QStringLiteral("Teslim edilecek stok bulunamadı......")}},
        {"answered no", [&](TfrmSiparisBirlestirme& f) {
             Birlestirme::sec(f, {t.satirNo(s1, 1)});
             // Answers no to the confirmation; the question is recorded but nothing is written.
             t.d().answer(false);
         }, {}, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Clears the recorded messages, questions and queued answers so each case is compared on
        // its own.
        t.d().clear();
        auto f = t.listele();
        d.hazirla(*f);
        f->btnIrsaliyeOlusturClick();
        EXPECT_EQ(t.d().messages(), d.mesajlar);
        EXPECT_EQ(t.d().questions().size(), d.soru ? 1 : 0);
        EXPECT_EQ(t.irsaliyeSayisi(), 0);
        EXPECT_EQ(t.kopyaSayisi(701), 2);
    }
}

TEST(SiparisBirlestirme, BalanceOperationsListOnlyLinesToShipAndCloseTheDeliveredOnes)
{
    Birlestirme t;
    const QString a = t.v.stok(0), b = t.v.stok(1), c = t.v.stok(2);
    for (const QString& k : {a, b, c})
        t.stok(k, 50);
    // Three open lines with stock 50 each. Only a's balance row is an open SEVK: b's is an open
    // IPTAL and c's is a closed SEVK.
    const QString s1 = t.siparis(801, {{a, 4, 0}, {b, 4, 0}, {c, 4, 0}});
    t.v.tdb.exec(QStringLiteral("INSERT INTO TB_SIPARISBAKIYEISLEM (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum)"
                                " VALUES ('%1', '2026-12-05', '%2', '%5', 4, 'SEVK', 'A'), ('%1', '2026-12-05', '%3', '%5', 4, 'IPTAL', 'A'),"
                                " ('%1', '2026-12-05', '%4', '%5', 4, 'SEVK', 'K')")
                     .arg(t.cari, a, b, c, s1));
    const int sevk = t.v.tdb.scalar(QStringLiteral("SELECT inc_key_no FROM TB_SIPARISBAKIYEISLEM WHERE cari_kod = '%1' AND islem = 'SEVK'"
                                                   " AND durum = 'A'").arg(t.cari)).toInt();

    // In balance mode only lines with an open SEVK row are listed, and each carries that row's
    // inc_key_no.
    auto f = t.listele(true);
    ASSERT_EQ(f->grdMusteriSiparisView->rowCount(), 1);
    EXPECT_EQ(f->grdMusteriSiparisView->value(0, QStringLiteral("STOK_KODU")).toString(), a);
    EXPECT_EQ(f->grdMusteriSiparisView->value(0, QStringLiteral("INC_KEY_NO")).toInt(), sevk);
    Birlestirme::sec(*f, {t.satirNo(s1, 1)});
    t.d().answer(true);
    f->btnIrsaliyeOlusturClick();
    ASSERT_EQ(t.irsaliyeSayisi(), 1);
    // The shipped balance row is closed with the program user as closer and a closing date set.
    EXPECT_EQ(t.v.tdb.scalar(QStringLiteral("SELECT durum || '|' || kapatan_kullanici || '|' || (kapatma_tarihi IS NOT NULL)"
                                            " FROM TB_SIPARISBAKIYEISLEM WHERE inc_key_no = %1").arg(sevk)),
              QStringLiteral("K|OFIS01|1"));
    // The other two rows are untouched: b's IPTAL stays open and c's SEVK stays closed, in
    // inc_key_no order.
    EXPECT_EQ(t.v.tdb.scalar(QStringLiteral("SELECT group_concat(k) FROM (SELECT islem || durum AS k FROM TB_SIPARISBAKIYEISLEM WHERE cari_kod = '%1'"
                                            " AND inc_key_no <> %2 ORDER BY inc_key_no)").arg(t.cari).arg(sevk)),
              QStringLiteral("IPTALA,SEVKK"));
}

// The state that a failed note must leave as it found it.
struct Durum {
    // Notes and note lines of the customer, B2B copies of order 901, delivered quantity of the
    // line, stock of a, and balance-row state. The defaulted == compares every field.
    int notlar, satirlar, kopyalar;
    double teslim, stok;
    QString bakiye;
    bool operator==(const Durum& o) const = default;
};

TEST(SiparisBirlestirme, AFailureAtAnyStepLeavesNoNoteNoDroppedCopyNoClosedBalance)
{
    Birlestirme t;
    const QString a = t.v.stok(0);
    t.stok(a, 20);
    // 5 ordered, 1 delivered: 4 remain against stock 20, matching the open balance row of 4.
    const QString s1 = t.siparis(901, {{a, 5, 1}});
    t.v.tdb.exec(QStringLiteral("INSERT INTO TB_SIPARISBAKIYEISLEM (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum)"
                                " VALUES ('%1', '2026-12-05', '%2', '%3', 4, 'SEVK', 'A')").arg(t.cari, a, s1));
    auto durum = [&] {
        return Durum{t.irsaliyeSayisi(), t.irsaliyeSatirSayisi(), t.kopyaSayisi(901), t.teslimEdilen(s1, 1), t.stokBakiye(a),
                     t.v.tdb.scalar(QStringLiteral("SELECT durum FROM TB_SIPARISBAKIYEISLEM WHERE cari_kod = '%1'").arg(t.cari))};
    };
    const Durum once = durum();

    // each step of the note fails in turn; the same lines are tried again after every failure
    for (const char* adim : {"kernel", "sirket", "numara", "kosul", "baslik", "kalem", "bakiye", "kaydet", "onay"}) {
        // The step hook throws ErpHatasi when the window reaches the named step. The window
        // rethrows it as AktarimHatasi with the "Netsis Uyari Mesajı: " prefix. Because each
        // failure rolls everything back, the same line is open again for the next step.
        SCOPED_TRACE(adim);
        auto f = t.listele(true);
        Birlestirme::sec(*f, {t.satirNo(s1, 1)});
        f->adimKancasi = [adim](const char* a) {
            if (qstrcmp(a, adim) == 0)
                throw erp::ErpHatasi(QStringLiteral("arıza: %1").arg(QLatin1String(a)));
        };
        t.d().answer(true);
        try {
            f->btnIrsaliyeOlusturClick();
            ADD_FAILURE() << "no error";
        } catch (const orders::AktarimHatasi& e) {
            EXPECT_EQ(e.mesaj(), QStringLiteral("Netsis Uyari Mesajı: arıza: %1").arg(QLatin1String(adim)));
        }
        EXPECT_TRUE(durum() == once);
        // No transaction may be left open on the company session after a failure.
        EXPECT_FALSE(t.oturum().inTransaction());
        EXPECT_FALSE(f->ListeAcik()); // the window starts over in every case
    }

    // a fault of the database itself while the lines are written
    t.v.tdb.exec(QStringLiteral("CREATE TRIGGER TEST_ARIZA BEFORE INSERT ON TBLSTHAR BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    {
        // The trigger makes every insert into TBLSTHAR abort, a database error rather than an ERP
        // one. It must still surface as AktarimHatasi with the state unchanged.
        auto f = t.listele(true);
        Birlestirme::sec(*f, {t.satirNo(s1, 1)});
        t.d().answer(true);
        EXPECT_THROW(f->btnIrsaliyeOlusturClick(), orders::AktarimHatasi);
        EXPECT_TRUE(durum() == once);
    }
    // Dropped so the last part can write its lines.
    t.v.tdb.exec(QStringLiteral("DROP TRIGGER TEST_ARIZA"));

    // the copy's drop may fail: the note goes on and the copy stays
    auto f = t.listele(true);
    Birlestirme::sec(*f, {t.satirNo(s1, 1)});
    // Only the copy-drop step fails: the note is kept and the error is not raised to the caller.
    f->adimKancasi = [](const char* a) {
        if (qstrcmp(a, "kopya") == 0)
            throw erp::ErpHatasi(QStringLiteral("kopya silinemedi"));
    };
    t.d().answer(true);
    f->btnIrsaliyeOlusturClick();
    const Durum sonra = durum();
    EXPECT_EQ(sonra.notlar, 1);
    EXPECT_EQ(sonra.kopyalar, 1);
    // Delivered 1 + 4 = 5, stock 20 − 4 = 16, and the balance row closed, while the B2B copy
    // remains.
    EXPECT_DOUBLE_EQ(sonra.teslim, 5);
    EXPECT_DOUBLE_EQ(sonra.stok, 16);
    EXPECT_EQ(sonra.bakiye, QStringLiteral("K"));
    // no number was used up by the failures
    EXPECT_EQ(t.v.tdb.scalar(QStringLiteral("SELECT FATIRS_NO FROM TBLFATUIRS WHERE FTIRSIP = '3' AND CARI_KODU = '%1'").arg(t.cari)),
              QStringLiteral("A00000000000001"));
}

TEST(SiparisBirlestirme, StockGoneMeanwhileIsNotPutOnTheNote)
{
    Birlestirme t;
    const QString a = t.v.stok(0), b = t.v.stok(1);
    t.stok(a, 5);
    t.stok(b, 5);
    // two orders want 4 of a each: 4 and 4 listed, 5 in stock
    const QString s1 = t.siparis(1001, {{a, 4, 0}, {b, 2, 0}});
    // Each line is capped by the stock alone, so both a lines list 4 although there are only 5 of
    // a in total.
    const QString s2 = t.siparis(1002, {{a, 4, 0}});
    auto f = t.listele();
    EXPECT_DOUBLE_EQ(Birlestirme::listede(*f, t.satirNo(s2, 1), "KESILECEKMIK").toDouble(), 4);
    // s1's a line is selected first, so it takes its 4 and s2's a line gets the 1 left.
    Birlestirme::sec(*f, {t.satirNo(s1, 1), t.satirNo(s2, 1), t.satirNo(s1, 2)});
    // meanwhile b went out of stock
    t.stok(b, 0);
    t.d().answer(true);
    f->btnIrsaliyeOlusturClick();
    ASSERT_EQ(t.irsaliyeSayisi(), 1);
    // SQLite concatenates the real quantities as "4.0" and "1.0". b's line, now without stock, is
    // left off the note.
    EXPECT_EQ(t.v.tdb.scalar(QStringLiteral("SELECT group_concat(STHAR_SIPNUM || ':' || STHAR_GCMIK, ' ') FROM (SELECT * FROM TBLSTHAR"
                                            " WHERE STHAR_FTIRSIP = '3' AND STHAR_CARIKOD = '%1' ORDER BY SIRA)").arg(t.cari)),
              QStringLiteral("%1:4.0 %2:1.0").arg(s1, s2)); // the second line gets what the first left; b none
    // Order 1001 had copies for a and b. a's copy is dropped with its delivery, while b's stays
    // because nothing was delivered.
    EXPECT_EQ(t.kopyaSayisi(1001), 1); // b's copy stays
    EXPECT_DOUBLE_EQ(t.stokBakiye(a), 0);

    // everything selected went to zero: nothing is saved
    t.stok(a, 3);
    // Both lines are listed with stock 3 and then lose it all before the button, so every selected
    // line comes to zero.
    t.stok(b, 3);
    auto g = t.listele();
    Birlestirme::sec(*g, {t.satirNo(s2, 1), t.satirNo(s1, 2)});
    t.stok(a, 0);
    t.stok(b, 0);
    const int kopyalar = t.kopyaSayisi(1001) + t.kopyaSayisi(1002);
    t.d().clear();
    t.d().answer(true);
    g->btnIrsaliyeOlusturClick();
    EXPECT_EQ(t.d().messages(), QStringList{QStringLiteral("Teslim edilecek stok bulunamadı......")});
    // Still only the earlier note; nothing was saved, no copy dropped and no transaction left
    // open.
    EXPECT_EQ(t.irsaliyeSayisi(), 1);
    EXPECT_EQ(t.kopyaSayisi(1001) + t.kopyaSayisi(1002), kopyalar);
    EXPECT_FALSE(t.oturum().inTransaction());
}

TEST(SiparisBirlestirme, TwoStaffMergingTheSameLineAtOnceDeliverItOnce)
{
    Birlestirme t;
    const QString a = t.v.stok(0);
    t.stok(a, 100);
    const QString s1 = t.siparis(1101, {{a, 6, 0}});
    auto f = t.listele();
    orders::IrsaliyeIstegi istek;
    istek.cariKodu = t.cari;
    istek.tarih = QDate(2026, 12, 10);
    istek.seri = QStringLiteral("A");
    // The request carries the single listed line, read from row 0 of the window's query, and both
    // staff send the same request.
    istek.satirlar.push_back(orders::BirlestirmeSatiri::oku(f->qryMusteriSiparis(), 0));

    // the second member of staff: own program, own session
    TestContext tc2;
    // The second member of staff gets a separate context and its own session, so the two builds
    // run as separate users.
    t.v.hazirla(*tc2);
    tc2->Properties().SeriOtomatik = true;
    auto oturum2 = t.v.tdb.openSession(QStringLiteral("OFIS02.t1.v1.0.0.1"));
    orders::IrsaliyeSonucu ikinci;
    std::thread diger;
    const erp::BelgeBaskisi sessiz = [](const erp::BelgeDokumu&) {};
    // the first is writing its lines when the second starts building the same note
    const auto birinci = orders::IrsaliyeOlustur(t.g.ctx(), t.oturum(), istek, sessiz, {}, [&](const char* adim) {
        // At the "kalem" step the first build starts the second on another thread, only once (the
        // joinable guard), and sleeps 300 ms so the second runs while the first is writing lines.
        if (qstrcmp(adim, "kalem") != 0 || diger.joinable())
            return;
        diger = std::thread([&] { ikinci = orders::IrsaliyeOlustur(*tc2, *oturum2, istek, sessiz); });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    // Joined before reading ikinci, which the thread writes.
    diger.join();
    EXPECT_FALSE(birinci.belgeNo.isEmpty());
    // The second build finds the line already delivered, saves nothing and reports that there is
    // no stock to deliver, in its own dialogs.
    EXPECT_TRUE(ikinci.belgeNo.isEmpty());
    EXPECT_EQ(tc2.dialogs->messages(), QStringList{QStringLiteral("Teslim edilecek stok bulunamadı......")});
    EXPECT_EQ(t.irsaliyeSayisi(), 1);
    // Delivered once: 6, and the stock went out once: 100 − 6 = 94.
    EXPECT_DOUBLE_EQ(t.teslimEdilen(s1, 1), 6);
    EXPECT_DOUBLE_EQ(t.stokBakiye(a), 94);

    // the ERP itself refuses to deliver a closed order line again
    auto kernel = erp::YeniKernel({&t.oturum(), sessiz});
    auto sirket = orders::SirketCreate(t.g.ctx(), *kernel, 0);
    auto belge = kernel->YeniBelge(*sirket, erp::BelgeTipi::Irsaliye);
    // The stock check is off so that the refusal on Kaydet comes from the link to the closed order
    // line, not from the stock.
    belge->setStokKontrolu(false);
    belge->Baslik().setBelgeNo(belge->SonrakiNumara(QStringLiteral("A")));
    belge->Baslik().setCariKodu(t.cari);
    belge->Baslik().setTarih(QDate(2026, 12, 10));
    belge->YeniKalem(a).setMiktar(1);
    belge->Kalem(0).setSiparisBaglantisi(s1, 1);
    EXPECT_THROW(belge->Kaydet(), erp::ErpHatasi);
    EXPECT_EQ(t.irsaliyeSayisi(), 1);
}

TEST(SiparisBirlestirme, PrintsTheControlSheetOrTheErpDocument)
{
    Birlestirme t;
    const QString a = t.v.stok(0), b = t.v.stok(1);
    t.stok(a, 50);
    t.stok(b, 50);
    const QString s1 = t.siparis(1201, {{a, 2, 0}});
    const QString s2 = t.siparis(1202, {{b, 3, 0, 100, 90, 10, 1, QStringLiteral("cam kırılır")}});
    // A shelf code on b's stock card; the control sheet is expected to print it.
    t.v.tdb.exec(QStringLiteral("UPDATE TB_STOKSABIT SET RAF_KODU = 'R-12' WHERE STOK_KODU = '%1'").arg(b));

    // the control sheet through the report module
    t.p().IrsaliyeOzelBasim = true;
    // With IrsaliyeOzelBasim on and printing checked, the note prints the control sheet as a PDF
    // through the report module instead of the ERP printer.
    auto f = t.listele();
    f->chkBasim->setChecked(true);
    Birlestirme::sec(*f, {t.satirNo(s1, 1), t.satirNo(s2, 1)});
    t.d().answer(true);
    f->btnIrsaliyeOlusturClick();
    const QString pdf = orders::KontrolFisiDosyasi(t.g.ctx(), QStringLiteral("A00000000000001"));
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess metin;
    // pdftotext -layout writes the PDF's text to standard output ("-"); the wait is capped at 10
    // seconds.
    metin.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(metin.waitForFinished(10000));
    const QString icerik = QString::fromUtf8(metin.readAllStandardOutput());
    // (the text extractor closes up the title's letter spacing)
    EXPECT_TRUE(QString(icerik).remove(QLatin1Char(' ')).contains(QStringLiteral("SİPARİŞKONTROLFİŞİ")));
    // The sheet shows the page count, both order numbers separated by a space, the shelf code, the
    // line note, both stock codes and the user.
    for (const QString& parca : {QStringLiteral("Sayfa 1 / 1"), s1 + QStringLiteral(" ") + s2,
                                 QStringLiteral("R-12"), QStringLiteral("cam kırılır"), a, b, QStringLiteral("OFIS01")})
        EXPECT_TRUE(icerik.contains(parca)) << parca.toStdString() << "\n" << icerik.toStdString();
    // The ERP print hook was not called for the control sheet.
    EXPECT_TRUE(t.basilan.empty());

    // a note that is not there: no sheet
    t.d().clear();
    EXPECT_FALSE(orders::KontrolFisiRaporu(t.g.ctx(), *t.g.p.dm->dbNetsis, QStringLiteral("A99999999999999"), t.cari));
    // A note number that does not exist returns false and shows this message.
    EXPECT_EQ(t.d().messages(), QStringList{QStringLiteral("Sipariş bulunamadı tekrar kontrol ediniz...")});

    // the ERP's own printer: the dispatch note itself
    t.p().IrsaliyeOzelBasim = false;
    // With IrsaliyeOzelBasim off, printing goes through the ERP printer hook with the note itself,
    // the second note of the series.
    const QString s4 = t.siparis(1204, {{b, 2, 0}});
    auto g = t.listele();
    g->chkBasim->setChecked(true);
    Birlestirme::sec(*g, {t.satirNo(s4, 1)});
    t.d().answer(true);
    g->btnIrsaliyeOlusturClick();
    ASSERT_EQ(t.basilan.size(), 1u);
    EXPECT_EQ(t.basilan[0].tipi, erp::BelgeTipi::Irsaliye);
    EXPECT_EQ(t.basilan[0].belgeNo, QStringLiteral("A00000000000002"));

    // a print failure after the save: raised, the note stays
    const QString s3 = t.siparis(1203, {{a, 1, 0}});
    auto h = t.listele();
    h->chkBasim->setChecked(true);
    // A print hook that throws after the note has been saved.
    h->belgeBaskisi = [](const erp::BelgeDokumu&) { throw erp::ErpHatasi(QStringLiteral("yazıcı yok")); };
    Birlestirme::sec(*h, {t.satirNo(s3, 1)});
    t.d().answer(true);
    try {
        h->btnIrsaliyeOlusturClick();
        ADD_FAILURE() << "no error";
    } catch (const orders::AktarimHatasi& e) {
        // The print error is wrapped as "Irsaliye Basılamadı" with the hook's text; the saved note
        // is not undone, so the count reaches 3.
        EXPECT_EQ(e.mesaj(), QStringLiteral("Netsis Uyari Mesajı: Irsaliye Basılamadı. Hata mesaji: yazıcı yok"));
    }
    EXPECT_EQ(t.irsaliyeSayisi(), 3);
}

TEST(SiparisBirlestirme, ErpConnectionOnSqlServerTakesTheSettingsQuotedAndSaysWhenItFails)
{
    Birlestirme t;
    TProperties& p = t.p();
    // Settings chosen to carry connection-string delimiters: commas, semicolons, '=', braces and
    // both quote kinds. Parsing the built string must give them back exactly, which only works if
    // they are quoted.
    p.vtHostName = QStringLiteral("127.0.0.1,1");
    p.vtUserName = QStringLiteral("netsis;kullanici");
    p.vtPassword = QStringLiteral("p=a;s}s'w\"d");
    p.AktarimSirketi = QStringLiteral("TAVO2026");
    TDataListeModul& dm = *t.g.p.dm;
    // The company session is closed first, before the ERP connection text is built from the
    // settings.
    dm.dbSirket->close();
    const db::ConnectionString cs = db::ConnectionString::parse(dm.NetsisBaglantiMetni());
    EXPECT_EQ(cs.provider, QStringLiteral("SQLOLEDB.1"));
    EXPECT_EQ(cs.userId, p.vtUserName);
    EXPECT_EQ(cs.password, p.vtPassword);
    EXPECT_EQ(cs.initialCatalog, p.AktarimSirketi);
    EXPECT_EQ(cs.dataSource, p.vtHostName);
    EXPECT_EQ(cs.applicationName, QStringLiteral("B2B"));
    // A server connection through the SQLOLEDB provider, not the embedded database file used
    // elsewhere in these tests.
    EXPECT_FALSE(cs.isEmbedded());

    dm.dbNetsis->close();
    // A one-second timeout keeps the failing connect short.
    dm.dbNetsis->setConnectionTimeout(1);
    EXPECT_FALSE(dm.NetsisBaglantisiAc());
    ASSERT_EQ(t.d().messages().size(), 1);
    EXPECT_TRUE(t.d().messages()[0].startsWith(QStringLiteral("Netsis Server'e bağlanamadı !...")));
    // Exactly one warning-kind message, beginning with the connection failure text.
    EXPECT_EQ(t.d().messageKinds(), QList<int>{util::mtDikkat});
}

TEST(SiparisBirlestirme, SingleTransferOffersTheNoteAndOpensTheWindowOnTheCustomer)
{
    Birlestirme t;
    const QString a = t.v.stok(0);
    t.stok(a, 50);
    // With IsIrsaliye on, the single transfer goes on to offer the dispatch note; MuhasebeOnay is
    // off.
    t.p().IsIrsaliye = true;
    t.p().MuhasebeOnay = false;
    const int no = t.v.siparis(t.cari, {{a, 2, 100}});
    TFrmSiparisDetay d(t.g.ctx());
    d.SiparisNo = no;
    d.FormShow();
    // Two yes answers: one for the transfer question and one for the note offer, in that order.
    t.d().answer(true).answer(true);
    int satir = -1;
    QString cari;
    // Runs when the merge window opens modally: it records the prefilled customer and the listed
    // row count, then closes the window.
    onModal<TfrmSiparisBirlestirme>([&](TfrmSiparisBirlestirme& f) {
        cari = f.edtCariKodu->text();
        satir = f.grdMusteriSiparisView->rowCount();
        f.reject();
    });
    d.actTicariExecute();
    EXPECT_EQ(t.d().questions(), (QStringList{QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz"),
                                              QStringLiteral("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?")}));
    EXPECT_EQ(cari, t.cari);
    // One row: the line of the order just transferred, now open in the ERP.
    EXPECT_EQ(satir, 1); // the order just transferred, open in the ERP
}

} // namespace
