#pragma once
// The program's one settings object: the defaults of this build, the values of Ayarlar.ini (read
// on every call) and the distributor's switches loaded from the server after login.
#include "core/util/BuildSettings.h"

#include <QColor>
#include <QString>

namespace liste { class MachineStore; }
namespace util { class DialogService; }

class TProperties {
public:
    static constexpr const char* AyarDosyasi = "Ayarlar.ini";

    // Sets the defaults, runs the Host migration and writes the SQL client alias.
    // dialogs shows the INI read-error box (may be null); store is the machine-wide store.
    TProperties(const util::BuildSettings& build, const QString& programFolder,
                util::DialogService* dialogs, liste::MachineStore* store);

    QString FUserName;          // credential cipher
    QString FPassword;          // credential cipher
    QString FProgramKey;
    QString FPOSKey;
    QString FDatabase;          // credential cipher
    QString FEmailPass;         // Base64
    QString FCompanyWeb;
    QString FCompanyBr;
    bool FAracMarka = false;
    bool FLocalConnection = false;
    QString FP_Skin;
    QColor FP_FormColor;
    QColor FP_TopBarColorStart;
    QColor FP_TopBarColorStop;
    QColor FP_NameBarColorStar;
    QColor FP_NameBarColorStop;
    QColor FP_HeaderTextColor;
    QColor FP_GridFirstColor;
    QColor FP_GridNextColor;
    QColor FP_GridCostCoulmn;
    QColor FP_GridKmpColor;
    QColor FP_GridActiveColor;
    QColor FP_GridActiveTextColor;
    QColor FP_ComponentsFocusColor;
    QColor FP_NameBarTextColor;
    QColor FP_GroupColor;
    QColor FP_TopBarButtonColorStart;
    QColor FP_TopBarButtonColorStop;
    QColor FP_FormTextColor;
    QColor FP_TopBarTextColor;
    QString IskKolon1, IskKolon2, IskKolon3, IskKolon4, IskKolon5, IskKolon6, IskKolon7, KmpIskontosu;
    qint32 SubeKodu = 0;
    qint32 DepoKodu = 0;
    bool SanalPos = false;
    QString SanalPosUrl;
    bool DovizVisible = false;
    bool MuadilGelsin = false;
    bool MinSiparisGelsin = false;
    bool IsPlasiyerChange = false;
    bool SiparisLimitAktif = false;
    double SiparisLimitTutar = 0;
    QString SiparisLimitMesaj;
    bool KargoLimitAktif = false;
    double KargoLimitTutar = 0;
    QString KargoLimitMesaj;
    QString MesajBaslik;
    bool bWebMenu = false;
    QString FirmaUnvan;
    QString CepIsk;
    qint32 EuroID = 1;
    qint32 DolarID = 2;
    QString YonetimReg;
    QString YonetimKey;
    QString EkBilgi;
    qint32 BannerHeight = 150;
    qint32 BannerWidth = 345;
    qint32 FooterHeight = 60;
    qint32 FooterWidth = 1280;
    qint32 StokDurum = 0;
    QString StokDurumCaption, StokDurumCaption1, StokDurumCaption2, StokDurumCaption3;
    bool FaturaKilit = false;
    bool TumKilit = false;
    QString FaturaMesaj;
    QString TumMesaj;
    bool Vade_UyariSistemi = false;
    bool IsHesapPassword = false;
    double Vade_AltLimit = 0;
    qint32 Vade_GecmisGun = 0;
    QString Vade_Mesaj;
    bool QORHost = true;
    bool IsIrsaliye = false;
    bool IsSepetSorgu = false;
    bool IsPrintCheck = false;
    QString Company;
    bool GirisResmi = false;
    bool BakiyeTakibi = false;
    bool KalemNot = false;
    QString ProjeKodu;
    bool ProjeAktif = false;
    bool CokluCari = false;
    QString AktarimSirketi, AktarimTipi, DekSeriNo;
    bool AktarimAktif = false;
    bool MuadilVarYok = false;
    bool EkrarKarartma = false;
    bool MuadilUygulama = false;
    QString vtHostName, vtUserName, vtPassword;
    bool IrsaliyeOzelBasim = false;
    bool Yaslandirma = false;
    bool IsCokluSube = false;
    QString BankaMiCariMi;
    QString MusteriID;
    bool PuanUygulamasi = false;
    bool PuanDeger = false;
    bool SanalPosYeni = false;
    QString SanalPosUrl2;
    bool MuadilCokluEkleme = false;
    bool SiparisDegisim = false;
    bool SiparisIskontoDegistiremesin = false;
    bool PosExternal = false;
    bool OzelYaslandirma = false;
    bool IadeAktif = false;
    QString IadeUrl;
    qint32 WebBannerHeight = 300;
    qint32 WebBannerWidth = 1200;
    bool KdvDahil = false;
    bool CekSenetBugunUyari = false;
    QString websiteadresi, katalogAdresi, SeriNo, Versiyon;
    bool SeriOtomatik = false;
    bool MuhasebeOnay = false;
    bool SiparisUyarisi = false;
    qint32 YaziHizi = 0;
    bool WebOem = false;
    bool WebB2B = false;
    qint32 BannerSure = 0;
    qint32 BannerLeftTekrar = 0;
    qint32 BannerRightTekrar = 0;
    qint32 FootherTekrar = 0;
    bool FooterIsActive = false;
    qint32 YYaziTekrar = 0;
    bool SiparisBakiyeGorunsun = false;
    QString KDatabase;          // the deciphered database name, set at login
    bool SepetRehber_HizliCari = false;
    bool AylikBorcGoster = false;
    bool EskiIconlar = false;
    bool KampanyaSekmesi = false;
    QString KampanyaWeAdres, DuyuruWebAdres;
    bool YoldaSiparisMiktari = false;

    // Computed from Ayarlar.ini on every call (nothing cached).
    // "Connect"/"Host_Local" when FLocalConnection, else "Connect"/"Host"; deciphered.
    // Throws UtilError when the stored value does not decipher.
    QString GetHostName() const;
    QString GetServisHost() const { return GetHostName(); }
    // "Connect"/"Port" (default: the build's enciphered port), deciphered and converted.
    // Throws UtilError when it does not decipher or is not a whole number.
    int GetPort() const;
    // Stores the switch, then reads HostName and ServisHost once so a broken file shows now.
    void SetLocalConnection(bool value);

    QString HostName() const { return GetHostName(); }
    QString ServisHost() const { return GetServisHost(); }
    int Port() const { return GetPort(); }
    bool LocalConnection() const { return FLocalConnection; }

    // The key text of both ciphers, derived from FProgramKey (never stored).
    QString Anahtar() const;
    // Credentials deciphered with the credential cipher.
    QString KullaniciAdiCoz() const;
    QString SifreCoz() const;
    QString VeritabaniCoz() const;

    // Ayarlar.ini access in the program folder (the file, code page and error box of this object).
    QString AyarDosyasiYolu() const;
    QString IniOku(const QString& section, const QString& key, const QString& def) const;
    bool IniYaz(const QString& section, const QString& key, const QString& value) const;

    const util::BuildSettings& build() const { return build_; }
    void setDialogs(util::DialogService* dialogs) { dialogs_ = dialogs; }

private:
    void HostGocu();
    void SqlIstemciTakmaAdi();

    util::BuildSettings build_;
    QString programFolder_;
    util::DialogService* dialogs_;
    liste::MachineStore* store_;
};
