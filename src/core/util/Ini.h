#pragma once
// INI files with the semantics of the Windows profile functions: section and key names compared
// case-insensitively, the first of duplicate sections/keys wins, values trimmed and freed of one
// pair of enclosing quotes, ";" comment lines. Files are text in the ANSI code page (Windows-1254)
// unless they start with a UTF-16LE or UTF-8 byte order mark; a file is written back in the
// encoding it was read in, with CRLF line ends, and replaced atomically.
#include "core/util/KodSayfasi.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace util {

class DialogService;

class IniDosyasi {
public:
    enum class Kodlama { KodSayfasi, Utf8Bom, Utf16Le };

    // Any bytes parse (binary or truncated files give whatever lines they hold).
    static IniDosyasi parse(QByteArrayView bytes, const KodSayfasi& kp = KodSayfasi::cp1254());
    QByteArray serialize(const KodSayfasi& kp = KodSayfasi::cp1254()) const;

    std::optional<QString> value(const QString& section, const QString& key) const;
    // Replaces the key's line in place, or appends it to its section (created at the end).
    // False for names or values that would change the file's structure (line breaks, "=" in a key,
    // "]" in a section name) or are empty names.
    bool setValue(const QString& section, const QString& key, const QString& value);
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    Kodlama kodlama() const { return kodlama_; }

private:
    int findSection(const QString& section) const; // line index of its header, -1 when missing
    QList<QString> lines_;
    Kodlama kodlama_ = Kodlama::KodSayfasi;
};

// Reads one value from the file at path; a missing file or key gives the default. Any read error
// shows the system error box "Ini dosyadan okunamadı" / "Hata" through dialogs (when given) and
// gives an empty text.
QString IniOku(const QString& path, const QString& section, const QString& key, const QString& def,
               DialogService* dialogs, const KodSayfasi& kp = KodSayfasi::cp1254());
// Writes one value; false on any error.
bool IniYaz(const QString& path, const QString& section, const QString& key, const QString& value,
            const KodSayfasi& kp = KodSayfasi::cp1254());

// Booleans as the settings store them: written "-1"/"0", read also as "True"/"False".
QString IniBoolYaz(bool value);
bool IniBoolOku(const QString& text, bool def);

} // namespace util
