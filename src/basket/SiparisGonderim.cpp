/*
 * Runs the basket page's immediate-order action. actHemenSiparisExecute lets only one run happen
 * at a time and disables the action while it lasts. calistir then refreshes the customer and works
 * through a series of checks; each check can stop the run with a message or with a question the
 * user declines. After the checks the run takes one of two paths. If OdemeyeYonlendirilsinMi's
 * query says payment comes first, a payment request is stored and signals hand over to the POS and
 * payment pages. Otherwise the user gives the shipping details, a stored procedure saves the
 * order, and the basket is read again.
 */
#include "basket/SiparisGonderim.h"

#include "basket/CariSecim.h"
#include "basket/OdemeIstegi.h"
#include "basket/SepetSayfasi.h"
#include "basket/SiparisBilgi.h"
#include "basket/TutarKutusu.h"
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/MusteriYukle.h"
#include "core/RadioGrup.h"
#include "core/sql/Basket.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Session.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>

// The object is a child of the basket page, so the page deletes it. Every run reads that page's
// controls through sepet_.
TSiparisGonderim::TSiparisGonderim(AppContext& ctx, TSepetSayfasi* sepet)
    : QObject(sepet), ctx_(ctx), sepet_(sepet)
{
    setObjectName(QStringLiteral("SiparisGonderim"));
}

void TSiparisGonderim::actHemenSiparisExecute()
{
    // Questions and windows of a run turn the event loop: a second press must not start another.
    if (calisiyor_)
        return;
    calisiyor_ = true;
    sepet_->actHemenSiparis->setEnabled(false);
    // The guard clears the flag and re-enables the action on every exit from calistir. That
    // includes an exception that passes out to the caller, so the action is never left disabled.
    const auto bitti = qScopeGuard([this] {
        calisiyor_ = false;
        sepet_->actHemenSiparis->setEnabled(true);
    });
    calistir();
}

// Binds the customer, the total, the cargo flag and whether the user's Plasiyermi is "E". The
// first row's column 0 decides the answer and column 1 is the amount. For example, a row (true,
// 250.0) returns true with tutar 250.
bool TSiparisGonderim::OdemeyeYonlendirilsinMi(const QString& cariKodu, bool nakliye, double toplam, double& tutar)
{
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::basket::OdemeyeYonlendir));
    q.bind(QStringLiteral("CARIKOD"), cariKodu);
    q.bind(QStringLiteral("TUTAR"), toplam);
    q.bind(QStringLiteral("NAKLIYE"), nakliye);
    q.bind(QStringLiteral("PLASIYERMI"), ctx_.ProgramUser().Plasiyermi == QLatin1String("E"));
    const db::RowSet r = q.open();
    // tutar is set before the checks, so every false answer leaves it at 0. No row, or fewer than
    // two columns, also counts as false.
    tutar = 0;
    if (r.isEmpty() || r.columnCount() < 2 || !r.value(0, 0).toBool())
        return false;
    tutar = r.value(0, 1).toDouble();
    return true;
}

void TSiparisGonderim::calistir()
{
    TProperties& p = ctx_.Properties();
    TProgramUser& u = ctx_.ProgramUser();

    sepet_->tabSepetHide();
    // The lock state and the cargo flag are read again; the basket page, showing, reloads its lines
    // and totals with them.
    MusteriYukle(ctx_, u.CariKodu, u.TerninalNo);

    // This is checked after MusteriYukle, so it uses the right as the refresh left it.
    if (!u.SiparisGecebilme) {
        ctx_.MesajGoster(QStringLiteral("Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız bulunmamaktadır.."), 1);
        return;
    }
    // The displayed grand total drives every limit check below and is also sent to the server in
    // the payment check.
    const double toplam = sepet_->numGenelToplam->value();
    // Only "H" users are held to the order limit. The comparison is strict: with a limit of 500, a
    // total of 320 stops here but a total of 500 passes.
    if (u.Plasiyermi == QLatin1String("H") && p.SiparisLimitAktif && toplam < p.SiparisLimitTutar) {
        ctx_.MesajGoster(p.SiparisLimitMesaj, 1);
        return;
    }
    bool nakliye = false;
    // Below the cargo limit the order carries a cargo charge and the user must accept it; a
    // refusal stops the run. nakliye then goes to both the payment check and the stored procedure.
    if (u.KargoLimitAktif && toplam < p.KargoLimitTutar) {
        nakliye = true;
        if (!ctx_.SorguGoster(p.KargoLimitMesaj))
            return;
    }
    TRadioGrup* yer = sepet_->rdoSevkiyatYeri;
    // In multi-branch mode, the question names the caption of the branch currently selected in the
    // shipment radio group.
    if (p.IsCokluSube
        && !ctx_.SorguGoster(QStringLiteral("Sipariş ") + yer->caption(yer->itemIndex()) + QStringLiteral(" geçilecek eminmisiniz?")))
        return;
    sepet_->tabSepetHide();
    VadeKontrol(ctx_);
    // State "B" is stopped only while the invoice lock is on, and state "C" only while the full
    // lock is on.
    if (p.FaturaKilit && u.Durumu == QLatin1String("B")) {
        ctx_.MesajGoster(p.FaturaMesaj, 1);
        return;
    }
    if (p.TumKilit && u.Durumu == QLatin1String("C")) {
        ctx_.MesajGoster(p.TumMesaj, 1);
        return;
    }
    // The comparison is exact. It comes after the other checks, so their messages are shown first.
    if (toplam == 0) {
        ctx_.MesajGoster(QStringLiteral("Sipariş geçmek için en az bir tane stok işaretlemelisiniz..."), 1);
        return;
    }

    double tutar = 0;
    if (OdemeyeYonlendirilsinMi(u.CariKodu, nakliye, toplam, tutar)) {
        Q_EMIT PosSayfasiIstendi();
        // PosSayfasiBitti is emitted when this block ends, even if OdemeIstekKaydet throws. So
        // every PosSayfasiIstendi has a matching end.
        const auto son = qScopeGuard([this] { Q_EMIT PosSayfasiBitti(); });
        // The branch code is the first character of the selected item's value, and the warehouse
        // is the item's tag. With no selection (-1), both are sent empty.
        const int secili = yer->itemIndex();
        TOdemeIstegi istek;
        istek.CariKodu = u.CariKodu;
        istek.Plasiyermi = u.Plasiyermi;
        istek.PlasiyerKodu = u.PlasiyerKodu;
        istek.TerminalNo = u.TerninalNo;
        istek.Tumu = sepet_->TumSepet();
        istek.SiparisNot = sepet_->edtNot->text();
        istek.GonderenId = GonderenKimligi(u);
        istek.Nakliye = nakliye ? 1 : 0;
        istek.SubeKodu = secili >= 0 ? yer->value(secili).left(1) : QString();
        istek.DepoKodu = secili >= 0 ? QString::number(yer->tag(secili)) : QString();
        istek.Tutar = tutar;
        // The number this returns is the one given to the payment page.
        const int odemeNo = OdemeIstekKaydet(*ctx_.DataListeModul()->dbSirket, istek);
        ctx_.MesajGoster(QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz."), 0);
        Q_EMIT OdemeSayfasiIstendi(odemeNo);
        return;
    }

    // A basket that is closed or has no records ends the run without any message.
    if (!sepet_->spSepetAcik() || sepet_->spSepetKayitSayisi() == 0)
        return;
    QString sevkSekli, bakiyeTakibi;
    // If the user cancels the shipping dialog, nothing is saved.
    if (!SiparisBilgiAl(ctx_, sepet_->window(), sevkSekli, bakiyeTakibi))
        return;

    QString mesaj;
    bool kayitli = false;
    QString hata;
    bool baglantiKoptu = false;
    try {
        TDataListeModul* dm = ctx_.DataListeModul();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The guard belongs to the try block, so the cursor is restored before either catch shows
        // an error.
        const auto imlec = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        db::Query sp = sql::prepare(*dm->dbSirket, sql::basket::spSiparisKayit);
        const int secili = yer->itemIndex();
        sp.setParameter(QStringLiteral("@CARIKOD"), u.CariKodu);
        sp.setParameter(QStringLiteral("@PLASIYERMI"), u.Plasiyermi);
        sp.setParameter(QStringLiteral("@PLASIYERKODU"), u.PlasiyerKodu);
        sp.setParameter(QStringLiteral("@TERMINALNO"), u.TerninalNo);
        sp.setParameter(QStringLiteral("@TUMU"), sepet_->TumSepet());
        sp.setParameter(QStringLiteral("@SIPARISNOT"), sepet_->edtNot->text());
        sp.setParameter(QStringLiteral("@SEVKTIPI"), bakiyeTakibi);
        sp.setParameter(QStringLiteral("@SEVKFIRMA"), sevkSekli);
        sp.setParameter(QStringLiteral("@NAKLIYE"), nakliye);
        sp.setParameter(QStringLiteral("@SUBEKODU"), secili >= 0 ? yer->value(secili).left(1) : QString());
        sp.setParameter(QStringLiteral("@DEPOKODU"), secili >= 0 ? yer->tag(secili) : 0);
        // @MESAJ goes in empty. After execute it is read back and added to the success message.
        sp.setParameter(QStringLiteral("@MESAJ"), QString());
        sp.setParameter(QStringLiteral("@GONDERENID"), GonderenKimligi(u));
        sp.execute();
        mesaj = sp.parameter(QStringLiteral("@MESAJ")).toString();
        kayitli = true;
    } catch (const db::DbError& e) {
        hata = e.message();
        baglantiKoptu = e.isConnection();
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    }
    if (!kayitli) {
        ctx_.MesajGoster(QStringLiteral("Sipariş Kaydedilemedi ") + hata, 1);
        // A lost connection may have lost only the reply: the session comes back and the basket is
        // read again, so the user sees whether the lines went with an order.
        if (baglantiKoptu && ctx_.DataListeModul()->BaglantiKontrol())
            sepet_->actSepetOpenExecute();
        return;
    }
    // Only a saved order clears the note, reloads the basket and emits SiparisKaydedildi.
    ctx_.MesajGoster(QStringLiteral("Sipariş Başarıyla Kaydedildi .") + mesaj, 0);
    sepet_->edtNot->clear();
    sepet_->actSepetOpenExecute();
    Q_EMIT SiparisKaydedildi();
}
