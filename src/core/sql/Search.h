#pragma once
// SQL of the product search page and its results grid.
#include "core/sql/Statement.h"

namespace sql::search {

// qryListe, list view (ListeProseduru = "ap_Liste"); 14 parameters, the 11 texts never NULL.
inline constexpr const char* qryListe =
    "EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER";

// qryListe, catalogue view (ListeProseduru = "ap_ListeNew"); also returns STOK_IMG.
inline constexpr const char* qryListeNew =
    "EXEC ap_ListeNew :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER";

// The text is "EXEC " + ListeProseduru + these parameters.
inline constexpr const char* ListeParametreleri =
    " :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER";

// The search text for the procedure the view switch chose ("ap_Liste" or "ap_ListeNew").
inline QString qryListeText(const QString& listeProseduru)
{
    return QStringLiteral("EXEC ") + listeProseduru + QString::fromUtf8(ListeParametreleri);
}

// TAMAMLAYICI criterion of a complementary listing: " (" + the codes as string literals joined by "," + ")".
// The server reads it as an IN list, so each code is quoted here (codes already letter-converted).
inline QString tamamlayiciKriteri(const QStringList& stokKodlari)
{
    QStringList quoted;
    quoted.reserve(stokKodlari.size());
    for (const QString& k : stokKodlari)
        quoted << literal(k);
    return QStringLiteral(" (") + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Main categories for cmbAna: (value, description) by position.
inline constexpr const char* AnaKategori =
    "EXEC ap_AnaKategori";

// Sub-categories of a main category; KOD = main value + "%".
inline constexpr const char* AltKategori =
    "EXEC ap_AltKategori :KOD";

// Second-level groups (one firm layout).
inline constexpr const char* AltKategori2 =
    "EXEC ap_AltKategori2";

// Vehicle makes (first column).
inline constexpr const char* AracMarka =
    "EXEC ap_AracMarka";

// Models of a vehicle make (first column).
inline constexpr const char* AracModel =
    "EXEC ap_AracModel :MARKA";

// Supplier list (MARKA); also the equivalence maintenance window.
inline constexpr const char* Marka =
    "EXEC ap_Marka";

// qryLOG: one search-log row after every search (two lines with a blank line between).
inline constexpr const char* qryLOG =
    "INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE)\n"
    "\n"
    "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)";

// qryStokBil: the product's note; STOKKODU after TrKarakterCevir.
inline constexpr const char* qryStokBil =
    "select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU";

// YoldakiSiparisBilgisi: open purchase orders of a product (latest date, open quantity by position).
inline constexpr const char* YoldakiSiparisBilgisi =
    "SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0)\n"
    "AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='G') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))\n"
    "AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))\n"
    "AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND STOK_KODU=:STOKKODU\n"
    "GROUP BY STOK_KODU";

// MusteriSiparisBilgisi: open customer orders of a product (quantity by position).
inline constexpr const char* MusteriSiparisBilgisi =
    "SELECT SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0)\n"
    "AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))\n"
    "AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))\n"
    "AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND STOK_KODU=:STOKKODU\n"
    "GROUP BY STOK_KODU";

// DigerSepetMiktari: quantity of the product in other customers' baskets (first column).
inline constexpr const char* DigerSepetMiktari =
    "EXEC ap_StokDigerSepetMiktar :STOKKODU,:CARIKODU";

// TedarikciStokAciklamasi: supplier stock text (first column); PLASIYERMI Boolean. Also the basket.
inline constexpr const char* TedarikciStokAciklamasi =
    "EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI";

// StokNotuGetir: hint of the "Not" column (first column).
inline constexpr const char* StokNotuGetir =
    "EXEC ap_GetStokBilgi :STOKKODU";

} // namespace sql::search
