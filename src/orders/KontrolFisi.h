#pragma once
// The control sheet of a dispatch note ("S İ P A R İ Ş  K O N T R O L  F İ Ş İ"): what the warehouse
// picks for it, shelf by shelf, with the orders it delivers. Read from the ERP database (dbNetsis) and
// laid out with the shared report module.
#include <QString>
#include <optional>

class AppContext;

namespace db {
class Session;
}
namespace liste {
class Report;
}

namespace orders {

// The sheet of the note, or nothing when the note is not found: "Sipariş bulunamadı tekrar kontrol
// ediniz..." (attention) is shown then. Database errors are raised.
std::optional<liste::Report> KontrolFisiRaporu(AppContext& ctx, db::Session& netsis, const QString& irsaliyeNo,
                                               const QString& cariKodu);

// Prints the sheet: a PDF (KontrolFisiDosyasi) and, where a display and a printer exist, the print
// dialog. Returns the PDF's path, or "" when the note was not found. Raises erp::ErpHatasi when the PDF
// cannot be written.
QString KontrolFisiBas(AppContext& ctx, db::Session& netsis, const QString& irsaliyeNo, const QString& cariKodu);
QString KontrolFisiDosyasi(AppContext& ctx, const QString& irsaliyeNo);

} // namespace orders
