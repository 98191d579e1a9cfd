#pragma once
// A fully fetched result: all rows in memory, columns looked up by name case-insensitively.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {

class RowSet {
public:
    RowSet();
    RowSet(QStringList columns); // empty rows, given column names

    // shape
    int columnCount() const;
    QString columnName(int col) const;
    QStringList columnNames() const;
    int columnIndex(const QString& name) const; // case-insensitive; -1 when absent
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }
    int rowCount() const;
    bool isEmpty() const { return rowCount() == 0; }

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
    QString asString(const QString& name) const;     // NULL -> ""
    int asInt(const QString& name) const;            // NULL or non-numeric -> 0
    double asDouble(const QString& name) const;      // NULL -> 0
    bool asBool(const QString& name) const;          // bit, 0/1, "True"/"False"; NULL -> false
    QDateTime asDateTime(const QString& name) const; // NULL -> invalid

    // building (backends) and editing (grids that post changes)
    void appendRow(std::vector<QVariant> row);
    void setValue(int row, int col, const QVariant& v);
    void reserve(int rows);

private:
    struct Data;
    std::shared_ptr<Data> d_; // copies share rows until one of them is edited
    void detach();
    int pos_ = 0;
};

} // namespace db
