#pragma once
// An editable data set over one select, as the record-editing windows use it (TBaseForm.h):
// open the select, move over its rows, edit the current record or insert a new one, post it to
// its table or cancel, delete the current row. A DataSource tells bound controls and buttons
// about state and record changes.
//
//   liste::DataSet qry(*ctx.DataListeModul()->dbSirket);
//   qry.setSql(sql::robot::qryKayitKelime);            // the table is taken from "from tb_robot"
//   qry.bind("d_kelime", word);
//   qry.open();                                        // Browse (Inactive while closed)
//   if (qry.isEmpty()) qry.insert();                   // Insert: an empty new record
//   qry.setField("d_kelime", word);                    // Browse -> Edit by itself
//   qry.post();                                        // INSERT or UPDATE with bound values
//
// Writing: post() inserts the new record's non-NULL fields, or updates the fields that changed,
// in the update table (default: the table after the select's first FROM) keyed by the key field
// (default "inckeyno"); remove() deletes by the key. Values are always bound parameters. After an
// insert the key is read back (@@IDENTITY). beforePost/beforeDelete may abandon the action
// quietly by returning false; database errors propagate (after them the state is unchanged).
#include "db/RowSet.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class QLineEdit;

namespace db {
class Session;
}

namespace liste {

class DataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert, SetKey };
    Q_ENUM(State)

    explicit DataSet(db::Session& session, QObject* parent = nullptr);
    ~DataSet() override;

    void setSql(const QString& sql); // closes the data set first
    const QString& sql() const { return sql_; }
    void bind(const QString& name, const QVariant& value); // :NAME values of open()
    void clearBindings();
    void setUpdateTable(const QString& table, const QString& keyField = QStringLiteral("inckeyno"));
    QString updateTable() const;
    const QString& keyField() const { return keyField_; }

    void open();  // runs the select; Browse on its first row
    void close(); // Inactive; unposted changes are dropped
    bool isOpen() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    bool isEditing() const { return state_ == State::Edit || state_ == State::Insert || state_ == State::SetKey; }

    int recordCount() const { return rows_.rowCount(); }
    bool isEmpty() const { return recordCount() == 0; }
    int recNo() const { return pos_; } // 0-based; -1 when there is no current record
    void first();
    void next();
    void setRecNo(int row);
    bool eof() const;

    QStringList fieldNames() const { return rows_.columnNames(); }
    bool hasField(const QString& name) const { return rows_.hasColumn(name); }
    QVariant field(const QString& name) const; // the current record (its edit buffer while editing)
    QString asString(const QString& name) const;
    // Changes a field of the current record; a browsing data set starts editing (inserting when
    // it is empty). Throws when the data set is closed or has no such field.
    void setField(const QString& name, const QVariant& value);

    void insert(); // a new empty record
    void edit();   // edit the current record (insert when empty)
    void post();   // write the record being edited or inserted
    void cancel(); // drop the changes of the record being edited or inserted
    void remove(); // delete the current record (nothing when there is none)

    std::function<bool()> beforePost;   // false: post abandoned quietly
    std::function<bool()> beforeDelete; // false: delete abandoned quietly

    const db::RowSet& rows() const { return rows_; }

Q_SIGNALS:
    void stateChanged(liste::DataSet::State state);
    void recordChanged(); // another current record, or values of it changed
    void afterOpen();
    void afterPost();
    void afterDelete();
    void afterCancel();

private:
    void setState(State s);
    int column(const QString& name) const; // throws when absent
    void ensureOpen(const char* what) const;

    db::Session* session_;
    QString sql_;
    QString table_, keyField_ = QStringLiteral("inckeyno");
    std::vector<std::pair<QString, QVariant>> binds_;
    db::RowSet rows_;
    int pos_ = -1;
    int beforeInsertPos_ = -1;
    State state_ = State::Inactive;
    std::vector<QVariant> buffer_; // the record being edited or inserted
};

// The link between a data set and its controls: forwards state changes and keeps bound line
// edits showing the current record; typing into a bound edit starts editing the record.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(DataSet* dataSet, QObject* parent = nullptr);
    DataSet* dataSet() const { return dataSet_; }
    DataSet::State state() const { return dataSet_ ? dataSet_->state() : DataSet::State::Inactive; }

    // The edit shows `field` of the current record (read-only while the data set is closed);
    // what the user types goes into the record.
    void bind(QLineEdit* edit, const QString& field);

Q_SIGNALS:
    void stateChanged(liste::DataSet::State state);
    void dataChanged();

private:
    void refresh();

    QPointer<DataSet> dataSet_;
    std::vector<std::pair<QPointer<QLineEdit>, QString>> edits_;
    bool refreshing_ = false;
};

} // namespace liste
