#pragma once
// Showing and printing a Report (Report.h).
//
//   liste::ShowReportPreview(report, this);   // modal preview: zoom, pages, print, "PDF"
//   liste::PrintReport(report, this);         // the print dialog, then the printer
//
// The printer starts with the report's paper, orientation and margins; the user may change them
// in the preview's page setup. The preview window is a QPrintPreviewDialog (objectName
// "frmRaporOnizleme", window title = the report's title) whose tool bar has one more button,
// "PDF" (objectName "actPdf"), which asks for a file name and writes the report as PDF.
// A wait cursor shows while pages are being drawn.
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace liste {

class Report;

struct ReportPreviewHooks {
    // The PDF file-name question; "" = cancelled. Default: the platform save dialog.
    std::function<QString(QWidget* parent, const QString& suggested)> askPdfFileName;
    // How a failed PDF write is told. Default: a warning box.
    std::function<void(const QString& message)> showError;
};

// Modal; returns when the preview closes.
void ShowReportPreview(const Report& report, QWidget* parent = nullptr, const ReportPreviewHooks& hooks = {});

// The print dialog, then printing. False when the user cancelled or nothing was printed.
bool PrintReport(const Report& report, QWidget* parent = nullptr);

// Prints on a printer already set up (no dialog); the report's page layout is applied first.
// Returns the number of pages printed.
int PrintReport(const Report& report, QPrinter& printer);

// A file name for the report's PDF: its title with characters unfit for file names replaced,
// plus ".pdf" ("rapor.pdf" when there is no title).
QString ReportPdfFileName(const Report& report);

} // namespace liste
