/*
 * Builds a modal tool dialog showing the current program user's customer title, address, city and
 * district, and telephone as read-only line edits in a form, each next to a bold label. The values
 * are copied from ctx.ProgramUser() once, in the constructor.
 */
#include "basket/MusteriBilgi.h"

#include "core/AppContext.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TfrmMusteriBilgi::TfrmMusteriBilgi(AppContext& ctx, QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmMusteriBilgi"));
    setWindowTitle(QStringLiteral("Müşteri Bilgileri"));
    setModal(true);
    const TProgramUser& u = ctx.ProgramUser();

    auto* form = new QFormLayout(this);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Makes one label and box pair and returns the box, which fills the public field. The object
    // name is taken from ad, so the box can be found by name.
    auto satir = [&](const char* ad, const QString& baslik, const QString& deger) {
        auto* etiket = new QLabel(baslik, this);
        QFont bf = etiket->font();
        bf.setBold(true);
        etiket->setFont(bf);
        auto* kutu = new QLineEdit(deger, this);
        kutu->setObjectName(QString::fromLatin1(ad));
        kutu->setReadOnly(true);
        kutu->setAlignment(Qt::AlignCenter);
        QFont kf = kutu->font();
        kf.setPixelSize(19);
        kutu->setFont(kf);
        kutu->setMinimumWidth(420);
        // Moves the cursor to the start so a value longer than the box shows its beginning rather
        // than its end.
        kutu->setCursorPosition(0);
        form->addRow(etiket, kutu);
        return kutu;
    };
    edtUnvan = satir("edtUnvan", QStringLiteral("Müşteri Ünvanı"), u.Cariisim);
    edtAdres = satir("edtAdres", QStringLiteral("Müşteri Adresi"), u.CariAdres);
    edtIlIlce = satir("edtIlIlce", QStringLiteral("İl / İlçe"), u.CariIl + QStringLiteral(" / ") + u.CariIlce);
    edtTelefon = satir("edtTelefon", QStringLiteral("Telefon"), u.CariTel);
    // Centering is done only when there is a parent. adjustSize runs first so rect() has the final
    // size, and the dialog is centered on the parent's top-level window rather than on the parent
    // widget itself.
    if (parent) {
        adjustSize();
        const QWidget* ana = parent->window();
        move(ana->geometry().center() - rect().center());
    }
}
