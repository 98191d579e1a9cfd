#pragma once
// What the benchmarks that drive the program's windows share: build settings made from the template
// with fresh keys as an installation makes its own (the template has none), the options of a
// program context in a folder of its own, dialogs that stay silent, and (Medyan.h) the median of the runs.
// The target defines LISTE_CONFIG_DIR.
#include "Medyan.h"
#include "core/AppContext.h"
#include "core/util/Base64.h"
#include "core/util/BuildSettings.h"
#include "core/util/DialogService.h"
#include "core/util/Ini.h"
#include "core/util/Sifreleme.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>

#include <memory>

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

// Messages dropped, every question answered "Hayır".
class SessizDiyaloglar final : public util::DialogService {
public:
    void MesajGoster(const QString&, int) override {}
    bool SorguGoster(const QString&) override { return false; }
    void SistemHatasi(const QString&, const QString&) override {}
};

// A program context's options with its program folder and machine store in `folder`.
inline AppContext::Options benchSecenekleri(const QString& folder, std::shared_ptr<liste::Clock> clock,
                                            std::shared_ptr<util::DialogService> dialogs)
{
    AppContext::Options opt;
    opt.programFolder = folder;
    opt.build = benchYapiAyarlari();
    opt.machineStoreFile = QDir(folder).filePath(QStringLiteral("machine.json"));
    opt.clock = std::move(clock);
    opt.dialogs = std::move(dialogs);
    return opt;
}
