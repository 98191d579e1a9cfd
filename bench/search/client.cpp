// The search page at distributor size (scale 100: 300 000 products): for the fixed list of
// searches of bench_search, the median time from "Bul" (actBulExecute on a real search page, shown
// offscreen, with the customer's column settings applied) until the rows are in the grid's model,
// printed beside the procedure alone ("EXEC ap_Liste ..." through db::Query, rows fetched) and
// beside the whole action (with the search log row and the history written after the rows).
// Goal: the page adds at most 30% to the procedure.
// Options: --data <file.db> (default: generated into the build folder), --runs N (default 7).
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/sql/Search.h"
#include "core/util/DialogService.h"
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
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QDate kReferenceDate(2026, 12, 1);

// Messages are counted, never shown.
class SessizDiyaloglar final : public util::DialogService {
public:
    void MesajGoster(const QString&, int) override { ++mesajlar; }
    bool SorguGoster(const QString&) override { return false; }
    void SistemHatasi(const QString&, const QString&) override { ++mesajlar; }
    int mesajlar = 0;
};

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

// The procedure alone, with the values the page sends for these criteria.
int procedure(db::Session& s, const Kriter& k)
{
    db::Query q(s, sql::search::qryListe);
    q.bind("METIN", k.metin);
    q.bind("MARKA", k.marka);
    q.bind("CARIKOD", QStringLiteral("C00001"));
    q.bind("ANAGRUP", k.anaGrup);
    q.bind("ALTGRUP1", k.altGrup1);
    q.bind("ALTGRUP2", QStringLiteral(""));
    q.bind("ARACMARKA", k.aracMarka);
    q.bind("ARACMODEL", k.aracModel);
    q.bind("MUADIL", QStringLiteral(""));
    q.bind("TAMAMLAYICI", QStringLiteral(""));
    q.bind("STOKDURUM", QStringLiteral(""));
    q.bind("KMP", false);
    q.bind("YENI", false);
    q.bind("ISPLASIYER", false);
    return q.open().rowCount();
}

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
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("data"), QStringLiteral("Scale-100 reference database."), QStringLiteral("file")});
    p.addOption({QStringLiteral("runs"), QStringLiteral("Timed runs per search."), QStringLiteral("N"), QStringLiteral("7")});
    p.process(app);
    const int runs = std::max(1, p.value(QStringLiteral("runs")).toInt());

    QString data = p.value(QStringLiteral("data"));
    if (data.isEmpty()) {
        QDir().mkpath(QStringLiteral(LISTE_BENCH_DATA));
        data = QDir(QStringLiteral(LISTE_BENCH_DATA))
                   .filePath(QStringLiteral("search-client-s100-g%1-%2.db")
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

    // A customer's program: context, data module and the search page over the database.
    QTemporaryDir folder;
    auto dialogs = std::make_shared<SessizDiyaloglar>();
    AppContext::Options opt;
    opt.programFolder = folder.path();
    opt.buildSettingsFile = QStringLiteral(LISTE_BUILD_SETTINGS);
    opt.machineStoreFile = QDir(folder.path()).filePath(QStringLiteral("machine.json"));
    opt.clock = std::make_shared<liste::ManualClock>(QDateTime(kReferenceDate, QTime(10, 0)));
    opt.dialogs = dialogs;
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

    // The same searches as bench_search, with codes of this data picked the same way.
    const QString bosch = firstOf(s, "SELECT STOK_KODU FROM TB_STOKSABIT WHERE MARKA = 'BOSCH' AND STOK_KODU LIKE '0 986 %'"
                                     " ORDER BY STOK_KODU LIMIT 1 OFFSET 500");
    const QString trw = firstOf(s, "SELECT STOK_KODU FROM TB_STOKSABIT WHERE MARKA = 'TRW' ORDER BY STOK_KODU LIMIT 1 OFFSET 300");
    const QString mann = firstOf(s, "SELECT STOK_KODU FROM TB_STOKSABIT WHERE MARKA = 'MANN-FILTER' ORDER BY STOK_KODU"
                                    " LIMIT 1 OFFSET 200");
    const QString oem = firstOf(s, "SELECT OEM_KODU FROM TB_STOKOEM WHERE ARAC_MARKA = 'VOLKSWAGEN' ORDER BY INCKEYNO"
                                   " LIMIT 1 OFFSET 1000");
    const std::vector<Search> searches = {
        {"code as stored", byText(bosch)},
        {"code without blanks", byText(compactCode(bosch))},
        {"partial code", byText(compactCode(bosch).left(7))},
        {"partial code, blanks", byText(bosch.left(9))},
        {"code of another brand", byText(trw)},
        {"code with slash", byText(mann)},
        {"OEM number", byText(compactCode(oem))},
        {"partial OEM number", byText(oem.left(7))},
        {"name word", byText(QStringLiteral("balata"))},
        {"name words", byText(QStringLiteral("fren diski ön"))},
        {"name and vehicle", byText(QStringLiteral("amortisör arka egea"))},
        {"name, model and variant", byText(QStringLiteral("far sol clio"))},
        {"two words, Turkish letters", byText(QStringLiteral("yağ filtresi"))},
        {"misspelling", byText(QStringLiteral("balta ön"))},
        {"misspelling, two words", byText(QStringLiteral("devir daim pompası"))},
        {"misspelling, dotted I", byText(QStringLiteral("TİRİGER seti"))},
        {"supplier and text", byText(QStringLiteral("balata"), QStringLiteral("BOSCH"))},
        {"supplier and text 2", byText(QStringLiteral("rulman"), QStringLiteral("SKF"))},
        {"category only", byCategory(QStringLiteral("SO%"), {})},
        {"sub-category only", byCategory({}, QStringLiteral("FR03"))},
        {"vehicle make and model", byVehicle(QStringLiteral("FIAT"), QStringLiteral("EGEA 1.3 MULTIJET"))},
        {"vehicle make and model 2", byVehicle(QStringLiteral("RENAULT"), QStringLiteral("CLIO IV 1.5 DCI"))},
    };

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
            a.push_back(timeMs([&] { rows = procedure(s, search.k); }));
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
