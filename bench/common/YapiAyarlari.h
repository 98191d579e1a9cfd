#pragma once
// Build settings of a benchmark run, made from the template with fresh keys as an installation
// makes its own (the template has none). The target defines LISTE_CONFIG_DIR.
#include "core/util/Base64.h"
#include "core/util/BuildSettings.h"
#include "core/util/Ini.h"
#include "core/util/Sifreleme.h"

#include <QFile>

inline util::BuildSettings benchYapiAyarlari()
{
    auto oku = [](const char* name) {
        QFile f(QStringLiteral(LISTE_CONFIG_DIR "/%1").arg(QLatin1String(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    util::IniDosyasi degerler = util::IniDosyasi::parse(oku("liste-build-degerler.ini"));
    degerler.setValue(QStringLiteral("Database"), QStringLiteral("Password"),
                      util::Base64KodlaBayt(util::RastgeleBaytlar(12)));
    return util::BuildSettings::parse(util::YapiAyarlariUret(oku("liste-build.ini"), degerler), QStringLiteral("bench"));
}
