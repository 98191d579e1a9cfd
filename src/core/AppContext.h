#pragma once
// The process-wide objects of one run, created at start and passed to whatever needs them.
// Nothing of the program lives in mutable static state: a test builds a fresh context over a
// temporary program folder and may build many in one process.
#include "core/Properties.h"
#include "core/Variables.h"
#include "core/util/BuildSettings.h"
#include "core/util/DialogService.h"
#include "platform/Clock.h"
#include "platform/MachineIds.h"
#include "platform/MachineStore.h"
#include "platform/SystemBrowser.h"

#include <QString>
#include <memory>
#include <optional>

class TDataListeModul;

struct AppContextOptions {
    QString programFolder;      // empty: the executable's folder
    QString buildSettingsFile;  // empty: liste-build.ini beside the executable, else in /etc/liste
    std::optional<util::BuildSettings> build; // given directly instead of a file
    QString machineStoreFile;   // empty: the build's setting, else the system default
    std::shared_ptr<liste::Clock> clock;             // empty: the system clock
    std::shared_ptr<util::DialogService> dialogs;    // empty: the real modal dialogs
    std::shared_ptr<liste::MachineIds> machineIds;   // empty: this machine
    std::shared_ptr<liste::MachineStore> machineStore; // overrides machineStoreFile
    std::shared_ptr<liste::SystemBrowser> systemBrowser; // empty: the desktop's default browser
};

class AppContext {
public:
    using Options = AppContextOptions;

    // Reads the build settings (throws util::UtilError when they are missing or bad), then creates
    // Properties (Host migration, SQL client alias), ProgramUser and StokBilgi.
    AppContext();
    explicit AppContext(Options options);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    TProperties& Properties() { return *properties_; }
    const TProperties& Properties() const { return *properties_; }
    TProgramUser& ProgramUser() { return *programUser_; }
    TStokBilgi& StokBilgi() { return *stokBilgi_; }

    // ---- Data module slot ----------------------------------------------------------------
    // TDataListeModul is created and owned by the program entry (it needs this context to be
    // built first); it registers itself here for the run and clears the slot when it goes.
    TDataListeModul* DataListeModul() const { return dataListeModul_; }
    void setDataListeModul(TDataListeModul* modul) { dataListeModul_ = modul; }

    // Logged in and allowed to run; clearing it and closing the main window ends the program
    // without the closing questions.
    bool GirisBasarili = false;
    // The login used the default password: the password change must follow.
    bool SifreDegismeli = false;
    // An update is in place: the program entry starts this executable once the run has ended.
    QString YenidenBaslatilacakProgram;

    // Messages and questions of every window.
    util::DialogService& dialogs() { return *dialogs_; }
    std::shared_ptr<util::DialogService> dialogsShared() const { return dialogs_; }
    void setDialogs(std::shared_ptr<util::DialogService> dialogs);
    void MesajGoster(const QString& text, int kind) { dialogs_->MesajGoster(text, kind); }
    bool SorguGoster(const QString& text) { return dialogs_->SorguGoster(text); }

    liste::Clock& clock() const { return *clock_; }
    std::shared_ptr<liste::Clock> clockShared() const { return clock_; }
    const QString& programFolder() const { return programFolder_; }
    QString programPath(const QString& fileName) const; // a file in the program folder
    const util::BuildSettings& build() const { return build_; }
    const util::KodSayfasi& kodSayfasi() const { return build_.kodSayfasi(); }
    liste::MachineIds& machineIds() const { return *machineIds_; }
    liste::MachineStore& machineStore() const { return *machineStore_; }
    // Opens web addresses in the system's default browser (http and https only).
    liste::SystemBrowser& systemBrowser() const { return *systemBrowser_; }

    // INI files in the program folder, with this run's code page and error box.
    QString IniOku(const QString& fileName, const QString& section, const QString& key, const QString& def);
    bool IniYaz(const QString& fileName, const QString& section, const QString& key, const QString& value);

    // Key for secrets kept in Ayarlar.ini (util::SirSakla / util::SirOku): bound to this build and
    // this machine.
    QByteArray makineAnahtari() const;

private:
    util::BuildSettings build_;
    QString programFolder_;
    std::shared_ptr<liste::Clock> clock_;
    std::shared_ptr<util::DialogService> dialogs_;
    std::shared_ptr<liste::MachineIds> machineIds_;
    std::shared_ptr<liste::MachineStore> machineStore_;
    std::shared_ptr<liste::SystemBrowser> systemBrowser_;
    std::unique_ptr<TProperties> properties_;
    std::unique_ptr<TProgramUser> programUser_;
    std::unique_ptr<TStokBilgi> stokBilgi_;
    TDataListeModul* dataListeModul_ = nullptr;
};
