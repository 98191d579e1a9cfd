#pragma once
// The dialog service of the running program: the program's own message and question windows.
#include "core/util/DialogService.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace util {

// The real one: creates, shows and frees the dialogs per call, centred on the main form.
class WidgetDialogService final : public DialogService {
public:
    explicit WidgetDialogService(QWidget* mainForm = nullptr) : mainForm_(mainForm) {}
    void setMainForm(QWidget* mainForm) { mainForm_ = mainForm; }
    QWidget* mainForm() const { return mainForm_; }

    void MesajGoster(const QString& text, int kind) override;
    bool SorguGoster(const QString& text) override;
    void SistemHatasi(const QString& text, const QString& caption) override;

private:
    QPointer<QWidget> mainForm_;
};

} // namespace util
