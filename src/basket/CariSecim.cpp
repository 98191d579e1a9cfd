/*
 * Chooses the current customer and runs the warnings that follow. ackCariSecimExecute clears the
 * search and checks the connection through the caller's callbacks. For a salesman, it opens the
 * customer lookup limited by PlasiyerCariKisit, loads the chosen code, empties the statement, and
 * runs the lock, overdue and cheque warnings. For any other user it only offers the accounts
 * sharing AyniCari, and only when CokluCari is on. The warnings read the customer from ProgramUser
 * and report through MesajGoster.
 */
#include "basket/CariSecim.h"

#include "basket/Rehber.h"
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/KontrolBul.h"
#include "core/MusteriYukle.h"
#include "core/sql/Customer.h"
#include "core/sql/Startup.h"
#include "core/util/Format.h"
#include "ui/Grid.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"

#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>

void KilitMesajlari(AppContext& ctx)
{
    // Only "B" and "C" produce a message; any other state is silent.
    const QString& durum = ctx.ProgramUser().Durumu;
    if (durum == QLatin1String("B"))
        ctx.MesajGoster(QStringLiteral("Müşteri Fatura işlemlerine kilitli"), 1);
    else if (durum == QLatin1String("C"))
        ctx.MesajGoster(QStringLiteral("Müşteri Tüm işlemlere Kilitli"), 1);
}

bool VadeAsimiGetir(AppContext& ctx, double& s1)
{
    db::Query q(*ctx.DataListeModul()->dbSirket, QString::fromUtf8(sql::customer::VadeKontrol));
    q.bind(QStringLiteral("CARIKOD"), ctx.ProgramUser().CariKodu);
    // The day limit comes from Vade_GecmisGun and is bound as VADE next to the customer code.
    q.bind(QStringLiteral("VADE"), ctx.Properties().Vade_GecmisGun);
    db::RowSet r = q.open();
    // A result with no row counts as zero debt, which passes Vade_AltLimit only when that limit is
    // negative.
    s1 = r.first() ? r.asDouble(QStringLiteral("S1")) : 0.0;
    return s1 > ctx.Properties().Vade_AltLimit;
}

void VadeKontrol(AppContext& ctx)
{
    if (!ctx.Properties().Vade_UyariSistemi)
        return;
    double s1 = 0;
    if (!VadeAsimiGetir(ctx, s1))
        return;
    // The amount is formatted as "###,##0.00", and Vade_Mesaj is appended directly with no
    // separator.
    ctx.MesajGoster(QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ")
                        + liste::format::FormatFloat(QStringLiteral("###,##0.00"), s1) + QStringLiteral(" TL Dir.")
                        + ctx.Properties().Vade_Mesaj,
                    1);
}

void CekSenetUyari(AppContext& ctx)
{
    if (!ctx.Properties().CekSenetBugunUyari)
        return;
    db::Query qryEvrak(*ctx.DataListeModul()->dbSirket, QString::fromUtf8(sql::customer::qryEvrak));
    qryEvrak.bind(QStringLiteral("CARIKOD"), ctx.ProgramUser().CariKodu);
    db::RowSet r = qryEvrak.open();
    // Only the first row's EVRAK_TIPI is named, however many rows come back.
    if (!r.first())
        return;
    ctx.MesajGoster(QStringLiteral("Ödemesi gelen ") + r.asString(QStringLiteral("EVRAK_TIPI"))
                        + QStringLiteral(" Bulunmaktadır.")
                        + QStringLiteral(" Senet-Çek bilgilerinize  Finans – Beklemedeki evrak listesi bölümünden ulaşabilirsiniz "),
                    1);
}

bool CokluCariVarMi(AppContext& ctx, const QString& grupKodu)
{
    db::Query q(*ctx.DataListeModul()->dbSirket, QString::fromUtf8(sql::startup::CokluCariVarMi));
    q.bind(QStringLiteral("AYNIKOD"), grupKodu);
    db::RowSet r = q.open();
    // The first column is a count. More than 1 means the code is shared, and no row at all gives
    // false.
    return r.first() && r.field(0).toInt() > 1;
}

void CariHareketTemizle(QWidget* anaPencere)
{
    // The statement grid: its rows go, its columns stay.
    if (QObject* sayfa = kontrol::Bul(anaPencere, QStringLiteral("tabCariHareket"))) {
        // Each grid on the statement page whose source model is a RowSetModel gets an empty row
        // set with the same column names. Grids with other models are left alone.
        for (liste::GridView* v : sayfa->findChildren<liste::GridView*>()) {
            if (auto* m = qobject_cast<db::RowSetModel*>(v->sourceModel()))
                m->setRowSet(db::RowSet(m->rowSet().columnNames()));
        }
    }
    // Each total may be a spin box, a label or a line edit, and each kind gets zero in its own
    // form. A name that is not found, or a widget of another type, is skipped.
    for (const char* ad : {"numBorcToplami", "numAlacakToplami", "numBakiye"}) {
        QObject* o = kontrol::Bul(anaPencere, QString::fromLatin1(ad));
        if (auto* d = qobject_cast<QDoubleSpinBox*>(o))
            d->setValue(0);
        else if (auto* s = qobject_cast<QSpinBox*>(o))
            s->setValue(0);
        else if (auto* l = qobject_cast<QLabel*>(o))
            l->setText(liste::format::FormatFloat(QStringLiteral(",0.00;-,0.00"), 0));
        else if (auto* e = qobject_cast<QLineEdit*>(o))
            e->setText(liste::format::FormatFloat(QStringLiteral(",0.00;-,0.00"), 0));
    }
}

void ackCariSecimExecute(AppContext& ctx, QWidget* anaPencere, const TCariSecimIslemleri& islemler)
{
    if (islemler.AramaTemizle)
        islemler.AramaTemizle();
    // A BaglantiKontrol callback set by the caller replaces the data module's check.
    const bool bagli = islemler.BaglantiKontrol ? islemler.BaglantiKontrol() : ctx.DataListeModul()->BaglantiKontrol();
    if (!bagli)
        return;

    TProgramUser& user = ctx.ProgramUser();
    TProperties& props = ctx.Properties();
    if (user.Plasiyermi == QLatin1String("E")) {
        QString kod;
        TRehber::RehberCreate(ctx, rbCari, true, kod, &user.PlasiyerCariKisit, anaPencere);
        if (!kod.isEmpty())
            MusteriYukle(ctx, kod, 1);
        // The statement is emptied and the warnings run even when the lookup returned no code.
        CariHareketTemizle(anaPencere);
        KilitMesajlari(ctx);
        VadeKontrol(ctx);
        CekSenetUyari(ctx);
        // The aging tab appears only when OzelYaslandirma is on. The finance page opens only when
        // both callbacks are set and the first reports something to show.
        if (props.OzelYaslandirma) {
            kontrol::Gorunur(anaPencere, QStringLiteral("tabYaslandirma"), true);
            if (islemler.OzelYaslandirma && islemler.OzelYaslandirma() && islemler.YaslandirmaGoster)
                islemler.YaslandirmaGoster();
        }
        return;
    }
    // Without CokluCari, a user who is not a salesman gets nothing beyond the search clearing and
    // the connection check.
    if (props.CokluCari) {
        // The group code is bound, not spliced into the restriction line.
        const QStringList kisit{QString::fromUtf8(sql::customer::AyniCariKisitiBagli)};
        QString kod;
        TRehber::RehberCreate(ctx, rbMusteri, true, kod, &kisit, anaPencere,
                              {{QStringLiteral("AYNICARI"), user.AyniCari}});
        if (!kod.isEmpty())
            MusteriYukle(ctx, kod, 1);
    }
}
