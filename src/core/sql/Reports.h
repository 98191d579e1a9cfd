#pragma once
// SQL of the ready-made stock reports and the OEM numbers.
#include "core/sql/Statement.h"

namespace sql::reports {

// qryBugun: products that arrived in the range (at most 10 days).
inline constexpr const char* qryBugun =
    "EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON";

// qryBugunCikan: products shipped in the range (at most 30 days).
inline constexpr const char* qryBugunCikan =
    "EXEC ap_BUGUNCIKAN :CARIKOD,:ILK,:SON";

// qryCokSatan: best sellers.
inline constexpr const char* qryCokSatan =
    "EXEC ap_CokSatan :CARIKOD";

// qryAlinanUrunler: products the customer bought.
inline constexpr const char* qryAlinanUrunler =
    "EXEC ap_AlinanUrunler :CARIKOD";

// qryHareketsizStok: no movement within DAY days.
inline constexpr const char* qryHareketsizStok =
    "EXEC ap_HareketsizStok :CARIKOD,:DAY";

// qryFiyatDegisen: price changed within DAY days.
inline constexpr const char* qryFiyatDegisen =
    "EXEC ap_FiyatiDegisen :CARIKOD,:DAY";

// qryKritikStok: critical stock (staff).
inline constexpr const char* qryKritikStok =
    "EXEC ap_KritikStok";

// qryMusteri: search-log viewer; written without EXEC. PLAKODU NULL when empty.
inline constexpr const char* qryMusteri =
    "ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH";

// qryStokBilgi: OEM numbers; STOKKODU after TrKarakterCevir.
inline constexpr const char* qryStokBilgi =
    "exec ap_GetStokOEM :STOKKODU";

// TabOemFiyatlar: the local OEM price list by OEM number (without blanks, dashes and dots; "" = any)
// and vehicle make ("" = any). The reference database serves it from its OEM numbers and list prices.
inline constexpr const char* OemFiyatlari =
    "SELECT oem, oem_kodu, oem_adi, oem_fiat, OEM_BIRIM, OEM_TARIH FROM VW_OEMFIYAT"
    " WHERE (:OEM = '' OR OEM_ARAMA LIKE :OEMDESEN) AND (:ARAC = '' OR oem = :ARACADI)"
    " ORDER BY oem, oem_kodu";

// TabOemFiyatlar: the vehicle makes of the list.
inline constexpr const char* OemAraclari =
    "SELECT DISTINCT oem FROM VW_OEMFIYAT WHERE ISNULL(oem,'') <> '' ORDER BY oem";

} // namespace sql::reports
