#pragma once
// SQL of the start-up sequence and the main window's life.
#include "core/sql/Statement.h"

namespace sql::startup {

// How many accounts share the customer's group code (AYNIKOD); more than one enables the switch.
// Also `CokluCariVarMi` of the customer checks.
inline constexpr const char* CokluCariVarMi =
    "select count(*) from VW_CARI where AYNICARI <> '' AND AYNICARI =:AYNIKOD";

// Salesman pick lists (cmbPlsPrim, cmbPlasiyer; also the staff analysis sheets): column 1 value,
// column 2 text.
inline constexpr const char* PlasiyerListesi =
    "SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT WHERE ISNULL(PLASIYER_KODU,'') <> '' GROUP BY (PLASIYER_KODU) ORDER BY (PLASIYER_KODU)";

// ProgramAktifMi: the server's switch-off flags and message.
inline constexpr const char* ProgramAktifMi =
    "SELECT PROGRAMMUSTERI_ISPASSIVE,PROGRAMPLASIYER_ISPASSIVE,PROGRAMPASSIVE_MESSAGE FROM TB_AYARLAR";

// qryLogout at closing; ID = BaglantiID of the login.
inline constexpr const char* qryLogout =
    "exec ap_Logout :ID";

// The start-up step quotes the rights call without its parameters; it is rights::YetkiYukle.

} // namespace sql::startup
