// Bulk transfer of the approval queue into the embedded ERP on a scale-1 reference database:
// N orders of M lines each (default 200 × 20), once without printing and once with each document
// printed to PDF through the report module. Prints orders per second for both runs.
#include "../common/BenchOrtami.h"
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/util/Base64.h"
#include "core/util/BuildSettings.h"
#include "core/util/DialogService.h"
#include "core/util/Ini.h"
#include "core/util/Sifreleme.h"
#include "db/Session.h"
#include "orders/NetsisAktarim.h"
#include "orders/SiparisDetay.h"
#include "platform/Clock.h"
#include "server/ReferenceDatabase.h"
#include "server/ReferenceEnvironment.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>

namespace {

// Every question answered "Evet", messages printed.
class YanitlayanDiyaloglar final : public util::DialogService {
public:
    // Messages and system errors are printed to stdout instead of shown, and every question
    // returns true, so confirmations inside the transfer go ahead.
    void MesajGoster(const QString& text, int) override { std::printf("mesaj: %s\n", qPrintable(text)); }
    bool SorguGoster(const QString&) override { return true; }
    void SistemHatasi(const QString& text, const QString&) override { std::printf("hata: %s\n", qPrintable(text)); }
};

// On any failure, prints sqlite's message (or a generic one) to stderr and ends the process with
// status 1.
void exec(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err ? err : "sqlite error");
        std::exit(1);
    }
}

// N open orders of M lines for customers with a condition code; returns their numbers.
QList<orders::SeciliSiparis> siparisler(const QString& path, std::shared_ptr<liste::Clock> clock, int adet, int satir)
{
    // The reference database's raw handle, opened with the same clock the program context uses.
    sqlite3* db = server::ReferenceDatabase::openRaw(path, clock);
    exec(db, QStringLiteral("BEGIN"));
    sqlite3_stmt* st = nullptr;
    // New order numbers continue after the highest existing one. IFNULL makes them start at 1 on
    // an empty table.
    sqlite3_prepare_v2(db, "SELECT IFNULL(MAX(siparis_no), 0) FROM TB_SIPARIS", -1, &st, nullptr);
    sqlite3_step(st);
    const int ilk = sqlite3_column_int(st, 0) + 1;
    sqlite3_finalize(st);
    QList<orders::SeciliSiparis> out;
    for (int i = 0; i < adet; ++i) {
        const int no = ilk + i;
        // Each order's header copies one customer with a non-empty KOSUL_KODU. The offset i % 40
        // cycles through the first 40 such customers in code order.
        exec(db, QStringLiteral("INSERT INTO TB_SIPARIS (siparis_no, cari_kodu, kayit_carikodu, tarih, siparis_not, ISNAKLIYE,"
                                " NAKLIYE_TUTAR, SEVKTIPI, SEVKFIRMA, SUBE_KODU, DEPO_KODU, CARICARPAN, kilitli, onaylanmis)"
                                " SELECT %1, CARI_KOD, CARI_KOD, '2026-12-01', 'Toplu aktarım denemesi', 1, 50, 'N', 'ARAS KARGO',"
                                " 0, 1, 1.0, 'H', 'H' FROM TB_CARISABIT WHERE KOSUL_KODU <> '' ORDER BY CARI_KOD"
                                " LIMIT 1 OFFSET %2")
                     .arg(no)
                     .arg(i % 40));
        // Lines are numbered 1 … satir by ROW_NUMBER, and cari_kodu is read from the header, so
        // the header insert must come first. The stock window shifts by (i × 7) % 200: i = 3
        // starts at offset 21. Each line has quantity 2, discounts 10 and 5, and rate 20.
        exec(db, QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, netfiyat,"
                                " ISK1, ISK2, kdv_orani, DEPO_KODU, sp_not) SELECT %1, ROW_NUMBER() OVER (ORDER BY STOK_KODU),"
                                " (SELECT cari_kodu FROM TB_SIPARIS WHERE siparis_no = %1), STOK_KODU, 2, SATIS_FIAT1, SATIS_FIAT1,"
                                " 10, 5, 20, 1, '' FROM TB_STOKSABIT WHERE SATIS_FIAT1 > 0 ORDER BY STOK_KODU LIMIT %2 OFFSET %3")
                     .arg(no)
                     .arg(satir)
                     .arg((i * 7) % 200));
        // Each order goes into the selection with its number and "H".
        out << orders::SeciliSiparis{no, QStringLiteral("H")};
    }
    // All orders and lines are committed once, after the loop.
    exec(db, QStringLiteral("COMMIT"));
    sqlite3_close(db);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("orders"), QStringLiteral("Orders per run."), QStringLiteral("N"), QStringLiteral("200")});
    p.addOption({QStringLiteral("lines"), QStringLiteral("Lines per order."), QStringLiteral("N"), QStringLiteral("20")});
    p.addOption({QStringLiteral("screenshot"), QStringLiteral("Also a picture of the order detail window of an open order."),
                 QStringLiteral("file")});
    p.process(app);
    // Non-numeric or non-positive values give 0 or less from toInt(), so both counts are clamped
    // to at least 1.
    const int adet = std::max(1, p.value(QStringLiteral("orders")).toInt());
    const int satir = std::max(1, p.value(QStringLiteral("lines")).toInt());

    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("LISTE.db"));
    auto clock = std::make_shared<liste::ManualClock>(QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
    server::DemoOptions demo;
    demo.scale = 1;
    // The database is built anew in the temporary folder on each start, so transfers from an
    // earlier invocation do not carry over.
    server::ReferenceDatabase::create(path, demo);

    AppContext::Options opt = benchSecenekleri(folder.path(), clock, std::make_shared<YanitlayanDiyaloglar>());
    AppContext ctx(std::move(opt));
    auto env = std::make_shared<server::ReferenceEnvironment>(ctx.clockShared());
    TDataListeModul dm(ctx, env);
    db::Session& s = *dm.dbSirket;
    // A long command timeout for the statements the bulk transfer runs.
    s.setCommandTimeout(600);
    s.open(server::ReferenceDatabase::connectionString(path, QStringLiteral("OFIS01.t1.v1.0.0.1")));
    ctx.Properties().SeriNo = QStringLiteral("A");
    // The name combines "TAVO" with the year of the fixed clock, so it is the same on every run.
    ctx.Properties().AktarimSirketi = QStringLiteral("TAVO%1").arg(clock->now().date().year());
    ctx.ProgramUser().KullaniciKodu = QStringLiteral("OFIS01");
    ctx.ProgramUser().TicarisetUser = QStringLiteral("NETSISOF1");
    ctx.ProgramUser().TicarisetPassword = QStringLiteral("netsis");

    // Each call inserts a fresh set of orders before its timer starts, so the printing run does
    // not meet orders the first run already transferred. Without printing, the target's baski hook
    // is replaced by a no-op. Otherwise the target's own default applies.
    auto calistir = [&](const char* ad, bool basim) {
        const auto secili = siparisler(path, clock, adet, satir);
        orders::SiparisOnayHedefi h;
        if (!basim)
            h.baski = [](const erp::BelgeDokumu&) {};
        QElapsedTimer t;
        t.start();
        const auto sonuc = orders::mmNetsisAktarClick(ctx, s, secili, h);
        // The rate uses the transferred count, not the requested count. For example, 200
        // transferred in 4 s gives 50.0 orders/s.
        const double sn = double(t.nsecsElapsed()) / 1e9;
        std::printf("%-22s %d orders x %d lines: %.2f s, %.1f orders/s (%d transferred)\n", ad, adet, satir, sn,
                    sonuc.aktarilan / sn, sonuc.aktarilan);
    };
    // The screenshot order is made before the timed runs, with 6 lines. Its detail window is shown
    // offscreen with a reply text, events are processed so it is laid out and painted, and it is
    // then grabbed into the given file.
    if (p.isSet(QStringLiteral("screenshot"))) {
        const auto bir = siparisler(path, clock, 1, 6);
        TFrmSiparisDetay frm(ctx);
        frm.SiparisNo = bir.front().siparisNo;
        frm.resize(1366, 740);
        frm.show();
        frm.edtCevap->setPlainText(QStringLiteral("Siparişiniz yarın sevk edilecektir."));
        app.processEvents();
        frm.grab().save(p.value(QStringLiteral("screenshot")));
        std::printf("screenshot: %s\n", qPrintable(p.value(QStringLiteral("screenshot"))));
    }
    calistir("without printing", false);
    calistir("printing to PDF", true);
    // Counts the files in the program folder's Belgeler directory after both runs.
    std::printf("PDFs: %lld in %s\n",
                qlonglong(QDir(QDir(folder.path()).filePath(QStringLiteral("Belgeler"))).entryList(QDir::Files).size()),
                qPrintable(QDir(folder.path()).filePath(QStringLiteral("Belgeler"))));
    return 0;
}
