#pragma once
// SQL of the watch list (products a customer waits for).
#include "core/sql/Statement.h"

namespace sql::watchlist {

// qryTakipKontrol: arrived products of the customer; onay edits are posted back to the table.
inline constexpr const char* qryTakipKontrol =
    "select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,stok_durum,onay,MARKA,URETICI_KODU from tb_stoktakiplistesi,vw_liste where tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu \n"
    "  and cari_kodu=:cari_kodu and stok_durum  IN ('1VAR','2KRT')";

// qryTakipDelete; KEY int.
inline constexpr const char* qryTakipDelete =
    "DELETE FROM tb_stoktakiplistesi where INCKEYNO=:KEY";

// TfrmTakipListesiEkle: new watch-list row.
inline constexpr const char* TakipListesiEkle =
    "INSERT INTO tb_stoktakiplistesi\n"
    "(CARI_KODU,STOK_KODU,MIKTAR)\n"
    "VALUES\n"
    "(:CARI_KODU,:STOK_KODU,:MIKTAR)";

// TakipKontrol: is the product already watched by the customer.
inline constexpr const char* TakipKontrol =
    "SELECT STOK_KODU FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU=:CARIKODU AND STOK_KODU=:STOKKODU";

// qryStokTakipListesi: page "Takip Edilecek Stok Listesi".
inline constexpr const char* qryStokTakipListesi =
    "EXEC ap_TakipListesi :CARIKOD";

// qryTakipListesiKontrol: overview of all watch lists; PLASIYERKODU NULL when empty.
inline constexpr const char* qryTakipListesiKontrol =
    "EXEC ap_TakipListesiTum :PLASIYERKODU";

} // namespace sql::watchlist
