// The main window's part of order submission and the virtual POS: the pay-first path of the basket
// opens the POS page, the toolbar button, the second payment site at start-up, the payment
// announcements of TimerPos and the salesman's card-payment sheet.
#include "app/ListeMain.h"

#include "basket/SanalPosSayfasi.h"
#include "basket/SepetSayfasi.h"
#include "basket/SiparisGonderim.h"
#include "core/AppContext.h"
#include "core/HataBildirimi.h"
#include "finance/PlasiyerSayfasi.h"
#include "ui/DesktopAlert.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

void TfrmListeMain::SanalPosSayfasiniBagla()
{
    TSiparisGonderim* gonderim = tabSepet->siparisGonderim;
    connect(gonderim, &TSiparisGonderim::PosSayfasiIstendi, this, [this] {
        tabSanalPOS->SiparisOdemesiBasladi();
        btnSanalPos->click();
        tabSanalPOS->SiparisOdemesiIcinGoster();
    });
    connect(gonderim, &TSiparisGonderim::PosSayfasiBitti, tabSanalPOS, &TSanalPosSayfasi::SiparisOdemesiBitti);
    connect(gonderim, &TSiparisGonderim::OdemeSayfasiIstendi, tabSanalPOS, &TSanalPosSayfasi::OdemeSayfasiAc);
    connect(btnSanalPos, &QToolButton::clicked, tabSanalPOS, &TSanalPosSayfasi::btnSanalPosClick);
    connect(TimerPos, &QTimer::timeout, tabSanalPOS, &TSanalPosSayfasi::TimerPosTimer);
    tabSanalPOS->PopupMessage = [](const QString& sMessage, const QString& iCount) {
        auto* a = new liste::DesktopAlert(QStringLiteral("%1 (%2)").arg(QStringLiteral("Uyari"), iCount), sMessage);
        a->popup();
    };

    QWidget* sayfa = TCalismaSayfasi::IcSayfaEkle(tabPlasiyer->pgcPlasiyer, QStringLiteral("tabPlsSanalPos"),
                                                  QStringLiteral("Sanal POS Raporu"));
    auto* l = new QVBoxLayout(sayfa);
    l->setContentsMargins(0, 0, 0, 0);
    pnlPlsSanalPos = new TSanalPosRaporu(ctx_, sayfa);
    l->addWidget(pnlPlsSanalPos);
}

void TfrmListeMain::DigerSanalPos()
{
    tabSanalPOS->AyarlariUygula();
    tabSanalPOS->DigerSanalPos();
}
