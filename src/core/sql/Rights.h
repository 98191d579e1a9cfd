#pragma once
// SQL of the program user: loading a customer, the customer's rights row, the representative box.
#include "core/sql/Statement.h"

namespace sql::rights {

// MusteriYukle: the customer record ("select * from VW_CARI" + " where cari_kod=:cari_kod").
inline constexpr const char* MusteriYukle =
    "select * from VW_CARI\n"
    " where cari_kod=:cari_kod";

// YetkiYukle: the customer terminal's rights row (also quoted without parameters at start-up).
inline constexpr const char* YetkiYukle =
    "EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO";

// TemsilciGoster: the customer's sales representative card; KOD = CariPlasiyerKodu.
inline constexpr const char* TemsilciGoster =
    "SELECT * FROM TB_PLSKAYIT WHERE KOD=:KOD";

} // namespace sql::rights
