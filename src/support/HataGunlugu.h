#pragma once
// The error log beside the program: one line per fault, appended; the file is created when
// missing and set aside (one older copy kept) once it passes a size limit, so it never grows
// without bound.
#include "core/util/KodSayfasi.h"

#include <QDateTime>
#include <QString>

namespace support {

struct HataSatiri {
    QDateTime zaman;
    QString aktifForm;    // name of the active window
    QString hataSinifi;   // the error's class
    QString mesaj;        // the error's text
};

// "<date and time> : <active form> :  : <class> : <message>", the date and time in the system's
// short format; line breaks of the message become spaces so that a fault stays one line.
QString HataSatiriMetni(const HataSatiri& satir);

class THataGunlugu {
public:
    static constexpr qint64 VarsayilanSinir = 1024 * 1024;

    // dosya: the executable's path with ".log" for its extension.
    explicit THataGunlugu(QString dosya, const util::KodSayfasi& kp = util::KodSayfasi::cp1254(),
                          qint64 sinir = VarsayilanSinir);

    // The log of the running program: <program folder>/<executable name>.log.
    static QString DosyaAdi(const QString& programKlasoru, const QString& programDosyasi);

    const QString& dosya() const { return dosya_; }
    QString eskiDosya() const { return dosya_ + QStringLiteral(".1"); }

    // Appends the line; before that, a file at or past the limit is renamed to eskiDosya()
    // (replacing the previous one). Throws util::UtilError when the file cannot be written.
    void Yaz(const HataSatiri& satir) const;

private:
    QString dosya_;
    const util::KodSayfasi& kp_;
    qint64 sinir_;
};

} // namespace support
