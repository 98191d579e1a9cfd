#pragma once
// A fully fetched result: all rows in memory, columns looked up by name case-insensitively.
// Storage is per column and typed (integers, doubles, UTF-8 text spans in one buffer), so a large
// result costs little more than its raw data; a QVariant is only built when a cell is read.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace db {

class RowSet {
public:
    // How a column's cells are kept. Auto: decided by the first non-NULL value; a column whose
    // values disagree in type falls back to QVariant cells.
    enum class ColumnType { Auto, Int, Bool, Double, Text, Blob, DateTime };

    RowSet();
    RowSet(QStringList columns); // empty rows, given column names

    // shape
    int columnCount() const;
    QString columnName(int col) const;
    QStringList columnNames() const;
    int columnIndex(const QString& name) const; // case-insensitive; -1 when absent; first of duplicates
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }
    int rowCount() const;
    bool isEmpty() const { return rowCount() == 0; }
    ColumnType columnType(int col) const; // Auto while the column holds only NULLs

    // random access; a NULL cell is an invalid QVariant
    QVariant value(int row, int col) const;
    QVariant value(int row, const QString& name) const; // throws DbError "Field 'NAME' not found"
    bool isNull(int row, int col) const;

    // cursor, as the system's data sets are read: first(), then field()/asX() until eof()
    bool first();
    bool next();
    bool eof() const;
    int position() const;
    void setPosition(int row);
    QVariant field(const QString& name) const;       // at the cursor; throws when the column is absent
    QVariant field(int col) const;                   // by position (first column is 0)
    QString asString(const QString& name) const;     // NULL -> ""
    int asInt(const QString& name) const;            // NULL or non-numeric -> 0
    qint64 asInt64(const QString& name) const;       // NULL or non-numeric -> 0
    double asDouble(const QString& name) const;      // NULL -> 0
    bool asBool(const QString& name) const;          // bit, 0/1, "True"/"False"; NULL -> false
    QDateTime asDateTime(const QString& name) const; // NULL -> invalid

    // building (backends) and editing (grids that post changes)
    void appendRow(std::vector<QVariant> row);
    void setValue(int row, int col, const QVariant& v);
    void reserve(int rows);

    // Fast building by backends: add the cells of one row in column order, then endRow().
    void setColumnType(int col, ColumnType type); // before the first row
    void addColumn(const QString& name, ColumnType type = ColumnType::Auto); // before the first row
    void addNull();
    void addInt(qint64 v);
    void addBool(bool v);
    void addDouble(double v);
    void addText(const char* utf8, qsizetype len);
    void addText(const QString& v);
    void addBlob(const char* data, qsizetype len);
    void addDateTime(const QDateTime& v);
    void addVariant(const QVariant& v);
    void endRow();
    // Steps a prepared SQLite statement to its end, appending every row (columns already added);
    // returns the final sqlite3_step code (SQLITE_DONE, or the error for the caller to report).
    int appendSqliteRows(sqlite3_stmt* stmt);

    // Conversions shared with the backends.
    static QDateTime parseDateTime(const QString& text); // ISO "yyyy-MM-dd[ HH:mm[:ss[.zzz]]]"
    static QDateTime parseDateTime(const char* utf8, qsizetype len);
    static bool toBool(const QVariant& v);

private:
    struct Data;
    std::shared_ptr<Data> d_; // copies share rows until one of them is edited
    void detach();
    int pos_ = 0;
    int addCol_ = 0; // next column of the row being added
};

} // namespace db
