/*
 * Keeps an INI file as its list of text lines, so reads and writes leave comments, blank lines and
 * unknown lines as they were. parse chooses the encoding from a byte order mark, or decodes
 * through the code page when there is none, normalises line ends and records the encoding in
 * kodlama_. serialize writes the lines back with CRLF in that same encoding. value, keys and
 * setValue each start from findSection and scan forward to the next header, so a section's extent
 * is found afresh on each call rather than stored. IniOku and IniYaz wrap one parse and one lookup
 * or update around a file on disk.
 */
#include "core/util/Ini.h"

#include "core/util/DialogService.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace util {

namespace {

struct Bolum {
    qsizetype header = -1; // line of "[name]"
    qsizetype end = 0;     // one past its last line
};

// The section name of a header line, or nothing when the line is not a header.
std::optional<QString> headerName(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // A "[" with no closing "]" still counts as a header whose name is the rest of the line, so
    // "[Ayar" gives "Ayar", while "[Ayar] x" also gives "Ayar" and drops the text after the
    // bracket.
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

// Only ";" after optional whitespace marks a comment; the line stays in lines_ and is written back
// unchanged.
bool isComment(const QString& line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char(';'));
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool hasLineBreak(const QString& s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

} // namespace

IniDosyasi IniDosyasi::parse(QByteArrayView bytes, const KodSayfasi& kp)
{
    IniDosyasi ini;
    QString text;
    if (bytes.size() >= 2 && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xFE) {
        ini.kodlama_ = Kodlama::Utf16Le;
        // The length after the mark is rounded down to an even count: a 7-byte file leaves 5
        // bytes, cut to 4, which is 2 characters.
        const QByteArrayView body = bytes.sliced(2, (bytes.size() - 2) & ~qsizetype(1)); // a cut-off half character is dropped
        text = QString(reinterpret_cast<const QChar*>(body.data()), body.size() / 2);
        // The bytes are taken as native QChars, so on a big-endian host each unit is byte-swapped
        // to restore little-endian order.
        if (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
            for (QChar& c : text)
                c = QChar(quint16((c.unicode() >> 8) | (c.unicode() << 8)));
        }
    } else if (bytes.size() >= 3 && quint8(bytes[0]) == 0xEF && quint8(bytes[1]) == 0xBB && quint8(bytes[2]) == 0xBF) {
        ini.kodlama_ = Kodlama::Utf8Bom;
        text = QString::fromUtf8(bytes.sliced(3));
    } else {
        // Without a mark the whole file goes through the single-byte page, and kodlama_ stays
        // KodSayfasi, so serialize encodes it the same way.
        text = kp.decode(bytes);
    }
    // CRLF has to be replaced before lone CR; in the other order each CRLF would become two breaks
    // and add an empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    ini.lines_ = text.split(QLatin1Char('\n'));
    // A final line end leaves one empty piece after split; dropping it stops serialize, which ends
    // every line with CRLF, from adding a blank line on each round trip.
    if (!ini.lines_.isEmpty() && ini.lines_.last().isEmpty())
        ini.lines_.removeLast();
    return ini;
}

QByteArray IniDosyasi::serialize(const KodSayfasi& kp) const
{
    QString text;
    for (const QString& l : lines_)
        text += l + QLatin1String("\r\n");
    switch (kodlama_) {
    case Kodlama::Utf16Le: {
        // Each UTF-16 unit is written low byte first after the FF FE mark, whatever the host byte
        // order.
        QByteArray out("\xFF\xFE", 2);
        out.reserve(2 + text.size() * 2);
        for (QChar c : text) {
            out.append(char(c.unicode() & 0xFF));
            out.append(char(c.unicode() >> 8));
        }
        return out;
    }
    case Kodlama::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Kodlama::KodSayfasi:
        break;
    }
    return kp.encode(text);
}

// The comparison ignores case and the first matching header wins, so a later duplicate section is
// never read or changed.
int IniDosyasi::findSection(const QString& section) const
{
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const auto name = headerName(lines_[i]);
        if (name && same(*name, section))
            return int(i);
    }
    return -1;
}

std::optional<QString> IniDosyasi::value(const QString& section, const QString& key) const
{
    const int h = findSection(section);
    if (h < 0)
        return std::nullopt;
    // The scan ends at the next header line; keys above the first header belong to no section and
    // are never found.
    for (qsizetype i = h + 1; i < lines_.size(); ++i) {
        const QString& l = lines_[i];
        if (headerName(l))
            break;
        if (isComment(l))
            continue;
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        if (eq < 0 || !same(l.left(eq).trimmed(), key))
            continue;
        QString v = l.mid(eq + 1).trimmed();
        // One pair of matching quotes is removed: "\"a b\"" gives a b, while "\"a'" and a lone
        // quote are kept as they are.
        if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))
            && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        return v;
    }
    return std::nullopt;
}

bool IniDosyasi::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString s = section.trimmed(), k = key.trimmed();
    // Each rejected case would change how parse reads the file back: a line break splits the line,
    // "]" cuts the section name, "=" moves the key/value split, and a leading "[" or ";" makes the
    // key read as a header or comment.
    if (s.isEmpty() || k.isEmpty() || hasLineBreak(s) || hasLineBreak(k) || hasLineBreak(value)
        || s.contains(QLatin1Char(']')) || k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char('['))
        || k.startsWith(QLatin1Char(';')))
        return false;
    const QString line = k + QLatin1Char('=') + value;
    const int h = findSection(s);
    if (h < 0) {
        // A new section goes at the end, after one blank separator line unless the file is empty
        // or already ends with a blank line.
        if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty())
            lines_.append(QString());
        lines_.append(QLatin1Char('[') + s + QLatin1Char(']'));
        lines_.append(line);
        return true;
    }
    // lastContent follows the last non-blank line of the section (the header when it has none), so
    // a new key lands before the blank lines that separate the next section. Example: header at 4,
    // keys at 5 and 6, blank at 7, next header at 8, so the key is inserted at 7.
    qsizetype lastContent = h;
    for (qsizetype i = h + 1; i < lines_.size(); ++i) {
        const QString& l = lines_[i];
        if (headerName(l))
            break;
        if (!l.trimmed().isEmpty())
            lastContent = i;
        if (isComment(l))
            continue;
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        if (eq >= 0 && same(l.left(eq).trimmed(), k)) {
            // Only the first matching key line is replaced; later duplicates stay as they were.
            lines_[i] = line;
            return true;
        }
    }
    lines_.insert(lastContent + 1, line);
    return true;
}

QStringList IniDosyasi::sections() const
{
    QStringList out;
    for (const QString& l : lines_) {
        if (const auto name = headerName(l))
            out.append(*name);
    }
    return out;
}

QStringList IniDosyasi::keys(const QString& section) const
{
    QStringList out;
    const int h = findSection(section);
    if (h < 0)
        return out;
    for (qsizetype i = h + 1; i < lines_.size(); ++i) {
        const QString& l = lines_[i];
        if (headerName(l))
            break;
        const qsizetype eq = l.indexOf(QLatin1Char('='));
        // Keys are listed in file order with duplicates kept, although value returns only the
        // first of them.
        if (eq >= 0 && !isComment(l))
            out.append(l.left(eq).trimmed());
    }
    return out;
}

QString IniOku(const QString& path, const QString& section, const QString& key, const QString& def,
               DialogService* dialogs, const KodSayfasi& kp)
{
    const QFileInfo fi(path);
    // A missing file is not an error: the default comes back without any dialog.
    if (!fi.exists())
        return def;
    QFile f(path);
    QByteArray bytes;
    bool ok = !fi.isDir() && f.open(QIODevice::ReadOnly);
    if (ok) {
        bytes = f.readAll();
        ok = f.error() == QFileDevice::NoError;
    }
    // A failed read, including a directory at path, returns an empty text rather than def.
    if (!ok) {
        if (dialogs)
            dialogs->SistemHatasi(QStringLiteral("Ini dosyadan okunamadı"), QStringLiteral("Hata"));
        return QString();
    }
    return IniDosyasi::parse(bytes, kp).value(section, key).value_or(def);
}

bool IniYaz(const QString& path, const QString& section, const QString& key, const QString& value,
            const KodSayfasi& kp)
{
    IniDosyasi ini;
    const QFileInfo fi(path);
    // A missing file starts from an empty IniDosyasi, so the new file is written in the code page.
    // An existing file that cannot be read stops the call before anything is written.
    if (fi.exists()) {
        QFile f(path);
        if (fi.isDir() || !f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = f.readAll();
        if (f.error() != QFileDevice::NoError)
            return false;
        ini = IniDosyasi::parse(bytes, kp);
    }
    if (!ini.setValue(section, key, value))
        return false;
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
    // leaves the old file in place.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(ini.serialize(kp));
    return out.commit();
}

QString IniBoolYaz(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

bool IniBoolOku(const QString& text, bool def)
{
    const QString t = text.trimmed();
    bool isInt = false;
    // Any integer text counts: "0" is false, and "-1", "1" or "42" are true. After that
    // "True"/"False" match in any case, and anything else gives def.
    const qlonglong n = t.toLongLong(&isInt);
    if (isInt)
        return n != 0;
    if (same(t, QStringLiteral("True")))
        return true;
    if (same(t, QStringLiteral("False")))
        return false;
    return def;
}

} // namespace util
