/*
 * Shows the program's message, question and system-error windows as modal dialogs that are built
 * and destroyed per call, parented to the main form. The QPointer turns a destroyed main form into
 * a null parent.
 */
#include "ui/WidgetDialogService.h"

#include "ui/Sorgu.h"
#include "ui/Uyari.h"

#include <QMessageBox>

namespace util {

void WidgetDialogService::MesajGoster(const QString& text, int kind)
{
    TfrmUyari dlg(mainForm_);
    dlg.Goster(text, kind);
    dlg.exec();
}

bool WidgetDialogService::SorguGoster(const QString& text)
{
    TfrmSorgu dlg(mainForm_);
    dlg.Goster(text);
    // Only Evet counts as yes; Hayır and a rejected dialog (Escape or the close box) both give
    // false.
    return dlg.exec() == TfrmSorgu::Evet;
}

void WidgetDialogService::SistemHatasi(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, mainForm_);
    box.setObjectName(QStringLiteral("SistemHatasi"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace util
