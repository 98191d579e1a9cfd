#pragma once
// "ListeVeritabani sql": any T-SQL text against a reference database file, through the same
// session layer the program uses (db::Session and db::Query on the embedded backend).
//
//   ListeVeritabani sql --db demo/LISTE.db "SELECT CARI_KOD, CARI_ISIM FROM TB_CARISABIT"
//   ListeVeritabani sql --db demo/LISTE.db "EXEC ap_CariHareket :K" --param K=C00001
//
// The rows go to standard output tab-separated under a header line of column names, one block per
// result set (a blank line between blocks); after them the procedure's output parameters
// ("@NAME<tab>value") and the messages ("(3 rows affected)"). NULL is an empty field; a tab, line
// break, carriage return or backslash inside a value is written \t, \n, \r, \\. Errors go to
// standard error and give a non-zero exit code.
#include "db/Embedded.h"

#include <QStringList>
#include <QVariant>
#include <memory>

class QTextStream;

namespace server {

// Runs the command whose arguments (those after "sql") are args; returns the exit code: 0 done,
// 1 the database refused or failed, 2 the command line is wrong. env: the procedures and clock of
// the database; the reference environment on the system clock when null.
int sqlCommand(const QStringList& args, QTextStream& out, QTextStream& err,
               std::shared_ptr<const db::EmbeddedEnvironment> env = {});

// A value as the console writes it: NULL empty, date-times "yyyy-MM-dd HH:mm:ss[.zzz]", bits 1/0,
// numbers with a point, binary as 0x and hexadecimal digits, text with the escapes above.
QString consoleField(const QVariant& value);

} // namespace server
