#pragma once
// The distributor's version gate: the version its database demands (TB_AYARLAR.VERSIYON),
// compared as exact text with the running program's file version at start-up and every ten
// minutes, and the update server asked at login whether it holds a newer version.
#include <QString>

class AppContext;
class QWidget;

namespace support {

// The version the database demands now ("select VERSIYON from tb_ayarlar", first row; empty when
// there is none). Errors of the query reach the caller.
QString IstenenVersiyon(AppContext& ctx);

// Start-up gate: true when the demanded version (Properties.Versiyon) is this program's. Otherwise
// the update wizard runs; unless it ended with a restart, "Güncelleme başarısız.." is shown. The
// caller then ends the program.
bool VersiyonKapisi(AppContext& ctx, QWidget* parent);

// The ten-minute check: true when the demanded version differs from this program's, after
// "Uygulamada yeni versiyon güncellemesi yapılacak.." and the wizard (the caller then closes the
// main window, with its questions, and leaves the timer off). False when they are equal.
bool TimerVersiyonKontrolTimer(AppContext& ctx, QWidget* parent);

// At login: whether the update server offers a version newer than this one (signed and for this
// firm). No server, no key or no answer: false.
bool GuncellemeVarMi(AppContext& ctx);

} // namespace support
