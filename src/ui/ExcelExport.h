#pragma once
// Spreadsheet export of a grid: an XLSX file (libxlsxwriter, constant-memory mode) with the column
// captions as the header row, every row in screen order, native cell types (numbers with their
// display format mapped to an Excel number format, dates as dates, texts as texts, check boxes as
// booleans, icon columns as the meaning of their icon), hidden columns left out, and the footer
// summaries under their columns.
//
//   SaveToExcel(grid, hooks);                 // asks for the file name ("Excel  (*.xls)|*.xls")
//   ExportViewToExcel(view, fileName, hooks); // every field of the view's data, no question
//
// The file always gets the extension "xlsx". It is written beside the target under a temporary
// name and renamed at the end, so a failed or cancelled export never leaves a damaged file or
// destroys an older one; the grid itself is never touched.
#include <QString>
#include <functional>

class QWidget;

namespace liste {

class Grid;
class GridView;

// The filter of the save dialog as the system writes it.
inline const QString kExcelSaveFilter = QStringLiteral("Excel  (*.xls)|*.xls");

struct ExcelExportHooks {
    // The file-name question; answers "" when the user cancels. Default: the platform save dialog.
    std::function<QString(QWidget* parent, const QString& filter)> askFileName;
    // How a failure is told. Default: a warning box.
    std::function<void(const QString& message)> showError;
    // Progress of large exports; returning false cancels. Default: a progress dialog that appears
    // after half a second.
    std::function<bool(qint64 done, qint64 total)> progress;
};

struct ExcelExportOptions {
    bool allFields = false; // every field of the data instead of the visible columns
    std::function<bool(qint64 done, qint64 total)> progress;
};

struct ExcelExportResult {
    bool ok = false;
    bool cancelled = false;
    QString fileName; // the file written
    QString error;    // why it failed, for the user
};

// The writer itself (no dialogs).
ExcelExportResult ExportGridToXlsx(const GridView& view, const QString& fileName, const ExcelExportOptions& options = {});

// "rapor.xls" -> "rapor.xlsx", "rapor" -> "rapor.xlsx"
QString XlsxFileName(const QString& chosen);
// "Excel  (*.xls)|*.xls" -> "Excel  (*.xls)" for the platform dialog
QString QtFileFilter(const QString& delphiFilter);

// Each returns the file written, or "" when nothing was written (cancelled or failed).
QString SaveToExcel(Grid* grid, const ExcelExportHooks& hooks = {});
QString SaveToExcel(GridView* view, const ExcelExportHooks& hooks = {});
QString ExportViewToExcel(GridView* view, const QString& fileName, const ExcelExportHooks& hooks = {});

} // namespace liste
