/*
 * Builds a fixed message window: three pictures stacked in a 72-pixel left column, a centred
 * plain-text message, and a white 42-pixel bar that holds a copy button and Tamam. Goster sets the
 * text and chooses which picture shows; the caller then runs exec(), and Tamam accepts. The copy
 * button puts the message label's text on the clipboard.
 */
#include "ui/Uyari.h"

#include "ui/DialogResimleri.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace util {

namespace {
constexpr int kResim = 48;
}

TfrmUyari::TfrmUyari(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmUyari"));
    setWindowTitle(QStringLiteral("Uyarı"));
    setFixedSize(360, 257);
    setAutoFillBackground(true);

    // Left picture column, 72 pixels wide; only the picture of the kind is shown.
    auto picture = [this](const char* name, DialogResmi kind) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setPixmap(dialogResmi(kind, kResim));
        // Centres each picture in the column above the bar: x = (72 − 48) / 2 = 12 and y = (215 −
        // 48) / 2 = 83.
        l->setGeometry((72 - kResim) / 2, (215 - kResim) / 2, kResim, kResim);
        l->hide();
        return l;
    };
    imgOlumlu = picture("imgOlumlu", DialogResmi::Olumlu);
    imgDikkat = picture("imgDikkat", DialogResmi::Dikkat);
    imgUyari = picture("imgUyari", DialogResmi::Uyari);

    lblMesaj = new QLabel(this);
    lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    // Fills the 288 pixels to the right of the column, down to 215, where the bar begins.
    lblMesaj->setGeometry(72, 0, 288, 215);
    lblMesaj->setAlignment(Qt::AlignCenter);
    lblMesaj->setWordWrap(true);
    lblMesaj->setTextFormat(Qt::PlainText); // messages carry server and error texts, never markup
    lblMesaj->setMargin(8);
    QFont f = lblMesaj->font();
    f.setPixelSize(13);
    lblMesaj->setFont(f);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlAlt"));
    bar->setGeometry(0, 215, 360, 42);
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, Qt::white);
    bar->setPalette(pal);

    btnCopy = new QToolButton(bar);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnCopy->setGeometry(8, 8, 25, 25);
    btnCopy->setIcon(QIcon(dialogResmi(DialogResmi::Kopyala, 16)));
    btnCopy->setToolTip(QStringLiteral("Kopyala"));
    // Takes no focus, so clicking it leaves focus on Tamam and Enter still accepts.
    btnCopy->setFocusPolicy(Qt::NoFocus);
    connect(btnCopy, &QToolButton::clicked, this, &TfrmUyari::btnCopyClick);

    btnTamam = new QPushButton(QStringLiteral("Tamam"), bar);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    // 360 − 8 − 90 = 262, which leaves an 8-pixel right margin to match the copy button's left
    // one.
    btnTamam->setGeometry(360 - 8 - 90, 8, 90, 26);
    btnTamam->setDefault(true);
    btnTamam->setAutoDefault(true);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    btnTamam->setFocus();
}

void TfrmUyari::Goster(const QString& text, int kind)
{
    lblMesaj->setText(text);
    // Every call sets all three pictures, so a reused dialog never keeps the picture of an earlier
    // kind.
    imgOlumlu->setVisible(kind == 0);
    imgDikkat->setVisible(kind == 1);
    imgUyari->setVisible(kind == 2);
}

void TfrmUyari::btnCopyClick()
{
    if (QClipboard* c = QGuiApplication::clipboard())
        c->setText(lblMesaj->text());
}

} // namespace util
