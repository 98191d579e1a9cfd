/*
 * Compares the running program's version with the version a caller demands, as exact text, and
 * starts the update wizard on a mismatch. GuncellemeVarMi separately asks the update server
 * whether a newer version exists.
 */
#include "support/VersiyonKontrol.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/sql/Support.h"
#include "core/util/Versiyon.h"
#include "db/Query.h"
#include "db/RowSet.h"
#include "support/GuncellemeSihirbazi.h"
#include "support/Guncelleyici.h"

namespace support {

QString IstenenVersiyon(AppContext& ctx)
{
    TDataListeModul* dm = ctx.DataListeModul();
    // Without a data module the demanded version is empty.
    if (!dm)
        return {};
    db::Query q(*dm->dbSirket, QString::fromUtf8(sql::support::VersiyonKontrol));
    db::RowSet r = q.open();
    return r.first() ? r.asString(QStringLiteral("VERSIYON")) : QString();
}

bool VersiyonKapisi(AppContext& ctx, QWidget* parent)
{
    // The start-up gate uses the version already loaded into Properties rather than a new query.
    // It returns false on any mismatch, whatever the wizard does.
    const QString istenen = ctx.Properties().Versiyon;
    if (util::ProgramVersiyonu() == istenen)
        return true;
    if (!GuncellemeSihirbaziniCalistir(ctx, parent, istenen))
        ctx.MesajGoster(QStringLiteral("Güncelleme başarısız.."), 1);
    return false;
}

bool TimerVersiyonKontrolTimer(AppContext& ctx, QWidget* parent)
{
    const QString istenen = IstenenVersiyon(ctx);
    // An empty answer is compared like any other text.
    if (istenen == util::ProgramVersiyonu())
        return false;
    ctx.MesajGoster(QStringLiteral("Uygulamada yeni versiyon güncellemesi yapılacak.."), 1);
    GuncellemeSihirbaziniCalistir(ctx, parent, istenen);
    return true;
}

bool GuncellemeVarMi(AppContext& ctx)
{
    GuncellemeAyarlari a = GuncellemeAyarlariOku(ctx);
    // Without a URL, or with a key whose size is not 32, the server is not asked at all.
    if (a.url.isEmpty() || a.acikAnahtar.size() != 32)
        return false;
    a.baglantiZamanAsimiMs = 3000; // the login waits for this answer
    TGuncelleyici g(a);
    return g.Denetle() == TGuncelleyici::Durum::Tamam;
}

} // namespace support
