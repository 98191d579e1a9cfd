/*
 * Asks the server for messages and advertisements for this user and terminal and shows them in
 * TfrmBildirim windows. MesajKontrol runs qryReklam with place "A" and shows the first row modally
 * on a stack window. The two timer slots run qryReklam with place "P" and Reklam2, and show the
 * first row non-modally in a self-deleting window marked INSERT or UPDATE. acikReklam_ is a
 * QPointer, so it becomes null when that window closes and deletes itself, and only then may a
 * tick show another.
 */
#include "messages/SunucuMesajlari.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/sql/Messages.h"
#include "db/Query.h"
#include "db/RowSet.h"
#include "db/Session.h"
#include "messages/Bildirim.h"
#include "messages/KullaniciCifti.h"
#include "messages/Resim.h"
#include "messages/Yardimci.h"

#include <QTimer>

namespace mesajlar {

TSunucuMesajlari::TSunucuMesajlari(AppContext& ctx, QWidget* anaPencere, QTimer* tmrReklam, QTimer* tmrReklam2)
    : QObject(anaPencere), ctx_(ctx), anaPencere_(anaPencere), tmrReklam_(tmrReklam), tmrReklam2_(tmrReklam2)
{
    setObjectName(QStringLiteral("SunucuMesajlari"));
    // Only the connections are made here; the constructor does not start either timer.
    connect(tmrReklam_, &QTimer::timeout, this, &TSunucuMesajlari::tmrReklamTimer);
    connect(tmrReklam2_, &QTimer::timeout, this, &TSunucuMesajlari::tmrReklam2Timer);
}

TfrmBildirim* TSunucuMesajlari::AcikReklam() const
{
    return acikReklam_;
}

// Copies the row's type, text and INCKEYNO into the window, with the place (A or P) and the action
// (INSERT or UPDATE). Only type "R" rows have their RESIM bytes decoded; the log names them
// "message <INCKEYNO>".
void TSunucuMesajlari::doldur(TfrmBildirim& frm, db::RowSet& r, const QString& yeri, const QString& islem)
{
    frm.fTip = r.asString(QStringLiteral("TIP"));
    frm.fMesaj = r.asString(QStringLiteral("ACIKLAMA"));
    frm.fYeri = yeri;
    frm.fIslem = islem;
    frm.finckeyno = r.asInt(QStringLiteral("INCKEYNO"));
    if (frm.fTip == QLatin1String("R"))
        frm.fResim = ResimCoz(r.field(QStringLiteral("RESIM")).toByteArray(),
                              QStringLiteral("message %1").arg(frm.finckeyno));
}

void TSunucuMesajlari::MesajKontrol()
{
    try {
        TDataListeModul* dm = ctx_.DataListeModul();
        if (!dm)
            return;
        db::Query qryReklam(*dm->dbSirket, QString::fromUtf8(sql::messages::qryReklam));
        KullaniciCiftiBagla(qryReklam, ctx_.ProgramUser());
        qryReklam.bind(QStringLiteral("TERMINALNO"), ctx_.ProgramUser().TerninalNo);
        qryReklam.bind(QStringLiteral("YERI"), QStringLiteral("A"));
        db::RowSet r = qryReklam.open();
        // No row means the server has no message for this user now, and no window is made.
        if (!r.first())
            return;
        TfrmBildirim frm(ctx_, anaPencere_);
        doldur(frm, r, QStringLiteral("A"), QStringLiteral("INSERT"));
        // Emitted before exec, because exec blocks until the window closes, and the window is
        // destroyed when this function returns.
        Q_EMIT bildirimAcildi(&frm);
        frm.exec();
    } catch (...) {
        ctx_.MesajGoster(QStringLiteral("Hata : ") + HataYazisi(std::current_exception()), 1);
    }
}

void TSunucuMesajlari::ReklamGoster(db::RowSet& r, const QString& islem)
{
    auto* frm = new TfrmBildirim(ctx_, anaPencere_);
    // Deleted when closed, which nulls acikReklam_ and lets the next tick show another
    // advertisement.
    frm->setAttribute(Qt::WA_DeleteOnClose);
    // It comes up without taking the keyboard from what the user is typing.
    frm->setAttribute(Qt::WA_ShowWithoutActivating);
    doldur(*frm, r, QStringLiteral("P"), islem);
    // Recorded before the window shows, so a tick that comes while it is up skips the query.
    acikReklam_ = frm;
    frm->show();
    Q_EMIT bildirimAcildi(frm);
}

void TSunucuMesajlari::tmrReklamTimer()
{
    // The timer is stopped during the query and started again at the end, also after an error, so
    // the next interval counts from the end of this tick.
    tmrReklam_->stop();
    try {
        TDataListeModul* dm = ctx_.DataListeModul();
        // Query only when no advertisement is open, the data module exists and its company
        // connection is open.
        if (!acikReklam_ && dm && dm->dbSirket->isOpen()) {
            db::Query qryReklam(*dm->dbSirket, QString::fromUtf8(sql::messages::qryReklam));
            KullaniciCiftiBagla(qryReklam, ctx_.ProgramUser());
            qryReklam.bind(QStringLiteral("TERMINALNO"), ctx_.ProgramUser().TerninalNo);
            qryReklam.bind(QStringLiteral("YERI"), QStringLiteral("P"));
            db::RowSet r = qryReklam.open();
            if (r.first())
                ReklamGoster(r, QStringLiteral("INSERT"));
        }
    } catch (...) {
        // Logged as info only; the user sees nothing.
        qCInfo(lcMesajlar).noquote() << "pop-up advertisement:" << HataYazisi(std::current_exception());
    }
    tmrReklam_->start();
}

void TSunucuMesajlari::tmrReklam2Timer()
{
    tmrReklam2_->stop();
    try {
        TDataListeModul* dm = ctx_.DataListeModul();
        if (!acikReklam_ && dm && dm->dbSirket->isOpen()) {
            // Reklam2 takes no YERI parameter; the row it returns is shown with the action UPDATE.
            db::Query qryReklam2(*dm->dbSirket, QString::fromUtf8(sql::messages::Reklam2));
            KullaniciCiftiBagla(qryReklam2, ctx_.ProgramUser());
            qryReklam2.bind(QStringLiteral("TERMINALNO"), ctx_.ProgramUser().TerninalNo);
            db::RowSet r = qryReklam2.open();
            if (r.first())
                ReklamGoster(r, QStringLiteral("UPDATE"));
        }
    } catch (...) {
        qCInfo(lcMesajlar).noquote() << "repeated advertisement:" << HataYazisi(std::current_exception());
    }
    tmrReklam2_->start();
}

} // namespace mesajlar
