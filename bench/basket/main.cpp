// The basket at 500 lines: the median time of reloading the page (ap_Sepet, the grid's model, the
// totals), of ticking one line and seeing the new totals (the tick's update and the reload), and of a
// pasted list of 500 codes resolved and shown in the quick order's preview; each printed beside the
// procedure alone. Goals: reload <= 50 ms, tick <= 20 ms, list <= 500 ms.
// Options: --runs N (default 15).
#include "../common/BenchOrtami.h"
#include "basket/HizliSiparis.h"
#include "basket/SepetSayfasi.h"
#include "basket/TutarKutusu.h"
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/sql/Basket.h"
#include "core/util/BuildSettings.h"
#include "core/util/DialogService.h"
#include "core/util/Base64.h"
#include "core/util/Sifreleme.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "platform/Clock.h"
#include "server/DemoData.h"
#include "server/ReferenceDatabase.h"
#include "server/ReferenceEnvironment.h"
#include "server/Schema.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Runs f the given number of times, times each run on its own timer in nanoseconds converted to
// milliseconds, and returns the median of the runs. With four runs of 3, 9, 4 and 5 ms the median
// is (4 + 5) / 2 = 4.5 ms, so one slow run does not move the figure. main clamps runs to at least
// one, so the vector is never empty here.
double olc(int runs, const std::function<void()>& f)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer e;
        e.start();
        f();
        t.push_back(double(e.nsecsElapsed()) / 1e6);
    }
    return median(t);
}

// Prints one aligned result row: the label padded to 44 characters, the measured time, the
// comparison figure in parentheses, the goal in whole milliseconds, and "ok" when the time is at
// or under the goal, otherwise "OVER". The verdict is printed only; main returns 0 either way.
void satir(const char* ne, double ms, const char* yanindaki, double yanMs, double hedef)
{
    std::printf("%-44s %8.2f ms   (%s %.2f ms)   goal <= %.0f ms  %s\n", ne, ms, yanindaki, yanMs, hedef,
                ms <= hedef ? "ok" : "OVER");
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is set only when the variable is unset or empty, so a caller's own
    // choice is kept. It has to happen before QApplication is constructed, because the platform
    // plugin is chosen then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("runs"), QStringLiteral("Timed runs."), QStringLiteral("N"), QStringLiteral("15")});
    p.process(app);
    // A non-numeric or non-positive --runs value gives 0 or less from toInt(), so the count is
    // clamped to at least one run.
    const int runs = std::max(1, p.value(QStringLiteral("runs")).toInt());

    QDir().mkpath(QStringLiteral(LISTE_BENCH_DATA));
    // The file name carries the generator version and the schema fingerprint. A change in either
    // gives a new name, so a database built for other code is not reused.
    const QString data = QDir(QStringLiteral(LISTE_BENCH_DATA))
                             .filePath(QStringLiteral("basket-s1-g%1-%2.db")
                                           .arg(server::kGeneratorVersion)
                                           .arg(QString::fromLatin1(server::schema::fingerprint())));
    // A database is generated only when isCurrent rejects the file at that path. Otherwise the
    // file built by an earlier run is used again.
    if (!server::ReferenceDatabase::isCurrent(data)) {
        std::printf("generating %s (scale 1) ...\n", qPrintable(data));
        server::ReferenceDatabase::create(data, {});
    }

    QTemporaryDir folder;
    // A manual clock fixed at one moment, so every run of the benchmark sees the same time.
    auto saat = std::make_shared<liste::ManualClock>(QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
    // The program folder and machine store go into the temporary folder, which lives until main
    // returns. The silent dialogs answer every question with false, so no dialog waits for input
    // during timing.
    AppContext::Options opt = benchSecenekleri(folder.path(), saat, std::make_shared<SessizDiyaloglar>());
    AppContext ctx(std::move(opt));
    auto env = std::make_shared<server::ReferenceEnvironment>(ctx.clockShared());
    TDataListeModul dm(ctx, env);
    // The session belongs to dm, so this reference is valid only while dm is alive.
    db::Session& s = *dm.dbSirket;
    s.open(server::ReferenceDatabase::connectionString(data, QStringLiteral("C00001.t1.v1.0.0.1")));
    TProgramUser& u = ctx.ProgramUser();
    // The user is set up as the customer 'C00001', the same code the SQL below and the connection
    // string use. This way the page and the procedure read the lines inserted here.
    u.KullaniciTipi = 0;
    u.Plasiyermi = QStringLiteral("H");
    u.CariKodu = QStringLiteral("C00001");
    u.KullaniciKodu = QStringLiteral("C00001");
    u.TerninalNo = 1;
    ctx.GirisBasarili = true;

    // 500 lines for the customer, every other one ticked
    {
        // Clearing the customer's lines first means the insert starts from an empty basket.
        // Without it, lines would pile up on every run, because the database file is reused.
        db::Query d(s, QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = 'C00001'"));
        d.execute();
        // Takes the first 500 stock codes with a positive price, in code order. miktar runs 1 to 7
        // (1 + rowid % 7), cep_isk cycles 0 to 2, and sp_onay = rowid % 2 ticks the rows with odd
        // rowid. If fewer priced items exist, the basket is smaller, and kodlar.size() reports the
        // real count.
        db::Query q(s, QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu,"
                                      " terminal_no, cep_isk, kayit_id, sp_not, OZELFIYAT, sp_onay)"
                                      " SELECT 'C00001', STOK_KODU, 1 + rowid % 7, 'H', '', 1, rowid % 3, 'C00001', '', 0,"
                                      " rowid % 2 FROM TB_STOKSABIT WHERE SATIS_FIAT1 > 0 ORDER BY STOK_KODU LIMIT 500"));
        q.execute();
    }
    QStringList kodlar;
    {
        // The codes are read back from the basket so that the paste test uses exactly the inserted
        // codes. There is no ORDER BY, so their order is whatever the query returns.
        db::Query q(s, QStringLiteral("SELECT stok_kodu FROM tb_sepet WHERE cari_kodu = 'C00001'"));
        db::RowSet r = q.open();
        for (bool ok = r.first(); ok; ok = r.next())
            kodlar << r.field(0).toString();
    }
    std::printf("basket of %lld lines, %d runs each\n", qlonglong(kodlar.size()), runs);

    // The page is shown and its events processed once before timing, so the first layout is not
    // counted in any timed run.
    TSepetSayfasi page(ctx);
    page.resize(1400, 800);
    page.show();
    QApplication::processEvents();

    // Opens the basket procedure on its own with the user's parameters and @TUMU true. The four
    // total parameters are each set to 0.0 before the open.
    auto prosedur = [&] {
        db::Query sp = sql::prepare(s, sql::basket::spSepet);
        sp.setParameter(QStringLiteral("@CARIKOD"), u.CariKodu);
        sp.setParameter(QStringLiteral("@PLASIYERMI"), u.Plasiyermi);
        sp.setParameter(QStringLiteral("@PLASIYERKODU"), u.PlasiyerKodu);
        sp.setParameter(QStringLiteral("@TERMINALNO"), u.TerninalNo);
        sp.setParameter(QStringLiteral("@TUMU"), true);
        for (const char* o : {"@BRUTTUTAR", "@SATIRISK", "@TOPLAMISK", "@KDV"})
            sp.setParameter(QString::fromLatin1(o), 0.0);
        sp.open();
    };
    // One untimed call of each, so first-time preparation lands outside the measured runs.
    prosedur();
    page.actSepetOpenExecute();
    const double tekProsedur = olc(runs, prosedur);
    // processEvents is inside the timed block, so the grid and totals updates queued by the reload
    // are counted. Set beside the procedure's own time, this shows what the page adds.
    const double yukleme = olc(runs, [&] {
        page.actSepetOpenExecute();
        QApplication::processEvents();
    });
    satir("reload (procedure + grid + totals)", yukleme, "ap_Sepet alone", tekProsedur, 50);

    // ticking one line: the update of its tick and the reload with the new totals
    int row = 0;
    double toplam = 0;
    const double tik = olc(runs, [&] {
        // The key and the current tick come from the page's loaded result, not from the database.
        // Each run reloads the page after writing, so the next run reads the new state. The write
        // flips the tick: nonzero becomes 0, and 0 becomes 1.
        const QVariant key = page.spSepet().value(row, QStringLiteral("INCKEYNO"));
        const bool onay = page.spSepet().value(row, QStringLiteral("sp_onay")).toInt() != 0;
        db::Query q(s, QString::fromUtf8(sql::basket::SepetOnayYaz));
        q.bind(QStringLiteral("sp_onay"), onay ? 0 : 1);
        q.bind(QStringLiteral("inckeyno"), key);
        q.execute();
        page.actSepetOpenExecute();
        QApplication::processEvents();
        // Keeps the last grand total shown. It is printed at the end.
        toplam = page.numGenelToplam->value();
        row = (row + 37) % int(kodlar.size());
    });
    satir("tick one line and show the totals", tik, "ap_Sepet alone", tekProsedur, 20);

    // a pasted list of 500 codes, typed the way people paste them
    QString liste;
    for (int i = 0; i < kodlar.size(); ++i)
        liste += kodlar.at(i).toLower() + (i % 2 ? QStringLiteral("\t") : QStringLiteral(";")) + QString::number(1 + i % 9)
                 + QLatin1Char('\n');
    TfrmHizliSiparis frm(ctx);
    frm.resize(1000, 640);
    frm.show();
    // The text is set once before timing, so every btnKontrolClick resolves the same 500-line
    // list.
    frm.memListe->setPlainText(liste);
    // The codes alone, in their stored case and joined by newlines, so the query-only timing gets
    // no quantities or separators to parse.
    QStringList tek;
    for (const QString& k : kodlar)
        tek << k;
    const double listeProsedur = olc(runs, [&] {
        db::Query q(s, QString::fromUtf8(sql::basket::HizliSiparisKodlari));
        q.bind(QStringLiteral("CARIKOD"), u.CariKodu);
        q.bind(QStringLiteral("KODLAR"), tek.join(QLatin1Char('\n')));
        q.open();
    });
    // The preview is timed through the form's check handler plus processEvents, so its display is
    // counted. The query-only time is printed beside it.
    const double listeOnizleme = olc(runs, [&] {
        frm.btnKontrolClick();
        QApplication::processEvents();
    });
    satir("500 pasted codes resolved and previewed", listeOnizleme, "ap_HizliSiparisKodlari alone", listeProsedur, 500);
    // The last total and the preview row count show that the ticks and the pasted list produced
    // results.
    std::printf("(last total %.2f, preview rows %lld)\n", toplam, qlonglong(frm.satirlar().size()));
    // Returns 0 whether or not the goals were met.
    return 0;
}
