/*
 * Reads the customer's record through the company session and copies its fields into the program
 * user, then emits MusteriYuklendi once every field has been set.
 */
#include "core/MusteriYukle.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/sql/Rights.h"
#include "db/Query.h"
#include "db/Session.h"

void MusteriYukle(AppContext& ctx, const QString& cariKodu, int /*terminalNo*/)
{
    TDataListeModul* dm = ctx.DataListeModul();
    // Without a data module it returns at once: the user is not changed and no signal is sent.
    if (!dm)
        return;
    db::Query q(*dm->dbSirket, QString::fromUtf8(sql::rights::MusteriYukle));
    q.bind(QStringLiteral("cari_kod"), cariKodu);
    db::RowSet r = q.open();
    r.first();
    // With no row, every text field becomes empty and KargoLimitAktif becomes false. CariKodu
    // still takes the given code.
    const bool var = !r.isEmpty();
    auto oku = [&](const char* name) { return var ? r.asString(QString::fromLatin1(name)) : QString(); };

    TProgramUser& u = ctx.ProgramUser();
    u.CariKodu = cariKodu;
    u.Cariisim = oku("cari_isim");
    u.CariAdres = oku("adres1");
    u.CariIl = oku("il");
    u.CariIlce = oku("ilce");
    u.CariTel = oku("tel1");
    u.Durumu = oku("cari_durumu");
    u.AyniCari = oku("AYNICARI");
    u.KargoLimitAktif = var && r.asBool(QStringLiteral("IS_KARGOLIMIT"));
    u.KosulKodu = oku("KOSUL_KODU");
    Q_EMIT dm->MusteriYuklendi();
}
