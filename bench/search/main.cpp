// Product search timing at distributor size (scale 100: 300 000 products). For a fixed list of
// searches it prints the median time of
//   (a) the procedure alone: "EXEC ap_Liste ..." through db::Query, rows fetched;
//   (b) what the client does with it: the same query, the rows into a RowSetModel and the cells of
//       the first screen read;
//   (c) a baseline answering the same searches with plain LIKE '%text%' scans over the same tables
//       (quick text and supplier; categories and vehicles by their indexes, as the procedure does).
// Options: --data <file.db> (default: generated into the build folder), --runs N (default 7),
// --only <text> (the searches whose name contains it), --procedure-only (no client, no baseline).
#include "core/sql/Search.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "platform/Clock.h"
#include "server/DemoData.h"
#include "server/ReferenceDatabase.h"
#include "server/ReferenceEnvironment.h"
#include "server/Schema.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QDate kReferenceDate(2026, 12, 1);

struct Kriter {
    QString metin, marka, anaGrup, altGrup1, aracMarka, aracModel;
};

Kriter byText(const QString& metin, const QString& marka = {})
{
    Kriter k;
    k.metin = metin;
    k.marka = marka;
    return k;
}

Kriter byCategory(const QString& anaGrup, const QString& altGrup1)
{
    Kriter k;
    k.anaGrup = anaGrup;
    k.altGrup1 = altGrup1;
    return k;
}

Kriter byVehicle(const QString& make, const QString& model)
{
    Kriter k;
    k.aracMarka = make;
    k.aracModel = model;
    return k;
}

struct Search {
    QString name;
    Kriter k;
    bool text; // a quick-text search (the 20x goal applies)
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double timeMs(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

db::RowSet procedure(db::Session& s, const Kriter& k)
{
    db::Query q(s, sql::search::qryListe);
    q.bind("METIN", k.metin);
    q.bind("MARKA", k.marka);
    q.bind("CARIKOD", QStringLiteral("C00001"));
    q.bind("ANAGRUP", k.anaGrup);
    q.bind("ALTGRUP1", k.altGrup1);
    q.bind("ALTGRUP2", QString());
    q.bind("ARACMARKA", k.aracMarka);
    q.bind("ARACMODEL", k.aracModel);
    q.bind("MUADIL", QString());
    q.bind("TAMAMLAYICI", QString());
    q.bind("STOKDURUM", QString());
    q.bind("KMP", false);
    q.bind("YENI", false);
    q.bind("ISPLASIYER", false);
    return q.open();
}

int client(db::Session& s, const Kriter& k)
{
    db::RowSetModel model;
    model.setRowSet(procedure(s, k));
    // the first screen of the grid
    const int rows = std::min(model.rowCount(), 40);
    int cells = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            cells += model.data(model.index(r, c)).isValid() ? 1 : 0;
    volatile int sink = cells;
    (void)sink;
    return model.rowCount();
}

// The naive answer: every word somewhere in the code, name, supplier or codes, by LIKE '%word%'.
db::RowSet baseline(db::Session& s, const Kriter& k)
{
    QStringList where;
    std::vector<std::pair<QString, QVariant>> binds;
    const QStringList ws = k.metin.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < ws.size(); ++i) {
        const QString p = QStringLiteral(":W%1").arg(i);
        where << QStringLiteral("(s.STOK_KODU LIKE %1 OR s.STOK_ADI LIKE %1 OR s.MARKA LIKE %1 OR s.URETICI_KODU LIKE %1"
                                " OR s.ORJINAL_KOD LIKE %1 OR s.ONCEKI_KOD LIKE %1 OR EXISTS (SELECT 1 FROM TB_STOKOEM o"
                                " WHERE o.STOK_KODU = s.STOK_KODU AND o.OEM_KODU LIKE %1))")
                     .arg(p);
        binds.emplace_back(p.mid(1), QStringLiteral("%") + ws[i] + QStringLiteral("%"));
    }
    if (!k.marka.isEmpty()) {
        where << QStringLiteral("s.MARKA LIKE :MARKA");
        binds.emplace_back(QStringLiteral("MARKA"), QStringLiteral("%") + k.marka + QStringLiteral("%"));
    }
    if (!k.anaGrup.isEmpty()) {
        where << QStringLiteral("s.GRUP_KODU LIKE :ANAGRUP");
        binds.emplace_back(QStringLiteral("ANAGRUP"), k.anaGrup);
    }
    if (!k.altGrup1.isEmpty()) {
        where << QStringLiteral("s.KOD_1 = :ALTGRUP1");
        binds.emplace_back(QStringLiteral("ALTGRUP1"), k.altGrup1);
    }
    if (!k.aracMarka.isEmpty()) {
        where << QStringLiteral("s.STOK_KODU IN (SELECT STOK_KODU FROM TB_STOKARAC WHERE MARKA = :ARACMARKA"
                                " AND MODEL = :ARACMODEL)");
        binds.emplace_back(QStringLiteral("ARACMARKA"), k.aracMarka);
        binds.emplace_back(QStringLiteral("ARACMODEL"), k.aracModel);
    }
    db::Query q(s, QStringLiteral("SELECT s.*, b.DEVIR1 + b.GIRIS1 - b.CIKIS1 AS BAKIYE1, b.DEVIR2 + b.GIRIS2 - b.CIKIS2"
                                  " AS BAKIYE2, b.DEVIR3 + b.GIRIS3 - b.CIKIS3 AS BAKIYE3 FROM TB_STOKSABIT s"
                                  " LEFT JOIN TB_STOKBAKIYE b ON b.STOK_KODU = s.STOK_KODU WHERE %1 ORDER BY s.STOK_KODU")
                       .arg(where.join(QStringLiteral(" AND "))));
    for (const auto& [name, value] : binds)
        q.bind(name, value);
    return q.open();
}

QString firstOf(db::Session& s, const QString& sql)
{
    db::Query q(s, sql);
    const db::RowSet r = q.open();
    return r.isEmpty() ? QString() : r.value(0, 0).toString();
}

QString compactCode(QString c)
{
    c.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // the generator draws product pictures
    QGuiApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("data"), QStringLiteral("Scale-100 reference database."), QStringLiteral("file")});
    p.addOption({QStringLiteral("runs"), QStringLiteral("Timed runs per search."), QStringLiteral("N"), QStringLiteral("7")});
    p.addOption({QStringLiteral("only"), QStringLiteral("Only the searches whose name contains this text (for profiling)."),
                 QStringLiteral("text")});
    p.addOption({QStringLiteral("procedure-only"), QStringLiteral("Time the procedure alone (for profiling).")});
    p.process(app);
    const bool procedureOnly = p.isSet(QStringLiteral("procedure-only"));
    const QString only = p.value(QStringLiteral("only"));
    const int runs = std::max(1, p.value(QStringLiteral("runs")).toInt());

    QString data = p.value(QStringLiteral("data"));
    if (data.isEmpty()) {
        QDir().mkpath(QStringLiteral(LISTE_BENCH_DATA));
        data = QDir(QStringLiteral(LISTE_BENCH_DATA))
                   .filePath(QStringLiteral("search-s100-g%1-%2.db")
                                 .arg(server::kGeneratorVersion)
                                 .arg(QString::fromLatin1(server::schema::fingerprint())));
    }
    if (!server::ReferenceDatabase::isCurrent(data)) {
        std::printf("generating %s (scale 100) ...\n", qPrintable(data));
        std::fflush(stdout);
        server::DemoOptions o;
        o.scale = 100;
        o.referenceDate = kReferenceDate;
        const double ms = timeMs([&] { server::ReferenceDatabase::create(data, o); });
        std::printf("generated in %.0f s\n", ms / 1000);
    }

    auto clock = std::make_shared<liste::ManualClock>(QDateTime(kReferenceDate, QTime(10, 0)));
    auto env = std::make_shared<server::ReferenceEnvironment>(clock);
    db::Session s(env);
    s.setCommandTimeout(600);
    s.open(server::ReferenceDatabase::connectionString(data, QStringLiteral("C00001.t1.v1.0.0.1")));

    // Codes of this data, picked the same way on every run.
    const QString bosch = firstOf(s, "SELECT STOK_KODU FROM TB_STOKSABIT WHERE MARKA = 'BOSCH' AND STOK_KODU LIKE '0 986 %'"
                                     " ORDER BY STOK_KODU LIMIT 1 OFFSET 500");
    const QString trw = firstOf(s, "SELECT STOK_KODU FROM TB_STOKSABIT WHERE MARKA = 'TRW' ORDER BY STOK_KODU LIMIT 1 OFFSET 300");
    const QString mann = firstOf(s, "SELECT STOK_KODU FROM TB_STOKSABIT WHERE MARKA = 'MANN-FILTER' ORDER BY STOK_KODU"
                                    " LIMIT 1 OFFSET 200");
    const QString oem = firstOf(s, "SELECT OEM_KODU FROM TB_STOKOEM WHERE ARAC_MARKA = 'VOLKSWAGEN' ORDER BY INCKEYNO"
                                   " LIMIT 1 OFFSET 1000");

    std::vector<Search> searches = {
        {"code as stored", byText(bosch), true},
        {"code without blanks", byText(compactCode(bosch)), true},
        {"partial code", byText(compactCode(bosch).left(7)), true},
        {"partial code, blanks", byText(bosch.left(9)), true},
        {"code of another brand", byText(trw), true},
        {"code with slash", byText(mann), true},
        {"OEM number", byText(compactCode(oem)), true},
        {"partial OEM number", byText(oem.left(7)), true},
        {"name word", byText(QStringLiteral("balata")), true},
        {"name words", byText(QStringLiteral("fren diski ön")), true},
        {"name and vehicle", byText(QStringLiteral("amortisör arka egea")), true},
        {"name, model and variant", byText(QStringLiteral("far sol clio")), true},
        {"two words, Turkish letters", byText(QStringLiteral("yağ filtresi")), true},
        {"misspelling", byText(QStringLiteral("balta ön")), true},
        {"misspelling, two words", byText(QStringLiteral("devir daim pompası")), true},
        {"misspelling, dotted I", byText(QStringLiteral("TİRİGER seti")), true},
        {"supplier and text", byText(QStringLiteral("balata"), QStringLiteral("BOSCH")), true},
        {"supplier and text 2", byText(QStringLiteral("rulman"), QStringLiteral("SKF")), true},
        {"category only", byCategory(QStringLiteral("SO%"), {}), false},
        {"sub-category only", byCategory({}, QStringLiteral("FR03")), false},
        {"vehicle make and model", byVehicle(QStringLiteral("FIAT"), QStringLiteral("EGEA 1.3 MULTIJET")), false},
        {"vehicle make and model 2", byVehicle(QStringLiteral("RENAULT"), QStringLiteral("CLIO IV 1.5 DCI")), false},
    };

    std::printf("\n%-28s %-22s %7s %10s %10s %11s %7s\n", "search", "text", "rows", "proc ms", "client ms",
                "baseline ms", "x");
    std::vector<double> procMs, clientMs, ratios;
    for (const Search& search : searches) {
        if (!only.isEmpty() && !search.name.contains(only))
            continue;
        std::vector<double> a, b, c;
        int rows = 0;
        procedure(s, search.k); // warm the statement cache and the pages
        // interleaved, so that a change in the machine's load touches the three figures alike
        const int baselineRuns = std::max(1, (runs + 1) / 2);
        for (int i = 0; i < runs; ++i) {
            a.push_back(timeMs([&] { rows = procedure(s, search.k).rowCount(); }));
            if (procedureOnly)
                continue;
            b.push_back(timeMs([&] { client(s, search.k); }));
            if (i < baselineRuns)
                c.push_back(timeMs([&] { baseline(s, search.k); }));
        }
        const double ma = median(a), mb = median(b), mc = median(c);
        procMs.push_back(ma);
        clientMs.push_back(mb);
        if (search.text)
            ratios.push_back(mc / ma);
        const QString shown = (search.k.metin + (search.k.marka.isEmpty() ? QString() : " / " + search.k.marka)
                               + search.k.anaGrup + search.k.altGrup1 + search.k.aracMarka + " " + search.k.aracModel)
                                  .trimmed()
                                  .left(22);
        std::printf("%-28s %-22s %7d %10.2f %10.2f %11.1f %7.0f\n", qPrintable(search.name), shown.toLocal8Bit().constData(),
                    rows, ma, mb, mc, mc / ma);
        std::fflush(stdout);
    }
    const double mp = median(procMs), mcl = median(clientMs);
    std::printf("\nmedian over %zu searches: procedure %.2f ms, client %.2f ms (client adds %.0f%%)\n", searches.size(),
                mp, mcl, mp > 0 ? (mcl - mp) / mp * 100 : 0);
    std::printf("text searches: baseline / procedure median %.0fx, lowest %.0fx\n", median(ratios),
                ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end()));
    std::printf("goals: median under 50 ms: %s; text searches at least 20x the baseline: %s\n",
                mcl < 50 ? "met" : "NOT met",
                !ratios.empty() && *std::min_element(ratios.begin(), ratios.end()) >= 20 ? "met" : "NOT met");
    return 0;
}
