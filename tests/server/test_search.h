/*
 * Builds the product search call and seeds test products for the search tests. Kriter holds every
 * criterion the search binds, defaulting to customer C00001 with all flags false. ara binds each
 * field to its named parameter of the query text built for a procedure and opens it; metinle runs
 * it with only the text set. kodlar and satirOf read the stok_kodu column of the returned rows.
 * ekle and bakiye write stock and balance rows with literal SQL through TestDatabase rather than
 * through a session.
 */
#pragma once
// Shared by the product search tests: the search call exactly as the client sends it, and products
// seeded into a fresh reference database (through the same tables and triggers every writer uses).
#include "common/QtPrinters.h"
#include "common/TestDatabase.h"
#include "core/sql/Search.h"
#include "db/Query.h"
#include "db/RowSet.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace searchtest {

// Each QString field is bound by ara as it stands, empty strings included, so whether an empty
// field restricts the result is decided by the query text, not here.
struct Kriter {
    QString metin, marka, cari = QStringLiteral("C00001"), anaGrup, altGrup1, altGrup2, aracMarka, aracModel, muadil,
                          tamamlayici, stokDurum;
    bool kmp = false, yeni = false, plasiyer = false;
};

// The query text comes from sql::search::qryListeText for the given procedure (ap_Liste by
// default), and all fourteen parameters are bound on every call whether or not the test sets them.
inline db::RowSet ara(db::Session& s, const Kriter& k, const QString& procedure = QStringLiteral("ap_Liste"))
{
    db::Query q(s, sql::search::qryListeText(procedure));
    q.bind("METIN", k.metin);
    q.bind("MARKA", k.marka);
    q.bind("CARIKOD", k.cari);
    q.bind("ANAGRUP", k.anaGrup);
    q.bind("ALTGRUP1", k.altGrup1);
    q.bind("ALTGRUP2", k.altGrup2);
    q.bind("ARACMARKA", k.aracMarka);
    q.bind("ARACMODEL", k.aracModel);
    q.bind("MUADIL", k.muadil);
    q.bind("TAMAMLAYICI", k.tamamlayici);
    q.bind("STOKDURUM", k.stokDurum);
    q.bind("KMP", k.kmp);
    q.bind("YENI", k.yeni);
    q.bind("ISPLASIYER", k.plasiyer);
    return q.open();
}

inline db::RowSet metinle(db::Session& s, const QString& metin)
{
    Kriter k;
    k.metin = metin;
    return ara(s, k);
}

inline QStringList kodlar(const db::RowSet& r)
{
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.value(i, QStringLiteral("stok_kodu")).toString();
    return out;
}

// Returns the index of the first row whose stok_kodu equals kod, or -1 when none does, so callers
// must check at >= 0 before comparing against a row limit.
inline int satirOf(const db::RowSet& r, const QString& kod)
{
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.value(i, QStringLiteral("stok_kodu")).toString() == kod)
            return i;
    return -1;
}

// A product of the test, written the way the stock table is filled (triggers index it).
struct Urun {
    // With these defaults a product given only a code and a name falls under main category FR and
    // sub-category FR01 and supplier TESTMARKA.
    QString kod, ad, marka = QStringLiteral("TESTMARKA"), uretici, grup = QStringLiteral("FR"), kod1 = QStringLiteral("FR01");
    double fiyat = 100;
    int muadil = 0;
    QString tedarik = {}; // TEDARIK_DURUMU
    double asgari = 0;    // critical level
    int kampanya = 0;
    double kmpFiat = 0, kmpOran = 0;
};

inline void ekle(TestDatabase& tdb, const Urun& u)
{
    // Quotes a text as an SQL literal, doubling each single quote: O'REILLY-1 becomes
    // 'O''REILLY-1'.
    auto q = [](const QString& s) { return QStringLiteral("'%1'").arg(QString(s).replace('\'', "''")); };
    // Deleting first means the insert that follows leaves exactly one stock row with this code.
    tdb.exec(QStringLiteral("DELETE FROM TB_STOKSABIT WHERE STOK_KODU = %1").arg(q(u.kod)));
    // uretici fills both URETICI_KODU and ORJINAL_KOD (%4 appears twice), and KOD_2 is always
    // 'BNK'; numbers go in through QString::arg without quotes.
    tdb.exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, URETICI_KODU, ORJINAL_KOD, GRUP_KODU,"
                            " KOD_1, KOD_2, SATIS_FIAT1, MUADILID, TEDARIK_DURUMU, ASGARI_STOK, KAMPANYA, KMP_FIAT, KMP_ORAN)"
                            " VALUES (%1, %2, %3, %4, %4, %5, %6, 'BNK', %7, %8, %9, %10, %11, %12, %13)")
                 .arg(q(u.kod), q(u.ad), q(u.marka), q(u.uretici), q(u.grup), q(u.kod1))
                 .arg(u.fiyat)
                 .arg(u.muadil)
                 .arg(q(u.tedarik))
                 .arg(u.asgari)
                 .arg(u.kampanya)
                 .arg(u.kmpFiat)
                 .arg(u.kmpOran));
}

// Sets the product's warehouse balances (opening balances, no movements).
inline void bakiye(TestDatabase& tdb, const QString& kod, double d1, double d2 = 0, double d3 = 0)
{
    // When d2 and d3 are left out only the first warehouse gets a balance: bakiye(tdb, kod, 50)
    // writes 50, 0, 0.
    tdb.exec(QStringLiteral("INSERT OR REPLACE INTO TB_STOKBAKIYE (STOK_KODU, DEVIR1, DEVIR2, DEVIR3) VALUES ('%1', %2, %3, %4)")
                 .arg(kod)
                 .arg(d1)
                 .arg(d2)
                 .arg(d3));
}

} // namespace searchtest
