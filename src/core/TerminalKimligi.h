#pragma once
// The identity of one installation, written by the installer beside the program and read by the
// login window: how users log in here, the terminal number and the only user code allowed.
#include "core/util/KodSayfasi.h"

#include <QString>

class TTerminalKimligi {
public:
    static constexpr const char* DosyaAdi = "Terminal.ini";

    qint32 GirisSekli = 1;      // 0 salesman/staff terminal, 1 customer terminal
    qint32 TerminalNo = 1;
    QString KullaniciKodu;      // registered user code
    bool Mevcut = false;        // the file was found and complete

    // Reads <programFolder>/Terminal.ini. A missing or incomplete file gives Mevcut == false
    // (and the defaults); it never throws.
    static TTerminalKimligi Oku(const QString& programFolder,
                                const util::KodSayfasi& kp = util::KodSayfasi::cp1254());
    bool Yaz(const QString& programFolder, const util::KodSayfasi& kp = util::KodSayfasi::cp1254()) const;
};
