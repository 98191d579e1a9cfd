// The main window's side of the orders and sales-support pages (the approval timer, the program's
// activity, the alert sound and the desktop alert) and of the pages that sit inside other pages:
// the OEM numbers beside the search results and the search log on the salesman page.
#include "app/ListeMainSiparis.h"

#include "app/ListeMain.h"
#include "basket/SanalPosSayfasi.h"

#include "core/AppContext.h"
#include "core/HataBildirimi.h"
#include "orders/SatisDestekSayfasi.h"
#include "finance/PlasiyerSayfasi.h"
#include "orders/SiparisSayfasi.h"
#include "search/AramaSayfasi.h"
#include "search/AramaSorgulama.h"
#include "search/OemNumaralari.h"
#include "ui/DesktopAlert.h"

#include <QDir>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#if __has_include(<QSoundEffect>)
#include <QSoundEffect>
#define LISTE_SES 1
#endif

namespace {

// The alert sound, played from a file written once per run (Qt plays sounds from files).
class TUyariSesi : public QObject {
public:
    // The sound is the window's, loaded later in the start-up: read when first played.
    explicit TUyariSesi(TfrmListeMain& w) : QObject(&w), w_(w) {}
    void Cal()
    {
#ifdef LISTE_SES
        const QByteArray& wav_ = w_.SesWav();
        if (wav_.isEmpty())
            return;
        if (!ses_) {
            auto* dosya = new QTemporaryFile(this);
            dosya->setFileTemplate(QDir::tempPath() + QStringLiteral("/liste-uyari-XXXXXX.wav"));
            if (!dosya->open() || dosya->write(wav_) != wav_.size() || !dosya->flush()) {
                delete dosya;
                return;
            }
            ses_ = new QSoundEffect(this);
            ses_->setSource(QUrl::fromLocalFile(dosya->fileName()));
        }
        ses_->play();
#endif
    }

private:
    TfrmListeMain& w_;
#ifdef LISTE_SES
    QSoundEffect* ses_ = nullptr;
#endif
};

// The desktop alert of the staff timers: header "Uyari (count)"; a click on its message shows the
// approval queue.
void PopupMessage(TfrmListeMain& w, const QString& sMessage, const QString& iCount)
{
    auto* a = new liste::DesktopAlert(QStringLiteral("%1 (%2)").arg(QStringLiteral("Uyari"), iCount), sMessage);
    QObject::connect(a, &liste::DesktopAlert::messageClicked, &w, [&w] {
        w.tabSatisDestek->pgcSatisDestek->setCurrentWidget(w.tabSatisDestek->tabSiparisOnay);
        w.SayfaGoster(w.tabSatisDestek);
    });
    a->popup();
}

} // namespace

void SiparisSayfalariniBagla(TfrmListeMain& w)
{
    TSatisDestekSayfasi* s = w.tabSatisDestek;
    s->ProgramAktifMi = [&w] { return w.ProgramAktif; };
    auto* ses = new TUyariSesi(w);
    s->SesCal = [ses] { ses->Cal(); };
    w.tabSanalPOS->SesCal = [ses] { ses->Cal(); }; // the payment announcements sound alike
    s->PopupMessage = [&w](const QString& m, const QString& n) { PopupMessage(w, m, n); };
    s->BaglantilariGuncelle();
    QObject::connect(w.tmrSiparisOnay, &QTimer::timeout, s, [s] { s->tmrSiparisOnayTimer(); });
    w.tabSiparis->BaglantilariGuncelle();

    // A page inside an inner page of another page.
    auto yerlestir = [](QWidget* yer, QWidget* sayfa) {
        auto* l = new QVBoxLayout(yer);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(sayfa);
    };
    TAramaSayfasi* arama = w.tabArama;
    auto* oem = new TOemNumaralari(w.context(), arama, arama->tabOemNumaralari);
    yerlestir(arama->tabOemNumaralari, oem);
    QObject::connect(arama->pgcAna, &QTabWidget::currentChanged, oem, [arama, oem] {
        if (arama->pgcAna->currentWidget() == arama->tabOemNumaralari)
            HataSinirinda(oem, [oem] { oem->tabOemNumaralariShow(); });
    });
    yerlestir(w.tabPlasiyer->tabAramaSorgulama, new TAramaSorgulama(w.context(), w.tabPlasiyer->tabAramaSorgulama));
}
