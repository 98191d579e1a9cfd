/*
 * Applies to the main window what the logged-in user may see, finding each part by name.
 * YetkiYukle reads the customer terminal's rights row and turns each kYetkiler entry into show or
 * hide flags kept in ProgramUser.YetkiGorunurlugu. It then calls YetkileriUygula, which replays
 * that map and can be called again later so the rights win over later changes.
 * KullaniciTipiAyarlari only shows parts for staff and salesmen, TemsilciGoster fills the
 * representative box, and AnaFormAyarla sets captions, dates, start pages, legends and icons from
 * the properties.
 */
#include "core/Yetkiler.h"

#include "core/AppContext.h"
#include "core/Ayarlar.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/KontrolBul.h"
#include "core/sql/Rights.h"
#include "core/util/Format.h"
#include "ui/Grid.h"
#include "db/Query.h"
#include "db/Session.h"

#include <QDateTimeEdit>
#include <QHash>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

namespace {

// Each use yields its own static array ending in nullptr; __VA_OPT__ adds the comma only when
// names are given, so ADLAR() is just {nullptr}, an empty list that the loops in YetkiYukle leave
// at once.
#define ADLAR(...) []() -> const char* const* { static const char* const a[] = {__VA_ARGS__ __VA_OPT__(,) nullptr}; return a; }()

// Each kolon is read from the rights row by this exact name, and every listed name must be a
// part's object name in the main window.
const TYetki kYetkiler[] = {
    {"HAREKET_GORME", ADLAR("tabCariHareket"), ADLAR()},
    {"YASLANDIRMA_GORME", ADLAR("btnYaslandirma"), ADLAR()},
    {"POS_KULLANIM", ADLAR("tabPos", "btnSanalPos"), ADLAR()},
    {"BEKLEMEVRAK_GORME", ADLAR("tabEvrakListesi"), ADLAR()},
    {"ENCOKSATAN_GORME", ADLAR("tabEnCokSatan"), ADLAR()},
    {"REPXPERT_GORME", ADLAR("tabMarkaSatis"), ADLAR()},
    {"RESIM_GOSTER", ADLAR("grdAramaViewResim", "grdSepetViewResim"), ADLAR()},
    {"MUADIL_GOSTER", ADLAR("grdAramaViewmuadil", "grdv_spt_Muadil", "mmMuadilleriniGoster"), ADLAR()},
    // A customer who may not see quantities sees none: the other warehouses' balances go too.
    {"MIKTAR_GOSTERME", ADLAR("grdAramaViewBakiye", "Grdv_Spt_Bakiye"),
     ADLAR("grdAramaViewBakiye1", "grdAramaViewBakiye2", "grdAramaViewBakiye3", "Grdv_Spt_Bakiye1", "Grdv_Spt_Bakiye2",
           "Grdv_Spt_Bakiye3")},
};

#undef ADLAR

// Shows the part by default; passing false hides it.
void goster(QWidget* w, const char* ad, bool v = true)
{
    kontrol::Gorunur(w, QString::fromLatin1(ad), v);
}

// A missing part, or one that is not a date edit, is skipped.
void tarih(QWidget* w, const char* ad, const QDate& d)
{
    if (auto* e = kontrol::Bul<QDateTimeEdit>(w, QString::fromLatin1(ad)))
        e->setDate(d);
}

// The inner page control shows the page with this caption.
void icSayfa(QWidget* w, const char* pgc, const QString& baslik)
{
    auto* tabs = kontrol::Bul<QTabWidget>(w, QString::fromLatin1(pgc));
    if (!tabs)
        return;
    for (int i = 0; i < tabs->count(); ++i) {
        // Exact, case-sensitive match against the tab text; the first matching tab wins, and with
        // no match the current page stays.
        if (tabs->tabText(i) == baslik) {
            tabs->setCurrentIndex(i);
            return;
        }
    }
}

} // namespace

// sayi is written unconditionally, so it must not be null; the table gives 9 entries.
const TYetki* Yetkiler(int* sayi)
{
    *sayi = int(std::size(kYetkiler));
    return kYetkiler;
}

void YetkiYukle(AppContext& ctx, QWidget* anaPencere, const QString& aCariKod, int aTerminalNo)
{
    TProgramUser& user = ctx.ProgramUser();
    user.SiparisGecebilme = true;
    user.Aramayapsin = true;
    // Reset before the query, so with no rights row both switches stay on and the map stays empty,
    // making a later YetkileriUygula change nothing.
    user.YetkiGorunurlugu.clear();

    db::Query q(*ctx.DataListeModul()->dbSirket, QString::fromUtf8(sql::rights::YetkiYukle));
    q.bind(QStringLiteral("CARIKOD"), aCariKod);
    q.bind(QStringLiteral("TERMINALNO"), aTerminalNo);
    db::RowSet r = q.open();
    // Without a row nothing below runs: no part is switched and the equivalents entry keeps its
    // designed enabled state.
    if (!r.first())
        return;

    user.SiparisGecebilme = r.asBool(QStringLiteral("SIPARIS_GECME"));
    user.Aramayapsin = r.asBool(QStringLiteral("ARAMA_YAPSIN"));
    for (const TYetki& y : kYetkiler) {
        bool acik = r.asBool(QString::fromLatin1(y.kolon));
        // Example: MIKTAR_GOSTERME = 1 gives acik false, which hides the two balance columns and
        // the six other warehouse balances; 0 shows the two and leaves the six out of the map.
        if (qstrcmp(y.kolon, "MIKTAR_GOSTERME") == 0)
            acik = !acik;
        // insert overwrites, so a name listed under two rights keeps the later entry's value.
        for (const char* const* ad = y.adlar; *ad; ++ad)
            user.YetkiGorunurlugu.insert(QString::fromLatin1(*ad), acik);
        // Only-hide parts enter the map only when the right is denied, so a granted right leaves
        // them to the other settings.
        if (!acik) {
            for (const char* const* ad = y.yalnizGizler; *ad; ++ad)
                user.YetkiGorunurlugu.insert(QString::fromLatin1(*ad), false);
        }
    }
    // Runs before the enabling below, so the equivalents entry is both shown and enabled from the
    // same column.
    YetkileriUygula(ctx, anaPencere);
    // The equivalents entry is usable exactly when it shows.
    kontrol::Etkin(anaPencere, QStringLiteral("mmMuadilleriniGoster"), r.asBool(QStringLiteral("MUADIL_GOSTER")));
}

void YetkileriUygula(AppContext& ctx, QWidget* anaPencere)
{
    // Each name is a single key, so the hash's unspecified order does not change the result.
    const QHash<QString, bool>& g = ctx.ProgramUser().YetkiGorunurlugu;
    for (auto it = g.constBegin(); it != g.constEnd(); ++it)
        kontrol::Gorunur(anaPencere, it.key(), it.value());
}

void KullaniciTipiAyarlari(AppContext& ctx, QWidget* anaPencere)
{
    const TProgramUser& user = ctx.ProgramUser();
    // KullaniciTipi 2 is office staff; this function only shows parts and starts timers, never
    // hides or stops them.
    if (user.KullaniciTipi == 2) {
        for (const char* ad : {"mnItemArama_Excel", "mnItemSepet_Excel", "grdEvrakViewCiroAdi", "btnSatisDestek"})
            goster(anaPencere, ad);
        if (user.SiparisMessage)
            kontrol::Zamanlayici(anaPencere, QStringLiteral("tmrSiparisOnay"), true);
        if (user.PosMessage)
            kontrol::Zamanlayici(anaPencere, QStringLiteral("TimerPos"), true);
    }
    // Plasiyermi "E" covers salesmen and office staff alike, so staff get both blocks.
    if (user.Plasiyermi == QLatin1String("E")) {
        for (const char* ad : {"btnPlasiyer", "btnSiparisIslem", "mmSiparisBakiye", "mmSiparisBakiyeCari", "mmBugungiren",
                               "mmEnCokSatan", "mmMarkaSatis", "grdEvrakViewCiroTarih", "grdBugunViewBugunMiktar"})
            goster(anaPencere, ad);
        kontrol::Etkin(anaPencere, QStringLiteral("actMusteriBilgileri"), true);
        goster(anaPencere, "btnMusteriBilgi");
        if (user.IsOzelFiyat)
            goster(anaPencere, "grdv_spt_OzelFiyat");
    }
}

void TemsilciGoster(AppContext& ctx, QWidget* anaPencere)
{
    db::Query q(*ctx.DataListeModul()->dbSirket, QString::fromUtf8(sql::rights::TemsilciGoster));
    q.bind(QStringLiteral("KOD"), ctx.ProgramUser().CariPlasiyerKodu);
    db::RowSet r = q.open();
    // With no representative row the group and labels are left as designed.
    if (!r.first())
        return;
    goster(anaPencere, "grpTemsilci");
    kontrol::Baslik(anaPencere, QStringLiteral("lblTemsilciAdi"), r.asString(QStringLiteral("ACIKLAMA")));
    kontrol::Baslik(anaPencere, QStringLiteral("lblTemsilciCep"), r.asString(QStringLiteral("CEPTEL")));
    kontrol::Baslik(anaPencere, QStringLiteral("lblTemsilciMail"), r.asString(QStringLiteral("EMAIL")));
}

void AnaFormAyarla(AppContext& ctx, QWidget* anaPencere)
{
    TProperties& p = ctx.Properties();
    const TProgramUser& user = ctx.ProgramUser();
    QWidget* w = anaPencere;

    // 1. Stock-status and balance captions.
    const QString durum[] = {p.StokDurumCaption, p.StokDurumCaption1, p.StokDurumCaption2, p.StokDurumCaption3};
    // i = 0 adds no suffix; i = 2 gives names such as "grdAramaViewBakiye2", which take
    // StokDurumCaption2.
    for (int i = 0; i < 4; ++i) {
        const QString ek = i == 0 ? QString() : QString::number(i);
        for (const char* ad : {"grdAramaViewStokDurumu", "grdAramaViewBakiye", "grdv_Spt_stokdurum", "Grdv_Spt_Bakiye"})
            kontrol::Baslik(w, QString::fromLatin1(ad) + ek, durum[i]);
    }

    // 2. The customer's POS right (read later on customer terminals) wins over this.
    goster(w, "btnSanalPos", p.SanalPos);

    // 3. Date defaults.
    const QDate bugun = ctx.clock().today();
    const QDate yilBasi(bugun.year(), 1, 1);
    const QDate yilSonu(bugun.year(), 12, 31);
    // For a current year Y, order dates run from 1 January of Y-1 to 31 December of Y.
    tarih(w, "dtSipBas", QDate(bugun.year() - 1, 1, 1));
    tarih(w, "dtSipBit", yilSonu);
    for (const auto& [bas, bit] : {std::pair{"dtPlsPrimBas", "dtPlsPrimBit"}, std::pair{"dtTumPlsPrimBas", "dtTumPlsPrimBit"},
                                   std::pair{"dtSorguBas", "dtSorguBit"}}) {
        tarih(w, bas, yilBasi);
        tarih(w, bit, yilSonu);
    }
    for (const char* ad : {"dtsPlsSanalPOSBas", "dtsPlsSanalPOSBit", "dtTahsilatBas", "dtTahsilatBit", "dtBaslangic",
                           "dtBitis", "dtCikBaslama", "dtCikBitis", "dtPAnalizIlk", "dtPAnalizSon"})
        tarih(w, ad, bugun);

    // 4. Inner start pages.
    icSayfa(w, "pgcFinans", QStringLiteral("Cari Hareket"));
    // Captions must match the tab text exactly, Turkish letters included; a renamed tab leaves
    // that control on its current page.
    icSayfa(w, "pgcPlasiyer", QStringLiteral("Plasiyer Sipariş Analiz"));
    icSayfa(w, "pgcSatisDestek", QStringLiteral("Sipariş Onay"));
    icSayfa(w, "pgcSiparis", QStringLiteral("Onaylanmamış Siparişler"));
    icSayfa(w, "pgcStok", QStringLiteral("Bugün Giren Ürünler"));

    // 5. The vehicle columns of the stock reports.
    if (QObject* stok = kontrol::Bul(w, QStringLiteral("tabStok"))) {
        // Columns are matched by caption, not by name, so every grid column under tabStok
        // captioned "Araç" follows FAracMarka.
        for (liste::GridColumn* c : stok->findChildren<liste::GridColumn*>()) {
            if (c->caption() == QStringLiteral("Araç"))
                c->setVisible(p.FAracMarka);
        }
    }

    // 6. Discount captions.
    const QString isk[] = {p.IskKolon1, p.IskKolon2, p.IskKolon3, p.IskKolon4, p.IskKolon5, p.IskKolon6, p.IskKolon7};
    // The sixth basket column is the campaign discount and takes IskKolon6; all three arrays must
    // stay seven long for the loop.
    const char* sepet[] = {"grdv_Spt_isk1", "grdv_spt_isk2", "grdv_spt_isk3", "grdv_spt_isk4",
                           "grdv_spt_isk5", "grdv_spt_KmpIsk", "grdv_spt_isk7"};
    const char* etiket[] = {"lblGenel1", "lblGenel2", "lblGenel3", "lblSatir1", "lblSatir2", "lblSatir3", "lblSatir4"};
    // Example: i = 0 gives IskKolon1 to grdAramaViewIsk1, grdv_Spt_isk1 and lblGenel1.
    for (int i = 0; i < 7; ++i) {
        kontrol::Baslik(w, QStringLiteral("grdAramaViewIsk%1").arg(i + 1), isk[i]);
        kontrol::Baslik(w, QString::fromLatin1(sepet[i]), isk[i]);
        kontrol::Baslik(w, QString::fromLatin1(etiket[i]), isk[i]);
    }

    // 7. The campaign legend in the campaign rows' colour.
    if (auto* pnl = kontrol::Bul<QWidget>(w, QStringLiteral("pnlKampanya"))) {
        const QColor c = TStilDeposu::Al(w)->stil(QStringLiteral("StyleKampanya"))->renk();
        // The panel keeps its designed look when the style has no valid colour.
        if (c.isValid()) {
            QPalette pal = pnl->palette();
            pal.setColor(QPalette::Window, c);
            pnl->setPalette(pal);
            // Without auto-fill the palette's Window colour would not be painted behind the panel.
            pnl->setAutoFillBackground(true);
        }
    }

    // 8. Pocket discount for salesmen and staff only.
    goster(w, "grdv_spt_CepIsk", user.Plasiyermi == QLatin1String("E"));

    // 9. Currency panel.
    if (p.DovizVisible) {
        goster(w, "pnlDoviz");
        db::Session& s = *ctx.DataListeModul()->dbSirket;
        // Rates are shown with four decimals.
        kontrol::Baslik(w, QStringLiteral("pnlEuro"), liste::format::FormatFloat(QStringLiteral("##.0000"),
                                                                                 DovizKuruGetir(s, p.EuroID)));
        kontrol::Baslik(w, QStringLiteral("pnlDolar"), liste::format::FormatFloat(QStringLiteral("##.0000"),
                                                                                  DovizKuruGetir(s, p.DolarID)));
    }

    // 10. One legend for equivalents when the distributor does not tell stock from no stock.
    if (!p.MuadilVarYok) {
        // Only the combined legend is shown; the separate stock and no-stock legends are hidden.
        goster(w, "pnlMuadilT");
        goster(w, "pnlMuadilK", false);
        goster(w, "pnlMuadilY", false);
        for (const char* ad : {"grdAramaViewmuadil", "grdv_spt_Muadil"}) {
            auto* c = kontrol::Bul<liste::GridColumn>(w, QString::fromLatin1(ad));
            // Columns that are missing or have no icon map are skipped.
            if (c && c->iconMap()) {
                // Values "1" and "2" get the same picture, so equivalents with and without stock
                // look alike.
                c->iconMap()->setIcon(QStringLiteral("1"), QStringLiteral("muadil-var"));
                c->iconMap()->setIcon(QStringLiteral("2"), QStringLiteral("muadil-var"));
                // Repaints the visible cells so the new icons appear without waiting for other
                // changes.
                c->view()->viewport()->update();
            }
        }
    }

    // 11. Old icon set: the buttons carry their old picture numbers; the main window draws them by it.
    if (p.EskiIconlar) {
        for (const char* ad : {"btnArama", "btnSepet", "btnSiparis", "btnStok", "btnKampanya", "btnTaccat", "btnFinans",
                               "btnSanalPos", "btnKatalog", "btnPlasiyer", "btnSatisDestek", "btnOemFiyatlar",
                               "btnIstekSikayet", "btnIade"}) {
            // This list and the table in EskiIkonNumarasi must name the same buttons; a button
            // missing from the table would carry -1.
            if (QObject* b = kontrol::Bul(w, QString::fromLatin1(ad)))
                b->setProperty(EskiResimNoOzelligi, EskiIkonNumarasi(QString::fromLatin1(ad)));
        }
    }
}

int EskiIkonNumarasi(const QString& dugme)
{
    // Built once, on the first call.
    static const QHash<QString, int> numaralar{
        {QStringLiteral("btnArama"), 1},    {QStringLiteral("btnSepet"), 3},  {QStringLiteral("btnSiparis"), 7},
        {QStringLiteral("btnStok"), 21},    {QStringLiteral("btnKampanya"), 8}, {QStringLiteral("btnTaccat"), 22},
        {QStringLiteral("btnFinans"), 17},  {QStringLiteral("btnSanalPos"), 12},
        {QStringLiteral("btnKatalog"), 23}, {QStringLiteral("btnPlasiyer"), 24}, {QStringLiteral("btnSatisDestek"), 25},
        {QStringLiteral("btnOemFiyatlar"), 26}, {QStringLiteral("btnIstekSikayet"), 27}, {QStringLiteral("btnIade"), 28},
    };
    // Unknown button names give -1.
    return numaralar.value(dugme, -1);
}
