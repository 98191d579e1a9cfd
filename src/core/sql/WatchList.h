#pragma once
// SQL of the watch list (products a customer waits for).
#include "core/sql/Statement.h"

namespace sql::watchlist {

// [2.5-a] qryTakipKontrol: arrived products of the customer; onay edits are posted back to the table.
inline constexpr const char* qryTakipKontrol =
    "select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,stok_durum,onay,MARKA,URETICI_KODU from tb_stoktakiplistesi,vw_liste where tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu \n"
    "  and cari_kodu=:cari_kodu and stok_durum  IN ('1VAR','2KRT')";

// [2.5-b] qryTakipDelete; KEY int.
inline constexpr const char* qryTakipDelete =
    "DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY";

// [2.5-c] TfrmTakipListesiEkle: new watch-list row.
inline constexpr const char* TakipListesiEkle =
    "INSERT INTO tb_stoktakiplistesi\n"
    "(CARI_KODU,STOK_KODU,MIKTAR)\n"
    "VALUES\n"
    "(:CARI_KODU,:STOK_KODU,:MIKTAR)";

// [2.5-d] TakipKontrol: is the product already watched by the customer.
inline constexpr const char* TakipKontrol =
    "SELECT STOK_KODU FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU=:CARIKODU AND STOK_KODU=:STOKKODU";

// [2.5-e] qryStokTakipListesi: page "Takip Edilecek Stok Listesi".
inline constexpr const char* qryStokTakipListesi =
    "EXEC ap_TakipListesi :CARIKOD";

// [2.5-f] qryTakipListesiKontrol: overview of all watch lists; PLASIYERKODU NULL when empty.
inline constexpr const char* qryTakipListesiKontrol =
    "EXEC ap_TakipListesiTum :PLASIYERKODU";

} // namespace sql::watchlist
