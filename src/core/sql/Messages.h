#pragma once
// SQL of server messages, notifications, banners and the catalogue list.
#include "core/sql/Statement.h"

namespace sql::messages {

// qryInsert: first showing of an advertisement.
inline constexpr const char* qryInsert =
    "insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id)\n"
    "values(:reklam_id,:terminal_no,:musteri_id)";

// qryUpdate: repeated showing.
inline constexpr const char* qryUpdate =
    "UPDATE TB_REKLAMDETAY SET GOSTERIM_ZAMANI = GETDATE() WHERE REKLAM_ID=:REKLAM_ID AND TERMINAL_NO=:TERMINAL_NO AND MUSTERI_ID=:MUSTERI_ID";

// qryReklam: login message (YERI "A") and pop-up advertisement (YERI "P", also the pop-up advertisements).
inline constexpr const char* qryReklam =
    "EXEC ap_GetMessage :PLAKODU,:CARIKOD,:TERMINALNO,:YERI";

// qryYuruyenYazi: the scrolling news line.
inline constexpr const char* qryYuruyenYazi =
    "EXEC ap_GetYuruyenYazi :PLAKODU,:CARIKOD";

// qryPlasiyerBildirim: notices for salesmen.
inline constexpr const char* qryPlasiyerBildirim =
    "EXEC ap_PlasiyerBildirim";

// Banner thread: active banners of one side; KONUM "L" or "R".
inline constexpr const char* BannerSayisi =
    "SELECT Count(*) FROM TB_BANNER WHERE BASLAMA_ZAMANI <=GETDATE() \n"
    "AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())) AND KONUM =:KONUM";

// Footer thread: active footer banners.
inline constexpr const char* FooterSayisi =
    "SELECT Count(*) FROM TB_FOOTER WHERE BASLAMA_ZAMANI <=GETDATE() \n"
    "AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))";

// Banner thread: one page of banners; IPOS = page x 10.
inline constexpr const char* BannerSayfasi =
    "EXEC ap_GetBannerTr :KONUM,:IPOS";

// Footer thread: one page of footer banners.
inline constexpr const char* FooterSayfasi =
    "EXEC ap_GetFooterTr :IPOS";

// tmrReklam2: repeated pop-up advertisement.
inline constexpr const char* Reklam2 =
    "EXEC ap_GetMessage2 :PLAKODU,:CARIKOD,:TERMINALNO";

// qryKatalog: catalogue addresses.
inline constexpr const char* qryKatalog =
    "EXEC ap_KatalogListesi";

} // namespace sql::messages
