/*
 * A translator that puts the file's own texts above Qt's Turkish catalogue. translate looks in the
 * overrides first, by context and then by source text. Otherwise it falls back to the Qt
 * catalogue, or returns an empty string when nothing was loaded. QtCevirisiYukle and DosyaYukle
 * each replace only their own part, in either order.
 */
#include "app/DilDosyasi.h"

#include "core/util/UtilError.h"

#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringConverter>

TDilCevirici::TDilCevirici(QObject* parent) : QTranslator(parent)
{
}

bool TDilCevirici::QtCevirisiYukle(const QString& folder)
{
    const QString dir = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // qtYuklu_ records success, so translate and isEmpty consult the inner translator only when a
    // catalogue was loaded.
    qtYuklu_ = qt_.load(QStringLiteral("qtbase_tr"), dir);
    return qtYuklu_;
}

void TDilCevirici::DosyaYukle(const QString& path, const util::KodSayfasi& kp)
{
    const QString name = QFileInfo(path).fileName();
    QFile f(path);
    if (!f.exists())
        throw util::UtilError(QStringLiteral("\"%1\" dosyası bulunamadı").arg(name));
    if (!f.open(QIODevice::ReadOnly))
        throw util::UtilError(QStringLiteral("\"%1\" dosyası açılamadı: %2").arg(name, f.errorString()));
    QByteArray bytes = f.readAll();

    QString text;
    // A file starting with the UTF-8 byte order mark is decoded as UTF-8 without those three bytes
    // and rejected on invalid bytes. Any other file goes through the given code page.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        auto decode = QStringDecoder(QStringDecoder::Utf8);
        text = decode(bytes.mid(3));
        if (decode.hasError())
            throw util::UtilError(QStringLiteral("\"%1\" dosyası UTF-8 değil").arg(name));
    } else {
        text = kp.decode(bytes);
    }

    // Entries collect in a local table and move into ozel_ only once every line has parsed, so a
    // throw keeps the previous overrides. A repeated key in a section keeps its last value.
    QHash<QString, QHash<QString, QString>> okunan;
    QString context;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        // The size() > 2 test makes "[]" fail as a section and then fail the pair check below.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')) && line.size() > 2) {
            context = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || context.isEmpty())
            throw util::UtilError(QStringLiteral("\"%1\" satır %2 okunamadı: %3").arg(name).arg(i + 1).arg(line));
        okunan[context].insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    ozel_ = std::move(okunan);
}

int TDilCevirici::OzelMetinSayisi() const
{
    int n = 0;
    for (const auto& c : ozel_)
        n += int(c.size());
    return n;
}

QString TDilCevirici::translate(const char* context, const char* sourceText, const char* disambiguation, int n) const
{
    const auto c = ozel_.constFind(QString::fromUtf8(context));
    if (c != ozel_.constEnd()) {
        const auto t = c->constFind(QString::fromUtf8(sourceText));
        if (t != c->constEnd())
            return *t;
    }
    return qtYuklu_ ? qt_.translate(context, sourceText, disambiguation, n) : QString();
}

bool TDilCevirici::isEmpty() const
{
    // The translator counts as empty only when it has no overrides and no loaded, non-empty Qt
    // catalogue.
    return ozel_.isEmpty() && (!qtYuklu_ || qt_.isEmpty());
}
