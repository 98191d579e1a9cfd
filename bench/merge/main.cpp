// The open-line query of the merging window ("Stokları Getir" by customer) on the embedded backend:
// a scale-1 reference database whose ERP holds N order lines (default 200,000), M of them (default
// 5,000) open lines of one customer. The query runs as the window sends it (the statement catalogue's
// text through the T-SQL adapter) on the ERP connection; prints the median of the runs beside the row
// count. --screenshot FILE also photographs the merging window with that customer's lines.
#include "../common/BenchOrtami.h"
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/sql/Orders.h"
#include "core/util/Base64.h"
#include "core/util/BuildSettings.h"
#include "core/util/DialogService.h"
#include "core/util/Ini.h"
#include "core/util/Sifreleme.h"
#include "db/Query.h"
#include "db/Session.h"
#include "orders/SiparisBirlestirme.h"
#include "platform/Clock.h"
#include "server/ReferenceDatabase.h"
#include "server/ReferenceEnvironment.h"
#include "ui/Grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Dialog service for an unattended run: messages and errors go to stdout and every question is
// answered yes, so no window waits for input.
class YanitlayanDiyaloglar final : public util::DialogService {
public:
    void MesajGoster(const QString& text, int) override { std::printf("mesaj: %s\n", qPrintable(text)); }
    bool SorguGoster(const QString&) override { return true; }
    void SistemHatasi(const QString& text, const QString&) override { std::printf("hata: %s\n", qPrintable(text)); }
};

// Runs SQL that returns no rows. On failure it prints the error and the first 200 characters of
// the statement and exits with 1, so a broken fill stops the bench before anything is timed.
void exec(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", err ? err : "sqlite error", qPrintable(sql.left(200)));
        std::exit(1);
    }
}

// Returns the first column of the first row as text, or an empty QString when there is no row.
// Callers that need a number convert it with toInt().
QString tekDeger(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    QString out;
    if (sqlite3_step(st) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

// Fills the ERP with order lines up to `toplam`; `acik` of them open lines of `cari` (orders of 25
// lines), the rest spread over the other customers, most of them delivered. Returns the customer.
QString doldur(const QString& path, std::shared_ptr<liste::Clock> clock, int toplam, int acik)
{
    // Opens the reference database directly with sqlite for the bulk fill. The application's own
    // connections are opened only after this handle is closed.
    sqlite3* db = server::ReferenceDatabase::openRaw(path, clock);
    // The customer is the fourth CARI_KOD in sort order, so a freshly created database picks the
    // same one every time.
    const QString cari = tekDeger(db, "SELECT CARI_KOD FROM TB_CARISABIT ORDER BY CARI_KOD LIMIT 1 OFFSET 3");
    const int mevcut = tekDeger(db, "SELECT COUNT(*) FROM TBLSIPATRA").toInt();
    const int urun = tekDeger(db, "SELECT COUNT(*) FROM TB_STOKSABIT").toInt();
    // Lines still needed for the other customers to reach `toplam`, e.g. toplam 200,000, 800
    // existing and acik 5,000 give 194,200. The value is clamped at 0 when existing plus acik
    // already reach the total.
    const int baskalari = std::max(0, toplam - mevcut - acik);
    // Every insert below runs in one transaction, with a single commit at the end.
    exec(db, QStringLiteral("BEGIN"));
    // Numbers the products 0..urun-1 in STOK_KODU order, so a line can pick its product from a
    // computed index with a plain equality join.
    exec(db, QStringLiteral("CREATE TEMP TABLE urun AS SELECT ROW_NUMBER() OVER (ORDER BY STOK_KODU) - 1 AS sira, STOK_KODU,"
                            " SATIS_FIAT1 FROM TB_STOKSABIT"));
    // Numbers every customer except the chosen one, so the other customers' orders never land on
    // it.
    exec(db, QStringLiteral("CREATE TEMP TABLE cari AS SELECT ROW_NUMBER() OVER (ORDER BY CARI_KOD) - 1 AS sira, CARI_KOD"
                            " FROM TB_CARISABIT WHERE CARI_KOD <> '%1'").arg(cari));
    // Used below as the modulus that spreads the other orders round-robin over the customers.
    const int cariSayisi = tekDeger(db, "SELECT COUNT(*) FROM temp.cari").toInt();
    // the customer's orders (25 lines each) and their lines
    exec(db, QStringLiteral("INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, ACIKLAMA)"
                            " WITH RECURSIVE i(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM i WHERE n + 1 < %1)"
                            " SELECT 0, '6', ('B' || substr('00000000000000' || (n), -14)), '%2', date('2026-11-01', '+' || (n % 30) || ' days'), 2, n FROM i")
             .arg((acik + 24) / 25)
             .arg(cari));
    exec(db, QStringLiteral("INSERT INTO TBLSIPATRA (SUBE_KODU, DEPO_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, STOK_KODU,"
                            " STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_TARIH, STHAR_GCMIK, STHAR_GCMIK2, FIRMA_DOVTUT, STHAR_BF, STHAR_NF,"
                            " STRA_SIPKONT) WITH RECURSIVE i(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM i WHERE n + 1 < %1)"
                            " SELECT 0, 1, ('B' || substr('00000000000000' || (n / 25), -14)), '6', 'C', 'H', u.STOK_KODU, '%2', '%2',"
                            " date('2026-11-01', '+' || ((n / 25) % 30) || ' days'), 10, 10, n % 4, u.SATIS_FIAT1, u.SATIS_FIAT1 * 0.9,"
                            " n % 25 + 1 FROM i JOIN temp.urun u ON u.sira = (n * 7) % %3")
             .arg(acik)
             .arg(cari)
             .arg(urun));
    // everyone else's orders: 20 lines each, three in four delivered and closed
    exec(db, QStringLiteral("INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI)"
                            " WITH RECURSIVE i(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM i WHERE n + 1 < %1)"
                            " SELECT 0, '6', ('D' || substr('00000000000000' || (n), -14)), c.CARI_KOD, date('2026-01-01', '+' || (n % 330) || ' days'), 2"
                            " FROM i JOIN temp.cari c ON c.sira = n % %2")
             .arg((baskalari + 19) / 20)
             .arg(cariSayisi));
    exec(db, QStringLiteral("INSERT INTO TBLSIPATRA (SUBE_KODU, DEPO_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR, STOK_KODU,"
                            " STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_TARIH, STHAR_GCMIK, STHAR_GCMIK2, FIRMA_DOVTUT, STHAR_BF, STHAR_NF,"
                            " STRA_SIPKONT) WITH RECURSIVE i(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM i WHERE n + 1 < %1)"
                            " SELECT 0, 1, m.FATIRS_NO, '6', 'C', CASE WHEN n % 4 = 0 THEN 'H' ELSE 'K' END, u.STOK_KODU,"
                            " m.CARI_KODU, m.CARI_KODU, m.TARIH, 5, 5, CASE WHEN n % 4 = 0 THEN 0 ELSE 5 END, u.SATIS_FIAT1,"
                            " u.SATIS_FIAT1, n % 20 + 1 FROM i JOIN TBLSIPAMAS m ON m.FATIRS_NO = ('D' || substr('00000000000000' || (n / 20), -14))"
                            " AND m.FTIRSIP = '6' AND m.SUBE_KODU = 0 JOIN temp.urun u ON u.sira = (n * 13) % %2")
             .arg(baskalari)
             .arg(urun));
    exec(db, QStringLiteral("COMMIT"));
    // Refreshes the planner statistics after the bulk inserts, so the timed query is planned
    // against the final table sizes.
    exec(db, QStringLiteral("ANALYZE"));
    // The open-line count includes every 'H' line of the customer, including any the reference
    // database already had.
    std::printf("ERP order lines: %s, open lines of %s: %s\n", qPrintable(tekDeger(db, "SELECT COUNT(*) FROM TBLSIPATRA")),
                qPrintable(cari),
                qPrintable(tekDeger(db, QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA WHERE STHAR_CARIKOD = '%1'"
                                                       " AND STHAR_HTUR = 'H'").arg(cari).toUtf8().constData())));
    // Closed before the application opens its own connections to the same file.
    sqlite3_close(db);
    return cari;
}

} // namespace

int main(int argc, char** argv)
{
    // Unlike the grid bench, this falls back to offscreen even when a display is present.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("lines"), QStringLiteral("ERP order lines in all."), QStringLiteral("N"), QStringLiteral("200000")});
    p.addOption({QStringLiteral("open"), QStringLiteral("Open lines of the customer."), QStringLiteral("N"), QStringLiteral("5000")});
    p.addOption({QStringLiteral("runs"), QStringLiteral("Runs of the query."), QStringLiteral("N"), QStringLiteral("21")});
    p.addOption({QStringLiteral("screenshot"), QStringLiteral("A picture of the merging window."), QStringLiteral("file")});
    // Unknown options or --help make process() print and exit.
    p.process(app);

    // The database lives in a temporary folder that is removed on exit, so each run builds and
    // fills a fresh one.
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("LISTE.db"));
    // A manual clock fixed at one instant keeps the clock-dependent parts of the data the same on
    // every run.
    auto clock = std::make_shared<liste::ManualClock>(QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
    server::DemoOptions demo;
    demo.scale = 1;
    server::ReferenceDatabase::create(path, demo);
    // A non-numeric --lines or --open becomes 0 through toInt().
    const QString cari = doldur(path, clock, p.value(QStringLiteral("lines")).toInt(), p.value(QStringLiteral("open")).toInt());

    AppContext::Options opt = benchSecenekleri(folder.path(), clock, std::make_shared<YanitlayanDiyaloglar>());
    AppContext ctx(std::move(opt));
    auto env = std::make_shared<server::ReferenceEnvironment>(ctx.clockShared());
    TDataListeModul dm(ctx, env);
    // The company connection must be open before NetsisBaglantisiAc opens the ERP connection. The
    // bench exits with 1 if that fails.
    dm.dbSirket->setCommandTimeout(600);
    dm.dbSirket->open(server::ReferenceDatabase::connectionString(path, QStringLiteral("OFIS01.t1.v1.0.0.1")));
    if (!dm.NetsisBaglantisiAc())
        return 1;
    dm.dbNetsis->setCommandTimeout(600);

    std::vector<double> sureler;
    int satir = 0;
    // At least one run. Each run builds, binds and opens a fresh db::Query, so preparing the
    // statement and fetching all rows fall inside each time.
    for (int i = 0; i < std::max(1, p.value(QStringLiteral("runs")).toInt()); ++i) {
        QElapsedTimer t;
        t.start();
        db::Query q(*dm.dbNetsis, QString::fromUtf8(sql::orders::BirlestirmeCariSatirlari));
        q.bind(QStringLiteral("SUBE_KODU"), 0);
        // The same customer is bound under both CKOD1 and CKOD2.
        q.bind(QStringLiteral("CKOD1"), cari);
        q.bind(QStringLiteral("CKOD2"), cari);
        // Overwritten on each run. The count printed comes from the last run.
        satir = q.open().rowCount();
        sureler.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    // After sorting, the median is at size / 2: index 10 of 21 runs, and the upper of the two
    // middle values when the count is even.
    std::sort(sureler.begin(), sureler.end());
    std::printf("open-line query by customer: median %.1f ms (min %.1f, max %.1f) over %zu runs, %d rows\n",
                sureler[sureler.size() / 2], sureler.front(), sureler.back(), sureler.size(), satir);

    // Drives the window as a user would: show it, type the customer code, leave the field, then
    // press the button.
    if (p.isSet(QStringLiteral("screenshot"))) {
        // Set on the shared properties before the form is built.
        ctx.Properties().SeriNo = QStringLiteral("A");
        orders::TfrmSiparisBirlestirme frm(ctx);
        frm.resize(1366, 700);
        frm.FormShow();
        frm.edtCariKodu->setText(cari);
        frm.edtCariKoduExit();
        frm.btnStokGetirClick();
        // Selects whole rows 1, 2 and 4 so the picture shows a selection. This needs at least five
        // rows in the grid.
        for (int r : {1, 2, 4})
            frm.grdMusteriSiparisView->selectionModel()->select(frm.grdMusteriSiparisView->model()->index(r, 0),
                                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        frm.show();
        // Lets layout and painting settle before grab() takes the picture.
        app.processEvents();
        frm.grab().save(p.value(QStringLiteral("screenshot")));
        std::printf("screenshot: %s\n", qPrintable(p.value(QStringLiteral("screenshot"))));
    }
    return 0;
}
