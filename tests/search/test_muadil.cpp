// The equivalents ordering window (the multiple rule, a new basket line and a replaced one, the
// search grid's columns and captions, balance colours), the complementary window's search, and the
// staff's maintenance windows: one new number for the selected products (also with two staff
// members at the same moment), leaving a group, and the complementary groups' save rules.
#include "AramaTest.h"
#include "StokTest.h"

#include "db/Embedded.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "search/MuadilSiparis.h"
#include "search/StokMuadil.h"
#include "search/Tamamlayici.h"
#include "search/TamamlayiciUrun.h"
#include "ui/Grid.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace server::demo;
using stoktest::Oturum;

namespace {

// The equivalents window of the showcase's group, shown's work done.
std::unique_ptr<TfrmMuadilSiparis> muadilPenceresi(Oturum& o)
{
    // fMuadilID must be set before FormShow, because FormShow loads the rows of that group.
    auto frm = std::make_unique<TfrmMuadilSiparis>(o.ctx());
    frm->fMuadilID = o.vitrinGrubu();
    frm->FormShow();
    return frm;
}

// Returns the row whose stock code matches, or -1 when none does; callers assert that the result
// is not negative.
int satiri(const TfrmMuadilSiparis& frm, const QString& kod)
{
    for (int i = 0; i < frm.SatirSayisi(); ++i)
        if (frm.Deger(i, TfrmMuadilSiparis::kStokKodu) == kod)
            return i;
    return -1;
}

// Holds a count of the basket lines for one customer and product, and the fields of the newest of
// those lines.
struct SepetSatiri {
    int sayi = 0;
    int key = 0;
    double miktar = 0, cepIsk = 0, ozelFiyat = 0;
    QString spNot, kayitId, plasiyermi, plasiyerKodu;
    int terminal = 0;
};

SepetSatiri sepet(Oturum& o, const QString& cari, const QString& kod)
{
    SepetSatiri s;
    // sayi counts every matching line, while the other fields come from the line with the highest
    // inckeyno, so a duplicated line would show up as a count of 2.
    s.sayi = o.ilk(QStringLiteral("SELECT COUNT(*) FROM TB_SEPET WHERE cari_kodu = '%1' AND stok_kodu = '%2'").arg(cari, kod)).toInt();
    const QString w = QStringLiteral(" FROM TB_SEPET WHERE cari_kodu = '%1' AND stok_kodu = '%2' ORDER BY inckeyno DESC LIMIT 1").arg(cari, kod);
    // Each column is read with its own query that shares the same WHERE, ORDER and LIMIT tail in
    // w.
    auto al = [&](const char* c) { return o.ilk(QStringLiteral("SELECT %1").arg(QLatin1String(c)) + w); };
    s.key = al("inckeyno").toInt();
    s.miktar = al("miktar").toDouble();
    s.cepIsk = al("cep_isk").toDouble();
    s.ozelFiyat = al("OZELFIYAT").toDouble();
    s.spNot = al("sp_not");
    s.kayitId = al("kayit_id");
    s.plasiyermi = al("plasiyermi");
    s.plasiyerKodu = al("plasiyer_kodu");
    s.terminal = al("terminal_no").toInt();
    return s;
}

} // namespace

TEST(MuadilSiparis, ColumnsFollowTheSearchGridAndBalancesAreColoured)
{
    Oturum o;
    TfrmMuadilSiparis frm(o.ctx());
    frm.fMuadilID = o.vitrinGrubu();
    // These visibilities and captions are set before FormShow, which applies them to the grid's
    // columns.
    frm.fStokDurum1Visible = false;
    frm.fStokBakiye2Visible = false;
    frm.fStokBakiyeCaption = QStringLiteral("İSTANBUL");
    frm.fStokBakiye1Caption = QStringLiteral("ANKARA");
    frm.fStokBakiye2Caption = QStringLiteral("İZMİR");
    frm.fKoliAdetVisible = false;
    frm.fStokHareketVisible = true;
    frm.FormShow();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Muadil"));
    liste::GridView* v = frm.grdMuadilView;
    const QStringList basliklar = {"Resim", "Stok Kodu", "Stok Adı", "Marka", "ORJİNAL KODU", "Min Sip", "Koli Adet",
                                   "Alım /Sepet", "Stok Durum", "Durum 1", "Durum 2", "İSTANBUL", "ANKARA", "İZMİR",
                                   "Net Maliyet", "KDV'li Net Maliyet", "Miktar"};
    // Captions are checked by position, so they also check the column order; the three balance
    // captions come from the fields set above.
    for (int i = 0; i < basliklar.size(); ++i)
        EXPECT_EQ(v->column(i)->caption(), basliklar[i]) << i;
    EXPECT_FALSE(v->column(TfrmMuadilSiparis::kDurum1)->isVisible());
    // kDurum2 stays visible because only fStokDurum1Visible was switched off.
    EXPECT_TRUE(v->column(TfrmMuadilSiparis::kDurum2)->isVisible());
    EXPECT_FALSE(v->column(TfrmMuadilSiparis::kBakiye2)->isVisible());
    EXPECT_FALSE(v->column(TfrmMuadilSiparis::kKoliAdet)->isVisible());
    EXPECT_TRUE(frm.mnStokHareket->isVisible());
    EXPECT_EQ(v->headerHeight(), 25);

    // Every product of the group must appear as a row.
    const int uyeler = o.ilk(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT WHERE MUADILID = %1").arg(o.vitrinGrubu())).toInt();
    ASSERT_EQ(frm.SatirSayisi(), uyeler);
    bool yesil = false, kirmizi = false;
    // Every row starts at quantity 0 with an add button. A positive balance expects a light green
    // background with black text; zero or a negative balance expects red with white text.
    for (int i = 0; i < frm.SatirSayisi(); ++i) {
        EXPECT_EQ(frm.Miktar(i)->value(), 0);
        ASSERT_TRUE(frm.EkleDugmesi(i));
        const double bakiye = frm.Deger(i, TfrmMuadilSiparis::kBakiye).toDouble();
        const liste::GridCellStyle s = v->cellStyleOf(i, v->column(TfrmMuadilSiparis::kBakiye));
        if (bakiye > 0) {
            EXPECT_EQ(s.background, QColor(121, 255, 121));
            EXPECT_EQ(s.text, QColor(Qt::black));
            yesil = true;
        } else {
            EXPECT_EQ(s.background, QColor(255, 91, 91));
            EXPECT_EQ(s.text, QColor(Qt::white));
            kirmizi = true;
        }
    }
    // The data must hold both kinds of balance; otherwise one of the two colour branches would
    // never be checked.
    EXPECT_TRUE(yesil && kirmizi);
}

// Quantities against the minimum: a multiple goes to the basket, anything else is refused with the
// message, 0 is dropped silently; a minimum of 0 counts as 1.
TEST(MuadilSiparis, QuantityMustBeAMultipleOfTheMinimum)
{
    struct Durum {
        int minimum, miktar;
        bool mesaj, eklendi;
    };
    // With a minimum of 5, a quantity of 7 is refused with the message while 10 and 5 are added.
    // Quantity 0 is dropped with no message, and a minimum of 0 accepts 3 because it counts as 1.
    const Durum durumlar[] = {{5, 0, false, false}, {5, 7, true, false}, {5, 10, false, true},
                              {5, 5, false, true},  {0, 3, false, true},  {1, 1, false, true}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(QStringLiteral("minimum %1, quantity %2").arg(d.minimum).arg(d.miktar).toStdString());
        // Each case gets a fresh session, so the dialog messages and the basket start empty.
        Oturum o;
        const QString kod = o.vitrin();
        // Removing any earlier line for the product makes the later count refer only to the line
        // this case adds.
        o.exec(QStringLiteral("DELETE FROM TB_SEPET WHERE cari_kodu = 'C00001' AND stok_kodu = '%1'").arg(kod));
        // BR1_PAYDA is the minimum quantity that the window checks against.
        o.exec(QStringLiteral("UPDATE TB_STOKSABIT SET BR1_PAYDA = %1 WHERE STOK_KODU = '%2'").arg(d.minimum).arg(kod));
        auto frm = muadilPenceresi(o);
        const int satir = satiri(*frm, kod);
        ASSERT_GE(satir, 0);
        frm->Miktar(satir)->setValue(d.miktar);
        frm->EkleDugmesi(satir)->click();
        EXPECT_EQ(o.dialogs().messages().size(), d.mesaj ? 1 : 0);
        if (d.mesaj) {
            EXPECT_EQ(o.dialogs().lastMessage(), QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda"));
            EXPECT_EQ(o.dialogs().messageKinds().last(), 1);
        }
        const SepetSatiri s = sepet(o, QStringLiteral("C00001"), kod);
        EXPECT_EQ(s.sayi, d.eklendi ? 1 : 0);
        // The window is accepted only when a line was added; a refused or zero quantity leaves it
        // rejected.
        EXPECT_EQ(frm->result(), d.eklendi ? QDialog::Accepted : QDialog::Rejected);
        if (d.eklendi) {
            EXPECT_EQ(s.miktar, d.miktar);
            // A line the customer adds carries 'H', the customer's own code as kayit_id, terminal
            // 1, no discount, no special price and an empty note.
            EXPECT_EQ(s.plasiyermi, QStringLiteral("H"));
            EXPECT_EQ(s.kayitId, QStringLiteral("C00001"));
            EXPECT_EQ(s.terminal, 1);
            EXPECT_EQ(s.cepIsk, 0);
            EXPECT_EQ(s.ozelFiyat, 0);
            EXPECT_TRUE(s.spNot.isEmpty());
        }
    }
}

TEST(MuadilSiparis, ProductAlreadyInTheBasketKeepsItsDiscountNoteAndSpecialPrice)
{
    Oturum o(kSalesman);
    const QString kod = o.vitrin();
    o.exec(QStringLiteral("DELETE FROM TB_SEPET WHERE cari_kodu = 'C00001' AND stok_kodu = '%1'").arg(kod));
    o.exec(QStringLiteral("UPDATE TB_STOKSABIT SET BR1_PAYDA = 5 WHERE STOK_KODU = '%1'").arg(kod));
    // The existing line is inserted with 3, which is not a multiple of 5, together with a
    // discount, a note and a special price that must survive the update.
    o.exec(QStringLiteral("INSERT INTO TB_SEPET (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no,"
                          " cep_isk, kayit_id, sp_not, OZELFIYAT) VALUES ('C00001', '%1', 3, 'H', '', 1, 2.5, 'C00001',"
                          " 'Acil lazım', 99.9)").arg(kod));
    const int key = sepet(o, QStringLiteral("C00001"), kod).key;
    auto frm = muadilPenceresi(o);
    const int satir = satiri(*frm, kod);
    frm->Miktar(satir)->setValue(10);
    frm->EkleDugmesi(satir)->click();
    const SepetSatiri s = sepet(o, QStringLiteral("C00001"), kod);
    EXPECT_EQ(s.sayi, 1);
    // Keeping the same inckeyno shows the line was updated in place, not deleted and inserted
    // again.
    EXPECT_EQ(s.key, key);
    EXPECT_EQ(s.miktar, 10);
    EXPECT_EQ(s.cepIsk, 2.5);
    EXPECT_EQ(s.spNot, QStringLiteral("Acil lazım"));
    EXPECT_EQ(s.ozelFiyat, 99.9);
    // written now by the salesman
    EXPECT_EQ(s.plasiyermi, QStringLiteral("E"));
    EXPECT_EQ(s.plasiyerKodu, QString::fromUtf8(kSalesman.code));
    EXPECT_EQ(s.kayitId, QString::fromUtf8(kSalesman.code));
    // 10 is a multiple of 5, so no message is shown.
    EXPECT_TRUE(o.dialogs().messages().isEmpty());
}

TEST(TamamlayiciUrun, GroupOfTwoSearchesForBothCodesQuotedAndCloses)
{
    aramatest::Arama a;
    // Taking the smallest and largest codes gives the group two members.
    const QString x = a.p->db.scalar(QStringLiteral("SELECT MIN(STOK_KODU) FROM TB_STOKSABIT"));
    const QString y = a.p->db.scalar(QStringLiteral("SELECT MAX(STOK_KODU) FROM TB_STOKSABIT"));
    a.exec(QStringLiteral("INSERT INTO TB_TAMAMLAYICI_URUN (aciklama) VALUES ('ÇİFT')"));
    const QString id = a.p->db.scalar(QStringLiteral("SELECT MAX(tamamlayici_id) FROM TB_TAMAMLAYICI_URUN"));
    a.exec(QStringLiteral("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES (%1, '%2'), (%1, '%3')")
               .arg(id, x, y));
    // The callback forwards the chosen codes to the search page's TamamlayiciListele.
    TfrmTamamlayiciUrun frm(a.ctx(), [&](const QStringList& kodlar) { a->TamamlayiciListele(kodlar); });
    frm.fStokKodu = x;
    frm.FormShow();
    ASSERT_GE(frm.GrupSayisi(), 1);
    // locate focuses the new group's row, which is the row the double click then acts on.
    ASSERT_TRUE(frm.grdTamamlayiciView->locate(QStringLiteral("tamamlayici_id"), id.toInt()));
    frm.grdTamamlayiciDblClick();
    // The search parameter is the list of codes with a leading space, each code in single quotes
    // and wrapped in parentheses.
    EXPECT_EQ(a.son().arg("TAMAMLAYICI").toString(), QStringLiteral(" ('%1','%2')").arg(x, y));
    EXPECT_TRUE(a->edtTamamlayici->text().isEmpty());
    EXPECT_EQ(a->qryListeKayitSayisi(), 2);
    EXPECT_EQ(frm.result(), QDialog::Accepted);

    // a product in no group lists nothing
    TfrmTamamlayiciUrun bos(a.ctx(), [&](const QStringList&) { ADD_FAILURE() << "nothing to list"; });
    bos.fStokKodu = QStringLiteral("HİÇBİR-GRUPTA-YOK");
    bos.FormShow();
    EXPECT_EQ(bos.GrupSayisi(), 0);
    // Double clicking with no groups must not call the callback.
    bos.grdTamamlayiciDblClick();
}

// ---------------------------------------------------------------------------------------------
// Maintenance of equivalences

TEST(StokMuadil, SelectedProductsShareOneNewNumberAndLeaveTheirGroups)
{
    Oturum o(kStaff);
    TfrmStokMuadil frm(o.ctx());
    frm.FormShow();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Muadil Stok Tanımlama"));
    // The first brand entry is empty, and the count check asks for at least two real brands after
    // it.
    EXPECT_TRUE(frm.cmbMarka->itemText(0).isEmpty());
    EXPECT_GT(frm.cmbMarka->count(), 2);
    EXPECT_GT(frm.grdStokView->rowCount(), 0);
    EXPECT_TRUE(frm.grdStokView->isMultiSelect());
    EXPECT_EQ(frm.grdStokView->columnCount(), 22);

    // The largest group number before any change is the base from which the new number is
    // expected.
    const qint64 enBuyuk = o.ilk(QStringLiteral("SELECT MAX(MUADILID) FROM TB_STOKSABIT")).toLongLong();
    // The filters are cleared so that the search is by group number alone.
    frm.edtMuadil->setText(QString());
    frm.edtHizli2->setText(QString());
    frm.cmbMarka->setCurrentIndex(-1);
    frm.edtMuadil->setText(o.vitrinGrubu());
    frm.btnBulClick();
    ASSERT_GE(frm.grdStokView->rowCount(), 3);
    // Rows 0 and 2 are selected and row 1 is skipped, so the selection is not contiguous.
    frm.grdStokView->clearSelection();
    for (int r : {0, 2})
        frm.grdStokView->selectionModel()->select(frm.grdStokView->model()->index(r, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QStringList secili = frm.SeciliKodlar();
    ASSERT_EQ(secili.size(), 2);

    // The confirmation is answered "no" here, and "yes" for the next call.
    o.dialogs().answer(false);
    frm.mnMuadilYapClick();
    EXPECT_EQ(o.ilk(QStringLiteral("SELECT MAX(MUADILID) FROM TB_STOKSABIT")).toLongLong(), enBuyuk) << "'no' changes nothing";

    o.dialogs().answer(true);
    frm.mnMuadilYapClick();
    EXPECT_EQ(o.dialogs().questions().last(), QStringLiteral("Seçili stoklar muadil yapılacak eminmisiniz"));
    EXPECT_EQ(o.dialogs().lastMessage(), QStringLiteral("Seçilen stoklar muadil yapıldı.."));
    EXPECT_EQ(o.dialogs().messageKinds().last(), 0);
    // Both selected products take the number after the largest one; for example, a largest number
    // of 40 gives 41.
    for (const QString& k : secili)
        EXPECT_EQ(o.ilk(QStringLiteral("SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU = '%1'").arg(k)).toLongLong(),
                  enBuyuk + 1);

    // out of the group again
    frm.edtMuadil->setText(QString::number(enBuyuk + 1));
    frm.btnBulClick();
    ASSERT_EQ(frm.grdStokView->rowCount(), 2);
    frm.grdStokView->selectAll();
    o.dialogs().answer(true);
    frm.mnMuadildenCikarClick();
    EXPECT_EQ(o.dialogs().lastMessage(), QStringLiteral("Seçilen stoklar muadillikten çıkarıldı.."));
    // Leaving a group sets MUADILID to 0.
    for (const QString& k : secili)
        EXPECT_EQ(o.ilk(QStringLiteral("SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU = '%1'").arg(k)), QStringLiteral("0"));
    // The window searches again after the change, so the rows that left the group are gone from
    // the grid.
    EXPECT_EQ(frm.grdStokView->rowCount(), 0) << "searched again";
}

namespace {

// The reference environment with a pause: a session that has read the next number stops before
// writing it until the other session has tried to read its own.
class BekleyenOrtam final : public db::EmbeddedEnvironment {
public:
    // Every hook is passed on to the base environment; only beforeCall adds the pause.
    explicit BekleyenOrtam(std::shared_ptr<server::ReferenceEnvironment> base) : base_(std::move(base)) {}
    const db::ProcedureDef* findProcedure(const QString& name) const override { return base_->findProcedure(name); }
    void registerFunctions(sqlite3* db) const override { base_->registerFunctions(db); }
    std::shared_ptr<liste::Clock> clock() const override { return base_->clock(); }
    void beforeCall(const QString& path, const QString& what) const override
    {
        base_->beforeCall(path, what);
        // The statement is matched by its text prefix. exchange(true) returns false only for the
        // first caller, so only the first MUADILID update in this environment pauses.
        if (what.startsWith(QLatin1String("UPDATE TB_STOKSABIT SET MUADILID=:MUID")) && !durdu_.exchange(true)) {
            // the first writer: let the other session start, then give it time to read
            std::unique_lock<std::mutex> l(m_);
            okudu_ = true;
            cv_.notify_all();
            // The lock is released before sleeping, so the waiting thread can wake and start while
            // this session holds back its write.
            l.unlock();
            // A fixed 300 ms gives the second session time to start and read its number; it is not
            // a handshake.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    }
    void beforeConnect(const QString& path) const override { base_->beforeConnect(path); }

    // Waits until the first writer has reached its update, or gives up after 10 seconds and
    // returns anyway.
    void ilkOkuyanaKadarBekle() const
    {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait_for(l, std::chrono::seconds(10), [&] { return okudu_; });
    }

private:
    std::shared_ptr<server::ReferenceEnvironment> base_;
    // These members are mutable because the hooks that change them are const; okudu_ is read and
    // written only under m_.
    mutable std::atomic<bool> durdu_{false};
    mutable std::mutex m_;
    mutable std::condition_variable cv_;
    mutable bool okudu_ = false;
};

} // namespace

// Two staff members making groups at the same moment: the second waits for the first one's number
// to be written and takes the next.
TEST(StokMuadil, TwoSessionsAtOnceNeverShareANumber)
{
    TestDatabase tdb;
    auto ortam = std::make_shared<BekleyenOrtam>(tdb.environment);
    // OFFSET picks four different products that are in no group, two for each session.
    const QString a1 = tdb.scalar("SELECT STOK_KODU FROM TB_STOKSABIT WHERE MUADILID = 0 ORDER BY STOK_KODU LIMIT 1");
    const QString a2 = tdb.scalar("SELECT STOK_KODU FROM TB_STOKSABIT WHERE MUADILID = 0 ORDER BY STOK_KODU LIMIT 1 OFFSET 1");
    const QString b1 = tdb.scalar("SELECT STOK_KODU FROM TB_STOKSABIT WHERE MUADILID = 0 ORDER BY STOK_KODU LIMIT 1 OFFSET 2");
    const QString b2 = tdb.scalar("SELECT STOK_KODU FROM TB_STOKSABIT WHERE MUADILID = 0 ORDER BY STOK_KODU LIMIT 1 OFFSET 3");
    const qint64 enBuyuk = tdb.scalar("SELECT MAX(MUADILID) FROM TB_STOKSABIT").toLongLong();
    qint64 na = -1, nb = -1;
    std::string hataA, hataB;
    // Each thread opens its own session on the shared environment. An exception is kept as text
    // instead of leaving the thread, and it is asserted after join.
    auto calistir = [&](const QStringList& kodlar, qint64& n, std::string& hata) {
        try {
            db::Session s(ortam);
            s.open(tdb.connectionString());
            n = TfrmStokMuadil::YeniMuadilGrubu(s, kodlar);
        } catch (const std::exception& e) {
            hata = e.what();
        }
    };
    std::thread birinci([&] { calistir({a1, a2}, na, hataA); });
    // The second thread starts only once the first has reached its write, so the second reads
    // while the first is paused.
    ortam->ilkOkuyanaKadarBekle();
    std::thread ikinci([&] { calistir({b1, b2}, nb, hataB); });
    birinci.join();
    ikinci.join();
    ASSERT_TRUE(hataA.empty()) << hataA;
    ASSERT_TRUE(hataB.empty()) << hataB;
    // If the largest number was 40, the first session gets 41 and the second 42, even though the
    // second read while the first had not yet written.
    EXPECT_EQ(na, enBuyuk + 1);
    EXPECT_EQ(nb, enBuyuk + 2);
    for (const QString& k : {a1, a2})
        EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU = '%1'").arg(k)).toLongLong(), na);
    for (const QString& k : {b1, b2})
        EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU = '%1'").arg(k)).toLongLong(), nb);
}

// ---------------------------------------------------------------------------------------------
// Maintenance of complementary groups

TEST(Tamamlayici, GroupsNeedADescriptionAndProductsAnExistingCode)
{
    Oturum o(kStaff);
    QString rehberCevabi;
    QList<TfrmTamamlayici::Rehber> sorulan;
    // The lookup callback records which lookup was asked for and returns rehberCevabi, which the
    // test sets before each lookup click.
    TfrmTamamlayici frm(o.ctx(), [&](TfrmTamamlayici::Rehber r) {
        sorulan << r;
        return rehberCevabi;
    });
    // Products are deleted before groups, so the window starts with no groups at all.
    o.exec(QStringLiteral("DELETE FROM tb_tamamlayici_urundetay; DELETE FROM TB_TAMAMLAYICI_URUN"));
    frm.FormShow();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Tamamlayıcı Grup Stok Tanımlama"));
    EXPECT_EQ(frm.Gruplar().rowCount(), 0);

    // no group: no product row
    frm.UyeEkle();
    EXPECT_EQ(o.dialogs().lastMessage(), QStringLiteral("Tamamlayıcı Grubunu tanımlamalısınız..."));
    EXPECT_EQ(o.dialogs().messageKinds().last(), 1);
    EXPECT_FALSE(frm.UyeDuzenleniyor());

    // a group without a description is not saved
    frm.GrupEkle();
    // A description of only spaces counts as empty, so nothing is saved.
    frm.edtAciklama->setText(QStringLiteral("   "));
    frm.GrupKaydet();
    EXPECT_EQ(o.ilk(QStringLiteral("SELECT COUNT(*) FROM TB_TAMAMLAYICI_URUN")), QStringLiteral("0"));
    frm.GrupEkle();
    frm.edtAciklama->setText(QStringLiteral("FREN SETİ"));
    frm.GrupKaydet();
    ASSERT_EQ(frm.Gruplar().rowCount(), 1);
    // OdakGrup is the id of the focused group, which is where new products go.
    const int grup = frm.OdakGrup();
    EXPECT_EQ(o.ilk(QStringLiteral("SELECT aciklama FROM TB_TAMAMLAYICI_URUN WHERE tamamlayici_id = %1").arg(grup)),
              QStringLiteral("FREN SETİ"));

    // an unknown code is not saved; a known one is, with its name from the stock table
    frm.UyeEkle();
    // A code that is not in the stock table leaves the product list empty.
    frm.edtStokKodu->setText(QStringLiteral("YOK-BOYLE-KOD"));
    frm.UyeKaydet();
    EXPECT_EQ(frm.Uyeler().rowCount(), 0);
    const QString kod = o.vitrin();
    rehberCevabi = kod;
    frm.btnStokRehberClick();
    EXPECT_EQ(sorulan.last(), TfrmTamamlayici::Rehber::Stok);
    // The lookup puts the window into product editing, with the chosen code in the box.
    EXPECT_TRUE(frm.UyeDuzenleniyor());
    EXPECT_EQ(frm.edtStokKodu->text(), kod);
    frm.UyeKaydet();
    ASSERT_EQ(frm.Uyeler().rowCount(), 1);
    EXPECT_EQ(frm.Uyeler().value(0, QStringLiteral("stok_adi")).toString(), o.vitrinAdi());
    EXPECT_EQ(frm.Uyeler().value(0, QStringLiteral("tamamlayici_id")).toInt(), grup);

    // changing a product's code
    const QString diger = o.ilk(QStringLiteral("SELECT MIN(STOK_KODU) FROM TB_STOKSABIT"));
    frm.grdUyeView->setFocusedRow(0);
    frm.edtStokKodu->setText(diger);
    // setText does not emit textEdited, which Qt emits only for user edits, so the test emits it
    // to drive the window's edit handling for the focused row.
    Q_EMIT frm.edtStokKodu->textEdited(diger);
    frm.UyeKaydet();
    ASSERT_EQ(frm.Uyeler().rowCount(), 1);
    EXPECT_EQ(frm.Uyeler().value(0, QStringLiteral("stok_kodu")).toString(), diger);

    // deleting asks first; "no" keeps the row
    o.dialogs().answer(false);
    frm.UyeSil();
    EXPECT_EQ(frm.Uyeler().rowCount(), 1);
    EXPECT_EQ(o.dialogs().questions().last(), QStringLiteral("Kayıt silinecek eminmisiniz...."));
    o.dialogs().answer(true);
    frm.UyeSil();
    EXPECT_EQ(frm.Uyeler().rowCount(), 0);

    // the group lookup focuses the chosen group; deleting a group takes its products with it
    frm.GrupEkle();
    frm.edtAciklama->setText(QStringLiteral("BAKIM SETİ"));
    frm.GrupKaydet();
    ASSERT_EQ(frm.Gruplar().rowCount(), 2);
    // The lookup answer is the first group's id as text; with two groups, the focus has to move
    // back to that group.
    rehberCevabi = QString::number(grup);
    frm.btnGrupRehberClick();
    EXPECT_EQ(frm.OdakGrup(), grup);
    frm.UyeEkle();
    frm.edtStokKodu->setText(kod);
    frm.UyeKaydet();
    o.dialogs().answer(false);
    // Deleting the group also removes its product rows, as the detail count checked below shows.
    frm.GrupSil();
    EXPECT_EQ(frm.Gruplar().rowCount(), 2);
    o.dialogs().answer(true);
    frm.GrupSil();
    EXPECT_EQ(frm.Gruplar().rowCount(), 1);
    EXPECT_EQ(o.ilk(QStringLiteral("SELECT COUNT(*) FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = %1").arg(grup)),
              QStringLiteral("0"));
}
