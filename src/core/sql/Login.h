#pragma once
// SQL of the login check, the online-users tab and the password change.
#include "core/sql/Statement.h"
#include "db/DbError.h"

namespace sql::login {

// KullaniciGirisTest: the login procedure (PASS = MD5 upper-case hex).
inline constexpr const char* KullaniciGirisTest =
    "EXEC ap_LoginKontrolNew :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER,:ISKONTROL,:HDDID,:CPUID,:PRODUCTID,:WANIP,:LANIP";

// qryOnline: users online ("Yenile" of "Online Müşteri"); PLASIYERKODU NULL when empty.
inline constexpr const char* qryOnline =
    "EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY";

// Salesman/staff password hash for the password change; kodu = KullaniciKodu. Use this one.
inline constexpr const char* PlasiyerSifreOku =
    "select sifre from tb_plasiyer where plasiyer_giris_kodu=:kodu";

// The original text splices the quoted login code after this prefix.
inline constexpr const char* PlasiyerSifreOkuOnEk =
    "select sifre from tb_plasiyer where plasiyer_giris_kodu=";

[[deprecated("splices the login code into the text; use PlasiyerSifreOku with :kodu")]]
inline QString plasiyerSifreOkuSql(const QString& kullaniciKodu)
{
    return QString::fromUtf8(PlasiyerSifreOkuOnEk) + literal(kullaniciKodu);
}

// New salesman/staff password hash; kodu = KullaniciKodu.
inline constexpr const char* PlasiyerSifreGuncelle =
    "update tb_plasiyer set sifre=:sifre where plasiyer_giris_kodu=:kodu";

// The customer's twelve password hashes (one per terminal number); cari_kod = CariKodu. Use this one.
inline constexpr const char* CariSifreOku =
    "select sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,sifre11,sifre12 from tb_carisabit where cari_kod=:cari_kod";

// The original text splices the quoted customer code after this prefix.
inline constexpr const char* CariSifreOkuOnEk =
    "select sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,sifre11,sifre12 from tb_carisabit where cari_kod=";

[[deprecated("splices the customer code into the text; use CariSifreOku with :cari_kod")]]
inline QString cariSifreOkuSql(const QString& cariKodu)
{
    return QString::fromUtf8(CariSifreOkuOnEk) + literal(cariKodu);
}

// New customer password hash in the column of the terminal: "sifre" + N + the rest.
inline constexpr const char* CariSifreGuncelleOnEk = "update tb_carisabit set sifre";
inline constexpr const char* CariSifreGuncelleSonEk = "=:sifre where cari_kod=:cari_kod";

// The terminal number names a column, so only 1..12 (the columns that exist) make a text; any other
// number is refused the way the server would refuse the column.
inline QString cariSifreGuncelle(int terminalNo)
{
    if (terminalNo < 1 || terminalNo > 12)
        throw db::DbError(QStringLiteral("Invalid column name 'sifre%1'.").arg(terminalNo));
    return QString::fromUtf8(CariSifreGuncelleOnEk) + QString::number(terminalNo)
        + QString::fromUtf8(CariSifreGuncelleSonEk);
}

} // namespace sql::login
