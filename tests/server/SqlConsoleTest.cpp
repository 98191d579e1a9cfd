// The database console ("ListeVeritabani sql"): T-SQL texts and procedure calls against a reference
// database file, their rows as tab-separated lines, output parameters and messages after them, errors
// on standard error with a non-zero exit code.
#include "test_search.h"

#include "server/SqlConsole.h"

#include <QProcess>
#include <QTextStream>

namespace {

// Result of one console run; code stays -1 unless sqlCommand returns, and out and err collect what
// it writes to each stream.
struct Ran {
    int code = -1;
    QString out, err;
};

// Runs the console in-process against the test database with the given arguments, so the output
// can be checked without starting the built tool.
Ran console(const TestDatabase& tdb, QStringList args)
{
    // Prepending the path first and then "--db" leaves the arguments as "--db", path, followed by
    // the caller's own ones.
    args.prepend(tdb.path());
    args.prepend(QStringLiteral("--db"));
    Ran r;
    QTextStream out(&r.out), err(&r.err);
    r.code = server::sqlCommand(args, out, err, tdb.environment);
    return r;
}

// Splits output into lines and drops only the empty piece after a final newline, so "a\n\nb\n"
// gives "a", "", "b" and blank separator lines stay.
QStringList lines(const QString& text)
{
    QStringList l = text.split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

} // namespace

TEST(SqlConsole, RowsAreTabSeparatedUnderTheirHeaderWithNullEmpty)
{
    TestDatabase tdb;
    tdb.exec("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, KOSUL_KODU, RISK_LIMITI) VALUES ('Z1', 'Işık Oto', NULL, 12.5)");
    // K=z1 still finds 'Z1', so the match ignores case; T holds a real tab, a backslash and a
    // newline.
    const Ran r = console(tdb, {"SELECT CARI_KOD, CARI_ISIM, KOSUL_KODU, RISK_LIMITI, :T AS T FROM TB_CARISABIT "
                                "WHERE CARI_KOD = :K",
                                "--param", "K=z1", "--param", "T=a\tb\\c\nd"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    EXPECT_EQ(lines(r.out), (QStringList{"CARI_KOD\tCARI_ISIM\tKOSUL_KODU\tRISK_LIMITI\tT",
                                         QStringLiteral("Z1\tIşık Oto\t\t12.5\ta\\tb\\\\c\\nd"), "",
                                         "(1 rows affected)"}));

    // a parameter given without '=' is NULL; every result set has its own header
    const Ran two = console(tdb, {"SELECT :N AS N, 1 AS ONE; SELECT CARI_KOD FROM TB_CARISABIT WHERE CARI_KOD = 'Z1'",
                                  "--param", "N"});
    EXPECT_EQ(two.code, 0) << two.err.toStdString();
    // Both result sets print first, each with a header and a blank line after its rows; the
    // row-count messages, one per set, all follow at the end.
    EXPECT_EQ(lines(two.out),
              (QStringList{"N\tONE", "\t1", "", "CARI_KOD", "Z1", "", "(1 rows affected)", "(1 rows affected)"}));
}

TEST(SqlConsole, ChangesReportTheRowsTheyTouched)
{
    TestDatabase tdb;
    const Ran r = console(tdb, {"UPDATE TB_CARISABIT SET RISK_LIMITI = 0 WHERE CARI_KOD IN ('C00001', 'C00002')"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // A change prints no header or blank line, only its count: both named customers are updated.
    EXPECT_EQ(lines(r.out), QStringList{"(2 rows affected)"});
    // Reading the value back through the database shows that the update was committed, not only
    // reported.
    EXPECT_EQ(tdb.scalar("SELECT RISK_LIMITI FROM TB_CARISABIT WHERE CARI_KOD = 'C00002'"), "0.0");
}

// EXEC with :NAME parameters and with literal arguments reaches the same procedure and gives the same rows.
TEST(SqlConsole, ProceduresRunWithParametersOrLiteralArguments)
{
    TestDatabase tdb;
    const Ran marka = console(tdb, {"EXEC ap_Marka"});
    EXPECT_EQ(marka.code, 0) << marka.err.toStdString();
    // More than three lines means at least one brand row besides the header, the blank line and
    // the message.
    ASSERT_GT(lines(marka.out).size(), 3);
    EXPECT_EQ(lines(marka.out).first(), "MARKA");

    auto s = tdb.openSession();
    searchtest::Kriter k;
    k.metin = QStringLiteral("balata");
    const db::RowSet expected = searchtest::ara(*s, k);
    ASSERT_GT(expected.rowCount(), 0);

    // Fourteen positional literals, in the same order as the fourteen named parameters bound
    // below.
    const Ran literal = console(tdb, {"EXEC ap_Liste 'balata','','C00001','','','','','','','','',0,0,0"});
    EXPECT_EQ(literal.code, 0) << literal.err.toStdString();
    const Ran bound = console(tdb, {QString::fromUtf8(sql::search::qryListe), "--param", "METIN=balata", "--param",
                                    "MARKA=", "--param", "CARIKOD=C00001", "--param", "ANAGRUP=", "--param", "ALTGRUP1=",
                                    "--param", "ALTGRUP2=", "--param", "ARACMARKA=", "--param", "ARACMODEL=", "--param",
                                    "MUADIL=", "--param", "TAMAMLAYICI=", "--param", "STOKDURUM=", "--param", "KMP=0",
                                    "--param", "YENI=0", "--param", "ISPLASIYER=0"});
    EXPECT_EQ(bound.code, 0) << bound.err.toStdString();
    EXPECT_EQ(literal.out, bound.out);
    const QStringList rows = lines(literal.out);
    ASSERT_EQ(rows.size(), expected.rowCount() + 3); // header, rows, blank line, message
    EXPECT_EQ(rows.first().split(QLatin1Char('\t')), expected.columnNames());
    EXPECT_EQ(rows.last(), QStringLiteral("(%1 rows affected)").arg(expected.rowCount()));
    for (int i = 0; i < expected.rowCount(); ++i)
        EXPECT_EQ(rows[i + 1].section(QLatin1Char('\t'), 0, 0), server::consoleField(expected.value(i, 0)));
}

TEST(SqlConsole, OutputParametersFollowTheRows)
{
    TestDatabase tdb;
    tdb.exec("DELETE FROM tblcahar WHERE CARI_KOD = 'C00003';"
             "INSERT INTO tblcahar (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK)"
             " VALUES ('C00003', '2026-01-05 00:00:00', '2026-02-04 00:00:00', 'F1', 'Satış', 100.25, 0),"
             "        ('C00003', '2026-01-20 00:00:00', '2026-01-20 00:00:00', 'T1', 'Tahsilat', 0, 40)");
    // Parameters marked OUTPUT are read back after the rows; only CARIKOD has an input value.
    const Ran r = console(tdb, {"EXEC ap_CariHareket :CARIKOD, :TBORC OUTPUT, :TALACAK OUTPUT", "--param",
                                "CARIKOD=C00003"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList l = lines(r.out);
    // Seven lines: the header, two movement rows, a blank line, two output parameters and the
    // row-count message.
    ASSERT_EQ(l.size(), 7) << r.out.toStdString();
    EXPECT_TRUE(l[0].startsWith("TARIH\tBELGE_NO\tACIKLAMA\t"));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("2026-01-05 00:00:00\tF1\tSatış\t"))) << l[1].toStdString();
    // Output parameters print with their @ name and value after the blank line: debit 100.25 and
    // credit 40 from the two inserted movements.
    EXPECT_EQ(l.mid(3), (QStringList{"", "@TBORC\t100.25", "@TALACAK\t40", "(2 rows affected)"}));
}

TEST(SqlConsole, ErrorsGoToStandardErrorWithANonZeroExit)
{
    TestDatabase tdb;
    const Ran bad = console(tdb, {"SELECT NOPE FROM TB_CARISABIT"});
    // A failing statement writes nothing to standard output and exits with 1.
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.out, QString());
    EXPECT_TRUE(bad.err.contains("Invalid column name 'NOPE'.")) << bad.err.toStdString();

    const Ran proc = console(tdb, {"EXEC ap_Yok 1"});
    EXPECT_EQ(proc.code, 1);
    EXPECT_TRUE(proc.err.contains("Could not find stored procedure 'ap_Yok'.")) << proc.err.toStdString();

    // ap_Marka takes no arguments, so one literal is too many.
    const Ran many = console(tdb, {"EXEC ap_Marka 'fazla'"});
    EXPECT_EQ(many.code, 1);
    EXPECT_TRUE(many.err.contains("too many arguments")) << many.err.toStdString();

    Ran usage;
    QTextStream out(&usage.out), err(&usage.err);
    // Without --db the exit code is 2 and usage text is printed, which sets argument errors apart
    // from database errors.
    EXPECT_EQ(server::sqlCommand({"SELECT 1"}, out, err, tdb.environment), 2); // no --db
    EXPECT_TRUE(usage.err.contains("usage: ListeVeritabani sql"));
    EXPECT_EQ(server::sqlCommand({"--db", tdb.path() + ".yok", "SELECT 1"}, out, err, tdb.environment), 1);
    // err keeps the usage text from the previous call, so this check only needs the new message to
    // be there as well.
    EXPECT_TRUE(usage.err.contains("no database file"));
}

// The built tool, as support staff run it.
TEST(SqlConsole, TheToolRunsTheCommand)
{
    TestDatabase tdb;
    QProcess p;
    // The subcommand name comes first, then the same arguments as the in-process calls.
    p.start(QStringLiteral(LISTE_DB_TOOL), {"sql", "--db", tdb.path(), "SELECT CARI_KOD FROM TB_CARISABIT WHERE "
                                                                       "CARI_KOD = :K",
                                            "--param", "K=C00001"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The whole of standard output is compared exactly, including the newline after every line.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), "CARI_KOD\nC00001\n\n(1 rows affected)\n");

    // The finished process object is started again for a statement with a syntax error.
    p.start(QStringLiteral(LISTE_DB_TOOL), {"sql", "--db", tdb.path(), "SELEC 1"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    EXPECT_FALSE(p.readAllStandardError().isEmpty());
}
