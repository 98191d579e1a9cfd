// The stock-information record's three look-ups: the product for the current customer, the
// customer's basket line of it, and its open order quantity.
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/Variables.h"
#include "core/sql/StockInfo.h"
#include "core/util/Format.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Session.h"

namespace {

db::Session& oturum(AppContext& ctx)
{
    return SirketOturumu(ctx);
}

} // namespace

void TStokBilgi::BilgiGetir()
{
    db::Query q(oturum(*ctx_), QString::fromUtf8(sql::stockinfo::BilgiGetir));
    q.bind(QStringLiteral("STOK_KODU"), StokKodu);
    q.bind(QStringLiteral("CARIKOD"), ctx_->ProgramUser().CariKodu);
    db::RowSet r = q.open();
    // When no row is found, every field keeps its earlier value.
    if (!r.first())
        return;
    ListeFiat = r.asDouble(QStringLiteral("LISTE_FIAT"));
    NetFiat = r.asDouble(QStringLiteral("NETMALIYET"));
    KdvliNetFiyat = r.asDouble(QStringLiteral("KDVNETMALIYET"));
    StokDurum = r.asString(QStringLiteral("STOK_DURUM"));
    StokDurum1 = r.asString(QStringLiteral("STOK_DURUM1"));
    StokDurum2 = r.asString(QStringLiteral("STOK_DURUM2"));
    FabrikaDurum = r.asInt(QStringLiteral("TSTOKDURUM"));
    StokAdi = r.asString(QStringLiteral("STOK_ADI"));
    MinSiparis = r.asInt(QStringLiteral("BR1_PAYDA"));
    IskontoKisit = r.asInt(QStringLiteral("KISIT"));
    Birim = r.asString(QStringLiteral("OLCU_BR1"));
    KoliAdedi = r.asInt(QStringLiteral("BR2_PAYDA"));
    Image = r.asInt(QStringLiteral("IMG"));
    Uyari = r.asString(QStringLiteral("UYARI"));
}

void TStokBilgi::SepetKotrol()
{
    db::Query q(oturum(*ctx_), QString::fromUtf8(sql::stockinfo::SepetKotrol));
    q.bind(QStringLiteral("stok_kodu"), StokKodu);
    q.bind(QStringLiteral("cari_kodu"), ctx_->ProgramUser().CariKodu);
    db::RowSet r = q.open();
    // No basket line: the item is marked new and quantity, pocket discount and special price are
    // zeroed. KayitNumarasi and SatirNot keep their earlier values.
    if (!r.first()) {
        Yeni = true;
        SiparisMiktar = 0;
        CepIsk = 0;
        OzelFiyat = 0;
        return;
    }
    Yeni = false;
    // Only when GonderimYeri is "liste" does the user see who added the line (kayit_id) and how
    // many.
    if (GonderimYeri == QLatin1String("liste")) {
        ctx_->MesajGoster(QStringLiteral("Bu ürün ") + r.asString(QStringLiteral("kayit_id"))
                              + QStringLiteral(" kullanıcı tarafından ")
                              + liste::format::FloatToStr(r.asDouble(QStringLiteral("miktar")))
                              + QStringLiteral(" adet eklenmiş değiştirmek üzeresiniz.."),
                          1);
    }
    SiparisMiktar = r.asDouble(QStringLiteral("miktar"));
    CepIsk = r.asDouble(QStringLiteral("cep_isk"));
    KayitNumarasi = r.asInt(QStringLiteral("inckeyno"));
    SatirNot = r.asString(QStringLiteral("sp_not"));
    OzelFiyat = r.asDouble(QStringLiteral("OZELFIYAT"));
}

double TStokBilgi::SiparisKontrol(const QString& sCariKod)
{
    db::Query q(oturum(*ctx_), QString::fromUtf8(sql::stockinfo::SiparisKontrol));
    q.bind(QStringLiteral("STOKKODU"), StokKodu);
    // Unlike the other two look-ups, this one uses the customer code passed in, not the current
    // customer.
    q.bind(QStringLiteral("CARIKODU"), sCariKod);
    db::RowSet r = q.open();
    if (!r.first())
        return 0;
    double v = 0;
    // Reads the first column of the first row, whatever its name; no row gives 0.
    liste::format::ToNumber(r.field(0), &v);
    return v;
}
