// The product search (ap_Liste, ap_ListeNew), the lists of the search panel and the look-ups behind
// the result grid's hints.
#include "db/TurkishCase.h"
#include "server/Procedures.h"
#include "server/SearchIndex.h"
#include "server/SearchText.h"
#include "server/SqlText.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <sqlite3.h>
#include <algorithm>
#include <cstring>

namespace server {

namespace {

QString textOf(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

// A product found by step 1 and what orders it; texts are kept in one buffer (offset, length).
struct Kept {
    quint32 at = 0;
    quint32 size = 0;
    bool null = true;
};
struct Hit {
    qint64 id;
    int rank;
    Kept state, code;
};

Kept keep(sqlite3_stmt* st, int col, QByteArray& buffer)
{
    Kept k;
    if (sqlite3_column_type(st, col) == SQLITE_NULL)
        return k;
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    k.size = quint32(sqlite3_column_bytes(st, col));
    k.at = quint32(buffer.size());
    k.null = false;
    buffer.append(t, qsizetype(k.size));
    return k;
}

// As ORDER BY compares texts: NULL first, then bytes (binary) or the Turkish collation.
int compareKept(const char* base, const Kept& a, const Kept& b, bool collate)
{
    if (a.null || b.null)
        return int(!a.null) - int(!b.null);
    if (collate)
        return db::turkishCompare(base + a.at, a.size, base + b.at, b.size);
    const int c = memcmp(base + a.at, base + b.at, std::min(a.size, b.size));
    return c ? c : a.size < b.size ? -1 : a.size > b.size ? 1 : 0;
}

// One cell of the statement's current row, with the type SQLite gives it.
void addCell(sqlite3_stmt* st, int col, db::RowSet& out)
{
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER: out.addInt(sqlite3_column_int64(st, col)); break;
    case SQLITE_FLOAT: out.addDouble(sqlite3_column_double(st, col)); break;
    case SQLITE_TEXT:
        out.addText(reinterpret_cast<const char*>(sqlite3_column_text(st, col)), sqlite3_column_bytes(st, col));
        break;
    case SQLITE_BLOB:
        out.addBlob(static_cast<const char*>(sqlite3_column_blob(st, col)), sqlite3_column_bytes(st, col));
        break;
    default: out.addNull();
    }
}

// Builds one statement from fixed pieces; every value goes in as a numbered parameter.
class Statement {
public:
    QString param(const QVariant& v)
    {
        args_.push_back(v);
        return QStringLiteral("?%1").arg(args_.size());
    }
    std::vector<QVariant>& args() { return args_; }

private:
    std::vector<QVariant> args_;
};

QString jsonList(const QStringList& values)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(values)).toJson(QJsonDocument::Compact));
}

// The status items of the search panel and the state they select.
QString stateOfItem(const QString& item)
{
    static const QHash<QString, QString> map = {
        {QStringLiteral("S1"), QStringLiteral("1VAR")}, {QStringLiteral("S2"), QStringLiteral("2KRT")},
        {QStringLiteral("S3"), QStringLiteral("3YOL")}, {QStringLiteral("S4"), QStringLiteral("4SU")},
        {QStringLiteral("S5"), QStringLiteral("5YOK")}, {QStringLiteral("S6"), QStringLiteral("3ARA")},
        {QStringLiteral("S7"), QStringLiteral("3MAL")}, {QStringLiteral("S8"), QStringLiteral("3TOP")}};
    return map.value(item.trimmed().toUpper());
}

struct Terms {
    double rates[7] = {0, 0, 0, 0, 0, 0, 0};
    double priceFactor = 1; // kl_carpan: the customer's own selling price over net cost with VAT
};

Terms termsOf(db::NativeConnection& db, const QString& customer)
{
    Terms t;
    const db::RowSet r = db.select(
        "SELECT IFNULL(k.ORAN1, 0), IFNULL(k.ORAN2, 0), IFNULL(k.ORAN3, 0), IFNULL(k.ORAN4, 0), IFNULL(k.ORAN5, 0),"
        " IFNULL(k.ORAN6, 0), IFNULL(k.ORAN7, 0), IFNULL(c.kl_carpan, 1)"
        " FROM TB_CARISABIT c LEFT JOIN TB_KOSUL k ON k.KOSUL_KODU = c.KOSUL_KODU WHERE c.CARI_KOD = ?",
        {customer});
    if (!r.isEmpty()) {
        for (int i = 0; i < 7; ++i)
            t.rates[i] = r.value(0, i).toDouble();
        const double f = r.value(0, 7).toDouble();
        t.priceFactor = f > 0 ? f : 1;
    }
    return t;
}

// Main-category values a category pattern ("FR%") selects.
QStringList categoriesOf(db::NativeConnection& db, const QString& pattern)
{
    QStringList out;
    const db::RowSet r = db.select("SELECT KOD FROM TB_ANAGRUP WHERE KOD LIKE ?", {pattern});
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.value(i, 0).toString();
    return out;
}

// Supplier names a typed supplier text selects: the name itself, or, when it names no supplier,
// every supplier whose name holds it anywhere (from three characters on; a shorter text: at the
// start of the name or of one of its words).
QStringList suppliersOf(db::NativeConnection& db, const QString& text)
{
    const QString key = search::compact(text);
    QStringList exact, part;
    const db::RowSet r = db.select("SELECT MARKA FROM TB_MARKA");
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString m = r.value(i, 0).toString();
        const QString k = search::compact(m);
        if (k == key) {
            exact << m;
        } else if (!key.isEmpty()) {
            bool found = key.size() >= 3 ? k.contains(key) : k.startsWith(key);
            for (const QString& w : search::words(m))
                found = found || w.startsWith(key);
            if (found)
                part << m;
        }
    }
    QStringList out = exact.isEmpty() ? part : exact;
    out << text;
    return out;
}

search::RobotWords robotWords(db::NativeConnection& db)
{
    search::RobotWords w;
    const db::RowSet r = db.select("SELECT d_kelime, y_kelime FROM tb_robot");
    for (int i = 0; i < r.rowCount(); ++i)
        w.add(r.value(i, 0).toString(), r.value(i, 1).toString());
    return w;
}

// Words of the suppliers a criterion selects, as a condition on the inside index (each a whole
// word): it narrows the candidates before the exact supplier filter, which stays.
QString supplierMatch(const QStringList& suppliers)
{
    QStringList any;
    for (const QString& m : suppliers) {
        const QStringList w = search::words(m);
        if (w.isEmpty())
            return QString();
        QStringList all;
        for (const QString& x : w)
            all << QStringLiteral("METIN : \" %1 \"").arg(x);
        any << QLatin1Char('(') + all.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }
    return any.isEmpty() ? QString() : QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Step 1: which products, in which order (a narrow sort). Step 2: their rows, read in that order.
void runSearch(db::ProcCall& c, bool catalogue)
{
    const QString metin = textOf(c.arg(0));
    const QString marka = textOf(c.arg(1)).trimmed();
    const QString cari = textOf(c.arg(2)).trimmed();
    const QString anaGrup = textOf(c.arg(3)).trimmed();
    const QString altGrup1 = textOf(c.arg(4)).trimmed();
    const QString altGrup2 = textOf(c.arg(5)).trimmed();
    const QString aracMarka = textOf(c.arg(6)).trimmed();
    const QString aracModel = textOf(c.arg(7)).trimmed();
    const QString muadil = textOf(c.arg(8)).trimmed();
    const QString tamamlayici = textOf(c.arg(9)).trimmed();
    const QString stokDurum = textOf(c.arg(10));
    const bool kmp = c.arg(11).toBool();
    const bool yeni = c.arg(12).toBool();
    // ISPLASIYER (13): salesmen get the same rows; what differs for them is in the hint look-ups.

    db::NativeConnection& db = c.db();
    Statement pick;
    QStringList where, matches;
    bool nothing = false; // a criterion that can match no product
    bool criteria = false;

    // ---- the criteria --------------------------------------------------------------------------
    search::TextQuery text;
    if (!metin.trimmed().isEmpty()) {
        text = search::buildQuery(metin, robotWords(db));
        if (!text.match.isEmpty()) {
            criteria = true;
            matches << text.match;
        }
    }
    if (!marka.isEmpty()) {
        criteria = true;
        const QStringList suppliers = suppliersOf(db, marka);
        // the summary's copy: the wide stock rows need not be read for it
        where << QStringLiteral("o.MARKA IN (SELECT value FROM json_each(%1))").arg(pick.param(jsonList(suppliers)));
        const QString narrow = supplierMatch(suppliers);
        if (!matches.isEmpty() && !narrow.isEmpty())
            matches << narrow;
    }
    if (!anaGrup.isEmpty() && anaGrup != QLatin1String("%")) {
        criteria = true;
        QStringList cats = categoriesOf(db, anaGrup);
        const bool pattern = anaGrup.contains(QLatin1Char('%')) || anaGrup.contains(QLatin1Char('_'));
        if (cats.isEmpty() && !pattern) {
            // not a category: an original code, as firm layouts that send one in its place mean it
            const QString key = search::compact(anaGrup);
            if (key.isEmpty())
                nothing = true;
            else
                matches << search::insideCode(key);
        } else {
            if (!pattern)
                cats << anaGrup;
            if (cats.isEmpty())
                nothing = true;
            else
                where << QStringLiteral("s.GRUP_KODU IN (SELECT value FROM json_each(%1))").arg(pick.param(jsonList(cats)));
        }
    }
    // "E" in either sub-category criterion asks for the opportunity products.
    for (const auto& [value, column] : {std::pair{altGrup1, "KOD_1"}, std::pair{altGrup2, "KOD_2"}}) {
        if (value.isEmpty())
            continue;
        criteria = true;
        if (value == QLatin1String("E"))
            where << QStringLiteral("s.FIRSAT = 1");
        else
            where << QStringLiteral("s.%1 = %2").arg(QLatin1String(column), pick.param(value));
    }
    if (!aracMarka.isEmpty() || !aracModel.isEmpty()) {
        criteria = true;
        QStringList fit;
        if (!aracMarka.isEmpty())
            fit << QStringLiteral("MARKA = %1").arg(pick.param(aracMarka));
        if (!aracModel.isEmpty())
            fit << QStringLiteral("MODEL = %1").arg(pick.param(aracModel));
        where << QStringLiteral("s.STOK_KODU IN (SELECT STOK_KODU FROM TB_STOKARAC WHERE %1)").arg(fit.join(QStringLiteral(" AND ")));
    }
    if (!muadil.isEmpty()) {
        criteria = true;
        bool ok = false;
        const qint64 id = muadil.toLongLong(&ok);
        if (!ok || id <= 0)
            nothing = true; // group 0 is "no group"
        else
            where << QStringLiteral("s.MUADILID = %1").arg(pick.param(id));
    }
    if (!tamamlayici.isEmpty()) {
        criteria = true;
        const std::optional<QStringList> codes = search::parseCodeList(tamamlayici);
        if (!codes)
            c.raise(QStringLiteral("Tamamlayıcı ürün listesi geçersiz: parantez içinde, virgülle ayrılmış ve tek tırnaklı"
                                   " stok kodları bekleniyor."));
        if (codes->isEmpty())
            nothing = true;
        else
            where << QStringLiteral("s.STOK_KODU IN (SELECT value FROM json_each(%1))").arg(pick.param(jsonList(*codes)));
    }
    // The blank item of the list is a criterion without a restriction: alone it lists everything
    // else the criteria allow. The state compared is the product's over all warehouses.
    if (!stokDurum.isEmpty()) {
        criteria = true;
        if (!stokDurum.trimmed().isEmpty()) {
            const QString wantedState = stateOfItem(stokDurum);
            if (wantedState.isEmpty())
                nothing = true; // an item this search does not know selects no state
            else
                where << QStringLiteral("o.DURUM = %1").arg(pick.param(wantedState));
        }
    }
    if (kmp) {
        criteria = true;
        where << QStringLiteral("s.KAMPANYA > 0");
    }
    if (yeni) {
        criteria = true;
        where << QStringLiteral("s.YENI = 1");
    }

    // ---- step 1: the products in order ---------------------------------------------------------
    QString ids = QStringLiteral("[]");
    if (criteria && !nothing) {
        QString from;
        // the stock rows are wide: read them here only when a criterion needs them
        bool stock = false;
        for (const QString& w : where)
            stock = stock || w.startsWith(QLatin1String("s."));
        if (!matches.isEmpty()) {
            from = stock ? QStringLiteral("TB_STOKARAMAIC h JOIN TB_STOKOZET o ON o.ID = h.rowid"
                                          " JOIN TB_STOKSABIT s ON s.rowid = h.rowid")
                         : QStringLiteral("TB_STOKARAMAIC h JOIN TB_STOKOZET o ON o.ID = h.rowid");
            where.prepend(QStringLiteral("TB_STOKARAMAIC MATCH %1").arg(pick.param(matches.join(QStringLiteral(" AND ")))));
        } else {
            from = stock ? QStringLiteral("TB_STOKSABIT s JOIN TB_STOKOZET o ON o.ID = s.rowid")
                         : QStringLiteral("TB_STOKOZET o");
        }
        if (where.isEmpty())
            where << QStringLiteral("1");
        // How well a product matches the quick text (lower is better): its own code is the text,
        // another of its codes is, its own code starts with the text, another code does (these when
        // some code starts with it at all); then every word whole, every word at the start of a
        // word or code, the text inside a code, anything else the inside index found.
        QString rank = QStringLiteral("0");
        if (!text.match.isEmpty()) {
            QString tiers, key;
            if (!text.codeKey.isEmpty()
                && !db.select("SELECT 1 FROM TB_STOKARAMA WHERE TB_STOKARAMA MATCH ? LIMIT 1",
                              {QStringLiteral("KOD : \"%1\"*").arg(text.codeKey)})
                        .isEmpty()) {
                key = pick.param(text.codeKey);
                const QString keyLen = pick.param(int(text.codeKey.size()));
                tiers += QStringLiteral(
                             " WHEN o.KOD = %1 OR substr(o.KOD, 1, %2 + 1) = %1 || ' ' THEN 0"
                             " WHEN instr(' ' || o.KOD || ' ', ' ' || %1 || ' ') > 0 THEN 1"
                             " WHEN substr(o.KOD, 1, %2) = %1 THEN 2 WHEN instr(' ' || o.KOD, ' ' || %1) > 0 THEN 3")
                             .arg(key, keyLen);
            }
            tiers += QStringLiteral(" WHEN o.ID IN (SELECT rowid FROM TB_STOKARAMA WHERE TB_STOKARAMA MATCH %1) THEN 4"
                                    " WHEN o.ID IN (SELECT rowid FROM TB_STOKARAMA WHERE TB_STOKARAMA MATCH %2) THEN 5")
                         .arg(pick.param(text.whole), pick.param(text.starts));
            if (text.codeKey.size() >= 3)
                tiers += QStringLiteral(" WHEN instr(o.KOD, %1) > 0 THEN 6").arg(key.isEmpty() ? pick.param(text.codeKey) : key);
            rank = QStringLiteral("CASE%1 ELSE 7 END").arg(tiers);
        }
        // Ordered here rather than by SQL: the database's sorter costs more than the rest of this
        // step on a broad search. Same order: rank, state (binary), code (the collation).
        std::vector<Hit> hits;
        QByteArray keys;
        const db::NativeConnection::Reader collect = [&](sqlite3_stmt* st, db::RowSet&) {
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                Hit h;
                h.id = sqlite3_column_int64(st, 0);
                h.rank = sqlite3_column_int(st, 1);
                h.state = keep(st, 2, keys);
                h.code = keep(st, 3, keys);
                hits.push_back(h);
            }
            return rc;
        };
        db.select(QStringLiteral("SELECT o.ID, %3, o.DURUM, o.STOK_KODU FROM %1 WHERE %2")
                      .arg(from, where.join(QStringLiteral(" AND ")), rank),
                  pick.args(), collect);
        const char* base = keys.constData();
        std::stable_sort(hits.begin(), hits.end(), [base](const Hit& a, const Hit& b) {
            if (a.rank != b.rank)
                return a.rank < b.rank;
            if (const int c = compareKept(base, a.state, b.state, false))
                return c < 0;
            return compareKept(base, a.code, b.code, true) < 0;
        });
        QByteArray list;
        list.reserve(qsizetype(hits.size()) * 8 + 2);
        list += '[';
        for (size_t i = 0; i < hits.size(); ++i) {
            if (i)
                list += ',';
            list += QByteArray::number(hits[i].id);
        }
        list += ']';
        ids = QString::fromLatin1(list);
    }

    // ---- step 2: the rows, for this customer ---------------------------------------------------
    Statement rows;
    const QDate today = c.now().date();
    const QString pCari = rows.param(cari);
    const QString pThisYear = rows.param(sqlDate(QDate(today.year(), 1, 1)));
    const QString pLastYear = rows.param(sqlDate(QDate(today.year() - 1, 1, 1)));
    const QString pNextYear = rows.param(sqlDate(QDate(today.year() + 1, 1, 1)));
    const QString pIds = rows.param(ids);
    const Terms terms = termsOf(db, cari);
    double others = 1, general = 1;
    for (int i = 0; i < 7; ++i) {
        if (i != 4)
            others *= 1 - terms.rates[i] / 100.0;
        if (i < 3)
            general *= 1 - terms.rates[i] / 100.0;
    }
    // ref_kurus rounds to kuruş: SQL's ROUND goes through text and costs more than the rest of a row
    const QString net = QStringLiteral(
        "CASE WHEN o.KAMPANYA = 1 AND o.KMP_FIAT > 0 THEN o.KMP_FIAT"
        " ELSE ref_kurus(o.SATIS_FIAT1 * %1 * (1 - (CASE WHEN o.KAMPANYA = 2 THEN o.KMP_ORAN ELSE %2 END) / 100.0)) END")
                            .arg(rows.param(others), rows.param(terms.rates[4]));
    const QString netVat = QStringLiteral("ref_kurus((%1) * (1 + o.KDV_ORANI / 100.0))").arg(net);
    // the currencies are a handful of rows: a CASE over them costs less than a join per row
    QString currency = QStringLiteral("CASE o.DOV_TIPI");
    const db::RowSet currencies = db.select("SELECT DOVIZ_ID, IFNULL(DOVIZ_KODU, '') FROM TB_DOVIZ WHERE DOVIZ_ID > 0");
    for (int i = 0; i < currencies.rowCount(); ++i)
        currency += QStringLiteral(" WHEN %1 THEN %2")
                        .arg(rows.param(currencies.value(i, 0).toLongLong()), rows.param(currencies.value(i, 1).toString()));
    currency += QStringLiteral(" ELSE '' END");

    // The result's columns. `shape` is what the column is of the stock and summary rows (its type
    // follows the table's declared one); the cells that do not depend on the customer come packed
    // from the summary row (no `read`), the others are computed here for this customer.
    struct Column {
        const char* name;
        QString shape;
        QString read; // empty: packed
    };
    const QString customer = QStringLiteral("NULL");
    // the warehouse a stock column shows (the packed cells follow the same rule)
    const auto stock = [](int column, const char* what) {
        const int w = search::warehouseOfColumn(column);
        return QStringLiteral("o.%1%2").arg(QLatin1String(what), w ? QString::number(w) : QString());
    };
    std::vector<Column> cols = {
        {"IMG", "o.IMG", "o.IMG"},
        {"stok_kodu", "s.STOK_KODU", {}},
        {"stok_adi", "s.STOK_ADI", {}},
        {"STOKNOT", "o.STOKNOT", "o.STOKNOT"},
        {"uretici_kodu", "s.URETICI_KODU", {}},
        {"Marka", "s.MARKA", {}},
        {"ACIKLAMA", "s.ACIKLAMA", {}},
        {"ACIKLAMA1", "s.ACIKLAMA1", {}},
        {"ACIKLAMA2", "s.ACIKLAMA2", {}},
        {"STOKICON", customer,
         "CASE WHEN a.BU THEN '1' ELSE '' END || CASE WHEN a.GECEN THEN '2' ELSE '' END"
         " || CASE WHEN m.N > 0 THEN '3' ELSE '' END || CASE WHEN o.SEPET > IFNULL(m.N, 0) THEN '4' ELSE '' END"},
        {"arac_marka", "s.ARAC_MARKA", {}},
        {"muadil", "o.MUADIL", "o.MUADIL"},
        {"muadil_kod", "CAST(s.MUADILID AS TEXT)", {}},
        {"tamamlayici", "o.TAMAMLAYICI", "o.TAMAMLAYICI"},
        {"KMP_ACIKLAMA", "(s.KAMPANYA > 0)", {}},
        {"olcu_br1", "s.OLCU_BR1", {}},
        {"br1_payda", "s.BR1_PAYDA", {}},
        {"br2_payda", "s.BR2_PAYDA", {}},
        {"stok_durum", stock(0, "DURUM"), {}},
        {"stok_durum1", stock(1, "DURUM"), {}},
        {"stok_durum2", stock(2, "DURUM"), {}},
        {"stok_durum3", stock(3, "DURUM"), {}},
        {"TSTOKDURUM", "s.TSTOKDURUM", {}},
        {"GIRISMIK", "o.GIRIS", {}},
        {"CIKISMIK", "o.CIKIS", {}},
        {"stok_bakiye", stock(0, "BAKIYE"), {}},
        {"stok_bakiye1", stock(1, "BAKIYE"), {}},
        {"stok_bakiye2", stock(2, "BAKIYE"), {}},
        {"stok_bakiye3", stock(3, "BAKIYE"), {}},
        {"KAMPANYA", "s.KAMPANYA", {}},
        {"DOV_FIAT", "s.DOV_FIAT", {}},
        {"DOVIZ_ACIKLAMA", customer, currency},
        {"LISTE_FIAT", "s.SATIS_FIAT1", {}},
        {"STOKPUAN", "s.PUAN", {}},
        {"STOKPUANDEGER", "s.PUAN * s.BR1_PAYDA", {}},
    };
    for (int i = 0; i < 4; ++i)
        cols.push_back({nullptr, customer, rows.param(terms.rates[i])});
    cols[cols.size() - 4].name = "oran1";
    cols[cols.size() - 3].name = "oran2";
    cols[cols.size() - 2].name = "oran3";
    cols[cols.size() - 1].name = "oran4";
    cols.push_back({"ORAN5", customer,
                    QStringLiteral("CASE WHEN o.KAMPANYA = 2 THEN o.KMP_ORAN ELSE %1 END").arg(rows.param(terms.rates[4]))});
    cols.push_back({"ORAN6", customer, rows.param(terms.rates[5])});
    cols.push_back({"ORAN7", customer, rows.param(terms.rates[6])});
    cols.push_back({"netmaliyet", customer, net});
    cols.push_back({"KDVNETMALIYET", customer, netVat});
    cols.push_back({"sizin_fiat", customer, QStringLiteral("ref_kurus(%1 * %2)").arg(netVat, rows.param(terms.priceFactor))});
    cols.push_back({"ISKFIAT", customer, QStringLiteral("ref_kurus(o.SATIS_FIAT1 * %1)").arg(rows.param(general))});
    cols.push_back({"raf_kodu", "s.RAF_KODU", {}});
    cols.push_back({"RENK1",
                    "CASE WHEN s.FIRSAT = 1 THEN 3 WHEN s.YENI = 1 THEN 1"
                    " WHEN s.ONCEKI_FIAT > 0 AND s.ONCEKI_FIAT <> s.SATIS_FIAT1 THEN 2 ELSE 0 END",
                    {}});
    cols.push_back({"ORJINAL_KOD", "s.ORJINAL_KOD", {}});
    cols.push_back({"NETTOPLAM", customer, QStringLiteral("ref_kurus((%1) * o.BR1_PAYDA)").arg(net)});
    if (catalogue)
        cols.push_back({"STOK_IMG", customer,
                        "(SELECT BILGI FROM TBLEVRAK WHERE KOD = o.STOK_KODU ORDER BY"
                        " CASE WHEN upper(DOSYAADI) LIKE '%.JPG' OR upper(DOSYAADI) LIKE '%.JPEG' THEN 0 ELSE 1 END,"
                        " INCKEYNO LIMIT 1)"});

    // what is read per row: packed cells in runs, the others by their place in the statement
    QStringList shape, read = {QStringLiteral("o.SATIR")}, packed;
    std::vector<int> plan; // > 0: that many packed cells; <= 0: statement column -n
    for (const Column& col : cols) {
        shape << QStringLiteral("%1 AS %2").arg(col.shape, QLatin1String(col.name));
        if (col.read.isEmpty()) {
            packed << QLatin1String(col.name);
            if (plan.empty() || plan.back() <= 0)
                plan.push_back(0);
            ++plan.back();
        } else {
            plan.push_back(-int(read.size()));
            read << col.read;
        }
    }
    if (packed != search::packedColumns())
        c.raise(QStringLiteral("Ürün özeti bu sürümün arama satırıyla uyuşmuyor: %1").arg(packed.join(QLatin1Char(','))));

    const QString sql =
        QStringLiteral(
            // this customer's purchases and basket lines, keyed like the rows (integer look-ups)
            "WITH alim AS (SELECT k.rowid AS ID, MAX(x.BU) AS BU, MAX(x.GECEN) AS GECEN FROM ("
            " SELECT STOK_KODU AS KOD, STHAR_TARIH >= %1 AS BU, STHAR_TARIH < %1 AS GECEN FROM TBLSTHAR"
            " WHERE STHAR_ACIKLAMA = %4 AND STHAR_TARIH >= %2 AND STHAR_TARIH < %3 AND STHAR_GCKOD = 'C'"
            " UNION ALL SELECT d.stok_kodu, t.tarih >= %1, t.tarih < %1 FROM TB_SIPARIS t"
            " JOIN tb_siparisdetay d ON d.siparis_no = t.siparis_no"
            " WHERE t.cari_kodu = %4 AND t.onaylanmis <> 'S' AND t.tarih >= %2 AND t.tarih < %3) x"
            " JOIN TB_STOKSABIT k ON k.STOK_KODU = x.KOD GROUP BY k.rowid),"
            " benim AS (SELECT k.rowid AS ID, COUNT(*) AS N FROM TB_SEPET b JOIN TB_STOKSABIT k ON k.STOK_KODU = b.stok_kodu"
            " WHERE b.cari_kodu = %4 GROUP BY k.rowid)"
            // CROSS JOIN keeps json_each the outer loop: the rows come out in the order of step 1;
            // the summary row carries all a row needs of the product
            " SELECT %5 FROM json_each(%6) j CROSS JOIN TB_STOKOZET o ON o.ID = j.value"
            " LEFT JOIN alim a ON a.ID = j.value"
            " LEFT JOIN benim m ON m.ID = j.value")
            .arg(pThisYear, pLastYear, pNextYear, pCari, read.join(QStringLiteral(", ")), pIds);
    // the result's columns, named and typed as the tables declare them
    db::RowSet result = db.select(QStringLiteral("SELECT %1 FROM TB_STOKSABIT s, TB_STOKOZET o LIMIT 0")
                                      .arg(shape.join(QStringLiteral(", "))));
    const db::NativeConnection::Reader fill = [&](sqlite3_stmt* st, db::RowSet& out) {
        out = std::move(result);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const char* p = static_cast<const char*>(sqlite3_column_blob(st, 0));
            const char* const end = p + sqlite3_column_bytes(st, 0);
            for (const int step : plan) {
                if (step > 0)
                    p = search::unpackCells(p, end, step, out);
                else
                    addCell(st, -step, out);
            }
            out.endRow();
        }
        return rc;
    };
    c.addResult(db.select(sql, rows.args(), fill));
}

} // namespace

void registerSearchProcedures(ProcedureRegistry& r)
{
    const std::vector<db::ParamDef> params = {
        in("@METIN", QMetaType::QString, 100),     in("@MARKA", QMetaType::QString, 50),
        in("@CARIKOD", QMetaType::QString, 35),    in("@ANAGRUP", QMetaType::QString, 50),
        in("@ALTGRUP1", QMetaType::QString, 50),   in("@ALTGRUP2", QMetaType::QString, 50),
        in("@ARACMARKA", QMetaType::QString, 50),  in("@ARACMODEL", QMetaType::QString, 50),
        in("@MUADIL", QMetaType::QString, 20),     in("@TAMAMLAYICI", QMetaType::QString, 4000),
        in("@STOKDURUM", QMetaType::QString, 10),  in("@KMP", QMetaType::Bool),
        in("@YENI", QMetaType::Bool),              in("@ISPLASIYER", QMetaType::Bool)};
    r.add("ap_Liste", params, [](db::ProcCall& c) { runSearch(c, false); });
    r.add("ap_ListeNew", params, [](db::ProcCall& c) { runSearch(c, true); });

    r.add("ap_AnaKategori", {}, [](db::ProcCall& c) {
        c.addResult(c.db().select("SELECT KOD, ACIKLAMA FROM TB_ANAGRUP ORDER BY ACIKLAMA, KOD"));
    });
    r.add("ap_AltKategori", {in("@KOD", QMetaType::QString, 50)}, [](db::ProcCall& c) {
        c.addResult(c.db().select("SELECT KOD, ACIKLAMA FROM TB_ALTGRUP WHERE ANA_KOD LIKE ? ORDER BY ACIKLAMA, KOD",
                                  {textOf(c.arg(0))}));
    });
    r.add("ap_AltKategori2", {}, [](db::ProcCall& c) {
        c.addResult(c.db().select("SELECT KOD, ACIKLAMA FROM TB_ALTGRUP2 ORDER BY ACIKLAMA, KOD"));
    });
    r.add("ap_AracMarka", {}, [](db::ProcCall& c) {
        c.addResult(c.db().select("SELECT MARKA FROM TB_ARACMARKA ORDER BY SIRA, MARKA"));
    });
    r.add("ap_AracModel", {in("@MARKA", QMetaType::QString, 50)}, [](db::ProcCall& c) {
        c.addResult(c.db().select("SELECT MODEL FROM TB_ARACMODEL WHERE MARKA = ? ORDER BY MODEL", {textOf(c.arg(0))}));
    });
    // Every supplier of the list and of the products, once.
    r.add("ap_Marka", {}, [](db::ProcCall& c) {
        c.addResult(c.db().select("SELECT MARKA FROM (SELECT MARKA FROM TB_MARKA UNION SELECT MARKA FROM TB_STOKSABIT)"
                                  " WHERE IFNULL(MARKA, '') <> '' ORDER BY MARKA"));
    });

    // Quantity of the product in other customers' baskets.
    r.add("ap_StokDigerSepetMiktar", {in("@STOKKODU", QMetaType::QString, 35), in("@CARIKODU", QMetaType::QString, 35)},
          [](db::ProcCall& c) {
              c.addResult(c.db().select("SELECT IFNULL(SUM(miktar), 0) AS MIKTAR FROM TB_SEPET"
                                        " WHERE stok_kodu = ? AND cari_kodu <> ?",
                                        {textOf(c.arg(0)), textOf(c.arg(1))}));
          });
    // The supplier's stock text; salesmen get the longer one with the delivery time.
    r.add("ap_TedarikciStokAciklama", {in("@STOKKODU", QMetaType::QString, 35), in("@PLASIYERMI", QMetaType::Bool)},
          [](db::ProcCall& c) {
              c.addResult(c.db().select(
                  "SELECT CASE WHEN ? THEN IFNULL(NULLIF(PLASIYER_ACIKLAMA, ''), ACIKLAMA) ELSE ACIKLAMA END AS ACIKLAMA"
                  " FROM TB_TEDARIKCISTOK WHERE STOK_KODU = ?",
                  {c.arg(1).toBool(), textOf(c.arg(0))}));
          });
    r.add("ap_GetStokBilgi", {in("@STOKKODU", QMetaType::QString, 35)}, [](db::ProcCall& c) {
        c.addResult(c.db().select("SELECT BILGI FROM TBLSTOKBIL WHERE STOK_KODU = ?", {textOf(c.arg(0))}));
    });
}

} // namespace server
