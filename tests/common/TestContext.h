#pragma once
// A fresh application context over a temporary program folder, with scripted dialogs, a manual
// clock, fixed machine identifiers and a machine store inside the folder. Header-only: include it
// from test executables that link liste_core.
#include "common/RecordingBrowser.h"
#include "common/ScriptedDialogs.h"
#include "common/TestFiles.h"
#include "core/AppContext.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

struct TestContext {
    QTemporaryDir dir;
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::shared_ptr<liste::ManualClock> clock = std::make_shared<liste::ManualClock>();
    std::shared_ptr<FixedMachineIds> machineIds = std::make_shared<FixedMachineIds>();
    std::shared_ptr<RecordingBrowser> browser = std::make_shared<RecordingBrowser>(); // the system browser
    std::unique_ptr<AppContext> ctx;

    // prepare runs before the context is made (e.g. to write Ayarlar.ini into folder()).
    template <typename Prepare>
    explicit TestContext(Prepare&& prepare)
    {
        prepare(*this);
        create();
    }
    TestContext() { create(); }

    QString folder() const { return dir.path(); }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QString machineStoreFile() const { return path(QStringLiteral("machine.json")); }

    AppContext& operator*() { return *ctx; }
    AppContext* operator->() { return ctx.get(); }

private:
    void create()
    {
        AppContext::Options o;
        o.programFolder = dir.path();
        o.buildSettingsFile = testBuildSettingsFile();
        o.machineStoreFile = machineStoreFile();
        o.clock = clock;
        o.dialogs = dialogs;
        o.machineIds = machineIds;
        o.systemBrowser = browser;
        ctx = std::make_unique<AppContext>(std::move(o));
    }
};
