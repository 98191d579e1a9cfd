/*
 * Previews, prints and exports a Report through Qt's printing classes. A local helper copies the
 * report's page layout, title and a fixed creator onto each QPrinter before any dialog is built,
 * so every path starts from the report's paper and margins. The preview redraws by calling
 * Report::render from paintRequested. An extra tool-bar action saves a PDF through
 * Report::writePdf, and ReportPreviewHooks can replace the file question and the error report. A
 * scoped wait cursor covers each render and each write.
 */
#include "ui/ReportPreview.h"

#include "ui/Report.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolBar>

namespace liste {

namespace {

// Qt stacks override cursors, so each push in the constructor is matched by exactly one pop in the
// destructor, even on an early return.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

void setUpPrinter(QPrinter& printer, const Report& report)
{
    printer.setPageLayout(report.pageLayout());
    printer.setDocName(report.title());
    printer.setCreator(QStringLiteral("Liste"));
}

} // namespace

QString ReportPdfFileName(const Report& report)
{
    QString name = report.title().trimmed();
    // The title is trimmed first, then every path separator, wildcard, quote, angle bracket, pipe
    // and control character becomes an underscore: "Satış: A/B" gives "Satış_ A_B".
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    // Only a blank title ends up empty here; a title made only of forbidden characters still
    // yields underscores.
    if (name.isEmpty())
        name = QStringLiteral("rapor");
    return name + QStringLiteral(".pdf");
}

void ShowReportPreview(const Report& report, QWidget* parent, const ReportPreviewHooks& hooks)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, report);
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setObjectName(QStringLiteral("frmRaporOnizleme"));
    dlg.setWindowTitle(report.title().isEmpty() ? QStringLiteral("Rapor") : report.title());
    // Runs each time the preview needs its pages, including after a page-setup change. The
    // reference to report stays valid because exec() below blocks inside this function.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&report](QPrinter* p) {
        WaitCursor wait;
        report.render(p);
    });

    if (auto* bar = dlg.findChild<QToolBar*>()) {
        bar->addSeparator();
        auto* pdf = bar->addAction(QStringLiteral("PDF"));
        pdf->setObjectName(QStringLiteral("actPdf"));
        pdf->setToolTip(QStringLiteral("PDF olarak kaydet"));
        QObject::connect(pdf, &QAction::triggered, &dlg, [&report, &dlg, hooks] {
            const QString suggested = QDir::home().filePath(ReportPdfFileName(report));
            QString file = hooks.askPdfFileName
                               ? hooks.askPdfFileName(&dlg, suggested)
                               : QFileDialog::getSaveFileName(&dlg, QStringLiteral("PDF olarak kaydet"), suggested,
                                                              QStringLiteral("PDF (*.pdf)"));
            // An empty name means cancelled, both from the hook and from QFileDialog.
            if (file.isEmpty())
                return;
            // The check ignores case, so "x.PDF" is kept as it is and "x" becomes "x.pdf".
            if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
                file += QLatin1String(".pdf");
            QString error;
            bool ok;
            {
                WaitCursor wait;
                ok = report.writePdf(file, &error);
            }
            if (!ok) {
                const QString message = QStringLiteral("PDF kaydedilemedi: ") + error;
                if (hooks.showError)
                    hooks.showError(message);
                else
                    QMessageBox::warning(&dlg, dlg.windowTitle(), message);
            }
        });
    }
    dlg.exec();
}

int PrintReport(const Report& report, QPrinter& printer)
{
    setUpPrinter(printer, report);
    WaitCursor wait;
    return report.render(&printer);
}

bool PrintReport(const Report& report, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, report);
    QPrintDialog dlg(&printer, parent);
    dlg.setObjectName(QStringLiteral("frmYazdir"));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    WaitCursor wait;
    // Zero rendered pages counts as failure, just like a cancelled dialog above.
    return report.render(&printer) > 0;
}

} // namespace liste
