/*
 * Loads the company settings row into Properties and into the controls of the main window. Each
 * entry in kKolonlar pairs a column name with a reader that takes values through Okuma. Okuma
 * turns a null value into an empty string, zero or false. The readers run in table order, so a
 * later entry can overwrite a field that an earlier one set. A few columns are only read in the
 * table and are applied after the whole row, because they switch timers and call the caller's
 * hooks. The same table also provides the list of column names that AyarKolonlari returns.
 */
#include "core/Ayarlar.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/KontrolBul.h"
#include "core/RadioGrup.h"
#include "core/Yetkiler.h"
#include "core/sql/Settings.h"
#include "core/util/Base64.h"
#include "ui/Grid.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Session.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace {

// What one column is read as and where it goes.
struct Okuma {
    AppContext& ctx;
    QWidget* pencere;
    // This is a reference to the caller's row set, which must already be on the row being read.
    // Okuma must not outlive it.
    const db::RowSet& r;

    QVariant ham(const char* kolon) const { return r.field(QString::fromLatin1(kolon)); }
    QString metin(const char* kolon) const
    {
        const QVariant v = ham(kolon);
        return v.isNull() ? QString() : v.toString();
    }
    bool bayrak(const char* kolon) const { return db::RowSet::toBool(ham(kolon)); }
    int tamsayi(const char* kolon) const
    {
        const QVariant v = ham(kolon);
        return v.isNull() ? 0 : v.toInt();
    }
    double ondalik(const char* kolon) const
    {
        const QVariant v = ham(kolon);
        return v.isNull() ? 0.0 : v.toDouble();
    }
    // The "E" columns: exactly "E", letter case included.
    bool evet(const char* kolon) const { return metin(kolon) == QLatin1String("E"); }

    // kontrol::Gorunur gets the name of a window control, not a column.
    void gorunur(const char* ad, bool v) const { kontrol::Gorunur(pencere, QString::fromLatin1(ad), v); }
};

using Okuyucu = void (*)(const Okuma&, TProperties&);

struct Kolon {
    const char* ad;
    Okuyucu oku;
};

// Sets the colour of one named grid style from a column. A non-null value is read as a 64-bit
// integer, cut to 32 bits and converted with liste::DelphiColor. A null value gives an invalid
// QColor.
void renk(const Okuma& o, const char* kolon, const char* stilAdi)
{
    const QVariant v = o.ham(kolon);
    TGridStili* stil = TStilDeposu::Al(o.pencere)->stil(QString::fromLatin1(stilAdi));
    // No colour from the server: the grid's own, whatever the design had.
    stil->setRenk(v.isNull() ? QColor() : liste::DelphiColor(quint32(v.toLongLong())));
}

// In the table's order; each value is assigned as it is read.
const Kolon kKolonlar[] = {
    {"teccat_adres", [](const Okuma& o, TProperties& p) { p.katalogAdresi = o.metin("teccat_adres"); }},
    {"ISKATALOG", [](const Okuma& o, TProperties&) { o.gorunur("btnTaccat", o.bayrak("ISKATALOG")); }},
    {"KATALOG_NAME",
     [](const Okuma& o, TProperties&) { kontrol::Baslik(o.pencere, QStringLiteral("btnTaccat"), o.metin("KATALOG_NAME")); }},
    {"VTSUNUCU_ADRES", [](const Okuma& o, TProperties& p) { p.vtHostName = o.metin("VTSUNUCU_ADRES"); }},
    {"VTSUNUCU_USER", [](const Okuma& o, TProperties& p) { p.vtUserName = o.metin("VTSUNUCU_USER"); }},
    {"VTSUNUCU_PASSWORD",
     [](const Okuma& o, TProperties& p) {
         // The server keeps this password in Base64. It is decoded with the run's code page before
         // it goes into Properties.
         p.vtPassword = util::Base64Coz(o.metin("VTSUNUCU_PASSWORD"), o.ctx.kodSayfasi());
     }},
    {"vtsunucu_dbase", [](const Okuma& o, TProperties& p) { p.AktarimSirketi = o.metin("vtsunucu_dbase"); }},
    {"WEBADRESI", [](const Okuma& o, TProperties& p) { p.websiteadresi = o.metin("WEBADRESI"); }},
    {"SERINO", [](const Okuma& o, TProperties& p) { p.SeriNo = o.metin("SERINO"); }},
    {"VERSIYON", [](const Okuma& o, TProperties& p) { p.Versiyon = o.metin("VERSIYON"); }},
    {"YAZIHIZI", [](const Okuma& o, TProperties& p) { p.YaziHizi = o.tamsayi("YAZIHIZI"); }},
    {"ISK1NAME", [](const Okuma& o, TProperties& p) { p.IskKolon1 = o.metin("ISK1NAME"); }},
    {"ISK2NAME", [](const Okuma& o, TProperties& p) { p.IskKolon2 = o.metin("ISK2NAME"); }},
    {"ISK3NAME", [](const Okuma& o, TProperties& p) { p.IskKolon3 = o.metin("ISK3NAME"); }},
    {"ISK4NAME", [](const Okuma& o, TProperties& p) { p.IskKolon4 = o.metin("ISK4NAME"); }},
    {"ISK5NAME", [](const Okuma& o, TProperties& p) { p.IskKolon5 = o.metin("ISK5NAME"); }},
    {"ISK6NAME", [](const Okuma& o, TProperties& p) { p.IskKolon6 = o.metin("ISK6NAME"); }},
    {"ISK7NAME", [](const Okuma& o, TProperties& p) { p.IskKolon7 = o.metin("ISK7NAME"); }},
    {"KMPISKONTOSU", [](const Okuma& o, TProperties& p) { p.KmpIskontosu = o.metin("KMPISKONTOSU"); }},
    {"CEPISKNAME", [](const Okuma& o, TProperties& p) { p.CepIsk = o.metin("CEPISKNAME"); }},
    {"DOVIZ_ISVISIBLE", [](const Okuma& o, TProperties& p) { p.DovizVisible = o.bayrak("DOVIZ_ISVISIBLE"); }},
    {"HDOKUM_ISPASSWORD", [](const Okuma& o, TProperties& p) { p.IsHesapPassword = o.bayrak("HDOKUM_ISPASSWORD"); }},
    {"ISIRSALIYE", [](const Okuma& o, TProperties& p) { p.IsIrsaliye = o.bayrak("ISIRSALIYE"); }},
    {"FATURA_KILIT", [](const Okuma& o, TProperties& p) { p.FaturaKilit = o.bayrak("FATURA_KILIT"); }},
    {"ISSEPETSORGU", [](const Okuma& o, TProperties& p) { p.IsSepetSorgu = o.bayrak("ISSEPETSORGU"); }},
    {"ISPRINTCHECK", [](const Okuma& o, TProperties& p) { p.IsPrintCheck = o.bayrak("ISPRINTCHECK"); }},
    {"FATURA_MESAJ", [](const Okuma& o, TProperties& p) { p.FaturaMesaj = o.metin("FATURA_MESAJ"); }},
    {"TUM_KILIT", [](const Okuma& o, TProperties& p) { p.TumKilit = o.bayrak("TUM_KILIT"); }},
    {"TUM_MESAJ", [](const Okuma& o, TProperties& p) { p.TumMesaj = o.metin("TUM_MESAJ"); }},
    {"PRG_BASLIK", [](const Okuma& o, TProperties& p) { p.Company = o.metin("PRG_BASLIK"); }},
    {"ISMINSIPARIS", [](const Okuma& o, TProperties& p) { p.MinSiparisGelsin = o.bayrak("ISMINSIPARIS"); }},
    {"ISPLSCHANGE", [](const Okuma& o, TProperties& p) { p.IsPlasiyerChange = o.bayrak("ISPLSCHANGE"); }},
    {"IS_SIPARISLIMIT", [](const Okuma& o, TProperties& p) { p.SiparisLimitAktif = o.bayrak("IS_SIPARISLIMIT"); }},
    {"IS_KARGOLIMIT", [](const Okuma& o, TProperties& p) { p.KargoLimitAktif = o.bayrak("IS_KARGOLIMIT"); }},
    {"SIPARIS_LIMITMESAJ", [](const Okuma& o, TProperties& p) { p.SiparisLimitMesaj = o.metin("SIPARIS_LIMITMESAJ"); }},
    {"KARGO_LIMITMESAJ", [](const Okuma& o, TProperties& p) { p.KargoLimitMesaj = o.metin("KARGO_LIMITMESAJ"); }},
    {"SIPARIS_LIMITTUTAR", [](const Okuma& o, TProperties& p) { p.SiparisLimitTutar = o.ondalik("SIPARIS_LIMITTUTAR"); }},
    {"KARGO_LIMITTUTAR", [](const Okuma& o, TProperties& p) { p.KargoLimitTutar = o.ondalik("KARGO_LIMITTUTAR"); }},
    {"YASLANDIRMA", [](const Okuma& o, TProperties& p) { p.Yaslandirma = o.bayrak("YASLANDIRMA"); }},
    {"IRSALIYE_OZELDIZAYN",
     [](const Okuma& o, TProperties& p) { p.IrsaliyeOzelBasim = o.bayrak("IRSALIYE_OZELDIZAYN"); }},
    {"KDVDAHIL", [](const Okuma& o, TProperties& p) { p.KdvDahil = o.bayrak("KDVDAHIL"); }},
    {"ISSIPARISBAKIYE", [](const Okuma& o, TProperties& p) { p.SiparisBakiyeGorunsun = o.bayrak("ISSIPARISBAKIYE"); }},
    {"WEBOEM", [](const Okuma& o, TProperties& p) { p.WebOem = o.bayrak("WEBOEM"); }},
    {"BANNER_SURE", [](const Okuma& o, TProperties& p) { p.BannerSure = o.tamsayi("BANNER_SURE"); }},
    {"BANNER_TEKRAR",
     [](const Okuma& o, TProperties& p) {
         // The repeat count has a floor of 100: 40 becomes 100 and 250 stays 250. The same value
         // goes to the left banner, the right banner and the footer.
         const int tekrar = qMax(o.tamsayi("BANNER_TEKRAR"), 100);
         p.BannerLeftTekrar = tekrar;
         p.BannerRightTekrar = tekrar;
         p.FootherTekrar = tekrar;
     }},
    {"YAZI_TEKRAR", [](const Okuma& o, TProperties& p) { p.YYaziTekrar = o.tamsayi("YAZI_TEKRAR"); }},
    {"VADE_UYARI", [](const Okuma& o, TProperties& p) { p.Vade_UyariSistemi = o.bayrak("VADE_UYARI"); }},
    {"VADE_ALTLIMIT", [](const Okuma& o, TProperties& p) { p.Vade_AltLimit = o.ondalik("VADE_ALTLIMIT"); }},
    {"VADE_GECMISGUN", [](const Okuma& o, TProperties& p) { p.Vade_GecmisGun = o.tamsayi("VADE_GECMISGUN"); }},
    {"VADE_MESAJ", [](const Okuma& o, TProperties& p) { p.Vade_Mesaj = o.metin("VADE_MESAJ"); }},
    {"ISBAKIYETAKIBI", [](const Okuma& o, TProperties& p) { p.BakiyeTakibi = o.bayrak("ISBAKIYETAKIBI"); }},
    {"ISKALEMNOT", [](const Okuma& o, TProperties& p) { p.KalemNot = o.bayrak("ISKALEMNOT"); }},
    {"COKLUCARI", [](const Okuma& o, TProperties& p) { p.CokluCari = o.bayrak("COKLUCARI"); }},
    {"PROJE_KODU", [](const Okuma& o, TProperties& p) { p.ProjeKodu = o.metin("PROJE_KODU"); }},
    {"IS_PROJE", [](const Okuma& o, TProperties& p) { p.ProjeAktif = o.bayrak("IS_PROJE"); }},
    {"AKTARIM_TIPI", [](const Okuma& o, TProperties& p) { p.AktarimTipi = o.metin("AKTARIM_TIPI"); }},
    {"DEK_SERINO", [](const Okuma& o, TProperties& p) { p.DekSeriNo = o.metin("DEK_SERINO"); }},
    {"IS_AKTARIM", [](const Okuma& o, TProperties& p) { p.AktarimAktif = o.bayrak("IS_AKTARIM"); }},
    {"MUADILVARYOK", [](const Okuma& o, TProperties& p) { p.MuadilVarYok = o.bayrak("MUADILVARYOK"); }},
    {"EKRAN_KARARTMA", [](const Okuma& o, TProperties& p) { p.EkrarKarartma = o.bayrak("EKRAN_KARARTMA"); }},
    {"MUADIL_AYRIEKRAN", [](const Okuma& o, TProperties& p) { p.MuadilUygulama = o.bayrak("MUADIL_AYRIEKRAN"); }},
    {"PRG_BILGI",
     [](const Okuma& o, TProperties&) {
         // The last panel of the status bar.
         kontrol::Baslik(o.pencere, QStringLiteral("StBarMainPanel5"), o.metin("PRG_BILGI"));
     }},
    {"IS_COKLUSUBE", [](const Okuma& o, TProperties& p) { p.IsCokluSube = o.bayrak("IS_COKLUSUBE"); }},
    {"PUAN_AKTIF", [](const Okuma& o, TProperties& p) { p.PuanUygulamasi = o.bayrak("PUAN_AKTIF"); }},
    {"PUAN_URUN", [](const Okuma& o, TProperties& p) { p.PuanDeger = o.bayrak("PUAN_URUN"); }},
    {"MUADILCOKLUEKLEME", [](const Okuma& o, TProperties& p) { p.MuadilCokluEkleme = o.bayrak("MUADILCOKLUEKLEME"); }},
    {"SIPARIS_DEGISIM", [](const Okuma& o, TProperties& p) { p.SiparisDegisim = o.bayrak("SIPARIS_DEGISIM"); }},
    {"SIPARIS_ISKONTODEGISTIREMESIN",
     [](const Okuma& o, TProperties& p) { p.SiparisIskontoDegistiremesin = o.bayrak("SIPARIS_ISKONTODEGISTIREMESIN"); }},
    {"SANALPOS_EXTERNAL", [](const Okuma& o, TProperties& p) { p.PosExternal = o.bayrak("SANALPOS_EXTERNAL"); }},
    {"IADE_AKTIF",
     [](const Okuma& o, TProperties& p) {
         // The flag is stored first, and the stored value is then used for the button's
         // visibility, so the two cannot differ.
         p.IadeAktif = o.bayrak("IADE_AKTIF");
         o.gorunur("btnIade", p.IadeAktif);
     }},
    {"CEKSENET_BUGUN_UYARI", [](const Okuma& o, TProperties& p) { p.CekSenetBugunUyari = o.bayrak("CEKSENET_BUGUN_UYARI"); }},
    {"IADEURL", [](const Okuma& o, TProperties& p) { p.IadeUrl = o.metin("IADEURL"); }},
    {"SEPET_HIZLICARI", [](const Okuma& o, TProperties& p) { p.SepetRehber_HizliCari = o.bayrak("SEPET_HIZLICARI"); }},
    {"AYLIKBORC_GOSTER",
     [](const Okuma& o, TProperties& p) {
         p.AylikBorcGoster = o.bayrak("AYLIKBORC_GOSTER");
         o.gorunur("pnlAylikCari", p.AylikBorcGoster);
     }},
    {"STOKBAKIYECOLON", [](const Okuma& o, TProperties& p) { p.StokDurum = o.tamsayi("STOKBAKIYECOLON"); }},
    {"STOKBAKIYECAPTION1", [](const Okuma& o, TProperties& p) { p.StokDurumCaption = o.metin("STOKBAKIYECAPTION1"); }},
    {"STOKBAKIYECAPTION2", [](const Okuma& o, TProperties& p) { p.StokDurumCaption1 = o.metin("STOKBAKIYECAPTION2"); }},
    {"STOKBAKIYECAPTION3", [](const Okuma& o, TProperties& p) { p.StokDurumCaption2 = o.metin("STOKBAKIYECAPTION3"); }},
    {"STOKBAKIYECAPTION4", [](const Okuma& o, TProperties& p) { p.StokDurumCaption3 = o.metin("STOKBAKIYECAPTION4"); }},
    {"ISKAMPANYA",
     [](const Okuma& o, TProperties& p) {
         p.KampanyaSekmesi = o.bayrak("ISKAMPANYA");
         o.gorunur("btnKampanya", p.KampanyaSekmesi);
     }},
    {"KAMPANYA_ADRES", [](const Okuma& o, TProperties& p) { p.KampanyaWeAdres = o.metin("KAMPANYA_ADRES"); }},
    {"DUYURU_ADRES", [](const Okuma& o, TProperties& p) { p.DuyuruWebAdres = o.metin("DUYURU_ADRES"); }},
    {"SEPET_KARSILANABILIR",
     [](const Okuma& o, TProperties&) { o.gorunur("grpKarsilanabilirToplamlar", o.bayrak("SEPET_KARSILANABILIR")); }},
    {"IS_YOLDASIPMIKTARI", [](const Okuma& o, TProperties& p) { p.YoldaSiparisMiktari = o.bayrak("IS_YOLDASIPMIKTARI"); }},
    {"KATALOG_GORUNUM", [](const Okuma& o, TProperties&) { o.ham("KATALOG_GORUNUM"); }}, // applied after the row
    {"RENK1", [](const Okuma& o, TProperties&) { renk(o, "RENK1", "StyleRenk1"); }},
    {"RENK2", [](const Okuma& o, TProperties&) { renk(o, "RENK2", "StyleRenk2"); }},
    {"RENK3", [](const Okuma& o, TProperties&) { renk(o, "RENK3", "StyleRenk3"); }},
    {"SANALPOS_ISACTIVE", [](const Okuma& o, TProperties& p) { p.SanalPos = o.bayrak("SANALPOS_ISACTIVE"); }},
    {"SANALPOS_WEB_ADRESYENI", [](const Okuma& o, TProperties& p) { p.SanalPosUrl = o.metin("SANALPOS_WEB_ADRESYENI"); }},
    {"SERIOTOGELSIN", [](const Okuma& o, TProperties& p) { p.SeriOtomatik = o.evet("SERIOTOGELSIN"); }},
    {"MUHASEBEONAY", [](const Okuma& o, TProperties& p) { p.MuhasebeOnay = o.evet("MUHASEBEONAY"); }},
    {"YASLANDIRMACIKSIN", [](const Okuma& o, TProperties& p) { p.Yaslandirma = o.evet("YASLANDIRMACIKSIN"); }},
    {"MUSTERIISIM", [](const Okuma& o, TProperties&) { o.gorunur("pnlMusteriAdi", o.evet("MUSTERIISIM")); }},
    {"YURUYENYAZI",
     [](const Okuma& o, TProperties&) {
         // The same "E" test drives both the news label and its timer, so the scrolling text never
         // runs while hidden.
         const bool acik = o.evet("YURUYENYAZI");
         o.gorunur("ledHaber", acik);
         kontrol::Zamanlayici(o.pencere, QStringLiteral("tmrYuruyenYazi"), acik);
     }},
    {"POS_IMAGE",
     [](const Okuma& o, TProperties&) {
         const QVariant v = o.ham("POS_IMAGE");
         if (auto* img = kontrol::Bul<QLabel>(o.pencere, QStringLiteral("imgPOS"))) {
             QPixmap pm;
             // A null image leaves an empty pixmap, which clears any picture shown before. If the
             // data cannot be loaded, the label is also cleared.
             if (!v.isNull())
                 pm.loadFromData(v.toByteArray());
             img->setPixmap(pm);
         }
     }},
    {"ALTBANNER", [](const Okuma& o, TProperties&) { o.ham("ALTBANNER"); }}, // applied after the row
    {"FIYATSEKMESI", [](const Okuma& o, TProperties&) { o.gorunur("pnlIskonto", o.evet("FIYATSEKMESI")); }},
    {"MUADILGELSIN", [](const Okuma& o, TProperties& p) { p.MuadilGelsin = o.evet("MUADILGELSIN"); }},
    {"SIPARIS_UYARISI", [](const Okuma& o, TProperties& p) { p.SiparisUyarisi = o.evet("SIPARIS_UYARISI"); }},
    {"USTBANNER", [](const Okuma& o, TProperties&) { o.ham("USTBANNER"); }}, // applied after the row
};

// Switches the search grid to the catalogue view. The picture column shows STOK_IMG at width 200
// using the imgGorunum2 template. The view button gets its new caption and Tag 1, and then the
// caller's hook runs if it was given.
void katalogGorunumu(QWidget* pencere, const TAyarIslemleri& islemler)
{
    if (auto* resim = kontrol::Bul<liste::GridColumn>(pencere, QStringLiteral("grdAramaViewResim"))) {
        resim->setField(QStringLiteral("STOK_IMG"));
        resim->setKind(liste::GridColumnKind::Picture);
        resim->setWidth(200);
        TStilDeposu::Al(pencere)->sablon(QStringLiteral("imgGorunum2"))->baglan(resim);
    }
    kontrol::Baslik(pencere, QStringLiteral("btnGorunum"), QStringLiteral("Liste Görünüm"));
    if (QObject* b = kontrol::Bul(pencere, QStringLiteral("btnGorunum")))
        b->setProperty("Tag", 1);
    if (islemler.KatalogGorunumu)
        islemler.KatalogGorunumu();
}

} // namespace

// Everything that depends on the row is skipped when the query returns no row. The user-type
// settings and the representative display run in either case.
void AyarlariYukle(AppContext& ctx, QWidget* anaPencere, const TAyarIslemleri& islemler)
{
    TDataListeModul* dm = ctx.DataListeModul();
    TProperties& p = ctx.Properties();
    db::Query q(*dm->dbSirket, QString::fromUtf8(sql::settings::AyarlariYukle));
    const db::RowSet r = [&] {
        db::RowSet rows = q.open();
        // The cursor is moved to the first row so that Okuma's field reads come from it.
        rows.first();
        return rows;
    }();
    if (!r.isEmpty()) {
        const Okuma o{ctx, anaPencere, r};
        // Each reader runs in table order. For example, Yaslandirma ends with the value of
        // YASLANDIRMACIKSIN, because that entry comes after YASLANDIRMA.
        for (const Kolon& k : kKolonlar)
            k.oku(o, p);

        // The three columns whose table entries only read the value take effect here, after the
        // whole row has been read.
        if (o.bayrak("KATALOG_GORUNUM"))
            katalogGorunumu(anaPencere, islemler);

        // BannerSure was read earlier in the table. For example, 5 gives timers of 5000 ms.
        const int bannerMs = p.BannerSure * 1000;
        if (o.evet("ALTBANNER")) {
            p.FooterIsActive = true;
            o.gorunur("pnlFooter", true);
            kontrol::Zamanlayici(anaPencere, QStringLiteral("tmrFooter"), true, bannerMs);
            if (islemler.FooterGoster)
                islemler.FooterGoster();
        } else {
            o.gorunur("pnlFooter", false);
            p.FooterIsActive = false;
        }
        if (o.evet("USTBANNER")) {
            kontrol::Zamanlayici(anaPencere, QStringLiteral("tmrBannerLeft"), true, bannerMs);
            kontrol::Zamanlayici(anaPencere, QStringLiteral("tmrBannerRight"), true, bannerMs);
            if (islemler.BannerGoster)
                islemler.BannerGoster();
        }

        // With an external POS, the embedded browser and the POS button are hidden whatever the
        // design shows.
        if (p.PosExternal) {
            o.gorunur("WebBrowserPos", false);
            o.gorunur("btnPos", false);
        }

        // The branches are refilled for the mode just read. The radio group is shown only in
        // multi-branch mode.
        SubeleriDoldur(ctx, anaPencere, p.IsCokluSube);
        o.gorunur("rdoSevkiyatYeri", p.IsCokluSube);
    }
    KullaniciTipiAyarlari(ctx, anaPencere);
    TemsilciGoster(ctx, anaPencere);
}

// Fills the shipment radio group from the single-branch or multi-branch query. If the query
// returns no rows, or the group is not found, the group keeps its old items.
void SubeleriDoldur(AppContext& ctx, QWidget* anaPencere, bool multi)
{
    TDataListeModul* dm = ctx.DataListeModul();
    db::Query q(*dm->dbSirket, QString::fromUtf8(multi ? sql::settings::SubeleriDoldurCokluSube
                                                       : sql::settings::SubeleriDoldurTekSube));
    db::RowSet r = q.open();
    auto* rdo = kontrol::Bul<TRadioGrup>(anaPencere, QStringLiteral("rdoSevkiyatYeri"));
    if (r.isEmpty() || !rdo)
        return;
    rdo->Temizle();
    // Each item's value joins the branch code and the warehouse code, and its tag is the warehouse
    // as an integer. For example, branch "3" and warehouse 12 give the value "312" and tag 12. The
    // order submission takes only the first character, "3", as the branch.
    for (bool ok = r.first(); ok; ok = r.next())
        rdo->Ekle(r.asString(QStringLiteral("SUBE_ADI")),
                  r.asString(QStringLiteral("SUBE_KODU")) + r.asString(QStringLiteral("DEPO_KODU")),
                  r.asInt(QStringLiteral("DEPO_KODU")));
    // The first row becomes the selection, so a submission always has a branch once the group has
    // been filled.
    rdo->setItemIndex(0);
}

// Returns the names in table order, including the three columns that are applied after the row.
QStringList AyarKolonlari()
{
    QStringList adlar;
    for (const Kolon& k : kKolonlar)
        adlar << QString::fromLatin1(k.ad);
    return adlar;
}

double DovizKuruGetir(db::Session& session, int dovizId)
{
    db::Query q(session, QString::fromUtf8(sql::settings::DovizKuruGetir));
    q.bind(QStringLiteral("DOVIZ_ID"), dovizId);
    db::RowSet r = q.open();
    // Returns DOVIZ_DEGER from the first row, or 0.0 when the query returns no row.
    return r.first() ? r.asDouble(QStringLiteral("DOVIZ_DEGER")) : 0.0;
}
