// The customer's account: printed statement (this year and the last), aging of the open debt,
// monthly debt, cheques and bills, BA/BS totals, points, the salesman's regional aging list; visits
// and collections with their analysis.
//
// Open debt is worked out one way for every procedure here: the customer's credits pay the debits
// in the order of their due dates (first due, first paid), and what is left of each debit is an open
// item. So the aging rows, the monthly debt, the regional buckets and the statement's balance all
// agree: the open items add up to debit - credit when that is positive, else to nothing.
#include "server/Procedures.h"
#include "server/SqlText.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>

namespace server {

namespace {

double money(double v)
{
    return std::round(v * 100.0) / 100.0;
}

QDate dateOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    return db::RowSet::parseDateTime(v.toString()).date();
}

// "NULL when empty": an empty salesman code means every salesman.
QVariant codeOrNull(const QVariant& v)
{
    return v.isValid() && !v.isNull() && !v.toString().trimmed().isEmpty() ? QVariant(v.toString().trimmed()) : QVariant();
}

struct OpenItem {
    QString belge, aciklama;
    QDate tarih, vade;
    double tutar = 0; // what is still open of the debit
};

struct Account {
    double borc = 0, alacak = 0;
    std::vector<OpenItem> items; // by due date
};

// Reads the movements of the customers the WHERE clause picks (on tblcahar h joined with
// TB_CARISABIT c) and settles each account first due, first paid.
std::map<QString, Account> openAccounts(db::NativeConnection& db, const QString& where, const std::vector<QVariant>& args)
{
    const db::RowSet rows = db.select(
        QStringLiteral("SELECT h.CARI_KOD, h.BELGE_NO, h.ACIKLAMA, h.TARIH, IFNULL(h.VADE_TARIHI, h.TARIH) AS VADE,"
                       " IFNULL(h.BORC, 0) AS BORC, IFNULL(h.ALACAK, 0) AS ALACAK"
                       " FROM tblcahar h JOIN TB_CARISABIT c ON c.CARI_KOD = h.CARI_KOD WHERE %1"
                       " ORDER BY h.CARI_KOD, IFNULL(h.VADE_TARIHI, h.TARIH), h.INCKEYNO")
            .arg(where),
        args);
    std::map<QString, Account> out;
    std::map<QString, double> credit;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QString cari = rows.value(i, 0).toString();
        Account& a = out[cari];
        const double borc = rows.value(i, 5).toDouble();
        const double alacak = rows.value(i, 6).toDouble();
        a.borc += borc;
        a.alacak += alacak;
        credit[cari] += alacak;
        if (borc > 0)
            a.items.push_back({rows.value(i, 1).toString(), rows.value(i, 2).toString(), dateOf(rows.value(i, 3)),
                               dateOf(rows.value(i, 4)), borc});
        else if (borc < 0)
            credit[cari] -= borc;
    }
    for (auto& [cari, a] : out) {
        double c = credit[cari];
        std::vector<OpenItem> open;
        for (OpenItem& it : a.items) {
            const double paid = std::min(c, it.tutar);
            c -= paid;
            it.tutar = money(it.tutar - paid);
            if (it.tutar > 0.004)
                open.push_back(it);
        }
        a.items = std::move(open);
    }
    return out;
}

Account openAccount(db::NativeConnection& db, const QString& cari)
{
    auto all = openAccounts(db, QStringLiteral("h.CARI_KOD = ?"), {cari});
    return all.count(cari) ? all[cari] : Account{};
}

// The customer's card for the report headers.
struct Card {
    bool found = false;
    QString isim, adres, il, ilce, tel, kosul, plasiyer, grubu;
    int vadeGunu = 0;
};

Card cardOf(db::NativeConnection& db, const QVariant& cari)
{
    const db::RowSet r = db.select(
        QStringLiteral("SELECT CARI_ISIM, ADRES1, IL, ILCE, TEL1, KOSUL_KODU, PLASIYER_KODU, GRUBU, VADE_GUNU"
                       " FROM TB_CARISABIT WHERE CARI_KOD = ?"),
        {cari});
    Card k;
    if (r.isEmpty())
        return k;
    auto t = [&](int col, int size) { return r.value(0, col).toString().left(size); };
    k.found = true;
    k.isim = t(0, 100);
    k.adres = t(1, 100);
    k.il = t(2, 30);
    k.ilce = t(3, 30);
    k.tel = t(4, 30);
    k.kosul = t(5, 12);
    k.plasiyer = t(6, 50);
    k.grubu = t(7, 50);
    k.vadeGunu = r.value(0, 8).toInt();
    return k;
}

void setCardOutputs(db::ProcCall& c, const Card& k)
{
    c.setOutput(QStringLiteral("@CARIISIM"), k.isim);
    c.setOutput(QStringLiteral("@CARIADRES"), k.adres);
    c.setOutput(QStringLiteral("@CARIL"), k.il);
    c.setOutput(QStringLiteral("@CARIILCE"), k.ilce);
    c.setOutput(QStringLiteral("@CARITEL"), k.tel);
}

std::vector<db::ParamDef> cardParams(bool withCondition)
{
    std::vector<db::ParamDef> p{out("@CARIISIM", QMetaType::QString, 100), out("@CARIADRES", QMetaType::QString, 100),
                                out("@CARIL", QMetaType::QString, 30), out("@CARIILCE", QMetaType::QString, 30),
                                out("@CARITEL", QMetaType::QString, 30)};
    if (withCondition)
        p.push_back(out("@CARIKOSULKOD", QMetaType::QString, 12));
    return p;
}

// Statement rows with the running balance, oldest first.
db::RowSet statementRows(db::NativeConnection& db, const QString& cari, const QString& from, const QString& to)
{
    return db.select(QStringLiteral("SELECT TARIH AS tarih, ACIKLAMA AS aciklama, BORC, ALACAK,"
                                    " ROUND(SUM(IFNULL(BORC, 0) - IFNULL(ALACAK, 0)) OVER (ORDER BY TARIH, INCKEYNO), 2)"
                                    " AS BAKIYE, BELGE_NO, VADE_TARIHI"
                                    " FROM tblcahar WHERE CARI_KOD = ? AND TARIH >= ? AND TARIH < ?"
                                    " ORDER BY TARIH, INCKEYNO"),
                     {cari, from, to});
}

// Aging of the open items: days past due (negative: not due yet), interest-days and the running
// total. The delay is the weighted average of the days; the acceptable payment date is the day
// on which paying everything at once equals paying each item on its due date.
struct Aging {
    db::RowSet rows;
    int gecikme = 0;
    QDate odemeVade;
};

Aging aging(const Account& a, const QDate& today, bool rnk)
{
    Aging g;
    if (rnk) {
        g.rows = db::RowSet();
        g.rows.addColumn(QStringLiteral("tarih"), db::RowSet::ColumnType::DateTime);
        g.rows.addColumn(QStringLiteral("fisno"), db::RowSet::ColumnType::Text);
        g.rows.addColumn(QStringLiteral("aciklama"), db::RowSet::ColumnType::Text);
        g.rows.addColumn(QStringLiteral("vade"), db::RowSet::ColumnType::DateTime);
        g.rows.addColumn(QStringLiteral("tutar"), db::RowSet::ColumnType::Double);
        g.rows.addColumn(QStringLiteral("gun"), db::RowSet::ColumnType::Int);
        g.rows.addColumn(QStringLiteral("TOPLAM"), db::RowSet::ColumnType::Double);
        g.rows.addColumn(QStringLiteral("ORTALAMA"), db::RowSet::ColumnType::Int);
        g.rows.addColumn(QStringLiteral("Kirmizimi"), db::RowSet::ColumnType::Bool);
    } else {
        g.rows.addColumn(QStringLiteral("FISNO"), db::RowSet::ColumnType::Text);
        g.rows.addColumn(QStringLiteral("ACIKLAMA"), db::RowSet::ColumnType::Text);
        g.rows.addColumn(QStringLiteral("VADE"), db::RowSet::ColumnType::DateTime);
        g.rows.addColumn(QStringLiteral("TUTAR"), db::RowSet::ColumnType::Double);
        g.rows.addColumn(QStringLiteral("ADAT"), db::RowSet::ColumnType::Double);
        g.rows.addColumn(QStringLiteral("GUN"), db::RowSet::ColumnType::Int);
        g.rows.addColumn(QStringLiteral("TOPLAM"), db::RowSet::ColumnType::Double);
        g.rows.addColumn(QStringLiteral("TARIH"), db::RowSet::ColumnType::DateTime);
    }
    double toplam = 0, adat = 0;
    for (const OpenItem& it : a.items) {
        const int gun = int(today.toJulianDay() - it.vade.toJulianDay());
        toplam = money(toplam + it.tutar);
        adat += it.tutar * gun;
        const QDateTime tarih(it.tarih, QTime(0, 0)), vade(it.vade, QTime(0, 0));
        if (rnk) {
            g.rows.appendRow({tarih, it.belge, it.aciklama.left(80), vade, it.tutar, gun, toplam,
                              int(std::lround(adat / toplam)), gun > 0});
        } else {
            g.rows.appendRow({it.belge, it.aciklama.left(80), vade, it.tutar, money(it.tutar * gun), gun, toplam, tarih});
        }
    }
    if (toplam > 0)
        g.gecikme = int(std::lround(adat / toplam));
    g.odemeVade = today.addDays(-g.gecikme);
    return g;
}

// The buckets of the regional list: days past due.
int bucketOf(int gun)
{
    if (gun <= 0)
        return 0; // "[-60..0]", and whatever falls due later still
    if (gun <= 15)
        return 1;
    if (gun <= 30)
        return 2;
    if (gun <= 45)
        return 3;
    if (gun <= 90)
        return 4;
    return 5;
}

QString yearStart(int year)
{
    return sqlDate(QDate(year, 1, 1));
}

} // namespace

void registerFinanceProcedures(ProcedureRegistry& r)
{
    // The printed statement: every movement with the running balance, the totals and the card.
    {
        std::vector<db::ParamDef> p{in("@CARIKOD", QMetaType::QString, 35), out("@TBORC", QMetaType::Double),
                                    out("@TALACAK", QMetaType::Double)};
        for (db::ParamDef& d : cardParams(false))
            p.push_back(d);
        r.add("ap_CariHareketDokumu", std::move(p), [](db::ProcCall& c) {
            const QString cari = c.arg(0).toString();
            // Bounds as date texts: a bare number would be compared as a number with the dates.
            c.addResult(statementRows(c.db(), cari, sqlDate(QDate(1, 1, 1)), sqlDate(QDate(9999, 12, 31))));
            const db::RowSet t = c.db().select(
                "SELECT IFNULL(SUM(BORC), 0), IFNULL(SUM(ALACAK), 0) FROM tblcahar WHERE CARI_KOD = ?", {cari});
            c.setOutput(QStringLiteral("@TBORC"), money(t.value(0, 0).toDouble()));
            c.setOutput(QStringLiteral("@TALACAK"), money(t.value(0, 1).toDouble()));
            setCardOutputs(c, cardOf(c.db(), cari));
        });
    }

    // Last calendar year's movements; the running balance starts at that year's first movement.
    r.add("ap_OncekiSeneCariHareket", {in("@CARIKOD", QMetaType::QString, 35)}, [](db::ProcCall& c) {
        const int year = c.now().date().year() - 1;
        c.addResult(statementRows(c.db(), c.arg(0).toString(), yearStart(year), yearStart(year + 1)));
    });
    r.add("ap_OncekiSeneCariToplam", {in("@CARIKOD", QMetaType::QString, 35)}, [](db::ProcCall& c) {
        const int year = c.now().date().year() - 1;
        c.addResult(c.db().select("SELECT ROUND(IFNULL(SUM(BORC), 0), 2) AS TBORC, ROUND(IFNULL(SUM(ALACAK), 0), 2) AS TALACAK"
                                  " FROM tblcahar WHERE CARI_KOD = ? AND TARIH >= ? AND TARIH < ?",
                                  {c.arg(0), yearStart(year), yearStart(year + 1)}));
    });

    // The aging report: the open items by due date.
    {
        std::vector<db::ParamDef> p{in("@CARIKOD", QMetaType::QString, 35), out("@GECIKMEGUN", QMetaType::Int),
                                    out("@ODEMEVADE", QMetaType::QDateTime)};
        for (db::ParamDef& d : cardParams(true))
            p.push_back(d);
        r.add("ap_GetYaslandirma", std::move(p), [](db::ProcCall& c) {
            const QString cari = c.arg(0).toString();
            const Aging g = aging(openAccount(c.db(), cari), c.now().date(), false);
            c.addResult(g.rows);
            const Card k = cardOf(c.db(), cari);
            c.setOutput(QStringLiteral("@GECIKMEGUN"), g.gecikme);
            c.setOutput(QStringLiteral("@ODEMEVADE"), QDateTime(g.odemeVade, QTime(0, 0)));
            setCardOutputs(c, k);
            c.setOutput(QStringLiteral("@CARIKOSULKOD"), k.kosul);
        });
    }

    // The aging page: as the report, with the running average delay, the overdue mark and the
    // card's spare fields (salesman, group, condition, payment term).
    {
        std::vector<db::ParamDef> p{in("@CARIKOD", QMetaType::QString, 35), out("@GECIKMEGUN", QMetaType::Int),
                                    out("@ODEMEVADE", QMetaType::QDateTime)};
        for (db::ParamDef& d : cardParams(true))
            p.push_back(d);
        for (const char* n : {"@KULL2S", "@KULL3S", "@KULL4S", "@KULL6S", "@KULL8S"})
            p.push_back(out(QString::fromLatin1(n), QMetaType::QString, 50));
        p.push_back(out("@KULL8N", QMetaType::Double));
        r.add("ap_GetYaslandirmaRNK", std::move(p), [](db::ProcCall& c) {
            const QString cari = c.arg(0).toString();
            const Aging g = aging(openAccount(c.db(), cari), c.now().date(), true);
            c.addResult(g.rows);
            const Card k = cardOf(c.db(), cari);
            c.setOutput(QStringLiteral("@GECIKMEGUN"), g.gecikme);
            c.setOutput(QStringLiteral("@ODEMEVADE"), QDateTime(g.odemeVade, QTime(0, 0)));
            setCardOutputs(c, k);
            c.setOutput(QStringLiteral("@CARIKOSULKOD"), k.kosul);
            c.setOutput(QStringLiteral("@KULL2S"), k.plasiyer);
            c.setOutput(QStringLiteral("@KULL3S"), k.grubu);
            c.setOutput(QStringLiteral("@KULL4S"), QString());
            c.setOutput(QStringLiteral("@KULL6S"), k.kosul);
            c.setOutput(QStringLiteral("@KULL8S"), QStringLiteral("VADE GÜNÜ"));
            c.setOutput(QStringLiteral("@KULL8N"), double(k.vadeGunu));
        });
    }

    // Open debt by the month it falls due.
    r.add("ap_GetAylikBorc", {in("@CARIKOD", QMetaType::QString, 35)}, [](db::ProcCall& c) {
        std::map<qint64, double> months; // first day's julian day -> open amount
        for (const OpenItem& it : openAccount(c.db(), c.arg(0).toString()).items)
            months[QDate(it.vade.year(), it.vade.month(), 1).toJulianDay()] += it.tutar;
        db::RowSet out({QStringLiteral("SURE"), QStringLiteral("BORCT")});
        for (const auto& [jd, sum] : months) {
            const QDate first = QDate::fromJulianDay(jd);
            out.appendRow({first.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
                               + first.addMonths(1).addDays(-1).toString(QStringLiteral("dd.MM.yyyy")),
                           money(sum)});
        }
        c.addResult(std::move(out));
    });

    // Cheques and bills of the customer still waiting.
    r.add("ap_CekSenet", {in("@CARIKOD", QMetaType::QString, 35)}, [](db::ProcCall& c) {
        c.addResult(c.db().select("SELECT EVRAK_TIPI, EVRAKNO, VADETARIH, ASIL_BORCLU, TUTAR, EVRAK_BILGI, SERINO,"
                                  " CIRO_TARIH, CIRO_ISIM FROM TB_CEKSENET WHERE CARI_KOD = ? AND DURUM = 'B'"
                                  " ORDER BY VADETARIH, INCKEYNO",
                                  {c.arg(0)}));
    });

    // BA/BS form totals of the last twelve months: per customer and month, the invoices the
    // distributor issued (BS) and the returns it received (BA), from the form threshold on.
    r.add("ap_BABS", {in("@CARIKOD", QMetaType::QString, 35)}, [](db::ProcCall& c) {
        const QDate today = c.now().date();
        const QString from = sqlDate(QDate(today.year(), today.month(), 1).addMonths(-11));
        const QVariant cari = codeOrNull(c.arg(0));
        c.addResult(c.db().select(
            "SELECT f.CARI_KODU, k.CARI_ISIM, k.VERGI_DAIRESI AS vergi_dairesi, k.VERGI_NO AS vergi_no,"
            " substr(f.TARIH, 1, 7) AS AY, COUNT(*) AS BELGE_ADEDI,"
            " CASE f.FTIRSIP WHEN '1' THEN 'BS' ELSE 'BA' END AS TIP,"
            " ROUND(SUM(f.GENELTOPLAM - f.KDV), 2) AS NETTOPLAM"
            " FROM TBLFATUIRS f JOIN TB_CARISABIT k ON k.CARI_KOD = f.CARI_KODU"
            " WHERE f.FTIRSIP IN ('1', '2') AND f.TARIH >= ? AND (? IS NULL OR f.CARI_KODU = ?)"
            " GROUP BY f.CARI_KODU, substr(f.TARIH, 1, 7), f.FTIRSIP HAVING SUM(f.GENELTOPLAM - f.KDV) >= 5000"
            " ORDER BY f.CARI_KODU, AY, TIP",
            {from, cari, cari}));
    });

    r.add("ap_Puan", {in("@CARIKOD", QMetaType::QString, 35)}, [](db::ProcCall& c) {
        c.addResult(c.db().select("SELECT TARIH, BELGE_NO, ACIKLAMA, PUAN FROM TB_PUAN WHERE CARI_KOD = ?"
                                  " ORDER BY TARIH, INCKEYNO",
                                  {c.arg(0)}));
    });

    // The salesman's customers (NULL: everyone's) with a balance, their open debt in buckets of
    // days past due.
    r.add("ap_BolgeYaslandirmaListesi", {in("@PLASIYERKODU", QMetaType::QString, 35)}, [](db::ProcCall& c) {
        const QVariant pls = codeOrNull(c.arg(0));
        const QDate today = c.now().date();
        auto accounts = openAccounts(c.db(), QStringLiteral("(? IS NULL OR c.PLASIYER_KODU = ?)"), {pls, pls});
        const db::RowSet cards = c.db().select(
            "SELECT c.CARI_KOD, IFNULL(p.ACIKLAMA, c.PLASIYER_KODU) AS KOD_ACIKLAMA, c.PLASIYER_KODU, c.IL, c.ILCE,"
            " c.CARI_ISIM, c.KOSUL_KODU, c.VADE_GUNU, c.CARI_DURUMU"
            " FROM TB_CARISABIT c LEFT JOIN TB_PLSKAYIT p ON p.KOD = c.PLASIYER_KODU"
            " WHERE (? IS NULL OR c.PLASIYER_KODU = ?) ORDER BY KOD_ACIKLAMA, c.IL, c.ILCE, c.CARI_KOD",
            {pls, pls});
        db::RowSet out;
        for (const char* n : {"KOD_ACIKLAMA", "PLASIYER_KODU", "IL", "ILCE", "CARI_KOD", "CARI_ISIM", "KOSUL_KODU"})
            out.addColumn(QString::fromLatin1(n), db::RowSet::ColumnType::Text);
        out.addColumn(QStringLiteral("VADE"), db::RowSet::ColumnType::Int);
        out.addColumn(QStringLiteral("BAKIYE"), db::RowSet::ColumnType::Double);
        out.addColumn(QStringLiteral("KILIT"), db::RowSet::ColumnType::Text);
        for (const char* n : {"S1", "S2", "S3", "S4", "S5", "S6"})
            out.addColumn(QString::fromLatin1(n), db::RowSet::ColumnType::Double);
        for (int i = 0; i < cards.rowCount(); ++i) {
            const auto it = accounts.find(cards.value(i, 0).toString());
            if (it == accounts.end())
                continue;
            const Account& a = it->second;
            const double bakiye = money(a.borc - a.alacak);
            if (std::abs(bakiye) < 0.005)
                continue;
            double s[6] = {0, 0, 0, 0, 0, 0};
            for (const OpenItem& o : a.items)
                s[bucketOf(int(today.toJulianDay() - o.vade.toJulianDay()))] += o.tutar;
            out.appendRow({cards.value(i, 1), cards.value(i, 2), cards.value(i, 3), cards.value(i, 4), cards.value(i, 0),
                           cards.value(i, 5), cards.value(i, 6), cards.value(i, 7), bakiye, cards.value(i, 8),
                           money(s[0]), money(s[1]), money(s[2]), money(s[3]), money(s[4]), money(s[5])});
        }
        c.addResult(std::move(out));
    });

    // Visits of the salesman's customers (NULL: everyone's) between two days, with what was
    // collected on each visit's day.
    r.add("ap_ZiyaretListesi",
          {in("@PLSKODU", QMetaType::QString, 35), in("@BAS", QMetaType::QDateTime), in("@BIT", QMetaType::QDateTime)},
          [](db::ProcCall& c) {
              const QVariant pls = codeOrNull(c.arg(0));
              const QDate bas = dateOf(c.arg(1)).isValid() ? dateOf(c.arg(1)) : QDate(1900, 1, 1);
              const QDate bit = dateOf(c.arg(2)).isValid() ? dateOf(c.arg(2)) : QDate(9999, 12, 31);
              c.addResult(c.db().select(
                  "SELECT c.PLASIYER_KODU, z.tarih AS TARIH, z.cari_kod AS CARI_KOD, c.CARI_ISIM, c.IL, c.ILCE,"
                  " ROUND(IFNULL((SELECT SUM(t.TL_MIKTAR) FROM TB_TAHSILATLISTESI t WHERE t.TL_CARIKOD = z.cari_kod"
                  "   AND substr(t.TL_TARIH, 1, 10) = substr(z.tarih, 1, 10)), 0), 2) AS TAHSILAT"
                  " FROM TB_ZIYARET z JOIN TB_CARISABIT c ON c.CARI_KOD = z.cari_kod"
                  " WHERE (? IS NULL OR c.PLASIYER_KODU = ?) AND z.tarih >= ? AND z.tarih < ?"
                  " ORDER BY z.tarih, c.PLASIYER_KODU, c.CARI_ISIM",
                  {pls, pls, sqlDate(bas), sqlDate(bit.addDays(1))}));
          });

    // Returns and each kind of collection as a percentage of the sales of this year's months
    // BAS..BIT, over the salesman's customers (NULL: everyone's).
    r.add("ap_PlsOdemeAnalizi",
          {in("@PLASIYERKODU", QMetaType::QString, 35), in("@BAS", QMetaType::Int), in("@BIT", QMetaType::Int)},
          [](db::ProcCall& c) {
              const QVariant pls = codeOrNull(c.arg(0));
              const int year = c.now().date().year();
              const int bas = std::clamp(c.arg(1).isValid() ? c.arg(1).toInt() : 1, 1, 12);
              const int bit = std::clamp(c.arg(2).isValid() ? c.arg(2).toInt() : 12, 1, 12);
              const QString from = sqlDate(QDate(year, bas, 1));
              const QString to = sqlDate(QDate(year, bit, 1).addMonths(1));
              const db::RowSet t = c.db().select(
                  "SELECT IFNULL(SUM(CASE WHEN h.HAREKET_TURU = 'B' THEN h.BORC END), 0),"
                  " IFNULL(SUM(CASE WHEN h.HAREKET_TURU = 'C' THEN h.ALACAK END), 0),"
                  " IFNULL(SUM(CASE WHEN h.HAREKET_TURU = 'E' THEN h.ALACAK END), 0),"
                  " IFNULL(SUM(CASE WHEN h.HAREKET_TURU = 'F' THEN h.ALACAK END), 0),"
                  " IFNULL(SUM(CASE WHEN h.HAREKET_TURU = 'D' THEN h.ALACAK END), 0),"
                  " IFNULL(SUM(CASE WHEN h.HAREKET_TURU = 'G' THEN h.ALACAK END), 0),"
                  " IFNULL(SUM(CASE WHEN h.HAREKET_TURU = 'K' THEN h.ALACAK END), 0)"
                  " FROM tblcahar h JOIN TB_CARISABIT c ON c.CARI_KOD = h.CARI_KOD"
                  " WHERE (? IS NULL OR c.PLASIYER_KODU = ?) AND h.TARIH >= ? AND h.TARIH < ?",
                  {pls, pls, from, to});
              const double satis = t.value(0, 0).toDouble();
              db::RowSet out({QStringLiteral("ISLEM"), QStringLiteral("MIKTAR")});
              const char* names[] = {"IADEYUZDE", "CEKODEMEYUZDE", "SENETODEMEYUZDE", "NAKITODEMEYUZDE",
                                     "HAVALEODEMEYUZDE", "KKARTIODEMEYUZDE"};
              for (int i = 0; i < 6; ++i)
                  out.appendRow({QString::fromLatin1(names[i]), satis > 0 ? money(t.value(0, i + 1).toDouble() * 100.0 / satis) : 0.0});
              c.addResult(std::move(out));
          });
}

} // namespace server
