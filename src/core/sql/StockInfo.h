#pragma once
// SQL of stock information (TStokBilgi), movements and pictures.
#include "core/sql/Statement.h"

namespace sql::stockinfo {

// Year list of the movement windows (SIRKET goes to YIL).
inline constexpr const char* StokYillari =
    "SELECT SIRKET,YIL FROM TB_STOKTABLO ORDER BY YIL DESC";

// Pictures of a product: extension and bytes.
inline constexpr const char* StokResimleri =
    "SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD";

// "Cari Bazda Stok Hareket"; PLASIYERKODU NULL when empty.
inline constexpr const char* CariStokHareket =
    "EXEC ap_GetCariStokHareket :STOKKODU,:CARIKOD,:YIL,:PLASIYERKODU";

// "Stok Hareket"; SUBEKODU int 0, PLASIYERKODU NULL when empty.
inline constexpr const char* StokHareket =
    "EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL,:PLASIYERKODU";

// Accounts of the customer's family (AYNICARI).
inline constexpr const char* CariAileListesi =
    "SELECT CARI_KOD FROM VW_CARI WHERE AYNICARI <> '' AND AYNICARI =:AYNICARI";

// The product's previous code.
inline constexpr const char* OncekiKod =
    "SELECT ONCEKI_KOD FROM TB_STOKSABIT WHERE STOK_KODU = :STKODU";

// TStokBilgi.BilgiGetir (also the add-to-basket dialog).
inline constexpr const char* BilgiGetir =
    "EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD";

// TStokBilgi.SepetKotrol: the customer's basket line (column order differs from the complementary lookup).
inline constexpr const char* SepetKotrol =
    "SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet where stok_kodu=:stok_kodu\n"
    "and cari_kodu=:cari_kodu";

// TStokBilgi.SiparisKontrol: open order quantity (first column).
inline constexpr const char* SiparisKontrol =
    "EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU";

} // namespace sql::stockinfo
