#pragma once
// The printed reports of the account: the statement (also of the previous year) and the aging
// report, on 210 x 297 mm paper, through the shared report module. The *Hazirla functions build the report (or say
// why there is none, with the system's messages); the others show it in the preview.
#include <QString>

#include <optional>

class AppContext;
class QWidget;

namespace liste {
class Report;
}

// ap_CariHareketDokumu of the customer; nothing when it has no movements.
std::optional<liste::Report> CariHareketRaporuHazirla(AppContext& ctx, const QString& cariKod);
// Last year's movements of the current customer; "Önceki seneden cari hareketi bulunmamaktadır."
// when there are none.
std::optional<liste::Report> OncekiSeneRaporuHazirla(AppContext& ctx);
// ap_GetYaslandirma of the customer; "Müşterinin borcu bulunmamaktadır." when it owes nothing.
// The condition code is shown to salesmen and staff only.
std::optional<liste::Report> YaslandirmaRaporuHazirla(AppContext& ctx, const QString& cariKod);

// The same, shown in the preview ("Cari Hesap Yazdır", "Cari Hareket Göster", "Önceki Sene ",
// "Yaşlandırma Hesapla", "Yaşlandırma Göster", the visit window's "Yaşlandirma").
void CariHareketRaporu(AppContext& ctx, const QString& cariKod, QWidget* parent);
void OncekiSeneRaporu(AppContext& ctx, QWidget* parent);
void YaslandirmaRaporu(AppContext& ctx, const QString& cariKod, QWidget* parent);
