/*
 * Builds a fixed-size confirmation window with a picture, a word-wrapped plain-text question and
 * two buttons that end the dialog through done() with Evet (6) or Hayir (7). Goster only sets the
 * question; the caller runs exec() and compares its result.
 */
#include "ui/Sorgu.h"

#include "ui/DialogResimleri.h"

#include <QLabel>
#include <QPushButton>

namespace util {

TfrmSorgu::TfrmSorgu(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSorgu"));
    setWindowTitle(QStringLiteral("Onay"));
    setFixedSize(326, 220);

    imgSorgu = new QLabel(this);
    imgSorgu->setObjectName(QStringLiteral("imgSorgu"));
    imgSorgu->setPixmap(dialogResmi(DialogResmi::Sorgu, 48));
    imgSorgu->setGeometry(14, 58, 48, 48);

    lblMesaj = new QLabel(this);
    lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    lblMesaj->setGeometry(74, 8, 240, 156);
    lblMesaj->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblMesaj->setWordWrap(true);
    lblMesaj->setTextFormat(Qt::PlainText);
    QFont f = lblMesaj->font();
    f.setPixelSize(15);
    lblMesaj->setFont(f);

    btnEvet = new QPushButton(QStringLiteral("Evet"), this);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    // Both 90-pixel buttons sit around the centre at 163: Evet spans 68 to 158 and Hayır spans 168
    // to 258, leaving a 10-pixel gap.
    btnEvet->setGeometry(326 / 2 - 95, 176, 90, 28);
    btnEvet->setDefault(true);
    btnEvet->setAutoDefault(true);
    connect(btnEvet, &QPushButton::clicked, this, [this] { done(Evet); });

    // Cancel button: Escape and the close box answer "no" as well.
    btnHayir = new QPushButton(QStringLiteral("Hayır"), this);
    btnHayir->setObjectName(QStringLiteral("btnHayir"));
    btnHayir->setGeometry(326 / 2 + 5, 176, 90, 28);
    // Not auto-default, so Enter keeps pressing the default Evet even while Hayır has focus.
    btnHayir->setAutoDefault(false);
    connect(btnHayir, &QPushButton::clicked, this, [this] { done(Hayir); });
    btnEvet->setFocus();
}

void TfrmSorgu::Goster(const QString& text) { lblMesaj->setText(text); }

} // namespace util
