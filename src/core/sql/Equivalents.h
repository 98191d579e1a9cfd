#pragma once
// SQL of equivalent (muadil) and complementary (tamamlayıcı) products and their maintenance windows.
#include "core/sql/Search.h"

namespace sql::equivalents {

// TfrmMuadilSiparis: products of one equivalence group; ISPLASIYER Boolean.
inline constexpr const char* MuadilStok =
    "EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER";

// TfrmStokMuadil search; all three parameters text (empty when unused).
inline constexpr const char* HizliStok =
    "EXEC ap_HizliStok :METIN,:MARKA,:MUADILID";

// TfrmStokMuadil's supplier list is the search page's one.
inline constexpr const char* Marka = search::Marka;

// Next equivalence number (first column; NULL on an empty table means 0).
inline constexpr const char* YeniMuadilId =
    "SELECT MAX(MUADILID) + 1 FROM TB_STOKSABIT";

// "Seçilenleri Muadil yap": MUID = new number, KOD = stock code.
inline constexpr const char* MuadilYap =
    "UPDATE TB_STOKSABIT SET MUADILID=:MUID WHERE STOK_KODU =:KOD";

// "Seçilenleri Muadilden Çıkar".
inline constexpr const char* MuadildenCikar =
    "UPDATE TB_STOKSABIT SET MUADILID=0 WHERE STOK_KODU =:KOD";

// TfrmTamamlayici master grid (edited in place).
inline constexpr const char* TamamlayiciGruplari =
    "SELECT * FROM tb_tamamlayici_urun ORDER BY aciklama";

// TfrmTamamlayici detail grid (edited in place); tamamlayici_id int.
inline constexpr const char* TamamlayiciDetay =
    "SELECT *  FROM tb_tamamlayici_urundetay where tamamlayici_id=:tamamlayici_id";

// Name source of the detail grid's calculated stok_adi.
inline constexpr const char* TamamlayiciStokAdlari =
    "SELECT  tamamlayici_id,tb_tamamlayici_urundetay.stok_kodu,Stok_adi  FROM tb_tamamlayici_urundetay,tb_stoksabit where  tb_tamamlayici_urundetay.stok_kodu=tb_stoksabit.stok_kodu and tamamlayici_id=:tamamlayici_id";

// TfrmTamamlayiciUrun: groups a product belongs to.
inline constexpr const char* TamamlayiciUrun =
    "select * from vw_tamamlayici_grupstok where stok_kodu=:stok_kodu";

// A member is saved only when its stock code exists.
inline constexpr const char* StokVarMi =
    "select stok_kodu from tb_stoksabit where stok_kodu=:stok_kodu";

// Codes of one group for the complementary search; id int.
inline constexpr const char* TamamlayiciGrupStoklari =
    "select stok_kodu from tb_tamamlayici_urundetay where tamamlayici_id=:id";

// The customer's basket line for a product before the basket insert or update.
inline constexpr const char* SepetSatiri =
    "SELECT inckeyno,miktar,kayit_id,cep_isk,sp_not,OZELFIYAT from tb_sepet where stok_kodu=:stok_kodu\n"
    "and cari_kodu=:cari_kodu";

} // namespace sql::equivalents
