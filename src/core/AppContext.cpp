/*
 * Builds the context for one run. It first settles the program folder, the build settings and each
 * service, using the given option when one is set and a system default when it is empty. It then
 * creates Properties, ProgramUser and StokBilgi on top of them. INI access and the machine key all
 * go through the folder, code page and services settled here.
 */
#include "core/AppContext.h"

#include "core/util/MakineKimligi.h"
#include "ui/WidgetDialogService.h"
#include "core/util/Ini.h"
#include "core/util/Sifreleme.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

AppContext::AppContext() : AppContext(Options{}) {}

AppContext::AppContext(Options o)
{
    // Only the program folder honours o.programFolder. The build-settings search below uses
    // liste::programFolder() directly.
    programFolder_ = o.programFolder.isEmpty() ? liste::programFolder() : o.programFolder;
    if (o.build) {
        build_ = *o.build;
    } else {
        build_ = o.buildSettingsFile.isEmpty()
                     ? util::BuildSettings::find(liste::programFolder(), liste::machineConfigFolder())
                     : util::BuildSettings::load(o.buildSettingsFile);
    }
    clock_ = o.clock ? o.clock : liste::systemClock();
    dialogs_ = o.dialogs ? o.dialogs : std::make_shared<util::WidgetDialogService>();
    machineIds_ = o.machineIds ? o.machineIds : std::make_shared<liste::SystemMachineIds>();
    systemBrowser_ = o.systemBrowser ? o.systemBrowser : std::make_shared<liste::DesktopBrowser>();
    if (o.machineStore) {
        machineStore_ = o.machineStore;
    } else {
        // The store path is chosen in this order: the option file, then the build setting, then
        // the system default. A relative path such as "store.dat" becomes
        // programFolder_/store.dat.
        QString store = !o.machineStoreFile.isEmpty() ? o.machineStoreFile : build_.machineStore;
        if (store.isEmpty())
            store = liste::defaultMachineStorePath();
        else if (QFileInfo(store).isRelative())
            store = QDir(programFolder_).filePath(store);
        machineStore_ = std::make_shared<liste::FileMachineStore>(store);
    }
    // Properties keeps raw pointers to the dialogs and the machine store, so those must be settled
    // first and must live as long as it does. StokBilgi is created last because it takes the whole
    // context.
    properties_ = std::make_unique<TProperties>(build_, programFolder_, dialogs_.get(), machineStore_.get());
    programUser_ = std::make_unique<TProgramUser>();
    stokBilgi_ = std::make_unique<TStokBilgi>(*this);
}

AppContext::~AppContext() = default;

void AppContext::setDialogs(std::shared_ptr<util::DialogService> dialogs)
{
    // A null service is ignored, so the context always has a dialog service.
    if (!dialogs)
        return;
    dialogs_ = std::move(dialogs);
    // Properties holds its own raw pointer to the dialogs and would still use the old service
    // without this call.
    properties_->setDialogs(dialogs_.get());
}

QString AppContext::programPath(const QString& fileName) const { return QDir(programFolder_).filePath(fileName); }

QString AppContext::IniOku(const QString& fileName, const QString& section, const QString& key, const QString& def)
{
    return util::IniOku(programPath(fileName), section, key, def, dialogs_.get(), kodSayfasi());
}

bool AppContext::IniYaz(const QString& fileName, const QString& section, const QString& key, const QString& value)
{
    return util::IniYaz(programPath(fileName), section, key, value, kodSayfasi());
}

QByteArray AppContext::makineAnahtari() const
{
    // The machine ID, the product ID and the disk serial number are joined with '|'. A change in
    // any of the three gives a different key.
    const QString kimlik = util::MakineKimligi(*machineIds_) + QLatin1Char('|') + machineIds_->productId()
                           + QLatin1Char('|') + util::DiskSeriNo(*machineIds_);
    return util::MakineAnahtari(properties_->Anahtar(), kimlik);
}
