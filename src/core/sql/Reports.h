#pragma once
// SQL of the ready-made stock reports and the OEM numbers.
#include "core/sql/Statement.h"

namespace sql::reports {

// [2.6-a] qryBugun: products that arrived in the range (at most 10 days).
inline constexpr const char* qryBugun =
    "EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON";

// [2.6-b] qryBugunCikan: products shipped in the range (at most 30 days).
inline constexpr const char* qryBugunCikan =
    "EXEC ap_BUGUNCIKAN :CARIKOD,:ILK,:SON";

// [2.6-c] qryCokSatan: best sellers.
inline constexpr const char* qryCokSatan =
    "EXEC ap_CokSatan :CARIKOD";

// [2.6-d] qryAlinanUrunler: products the customer bought.
inline constexpr const char* qryAlinanUrunler =
    "EXEC ap_AlinanUrunler :CARIKOD";

// [2.6-e] qryHareketsizStok: no movement within DAY days.
inline constexpr const char* qryHareketsizStok =
    "EXEC ap_HareketsizStok :CARIKOD,:DAY";

// [2.6-f] qryFiyatDegisen: price changed within DAY days.
inline constexpr const char* qryFiyatDegisen =
    "EXEC ap_FiyatiDegisen :CARIKOD,:DAY";

// [2.6-g] qryKritikStok: critical stock (staff).
inline constexpr const char* qryKritikStok =
    "EXEC ap_KritikStok";

// [2.6-h] qryMusteri: search-log viewer; written without EXEC. PLAKODU NULL when empty.
inline constexpr const char* qryMusteri =
    "ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH";

// [2.6-i] qryStokBilgi: OEM numbers; STOKKODU after TrKarakterCevir.
inline constexpr const char* qryStokBilgi =
    "exec ap_GetStokOEM :STOKKODU";

} // namespace sql::reports
