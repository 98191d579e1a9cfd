/*
 * Applies per-firm adjustments to the main window by control name. Each firm variant is a list of
 * TFirmaDegisiklik entries built by small helpers that pair a control or style name with a kind of
 * change, a value and the users it is meant for. FirmaGorunumu looks up the variant whose name
 * equals FCompanyBr and applies its changes, then, unless the firm is VarsayilanBitisDisiFirma,
 * applies the common closing list. DegisiklikGecerli filters each change by the program user, and
 * DegisiklikUygula dispatches it to the matching kontrol function or to a named grid style or
 * image template.
 */
#include "core/FirmaGorunumu.h"

#include "core/AppContext.h"
#include "core/GridStilleri.h"
#include "core/KontrolBul.h"

#include <QWidget>

namespace {

using T = TDegisiklikTuru;
using K = TKime;

TFirmaDegisiklik gorunur(const char* ad, bool v, K kime = K::Herkes)
{
    return {QString::fromLatin1(ad), T::Gorunur, v, kime};
}
// Each helper only packs its arguments; captions and formats are read as UTF-8 so Turkish letters
// survive, while control names and field names are read as Latin-1.
TFirmaDegisiklik baslik(const char* ad, const char* v, K kime = K::Herkes)
{
    return {QString::fromLatin1(ad), T::Baslik, QString::fromUtf8(v), kime};
}
TFirmaDegisiklik altBaslik(const char* ad, const char* v)
{
    return {QString::fromLatin1(ad), T::AltBaslik, QString::fromUtf8(v), K::Herkes};
}
TFirmaDegisiklik calistir(const char* ad)
{
    return {QString::fromLatin1(ad), T::Calistir, {}, K::Herkes};
}
TFirmaDegisiklik genislik(const char* ad, int v, K kime = K::Herkes)
{
    return {QString::fromLatin1(ad), T::Genislik, v, kime};
}
TFirmaDegisiklik sira(const char* ad, int v, K kime = K::Herkes)
{
    return {QString::fromLatin1(ad), T::Sira, v, kime};
}
TFirmaDegisiklik alan(const char* ad, const char* v, K kime = K::Herkes)
{
    return {QString::fromLatin1(ad), T::Alan, QString::fromLatin1(v), kime};
}
TFirmaDegisiklik bicim(const char* ad, const char* v, K kime = K::Herkes)
{
    return {QString::fromLatin1(ad), T::Bicim, QString::fromUtf8(v), kime};
}
// The alignment flags are stored as an int in the value and turned back into Qt::Alignment by
// DegisiklikUygula.
TFirmaDegisiklik hizalama(const char* ad, Qt::Alignment v, K kime = K::Herkes)
{
    return {QString::fromLatin1(ad), T::Hizalama, int(v), kime};
}
// font and kalin name grid styles rather than widgets, and apply to every user.
TFirmaDegisiklik font(const char* ad, int v)
{
    return {QString::fromLatin1(ad), T::FontBoyutu, v, K::Herkes};
}
TFirmaDegisiklik kalin(const char* ad, bool v)
{
    return {QString::fromLatin1(ad), T::Kalin, v, K::Herkes};
}
TFirmaDegisiklik resimListesi(const char* ad, const char* liste)
{
    return {QString::fromLatin1(ad), T::ResimListesi, QString::fromLatin1(liste), K::Herkes};
}

// Prices in euro for the spare-parts users of the firm that sells in euro.
constexpr const char* kEuro = ",0.00 €;-,0.00 €";

// Each firm's entries are applied in list order, so a later entry on the same control wins; for
// zenvira cmbAlt2 is made visible before actAltKategori2Load runs.
std::vector<TFirmaVaryanti> varyantlar()
{
    std::vector<TFirmaVaryanti> v;
    v.push_back({QStringLiteral("tavo"),
                 {
                     baslik("grdAramaViewUreticiKodu", "OEM KODU"),
                     altBaslik("grdAramaViewUreticiKodu", "Orijinal Üretici Kodu"),
                     genislik("grdAramaViewStokAdi", 320),
                     baslik("grdAramaViewRafKodu", "RAF"),
                     altBaslik("grdAramaViewRafKodu", "Raf Kodu"),
                     altBaslik("grdAramaViewtamamlayici", "Tamamlayıcı Ürün"),
                     altBaslik("grdAramaViewKampanya", "Kampanya Türü"),
                     altBaslik("grdAramaViewKampanyaAciklama", "Kampanya Açıklaması"),
                     gorunur("mnItemArama_StokHareket", false, K::Musteri),
                 }});
    v.push_back({QStringLiteral("Bolvu"),
                 {
                     gorunur("chkLDYedek", true),
                     baslik("chkLDYedek", "LD Yedek Parça"),
                     baslik("grdAramaViewAciklama", "ARAÇ MODELİ"),
                     baslik("grdAramaViewAciklama1", "MOTOR"),
                     altBaslik("grdAramaViewAciklama1", "Motor Tipi"),
                     gorunur("tabEnCokSatan", false, K::Musteri),
                 }});
    v.push_back({QStringLiteral("kolbent"),
                 {
                     gorunur("chkLDYedek", true),
                     baslik("chkLDYedek", "Yerli Üretim"),
                     gorunur("btnFirsat", true),
                     sira("grdAramaViewMarka", 2),
                     genislik("grdAramaViewMarka", 110),
                 }});
    v.push_back({QStringLiteral("Sivra"),
                 {
                     gorunur("edtOrjinalKodu", true),
                     baslik("edtOrjinalKodu", "Orjinal Kodu"),
                     gorunur("edtGrupKodu", true),
                     baslik("edtGrupKodu", "Grup Kodu"),
                     gorunur("btnFirsat", true),
                     baslik("grdAramaViewUreticiKodu", "OEM NO"),
                     altBaslik("grdAramaViewUreticiKodu", "Orijinal Ekipman Numarası"),
                     genislik("grdAramaViewUreticiKodu", 140),
                     hizalama("grdAramaViewRafKodu", Qt::AlignHCenter | Qt::AlignVCenter),
                 }});
    v.push_back({QStringLiteral("tunemra"),
                 {
                     gorunur("edtOrjinalKodu", true),
                     baslik("edtOrjinalKodu", "Orjinal Kodu"),
                     gorunur("edtGrupKodu", true),
                     baslik("edtGrupKodu", "Grup Kodu"),
                     gorunur("btnFirsat", true),
                     gorunur("tabMarkaSatis", false, K::Musteri),
                     genislik("grdAramaViewKampanya", 60),
                     altBaslik("grdAramaViewKampanya", "Kampanya Türü"),
                 }});
    v.push_back({QStringLiteral("zenvira"),
                 {
                     baslik("grdAramaViewMarka", "MARKA"),
                     baslik("grdAramaViewArac", "ARAÇ MARKA"),
                     altBaslik("grdAramaViewArac", "Aracın Markası"),
                     genislik("grdAramaViewArac", 120),
                     sira("grdAramaViewStokAdi", 1),
                     gorunur("tabBABS", false, K::Musteri),
                     // The second group level: shown and filled.
                     gorunur("cmbAlt2", true),
                     calistir("actAltKategori2Load"),
                 }});
    // The Selvor field bindings and euro formats reach only users with bYedek set, on both
    // grdAramaView and grdv_Spt columns; the currency caption goes to everyone.
    v.push_back({QStringLiteral("Selvor"),
                 {
                     baslik("grdAramaViewDovizTipi", "PARA BİRİMİ"),
                     alan("grdAramaViewStokAdi", "ORJINAL_KOD", K::Yedek),
                     alan("grdv_Spt_StokAdi", "ORJINAL_KOD", K::Yedek),
                     alan("grdAramaViewNetMaliyet", "netmaliyet", K::Yedek),
                     alan("grdv_Spt_NetFiyat", "NETMALIYET", K::Yedek),
                     alan("grdv_Spt_NetToplam", "NETTOPLAM", K::Yedek),
                     bicim("grdAramaViewListeFiyati", kEuro, K::Yedek),
                     bicim("grdAramaViewNetMaliyet", kEuro, K::Yedek),
                     bicim("grdAramaViewKDVDahilMaliyet", kEuro, K::Yedek),
                     bicim("grdv_Spt_ListeFiyati", kEuro, K::Yedek),
                     bicim("grdv_Spt_NetFiyat", kEuro, K::Yedek),
                     bicim("grdv_Spt_NetToplam", kEuro, K::Yedek),
                 }});
    // The closing list runs after the variant, so whenever it applies its size 10 for IlkSatir and
    // IkinciSatir replaces these 9s.
    v.push_back({QStringLiteral("Varlen"),
                 {
                     font("IlkSatir", 9),
                     font("IkinciSatir", 9),
                     kalin("GridSecim", true),
                     gorunur("grdAramaViewRafKodu", true, K::PlasiyerOfis),
                     gorunur("mmStokHareket", true, K::Ofis),
                 }});
    return v;
}

// The closing list: the TResimSablonu::Buyuk list for five image templates, size 10 bold for five
// grid styles, and three control changes, mmStokHareket limited to representatives.
std::vector<TFirmaDegisiklik> varsayilanBitis()
{
    std::vector<TFirmaDegisiklik> v;
    for (const char* sablon : {"imgKampanya", "imgMuadil", "imgSipairsBakiyeKarar", "imgTamamlayici", "imgVarYok"})
        v.push_back(resimListesi(sablon, TResimSablonu::Buyuk));
    for (const char* stil : {"IlkSatir", "IkinciSatir", "MaliyetSatiri", "GridSecim", "StyleKampanya"}) {
        v.push_back(font(stil, 10));
        v.push_back(kalin(stil, true));
    }
    v.push_back(gorunur("btnGorunum", true));
    v.push_back(genislik("edtHizliArama", 400));
    v.push_back(gorunur("mmStokHareket", true, K::PlasiyerOfis));
    return v;
}

} // namespace

const std::vector<TFirmaVaryanti>& FirmaVaryantlari()
{
    // Built on first call as a function-local static; later calls return the same vector, so
    // pointers into it stay valid.
    static const std::vector<TFirmaVaryanti> v = varyantlar();
    return v;
}

const std::vector<TFirmaDegisiklik>& VarsayilanBitis()
{
    static const std::vector<TFirmaDegisiklik> v = varsayilanBitis();
    return v;
}

const TFirmaVaryanti* FirmaVaryanti(const QString& firma)
{
    for (const TFirmaVaryanti& v : FirmaVaryantlari()) {
        if (v.firma == firma) // exact: "sivra" is not "Sivra"
            return &v;
    }
    // An unknown or empty firm name gives null, and no variant is applied.
    return nullptr;
}

bool DegisiklikGecerli(const TFirmaDegisiklik& d, const TProgramUser& user)
{
    // A representative is a user whose Plasiyermi is "E"; any other text counts as a customer.
    const bool plasiyer = user.Plasiyermi == QLatin1String("E");
    switch (d.kime) {
    case TKime::Herkes: return true;
    case TKime::Musteri: return !plasiyer;
    case TKime::PlasiyerOfis: return plasiyer;
    // Ofis depends on KullaniciTipi being 2 alone, whatever Plasiyermi says.
    case TKime::Ofis: return user.KullaniciTipi == 2;
    case TKime::Yedek: return user.bYedek;
    }
    return false;
}

bool DegisiklikUygula(QWidget* w, const TFirmaDegisiklik& d, const TProgramUser& user)
{
    // A change not meant for this user counts as done, so true does not mean the control exists.
    if (!DegisiklikGecerli(d, user))
        return true;
    switch (d.tur) {
    case T::Gorunur: return kontrol::Gorunur(w, d.ad, d.deger.toBool());
    case T::Baslik: return kontrol::Baslik(w, d.ad, d.deger.toString());
    case T::AltBaslik: return kontrol::AlternatifBaslik(w, d.ad, d.deger.toString());
    case T::Calistir: return kontrol::Calistir(w, d.ad);
    case T::Genislik: return kontrol::Genislik(w, d.ad, d.deger.toInt());
    case T::Sira: return kontrol::Sira(w, d.ad, d.deger.toInt());
    case T::Alan: return kontrol::Alan(w, d.ad, d.deger.toString());
    case T::Bicim: return kontrol::Bicim(w, d.ad, d.deger.toString());
    case T::Hizalama: return kontrol::Hizalama(w, d.ad, Qt::Alignment(d.deger.toInt()));
    case T::FontBoyutu:
        // Style changes look the name up as a TGridStili or TResimSablonu under the window and
        // give false when none is found.
        if (auto* s = kontrol::Bul<TGridStili>(w, d.ad)) {
            s->setFontBoyutu(d.deger.toInt());
            return true;
        }
        return false;
    case T::Kalin:
        if (auto* s = kontrol::Bul<TGridStili>(w, d.ad)) {
            s->setKalin(d.deger.toBool());
            return true;
        }
        return false;
    case T::ResimListesi:
        if (auto* s = kontrol::Bul<TResimSablonu>(w, d.ad)) {
            s->setListe(d.deger.toString());
            return true;
        }
        return false;
    }
    return false;
}

void FirmaGorunumu(AppContext& ctx, QWidget* anaPencere)
{
    TStilDeposu::Al(anaPencere); // the styles and templates the layouts name
    const QString firma = ctx.Properties().FCompanyBr;
    const TProgramUser& user = ctx.ProgramUser();
    if (const TFirmaVaryanti* v = FirmaVaryanti(firma)) {
        for (const TFirmaDegisiklik& d : v->degisiklikler)
            DegisiklikUygula(anaPencere, d, user);
    }
    // The named firm keeps only its variant's changes; every other firm, with or without a
    // variant, also gets the closing list.
    if (firma == QLatin1String(VarsayilanBitisDisiFirma))
        return;
    for (const TFirmaDegisiklik& d : VarsayilanBitis())
        DegisiklikUygula(anaPencere, d, user);
}
