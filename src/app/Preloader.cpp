/*
 * A small frameless tool window stays on top with a sunken, centred wait label. Each time it is
 * shown, it centres itself on the main form's frame if that form is visible, and otherwise on the
 * primary screen's available area.
 */
#include "app/Preloader.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TfrmPreloader::TfrmPreloader(QWidget* mainForm)
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), mainForm_(mainForm)
{
    setObjectName(QStringLiteral("frmPreloader"));
    setFixedSize(179, 42);
    setFrameStyle(QFrame::Panel | QFrame::Raised); // the window's own edge
    setLineWidth(2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    lblBekle = new QLabel(QStringLiteral("Lütfen Bekleyin..."), this);
    lblBekle->setObjectName(QStringLiteral("lblBekle"));
    lblBekle->setAlignment(Qt::AlignCenter);
    lblBekle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont f = lblBekle->font();
    f.setPixelSize(21);
    lblBekle->setFont(f);
    layout->addWidget(lblBekle);
}

void TfrmPreloader::showEvent(QShowEvent* e)
{
    QRect area;
    // mainForm_ is a QPointer, so a destroyed main form reads as null and the screen is used
    // instead. For example, a frame of 0,0 1920x1040 has centre (959,519), and this window's rect
    // centre is (89,20), so the window moves to (870,499).
    if (mainForm_ && mainForm_->isVisible())
        area = mainForm_->frameGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    // With neither a visible main form nor a screen, the area stays invalid and the window keeps
    // its current position.
    if (area.isValid())
        move(area.center() - rect().center());
    QFrame::showEvent(e);
}
