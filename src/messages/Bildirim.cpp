/*
 * Builds and shows the borderless notification dialog: either a text message on a drawn panel or a
 * picture filling the window. When it closes, it records the showing of a pop-up advertisement.
 * The opener sets the public f-fields; the first showEvent runs FormShow, which picks the layout
 * by fTip, sizes the window and centres it. resizeEvent places every child by hand, and done
 * writes the showing at most once through the company connection.
 */
#include "messages/Bildirim.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/sql/Messages.h"
#include "db/Query.h"
#include "db/Session.h"
#include "messages/KullaniciCifti.h"
#include "messages/Resim.h"
#include "messages/Yardimci.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The panel's background: a calm gradient with a light band, drawn once per size.
QPixmap arkaPlan(const QSize& boyut)
{
    // An empty size is replaced by 1×1 so the painter always has a non-empty pixmap.
    QPixmap pm(boyut.isEmpty() ? QSize(1, 1) : boyut);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(250, 250, 252));
    g.setColorAt(1, QColor(214, 224, 238));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 110));
    // The light band is an ellipse centred on the top-right corner, with half the width and height
    // as radii, so a quarter of it shows.
    p.drawEllipse(QPoint(pm.width(), 0), pm.width() / 2, pm.height() / 2);
    p.setPen(QPen(QColor(170, 30, 30), 2));
    p.setBrush(Qt::NoBrush);
    // The rectangle is inset by one pixel so the two-pixel red border lies inside the pixmap.
    p.drawRect(pm.rect().adjusted(1, 1, -1, -1));
    return pm;
}

} // namespace

TfrmBildirim::TfrmBildirim(AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmBildirim"));
    resize(400, 250);

    imgResim = new QLabel(this);
    imgResim->setObjectName(QStringLiteral("imgResim"));
    imgResim->setAlignment(Qt::AlignCenter);
    imgResim->setScaledContents(true);
    imgResim->hide();

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->hide();
    ImageForm = new QLabel(Panel2);
    ImageForm->setObjectName(QStringLiteral("ImageForm"));
    lblCompany = new QLabel(Panel2);
    lblCompany->setObjectName(QStringLiteral("lblCompany"));
    lblCompany->setFixedHeight(15);
    lblCompany->setAutoFillBackground(true);
    QPalette pal = lblCompany->palette();
    pal.setColor(QPalette::Window, QColor(200, 0, 0));
    pal.setColor(QPalette::WindowText, Qt::white);
    lblCompany->setPalette(pal);
    QFont baslik = lblCompany->font();
    baslik.setBold(true);
    lblCompany->setFont(baslik);
    lblCompany->setAlignment(Qt::AlignCenter);
    lblCompany->hide();
    lblMesaj = new QLabel(Panel2);
    lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    QFont mesaj(QStringLiteral("Calibri"));
    mesaj.setPointSize(13);
    lblMesaj->setFont(mesaj);
    lblMesaj->setAlignment(Qt::AlignCenter);
    lblMesaj->setWordWrap(true);
    lblMesaj->setFixedSize(369, 185);
    lblMesaj->setTextFormat(Qt::PlainText); // the server's text is shown as text, never as markup

    // Clicks on the children reach the window, which closes.
    for (QWidget* w : {static_cast<QWidget*>(imgResim), static_cast<QWidget*>(Panel2), static_cast<QWidget*>(ImageForm),
                       static_cast<QWidget*>(lblCompany), static_cast<QWidget*>(lblMesaj)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TfrmBildirim::showEvent(QShowEvent* e)
{
    // FormShow runs on the first show only, so the fields must be set before that; changes made
    // before a later show are not applied.
    if (!gosterildi_) {
        gosterildi_ = true;
        FormShow();
    }
    QDialog::showEvent(e);
}

void TfrmBildirim::FormShow()
{
    setWindowTitle(ctx_.Properties().Company);
    if (fTip == QLatin1String("M")) {
        Panel2->show();
        lblCompany->setText(ctx_.Properties().MesajBaslik);
        lblCompany->show();
        lblMesaj->setText(fMesaj);
    } else if (fTip == QLatin1String("R")) {
        imgResim->show();
        if (fResim.isNull()) {
            // A null picture, meaning a broken picture message, gets the fixed 408×371 window with
            // an empty label.
            resize(kBozukGenislik, kBozukYukseklik);
        } else {
            // The picture's size, kept on the screen.
            QSize boyut = fResim.size();
            const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
            if (ekran) {
                const QSize alan = ekran->availableGeometry().size();
                if (boyut.width() > alan.width() || boyut.height() > alan.height())
                    boyut = boyut.scaled(alan, Qt::KeepAspectRatio);
            }
            imgResim->setPixmap(QPixmap::fromImage(fResim));
            resize(boyut);
        }
    }
    // Centring comes after the resize because it uses the final width and height.
    ortala();
}

void TfrmBildirim::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    imgResim->setGeometry(rect());
    Panel2->setGeometry(rect());
    ImageForm->setGeometry(Panel2->rect());
    ImageForm->setPixmap(arkaPlan(Panel2->size()));
    lblCompany->setGeometry(0, 0, Panel2->width(), 15);
    // With the default 400×250 window the message lands at x = (400 − 369) / 2 = 15 and y = 15 +
    // (250 − 15 − 185) / 2 = 40, just below the 15-pixel heading.
    lblMesaj->move((Panel2->width() - lblMesaj->width()) / 2, 15 + (Panel2->height() - 15 - lblMesaj->height()) / 2);
}

void TfrmBildirim::ortala()
{
    const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    // When no screen is known, the window keeps its position.
    if (!ekran)
        return;
    const QRect alan = ekran->availableGeometry();
    move(alan.center() - QPoint(width() / 2, height() / 2));
}

void TfrmBildirim::mouseReleaseEvent(QMouseEvent* e)
{
    // Only a left-button release closes the window; the children pass clicks through, so a click
    // anywhere in the window ends here.
    if (e->button() == Qt::LeftButton)
        close();
    else
        QDialog::mouseReleaseEvent(e);
}

void TfrmBildirim::done(int r)
{
    // kapandi_ ensures the showing is written at most once however often done is called; login
    // messages ("A") write nothing.
    if (!kapandi_) {
        kapandi_ = true;
        if (fYeri == QLatin1String("P"))
            GosterimKaydet();
    }
    QDialog::done(r);
}

void TfrmBildirim::GosterimKaydet()
{
    // A showing that cannot be written is not worth bothering the user with.
    try {
        TDataListeModul* dm = ctx_.DataListeModul();
        // With no data module or a closed company connection, nothing is written and
        // GosterimKaydedildi stays false.
        if (!dm || !dm->dbSirket->isOpen())
            return;
        const TProgramUser& u = ctx_.ProgramUser();
        // "INSERT" writes a first showing; any other value runs the update statement, and each
        // statement has its own parameter names.
        if (fIslem == QLatin1String("INSERT")) {
            db::Query q(*dm->dbSirket, QString::fromUtf8(sql::messages::qryInsert));
            q.bind(QStringLiteral("reklam_id"), finckeyno);
            q.bind(QStringLiteral("terminal_no"), u.TerninalNo);
            q.bind(QStringLiteral("musteri_id"), mesajlar::GosterimSahibi(u));
            q.execute();
        } else {
            db::Query q(*dm->dbSirket, QString::fromUtf8(sql::messages::qryUpdate));
            q.bind(QStringLiteral("REKLAM_ID"), finckeyno);
            q.bind(QStringLiteral("TERMINAL_NO"), u.TerninalNo);
            q.bind(QStringLiteral("MUSTERI_ID"), mesajlar::GosterimSahibi(u));
            q.execute();
        }
        // This is reached only when the statement ran without throwing.
        kaydedildi_ = true;
    } catch (...) {
        qCWarning(lcMesajlar).noquote() << "showing of advertisement" << finckeyno
                                        << "not recorded:" << mesajlar::HataYazisi(std::current_exception());
    }
}
