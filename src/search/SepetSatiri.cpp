/*
 * Binds the main window's basket insert and update statements on the company session and executes
 * each one at once. The insert takes the current customer, the given product and quantity, and
 * zero or empty values for discount, note and special price. The update takes all its values from
 * the caller for the line numbered inckeyno. Both finish with kullaniciAlanlari, which adds the
 * same four user fields.
 */
#include "search/SepetSatiri.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/sql/Basket.h"
#include "db/Query.h"
#include "db/Session.h"

namespace {

// Called after each statement's own binds, so both statements get identical user, terminal and
// writer values.
void kullaniciAlanlari(AppContext& ctx, db::Query& q)
{
    const TProgramUser& u = ctx.ProgramUser();
    q.bind(QStringLiteral("plasiyermi"), u.Plasiyermi);
    q.bind(QStringLiteral("plasiyer_kodu"), u.PlasiyerKodu);
    q.bind(QStringLiteral("terminal_no"), u.TerninalNo);
    // kayit_id names the writer: when Plasiyermi is "E" it is the salesman code, otherwise the
    // customer code. A user who is not a salesman, with customer C01, therefore writes C01.
    q.bind(QStringLiteral("kayit_id"), u.Plasiyermi == QLatin1String("E") ? u.PlasiyerKodu : u.CariKodu);
}

} // namespace

void SepetSatiriEkle(AppContext& ctx, const QString& stokKodu, double miktar)
{
    db::Query q(*ctx.DataListeModul()->dbSirket, QString::fromUtf8(sql::basket::qrySepetInsert));
    q.bind(QStringLiteral("cari_kodu"), ctx.ProgramUser().CariKodu);
    q.bind(QStringLiteral("stok_kodu"), stokKodu);
    q.bind(QStringLiteral("miktar"), miktar);
    q.bind(QStringLiteral("cep_isk"), 0.0);
    q.bind(QStringLiteral("sp_not"), QStringLiteral(""));
    q.bind(QStringLiteral("OZELFIYAT"), 0.0);
    kullaniciAlanlari(ctx, q);
    q.execute();
}

void SepetSatiriGuncelle(AppContext& ctx, int inckeyno, double miktar, double cepIsk, const QString& spNot,
                         double ozelFiyat)
{
    db::Query q(*ctx.DataListeModul()->dbSirket, QString::fromUtf8(sql::basket::qrySepetUpdate));
    q.bind(QStringLiteral("miktar"), miktar);
    q.bind(QStringLiteral("cep_isk"), cepIsk);
    q.bind(QStringLiteral("sp_not"), spNot);
    q.bind(QStringLiteral("OZELFIYAT"), ozelFiyat);
    q.bind(QStringLiteral("inckeyno"), inckeyno);
    kullaniciAlanlari(ctx, q);
    q.execute();
}
