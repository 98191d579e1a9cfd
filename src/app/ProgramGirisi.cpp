#include "app/ProgramGirisi.h"

#include "app/FrmUser.h"
#include "app/ListeApplication.h"
#include "app/ListeMain.h"
#include "app/Preloader.h"
#include "core/DataListeModul.h"
#include "ui/WidgetDialogService.h"
#include "core/util/UtilError.h"
#include "platform/InstanceGuard.h"
#include "platform/ProgramFolder.h"
#include "server/ReferenceEnvironment.h"
#include "support/Guncelleyici.h"

#include <QGuiApplication>
#include <QScreen>

#include <stdexcept>

namespace {

util::DialogService& dialoglar(const ProgramGirisiSecenekleri& s, std::unique_ptr<util::DialogService>& yedek)
{
    if (s.context.dialogs)
        return *s.context.dialogs;
    if (!yedek)
        yedek = std::make_unique<util::WidgetDialogService>();
    return *yedek;
}

} // namespace

int ProgramGirisi(TListeApplication& app, ProgramGirisiSecenekleri secenekler)
{
    std::unique_ptr<util::DialogService> yedekDialog;

    // 1. One running copy per executable path.
    const QString exe = secenekler.calistirilabilir.isEmpty() ? liste::programFile() : secenekler.calistirilabilir;
    auto guard = std::make_unique<liste::InstanceGuard>(exe, secenekler.kilitKlasoru);
    try {
        if (!guard->tryStart()) {
            dialoglar(secenekler, yedekDialog).MesajGoster(QStringLiteral("Program zaten çalışıyor"), 1);
            return 0;
        }
    } catch (const std::exception& e) {
        dialoglar(secenekler, yedekDialog).SistemHatasi(QString::fromUtf8(e.what()), QStringLiteral("Hata"));
        return 1;
    }

    // 2. The process-wide objects and the start-up windows, in their order.
    std::unique_ptr<AppContext> ctx;
    try {
        ctx = std::make_unique<AppContext>(secenekler.context);
    } catch (const util::UtilError& e) {
        dialoglar(secenekler, yedekDialog).SistemHatasi(e.message(), QStringLiteral("Hata"));
        return 1;
    }
    // This run is the new version of an update: the old files kept for it can go.
    support::TGuncelleyici::Temizle(ctx->programFolder());
    auto ortam = secenekler.ortam ? secenekler.ortam
                                  : std::make_shared<server::ReferenceEnvironment>(ctx->clockShared());

    app.setQuitOnLastWindowClosed(false); // the main window alone decides when the run ends
    TfrmListeMainSecenekler pencere;
    pencere.duzenKlasoru = secenekler.duzenKlasoru;
    TfrmListeMain frmListeMain(*ctx, pencere);
    if (auto* widgets = dynamic_cast<util::WidgetDialogService*>(&ctx->dialogs()))
        widgets->setMainForm(&frmListeMain);
    TDataListeModul DataListeModul(*ctx, ortam);
    TfrmPreloader frmPreloader(&frmListeMain);
    DataListeModul.setFrmPreloader(&frmPreloader);
    TfrmUser frmUser;
    // The product-basket list window joins these with the basket.

    QObject::connect(guard.get(), &liste::InstanceGuard::gosterIstendi, &frmListeMain, &TfrmListeMain::OneGetir);
    QObject::connect(&frmListeMain, &TfrmListeMain::kapandi, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        frmListeMain.setGeometry(screen->availableGeometry());
    frmListeMain.showMaximized();
    const int sonuc = app.exec();
    frmListeMain.ProgramClose();
    if (!ctx->YenidenBaslatilacakProgram.isEmpty()) {
        // The updated program starts once this one no longer counts as the running copy.
        guard.reset();
        support::TGuncelleyici::YeniSurumuBaslat(ctx->programFolder(), ctx->YenidenBaslatilacakProgram);
    }
    return sonuc;
}
