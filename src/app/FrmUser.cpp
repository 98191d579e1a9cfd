/*
 * Creates the holder as a separate top-level window that stays hidden.
 */
#include "app/FrmUser.h"

TfrmUser::TfrmUser(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmUser"));
    hide();
}
