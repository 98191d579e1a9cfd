/*
 * Writes one line per fault to the log beside the program, encoded with the given code page and
 * ended with CRLF. Once the file reaches the size limit, it is rotated to the ".1" copy before the
 * next line is appended. Any failure to open, write or flush throws util::UtilError.
 */
#include "support/HataGunlugu.h"

#include "core/util/UtilError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace support {

QString HataSatiriMetni(const HataSatiri& satir)
{
    QString mesaj = satir.mesaj;
    // CRLF is replaced first so that a Windows line break becomes one space, not two. For example,
    // "a\r\nb" becomes "a b".
    mesaj.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    mesaj.replace(QLatin1Char('\r'), QLatin1Char(' '));
    mesaj.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString zaman = QLocale::system().toString(satir.zaman, QLocale::ShortFormat);
    return zaman + QStringLiteral(" : ") + satir.aktifForm + QStringLiteral(" : ") + QStringLiteral(" : ")
           + satir.hataSinifi + QStringLiteral(" : ") + mesaj;
}

THataGunlugu::THataGunlugu(QString dosya, const util::KodSayfasi& kp, qint64 sinir)
    : dosya_(std::move(dosya)), kp_(kp), sinir_(sinir)
{
}

QString THataGunlugu::DosyaAdi(const QString& programKlasoru, const QString& programDosyasi)
{
    // completeBaseName drops only the last suffix. For example, "prog.exe" gives "prog.log" and
    // "a.b.exe" gives "a.b.log".
    return QDir(programKlasoru).filePath(QFileInfo(programDosyasi).completeBaseName() + QStringLiteral(".log"));
}

void THataGunlugu::Yaz(const HataSatiri& satir) const
{
    const QFileInfo bilgi(dosya_);
    // At 1 MiB by default, the current file becomes the ".1" copy. The old copy is removed first
    // because QFile::rename does not replace an existing target.
    if (bilgi.exists() && bilgi.size() >= sinir_) {
        QFile::remove(eskiDosya());
        QFile::rename(dosya_, eskiDosya()); // a failure here only means the file grows on
    }
    QFile f(dosya_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw util::UtilError(QStringLiteral("Hata kayıt dosyasına yazılamadı: %1 (%2)").arg(dosya_, f.errorString()));
    const QByteArray satirBaytlari = kp_.encode(HataSatiriMetni(satir)) + "\r\n";
    // Flushing here makes a disk-full error surface as an exception now, not silently when the
    // file closes.
    if (f.write(satirBaytlari) != satirBaytlari.size() || !f.flush())
        throw util::UtilError(QStringLiteral("Hata kayıt dosyasına yazılamadı: %1 (%2)").arg(dosya_, f.errorString()));
}

} // namespace support
