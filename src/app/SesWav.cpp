#include "app/SesWav.h"

#include <QtEndian>
#include <cmath>

namespace {

void yaz16(QByteArray& b, quint16 v)
{
    char d[2];
    qToLittleEndian(v, d);
    b.append(d, 2);
}

void yaz32(QByteArray& b, quint32 v)
{
    char d[4];
    qToLittleEndian(v, d);
    b.append(d, 4);
}

} // namespace

QByteArray UyariSesi()
{
    constexpr int rate = 22050;
    constexpr double tonSure = 0.16;
    const double tonlar[] = {880.0, 1174.66}; // a rising fourth
    QByteArray pcm;
    for (double f : tonlar) {
        const int n = int(rate * tonSure);
        for (int i = 0; i < n; ++i) {
            const double t = double(i) / rate;
            // Short fade in and out so the tones do not click.
            const double zarf = std::min(1.0, std::min(i, n - i) / (rate * 0.01));
            const auto s = qint16(std::lround(std::sin(2 * M_PI * f * t) * 9000 * zarf));
            yaz16(pcm, quint16(s));
        }
    }
    QByteArray wav;
    wav.append("RIFF");
    yaz32(wav, quint32(36 + pcm.size()));
    wav.append("WAVEfmt ");
    yaz32(wav, 16);
    yaz16(wav, 1);          // PCM
    yaz16(wav, 1);          // mono
    yaz32(wav, rate);
    yaz32(wav, rate * 2);   // bytes per second
    yaz16(wav, 2);          // block align
    yaz16(wav, 16);         // bits per sample
    wav.append("data");
    yaz32(wav, quint32(pcm.size()));
    wav.append(pcm);
    return wav;
}
