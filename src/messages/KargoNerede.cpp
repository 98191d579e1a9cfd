/*
 * A modal dialog holding only an embedded browser without margins, which loads the cargo tracking
 * address for fKargoNo the first time it is shown.
 */
#include "messages/KargoNerede.h"

#include "core/AppContext.h"
#include "messages/WebAdresleri.h"
#include "ui/web/WebBrowser.h"

#include <QVBoxLayout>

TfrmKargoNerede::TfrmKargoNerede(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmKargoNerede"));
    setWindowTitle(QStringLiteral("Kargom Nerede"));
    resize(792, 573);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    webKargoNerede = new liste::WebBrowser(QStringLiteral("webKargoNerede"), this);
    l->addWidget(webKargoNerede);
}

QString TfrmKargoNerede::Adres() const
{
    // Built when the dialog shows, so fKargoNo must be set before then; the host and customer
    // number come from the build settings.
    return mesajlar::KargoTakipAdresi(ctx_.build().cargoTrackingHost, fKargoNo, ctx_.build().cargoCustomerNo);
}

void TfrmKargoNerede::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The flag limits loading to the first show; later show events of the same dialog keep the
    // page already loaded.
    if (!gosterildi_) {
        gosterildi_ = true;
        FormShow();
    }
}

void TfrmKargoNerede::FormShow()
{
    liste::WebBrowserOpen(webKargoNerede, Adres());
}
