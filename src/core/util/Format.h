#pragma once
// Number and date display formats as the system writes them (Delphi FormatFloat / FormatDateTime /
// Format("%n") strings), with Turkish separators: thousands ".", decimal ",".
//
//   FormatFloat(",0.00;-,0.00", -1234.5)   -> "-1.234,50"
//   FormatFloat("#,##0.", 1234)            -> "1.234"
//   FormatFloat("%2.2n", 1234.5)           -> "1.234,50"
//   FormatDateTime("dd.mm.yyyy", dt)       -> "01.12.2026"
//
// Rounding is half away from zero on the value's 15 significant digits (2.675 -> "2,68").
// Bad input never throws: NULL, empty or non-numeric text formats to "".
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>

namespace liste::format {

struct Separators {
    QChar decimal = u',';
    QChar thousands = u'.';
    QChar date = u'.';
    QChar time = u':';
};

// A number format compiled once and applied to many cells.
class NumberFormat {
public:
    NumberFormat();
    explicit NumberFormat(const QString& format, const Separators& seps = {});
    ~NumberFormat();
    NumberFormat(const NumberFormat&);
    NumberFormat& operator=(const NumberFormat&);

    const QString& source() const;
    bool isGeneral() const; // empty format: the shortest form with 15 significant digits
    QString format(double value) const;
    // The same format as an Excel number format ("" for general).
    QString excelFormat() const;

private:
    struct Impl;
    std::shared_ptr<const Impl> d_;
};

QString FormatFloat(const QString& format, double value, const Separators& seps = {});
// General form (Delphi FloatToStr): up to 15 significant digits, no grouping, "1E20" for huge values.
QString FloatToStr(double value, const Separators& seps = {});
QString FormatDateTime(const QString& format, const QDateTime& value, const Separators& seps = {});
// "dd.mm.yyyy", plus " hh:nn:ss" when the time is not midnight.
QString DateTimeToStr(const QDateTime& value, const Separators& seps = {});

// True when the format is a date/time pattern ("dd.mm.yyyy", "hh:nn:ss") rather than a number one.
bool IsDateTimeFormat(const QString& format);
// Excel equivalent of a date/time pattern ("hh:nn:ss" -> "hh:mm:ss").
QString ExcelDateTimeFormat(const QString& format);
// Excel equivalent of any display format; "" when Excel's general format fits.
QString ExcelFormat(const QString& format);

// A cell value as a number: numbers as they are, numeric text (either decimal mark) converted,
// booleans 0/1. False for NULL, empty or non-numeric text.
bool ToNumber(const QVariant& value, double* out);
// A cell value as a date-time: date/time types, ISO text. Invalid otherwise.
QDateTime ToDateTime(const QVariant& value);
// Display text of a cell under a display format (empty format: the general form of the value's type).
QString FormatValue(const QVariant& value, const QString& format = {}, const Separators& seps = {});

// FormatValue with the pattern compiled once (grid columns, exports).
class CellFormat {
public:
    explicit CellFormat(const QString& format = {}, const Separators& seps = {});
    const QString& source() const { return source_; }
    bool isDateTime() const { return dateTime_; }
    const NumberFormat& number() const { return number_; }
    QString apply(const QVariant& value) const;

private:
    QString source_;
    Separators seps_;
    bool dateTime_ = false;
    NumberFormat number_;
};

// Turkish case folding (db::turkishUpper): i/İ and ı/I are distinct pairs.
bool TurkishStartsWith(const QString& text, const QString& prefix);
int TurkishCompare(const QString& a, const QString& b); // case-insensitive, <0, 0, >0

} // namespace liste::format
