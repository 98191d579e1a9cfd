// The reference server's message procedures as the client calls them: who gets which message,
// the showings of advertisements, the scrolling texts, the banner pages and the return requests.
#include "common/TestDatabase.h"
#include "core/sql/Messages.h"
#include "core/sql/Orders.h"
#include "db/Query.h"
#include "db/RowSet.h"
#include "db/Session.h"

#include "db/SqliteTsql.h"

#include <gtest/gtest.h>

namespace {

// Test fixture: a fresh test database plus one session on it; the helpers bind named parameters,
// run the server's message queries and return their rows.
struct Sunucu {
    TestDatabase db;
    // Members are initialised in declaration order, so db exists before openSession is called on
    // it; declaring s above db would break this.
    std::unique_ptr<db::Session> s = db.openSession();

    // Runs qryReklam for one user at one terminal and place. Customers pass an empty salesman code
    // and salesmen an empty customer code, as the tests below do.
    db::RowSet mesaj(const QString& plakodu, const QString& carikod, int terminal, const QString& yeri)
    {
        db::Query q(*s, QString::fromUtf8(sql::messages::qryReklam));
        q.bind(QStringLiteral("PLAKODU"), plakodu);
        q.bind(QStringLiteral("CARIKOD"), carikod);
        q.bind(QStringLiteral("TERMINALNO"), terminal);
        q.bind(QStringLiteral("YERI"), yeri);
        return q.open();
    }
    // Runs the repeated-showing query, which takes no place parameter.
    db::RowSet mesaj2(const QString& plakodu, const QString& carikod, int terminal)
    {
        db::Query q(*s, QString::fromUtf8(sql::messages::Reklam2));
        q.bind(QStringLiteral("PLAKODU"), plakodu);
        q.bind(QStringLiteral("CARIKOD"), carikod);
        q.bind(QStringLiteral("TERMINALNO"), terminal);
        return q.open();
    }
    // Records a showing with the insert statement for a first showing and the update for a repeat.
    // Exactly one affected row is expected, so updating a showing that was never inserted fails
    // here.
    void gosterildi(int id, int terminal, const QString& kim, bool ilk)
    {
        db::Query q(*s, QString::fromUtf8(ilk ? sql::messages::qryInsert : sql::messages::qryUpdate));
        q.bind(QStringLiteral("reklam_id"), id);
        q.bind(QStringLiteral("terminal_no"), terminal);
        q.bind(QStringLiteral("musteri_id"), kim);
        EXPECT_EQ(q.execute(), 1);
    }
    // Clears the messages and the recorded showings so each test counts from nothing.
    void temizle()
    {
        db.exec(QStringLiteral("DELETE FROM TB_MESAJ"));
        db.exec(QStringLiteral("DELETE FROM TB_REKLAMDETAY"));
    }
    // Date-time text of the test clock moved by gun days, the form the tables' time columns are
    // written in.
    QString simdi(int gun = 0) const
    {
        return db::sqliteDateTimeText(db.clock->now().addDays(gun));
    }
};

} // namespace

// Login messages: each user sees an active message of his audience once; expired ones never.
TEST(MesajProsedurleri, LoginMessageGoesToItsAudienceOnce)
{
    Sunucu s;
    s.temizle();
    // Active window from yesterday to ten days ahead.
    const QString bas = s.simdi(-1), son = s.simdi(10);
    // The fourth row ends at yesterday's midnight, so it has already ended and must never appear.
    s.db.exec(QStringLiteral("INSERT INTO TB_MESAJ (YERI, TIP, ACIKLAMA, HEDEF, CARI_KOD, BASLAMA_ZAMANI, BITIS_ZAMANI) VALUES"
                             " ('A', 'M', 'müşterilere', 'C', '', '%1', '%2'),"
                             " ('A', 'M', 'plasiyerlere', 'P', '', '%1', '%2'),"
                             " ('A', 'M', 'yalnız C00002', 'C', 'C00002', '%1', '%2'),"
                             " ('A', 'M', 'bitmiş', 'T', '', '%1', '%3')")
                  .arg(bas, son, s.simdi(-1).left(10) + QStringLiteral(" 00:00:00")));

    // C00001 at terminal 1 gets only the customer-wide message: not the salesmen's, not the
    // C00002-only one, not the ended one.
    db::RowSet r = s.mesaj({}, QStringLiteral("C00001"), 1, QStringLiteral("A"));
    ASSERT_EQ(r.rowCount(), 1);
    r.first();
    EXPECT_EQ(r.asString(QStringLiteral("ACIKLAMA")), QStringLiteral("müşterilere"));
    EXPECT_EQ(r.asString(QStringLiteral("TIP")), QStringLiteral("M"));
    EXPECT_TRUE(r.hasColumn(QStringLiteral("INCKEYNO")));
    EXPECT_TRUE(r.hasColumn(QStringLiteral("RESIM")));
    // once per user and terminal: the server keeps the showing itself
    EXPECT_TRUE(s.mesaj({}, QStringLiteral("C00001"), 1, QStringLiteral("A")).isEmpty());
    // Terminal 2 still gets it, so a login showing is kept per user and terminal.
    EXPECT_EQ(s.mesaj({}, QStringLiteral("C00001"), 2, QStringLiteral("A")).rowCount(), 1);

    // C00002 gets one row per call: the customer-wide message first, then on the next call the one
    // addressed to him.
    db::RowSet c2 = s.mesaj({}, QStringLiteral("C00002"), 12, QStringLiteral("A"));
    ASSERT_EQ(c2.rowCount(), 1);
    EXPECT_EQ(c2.value(0, QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("müşterilere"));
    c2 = s.mesaj({}, QStringLiteral("C00002"), 12, QStringLiteral("A"));
    EXPECT_EQ(c2.value(0, QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("yalnız C00002"));

    // A salesman is identified by his code alone and gets the salesmen's message, once.
    db::RowSet p = s.mesaj(QStringLiteral("PLS01"), {}, 1, QStringLiteral("A"));
    ASSERT_EQ(p.rowCount(), 1);
    EXPECT_EQ(p.value(0, QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("plasiyerlere"));
    EXPECT_TRUE(s.mesaj(QStringLiteral("PLS01"), {}, 1, QStringLiteral("A")).isEmpty());
}

// Advertisements: handed out until the client records the first showing; then repeated by the
// second procedure, at most once a day, the one seen longest ago first.
TEST(MesajProsedurleri, AdvertisementFirstShowingThenRepeatedShowings)
{
    Sunucu s;
    s.temizle();
    s.db.exec(QStringLiteral("INSERT INTO TB_MESAJ (YERI, TIP, ACIKLAMA, HEDEF, BASLAMA_ZAMANI, BITIS_ZAMANI) VALUES"
                             " ('P', 'M', 'birinci', 'T', '%1', '%2'), ('P', 'M', 'ikinci', 'T', '%1', '%2')")
                  .arg(s.simdi(-1), s.simdi(10)));
    const QString kim = QStringLiteral("C00001");

    // Each call hands out a single advertisement for place P.
    db::RowSet r = s.mesaj({}, kim, 1, QStringLiteral("P"));
    ASSERT_EQ(r.rowCount(), 1);
    const int birinci = r.value(0, QStringLiteral("INCKEYNO")).toInt();
    EXPECT_EQ(r.value(0, QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("birinci"));
    // not recorded yet: the same one again
    EXPECT_EQ(s.mesaj({}, kim, 1, QStringLiteral("P")).value(0, QStringLiteral("INCKEYNO")).toInt(), birinci);
    // Before any recorded showing the repeat query has nothing.
    EXPECT_TRUE(s.mesaj2({}, kim, 1).isEmpty());

    // Recording the first showing makes the next call hand out the other advertisement.
    s.gosterildi(birinci, 1, kim, true);
    r = s.mesaj({}, kim, 1, QStringLiteral("P"));
    ASSERT_EQ(r.rowCount(), 1);
    const int ikinci = r.value(0, QStringLiteral("INCKEYNO")).toInt();
    EXPECT_NE(ikinci, birinci);
    // An hour passes, so the second showing is recorded later than the first; this makes the first
    // the one seen longest ago.
    s.db.clock->advanceSecs(3600);
    s.gosterildi(ikinci, 1, kim, true);
    // With both recorded, the first-showing query has nothing left.
    EXPECT_TRUE(s.mesaj({}, kim, 1, QStringLiteral("P")).isEmpty());
    EXPECT_TRUE(s.mesaj2({}, kim, 1).isEmpty()) << "both were shown today";

    // A day later both qualify for a repeat; the one seen longest ago, birinci, comes first.
    s.db.clock->advanceSecs(24 * 3600);
    db::RowSet t = s.mesaj2({}, kim, 1);
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.value(0, QStringLiteral("inckeyno")).toInt(), birinci);
    for (const char* c : {"TIP", "ACIKLAMA", "RESIM"})
        EXPECT_TRUE(t.hasColumn(QString::fromLatin1(c))) << c;
    // Updating birinci's showing moves its time to now, so ikinci becomes the oldest and is
    // returned next.
    s.gosterildi(birinci, 1, kim, false);
    EXPECT_EQ(s.mesaj2({}, kim, 1).value(0, QStringLiteral("inckeyno")).toInt(), ikinci);
    // another terminal of the same customer has seen nothing
    EXPECT_EQ(s.mesaj({}, kim, 2, QStringLiteral("P")).value(0, QStringLiteral("INCKEYNO")).toInt(), birinci);
}

// 'eski' starts and ends at the same instant two days ago, so it is excluded. A SURE of 0 is still
// returned. Each audience gets the everyone text plus its own, in insertion order.
TEST(MesajProsedurleri, ScrollingTextsByAudienceInTheirOrder)
{
    Sunucu s;
    s.db.exec(QStringLiteral("DELETE FROM TB_YURUYENYAZI"));
    s.db.exec(QStringLiteral("INSERT INTO TB_YURUYENYAZI (YAZI, SURE, HEDEF, BASLAMA_ZAMANI, BITIS_ZAMANI) VALUES"
                             " ('herkese', 20, 'T', '%1', '%2'), ('müşteriye', 15, 'C', '%1', '%2'),"
                             " ('plasiyere', 0, 'P', '%1', '%2'), ('eski', 5, 'T', '%1', '%1')")
                  .arg(s.simdi(-2), s.simdi(3)));
    // Collects each row as "text/seconds" in the order the query returns them.
    auto yazilar = [&](const QString& pla, const QString& cari) {
        db::Query q(*s.s, QString::fromUtf8(sql::messages::qryYuruyenYazi));
        q.bind(QStringLiteral("PLAKODU"), pla);
        q.bind(QStringLiteral("CARIKOD"), cari);
        db::RowSet r = q.open();
        QStringList out;
        for (bool ok = r.first(); ok; ok = r.next())
            out << r.asString(QStringLiteral("yazi")) + QLatin1Char('/') + QString::number(r.asInt(QStringLiteral("sure")));
        return out;
    };
    EXPECT_EQ(yazilar({}, QStringLiteral("C00001")), (QStringList{"herkese/20", "müşteriye/15"}));
    EXPECT_EQ(yazilar(QStringLiteral("PLS01"), {}), (QStringList{"herkese/20", "plasiyere/0"}));
}

TEST(MesajProsedurleri, SalesmanNoticesThatHaveNotEnded)
{
    // A NULL end time counts as not ended; 'Eski' ended five days ago.
    Sunucu s;
    s.db.exec(QStringLiteral("DELETE FROM TB_PLASIYERBILDIRIM"));
    s.db.exec(QStringLiteral("INSERT INTO TB_PLASIYERBILDIRIM (BASLIK, ACIKLAMA, TARIH, BITIS_ZAMANI) VALUES"
                             " ('Eski', 'bitti', '%1', '%1'), ('Yeni', 'sürüyor', '%2', NULL)")
                  .arg(s.simdi(-5), s.simdi(-1)));
    db::Query q(*s.s, QString::fromUtf8(sql::messages::qryPlasiyerBildirim));
    db::RowSet r = q.open();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, QStringLiteral("BASLIK")).toString(), QStringLiteral("Yeni"));
    EXPECT_EQ(r.value(0, QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("sürüyor"));
}

// The count the loaders run and the pages they fetch agree: same active rows, pages of ten in
// INCKEYNO order; a banner ending today still counts, one that ended yesterday does not.
TEST(MesajProsedurleri, BannerCountAndPagesAgree)
{
    Sunucu s;
    s.db.exec(QStringLiteral("DELETE FROM TB_BANNER"));
    // Today's date at 00:00:00. Rows ending then still count, as the expected total shows.
    const QString bugunSonu = s.simdi().left(10) + QStringLiteral(" 00:00:00");
    // 27 banners. i % 9 == 8 makes rows 8, 17 and 26 right-hand (R); row 0 starts tomorrow and row
    // 1 ended yesterday, both left-hand.
    for (int i = 0; i < 27; ++i)
        s.db.exec(QStringLiteral("INSERT INTO TB_BANNER (KONUM, RESIM, ARAMATEXT, MARKA, LINK, ISLINK, BASLAMA_ZAMANI,"
                                 " BITIS_ZAMANI) VALUES ('%1', x'FFD8FFD9', 'A%2', '', '', 'A', '%3', '%4')")
                      .arg(i % 9 == 8 ? QStringLiteral("R") : QStringLiteral("L"))
                      .arg(i)
                      .arg(i == 0 ? s.simdi(1) : s.simdi(-3))      // one starts tomorrow
                      .arg(i == 1 ? s.simdi(-1) : bugunSonu));     // one ended yesterday
    db::Query say(*s.s, QString::fromUtf8(sql::messages::BannerSayisi));
    say.bind(QStringLiteral("KONUM"), QStringLiteral("L"));
    db::RowSet c = say.open();
    const int adet = c.value(0, 0).toInt();
    // 27 minus 3 right-hand rows minus the 2 inactive left ones leaves 22.
    EXPECT_EQ(adet, 27 - 3 - 2);

    QList<int> sayfalar;
    QList<int> keyler;
    // Offsets 0, 10, 20 and 30 over 22 rows give pages of 10, 10, 2 and 0.
    for (int ipos : {0, 10, 20, 30}) {
        db::Query q(*s.s, QString::fromUtf8(sql::messages::BannerSayfasi));
        q.bind(QStringLiteral("KONUM"), QStringLiteral("L"));
        q.bind(QStringLiteral("IPOS"), ipos);
        db::RowSet r = q.open();
        sayfalar << r.rowCount();
        for (bool ok = r.first(); ok; ok = r.next())
            keyler << r.asInt(QStringLiteral("INCKEYNO"));
        for (const char* col : {"RESIM", "ARAMATEXT", "MARKA", "LINK", "ISLINK"})
            EXPECT_TRUE(r.hasColumn(QString::fromLatin1(col))) << col;
    }
    EXPECT_EQ(sayfalar, (QList<int>{10, 10, 2, 0}));
    // The keys gathered across all pages are in ascending order and their total equals the count,
    // so paging and counting select the same rows.
    EXPECT_TRUE(std::is_sorted(keyler.begin(), keyler.end()));
    EXPECT_EQ(keyler.size(), adet);

    // The footer pages get the same check with no position parameter: the first page holds at most
    // ten rows.
    db::Query f(*s.s, QString::fromUtf8(sql::messages::FooterSayisi));
    const int footer = f.open().value(0, 0).toInt();
    db::Query fp(*s.s, QString::fromUtf8(sql::messages::FooterSayfasi));
    fp.bind(QStringLiteral("IPOS"), 0);
    EXPECT_EQ(fp.open().rowCount(), std::min(footer, 10));
}

TEST(MesajProsedurleri, ReturnRequestGivesItsNumber)
{
    Sunucu s;
    // Registers a return request through the prepared procedure and reads the output @IADENO after
    // execute.
    auto iste = [&](bool plasiyer) {
        db::Query q = sql::prepare(*s.s, sql::orders::IadeIstekKaydet);
        q.setParameter(QStringLiteral("@CARIKOD"), QStringLiteral("C00001"));
        q.setParameter(QStringLiteral("@ROLE"), QStringLiteral("M"));
        // The customer case passes "1" and the name "Bayi"; the salesman passes his own code and a
        // null name.
        q.setParameter(QStringLiteral("@KULLID"), plasiyer ? QStringLiteral("PLS01") : QStringLiteral("1"));
        q.setParameter(QStringLiteral("@KULLISIM"), plasiyer ? QString() : QStringLiteral("Bayi"));
        q.setParameter(QStringLiteral("@PLASIYERMI"), plasiyer);
        q.execute();
        return q.parameter(QStringLiteral("@IADENO")).toInt();
    };
    const int a = iste(false);
    const int b = iste(true);
    EXPECT_GT(a, 0);
    // Consecutive requests get consecutive numbers.
    EXPECT_EQ(b, a + 1);
    // The salesman flag passed as true is stored as 1 beside the salesman's code.
    EXPECT_EQ(s.db.scalar(QStringLiteral("SELECT KULLID || '/' || PLASIYERMI FROM TB_IADEISTEK WHERE IADENO = %1").arg(b)),
              QStringLiteral("PLS01/1"));
}
