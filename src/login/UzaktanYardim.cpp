/*
 * Resolves the remote-support program from the "Destek"/"UzaktanYardim" setting, falling back to a
 * fixed name, and starts it as a detached process after checking that it exists and can be
 * executed.
 */
#include "login/UzaktanYardim.h"

#include "core/AppContext.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace login {

namespace {
#ifdef Q_OS_WIN
constexpr const char* kVarsayilan = "QorDestek.exe";
#else
constexpr const char* kVarsayilan = "QorDestek";
#endif
}

QString UzaktanYardimProgrami(AppContext& ctx)
{
    const QString stored = ctx.Properties().IniOku(QStringLiteral("Destek"), QStringLiteral("UzaktanYardim"),
                                                   QString::fromLatin1(kVarsayilan));
    // A blank or whitespace-only setting falls back to the default name. A relative value such as
    // "tools/x" becomes programFolder/tools/x; an absolute one is only normalized.
    const QString path = stored.trimmed().isEmpty() ? QString::fromLatin1(kVarsayilan) : stored.trimmed();
    return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QDir(ctx.programFolder()).filePath(path);
}

bool UzaktanYardimBaslat(AppContext& ctx)
{
    const QString program = UzaktanYardimProgrami(ctx);
    const QFileInfo info(program);
    // Checked before starting, so the user sees which path was missing instead of a bare start
    // failure.
    if (!info.isFile() || !info.isExecutable()) {
        ctx.MesajGoster(QStringLiteral("Uzaktan yardım programı bulunamadı: ") + QDir::toNativeSeparators(program), 1);
        return false;
    }
    // Started directly, never through a shell, so the setting cannot smuggle in a command line.
    if (!QProcess::startDetached(program, {}, info.absolutePath())) {
        ctx.MesajGoster(QStringLiteral("Uzaktan yardım programı başlatılamadı: ") + QDir::toNativeSeparators(program), 1);
        return false;
    }
    return true;
}

} // namespace login
