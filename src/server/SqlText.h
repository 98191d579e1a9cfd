#pragma once
// How the reference database stores dates, times and the other values it shares with
// the db layer, in one place so that every writer agrees with every comparison.
#include "db/SqliteTsql.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace server {

// Date-times are stored as the db layer stores them and binds parameters: text that sorts
// chronologically, "yyyy-MM-dd HH:mm:ss". Pure dates keep the midnight time, so that
// "TARIH = :TARIH" matches a date parameter. db::RowSet::parseDateTime reads them back.
inline QString sqlDateTime(const QDateTime& t) { return db::sqliteDateTimeText(t); }
// Without a QDateTime: no time-zone work, which bulk generation would otherwise spend its time on.
QString sqlDate(const QDate& d);
QString sqlDateTime(const QDate& d, int secondsOfDay);

// Julian day of the first ten characters ("yyyy-MM-dd"); 0 when they are no date.
qint64 julianDayOf(const char* text, int length);

// The password hash the client sends and stores: MD5 of the text's Windows-1254 bytes,
// as 32 upper-case hexadecimal digits (the same function the client uses).
QString passwordHash(const QString& password);

} // namespace server
