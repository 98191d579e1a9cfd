/*
 * Reads and writes the terminal identity as three keys of one INI section in the program folder,
 * encoded with the given code page. Oku starts from the defaults and copies a value only when it
 * parses and is in range, so a bad key keeps its default. Yaz builds the file afresh through
 * QSaveFile, which replaces the old file only when commit succeeds.
 */
#include "core/TerminalKimligi.h"

#include "core/util/Ini.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {
const QString kBolum = QStringLiteral("Terminal");
}

TTerminalKimligi TTerminalKimligi::Oku(const QString& programFolder, const util::KodSayfasi& kp)
{
    TTerminalKimligi k;
    QFile f(QDir(programFolder).filePath(QLatin1String(DosyaAdi)));
    // A missing or unreadable file returns the defaults with Mevcut false.
    if (!f.open(QIODevice::ReadOnly))
        return k;
    const util::IniDosyasi ini = util::IniDosyasi::parse(f.readAll(), kp);
    const auto sekli = ini.value(kBolum, QStringLiteral("GirisSekli"));
    const auto no = ini.value(kBolum, QStringLiteral("TerminalNo"));
    const auto kod = ini.value(kBolum, QStringLiteral("KullaniciKodu"));
    bool ok1 = false, ok2 = false;
    const int s = sekli ? sekli->toInt(&ok1) : 0;
    const int n = no ? no->toInt(&ok2) : 0;
    // Example: "2" parses but is out of range, so GirisSekli stays 1 and Mevcut ends false.
    if (ok1 && (s == 0 || s == 1))
        k.GirisSekli = s;
    if (ok2 && n > 0)
        k.TerminalNo = n;
    if (kod)
        k.KullaniciKodu = *kod;
    // A present but empty KullaniciKodu also makes Mevcut false.
    k.Mevcut = ok1 && (s == 0 || s == 1) && ok2 && n > 0 && !k.KullaniciKodu.isEmpty();
    return k;
}

bool TTerminalKimligi::Yaz(const QString& programFolder, const util::KodSayfasi& kp) const
{
    util::IniDosyasi ini;
    if (!ini.setValue(kBolum, QStringLiteral("GirisSekli"), QString::number(GirisSekli))
        || !ini.setValue(kBolum, QStringLiteral("TerminalNo"), QString::number(TerminalNo))
        || !ini.setValue(kBolum, QStringLiteral("KullaniciKodu"), KullaniciKodu))
        return false;
    QSaveFile out(QDir(programFolder).filePath(QLatin1String(DosyaAdi)));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(ini.serialize(kp));
    // The write result is not checked here, but commit reports a failed write and then leaves the
    // old file in place.
    return out.commit();
}
