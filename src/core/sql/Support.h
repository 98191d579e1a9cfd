#pragma once
// SQL of the error window, requests and complaints, and the version check.
#include "core/sql/Statement.h"

namespace sql::support {

// "Tekrar Dene" of the order error window: the failed order goes back to the queue.
inline constexpr const char* SiparisTekrarDene =
    "UPDATE TB_SIPARIS  SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO";

// A request or complaint.
inline constexpr const char* IstekSikayetEkle =
    "INSERT INTO TB_ISTEKSIKAYET(CARI_KOD,KAYITID,MESSAGE) VALUES(:CARIKOD,:KAYITID,:MESSAGE)";

// TimerVersiyonKontrolTimer: the required program version.
inline constexpr const char* VersiyonKontrol =
    "select VERSIYON from tb_ayarlar";

} // namespace sql::support
