/*
 * Builds the modal About dialog: a centred, word-wrapped rich-text label with the program version,
 * then the company and firm title when given, above a default OK button that accepts the dialog.
 */
#include "app/About.h"

#include "core/util/Versiyon.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAbout::TfrmAbout(const QString& company, const QString& firmaUnvan, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Hakkında"));
    setModal(true);
    lblBilgi = new QLabel(this);
    lblBilgi->setObjectName(QStringLiteral("lblBilgi"));
    lblBilgi->setAlignment(Qt::AlignCenter);
    lblBilgi->setTextFormat(Qt::RichText);
    lblBilgi->setWordWrap(true);
    QString text = QStringLiteral("<h3>QOR Yazılım</h3><p>Sipariş Otomasyonu</p><p>Versiyon: %1</p>")
                       .arg(util::ProgramVersiyonu());
    // Both names are HTML-escaped because the label renders rich text, so "<" or "&" in a name
    // shows literally.
    if (!company.isEmpty())
        text += QStringLiteral("<p><b>%1</b></p>").arg(company.toHtmlEscaped());
    if (!firmaUnvan.isEmpty())
        text += QStringLiteral("<p>%1</p>").arg(firmaUnvan.toHtmlEscaped());
    lblBilgi->setText(text);

    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblBilgi);
    layout->addWidget(btnTamam, 0, Qt::AlignCenter);
    // The size is fixed, so long titles wrap inside the label instead of enlarging the dialog.
    setFixedSize(360, 240);
}
