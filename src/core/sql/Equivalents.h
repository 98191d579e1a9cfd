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

// The same read inside the transaction that writes the number: the lock is held to its end, so
// two staff members making groups at the same moment cannot both take one number.
inline constexpr const char* YeniMuadilIdKilitli =
    "SELECT MAX(MUADILID) + 1 FROM TB_STOKSABIT WITH (UPDLOCK, HOLDLOCK)";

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

// What the master and detail grids post: a new group (its id given by the server), a changed
// description, a group with its members deleted; a member added, its code changed, deleted (members
// are known by group and code; STKODU is the member's code before the change).
inline constexpr const char* TamamlayiciGrupEkle =
    "INSERT INTO tb_tamamlayici_urun (aciklama) VALUES (:aciklama)";
inline constexpr const char* TamamlayiciGrupGuncelle =
    "UPDATE tb_tamamlayici_urun SET aciklama=:aciklama WHERE tamamlayici_id=:tamamlayici_id";
inline constexpr const char* TamamlayiciGrupUyeleriSil =
    "DELETE FROM tb_tamamlayici_urundetay WHERE tamamlayici_id=:tamamlayici_id";
inline constexpr const char* TamamlayiciGrupSil =
    "DELETE FROM tb_tamamlayici_urun WHERE tamamlayici_id=:tamamlayici_id";
inline constexpr const char* TamamlayiciUyeEkle =
    "INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id,stok_kodu) VALUES (:tamamlayici_id,:stok_kodu)";
inline constexpr const char* TamamlayiciUyeGuncelle =
    "UPDATE tb_tamamlayici_urundetay SET stok_kodu=:stok_kodu WHERE tamamlayici_id=:tamamlayici_id AND stok_kodu=:STKODU";
inline constexpr const char* TamamlayiciUyeSil =
    "DELETE FROM tb_tamamlayici_urundetay WHERE tamamlayici_id=:tamamlayici_id AND stok_kodu=:stok_kodu";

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
