// The statement catalogue against a freshly seeded reference database: every statement the client sends on
// a session (plain SELECT, INSERT, UPDATE, DELETE, EXEC texts and procedure calls) runs with sample values,
// every SELECT gives the columns the client reads, and the builders put values in safely. A statement that
// cannot run is a fault, unless its part of the system is not built yet and it is named in kNotBuiltYet.
#include "common/TestDatabase.h"

#include "core/sql/Catalogue.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/RowSet.h"
#include "db/Session.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <vector>
#include <sqlite3.h>

#include <cctype>
#include <map>
#include <memory>
#include <optional>

namespace sql {
// Test names and messages show the statement, not its address.
inline void PrintTo(const Statement* s, std::ostream* os)
{
    *os << s->name;
}
} // namespace sql

namespace {

// ---- parts not built yet --------------------------------------------------------------------------------

// Statements of the parts of the system that are not built yet: the reference database lacks the procedure,
// table or column they need. Whoever builds a part removes its statements from this list (one name a line,
// grouped by subsystem). Every other statement must run; a statement on the list must fail for a missing
// object, and one that runs fully fails the test until it is taken off the list.
// Every part is built now: the list is empty, and stays as the place for the next one.
const std::vector<const char*> kNotBuiltYet = {
};

// Scans kNotBuiltYet for an exact, case-sensitive match of the catalogue name. While the list is
// empty this returns false for every name, so every session statement must run fully.
bool notBuiltYet(const QString& name)
{
    for (const char* n : kNotBuiltYet)
        if (name == QLatin1String(n))
            return true;
    return false;
}

// The server's answer when a statement names what the database does not have.
bool missingObject(const QString& message)
{
    // Built once on first call. The alternation covers the T-SQL wordings as well as SQLite's own
    // "no such table" and "no such column", so a missing object is recognised in either wording.
    static const QRegularExpression re(QStringLiteral(
        "Could not find stored procedure|Invalid object name|Invalid column name|no such table|no such column|"
        "is not a parameter for procedure|has too many arguments"));
    // The match is unanchored, so the phrase may sit anywhere inside a longer driver or server
    // message.
    return re.match(message).hasMatch();
}

// ---- the reference database and its schema -------------------------------------------------------------

// Schema questions go straight to the file, so that they do not depend on the T-SQL adapter under test.
class Schema {
public:
    // The handle is borrowed, not owned. It comes from TestDatabase::raw() in the fixture and must
    // outlive this object.
    explicit Schema(sqlite3* db) : db_(db) {}

    bool hasObject(const QString& name) const
    {
        // COLLATE NOCASE makes "tb_sepet" find a table stored as "TB_SEPET". Only tables and views
        // are looked up, so a stored procedure never counts as present here.
        return !strings("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE", name)
                    .isEmpty();
    }

private:
    // Runs a one-parameter query and collects the first column of every row. When prepare fails,
    // the list comes back empty, which hasObject reads as "no such object".
    QStringList strings(const char* sql, const QString& arg) const
    {
        QStringList out;
        sqlite3_stmt* st = nullptr;
        // sqlite3_finalize accepts a null statement, so a failed prepare still reaches the
        // finalize below without a separate branch.
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK) {
            const QByteArray a = arg.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, so the binding does not depend on how
            // long `a` lives. The explicit size means no terminating NUL is needed.
            sqlite3_bind_text(st, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
            // Stepping stops at SQLITE_DONE or at the first error; an error part way through just
            // ends the list with the rows read so far.
            while (sqlite3_step(st) == SQLITE_ROW)
                out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
        return out;
    }
    // Non-owning; see the constructor.
    sqlite3* db_;
};

// ---- sample values --------------------------------------------------------------------------------------

// Real keys of the seeded data where the schema has them, so that the statements meet rows; plain values
// otherwise.
struct Samples {
    // Each default stands when its table is absent, the query throws or the result is empty.
    QString cari = QStringLiteral("C0001");
    QString plasiyer = QStringLiteral("P01");
    QString girisKodu = QStringLiteral("P01");
    QString stok = QStringLiteral("S0001");
    QString marka = QStringLiteral("MARKA");
    int siparisNo = 1;
    int sepetKey = 1;
    QString erpFisNo = QStringLiteral("000000000000001");
    // Kept as a QVariant because from() replaces it with the raw SUBE_KODU field, so the branch is
    // bound with whatever type the engine returned.
    QVariant erpSube = 0;
    QString erpCari = QStringLiteral("C0001");
    QString faturaNo = QStringLiteral("000000000000001");
    QString faturaCari = QStringLiteral("C0001");
    // A fixed date rather than the current one keeps date filters and results repeatable between
    // runs.
    QVariant faturaTarih = QDateTime(QDate(2024, 1, 2), QTime(0, 0));
    QVariant faturaTip = QStringLiteral("1");
    QVariant faturaSube = 0;
    int tamamlayiciId = 1;
    QString yil = QStringLiteral("1"); // a year's company value (SIRKET)

    // Reads the samples through the session under test, so they arrive as the client would see
    // them. Each lookup is first checked against the file schema, so a table the reference
    // database lacks leaves that default in place instead of raising.
    static Samples from(db::Session& s, const Schema& schema)
    {
        Samples x;
        // Gives the result positioned on its first row, or nullopt when the object is absent, the
        // query throws a DbError or no row comes back.
        auto first = [&](const char* object, const char* sql) -> std::optional<db::RowSet> {
            if (!schema.hasObject(QString::fromLatin1(object)))
                return std::nullopt;
            try {
                db::Query q(s, QString::fromLatin1(sql));
                db::RowSet r = q.open();
                if (r.isEmpty())
                    return std::nullopt;
                r.first();
                return r;
            } catch (const db::DbError&) {
                return std::nullopt;
            }
        };
        // All three customer fields start from the smallest customer code. The ERP and invoice
        // ones are overwritten further down when those tables have rows, so this assignment must
        // come first.
        if (auto r = first("TB_CARISABIT", "SELECT MIN(CARI_KOD) AS K FROM TB_CARISABIT"))
            x.cari = x.erpCari = x.faturaCari = r->asString(QStringLiteral("K"));
        // The empty-string filter keeps customers without a salesman from yielding a blank code.
        if (auto r = first("TB_CARISABIT", "SELECT MIN(PLASIYER_KODU) AS K FROM TB_CARISABIT WHERE PLASIYER_KODU <> ''"))
            x.plasiyer = r->asString(QStringLiteral("K"));
        // The salesman's login code is kept apart from the salesman code, because the login reads
        // look it up in tb_plasiyer.
        if (auto r = first("tb_plasiyer", "SELECT MIN(plasiyer_giris_kodu) AS K FROM tb_plasiyer"))
            x.girisKodu = r->asString(QStringLiteral("K"));
        if (auto r = first("TB_STOKSABIT", "SELECT MIN(STOK_KODU) AS K FROM TB_STOKSABIT"))
            x.stok = r->asString(QStringLiteral("K"));
        if (auto r = first("VW_MARKA", "SELECT MIN(MARKA) AS K FROM VW_MARKA"))
            x.marka = r->asString(QStringLiteral("K"));
        if (auto r = first("tb_siparis", "SELECT MIN(siparis_no) AS K FROM tb_siparis"))
            x.siparisNo = r->asInt(QStringLiteral("K"));
        if (auto r = first("tb_sepet", "SELECT MIN(inckeyno) AS K FROM tb_sepet"))
            x.sepetKey = r->asInt(QStringLiteral("K"));
        if (auto r = first("tb_tamamlayici_urun", "SELECT MIN(tamamlayici_id) AS K FROM tb_tamamlayici_urun"))
            x.tamamlayiciId = r->asInt(QStringLiteral("K"));
        // Descending by YIL, first row: the SIRKET value of the latest year. For years 2023 and
        // 2024, the 2024 row's SIRKET is taken.
        if (auto r = first("TB_STOKTABLO", "SELECT SIRKET AS K FROM TB_STOKTABLO ORDER BY YIL DESC"))
            x.yil = r->asString(QStringLiteral("K"));
        // The first customer order line by FISNO. Number, branch and customer come from the same
        // row, so the closing statements bound with them refer to one existing line.
        if (auto r = first("TBLSIPATRA", "SELECT FISNO, SUBE_KODU, STHAR_CARIKOD FROM TBLSIPATRA "
                                         "WHERE STHAR_GCKOD='C' AND STHAR_HTUR='H' ORDER BY FISNO")) {
            x.erpFisNo = r->asString(QStringLiteral("FISNO"));
            // field() keeps the engine's own value type instead of converting it to text.
            x.erpSube = r->field(QStringLiteral("SUBE_KODU"));
            x.erpCari = r->asString(QStringLiteral("STHAR_CARIKOD"));
        }
        // The first invoice by number. All five fields come from that one row, so the invoice
        // header and line queries find matching data.
        if (auto r = first("TBLFATUIRS", "SELECT FATIRS_NO, CARI_KODU, TARIH, FTIRSIP, SUBE_KODU FROM TBLFATUIRS "
                                         "ORDER BY FATIRS_NO")) {
            x.faturaNo = r->asString(QStringLiteral("FATIRS_NO"));
            x.faturaCari = r->asString(QStringLiteral("CARI_KODU"));
            x.faturaTarih = r->field(QStringLiteral("TARIH"));
            x.faturaTip = r->field(QStringLiteral("FTIRSIP"));
            x.faturaSube = r->field(QStringLiteral("SUBE_KODU"));
        }
        return x;
    }

    // The value a parameter takes: statement-specific first, then by name.
    QVariant value(const QString& statement, const QString& param) const
    {
        const QString p = param.toUpper();
        // Fixed rather than the current date, like faturaTarih, so period filters always cover the
        // same span.
        const QDateTime today(QDate(2024, 1, 2), QTime(0, 0));
        // Names whose meaning differs between statements.
        if (statement == QLatin1String("rights::TemsilciGoster") && p == QLatin1String("KOD"))
            return plasiyer;
        // A statement whose name contains "Plasiyer" gets the salesman's login code for KODU
        // instead of the customer code that cariKeys would give. For example,
        // login::PlasiyerSifreOku gets girisKodu, the code that PasswordReadsBindTheCode expects
        // to find one row for.
        if (statement.contains(QLatin1String("Plasiyer")) && p == QLatin1String("KODU"))
            return girisKodu;
        if (statement == QLatin1String("columns::KolonAyarKaydetPlasiyer") && p == QLatin1String("KOD"))
            return girisKodu;
        // In these two statements VADE is a number of days (30), whereas the byName table gives
        // VADE as a date.
        if ((statement == QLatin1String("customer::hizliCariListele") || statement == QLatin1String("customer::VadeKontrol"))
            && p == QLatin1String("VADE"))
            return 30;
        if ((statement == QLatin1String("search::TedarikciStokAciklamasi") || statement == QLatin1String("orders::IadeIstekKaydet"))
            && p == QLatin1String("PLASIYERMI"))
            return false;
        // Every statement gets false here, so they all run as the customer rather than the
        // salesman.
        if (p == QLatin1String("ISPLASIYER"))
            return false;
        // In the search family, the search word is "balata", the flags are false and every other
        // name except CARIKOD gets an empty string. A stock code parameter there therefore gets ""
        // rather than the stock sample, while CARIKOD falls through to the customer code.
        if (statement.startsWith(QLatin1String("search::qryListe"))) {
            if (p == QLatin1String("METIN"))
                return QStringLiteral("balata");
            if (p == QLatin1String("KMP") || p == QLatin1String("YENI") || p == QLatin1String("ISPLASIYER"))
                return false;
            if (p != QLatin1String("CARIKOD"))
                return QString(QLatin1String(""));
        }
        // For the login test, GIRISKODU is the customer code and every name other than TERMINALNO
        // gets "1". TERMINALNO falls through to the byName entry, which is the integer 1.
        if (statement == QLatin1String("login::KullaniciGirisTest")) {
            if (p == QLatin1String("GIRISKODU"))
                return cari;
            if (p == QLatin1String("PASS"))
                return QStringLiteral("0CC175B9C0F1B6A831C399E269772661");
            if (p == QLatin1String("ISPLASIYER"))
                return false;
            if (p == QLatin1String("ISKONTROL"))
                return true;
            if (p != QLatin1String("TERMINALNO"))
                return QStringLiteral("1"); // machine ids and addresses
        }
        // The invoice header lookup takes the sampled invoice, so it meets a real row.
        if (statement == QLatin1String("orders::qryFatura")) {
            if (p == QLatin1String("NO")) return faturaNo;
            if (p == QLatin1String("KOD")) return faturaCari;
            if (p == QLatin1String("TARIH")) return faturaTarih;
        }
        // Both line queries accept either spelling of each key and get the values of the same
        // sampled invoice.
        if (statement == QLatin1String("orders::qryFaturaSatir") || statement == QLatin1String("orders::qryFaturaEk")) {
            if (p == QLatin1String("FATIRS_NO") || p == QLatin1String("FATIRSNO")) return faturaNo;
            if (p == QLatin1String("CARIKOD") || p == QLatin1String("CKOD")) return faturaCari;
            if (p == QLatin1String("FTIRSIP") || p == QLatin1String("FKOD")) return faturaTip;
            if (p == QLatin1String("SUBEKODU") || p == QLatin1String("SUBE_KODU")) return faturaSube;
            if (p == QLatin1String("GCKOD")) return QStringLiteral("C");
            if (p == QLatin1String("BGTIP")) return QStringLiteral("F");
        }
        // Here BAS and BIT are month numbers 1 and 12, not the dates that byName gives them.
        if (statement == QLatin1String("finance::PlsOdemeAnalizi") && (p == QLatin1String("BAS") || p == QLatin1String("BIT")))
            return p == QLatin1String("BAS") ? 1 : 12; // months
        // the payment check takes the salesman flag as a Boolean, not as "E"/"H"
        if (statement == QLatin1String("basket::OdemeyeYonlendir") && p == QLatin1String("PLASIYERMI"))
            return false;
        // Every KL_ parameter gets a value here: the heading gets a text, a name ending in CARPAN
        // gets the factor 1.0, and any other gets 1.
        if (p.startsWith(QLatin1String("KL_")))
            return p == QLatin1String("KL_BASLIK") ? QVariant(QStringLiteral("Sizin Fiyatınız"))
                 : p.endsWith(QLatin1String("CARPAN")) ? QVariant(1.0) : QVariant(1);

        // Names that carry a customer code, including the user and record ids, so that log and
        // record rows point at the sampled customer.
        static const QSet<QString> cariKeys{"CARI_KOD", "CARI_KODU", "CARIKOD", "CARIKODU", "KODU", "KOD", "ESKICARIKOD", "YENICARIKOD",
                                            "AYNIKOD", "AYNICARI", "KULLID", "KAYITID", "KAYIT_ID",
                                            "MUSTERI_ID", "CKOD1", "CKOD2", "CKOD", "STHAR_CARIKOD", "CARKODS"};
        static const QSet<QString> stokKeys{"STOK_KODU", "STOKKODU", "STKODU"};
        // For the equivalents statements and the stock pictures, KOD is a stock code. These checks
        // must come before cariKeys, which also holds KOD.
        if (p == QLatin1String("KOD") && statement.startsWith(QLatin1String("equivalents::")))
            return stok;
        if (p == QLatin1String("KOD") && statement == QLatin1String("stockinfo::StokResimleri"))
            return stok;
        // These three take the ERP customer, which differs from cari when TBLSIPATRA has rows.
        // They are checked before cariKeys, which lists them too.
        if (p == QLatin1String("CKOD1") || p == QLatin1String("CKOD2") || p == QLatin1String("STHAR_CARIKOD"))
            return erpCari;
        if (cariKeys.contains(p))
            return cari;
        if (stokKeys.contains(p))
            return stok;

        // The fallback by name, built once. Values that hold quotes, Turkish letters, a newline
        // and "'; --" check that binding carries text whole rather than splicing it.
        static const std::map<QString, QVariant> byName{
            {"SIFRE", QStringLiteral("0CC175B9C0F1B6A831C399E269772661")},
            {"KULLISIM", QStringLiteral("Demo Kullanıcı")},
            {"DOVIZ_ID", 1},
            {"TERMINALNO", 1}, {"TERMINAL_NO", 1},
            {"KISIT1", QStringLiteral("[Hızlı Arama]->{FİLTRE} ")},
            {"SONUC", 3},
            {"AKTIFSURE", 1.5},
            {"MUID", 9999},
            {"MUADILID", QStringLiteral("1")},
            {"ISPLASIYER", false},
            {"METIN", QStringLiteral("FREN")},
            {"ID", 1},
            {"KEY", 1},
            {"MIKTAR", 2.0},
            {"D_KELIME", QStringLiteral("FREN%")},
            {"ONAY", 1},
            {"SP_ONAY", 1},
            {"TUMU", true},
            {"TUMSEPET", true},
            {"KODLAR", QStringLiteral("GDB1550\n0 986 494 123\n'; --")},
            {"PLASIYERMI", QStringLiteral("H")},
            {"ROLE", QStringLiteral("musteri")},
            {"YERI", QStringLiteral("1")},
            {"IPOS", 0},
            {"ISK1", 5.0}, {"ISK2", 0.0}, {"ISK3", 0.0}, {"ISK4", 0.0}, {"ISK5", 0.0}, {"ISK6", 0.0},
            {"CEP_ISK", 0.0},
            {"SP_NOT", QStringLiteral("Sipariş Bakiyeden")},
            {"OZELFIYAT", 0.0},
            {"ACIKLAMA", QStringLiteral("Açıklama 'tırnaklı'")},
            {"KULLANICI", QStringLiteral("P01")},
            {"SIPARIS_YANIT", QStringLiteral("Aktarıldı")},
            {"ONAYLANMIS", QStringLiteral("E")},
            {"AKTARAN", QStringLiteral("P01")},
            {"ENTEGRE", QStringLiteral("E")},
            {"ENTEGRE_NO", QStringLiteral("A00000000000001")},
            {"ONAYLAYAN", QStringLiteral("P01")},
            {"HATAACK", QStringLiteral("Netsis Uyari Mesajı: örnek")},
            {"SUBE_KODU", 0}, {"DEPO_KODU", 1},
            {"BRUT_TOPLAM", 100.0}, {"KDV", 18.0}, {"GENEL_TOPLAM", 108.0}, {"ISKONTO", 10.0},
            {"GENEL_ISK1T", 0.0}, {"GENEL_ISK2T", 0.0}, {"GENEL_ISK3T", 0.0},
            {"KAPATAN_KULLANICI", QStringLiteral("P01")},
            {"INC_KEY_NO", 1},
            {"BELGENO", QStringLiteral("A%")},
            {"ENTEGRENO", QStringLiteral("A%")},
            {"ISLEM_TARIH", today},
            {"KALAN_MIKTAR", 1.0},
            {"ISLEM", QStringLiteral("IPTAL")},
            {"DURUM", QStringLiteral("A")},
            {"TARIH", today},
            {"TAHSILATSEKLI", QStringLiteral("Çek")},
            {"VADE", today},
            {"NOT", QStringLiteral("not")},
            {"KAYDEDEN", QStringLiteral("P01")},
            {"REKLAM_ID", 1},
            {"KONUM", QStringLiteral("L")},
            {"MESSAGE", QStringLiteral("İstek: ödeme ekranı")},
            {"DBFILTER", QStringLiteral("main")},
            {"ARA", QStringLiteral("%A%")},
            {"FILTRE1", QStringLiteral("%A%")},
            {"COMPANY", QStringLiteral("tavo")},
            {"ILKTARIH", QDateTime(QDate(2023, 1, 1), QTime(0, 0))},
            {"SONTARIH", today},
            {"ILK", QDateTime(QDate(2023, 12, 28), QTime(0, 0))},
            {"SON", today},
            {"BASTARIH", QDateTime(QDate(2023, 1, 1), QTime(0, 0))},
            {"BITTARIH", today},
            {"DAY", 30},
            {"KILIT", QStringLiteral("H")},
            {"PLAKODU", QStringLiteral("P01")},
            {"OEM", QStringLiteral("")},
            {"OEMDESEN", QStringLiteral("%")},
            {"ARAC", QStringLiteral("")},
            {"ARACADI", QStringLiteral("")},
            {"BAS", QDateTime(QDate(2023, 1, 1), QTime(0, 0))},
            {"BIT", today},
            {"BASLANGIC", QDateTime(QDate(2023, 1, 1), QTime(0, 0))},
            {"BASLAMA", QDateTime(QDate(2023, 1, 1), QTime(0, 0))},
            {"BITIS", today},
            {"STARTMONTH", 1},
            {"ENDMONTH", 12},
            {"GIRISTARIH", today},
            {"CIKISTARIH", today},
            {"NOTLAR", QStringLiteral("Ziyaret notu")},
            {"TUTAR", 250.0},
            {"NAKLIYE", 0},
            {"TIP", false},
            {"SIPARISNOT", QStringLiteral("not 'tırnaklı'")},
            {"SEVKTIPI", QStringLiteral("BVAR")},
            {"SEVKFIRMA", QStringLiteral("ARAS KARGO")},
            {"DEPOKODU", 1},
            {"MESAJ", QStringLiteral("")},
            {"GONDERENID", QStringLiteral("P01")},
        };
        // Keys sampled from the data are checked before the byName lookup, so they win over any
        // entry of the same name there.
        if (p == QLatin1String("SIPARIS_NO") || p == QLatin1String("SIPNO"))
            return siparisNo;
        // Robot statements always get key 1, whatever basket key was sampled.
        if (p == QLatin1String("INCKEYNO"))
            return statement.startsWith(QLatin1String("robot::")) ? 1 : sepetKey;
        if (p == QLatin1String("TAMAMLAYICI_ID"))
            return tamamlayiciId;
        if (p == QLatin1String("YIL"))
            return yil;
        if (p == QLatin1String("FISNO"))
            return erpFisNo;
        if (p == QLatin1String("SUBE_KODU") || p == QLatin1String("SUBEKODU"))
            return erpSube;
        if (p == QLatin1String("MKOD") || p == QLatin1String("MARKA"))
            return marka;
        if (p == QLatin1String("PLASIYERKODU") || p == QLatin1String("PLASIYER_KODU") || p == QLatin1String("PLAKODU") || p == QLatin1String("PLSKODU"))
            return plasiyer;
        if (p == QLatin1String("FATIRS_NO") || p == QLatin1String("FATIRSNO"))
            return faturaNo;
        // A name found nowhere yields an invalid QVariant.
        const auto it = byName.find(p);
        return it == byName.end() ? QVariant() : it->second;
    }
};

// ---- fixture --------------------------------------------------------------------------------------------

class ReferenceDatabase : public ::testing::Test {
protected:
    // Each test gets a fresh seeded database. The database is created first because both the
    // session and the schema borrow from it.
    void SetUp() override
    {
        db_ = std::make_unique<TestDatabase>();
        session_ = db_->openSession();
        schema_ = std::make_unique<Schema>(db_->raw());
    }
    db::Session& session() { return *session_; }
    const Schema& schema() const { return *schema_; }

    // Members are destroyed in reverse order, so schema_ and session_ go before the database they
    // use.
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<db::Session> session_;
    std::unique_ptr<Schema> schema_;
};

// ---- every statement of the table -----------------------------------------------------------------------

bool runsOnSession(const sql::Statement& s)
{
    // NetOpenX statements are not run on a session. They are left out of the parametrised runs and
    // cannot be named in kNotBuiltYet.
    return s.connection != sql::Connection::NetOpenX;
}

// Collects pointers into sql::Statements to serve as test parameters. The PrintTo above shows them
// by name.
std::vector<const sql::Statement*> sessionStatements()
{
    std::vector<const sql::Statement*> out;
    for (const sql::Statement& s : sql::Statements)
        if (runsOnSession(s))
            out.push_back(&s);
    return out;
}

// An exact match of the statement text against procedure names, with the first match winning.
// Returns null when no list exists, which run() reports. Unlike KindMatchesEveryText, the timeout
// is not compared here.
const sql::Procedure* procedureOf(const sql::Statement& s)
{
    for (const sql::Procedure* p : sql::Procedures)
        if (s.sql() == QString::fromUtf8(p->name))
            return p;
    return nullptr;
}

// Derives from ReferenceDatabase, so every statement runs on its own freshly seeded database.
class CatalogueStatement : public ReferenceDatabase, public ::testing::WithParamInterface<const sql::Statement*> {
protected:
    // Runs the statement with sample values. Empty when it ran fully; else why not, and whether that is a
    // missing object of the reference database.
    QString run(const sql::Statement& st, bool listed, bool& missing)
    {
        // Cleared first, so that a full run or an early return never carries the flag from an
        // earlier call.
        missing = false;
        const QString name = QString::fromUtf8(st.name);
        const QString text = st.sql();
        // Sampled anew on each test's fresh database, so that earlier statements' changes cannot
        // shift the keys.
        const Samples samples = Samples::from(session(), schema());
        try {
            // Procedure calls take their parameter list from Procedures rather than from the text.
            // Output parameters are skipped. A listed statement carries on with an invalid value,
            // so that the server's own error decides whether an object is missing.
            if (st.kind == sql::Kind::Rpc) {
                const sql::Procedure* p = procedureOf(st);
                if (!p)
                    return QStringLiteral("no parameter list in Procedures");
                db::Query q = sql::prepare(session(), *p);
                for (const db::ParamDef& d : q.parameters()) {
                    if (d.direction == db::ParamDirection::Output)
                        continue;
                    // mid(1) drops the first character of the declared parameter name before the
                    // lookup.
                    const QVariant v = samples.value(name, d.name.mid(1));
                    if (!v.isValid() && !listed)
                        return QStringLiteral("no sample value for %1").arg(d.name);
                    q.setParameter(d.name, v);
                }
                // Opened rather than executed, because a procedure may return rows. The rows
                // themselves are not checked.
                q.open();
                return {};
            }
            db::Query q(session(), text);
            // Binds each named parameter that the query finds in the text.
            for (const QString& p : q.parameterNames()) {
                const QVariant v = samples.value(name, p);
                if (!v.isValid() && !listed)
                    return QStringLiteral("no sample value for :%1").arg(p);
                q.bind(p, v);
            }
            if (st.kind == sql::Kind::Select) {
                const db::RowSet rows = q.open();
                QStringList absent;
                // For example, with byPosition 3 and a result of 2 columns, the reason reads "3
                // columns by position".
                if (rows.columnCount() < st.byPosition)
                    absent << QStringLiteral("%1 columns by position").arg(st.byPosition);
                for (const QString& c : st.columnNames())
                    if (!rows.hasColumn(c))
                        absent << c;
                if (!absent.isEmpty()) {
                    // A column that "*" should have brought means the table itself lacks it, which
                    // counts as a missing object for a listed statement.
                    missing = text.contains(QLatin1Char('*')); // a column "*" should bring: the table lacks it
                    return QStringLiteral("result has no column %1").arg(absent.join(QStringLiteral(", ")));
                }
            } else if (st.kind == sql::Kind::Exec) {
                q.open();
            } else {
                // UPDATE and DELETE may touch any number of rows, zero included. An INSERT with
                // fixed values must add exactly one row.
                const qint64 n = q.execute();
                if (st.kind == sql::Kind::Insert && n != 1)
                    return QStringLiteral("inserted %1 rows").arg(n);
            }
            return {};
        } catch (const db::DbError& e) {
            // A procedure's business refusal of the sample values still shows it is there and ran.
            if (e.kind() == db::DbError::Kind::Raised && (st.kind == sql::Kind::Exec || st.kind == sql::Kind::Rpc))
                return {};
            // Any other DbError, or a Raised one from a plain statement, is reported with its
            // message, and missingObject decides whether a listed statement may fail this way.
            missing = missingObject(e.message());
            return e.message();
        }
    }
};

// The verdict: an unlisted statement must run fully; a listed one that runs is a failure until it
// is taken off the list; a listed one may fail only for a missing object.
TEST_P(CatalogueStatement, RunsAndGivesTheColumnsTheClientReads)
{
    const sql::Statement& st = *GetParam();
    const QString name = QString::fromUtf8(st.name);
    // The trace shows both the name and the full text of a failing statement.
    SCOPED_TRACE(std::string(st.name) + "\n" + st.sql().toStdString());
    const bool listed = notBuiltYet(name);
    bool missing = false;
    const QString why = run(st, listed, missing);
    if (!listed) {
        EXPECT_EQ(why, QString()) << "(a statement of a part not built yet belongs in kNotBuiltYet)";
    } else if (why.isEmpty()) {
        ADD_FAILURE() << st.name << " runs now: take it off kNotBuiltYet";
    } else {
        EXPECT_TRUE(missing) << "fails for another reason than a missing object: " << why.toStdString();
    }
}

// The list names statements of the catalogue, each once.
TEST(SqlCatalogue, NotBuiltListNamesCatalogueStatements)
{
    // Checks each listed name for duplicates and for a statement of that name that runs on a
    // session.
    QSet<QString> seen;
    for (const char* n : kNotBuiltYet) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(seen.contains(QString::fromLatin1(n))) << "listed twice";
        seen.insert(QString::fromLatin1(n));
        bool known = false;
        for (const sql::Statement& s : sql::Statements)
            known = known || (QLatin1String(s.name) == QLatin1String(n) && runsOnSession(s));
        EXPECT_TRUE(known) << "no such statement on a session in the catalogue";
    }
}

// gtest parameter names may hold only letters, digits and underscores, so every other byte becomes
// '_'. For example, "orders::qryFatura" becomes "orders__qryFatura". The unsigned cast keeps
// isalnum defined for UTF-8 bytes.
std::string statementTestName(const ::testing::TestParamInfo<const sql::Statement*>& info)
{
    std::string n = info.param->name;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

// One test per session statement, named after the statement.
INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueStatement, ::testing::ValuesIn(sessionStatements()), statementTestName);

// ---- the table itself -----------------------------------------------------------------------------------

// The kind decides how a statement is run (opened, executed, left to its subsystem), so it must match the
// text; a built statement must have a builder example; a procedure call must have its parameter list.
TEST(SqlCatalogue, KindMatchesEveryText)
{
    for (const sql::Statement& s : sql::Statements) {
        SCOPED_TRACE(s.name);
        // sql() needs either a fixed text or a builder example. A statement with neither stops the
        // test here.
        ASSERT_TRUE(s.text || s.example) << "neither a text nor a builder";
        // Leading whitespace is trimmed, then the first whitespace-separated word is upper-cased.
        // "  exec ap_X 1" gives "EXEC".
        const QString first = s.sql().trimmed().section(QRegularExpression(QStringLiteral("\\s")), 0, 0).toUpper();
        switch (s.kind) {
        case sql::Kind::Select: EXPECT_EQ(first, QLatin1String("SELECT")); break;
        case sql::Kind::Insert: EXPECT_EQ(first, QLatin1String("INSERT")); break;
        case sql::Kind::Update: EXPECT_EQ(first, QLatin1String("UPDATE")); break;
        case sql::Kind::Delete: EXPECT_EQ(first, QLatin1String("DELETE")); break;
        case sql::Kind::Exec:
            // An Exec text starts either with EXEC or directly with a procedure name beginning
            // AP_.
            EXPECT_TRUE(first == QLatin1String("EXEC") || first.startsWith(QLatin1String("AP_"))) << first.toStdString();
            break;
        case sql::Kind::Rpc: {
            bool listed = false;
            for (const sql::Procedure* p : sql::Procedures)
                listed = listed || (s.sql() == QString::fromUtf8(p->name) && s.timeout == p->timeout);
            EXPECT_TRUE(listed) << "no matching parameter list in Procedures";
            break;
        }
        }
    }
}

// Texts are UTF-8 in the source; what the session receives must be the same letters, not Latin-1 bytes.
TEST(SqlCatalogue, TurkishLettersReachTheQueryUnchanged)
{
    // The query is built on a session that was never opened, so only the text is checked and
    // nothing is sent.
    db::Session unopened;
    db::Query q(unopened, sql::orders::KapatmaSiparisSatirlari);
    EXPECT_TRUE(q.sql().contains(QStringLiteral("THEN 'Kapalı' WHEN")));
    EXPECT_TRUE(q.sql().contains(QStringLiteral("THEN 'Açık' END")));
    EXPECT_EQ(q.sql(), QString::fromUtf8(sql::orders::KapatmaSiparisSatirlari));
}

// The Turkish literals of the closing query come back from the engine as the same letters.
TEST_F(ReferenceDatabase, TurkishLiteralsComeBackFromTheEngine)
{
    const Samples s = Samples::from(session(), schema());
    db::Query q(session(), sql::orders::KapatmaCariSatirlari);
    // The closing query is bound with the ERP branch and customer from the one sampled order line.
    q.bind(QStringLiteral("SUBE_KODU"), s.erpSube);
    q.bind(QStringLiteral("CKOD1"), s.erpCari);
    q.bind(QStringLiteral("CKOD2"), s.erpCari);
    db::RowSet r = q.open();
    // Skipped rather than failed when the seeded data has no open line to look at.
    if (r.isEmpty())
        GTEST_SKIP() << "no open order line in the reference data";
    for (r.first(); !r.eof(); r.next())
        EXPECT_EQ(r.asString(QStringLiteral("SIPDURUM")), QStringLiteral("Açık")); // only open lines are listed
}

// Pieces are lines: the blank line of the search log insert and the tabs of the online filter are kept.
TEST(SqlCatalogue, PiecesAreLinesAndWhitespaceIsKept)
{
    // Splitting on newlines shows the blank middle line as an empty string.
    EXPECT_EQ(QString::fromUtf8(sql::search::qryLOG).split(QLatin1Char('\n')),
              (QStringList{"INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE)", "",
                           "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)"}));
    // Exact counts: a tab or newline dropped or added anywhere fails this.
    EXPECT_EQ(QString::fromUtf8(sql::customer::SolPanelOnline).count(QLatin1Char('\t')), 2);
    EXPECT_EQ(QString::fromUtf8(sql::customer::SolPanelOnline).count(QLatin1Char('\n')), 3);
    // The trailing space of each text is kept.
    EXPECT_TRUE(QString::fromUtf8(sql::orders::qrySiparisDetay).endsWith(QLatin1Char(' ')));
    EXPECT_TRUE(QString::fromUtf8(sql::orders::MarkaKontrol).endsWith(QLatin1Char(' ')));
}

// The parameter lists of the procedure calls agree with what the reference server declares: same names
// in the same order, same directions. A procedure the reference database does not have belongs to a
// statement in kNotBuiltYet.
TEST_F(ReferenceDatabase, ProcedureCallsMatchTheServerDeclarations)
{
    // A procedure missing from the reference database is accepted only if a listed call statement
    // names it. While kNotBuiltYet is empty, every procedure must exist.
    for (const sql::Procedure* p : sql::Procedures) {
        SCOPED_TRACE(p->name);
        const db::ProcedureDef* def = db_->environment->procedures().find(QString::fromUtf8(p->name));
        if (!def) {
            bool listed = false;
            for (const sql::Statement& s : sql::Statements)
                listed = listed || (s.kind == sql::Kind::Rpc && s.sql() == QString::fromUtf8(p->name) && notBuiltYet(QString::fromUtf8(s.name)));
            EXPECT_TRUE(listed) << "the reference database has no " << p->name;
            continue;
        }
        // The count must match before the loops index both lists by position.
        ASSERT_EQ(int(def->params.size()), p->paramCount);
        for (int i = 0; i < p->paramCount; ++i) {
            // Names are compared without regard to case. For direction, only input against
            // non-input counts.
            EXPECT_EQ(def->params[i].name.compare(QString::fromUtf8(p->params[i].name), Qt::CaseInsensitive), 0)
                << def->params[i].name.toStdString() << " / " << p->params[i].name;
            EXPECT_EQ(def->params[i].direction == db::ParamDirection::Input,
                      p->params[i].direction == db::ParamDirection::Input)
                << p->params[i].name;
        }
        // prepare() gives the command these parameters, in this order.
        db::Query q = sql::prepare(session(), *p);
        ASSERT_EQ(int(q.parameters().size()), p->paramCount);
        for (int i = 0; i < p->paramCount; ++i)
            EXPECT_EQ(q.parameters()[i].name.compare(QString::fromUtf8(p->params[i].name), Qt::CaseInsensitive), 0);
        // The procedure's own timeout applies when it is positive; zero or less falls back to the
        // session's default.
        EXPECT_EQ(q.commandTimeout(), p->timeout > 0 ? p->timeout : session().commandTimeout());
    }
}

// ---- builders -------------------------------------------------------------------------------------------

// A literal must come back from the engine as exactly the value, whatever quotes or SQL it holds.
TEST_F(ReferenceDatabase, LiteralsComeBackUnchangedFromTheEngine)
{
    // The empty string, a doubled quote, a statement-ending text, Turkish letters and a newline
    // must each survive the round trip.
    const QStringList values{"", "O'Brien", "''", "x'; DELETE FROM tb_sepet; --", "İğüşöç ıIĞÜŞÖÇ", "a\nb"};
    for (const QString& v : values) {
        SCOPED_TRACE(v.toStdString());
        // The literal stands alone as the selected expression, so any quoting error changes the
        // value or breaks the statement.
        db::Query q(session(), QStringLiteral("SELECT ") + sql::literal(v) + QStringLiteral(" AS V"));
        db::RowSet r = q.open();
        ASSERT_EQ(r.rowCount(), 1);
        r.first();
        EXPECT_EQ(r.asString(QStringLiteral("V")), v);
    }
}

TEST(SqlBuilders, ErpClosingStatementsQuoteEveryValueOnce)
{
    struct Case {
        QString fis, stok, kont, cari, expected;
    };
    // The expected texts are compared byte for byte, spacing included.
    const Case cases[] = {
        {"S1", "AB-1", "3", "C1",
         "UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = 'S1' AND STOK_KODU = 'AB-1' AND "
         "STRA_SIPKONT = '3'AND STHAR_ACIKLAMA = 'C1' AND STHAR_GCKOD = 'C'"},
        // a quote is doubled; a value holding %s is not filled again
        {"S'1", "%s", "12", "C'",
         "UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = 'S''1' AND STOK_KODU = '%s' AND "
         "STRA_SIPKONT = '12'AND STHAR_ACIKLAMA = 'C''' AND STHAR_GCKOD = 'C'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sql::erp::sipatraKapat(c.fis, c.stok, c.kont, c.cari), c.expected);
    // The document number is quoted with its quote doubled, like the other values.
    EXPECT_EQ(sql::erp::stharKapat("S'1", "A", "2"),
              QStringLiteral("UPDATE STHAR SET STHAR_SIP_TURU = 'K' WHERE STHAR_SIPNUM = 'S''1' AND STOK_KODU = 'A' "
                             "AND STRA_SIPKONT = '2'AND STHAR_GCKOD = 'C'"));
    // The branch number goes in as a bare integer, without quotes.
    EXPECT_EQ(sql::erp::kosulKontrol(2),
              QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =2"));
}

TEST(SqlBuilders, ComplementaryCriterionIsAQuotedList)
{
    // The list opens with a space, and each item's quote is doubled.
    EXPECT_EQ(sql::search::tamamlayiciKriteri({"A", "B"}), QStringLiteral(" ('A','B')"));
    EXPECT_EQ(sql::search::tamamlayiciKriteri({"O'1"}), QStringLiteral(" ('O''1')"));
}

TEST(SqlBuilders, SearchTextFollowsTheViewSwitch)
{
    // The view name passed in picks which of the two search texts is used.
    EXPECT_EQ(sql::search::qryListeText(QStringLiteral("ap_Liste")), QString::fromUtf8(sql::search::qryListe));
    EXPECT_EQ(sql::search::qryListeText(QStringLiteral("ap_ListeNew")), QString::fromUtf8(sql::search::qryListeNew));
}

// The factor goes into the text with a point even where the locale writes a comma.
TEST(SqlBuilders, DiscountFactorIsWrittenWithAPointInAnyLocale)
{
    // The default locale is restored before any assertion, so later tests never run under the
    // Turkish one, which writes 0,855.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QString f = sql::orders::genelIskontoCarpani(10, 5, 0);
    const QString text = sql::orders::altHesap(10, 5, 0);
    QLocale::setDefault(saved);
    EXPECT_EQ(f, QStringLiteral("0.855"));
    EXPECT_TRUE(text.contains(QStringLiteral("(1-(0.855)*(1-isk1/100)")));
    EXPECT_TRUE(text.contains(QStringLiteral("* (0.855)*(1-isk1/100)")));
    // With no discounts the factor is written as "1", not "1.000".
    EXPECT_EQ(sql::orders::genelIskontoCarpani(0, 0, 0), QStringLiteral("1"));
}

// The terminal number names a column: only sifre1..sifre12 exist.
TEST_F(ReferenceDatabase, CustomerPasswordColumnOnlyForTerminals1To12)
{
    // Out-of-range numbers throw at build time, before any SQL reaches the session.
    for (int n : {0, 13, -1}) {
        SCOPED_TRACE(n);
        EXPECT_THROW(sql::login::cariSifreGuncelle(n), db::DbError);
    }
    // Both ends of the range are written and then read back through the column named for that
    // terminal.
    const Samples s = Samples::from(session(), schema());
    for (int n : {1, 12}) {
        SCOPED_TRACE(n);
        const QString text = sql::login::cariSifreGuncelle(n);
        EXPECT_TRUE(text.startsWith(QStringLiteral("update tb_carisabit set sifre%1=:sifre ").arg(n)));
        db::Query q(session(), text);
        q.bind(QStringLiteral("sifre"), QStringLiteral("0CC175B9C0F1B6A831C399E269772661"));
        q.bind(QStringLiteral("cari_kod"), s.cari);
        // The sampled customer code exists, so exactly one row is updated.
        EXPECT_EQ(q.execute(), 1);
        db::Query check(session(), sql::login::CariSifreOku);
        check.bind(QStringLiteral("cari_kod"), s.cari);
        db::RowSet r = check.open();
        ASSERT_FALSE(r.isEmpty());
        r.first();
        EXPECT_EQ(r.asString(QStringLiteral("sifre%1").arg(n)), QStringLiteral("0CC175B9C0F1B6A831C399E269772661"));
    }
}

// A code full of SQL reads nothing through the bound form and cannot widen the query.
TEST_F(ReferenceDatabase, PasswordReadsBindTheCode)
{
    const Samples s = Samples::from(session(), schema());
    const QString hostile = QStringLiteral("x' OR '1'='1");

    db::Query own(session(), sql::login::PlasiyerSifreOku);
    own.bind(QStringLiteral("kodu"), s.girisKodu);
    // One row for a real code shows the query works, so the empty results below come from the
    // bound code and not from a broken statement.
    EXPECT_EQ(own.open().rowCount(), 1);

    db::Query plasiyer(session(), sql::login::PlasiyerSifreOku);
    plasiyer.bind(QStringLiteral("kodu"), hostile);
    EXPECT_TRUE(plasiyer.open().isEmpty());

    db::Query cari(session(), sql::login::CariSifreOku);
    cari.bind(QStringLiteral("cari_kod"), hostile);
    EXPECT_TRUE(cari.open().isEmpty());

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // The original spliced forms, quoted here, stay harmless too.
    EXPECT_TRUE(db::Query(session(), sql::login::plasiyerSifreOkuSql(hostile)).open().isEmpty());
    // The deprecated splicing builders, given the same code, must also return nothing.
    EXPECT_TRUE(db::Query(session(), sql::login::cariSifreOkuSql(hostile)).open().isEmpty());
    EXPECT_TRUE(db::Query(session(), sql::columns::getGridValuesSql(true, hostile)).open().isEmpty());
#pragma GCC diagnostic pop
}

// Every lookup kind runs with a typed text holding a quote, binds it rather than splicing it, and gives
// the same rows as the original quoted form.
TEST_F(ReferenceDatabase, LookupRunsForEveryKindWithTypedTextBound)
{
    // The quote in the typed text would break the statement if it were spliced in.
    const QString typed = QStringLiteral("a'");
    const QStringList kisit{sql::customer::ayniCariKisiti(QStringLiteral("G'1"))};
    for (const sql::customer::RehberTuru& tur : sql::customer::RehberTurleri) {
        SCOPED_TRACE(tur.tur);
        const QStringList alanlar = QString::fromUtf8(tur.alanlar).split(QLatin1Char(','));
        // The first field gets the typed text and the last gets an empty one, which is skipped.
        // That leaves one bind, even when the kind has a single field.
        const QList<sql::customer::RehberFiltre> filtreler{{alanlar.first(), typed}, {alanlar.last(), QString()}};
        // The group restriction only fits the customer views.
        const QStringList lines =
            QString::fromUtf8(tur.tableName).startsWith(QLatin1String("VW_CARI ")) ? kisit : QStringList{};
        const sql::BuiltSql built = sql::customer::rehberSorgu(tur, filtreler, lines);
        EXPECT_FALSE(built.text.contains(typed));
        ASSERT_EQ(built.binds.size(), 1);
        // The bound value is wrapped in % for the LIKE match.
        EXPECT_EQ(built.binds.first().second.toString(), QStringLiteral("%a'%"));

        db::Query bound(session(), built.text);
        sql::bindAll(bound, built);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        db::Query spliced(session(), sql::customer::rehberSorguSql(alanlar, QString::fromUtf8(tur.tableName),
                                                                   filtreler, lines,
                                                                   QString::fromUtf8(tur.sortField)));
#pragma GCC diagnostic pop
        // Opening the bound and spliced forms side by side, they must give the same number of
        // rows. An engine error is recorded instead of ending the loop.
        try {
            const db::RowSet a = bound.open();
            const db::RowSet b = spliced.open();
            for (const QString& c : alanlar)
                EXPECT_TRUE(a.hasColumn(c)) << c.toStdString();
            EXPECT_EQ(a.rowCount(), b.rowCount());
        } catch (const db::DbError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

// The lookup text: select line, one line per filled box, the restriction lines as one line, the sort line.
TEST(SqlBuilders, LookupTextIsBuiltLineByLine)
{
    // The empty box is skipped, and the filled ones are numbered FILTRE1, FILTRE2 in the order
    // given.
    const sql::BuiltSql b = sql::customer::rehberSorgu(
        {"cari_kod", "cari_isim"}, "VW_CARI where 1=1",
        {{"cari_kod", ""}, {"cari_isim", "ş"}, {"cari_kod", "1"}},
        {"AND AYNICARI <> '' AND AYNICARI ='G'", "and plasiyer_kodu='P'"}, "cari_kod");
    EXPECT_EQ(b.text.split(QLatin1Char('\n')),
              (QStringList{"select cari_kod,cari_isim from VW_CARI where 1=1",
                           " and dbo.af_EngChange(cari_isim,'') LIKE dbo.af_EngChange(:FILTRE1,'') ESCAPE '\\'",
                           " and dbo.af_EngChange(cari_kod,'') LIKE dbo.af_EngChange(:FILTRE2,'') ESCAPE '\\'",
                           "AND AYNICARI <> '' AND AYNICARI ='G'and plasiyer_kodu='P'", " ORDER BY cari_kod"}));
    // Each bind carries its text wrapped in %, matching the numbering in the text.
    ASSERT_EQ(b.binds.size(), 2);
    EXPECT_EQ(b.binds[0], (QPair<QString, QVariant>{"FILTRE1", QStringLiteral("%ş%")}));
    EXPECT_EQ(b.binds[1], (QPair<QString, QVariant>{"FILTRE2", QStringLiteral("%1%")}));

    // With no filters, no restriction and no sort field, the text is the single select line.
    const sql::BuiltSql bare = sql::customer::rehberSorgu({"MARKA"}, "VW_MARKA where 1=1", {}, {}, "");
    EXPECT_EQ(bare.text, QStringLiteral("select MARKA from VW_MARKA where 1=1"));
}

// Each filter of the quick panel runs; the restriction lines come after the filter, the sort line last.
TEST_F(ReferenceDatabase, QuickPanelRunsWithEveryFilter)
{
    using F = sql::customer::HizliCariFiltre;
    // A restriction line with a doubled quote, as already-quoted SQL, must still run on the
    // engine.
    const QStringList kisit{"AND CARI_KOD <> 'x''y'"};
    for (F f : {F::Tumu, F::Sepet, F::Ara, F::Online}) {
        SCOPED_TRACE(int(f));
        const sql::BuiltSql b = sql::customer::hizliCariListele(f, QStringLiteral("a'b"), kisit, 30,
                                                                QStringLiteral("main"));
        const QStringList lines = b.text.split(QLatin1Char('\n'));
        // The fixed first line, then the filter, then the restriction, then the sort line last.
        EXPECT_EQ(lines.first(), QString::fromUtf8(sql::customer::qrySolPanel));
        EXPECT_EQ(lines.at(lines.size() - 2), kisit.first());
        EXPECT_EQ(lines.last(), QStringLiteral("ORDER BY CARI_KOD"));
        // The typed text is bound, never spliced, whichever filter is chosen.
        EXPECT_FALSE(b.text.contains(QStringLiteral("a'b")));
        db::Query q(session(), b.text);
        sql::bindAll(q, b);
        try {
            const db::RowSet r = q.open();
            for (const char* c : {"CARI_KOD", "CARI_ISIM", "KOSUL_KODU", "BAKIYE", "GECIKME"})
                EXPECT_TRUE(r.hasColumn(QString::fromLatin1(c))) << c;
        } catch (const db::DbError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

} // namespace
