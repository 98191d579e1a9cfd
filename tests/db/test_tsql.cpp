// The system's T-SQL texts on the embedded database: each rewrite shown by what the statement returns.
#include "DbFixture.h"

#include "db/TsqlRewriter.h"

#include <QProcess>
#include <QSysInfo>

using namespace dbtest;
using db::DbError;
using db::Query;

namespace {

// Runs the system's T-SQL statements on the embedded backend through the DbTest fixture and checks
// what they return, so each supported T-SQL form is shown by data rather than by text. column
// collects one column of a RowSet as strings, which lets a whole result be compared in a single
// check. The TsqlRewrite tests call rewriteTsql directly with a predicate for known procedure
// names and compare the SQL it emits, showing how + and - become tsql_add and tsql_sub calls, how
// qualified columns gain aliases and how procedure calls are recognised. Other tests set
// env->manualClock or open extra Sessions to control GETDATE and the session views.
QStringList column(const db::RowSet& r, int col = 0)
{
    QStringList l;
    for (int i = 0; i < r.rowCount(); ++i)
        l << r.value(i, col).toString();
    return l;
}

} // namespace

TEST_F(DbTest, IsNullWithBlankAwareComparison)
{
    // verbatim: C003's code of blanks counts as empty, as on the server
    db::RowSet r = select("SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT WHERE ISNULL(PLASIYER_KODU,'') "
                          "<> '' GROUP BY (PLASIYER_KODU) ORDER BY (PLASIYER_KODU)");
    // C003's code made of blanks compares equal to '' because trailing blanks are ignored, so only
    // P01 passes the filter and the GROUP BY.
    EXPECT_EQ(column(r), QStringList({"P01"}));
    EXPECT_EQ(r.value(0, "PLS1").toString(), "P01");
    EXPECT_EQ(scalar("select ISNULL(KOSUL_KODU, 'yok') from TB_CARISABIT where CARI_KOD='C003'").toString(), "yok");
    // The seeded BAKIYE values sum to 1480.5 with NULL counted as 0; adding 0.5 gives 1481.
    EXPECT_EQ(scalar("select sum(ISNULL(BAKIYE, 0)) + 0.5 from TB_CARISABIT").toDouble(), 1481.0);
    // '''' is a one-character string: the NULL becomes "'" and is the only one filtered out
    EXPECT_EQ(scalar("SELECT count(*) FROM TB_CARISABIT where ISNULL(KOSUL_KODU,'''')<>''''").toInt(), 2);
}

TEST_F(DbTest, OwnerPrefixesAndTableHintsAreDropped)
{
    // Each form names the same row: dbo prefixes on tables and columns, NOLOCK hints with and
    // without a space, bracketed names with an N'' literal, a comma join with a UNION, and a
    // database.owner.table name with two hints.
    const char* texts[] = {
        "SELECT dbo.TB_CARISABIT.CARI_KOD FROM dbo.TB_CARISABIT WHERE dbo.TB_CARISABIT.CARI_KOD = 'C002'",
        "SELECT CARI_KOD FROM TB_CARISABIT WITH (NOLOCK) WHERE CARI_KOD = 'C002'",
        "SELECT CARI_KOD FROM [dbo].[TB_CARISABIT] WITH(NOLOCK) WHERE [CARI_KOD] = N'C002'",
        "SELECT TB_CARISABIT.CARI_KOD FROM tb_sepet,TB_CARISABIT WITH (NOLOCK) \nWHERE TB_CARISABIT.CARI_KOD = 'C002'\n"
        "UNION SELECT 'C002'",
        "SELECT CARI_KOD FROM LISTE.dbo.TB_CARISABIT WITH (NOLOCK, READUNCOMMITTED) WHERE CARI_KOD = 'C002'",
    };
    for (const char* t : texts)
        EXPECT_EQ(column(select(t)), QStringList({"C002"})) << t;
    // The dbo prefix is also dropped from a function call; env->registered must be at least 1 once
    // the call has run.
    EXPECT_EQ(scalar("select dbo.af_Ters(CARI_KOD) from TB_CARISABIT where CARI_KOD = 'C001'").toString(), "100C");
    EXPECT_GE(env->registered, 1);
}

TEST_F(DbTest, PlusConcatenatesTextAndAddsNumbers)
{
    struct Case {
        const char* expr;
        QVariant expected;
    } cases[] = {
        {"CARI_KOD + CARI_ISIM", QStringLiteral("C001Şahin Oto Yedek Parça")},
        {"ISNULL(KOSUL_KODU, '') + ' / ' + ISNULL(PLASIYER_KODU, '')", QStringLiteral("K1 / P01")},
        {"CARI_KOD + ' ' + CAST(BAKIYE AS VARCHAR(20))", QStringLiteral("C001 1500.5")},
        {"BAKIYE + 1", 1501.5},
        {"BAKIYE + BAKIYE * 2", 4501.5},
        {"2 * 3 + 4", qlonglong(10)},
        {"4 + 2 * 3", qlonglong(10)},
        {"10 - 2 + 3", qlonglong(11)},
        {"-BAKIYE + 1", -1499.5},
        {"(1 + 2) + (3 + 4)", qlonglong(10)},
        {"'1' + 1", qlonglong(2)},
        {"1 + '2'", qlonglong(3)},
        {"'1.5' + 1", 2.5},
        {"'2026-01-30 00:00:00' + 2", QStringLiteral("2026-02-01 00:00:00")}, // a date-time text moves by days
        {"1 + '2026-12-31 12:00:00'", QStringLiteral("2027-01-01 12:00:00")},
        {"CASE WHEN BAKIYE > 0 THEN 'A' ELSE 'B' END + CARI_KOD", QStringLiteral("AC001")},
        {"LEN(CARI_ISIM) + 1", qlonglong(22)},
        {"KOSUL_KODU + NULL", QVariant()},
        {":P1 + :P2", QStringLiteral("ab")},
        {"'x' + :P1 + 'y'", QStringLiteral("xay")},
    };
    // Each expression runs on C001's row with P1 bound to 'a' and P2 to 'b'. Text plus text
    // concatenates, numbers add with the usual precedence (2 * 3 + 4 and 4 + 2 * 3 both give 10),
    // a numeric-looking string converts and adds, a date-time text moves by whole days, and NULL
    // on either side gives NULL.
    for (const Case& c : cases) {
        const QString sql = QStringLiteral("select %1 from TB_CARISABIT where CARI_KOD = 'C001'").arg(c.expr);
        const QVariant v = scalar(sql, {{"P1", "a"}, {"P2", "b"}});
        EXPECT_EQ(v, c.expected) << c.expr << " gave " << v.toString().toStdString();
    }
    EXPECT_EQ(scalar("SELECT MAX(BAKIYE) + 1 FROM TB_CARISABIT WHERE 1 = 0"), QVariant()); // NULL on an empty table
    // "Ara" filter: concatenation compared with LIKE, Turkish letters folded
    EXPECT_EQ(column(select("SELECT CARI_KOD FROM TB_CARISABIT WHERE 1=1\nAND CARI_KOD + CARI_ISIM LIKE '%ŞAHİN%'")),
              QStringList({"C001"}));
    // A non-numeric string added to an integer fails conversion with the server's message.
    try {
        scalar("select 'abc' + 1");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith("Conversion failed when converting the varchar value 'abc'"));
    }
    // Against the decimal 1.5, the message names float as the target type.
    try {
        scalar("select 1.5 + 'abc'");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "Conversion failed when converting the varchar value 'abc' to data type float.");
    }
}

TEST_F(DbTest, SubstringPatindexCutTheUserCodeOutOfTheApplicationName)
{
    struct Case {
        const char* name;
        const char* code;
    } cases[] = {{"C001.t3.v1.2.3.4", "C001"}, {"P01.t1.v1.0.0.1", "P01"}, {"banner", ""}, {".t1", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(scalar("select SUBSTRING(:N,0,PATINDEX ('%.t%',:N))", {{"N", c.name}}).toString(), c.code) << c.name;
    // PATINDEX ignores case here, so '%.T%' finds '.t' at position 3.
    EXPECT_EQ(scalar("select PATINDEX('%.T%', 'ab.t')").toInt(), 3);
    EXPECT_EQ(scalar("select PATINDEX('ab%', 'abc')").toInt(), 1);
    EXPECT_EQ(scalar("select PATINDEX('%[0-9]%', 'abc7')").toInt(), 4);
    EXPECT_EQ(scalar("select SUBSTRING('abcdef', 2, 3)").toString(), "bcd");
    // A start before 1 shortens the length: start -1 with length 4 covers positions -1 to 2, which
    // gives ab.
    EXPECT_EQ(scalar("select SUBSTRING('abcdef', -1, 4)").toString(), "ab");
    // A negative length is an error rather than an empty string.
    EXPECT_THROW(scalar("select SUBSTRING('abc', 1, -1)"), DbError);
    EXPECT_EQ(scalar("select UPPER(RIGHT('resim.jpg',3)) AS UZANTI").toString(), "JPG");
    EXPECT_EQ(scalar("select LEFT(N'Şahin', 2)").toString(), QStringLiteral("Şa"));
    // LEN ignores trailing spaces.
    EXPECT_EQ(scalar("select LEN('ab  ')").toInt(), 2);
    // CHARINDEX compares with Turkish case folding, so HİN finds hin at position 3.
    EXPECT_EQ(scalar("select CHARINDEX('HİN', 'Şahin')").toInt(), 3);
}

TEST_F(DbTest, DatePartsFollowTheEnvironmentsClock)
{
    // manualClock fixes the moment that GETDATE returns.
    env->manualClock->set(QDateTime(QDate(2026, 12, 1), QTime(10, 15, 30)));
    EXPECT_EQ(scalar("select GETDATE()").toString(), "2026-12-01 10:15:30");
    // DATEDIFF from day 0, followed by DATEADD back, cuts the time to midnight.
    EXPECT_EQ(scalar("select DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))").toString(), "2026-12-01 00:00:00");
    // DATEDIFF counts day boundaries crossed, so one second before midnight on the previous day
    // still counts as 1.
    EXPECT_EQ(scalar("select DATEDIFF(dd, '2026-11-30 23:59:59', GETDATE())").toInt(), 1);
    EXPECT_EQ(scalar("select DATEDIFF(month, '2025-12-31', '2026-01-01')").toInt(), 1);
    // Adding a month to the 31st clamps to the last day of the shorter month.
    EXPECT_EQ(scalar("select DATEADD(month, 1, '2026-01-31')").toString(), "2026-02-28 00:00:00");
    EXPECT_EQ(scalar("select DATEPART(dw, '2026-11-29')").toInt(), 1); // a Sunday
    EXPECT_EQ(scalar("select YEAR(GETDATE())").toInt(), 2026);

    // the shape of a system statement: what is still showing today (ends at midnight or later) and has started
    Query(*session, "CREATE TABLE TB_BANNER(BASLAMA_ZAMANI DATETIME, BITIS_ZAMANI DATETIME, KONUM TEXT COLLATE TURKISH_CI_AS)").execute();
    Query ins(*session, "insert into TB_BANNER values(:B, :E, 'UST')");
    const QDateTime now = env->manualClock->now();
    // The four rows, relative to now, are: running across today, ending at today's midnight, ended
    // yesterday, and starting in one minute. Only the first two are both started and still
    // showing, giving the count of 2.
    for (auto [b, e] : {std::pair{now.addDays(-1), now.addDays(1)}, {now.addDays(-3), QDateTime(now.date(), QTime(0, 0))},
                        {now.addDays(-3), now.addDays(-1)}, {now.addSecs(60), now.addDays(2)}}) {
        ins.bind("B", b);
        ins.bind("E", e);
        ins.execute();
    }
    // KONUM is bound as lower-case 'ust' yet matches 'UST' through the column's TURKISH_CI_AS
    // collation.
    EXPECT_EQ(scalar("SELECT Count(*) FROM TB_BANNER WHERE BASLAMA_ZAMANI <=GETDATE() \n"
                     "AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())) AND KONUM =:KONUM",
                     {{"KONUM", "ust"}})
                  .toInt(),
              2);
}

TEST_F(DbTest, TurkishCaseRulesForLikeUpperAndEquality)
{
    // Dotless ı uppercases to I, and i uppercases to dotted İ.
    EXPECT_EQ(scalar("select UPPER('ığdır izmir')").toString(), QStringLiteral("IĞDIR İZMİR"));
    EXPECT_EQ(scalar("select LOWER('IŞIK İZMİR')").toString(), QStringLiteral("ışık izmir"));
    struct Case {
        const char* where;
        QStringList codes;
    } cases[] = {
        {"CARI_ISIM LIKE '%IŞIK%'", {"C002"}},
        {"CARI_ISIM LIKE '%ışık%'", {"C002"}},
        {"CARI_ISIM LIKE '%isik%'", {}},       // accents count
        {"CARI_ISIM LIKE 'izmir%'", {"C002"}}, // i matches İ
        {"CARI_ISIM LIKE 'IZMIR%'", {}},       // but I does not
        {"CARI_ISIM LIKE 'IĞDIR%'", {"C003"}},
        {"CARI_ISIM = 'İZMİR IŞIK TİCARET'", {"C002"}},
        {"CARI_ISIM = 'şahin oto yedek parça   '", {"C001"}},
        {"CARI_KOD = 'c001'", {"C001"}},
        {"CARI_KOD LIKE 'C00[13]'", {"C001", "C003"}},
        {"CARI_KOD LIKE 'C00[^1]'", {"C002", "C003"}},
        {"CARI_KOD LIKE 'C__1'", {"C001"}},
        {"CARI_KOD LIKE 'C_1%'", {}},
        {"'50%' LIKE '50!%' ESCAPE '!'", {"C001", "C002", "C003"}},
        {"CARI_KOD NOT LIKE '%1'", {"C002", "C003"}},
        // text the client converted to the ERP's byte form first still finds the real letters
        {"CARI_ISIM LIKE '%þAHÝN%'", {"C001"}},
        {"CARI_ISIM = 'ÝZMÝR ýÞýK TÝCARET'", {"C002"}},
        {"CARI_ISIM LIKE 'ýðdýr%'", {"C003"}},
    };
    // Each WHERE fragment must return exactly the listed codes in order; an empty list means no
    // row may match.
    for (const Case& c : cases) {
        const QString sql = QStringLiteral("select CARI_KOD from TB_CARISABIT where %1 order by CARI_KOD").arg(c.where);
        EXPECT_EQ(column(select(sql)), c.codes) << c.where;
    }
    Query(*session, "create table harf(ad TEXT COLLATE TURKISH_CI_AS)").execute();
    Query(*session, "insert into harf values ('Dere'),('çay'),('Cam'),('ırmak'),('İnci'),('Hal'),('Jale')").execute();
    // Under TURKISH_CI_AS, ç sorts after c and ı comes before İ; case is ignored.
    EXPECT_EQ(column(select("select ad from harf order by ad")),
              QStringList({"Cam", QStringLiteral("çay"), "Dere", "Hal", QStringLiteral("ırmak"), QStringLiteral("İnci"), "Jale"}));
}

// The program folds typed text with the same rules the database applies to UPPER and LOWER.
TEST_F(DbTest, TextCaseFunctionsAgreeWithTheDatabase)
{
    // The texts cover dotted and dotless Turkish letters, non-letters, other accented letters,
    // letters stored as surrogate pairs, and the empty string.
    const QString texts[] = {
        QStringLiteral("ığdır izmir"),
        QStringLiteral("IŞIK İZMİR"),
        QStringLiteral("stok-123 abc/XYZ"),
        QStringLiteral("çğöşü ÇĞÖŞÜ âî"),
        QString::fromUcs4(U"\U00010428\U00010400 deseret"), // letters outside the 16-bit range
        QString(),
    };
    for (const QString& t : texts) {
        Query up(*session, "select UPPER(:T)");
        up.bind("T", t);
        Query low(*session, "select LOWER(:T)");
        low.bind("T", t);
        // turkishUpper and turkishLower must return exactly what the database's UPPER and LOWER
        // give for the same bound text.
        EXPECT_EQ(db::turkishUpper(t), up.open().value(0, 0).toString()) << t.toStdString();
        EXPECT_EQ(db::turkishLower(t), low.open().value(0, 0).toString()) << t.toStdString();
    }
    // A surrogate-pair letter is uppercased as one code point, not as two separate halves.
    EXPECT_EQ(db::turkishUpper(QString::fromUcs4(U"\U00010428x")), QString::fromUcs4(U"\U00010400X"));
}

TEST_F(DbTest, OrderByBindsToTheOutputColumnFirst)
{
    // the shape of a system statement: STOK_KODU is in both joined tables; ORDER BY means the selected one
    Query(*session, "create table stok(STOK_KODU TEXT, ADI TEXT)").execute();
    Query(*session, "insert into stok values('B','b'),('A','a')").execute();
    // stok and tb_sepet both have a STOK_KODU column; ORDER BY must resolve to the selected one
    // rather than fail as ambiguous.
    db::RowSet r = select("SELECT dbo.stok.STOK_KODU, ADI FROM dbo.stok WITH(NOLOCK) LEFT OUTER JOIN\n"
                          "dbo.tb_sepet WITH(NOLOCK) ON dbo.stok.STOK_KODU = dbo.tb_sepet.stok_kodu\nORDER BY STOK_KODU ");
    EXPECT_EQ(column(r), QStringList({"A", "B"}));
    // After the alias is added, the output column is named STOK_KODU.
    EXPECT_EQ(r.columnName(0).toUpper(), "STOK_KODU");
}

TEST_F(DbTest, LexicalFormsOfTheSystemTexts)
{
    // tabs, line breaks, a blank line, brackets, N'' literals, doubled quotes and keywords as parameter names
    Query(*session, "INSERT INTO tb_sepet(cari_kodu,sp_not)\n\nVALUES(:KEY,\t:NOT)").execute();
    Query q(*session, "INSERT INTO tb_sepet(cari_kodu,sp_not)\n\nVALUES(:KEY,\t:NOT)");
    q.bind("KEY", "C9");
    q.bind("NOT", "it's");
    q.execute();
    EXPECT_EQ(scalar("select [sp_not] from [tb_sepet] where cari_kodu = N'C9'").toString(), "it's");
    // The doubled quote inside a literal stands for a single quote and finds the stored it's.
    EXPECT_EQ(scalar("select count(*) from tb_sepet where sp_not = 'it''s'").toInt(), 1);
    // A SET NOCOUNT ON in front of the select is accepted, and the batch returns the select's
    // value.
    EXPECT_EQ(scalar("SET NOCOUNT ON; select 5").toInt(), 5);
    EXPECT_EQ(column(select("SELECT TOP 2 CARI_KOD FROM TB_CARISABIT ORDER BY CARI_KOD DESC")), QStringList({"C003", "C002"}));
    EXPECT_EQ(scalar("select count(*) from (SELECT TOP (1) CARI_KOD FROM TB_CARISABIT) x").toInt(), 1);
    // CAST(... AS BIT) over a searched CASE, read as a Boolean
    db::RowSet r = select("SELECT CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) "
                          "AS ISKOSUL,CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD",
                          {{"CARI_KOD", "C002"}});
    ASSERT_TRUE(r.first());
    // C002's KOSUL_KODU is empty, so the CASE yields 0 and the BIT reads as false.
    EXPECT_FALSE(r.asBool("ISKOSUL"));
    // Any nonzero value cast to BIT reads as true.
    EXPECT_TRUE(scalar("select CAST(7 AS BIT)").toBool());
    // aliases without AS; literal directly followed by a keyword
    r = select("SELECT case when sum(BAKIYE)>0 then sum(BAKIYE) else 0 end TBORC \n,count(*) ADET \n from TB_CARISABIT "
               "where CARI_KOD='C001'AND 1=1");
    // 'C001'AND, written with no space, must be read as a literal followed by a keyword; C001's
    // sum of 1500.5 is positive, so TBORC takes it.
    EXPECT_DOUBLE_EQ(r.value(0, "TBORC").toDouble(), 1500.5);
}

TEST(TsqlRewrite, ProcedureCallsAreRecognisedInEveryForm)
{
    // known accepts only ap_AramaSorgulama, matched without regard to case.
    auto known = [](const QString& n) { return n.compare("ap_AramaSorgulama", Qt::CaseInsensitive) == 0; };
    struct Case {
        const char* text;
        const char* proc;
        int args;
    } cases[] = {
        {"EXEC ap_LoginKontrolNew :GIRISKODU,:PASS,:TERMINALNO", "ap_LoginKontrolNew", 3},
        {"exec ap_Logout :ID", "ap_Logout", 1},
        {"EXEC ap_SiparisDetayKalem :siparis_no ", "ap_SiparisDetayKalem", 1},
        {"EXEC ap_KritikStok", "ap_KritikStok", 0},
        {"ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH", "ap_AramaSorgulama", 3},
        {"EXEC dbo.ap_X @A = :A, @B = 'x', 5, -2.5, NULL", "ap_X", 5},
        {"  EXECUTE [ap_Y] ;", "ap_Y", 0},
    };
    // args counts every argument: placeholders, named @A = :A pairs, string literals, negative
    // numbers and NULL.
    for (const Case& c : cases) {
        const db::Rewritten r = db::rewriteTsql(QString::fromLatin1(c.text), known);
        EXPECT_TRUE(r.isProcedure) << c.text;
        EXPECT_EQ(r.procedure, QString::fromLatin1(c.proc)) << c.text;
        EXPECT_EQ(int(r.args.size()), c.args) << c.text;
    }
    // a batch that starts with a name calls that procedure, known or not (the server then finds it missing)
    EXPECT_TRUE(db::rewriteTsql("ap_Bilinmeyen :A", known).isProcedure);
    EXPECT_FALSE(db::rewriteTsql("CREATE TABLE x (a INT)", known).isProcedure);
    EXPECT_FALSE(db::rewriteTsql("PRAGMA user_version", known).isProcedure);
    // A call followed by another statement, or two arguments without a comma between them, throws
    // DbError.
    EXPECT_THROW(db::rewriteTsql("EXEC ap_X :A; SELECT 1", known), DbError);
    EXPECT_THROW(db::rewriteTsql("EXEC ap_X :A :B", known), DbError);
}

TEST(TsqlRewrite, PlusAndMinusOperandsAreFoundAtTheRightPrecedence)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"SELECT a+b", "SELECT tsql_add(a, b) COLLATE TSQL_DATETIME"},
        {"SELECT a - b + c * d", "SELECT tsql_add(tsql_sub(a, b) COLLATE TSQL_DATETIME, c * d) COLLATE TSQL_DATETIME"},
        {"SELECT a + b + c", "SELECT tsql_add(tsql_add(a, b) COLLATE TSQL_DATETIME, c) COLLATE TSQL_DATETIME"},
        {"SELECT f(x) + t.c", "SELECT tsql_add(f(x), t.c) COLLATE TSQL_DATETIME"},
        {"SELECT x WHERE a = b + 1 AND c", "SELECT x WHERE a = tsql_add(b, 1) COLLATE TSQL_DATETIME AND c"},
        {"SELECT a - -1", "SELECT tsql_sub(a, - 1) COLLATE TSQL_DATETIME"},
        {"SELECT -a * 2 - 3", "SELECT tsql_sub(- a * 2, 3) COLLATE TSQL_DATETIME"},
        {"SELECT GETDATE() - 30", "SELECT tsql_sub(GETDATE() COLLATE TSQL_DATETIME, 30) COLLATE TSQL_DATETIME"},
        {"SELECT +5, 1e+5, -1e-5", "SELECT + 5, 1e+5, - 1e-5"},
        {"SELECT '+', '-'", "SELECT '+', '-'"},
    };
    // Each + or - becomes tsql_add or tsql_sub with its two operands, grouped from the left, so in
    // a - b + c * d the sub nests inside the add while c * d stays whole. Each call is followed by
    // COLLATE TSQL_DATETIME, as is a GETDATE() operand. A unary sign is only spaced out, and signs
    // inside exponents and string literals stay as they are.
    for (const Case& c : cases)
        EXPECT_EQ(db::rewriteTsql(QString::fromLatin1(c.in), {}).sql, QString::fromLatin1(c.out)) << c.in;
}

TEST(TsqlRewrite, QualifiedColumnsGetTheirOutputNameAsAlias)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"SELECT DISTINCT a.x, b.y z, f(c.w), t.* FROM a", "SELECT DISTINCT a.x AS x, b.y z, f(c.w), t.* FROM a"},
        {"SELECT (SELECT s.k FROM s) FROM a", "SELECT (SELECT s.k AS k FROM s) FROM a"},
        {"SELECT a.b.c FROM a.b ORDER BY c", "SELECT a.b.c AS c FROM a.b ORDER BY c"},
    };
    // An unaliased qualified column gains AS with its last name part, also inside subqueries and
    // for three-part names; aliased columns, function calls and t.* are left unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(db::rewriteTsql(QString::fromLatin1(c.in), {}).sql, QString::fromLatin1(c.out)) << c.in;
}

TEST_F(DbTest, SessionViewsShowTheLiveSessionsOfThisDatabase)
{
    // "Online" filter, its four lines verbatim
    const QString online = QStringLiteral(
        "SELECT CARI_KOD FROM TB_CARISABIT WHERE 1=1\n"
        "AND CARI_KOD IN (SELECT CARI_KOD\tfrom master.sys.dm_exec_connections\n"
        "inner join master.sys.sysprocesses on (spid = session_id)\n"
        "INNER JOIN TB_CARISABIT ON (SUBSTRING(program_name,0,PATINDEX ('%.t%',program_name)) = TB_CARISABIT.CARI_KOD)\n"
        "AND DB_NAME(dbid)=:DBFILTER AND\tdbid>0  AND program_name <> '' AND program_name LIKE '%.t%')\n"
        "ORDER BY CARI_KOD");
    // Each opened Session appears as a live session with its application name and database;
    // otherDb uses the database BASKA.
    db::Session second(env), banner(env), otherDb(env);
    second.open(connectionString(path, "C002.t2.v1.0.0.1"));
    banner.open(connectionString(path, "banner"));
    otherDb.open(connectionString(path, "C003.t1.v1.0.0.1", "BASKA"));
    // Only names containing '.t' whose part before '.t' is a TB_CARISABIT code count: banner drops
    // out, C001 comes from the fixture's session, and C002 from second.
    EXPECT_EQ(column(select(online, {{"DBFILTER", "LISTE"}})), QStringList({"C001", "C002"}));
    EXPECT_EQ(column(select(online, {{"DBFILTER", "BASKA"}})), QStringList({"C003"}));

    // a row left behind by a program that died without closing is not a live session
    QProcess gone;
    // A process that has already exited leaves a pid that no running program holds.
    gone.start("true");
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 deadPid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    // The row is written by hand into tsql_sessions with the dead pid and this host, so only a
    // liveness check can leave it out.
    Query stale(*session, "insert into tsql_sessions(pid, host, program_name, dbname) values(:P, :H, 'C003.t9.v1', 'LISTE')");
    stale.bind("P", deadPid);
    stale.bind("H", QSysInfo::machineHostName());
    stale.execute();
    // The stale C003 row does not appear in the list.
    EXPECT_EQ(column(select(online, {{"DBFILTER", "LISTE"}})), QStringList({"C001", "C002"}));

    // closing removes the session, also as another connection sees it
    second.close();
    EXPECT_EQ(column(select(online, {{"DBFILTER", "LISTE"}})), QStringList({"C001"}));
    // @@SPID identifies the calling connection, whose program_name is its application name.
    EXPECT_EQ(scalar("select program_name from master.sys.sysprocesses where spid = @@SPID").toString(),
              "C001.t1.v1.0.0.1");
    // DB_NAME with no argument gives the calling session's database.
    EXPECT_EQ(scalar("select DB_NAME()").toString(), "LISTE");
}
