// The search page at distributor size (scale 100: 300 000 products): for the fixed list of
// searches of bench_search, the median time from "Bul" (actBulExecute on a real search page, shown
// offscreen, with the customer's column settings applied) until the rows are in the grid's model,
// printed beside the procedure alone ("EXEC ap_Liste ..." through db::Query, rows fetched) and
// beside the whole action (with the search log row and the history written after the rows).
// Goal: the page adds at most 30% to the procedure.
// Options: --data <file.db> (default: generated into the build folder), --runs N (default 7).
#include "../common/BenchOrtami.h"
#include "AramaSeti.h"
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/sql/Search.h"
#include "core/util/Base64.h"
#include "core/util/BuildSettings.h"
#include "core/util/DialogService.h"
#include "core/util/Sifreleme.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "platform/Clock.h"
#include "search/AramaSayfasi.h"
#include "search/KolonAyar.h"
#include "server/DemoData.h"
#include "server/ReferenceDatabase.h"
#include "server/ReferenceEnvironment.h"
#include "server/Schema.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace aramaseti;

namespace {

// Messages are counted, never shown.
class SayanDiyaloglar final : public util::DialogService {
public:
    void MesajGoster(const QString&, int) override { ++mesajlar; }
    bool SorguGoster(const QString&) override { return false; }
    void SistemHatasi(const QString&, const QString&) override { ++mesajlar; }
    int mesajlar = 0;
};

int itemWithValue(QComboBox* c, const QString& value)
{
    for (int i = 0; i < c->count(); ++i) {
        if (c->itemData(i).toString() == value)
            return i;
    }
    return -1;
}

// Fills the page's criteria as a user would (not timed).
bool kriterleriYaz(TAramaSayfasi& s, const Kriter& k)
{
    s.actTemizleExecute();
    s.edtHizliArama->setText(k.metin);
    s.cmbMarka->setEditText(k.marka);
    if (!k.anaGrup.isEmpty()) {
        const int i = itemWithValue(s.cmbAna, k.anaGrup.chopped(1)); // the page adds the "%"
        if (i < 1)
            return false;
        s.cmbAna->setCurrentIndex(i);
    }
    if (!k.altGrup1.isEmpty()) {
        // The sub-categories come with their main category, which is then left blank again.
        const int ana = itemWithValue(s.cmbAna, k.altGrup1.left(2));
        if (ana < 1)
            return false;
        s.cmbAna->setCurrentIndex(ana);
        s.cmbAna->setCurrentIndex(0);
        const int alt = itemWithValue(s.cmbAlt1, k.altGrup1);
        if (alt < 0)
            return false;
        s.cmbAlt1->setCurrentIndex(alt);
    }
    if (!k.aracMarka.isEmpty()) {
        s.cmbAracMarka->setCurrentIndex(s.cmbAracMarka->findText(k.aracMarka));
        s.cmbModel->setCurrentIndex(s.cmbModel->findText(k.aracModel));
        if (s.cmbAracMarka->currentIndex() < 0 || s.cmbModel->currentIndex() < 0)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("data"), QStringLiteral("Scale-100 reference database."), QStringLiteral("file")});
    p.addOption({QStringLiteral("runs"), QStringLiteral("Timed runs per search."), QStringLiteral("N"), QStringLiteral("7")});
    p.process(app);
    const int runs = std::max(1, p.value(QStringLiteral("runs")).toInt());

    const QString data = veriDosyasi(p.value(QStringLiteral("data")), "search-client");

    // A customer's program: context, data module and the search page over the database.
    QTemporaryDir folder;
    auto dialogs = std::make_shared<SayanDiyaloglar>();
    auto saat = std::make_shared<liste::ManualClock>(QDateTime(kReferenceDate, QTime(10, 0)));
    AppContext::Options opt = benchSecenekleri(folder.path(), saat, dialogs);
    AppContext ctx(std::move(opt));
    auto env = std::make_shared<server::ReferenceEnvironment>(ctx.clockShared());
    TDataListeModul dm(ctx, env);
    db::Session& s = *dm.dbSirket;
    s.setCommandTimeout(600);
    s.open(server::ReferenceDatabase::connectionString(data, QStringLiteral("C00001.t1.v1.0.0.1")));
    TProgramUser& u = ctx.ProgramUser();
    u.KullaniciTipi = 0;
    u.Plasiyermi = QStringLiteral("H");
    u.CariKodu = QStringLiteral("C00001");
    u.KullaniciKodu = QStringLiteral("C00001");
    u.TerninalNo = 1;
    u.Aramayapsin = true;
    ctx.Properties().StokDurum = 2;

    TAramaSayfasi page(ctx);
    page.resize(1400, 800);
    page.show();
    page.AramaListeleriniYukle();
    GetGridValues(ctx, &page);
    QApplication::processEvents();

    const std::vector<Search> searches = aramalar(s);

    // "Bul" is timed up to the moment the grid's model holds the result (its last reset of the
    // call); the whole action, with the log row and the history after it, is shown beside.
    QElapsedTimer bul;
    qint64 modeldeNs = 0;
    QObject::connect(page.dtListe, &QAbstractItemModel::modelReset, [&] { modeldeNs = bul.nsecsElapsed(); });
    auto bulaBas = [&](double* tumu) {
        bul.start();
        page.actBulExecute();
        *tumu = double(bul.nsecsElapsed()) / 1e6;
        return double(modeldeNs) / 1e6;
    };

    std::printf("\n%-28s %7s %10s %10s %8s %12s\n", "search", "rows", "proc ms", "page ms", "+%", "with log ms");
    std::vector<double> procMs, pageMs, tumMs;
    for (const Search& search : searches) {
        if (!kriterleriYaz(page, search.k)) {
            std::printf("%-28s criteria not in the lists, skipped\n", qPrintable(search.name));
            continue;
        }
        procedure(s, search.k); // warm the statement cache and the pages
        page.actBulExecute();
        std::vector<double> a, b, c;
        int rows = 0;
        for (int i = 0; i < runs; ++i) {
            a.push_back(timeMs([&] { rows = procedure(s, search.k).rowCount(); }));
            double tumu = 0;
            b.push_back(bulaBas(&tumu));
            c.push_back(tumu);
        }
        // The page must have sent what the procedure call sends.
        const int pageRows = page.dtListe->rowCount();
        const double ma = median(a), mb = median(b), mc = median(c);
        procMs.push_back(ma);
        pageMs.push_back(mb);
        tumMs.push_back(mc);
        std::printf("%-28s %7d %10.2f %10.2f %7.0f%% %12.2f%s\n", qPrintable(search.name), rows, ma, mb,
                    ma > 0 ? (mb - ma) / ma * 100 : 0, mc, pageRows == rows ? "" : "  (row counts differ)");
        std::fflush(stdout);
    }
    const double mp = median(procMs), mc = median(pageMs);
    const double ek = mp > 0 ? (mc - mp) / mp * 100 : 0;
    std::printf("\nmedian over %zu searches: procedure %.2f ms, from \"Bul\" to the grid's model %.2f ms"
                " (the page adds %.0f%%); the whole action with the log row %.2f ms\n",
                procMs.size(), mp, mc, ek, median(tumMs));
    std::printf("goal: the page adds at most 30%%: %s\n", ek <= 30 ? "met" : "NOT met");
    return 0;
}
