#include "db/RowSet.h"

#include "db/DbError.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace db {

namespace {

enum class Kind : quint8 { Empty, Int, Bool, Double, Text, Blob, DateTimeText, DateTime, Variant };

struct Span {
    quint32 off;
    quint32 len;
};

// Date-times are kept as a naive (zone-free) count: Julian day * ms-per-day + ms of the day.
constexpr qint64 kMsPerDay = 86400000;

qint64 encodeDateTime(const QDateTime& t)
{
    return t.date().toJulianDay() * kMsPerDay + t.time().msecsSinceStartOfDay();
}

QDateTime decodeDateTime(qint64 v)
{
    qint64 day = v / kMsPerDay;
    qint64 ms = v % kMsPerDay;
    if (ms < 0) {
        ms += kMsPerDay;
        --day;
    }
    return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QString dateTimeText(const QDateTime& t)
{
    const QTime tm = t.time();
    return tm.msec() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                     : t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

struct Column {
    QString name;
    RowSet::ColumnType declared = RowSet::ColumnType::Auto;
    Kind kind = Kind::Empty;
    std::vector<bool> nulls;
    std::vector<qint64> ints; // Int, Bool, DateTime
    std::vector<double> dbls;
    std::vector<Span> spans; // Text, Blob, DateTimeText
    std::string bytes;
    std::vector<QVariant> vars;

    size_t size() const { return nulls.size(); }

    QVariant cell(size_t r) const
    {
        if (nulls[r])
            return {};
        switch (kind) {
        case Kind::Empty: return {};
        case Kind::Int: return QVariant(qlonglong(ints[r]));
        case Kind::Bool: return QVariant(ints[r] != 0);
        case Kind::Double: return QVariant(dbls[r]);
        case Kind::Text: return QString::fromUtf8(bytes.data() + spans[r].off, spans[r].len);
        case Kind::Blob: return QByteArray(bytes.data() + spans[r].off, spans[r].len);
        case Kind::DateTimeText: {
            const char* p = bytes.data() + spans[r].off;
            QDateTime t = RowSet::parseDateTime(p, spans[r].len);
            if (t.isValid())
                return t;
            return QString::fromUtf8(p, spans[r].len);
        }
        case Kind::DateTime: return decodeDateTime(ints[r]);
        case Kind::Variant: return vars[r];
        }
        return {};
    }

    // Placeholder storage for NULL cells so every vector of the active kind has one entry per row.
    void pushPlaceholder()
    {
        switch (kind) {
        case Kind::Empty: break;
        case Kind::Int:
        case Kind::Bool:
        case Kind::DateTime: ints.push_back(0); break;
        case Kind::Double: dbls.push_back(0); break;
        case Kind::Text:
        case Kind::Blob:
        case Kind::DateTimeText: spans.push_back({0, 0}); break;
        case Kind::Variant: vars.emplace_back(); break;
        }
    }

    void become(Kind k)
    {
        kind = k;
        const size_t n = nulls.size();
        switch (k) {
        case Kind::Int:
        case Kind::Bool:
        case Kind::DateTime: ints.assign(n, 0); break;
        case Kind::Double: dbls.assign(n, 0); break;
        case Kind::Text:
        case Kind::Blob:
        case Kind::DateTimeText: spans.assign(n, {0, 0}); break;
        case Kind::Variant: vars.assign(n, QVariant()); break;
        case Kind::Empty: break;
        }
    }

    void toVariant()
    {
        if (kind == Kind::Variant)
            return;
        std::vector<QVariant> v;
        v.reserve(nulls.size());
        for (size_t r = 0; r < nulls.size(); ++r)
            v.push_back(cell(r));
        ints = {};
        dbls = {};
        spans = {};
        bytes = {};
        vars = std::move(v);
        kind = Kind::Variant;
    }

    void intToDouble()
    {
        dbls.resize(ints.size());
        for (size_t r = 0; r < ints.size(); ++r)
            dbls[r] = double(ints[r]);
        ints = {};
        kind = Kind::Double;
    }

    bool bytesFit(qsizetype len) const
    {
        return bytes.size() + size_t(len) <= std::numeric_limits<quint32>::max();
    }

    Span store(const char* p, qsizetype len)
    {
        Span s{quint32(bytes.size()), quint32(len)};
        bytes.append(p, size_t(len));
        return s;
    }

    Kind emptyKindFor(Kind natural) const
    {
        using CT = RowSet::ColumnType;
        switch (declared) {
        case CT::Bool:
            if (natural == Kind::Int || natural == Kind::Bool)
                return Kind::Bool;
            break;
        case CT::Double:
            if (natural == Kind::Int || natural == Kind::Double)
                return Kind::Double;
            break;
        case CT::DateTime:
            if (natural == Kind::Text)
                return Kind::DateTimeText;
            break;
        case CT::Blob:
            if (natural == Kind::Text)
                return Kind::Blob;
            break;
        default: break;
        }
        return natural;
    }

    void addNull()
    {
        nulls.push_back(true);
        pushPlaceholder();
    }

    void addInt(qint64 v)
    {
        if (kind == Kind::Empty)
            become(emptyKindFor(Kind::Int));
        switch (kind) {
        case Kind::Int:
        case Kind::Bool: ints.push_back(kind == Kind::Bool ? (v != 0) : v); break;
        case Kind::Double: dbls.push_back(double(v)); break;
        default:
            toVariant();
            vars.emplace_back(qlonglong(v));
        }
        nulls.push_back(false);
    }

    void addBool(bool v)
    {
        if (kind == Kind::Empty)
            become(Kind::Bool);
        switch (kind) {
        case Kind::Int:
        case Kind::Bool: ints.push_back(v ? 1 : 0); break;
        default:
            toVariant();
            vars.emplace_back(v);
        }
        nulls.push_back(false);
    }

    void addDouble(double v)
    {
        if (kind == Kind::Empty)
            become(emptyKindFor(Kind::Double));
        if (kind == Kind::Int)
            intToDouble();
        if (kind == Kind::Double) {
            dbls.push_back(v);
        } else {
            toVariant();
            vars.emplace_back(v);
        }
        nulls.push_back(false);
    }

    void addBytes(Kind natural, const char* p, qsizetype len)
    {
        if (kind == Kind::Empty)
            become(emptyKindFor(natural));
        const bool same = kind == natural || (natural == Kind::Text && kind == Kind::DateTimeText);
        if (same && bytesFit(len)) {
            spans.push_back(store(p, len));
        } else {
            toVariant();
            if (natural == Kind::Blob)
                vars.emplace_back(QByteArray(p, len));
            else
                vars.emplace_back(QString::fromUtf8(p, len));
        }
        nulls.push_back(false);
    }

    void addDateTime(const QDateTime& t)
    {
        if (kind == Kind::Empty)
            become(Kind::DateTime);
        if (kind == Kind::DateTime) {
            ints.push_back(encodeDateTime(t));
        } else if (kind == Kind::DateTimeText) {
            const QByteArray u = dateTimeText(t).toUtf8();
            if (!bytesFit(u.size())) {
                toVariant();
                vars.emplace_back(t);
            } else {
                spans.push_back(store(u.constData(), u.size()));
            }
        } else {
            toVariant();
            vars.emplace_back(t);
        }
        nulls.push_back(false);
    }

    void addOther(const QVariant& v)
    {
        toVariant();
        vars.push_back(v);
        nulls.push_back(false);
    }

    // Overwrite one cell (edits); keeps the column's kind where the value fits it.
    void set(size_t r, const QVariant& v)
    {
        if (!v.isValid() || v.isNull()) {
            nulls[r] = true;
            return;
        }
        const int t = v.typeId();
        const bool integral = t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt
            || t == QMetaType::ULongLong || t == QMetaType::Short || t == QMetaType::UShort
            || t == QMetaType::Long || t == QMetaType::ULong;
        if (kind == Kind::Empty) {
            Kind k = Kind::Variant;
            if (integral)
                k = emptyKindFor(Kind::Int);
            else if (t == QMetaType::Bool)
                k = Kind::Bool;
            else if (t == QMetaType::Double || t == QMetaType::Float)
                k = Kind::Double;
            else if (t == QMetaType::QString)
                k = emptyKindFor(Kind::Text);
            else if (t == QMetaType::QByteArray)
                k = Kind::Blob;
            else if (t == QMetaType::QDateTime)
                k = Kind::DateTime;
            become(k);
        }
        switch (kind) {
        case Kind::Int:
            if (integral || t == QMetaType::Bool) {
                ints[r] = v.toLongLong();
                nulls[r] = false;
                return;
            }
            break;
        case Kind::Bool:
            if (integral || t == QMetaType::Bool) {
                ints[r] = v.toLongLong() != 0 || (t == QMetaType::Bool && v.toBool());
                nulls[r] = false;
                return;
            }
            break;
        case Kind::Double:
            if (integral || t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Bool) {
                dbls[r] = v.toDouble();
                nulls[r] = false;
                return;
            }
            break;
        case Kind::Text:
        case Kind::DateTimeText:
            if (t == QMetaType::QString || (kind == Kind::DateTimeText && t == QMetaType::QDateTime)) {
                const QByteArray u = t == QMetaType::QDateTime ? dateTimeText(v.toDateTime()).toUtf8()
                                                               : v.toString().toUtf8();
                if (bytesFit(u.size())) {
                    spans[r] = store(u.constData(), u.size());
                    nulls[r] = false;
                    return;
                }
            }
            break;
        case Kind::Blob:
            if (t == QMetaType::QByteArray && bytesFit(v.toByteArray().size())) {
                const QByteArray b = v.toByteArray();
                spans[r] = store(b.constData(), b.size());
                nulls[r] = false;
                return;
            }
            break;
        case Kind::DateTime:
            if (t == QMetaType::QDateTime) {
                ints[r] = encodeDateTime(v.toDateTime());
                nulls[r] = false;
                return;
            }
            break;
        default: break;
        }
        toVariant();
        vars[r] = v;
        nulls[r] = false;
    }
};

QString fold(const QString& name)
{
    return name.toCaseFolded();
}

int digits(const char*& p, const char* end, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i, ++p) {
        if (p >= end || *p < '0' || *p > '9')
            return -1;
        v = v * 10 + (*p - '0');
    }
    return v;
}

} // namespace

struct RowSet::Data {
    std::vector<Column> cols;
    QHash<QString, int> index;
    int rows = 0;

    void addColumn(const QString& name, ColumnType type)
    {
        Column c;
        c.name = name;
        c.declared = type;
        const QString key = fold(name);
        if (!index.contains(key))
            index.insert(key, int(cols.size()));
        cols.push_back(std::move(c));
    }
};

RowSet::RowSet() : d_(std::make_shared<Data>()) {}

RowSet::RowSet(QStringList columns) : d_(std::make_shared<Data>())
{
    for (const QString& c : columns)
        d_->addColumn(c, ColumnType::Auto);
}

void RowSet::detach()
{
    if (d_.use_count() > 1)
        d_ = std::make_shared<Data>(*d_);
}

int RowSet::columnCount() const { return int(d_->cols.size()); }

QString RowSet::columnName(int col) const
{
    return col >= 0 && col < columnCount() ? d_->cols[size_t(col)].name : QString();
}

QStringList RowSet::columnNames() const
{
    QStringList l;
    l.reserve(columnCount());
    for (const Column& c : d_->cols)
        l << c.name;
    return l;
}

int RowSet::columnIndex(const QString& name) const
{
    return d_->index.value(fold(name), -1);
}

int RowSet::rowCount() const { return d_->rows; }

RowSet::ColumnType RowSet::columnType(int col) const
{
    if (col < 0 || col >= columnCount())
        return ColumnType::Auto;
    switch (d_->cols[size_t(col)].kind) {
    case Kind::Int: return ColumnType::Int;
    case Kind::Bool: return ColumnType::Bool;
    case Kind::Double: return ColumnType::Double;
    case Kind::Text: return ColumnType::Text;
    case Kind::Blob: return ColumnType::Blob;
    case Kind::DateTimeText:
    case Kind::DateTime: return ColumnType::DateTime;
    case Kind::Empty:
    case Kind::Variant: break;
    }
    return d_->cols[size_t(col)].declared;
}

QVariant RowSet::value(int row, int col) const
{
    if (row < 0 || row >= d_->rows || col < 0 || col >= columnCount())
        return {};
    return d_->cols[size_t(col)].cell(size_t(row));
}

static DbError fieldNotFound(const QString& name)
{
    return DbError(QStringLiteral("Field '%1' not found").arg(name), DbError::Kind::Command);
}

QVariant RowSet::value(int row, const QString& name) const
{
    const int c = columnIndex(name);
    if (c < 0)
        throw fieldNotFound(name);
    return value(row, c);
}

bool RowSet::isNull(int row, int col) const
{
    if (row < 0 || row >= d_->rows || col < 0 || col >= columnCount())
        return true;
    return d_->cols[size_t(col)].nulls[size_t(row)];
}

bool RowSet::first()
{
    pos_ = 0;
    return d_->rows > 0;
}

bool RowSet::next()
{
    if (pos_ < d_->rows)
        ++pos_;
    return pos_ < d_->rows;
}

bool RowSet::eof() const { return pos_ >= d_->rows; }
int RowSet::position() const { return pos_; }
void RowSet::setPosition(int row) { pos_ = qBound(0, row, d_->rows); }

QVariant RowSet::field(const QString& name) const
{
    const int c = columnIndex(name);
    if (c < 0)
        throw fieldNotFound(name);
    return value(pos_, c);
}

QVariant RowSet::field(int col) const
{
    if (col < 0 || col >= columnCount())
        throw DbError(QStringLiteral("Field index %1 out of range").arg(col), DbError::Kind::Command);
    return value(pos_, col);
}

QString RowSet::asString(const QString& name) const
{
    const QVariant v = field(name);
    switch (v.typeId()) {
    case QMetaType::UnknownType: return QString();
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        return t.time() == QTime(0, 0) ? t.toString(QStringLiteral("dd.MM.yyyy"))
                                       : t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 15);
    default: return v.toString();
    }
}

qint64 RowSet::asInt64(const QString& name) const
{
    const QVariant v = field(name);
    switch (v.typeId()) {
    case QMetaType::UnknownType: return 0;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        return std::isfinite(d) ? qRound64(d) : 0;
    }
    case QMetaType::QString: {
        bool ok = false;
        const QString s = v.toString().trimmed();
        qint64 i = s.toLongLong(&ok);
        if (ok)
            return i;
        const double d = s.toDouble(&ok);
        return ok && std::isfinite(d) ? qRound64(d) : 0;
    }
    default: {
        bool ok = false;
        const qint64 i = v.toLongLong(&ok);
        return ok ? i : 0;
    }
    }
}

int RowSet::asInt(const QString& name) const
{
    const qint64 v = asInt64(name);
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double RowSet::asDouble(const QString& name) const
{
    const QVariant v = field(name);
    if (!v.isValid())
        return 0;
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    return ok ? d : 0;
}

bool RowSet::toBool(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType: return false;
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok && d != 0;
    }
    default: return v.toDouble() != 0;
    }
}

bool RowSet::asBool(const QString& name) const { return toBool(field(name)); }

QDateTime RowSet::asDateTime(const QString& name) const
{
    const QVariant v = field(name);
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QString: return parseDateTime(v.toString());
    default: return {};
    }
}

void RowSet::appendRow(std::vector<QVariant> row)
{
    detach();
    if (addCol_ != 0)
        throw DbError(QStringLiteral("RowSet: a row is still being added"));
    for (size_t c = 0; c < d_->cols.size(); ++c)
        addVariant(c < row.size() ? row[c] : QVariant());
    endRow();
}

void RowSet::setValue(int row, int col, const QVariant& v)
{
    if (row < 0 || row >= d_->rows || col < 0 || col >= columnCount())
        throw DbError(QStringLiteral("RowSet: cell %1,%2 out of range").arg(row).arg(col));
    detach();
    d_->cols[size_t(col)].set(size_t(row), v);
}

void RowSet::reserve(int rows)
{
    detach();
    for (Column& c : d_->cols)
        c.nulls.reserve(size_t(rows));
}

void RowSet::setColumnType(int col, ColumnType type)
{
    detach();
    if (col >= 0 && col < columnCount())
        d_->cols[size_t(col)].declared = type;
}

void RowSet::addColumn(const QString& name, ColumnType type)
{
    detach();
    if (d_->rows > 0)
        throw DbError(QStringLiteral("RowSet: columns are fixed once rows exist"));
    d_->addColumn(name, type);
}

// The add* calls assume the caller holds the only reference while building (backends do).
#define LISTE_CUR_COL                                                                              \
    if (addCol_ >= columnCount())                                                                  \
        throw DbError(QStringLiteral("RowSet: more cells than columns"));                          \
    Column& col = d_->cols[size_t(addCol_++)]

void RowSet::addNull()
{
    LISTE_CUR_COL;
    col.addNull();
}

void RowSet::addInt(qint64 v)
{
    LISTE_CUR_COL;
    col.addInt(v);
}

void RowSet::addBool(bool v)
{
    LISTE_CUR_COL;
    col.addBool(v);
}

void RowSet::addDouble(double v)
{
    LISTE_CUR_COL;
    col.addDouble(v);
}

void RowSet::addText(const char* utf8, qsizetype len)
{
    LISTE_CUR_COL;
    col.addBytes(Kind::Text, utf8, len);
}

void RowSet::addText(const QString& v)
{
    const QByteArray u = v.toUtf8();
    addText(u.constData(), u.size());
}

void RowSet::addBlob(const char* data, qsizetype len)
{
    LISTE_CUR_COL;
    col.addBytes(Kind::Blob, data, len);
}

void RowSet::addDateTime(const QDateTime& v)
{
    LISTE_CUR_COL;
    if (!v.isValid())
        col.addNull();
    else
        col.addDateTime(v);
}

#undef LISTE_CUR_COL

void RowSet::addVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        addNull();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: addInt(v.toLongLong()); return;
    case QMetaType::Bool: addBool(v.toBool()); return;
    case QMetaType::Double:
    case QMetaType::Float: addDouble(v.toDouble()); return;
    case QMetaType::QString: addText(v.toString()); return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        addBlob(b.constData(), b.size());
        return;
    }
    case QMetaType::QDateTime: addDateTime(v.toDateTime()); return;
    case QMetaType::QDate: addDateTime(QDateTime(v.toDate(), QTime(0, 0))); return;
    default: break;
    }
    if (addCol_ >= columnCount())
        throw DbError(QStringLiteral("RowSet: more cells than columns"));
    d_->cols[size_t(addCol_++)].addOther(v);
}

void RowSet::endRow()
{
    // Missing trailing cells are NULL.
    while (addCol_ < columnCount())
        addNull();
    addCol_ = 0;
    ++d_->rows;
}

QDateTime RowSet::parseDateTime(const char* p, qsizetype len)
{
    const char* end = p + len;
    while (p < end && *p == ' ')
        ++p;
    while (end > p && end[-1] == ' ')
        --end;
    const int y = digits(p, end, 4);
    if (y < 0 || p >= end || *p++ != '-')
        return {};
    const int mo = digits(p, end, 2);
    if (mo < 0 || p >= end || *p++ != '-')
        return {};
    const int d = digits(p, end, 2);
    if (d < 0)
        return {};
    const QDate date(y, mo, d);
    if (!date.isValid())
        return {};
    if (p == end)
        return QDateTime(date, QTime(0, 0));
    if (*p != ' ' && *p != 'T')
        return {};
    ++p;
    const int h = digits(p, end, 2);
    if (h < 0 || p >= end || *p++ != ':')
        return {};
    const int mi = digits(p, end, 2);
    if (mi < 0)
        return {};
    int s = 0, ms = 0;
    if (p < end && *p == ':') {
        ++p;
        s = digits(p, end, 2);
        if (s < 0)
            return {};
        if (p < end && *p == '.') {
            ++p;
            int scale = 100;
            while (p < end && *p >= '0' && *p <= '9') {
                ms += (*p - '0') * scale;
                scale /= 10;
                ++p;
            }
        }
    }
    if (p < end && *p == 'Z')
        ++p;
    if (p != end)
        return {};
    const QTime time(h, mi, s, ms);
    if (!time.isValid())
        return {};
    return QDateTime(date, time);
}

QDateTime RowSet::parseDateTime(const QString& text)
{
    const QByteArray u = text.toUtf8();
    return parseDateTime(u.constData(), u.size());
}

} // namespace db
