// The main window's side of the orders and sales-support pages (the approval timer, the program's
// activity, the alert sound and the desktop alert) and of the pages that sit inside other pages:
// the OEM numbers beside the search results and the search log on the salesman page.
#include "app/ListeMainSiparis.h"

#include "app/ListeMain.h"
#include "basket/SanalPosSayfasi.h"

#include "core/AppContext.h"
#include "basket/SepetSayfasi.h"
#include "basket/SiparisEkle.h"
#include "core/DataListeModul.h"
#include "db/RowSetModel.h"
#include "orders/NetsisAktarim.h"
#include "orders/SiparisBakiyeIslem.h"
#include "orders/SiparisDetay.h"
#include "search/TakipListesi.h"
#include "support/HataAciklama.h"
#include "ui/Grid.h"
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
    QObject::connect(w.tmrSiparisOnay, &QTimer::timeout, s, [s] { s->tmrSiparisOnayTimer(); });

    // The queue's entries into the order detail, the ERP transfer and the error explanation.
    AppContext& ctx = w.context();
    s->SiparisDetayAc = [&w, &ctx](int siparisNo) {
        TFrmSiparisDetay frm(ctx, &w);
        frm.SiparisNo = siparisNo;
        frm.exec();
    };
    s->HataGoster = [&w, &ctx](int siparisNo, const QString& aciklama) {
        support::HataAciklamaGoster(ctx, &w, siparisNo, aciklama);
    };
    s->NetsisAktar = [&w, &ctx, s] {
        QList<orders::SeciliSiparis> secili;
        liste::GridView* v = s->grdSiparisOnayView;
        for (int row : v->selectedRows())
            secili.append({v->value(row, QStringLiteral("siparis_no")).toInt(),
                           v->value(row, QStringLiteral("kilitli")).toString()});
        orders::SiparisOnayHedefi hedef;
        hedef.zamanlayiciDurdur = [&w] { w.tmrSiparisOnay->stop(); };
        hedef.zamanlayiciBaslat = [&w, s] {
            s->tmrSiparisOnayTimer();
            w.tmrSiparisOnay->start();
        };
        hedef.bekleme = [&ctx](bool goster) {
            if (TDataListeModul* dm = ctx.DataListeModul())
                goster ? dm->BeklemeGoster() : dm->BeklemeGizle();
        };
        orders::mmNetsisAktarClick(ctx, SirketOturumu(ctx), secili, hedef);
    };
    s->BaglantilariGuncelle();

    // The orders page: its products go where the search's go; the balance decisions, the watch
    // list and the balance-to-basket entries.
    TSiparisSayfasi* sp = w.tabSiparis;
    QObject::connect(sp, &TSiparisSayfasi::SiparisEkleIstendi, &w, [&w](const QString& kod, const QString& kaynak) {
        HataSinirinda(&w, [&] { w.SiparisEkle(kod, kaynak); });
    });
    QObject::connect(sp, &TSiparisSayfasi::ResimIstendi, &w,
                     [&w](const QString& kod, const QString& ad, liste::GridView* liste) {
                         HataSinirinda(&w, [&] { w.ResimGoster(kod, ad, liste); });
                     });
    QObject::connect(sp, &TSiparisSayfasi::MuadilIstendi, &w,
                     [&w](int kod) { HataSinirinda(&w, [&] { w.MuadilSiparisGoster(QString::number(kod)); }); });
    sp->MuadilGoster = [&w](int kod) { w.MuadilSiparisGoster(QString::number(kod)); };
    sp->SiparisBakiyeIslem = [&w, &ctx, sp] {
        const liste::GridColumn* bakiye = sp->grdSiparisBakiyeListesiView->columnByField(QStringLiteral("STOK_BAKIYE"));
        orders::SiparisBakiyeIslemAc(ctx, sp->qrySiparisBakiye->rowSet(), bakiye && bakiye->isVisible(), &w);
    };
    sp->TakipListesineEkle = [&w, &ctx, sp](const QString& kod) {
        liste::GridView* v = sp->grdSiparisBakiyeListesiView;
        TfrmTakipListesiEkle frm(ctx, &w);
        frm.fStokKodu = kod;
        frm.fStokAdi = v->value(v->focusedRow(), QStringLiteral("stok_Adi")).toString();
        frm.exec();
    };
    sp->BakiyeSepeteEkle = [&w, &ctx](liste::GridView* v, int satir) {
        TSiparisBakiyeSatiri b{v->value(satir, QStringLiteral("stok_kodu")).toString(),
                               v->value(satir, QStringLiteral("FISNO")).toString(),
                               v->value(satir, QStringLiteral("KALANMIK")).toDouble()};
        if (SiparisBakiyeSepeteEkle(ctx, b))
            w.tabSepet->SepetYenile();
    };
    sp->BaglantilariGuncelle();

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
