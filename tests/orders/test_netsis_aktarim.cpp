// Transfer of orders into the embedded ERP: the document each order becomes, the bulk transfer's
// selection rules and stops, a failure in the middle of a run and two staff transferring one order.
#include "AktarimOrtami.h"

#include "db/Query.h"
#include "orders/NetsisAktarim.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using orders::SeciliSiparis;

// Records, in call order, what the transfer does to the timer and the wait window; hedef builds a
// target whose callbacks append to this object, so the Kancalar must outlive every call that uses
// the target.
struct Kancalar {
    QStringList olaylar;
    orders::SiparisOnayHedefi hedef(AktarimOrtami& o)
    {
        orders::SiparisOnayHedefi h;
        h.zamanlayiciDurdur = [this] { olaylar << QStringLiteral("dur"); };
        h.zamanlayiciBaslat = [this] { olaylar << QStringLiteral("başla"); };
        // bekle(true) is logged as "bekle" and bekle(false) as "bitti", so a run that shows and
        // then hides the wait window leaves both words in that order.
        h.bekleme = [this](bool g) { olaylar << (g ? QStringLiteral("bekle") : QStringLiteral("bitti")); };
        // The print callback comes from the environment, which collects printed documents in
        // o.basilan.
        h.baski = o.baski();
        return h;
    }
};

// The cut happens only at an underscore followed by an upper-case K: "A_B_K" keeps its first
// underscore, "_K1" leaves nothing, and "ABC_k2" stays whole because the letter is lower case.
TEST(NetsisAktarim, ReelCodeCutsAtTheFirstMarker)
{
    const std::vector<std::pair<QString, QString>> durumlar = {
        {QStringLiteral("ABC_K2_X"), QStringLiteral("ABC")},
        {QStringLiteral("ABC"), QStringLiteral("ABC")},
        {QStringLiteral("A_B_K"), QStringLiteral("A_B")},
        {QStringLiteral("_K1"), QString()},
        {QStringLiteral("ABC_k2"), QStringLiteral("ABC_k2")},
    };
    for (const auto& [kod, beklenen] : durumlar)
        EXPECT_EQ(orders::ReelCode(kod), beklenen) << kod.toStdString();
}

TEST(NetsisAktarim, OrderBecomesAnErpDocumentWithEveryHeaderAndLineValue)
{
    AktarimOrtami o;
    const QString cari = o.cari(true);
    const QString kod0 = o.stok(0), kod1 = o.stok(1);
    const double liste0 = o.tdb.scalar(QStringLiteral("SELECT SATIS_FIAT1 FROM TB_STOKSABIT WHERE STOK_KODU = '%1'").arg(kod0)).toDouble();
    // A 250-character note (100 a, 100 b, 50 c) makes the split visible: ACIK8 and ACIK9 get 100
    // each and ACIK10 the last 50, starting with 'c'.
    const QString not_ = QString(100, QLatin1Char('a')) + QString(100, QLatin1Char('b')) + QString(50, QLatin1Char('c'));
    // The first line's code carries a marker suffix, so the document line must show the code cut
    // by ReelCode; its price 200 with discounts 10 and 5 gives a net of 171 below.
    const int no = o.siparis(cari,
                             {{kod0 + QStringLiteral("_K2_X"), 3, 200, 10, 5, 2, QStringLiteral("kırmızı")}, {kod1, 1, 50}},
                             not_, true, QStringLiteral("PLS01"), 1.5);
    Kancalar k;
    // Answers yes to the single confirmation question asked before the run.
    o.tc.dialogs->answer(true);
    const auto sonuc = orders::mmNetsisAktarClick(*o.tc, *o.oturum, {{no, QStringLiteral("H")}}, k.hedef(o));
    ASSERT_EQ(sonuc.aktarilan, 1);
    const QString belgeNo = sonuc.belgeNolari.value(0);
    // This is the first document number the ERP hands out in a fresh environment.
    EXPECT_EQ(belgeNo, QStringLiteral("A00000000000001"));
    EXPECT_EQ(o.tc.dialogs->questions(), QStringList{QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz")});
    // The timer is stopped before the wait window shows and restarted only after it is hidden.
    EXPECT_EQ(k.olaylar, (QStringList{QStringLiteral("dur"), QStringLiteral("bekle"), QStringLiteral("bitti"), QStringLiteral("başla")}));

    // the order row: transferred, by whom, under which number
    EXPECT_EQ(o.durum(no), QStringLiteral("E"));
    EXPECT_EQ(o.entegreNo(no), belgeNo);
    // The transferring session's user (OFIS01) is written as aktaran, and IFNULL turns an unset
    // reply into an empty field.
    EXPECT_EQ(o.tdb.scalar(QStringLiteral("SELECT aktaran || '|' || entegre || '|' || IFNULL(siparis_yanit, '') FROM TB_SIPARIS"
                                          " WHERE siparis_no = %1").arg(no)),
              QStringLiteral("OFIS01|E|"));
    // header: customer, order reference, conditions (branch 0 has them, the customer has K1), freight
    EXPECT_EQ(o.tdb.scalar(QStringLiteral("SELECT CARI_KODU || '|' || ACIKLAMA || '|' || KOSULKODU || '|' || ODEMEGUNU || '|'"
                                          " || NAKLIYE_TUTARI || '|' || substr(TARIH, 1, 10) FROM TBLSIPAMAS WHERE FATIRS_NO = '%1'")
                               .arg(belgeNo)),
              QStringLiteral("%1|%2|K1|60|75.0|%3").arg(cari).arg(no).arg(o.tc.clock->now().date().toString(Qt::ISODate)));
    // extra texts: shipping, the note in slices of 100, who entered it, freight
    EXPECT_EQ(o.tdb.scalar(QStringLiteral("SELECT ACIK3 || '|' || ACIK4 || '|' || length(ACIK8) || '|' || length(ACIK9) || '|'"
                                          " || length(ACIK10) || '|' || substr(ACIK10, 1, 1) || '|' || ACIK11 || '|' || ACIK14"
                                          " FROM TBLFATUEK WHERE FKOD = '6' AND FATIRSNO = '%1'").arg(belgeNo)),
              QStringLiteral("N|ARAS KARGO|100|100|50|c|PLS01|NAKLİYE YAZILACAK"));
    // lines: the real stock code, the order's values, A copied into B, C times the customer multiplier
    db::Query q(*o.oturum, QStringLiteral("SELECT * FROM TBLSIPATRA WHERE FISNO = :NO ORDER BY STRA_SIPKONT"));
    // Bound as a parameter; ordering by STRA_SIPKONT keeps the document lines in the order's line
    // order, so first() is the marked line.
    q.bind(QStringLiteral("NO"), belgeNo);
    db::RowSet t = q.open();
    ASSERT_EQ(t.rowCount(), 2);
    t.first();
    EXPECT_EQ(t.asString(QStringLiteral("STOK_KODU")), kod0);
    EXPECT_DOUBLE_EQ(t.asDouble(QStringLiteral("STHAR_GCMIK")), 3);
    EXPECT_EQ(t.asInt(QStringLiteral("DEPO_KODU")), 2);
    EXPECT_DOUBLE_EQ(t.asDouble(QStringLiteral("STHAR_BF")), 200);
    // 200 less 10% is 180, and 180 less 5% is 171.
    EXPECT_DOUBLE_EQ(t.asDouble(QStringLiteral("STHAR_NF")), 171);
    EXPECT_DOUBLE_EQ(t.asDouble(QStringLiteral("STHAR_SATISK2")), 5);
    EXPECT_DOUBLE_EQ(t.asDouble(QStringLiteral("LISTE_FIATI")), liste0);
    EXPECT_DOUBLE_EQ(t.asDouble(QStringLiteral("KAYIT_FIATI")), liste0);
    // EXPECT_NEAR because multiplying by the 1.5 customer multiplier can leave a floating-point
    // remainder.
    EXPECT_NEAR(t.asDouble(QStringLiteral("CARI_FIATI")), liste0 * 1.5, 1e-9);
    EXPECT_EQ(t.asInt(QStringLiteral("STHAR_ODEGUN")), 60);
    EXPECT_EQ(t.asString(QStringLiteral("EKALAN1")), QStringLiteral("kırmızı"));
    // printed through the ERP
    ASSERT_EQ(o.basilan.size(), 1u);
    EXPECT_EQ(o.basilan[0].belgeNo, belgeNo);
}

// Each case gets a fresh environment, so the branch flag and document numbering do not carry over
// from one case to the next.
TEST(NetsisAktarim, ConditionsApplyOnlyWhenTheBranchHasThemAndTheCustomerACode)
{
    struct Durum {
        const char* ad;
        const char* subeKosulu;
        bool kosulluCari;
        QString kosulKodu;
        int odemeGunu;
    };
    const std::vector<Durum> durumlar = {
        {"branch and customer", "E", true, QStringLiteral("K1"), 60},
        {"customer without a code takes the plain path", "E", false, QString(), 0},
        {"branch without conditions", "H", true, QString(), 0},
    };
    for (const Durum& d : durumlar) {
        // SCOPED_TRACE tags any failure inside this iteration with the case name.
        SCOPED_TRACE(d.ad);
        AktarimOrtami o;
        // C_YEDEK16 on branch 0 is the branch's conditions flag; it is set before the order is
        // made and transferred.
        o.tdb.exec(QStringLiteral("UPDATE TBLSFATUPRM SET C_YEDEK16 = '%1' WHERE SUBE_KODU = 0").arg(QLatin1String(d.subeKosulu)));
        const QString cari = o.cari(d.kosulluCari);
        const QString kartPlasiyer = o.tdb.scalar(QStringLiteral("SELECT PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD = '%1'").arg(cari));
        const int no = o.siparis(cari, {{o.stok(0)}});
        Kancalar k;
        o.tc.dialogs->answer(true);
        const QString belgeNo = orders::mmNetsisAktarClick(*o.tc, *o.oturum, {{no, QStringLiteral("H")}}, k.hedef(o)).belgeNolari.value(0);
        // PLA_KODU must come from the customer card in every case, whether or not conditions
        // apply.
        EXPECT_EQ(o.tdb.scalar(QStringLiteral("SELECT KOSULKODU || '|' || ODEMEGUNU || '|' || PLA_KODU FROM TBLSIPAMAS"
                                              " WHERE FATIRS_NO = '%1'").arg(belgeNo)),
                  QStringLiteral("%1|%2|%3").arg(d.kosulKodu).arg(d.odemeGunu).arg(kartPlasiyer));
        // The line's payment days follow the header: 60 with conditions, 0 without.
        EXPECT_EQ(o.tdb.scalar(QStringLiteral("SELECT STHAR_ODEGUN FROM TBLSIPATRA WHERE FISNO = '%1'").arg(belgeNo)).toInt(), d.odemeGunu);
    }
}

TEST(NetsisAktarim, BulkSkipsLockedAndClosedOrdersAndStopsWhereThePartSays)
{
    AktarimOrtami o;
    const QString cari = o.cari(true);
    const int acik = o.siparis(cari, {{o.stok(0)}});
    // Created with "E" as its row value; the selection below passes that same "E", and that value
    // is what gets the order skipped.
    const int kilitli = o.siparis(cari, {{o.stok(0)}}, {}, false, {}, 1, QStringLiteral("E"));
    const int aktarilmis = o.siparis(cari, {{o.stok(0)}});
    // onaylanmis 'E' marks the order as already transferred, and 'S' below marks it deleted.
    o.tdb.exec(QStringLiteral("UPDATE TB_SIPARIS SET onaylanmis = 'E' WHERE siparis_no = %1").arg(aktarilmis));
    const int silinmis = o.siparis(cari, {{o.stok(0)}});
    o.tdb.exec(QStringLiteral("UPDATE TB_SIPARIS SET onaylanmis = 'S' WHERE siparis_no = %1").arg(silinmis));

    // nothing selected, or "No": nothing happens and the timer stays off
    Kancalar k1;
    // With an empty selection, only the message is shown and the function returns.
    orders::mmNetsisAktarClick(*o.tc, *o.oturum, {}, k1.hedef(o));
    EXPECT_EQ(o.tc.dialogs->lastMessage(), QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."));
    Kancalar k2;
    o.tc.dialogs->answer(false);
    orders::mmNetsisAktarClick(*o.tc, *o.oturum, {{acik, QStringLiteral("H")}}, k2.hedef(o));
    // Both runs stop the timer before checking the selection or the answer, and neither one
    // restarts it.
    EXPECT_EQ(k1.olaylar, QStringList{QStringLiteral("dur")});
    EXPECT_EQ(k2.olaylar, QStringList{QStringLiteral("dur")});
    EXPECT_EQ(o.durum(acik), QStringLiteral("H"));

    // locked (by the row's value), transferred and deleted orders are skipped without a word
    Kancalar k3;
    // Clears earlier messages so messages() covers only this run.
    o.tc.dialogs->clear();
    o.tc.dialogs->answer(true);
    const auto s = orders::mmNetsisAktarClick(*o.tc, *o.oturum,
                                              {{kilitli, QStringLiteral("E")}, {aktarilmis, QStringLiteral("H")},
                                               {silinmis, QStringLiteral("H")}, {acik, QStringLiteral("H")}},
                                              k3.hedef(o));
    // The open order comes last in the selection, so the skipped ones before it do not stop the
    // run.
    EXPECT_EQ(s.aktarilan, 1);
    EXPECT_EQ(s.atlanan, 3);
    EXPECT_TRUE(o.tc.dialogs->messages().isEmpty());
    EXPECT_EQ(o.durum(acik), QStringLiteral("E"));
    // None of the skipped orders got a document.
    EXPECT_EQ(o.belgeSayisi(kilitli) + o.belgeSayisi(aktarilmis) + o.belgeSayisi(silinmis), 0);
}

TEST(NetsisAktarim, FailureInTheMiddleKeepsTheFirstRollsBackTheFailingOneAndLeavesTheRest)
{
    AktarimOrtami o;
    const QString cari = o.cari(true);
    const int birinci = o.siparis(cari, {{o.stok(0)}});
    // The second line's stock code has no stock card, so the ERP rejects the second order partway
    // through its lines.
    const int ikinci = o.siparis(cari, {{o.stok(1)}, {QStringLiteral("KARTSIZ-01")}});
    const int ucuncu = o.siparis(cari, {{o.stok(2)}});
    Kancalar k;
    o.tc.dialogs->answer(true);
    QString hata;
    // The run ends by throwing AktarimHatasi, whose mesaj carries the ERP's warning text.
    try {
        orders::mmNetsisAktarClick(*o.tc, *o.oturum,
                                   {{birinci, QStringLiteral("H")}, {ikinci, QStringLiteral("H")}, {ucuncu, QStringLiteral("H")}},
                                   k.hedef(o));
    } catch (const orders::AktarimHatasi& e) {
        hata = e.mesaj();
    }
    EXPECT_EQ(hata, QStringLiteral("Netsis Uyari Mesajı: Stok kartı bulunamadı: KARTSIZ-01"));
    // The first order was committed before the failure and stays transferred, with one document
    // printed once.
    EXPECT_EQ(o.durum(birinci), QStringLiteral("E"));
    EXPECT_EQ(o.belgeSayisi(birinci), 1);
    EXPECT_EQ(o.basilan.size(), 1u);
    // the failing order: no document, marked failed with its reason for the queue
    EXPECT_EQ(o.belgeSayisi(ikinci), 0);
    // 'X' marks the order as failed, and HATAACK stores the same text that was thrown.
    EXPECT_EQ(o.durum(ikinci), QStringLiteral("X"));
    EXPECT_EQ(o.tdb.scalar(QStringLiteral("SELECT HATAACK FROM TB_SIPARIS WHERE siparis_no = %1").arg(ikinci)), hata);
    // the rest untouched
    EXPECT_EQ(o.durum(ucuncu), QStringLiteral("H"));
    EXPECT_EQ(o.belgeSayisi(ucuncu), 0);
    // yetimSatir counts line rows left without a header; 0 means the failed order's partial lines
    // were rolled back.
    EXPECT_EQ(o.yetimSatir(), 0);
    // Even when the run throws, its last two steps are hiding the wait window and restarting the
    // timer.
    EXPECT_EQ(k.olaylar.mid(k.olaylar.size() - 2), (QStringList{QStringLiteral("bitti"), QStringLiteral("başla")}));

    // a failure after the document was saved (the mark cannot be written) leaves no document either
    const int dorduncu = o.siparis(cari, {{o.stok(3)}});
    // The trigger aborts only the update that sets entegre to 'E', which comes after the document
    // is saved, so the save itself must be rolled back too.
    o.tdb.exec(QStringLiteral("CREATE TRIGGER TR_TEST_ISARET BEFORE UPDATE OF entegre ON TB_SIPARIS WHEN NEW.entegre = 'E'"
                              " BEGIN SELECT RAISE(ABORT, 'işaret yazılamadı'); END"));
    o.tc.dialogs->answer(true);
    EXPECT_THROW(orders::mmNetsisAktarClick(*o.tc, *o.oturum, {{dorduncu, QStringLiteral("H")}}, k.hedef(o)), orders::AktarimHatasi);
    EXPECT_EQ(o.belgeSayisi(dorduncu), 0);
    EXPECT_EQ(o.yetimSatir(), 0);
    // The failure mark is still written, because the trigger fires only when entegre is set to
    // 'E'.
    EXPECT_EQ(o.durum(dorduncu), QStringLiteral("X"));
}

TEST(NetsisAktarim, KernelOrCompanyFailureEndsTheRunAsThePartSays)
{
    AktarimOrtami o;
    const int no = o.siparis(o.cari(true), {{o.stok(0)}});

    // wrong ERP password: "Netsis Hata : ..." and the next ERP call fails the order
    o.tc->ProgramUser().TicarisetPassword = QStringLiteral("yanlis");
    Kancalar k1;
    o.tc.dialogs->answer(true);
    QString hata;
    try {
        orders::mmNetsisAktarClick(*o.tc, *o.oturum, {{no, QStringLiteral("H")}}, k1.hedef(o));
    } catch (const orders::AktarimHatasi& e) {
        hata = e.mesaj();
    }
    EXPECT_EQ(o.tc.dialogs->lastMessage(), QStringLiteral("Netsis Hata : Netsis kullanıcı adı veya şifresi hatalı: 'NETSISOF1'"));
    EXPECT_EQ(hata, QStringLiteral("Netsis Uyari Mesajı: Numara Alınamadı. Hata mesaji: Şirket açılamadı"));
    EXPECT_EQ(o.belgeSayisi(no), 0);

    // the ERP's settings missing: message, the run ends quietly, the wait window goes
    o.tdb.exec(QStringLiteral("UPDATE TB_SIPARIS SET onaylanmis = 'H' WHERE siparis_no = %1").arg(no));
    // With every ERP settings row removed, the run cannot read the ERP's parameters.
    o.tdb.exec(QStringLiteral("DELETE FROM TBLSFATUPRM"));
    Kancalar k2;
    o.tc.dialogs->answer(true);
    const auto s = orders::mmNetsisAktarClick(*o.tc, *o.oturum, {{no, QStringLiteral("H")}}, k2.hedef(o));
    // This failure returns a result instead of throwing, with nothing transferred.
    EXPECT_EQ(s.aktarilan, 0);
    EXPECT_EQ(o.tc.dialogs->lastMessage(), QStringLiteral("NetopenX ayarları bulunamıyor...ERP parametreleri bulunamadı (TBLSFATUPRM)"));
    // The wait window was hidden and the timer restarted last, as in the normal path.
    EXPECT_EQ(k2.olaylar.last(), QStringLiteral("başla"));
    EXPECT_TRUE(k2.olaylar.contains(QStringLiteral("bitti")));
    EXPECT_EQ(o.durum(no), QStringLiteral("H"));
}

TEST(NetsisAktarim, TwoStaffTransferringOneOrderMakeOneDocument)
{
    AktarimOrtami o;
    const int no = o.siparis(o.cari(true), {{o.stok(0)}});
    // the second member of staff: own program, own session
    TestContext tc2;
    // hazirla gives the second context the same setup as the first; it has its own dialogs and its
    // own session on the same database.
    o.hazirla(*tc2);
    tc2.dialogs->answer(true);
    auto oturum2 = o.tdb.openSession(QStringLiteral("OFIS02.t1.v1.0.0.1"));

    // the first has taken the order for its transaction when the second starts
    o.oturum->beginTransaction();
    ASSERT_TRUE(orders::SiparisAcikMiAl(*o.oturum, no));
    orders::TopluAktarimSonucu ikinciSonuc;
    Kancalar k2;
    auto hedef2 = k2.hedef(o);
    // The second thread's print callback does nothing, so only the main thread writes to the
    // environment's print list.
    hedef2.baski = [](const erp::BelgeDokumu&) {};
    // The second transfer runs on its own thread and blocks while the first session holds the
    // order.
    std::thread ikinci([&] { ikinciSonuc = orders::mmNetsisAktarClick(*tc2, *oturum2, {{no, QStringLiteral("H")}}, hedef2); });
    // The pause gives the second thread time to reach the wait; the expected totals are the same
    // whichever session gets the order first.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Rolling back releases the order without transferring it.
    o.oturum->rollback(); // the first finishes its own transfer the ordinary way
    Kancalar k1;
    // (the second is waiting for the first's transaction; it either got there first or waits)
    o.tc.dialogs->answer(true);
    const auto birinciSonuc = orders::mmNetsisAktarClick(*o.tc, *o.oturum, {{no, QStringLiteral("H")}}, k1.hedef(o));
    ikinci.join();
    // One session transfers and the other finds the order already transferred and skips it, so
    // exactly one document exists.
    EXPECT_EQ(birinciSonuc.aktarilan + ikinciSonuc.aktarilan, 1);
    EXPECT_EQ(birinciSonuc.atlanan + ikinciSonuc.atlanan, 1);
    EXPECT_EQ(o.belgeSayisi(no), 1);
    EXPECT_EQ(o.durum(no), QStringLiteral("E"));
}

} // namespace
