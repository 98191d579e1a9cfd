/*
 * Builds the modal request and suggestion dialog and stores its note as one database row. The
 * constructor lays out a white header, the note editor and two buttons, then wires them:
 * textChanged trims the note to MesajSiniri, the event filter swallows Enter, and the send button
 * runs btnSepeteEkleClick through HataSinirinda. IstekSikayetGoster creates the dialog on the
 * stack, centres it over the parent's window and runs it with exec(), so the dialog lives only
 * until exec() returns.
 */
#include "support/IstekSikayet.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/sql/Support.h"
#include "db/Query.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace support {

TfrmIstekSikayet::TfrmIstekSikayet(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmIstekSikayet"));
    setWindowTitle(QStringLiteral("İstek Öneri Bildirimi"));
    setWindowFlags(Qt::Dialog | Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(436, 353);

    auto* pnlBaslik = new QWidget(this);
    pnlBaslik->setObjectName(QStringLiteral("pnlBaslik"));
    pnlBaslik->setAutoFillBackground(true);
    QPalette beyaz = pnlBaslik->palette();
    beyaz.setColor(QPalette::Window, Qt::white);
    pnlBaslik->setPalette(beyaz);
    lblBaslik = new QLabel(QStringLiteral("İstek ve önerinizi bu ekranla bize ulaştırabilirsiniz..."), pnlBaslik);
    lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    lblBaslik->setWordWrap(true);
    QFont f = lblBaslik->font();
    f.setPixelSize(16);
    lblBaslik->setFont(f);
    QPalette bordo = lblBaslik->palette();
    bordo.setColor(QPalette::WindowText, QColor(128, 0, 0));
    lblBaslik->setPalette(bordo);
    auto* baslikDuzen = new QVBoxLayout(pnlBaslik);
    baslikDuzen->setContentsMargins(10, 12, 10, 12);
    baslikDuzen->addWidget(lblBaslik);

    memNote = new QPlainTextEdit(this);
    memNote->setObjectName(QStringLiteral("memNote"));
    QFont nf = memNote->font();
    nf.setPixelSize(13);
    memNote->setFont(nf);
    // The dialog filters the editor's own key events, which is how eventFilter can drop Enter
    // before the editor sees it.
    memNote->installEventFilter(this);
    connect(memNote, &QPlainTextEdit::textChanged, this, &TfrmIstekSikayet::siniriUygula);

    btnSepeteEkle = new QPushButton(QStringLiteral("Gönder"), this);
    btnSepeteEkle->setObjectName(QStringLiteral("btnSepeteEkle"));
    // Neither button becomes a default button, so Enter does not press them.
    btnSepeteEkle->setAutoDefault(false);
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    btnIptal->setAutoDefault(false);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(btnSepeteEkle);
    alt->addWidget(btnIptal);

    auto* kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 8);
    kok->addWidget(pnlBaslik);
    auto* orta = new QVBoxLayout;
    orta->setContentsMargins(8, 0, 8, 0);
    orta->addWidget(memNote, 1);
    orta->addLayout(alt);
    kok->addLayout(orta, 1);

    // The handler runs inside HataSinirinda. An exception from the insert leaves
    // btnSepeteEkleClick before accept(), so the dialog stays open with the text.
    connect(btnSepeteEkle, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnSepeteEkleClick(); }); });
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmIstekSikayet::eventFilter(QObject* watched, QEvent* event)
{
    // The note is one paragraph: Enter adds nothing.
    if (watched == memNote && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmIstekSikayet::siniriUygula()
{
    const QString text = memNote->toPlainText();
    if (text.size() <= MesajSiniri)
        return;
    // Blocking signals keeps setPlainText from re-entering this slot. For example, a pasted
    // 1200-character text is cut to its first 1000 UTF-16 units, and moveCursor puts the caret
    // back at the end of the kept text.
    QSignalBlocker b(memNote);
    memNote->setPlainText(text.left(MesajSiniri));
    memNote->moveCursor(QTextCursor::End);
}

void TfrmIstekSikayet::btnSepeteEkleClick()
{
    const QString note = memNote->toPlainText();
    // A note of only spaces counts as empty: the message is shown and the window stays open. The
    // stored note is the untrimmed text.
    if (note.trimmed().isEmpty()) {
        ctx_.MesajGoster(QStringLiteral("Mesaj Boş geçilemez"), 1);
        return;
    }
    const TProgramUser& u = ctx_.ProgramUser();
    TDataListeModul* dm = ctx_.DataListeModul();
    // Without a data module nothing is stored, and the dialog stays open without a message.
    if (!dm)
        return;
    db::Query q(*dm->dbSirket, QString::fromUtf8(sql::support::IstekSikayetEkle));
    q.bind(QStringLiteral("CARIKOD"), u.CariKodu);
    // KAYITID is the salesperson code when Plasiyermi is exactly "E"; otherwise it is the customer
    // code again.
    q.bind(QStringLiteral("KAYITID"), u.Plasiyermi == QLatin1String("E") ? u.PlasiyerKodu : u.CariKodu);
    q.bind(QStringLiteral("MESSAGE"), note);
    q.execute();
    // accept() runs only after execute() returns, so only a stored note closes the dialog.
    accept();
}

void IstekSikayetGoster(AppContext& ctx, QWidget* parent)
{
    TfrmIstekSikayet frm(ctx, parent);
    // Centring uses the parent's top-level frame. With a 900×600 frame at (100,100) the centre is
    // (550,400), and the 436×353 dialog moves to (332,224).
    if (parent) {
        const QRect r = parent->window()->frameGeometry();
        frm.move(r.center() - QPoint(frm.width() / 2, frm.height() / 2));
    }
    frm.exec();
}

} // namespace support
