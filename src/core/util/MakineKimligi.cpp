/*
 * Builds the machine identifiers the login sends: a disk serial filtered to letters, digits and
 * '-', and a "XXXX-XXXX-XXXX-XXXX" fingerprint made of CRC-32 values over processor fields.
 * MakineKimligi only takes the processor data from MachineIds and hands it to
 * MakineKimligiHesapla, which does all the work with the local helpers.
 */
#include "core/util/MakineKimligi.h"

#include "core/util/Ozet.h"

namespace util {

namespace {

// Eight upper-case hex digits, zero-padded on the left: 0x1A2B becomes "00001A2B".
QString hex8(quint32 v) { return QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')).toUpper(); }

// Reads a fixed byte buffer as Latin-1 text up to its first NUL, or the whole buffer when it has
// none.
QString untilNul(const QByteArray& b)
{
    const qsizetype nul = b.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? b : b.left(nul));
}

bool hasControl(const QString& s)
{
    for (QChar c : s) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

} // namespace

QString DiskSeriNo(const liste::MachineIds& ids)
{
    QString out;
    for (QChar c : ids.diskSerial()) {
        const char16_t u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '-')
            out += c;
    }
    return out;
}

QString MakineKimligiHesapla(const liste::CpuInfo& cpu)
{
    QString vendor = untilNul(cpu.vendor);
    // A vendor shorter than 12 characters, for example one cut short by an early NUL, is treated
    // as unknown.
    if (vendor.size() < 12)
        vendor = QStringLiteral("Unknown");
    QString brand = untilNul(cpu.brand).trimmed();
    if (hasControl(brand))
        brand = QStringLiteral("unknown");
    const QString a = vendor + QString::number(cpu.processorCount) + brand + QString::number(cpu.ebx1 & 0xFF)
                      + QString::number(cpu.eax1) + QString::number(cpu.edx1);
    // b is empty when the processor data is not available, and that also decides how s12 is put
    // together below.
    const QString b = cpu.available ? hex8(cpu.eax1) + hex8(cpu.edx1) + hex8(cpu.ecx1) : QString();
    const QString crcA = hex8(Crc32(a.toLatin1()));
    const QString crcB = hex8(Crc32(b.toLatin1()));
    // Twelve hex digits either way: without processor data, all 8 of crcA and the last 4 of crcB;
    // with it, the last 4 of crcA and all 8 of crcB.
    const QString s12 = b.isEmpty() ? crcA + crcB.right(4) : crcA.right(4) + crcB;
    // The fourth group is a check value computed over the first twelve digits.
    const QString son = hex8(Crc32(s12.toLatin1())).right(4);
    return s12.left(4) + QLatin1Char('-') + s12.mid(4, 4) + QLatin1Char('-') + s12.mid(8, 4) + QLatin1Char('-') + son;
}

QString MakineKimligi(const liste::MachineIds& ids) { return MakineKimligiHesapla(ids.cpu()); }

} // namespace util
