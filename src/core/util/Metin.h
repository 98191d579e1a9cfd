#pragma once
#include <QString>

namespace util {

// Turkish letters as the ERP stores them (Windows-1254 bytes read as Windows-1252):
// Ş→þ ş→Þ İ→Ý ı→ý Ğ→Ð ğ→ð; every other character stays.
QString TrKarakterCevir(const QString& text);

// Replaces every occurrence of one character (the decimal comma → point for SQL text).
QString KarakterDegistir(const QString& text, QChar eski, QChar yeni);

} // namespace util
