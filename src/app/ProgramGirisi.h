#pragma once
// The program entry: the single-instance check, then the context and the start-up windows in
// their order, then the message loop.
#include "core/AppContext.h"

#include <QString>
#include <memory>

namespace db { class EmbeddedEnvironment; }

class TListeApplication;

struct ProgramGirisiSecenekleri {
    AppContextOptions context;       // empty: this executable's folder, files and dialogs
    QString calistirilabilir;        // the executable that must run once; empty: this one
    QString kilitKlasoru;            // where the instance lock lives; empty: the user's runtime folder
    QString duzenKlasoru;            // per-user layout store; empty: the user's config folder
    std::shared_ptr<const db::EmbeddedEnvironment> ortam; // empty: the reference database
};

// Runs the program; the result is the process exit code.
int ProgramGirisi(TListeApplication& app, ProgramGirisiSecenekleri secenekler = {});
