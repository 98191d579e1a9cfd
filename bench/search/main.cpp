// Product search timing at distributor size (scale 100: 300 000 products). For a fixed list of
// searches it prints the median time of
//   (a) the procedure alone: "EXEC ap_Liste ..." through db::Query, rows fetched;
//   (b) what the client does with it: the same query, the rows into a RowSetModel and the cells of
//       the first screen read;
//   (c) a baseline answering the same searches with plain LIKE '%text%' scans over the same tables
//       (quick text and supplier; categories and vehicles by their indexes, as the procedure does).
// Options: --data <file.db> (default: generated into the build folder), --runs N (default 7),
// --only <text> (the searches whose name contains it), --procedure-only (no client, no baseline).
#include "AramaSeti.h"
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
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace aramaseti;

namespace {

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

    const QString data = veriDosyasi(p.value(QStringLiteral("data")), "search");

    auto clock = std::make_shared<liste::ManualClock>(QDateTime(kReferenceDate, QTime(10, 0)));
    auto env = std::make_shared<server::ReferenceEnvironment>(clock);
    db::Session s(env);
    s.setCommandTimeout(600);
    s.open(server::ReferenceDatabase::connectionString(data, QStringLiteral("C00001.t1.v1.0.0.1")));

    std::vector<Search> searches = aramalar(s);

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
