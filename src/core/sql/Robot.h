#pragma once
// SQL of the robot-word window and the supplier list.
#include "core/sql/Statement.h"

namespace sql::robot {

// qryRobot: all robot words.
inline constexpr const char* qryRobot =
    "select * from tb_robot order by d_kelime";

// qryKayit as declared; inserts, updates and deletes are posted through it.
inline constexpr const char* qryKayit =
    "select * from tb_robot where d_kelime like :d_kelime";

// qryKayit for one correct word.
inline constexpr const char* qryKayitKelime =
    "select * from tb_robot where d_kelime=:d_kelime";

// qryKayit for one row.
inline constexpr const char* qryKayitSiraNo =
    "select * from tb_robot where inckeyno=:inckeyno";

// TfrmTedarikci: supplier names. The quadrupled quotes are the system's text: they compare with a
// one-character string "'", so empty names are not filtered out.
inline constexpr const char* TedarikciListesi =
    "SELECT MARKA FROM VW_LISTE where ISNULL(MARKA,'''')<>'''' GROUP BY MARKA order by MARKA";

} // namespace sql::robot
