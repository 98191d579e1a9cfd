/*
 * Each entry point first checks the user's rights and returns silently without them. Then sec
 * opens the lookup of the given kind, and any code that RehberCreate leaves in kod is loaded as
 * the current customer.
 */
#include "basket/AcikSepet.h"

#include "basket/Rehber.h"
#include "core/AppContext.h"
#include "core/MusteriYukle.h"
#include "core/sql/Customer.h"

namespace {

bool plasiyer(AppContext& ctx)
{
    // Only the exact value "E" counts as a salesman.
    return ctx.ProgramUser().Plasiyermi == QLatin1String("E");
}

void sec(AppContext& ctx, QWidget* anaPencere, TRehberListType tur, const QStringList* kisit,
         const TRehberDegerleri& degerler = {})
{
    QString kod;
    TRehber::RehberCreate(ctx, tur, false, kod, kisit, anaPencere, degerler);
    if (!kod.isEmpty())
        MusteriYukle(ctx, kod, 1);
}

} // namespace

void ackSepetSecimExecute(AppContext& ctx, QWidget* anaPencere)
{
    if (!plasiyer(ctx))
        return;
    // The user code is bound, never put into the text.
    const QStringList kisit{QString::fromUtf8(sql::customer::PlasiyerKisitiBagli)};
    sec(ctx, anaPencere, rbPlsAcikSepet, &kisit, {{QStringLiteral("PLASIYERKODU"), ctx.ProgramUser().KullaniciKodu}});
}

void ackTumSepetSecimExecute(AppContext& ctx, QWidget* anaPencere)
{
    // Only user type 2 may list every open basket, and this lookup gets no restriction list.
    if (ctx.ProgramUser().KullaniciTipi != 2)
        return;
    sec(ctx, anaPencere, rbTumAcikSepet, nullptr);
}

void ackMusteriSepetSecimExecute(AppContext& ctx, QWidget* anaPencere)
{
    if (!plasiyer(ctx))
        return;
    sec(ctx, anaPencere, rbMusteriAcikSepet, &ctx.ProgramUser().PlasiyerCariKisit);
}
