/*
 * Holds a query's rows in memory with a current position and an edit buffer, and writes changes
 * back with generated INSERT, UPDATE and DELETE statements against one table and key field. open()
 * runs sql_ with the stored bindings. edit or insert copy a row, or blank values, into buffer_,
 * and field() then reads from the buffer. post() writes the buffer and copies it into rows_, while
 * cancel() drops it. DataSource listens to stateChanged and recordChanged to keep bound QLineEdits
 * in step, and feeds typed text back through setField.
 */
#include "ui/DataSet.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "db/Session.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace liste {

namespace {

// Table and field names go into the statement text: only plain identifiers do.
QString identifier(const QString& name)
{
    // Dotted names pass, for example "dbo.TB_CARI". Anything with spaces, quotes or brackets
    // throws before any statement is built.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*$"));
    if (!plain.match(name).hasMatch())
        throw db::DbError(QStringLiteral("Geçersiz alan adı: %1").arg(name));
    return name;
}

QString firstTableOf(const QString& sql)
{
    static const QRegularExpression from(QStringLiteral("\\bfrom\\s+([A-Za-z_][A-Za-z0-9_.]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Takes the name after the first "from", in any letter case: "select * from TB_CARI c" gives
    // "TB_CARI". No match gives an empty string, which identifier later rejects.
    return from.match(sql).captured(1);
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    // Two invalid values count as equal, and an invalid value never equals a valid one, so a null
    // that is given a value is seen as a change.
    if (a.isValid() != b.isValid())
        return false;
    return !a.isValid() || a == b;
}

} // namespace

DataSet::DataSet(db::Session& session, QObject* parent) : QObject(parent), session_(&session) {}

DataSet::~DataSet() = default;

void DataSet::setSql(const QString& sql)
{
    close();
    // close() runs first, so rows of the old statement never stay paired with the new text.
    sql_ = sql;
}

void DataSet::bind(const QString& name, const QVariant& value)
{
    for (auto& b : binds_)
        if (b.first.compare(name, Qt::CaseInsensitive) == 0) {
            b.second = value;
            return;
        }
    binds_.emplace_back(name, value);
}

void DataSet::clearBindings()
{
    binds_.clear();
}

void DataSet::setUpdateTable(const QString& table, const QString& keyField)
{
    table_ = table;
    keyField_ = keyField;
}

QString DataSet::updateTable() const
{
    // An explicitly set table wins; otherwise the table is read from the statement.
    return table_.isEmpty() ? firstTableOf(sql_) : table_;
}

void DataSet::setState(State s)
{
    // stateChanged is emitted only on a real change.
    if (state_ == s)
        return;
    state_ = s;
    emit stateChanged(s);
}

void DataSet::open()
{
    if (isOpen())
        close();
    db::Query q(*session_, sql_);
    for (const auto& b : binds_)
        q.bind(b.first, b.second);
    rows_ = q.open();
    // The first row becomes current, or -1 for an empty result.
    pos_ = rows_.isEmpty() ? -1 : 0;
    buffer_.clear();
    setState(State::Browse);
    emit recordChanged();
    emit afterOpen();
}

void DataSet::close()
{
    if (!isOpen())
        return;
    rows_ = db::RowSet();
    pos_ = -1;
    buffer_.clear();
    setState(State::Inactive);
    emit recordChanged();
}

void DataSet::ensureOpen(const char* what) const
{
    if (!isOpen())
        throw db::DbError(QStringLiteral("Kapalı veri kümesinde işlem yapılamaz (%1)").arg(QLatin1String(what)));
}

int DataSet::column(const QString& name) const
{
    const int c = rows_.columnIndex(name);
    if (c < 0)
        throw db::DbError(QStringLiteral("Field '%1' not found").arg(name));
    return c;
}

void DataSet::first()
{
    setRecNo(0);
}

void DataSet::next()
{
    setRecNo(pos_ + 1);
}

bool DataSet::eof() const
{
    return pos_ < 0 || pos_ >= recordCount();
}

void DataSet::setRecNo(int row)
{
    if (!isOpen())
        return;
    if (isEditing())
        post(); // moving away from an edited record posts it
    // Any pending edit is posted before the move, so if post throws the position is unchanged. The
    // target is clamped: with 5 records, row 7 becomes 4 and -3 becomes 0; with none it is -1.
    const int target = recordCount() == 0 ? -1 : std::clamp(row, 0, recordCount() - 1);
    if (target != pos_) {
        pos_ = target;
        emit recordChanged();
    }
}

QVariant DataSet::field(const QString& name) const
{
    ensureOpen("field");
    const int c = column(name);
    if (isEditing())
        return buffer_[size_t(c)];
    return pos_ >= 0 ? rows_.value(pos_, c) : QVariant();
}

QString DataSet::asString(const QString& name) const
{
    const QVariant v = field(name);
    return v.isValid() ? v.toString() : QString();
}

void DataSet::setField(const QString& name, const QVariant& value)
{
    ensureOpen("setField");
    const int c = column(name);
    // Writing a field starts editing on its own; with no current record, edit() falls through to
    // insert().
    if (!isEditing())
        edit();
    buffer_[size_t(c)] = value;
    emit recordChanged();
}

void DataSet::insert()
{
    ensureOpen("insert");
    if (isEditing())
        post();
    // The position is kept for cancel(); pos_ itself stays on the old record while inserting.
    beforeInsertPos_ = pos_;
    buffer_.assign(size_t(rows_.columnCount()), QVariant());
    setState(State::Insert);
    emit recordChanged();
}

void DataSet::edit()
{
    ensureOpen("edit");
    if (isEditing())
        return;
    if (pos_ < 0)
        return insert();
    buffer_.clear();
    for (int c = 0; c < rows_.columnCount(); ++c)
        buffer_.push_back(rows_.value(pos_, c));
    setState(State::Edit);
}

void DataSet::post()
{
    if (!isEditing())
        return;
    // When beforePost returns false, the dataset stays in its editing state with the buffer
    // intact.
    if (beforePost && !beforePost())
        return;
    const QString table = identifier(updateTable());
    const int keyCol = rows_.columnIndex(keyField_);

    if (state_ == State::Insert || state_ == State::SetKey) {
        QStringList names, params;
        db::Query q(*session_);
        std::vector<std::pair<QString, QVariant>> values;
        for (int c = 0; c < rows_.columnCount(); ++c) {
            const QVariant& v = buffer_[size_t(c)];
            // Only fields that were given a value are inserted, leaving the rest to the table's
            // defaults. A buffer of only empty values gives INSERT ... DEFAULT VALUES.
            if (!v.isValid())
                continue;
            const QString f = identifier(rows_.columnName(c));
            names << f;
            params << QLatin1Char(':') + f;
            values.emplace_back(f, v);
        }
        if (names.isEmpty())
            q.setSql(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
        else
            q.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QLatin1Char(',')),
                                                                           params.join(QLatin1Char(','))));
        for (const auto& v : values)
            q.bind(v.first, v.second);
        q.execute();
        // When the key field was left empty, SELECT @@IDENTITY reads the generated key into the
        // buffer before the row is appended.
        if (keyCol >= 0 && !buffer_[size_t(keyCol)].isValid()) {
            db::Query id(*session_, QStringLiteral("SELECT @@IDENTITY"));
            const db::RowSet r = id.open();
            if (!r.isEmpty() && r.columnCount() > 0)
                buffer_[size_t(keyCol)] = r.value(0, 0);
        }
        rows_.appendRow(buffer_);
        pos_ = rows_.rowCount() - 1;
    } else {
        // The key is taken from the stored row, not the buffer, so the UPDATE targets the row as
        // it was read even if the key field was edited.
        if (keyCol < 0 || !rows_.value(pos_, keyCol).isValid())
            throw db::DbError(QStringLiteral("Kayıt anahtarı yok: %1").arg(keyField_));
        QStringList sets;
        db::Query q(*session_);
        std::vector<std::pair<QString, QVariant>> values;
        for (int c = 0; c < rows_.columnCount(); ++c) {
            // Only changed columns are written: if only AD changed, the statement is "UPDATE T SET
            // AD=:AD WHERE ID=:liste_anahtar". With no change, no statement runs, but the state
            // still returns to Browse.
            if (sameValue(buffer_[size_t(c)], rows_.value(pos_, c)))
                continue;
            const QString f = identifier(rows_.columnName(c));
            sets << f + QStringLiteral("=:") + f;
            values.emplace_back(f, buffer_[size_t(c)]);
        }
        if (!sets.isEmpty()) {
            q.setSql(QStringLiteral("UPDATE %1 SET %2 WHERE %3=:liste_anahtar")
                         .arg(table, sets.join(QLatin1Char(',')), identifier(keyField_)));
            for (const auto& v : values)
                q.bind(v.first, v.second);
            q.bind(QStringLiteral("liste_anahtar"), rows_.value(pos_, keyCol));
            q.execute();
            for (int c = 0; c < rows_.columnCount(); ++c)
                rows_.setValue(pos_, c, buffer_[size_t(c)]);
        }
    }
    buffer_.clear();
    setState(State::Browse);
    emit recordChanged();
    emit afterPost();
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    if (state_ == State::Insert || state_ == State::SetKey)
        pos_ = beforeInsertPos_ < recordCount() ? beforeInsertPos_ : recordCount() - 1;
    buffer_.clear();
    setState(State::Browse);
    emit recordChanged();
    emit afterCancel();
}

void DataSet::remove()
{
    ensureOpen("delete");
    if (state_ == State::Insert || state_ == State::SetKey) {
        // Deleting a record that was never written drops it.
        cancel();
        return;
    }
    if (isEditing())
        cancel();
    if (pos_ < 0)
        return;
    if (beforeDelete && !beforeDelete())
        return;
    // Rows are deleted by key. A missing key column or an empty key value throws before any
    // statement runs.
    const int keyCol = rows_.columnIndex(keyField_);
    if (keyCol < 0 || !rows_.value(pos_, keyCol).isValid())
        throw db::DbError(QStringLiteral("Kayıt anahtarı yok: %1").arg(keyField_));
    db::Query q(*session_, QStringLiteral("DELETE FROM %1 WHERE %2=:liste_anahtar")
                               .arg(identifier(updateTable()), identifier(keyField_)));
    q.bind(QStringLiteral("liste_anahtar"), rows_.value(pos_, keyCol));
    q.execute();
    // The rows without the deleted one.
    db::RowSet rest(rows_.columnNames());
    for (int r = 0; r < rows_.rowCount(); ++r) {
        if (r == pos_)
            continue;
        std::vector<QVariant> row;
        for (int c = 0; c < rows_.columnCount(); ++c)
            row.push_back(rows_.value(r, c));
        rest.appendRow(std::move(row));
    }
    rows_ = rest;
    // The position keeps its index, so the following record becomes current. Deleting the last of
    // three rows moves to the new last row, index 1.
    if (pos_ >= rows_.rowCount())
        pos_ = rows_.rowCount() - 1;
    emit recordChanged();
    emit afterDelete();
}

// ---- data source -------------------------------------------------------------------------------

DataSource::DataSource(DataSet* dataSet, QObject* parent) : QObject(parent), dataSet_(dataSet)
{
    if (!dataSet)
        return;
    // Each forwarded signal refreshes the bound edits first, so listeners see them already
    // updated.
    connect(dataSet, &DataSet::stateChanged, this, [this](DataSet::State s) {
        refresh();
        emit stateChanged(s);
    });
    connect(dataSet, &DataSet::recordChanged, this, [this] {
        refresh();
        emit dataChanged();
    });
}

void DataSource::bind(QLineEdit* edit, const QString& field)
{
    edits_.emplace_back(edit, field);
    connect(edit, &QLineEdit::textEdited, this, [this, edit, field](const QString& text) {
        // textEdited fires only for user input, not for the setText calls in refresh().
        if (refreshing_ || !dataSet_ || !dataSet_->isOpen())
            return;
        refreshing_ = true; // the record change must not rewrite the text being typed
        try {
            dataSet_->setField(field, text);
        } catch (...) {
            // The flag is reset before rethrowing, so a failed setField does not block later
            // refreshes.
            refreshing_ = false;
            throw;
        }
        refreshing_ = false;
    });
    refresh();
}

void DataSource::refresh()
{
    if (refreshing_)
        return;
    refreshing_ = true;
    for (auto& [edit, field] : edits_) {
        if (!edit)
            continue;
        const bool open = dataSet_ && dataSet_->isOpen() && dataSet_->hasField(field);
        // An edit is read-only while the set is closed or lacks that field.
        edit->setReadOnly(!open);
        // The text stays empty when there is no current record and nothing is being edited.
        const QString text = open && (dataSet_->recNo() >= 0 || dataSet_->isEditing()) ? dataSet_->asString(field) : QString();
        // setText is called only when the text differs, which leaves an unchanged field's cursor
        // in place.
        if (edit->text() != text)
            edit->setText(text);
    }
    refreshing_ = false;
}

} // namespace liste
