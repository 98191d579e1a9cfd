/*
 * Shows every stored picture of one product in a modal tool window, one tab per picture, and lets
 * the user step through the caller's grid rows. TGridResimListesi moves a grid view's focus in its
 * displayed order and reads the code and name fields of the focused row. TfrmResim asks it for the
 * next or prior row, puts the code and name into its read-only edits and reloads the pictures for
 * that code. Each picture goes into a TResimKutusu, which decodes the bytes by the stored
 * extension and redraws, fitted or natural, on every resize, click or GIF frame.
 */
#include "search/Resim.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/sql/StockInfo.h"
#include "core/util/UtilError.h"
#include "db/Query.h"
#include "db/Session.h"
#include "ui/Grid.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

// ---------------------------------------------------------------------------------------------
// The caller's list

TGridResimListesi::TGridResimListesi(liste::GridView* view, QString kodAlani, QString adAlani)
    : view_(view), kod_(std::move(kodAlani)), ad_(std::move(adAlani))
{
}

// The focused row is a source row: it is turned into its displayed position, moved, clamped and
// turned back. With 5 rows shown and focus on displayed row 4, Sonraki clamps 5 to 4 and stays
// put. With no focus the start is row 0, so Sonraki lands on displayed row 1.
void TGridResimListesi::git(int adim)
{
    // view_ is a QPointer, so if the grid is destroyed while the window is open, every step does
    // nothing.
    if (!view_ || view_->rowCount() == 0)
        return;
    const int at = view_->focusedRow() < 0 ? 0 : view_->viewRowOf(view_->focusedRow());
    const int hedef = std::clamp(at + adim, 0, view_->rowCount() - 1);
    view_->setFocusedRow(view_->sourceRowOf(hedef));
}

void TGridResimListesi::Onceki() { git(-1); }
void TGridResimListesi::Sonraki() { git(1); }

QString TGridResimListesi::StokKodu() const
{
    return view_ && view_->focusedRow() >= 0 ? view_->value(view_->focusedRow(), kod_).toString() : QString();
}

QString TGridResimListesi::StokAdi() const
{
    return view_ && view_->focusedRow() >= 0 ? view_->value(view_->focusedRow(), ad_).toString() : QString();
}

// ---------------------------------------------------------------------------------------------
// One picture

TResimKutusu::TResimKutusu(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setMinimumSize(1, 1);
    // The Ignored size policy keeps a large pixmap from enlarging the label, so the page decides
    // the size the picture is fitted to.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setContextMenuPolicy(Qt::NoContextMenu); // no menu of its own
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

bool TResimKutusu::Yukle(const QString& uzanti, const QByteArray& bytes)
{
    // A server with a Turkish collation upper-cases "gif" to "GİF": the dotted capital counts as I.
    QString u = uzanti.trimmed().toUpper();
    u.replace(QChar(0x130), QLatin1Char('I'));
    if (u == QLatin1String("GIF")) {
        gifBytes_ = bytes;
        // The QMovie reads from this buffer while it plays, so the bytes are held in the gifBytes_
        // member instead of in the caller's array.
        auto* buffer = new QBuffer(&gifBytes_, this);
        buffer->open(QIODevice::ReadOnly);
        auto* m = new QMovie(buffer, QByteArrayLiteral("gif"), this);
        // The first frame is decoded up front, so bad bytes fail here with false instead of
        // leaving a movie that shows nothing.
        if (!m->isValid() || m->frameCount() == 0 || !m->jumpToFrame(0) || m->currentImage().isNull()) {
            delete m;
            return false;
        }
        m->setCacheMode(QMovie::CacheAll);
        movie_ = m;
        connect(m, &QMovie::frameChanged, this, [this] { ciz(); });
        m->start();
        ciz();
        return true;
    }
    const char* bicim = u == QLatin1String("BMP") ? "BMP" : u == QLatin1String("JPG") ? "JPEG"
                      : u == QLatin1String("PNG") ? "PNG" : nullptr;
    if (!bicim)
        return true; // an extension the window does not show: an empty page
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, bicim);
    // The extension alone picks the decoder: bytes whose real format differs from the one the
    // stored extension names do not decode, and Yukle returns false.
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        return false;
    resim_ = QPixmap::fromImage(image);
    ciz();
    return true;
}

QSize TResimKutusu::dogalBoyut() const
{
    if (movie_)
        return movie_->currentImage().size();
    return resim_.size();
}

void TResimKutusu::setSigdir(bool sigdir)
{
    sigdir_ = sigdir;
    ciz();
}

void TResimKutusu::ciz()
{
    QPixmap p = movie_ ? QPixmap::fromImage(movie_->currentImage()) : resim_;
    if (p.isNull()) {
        clear();
        return;
    }
    // The width and height checks skip scaling while the box is still at its 1×1 minimum before
    // layout. Without sigdir_ the pixmap is set at its natural size.
    if (sigdir_ && width() > 1 && height() > 1)
        p = p.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(p);
}

void TResimKutusu::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    // Only a left-button release inside the box toggles; a press dragged off the box and released
    // outside does nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        setSigdir(!sigdir_);
        Q_EMIT tiklandi();
    }
}

void TResimKutusu::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    ciz();
}

// ---------------------------------------------------------------------------------------------
// The window

TfrmResim::TfrmResim(AppContext& ctx, QWidget* parent) : QDialog(parent, Qt::Tool), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmResim"));
    setWindowTitle(QStringLiteral("Stok Resim"));
    setModal(true);
    resize(640, 600);

    edtStokKodu = new QLineEdit(this);
    edtStokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    edtStokKodu->setReadOnly(true);
    mmIsim = new QPlainTextEdit(this);
    mmIsim->setObjectName(QStringLiteral("mmIsim"));
    mmIsim->setReadOnly(true);
    mmIsim->setFixedHeight(44);
    pgcResim = new QTabWidget(this);
    pgcResim->setObjectName(QStringLiteral("pgcResim"));

    pnlAlt = new QWidget(this);
    pnlAlt->setObjectName(QStringLiteral("pnlAlt"));
    // The bottom panel shows a move cursor because eventFilter drags the window by it; the buttons
    // get the arrow cursor back below.
    pnlAlt->setCursor(Qt::SizeAllCursor);
    pnlAlt->installEventFilter(this);
    btnGeri = new QPushButton(QStringLiteral("Geri"), pnlAlt);
    btnGeri->setObjectName(QStringLiteral("btnGeri"));
    btnIleri = new QPushButton(QStringLiteral("İleri"), pnlAlt);
    btnIleri->setObjectName(QStringLiteral("btnIleri"));
    btnTamam = new QPushButton(QStringLiteral("Tamam"), pnlAlt);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    for (QPushButton* b : {btnGeri, btnIleri, btnTamam})
        b->setCursor(Qt::ArrowCursor);
    auto* alt = new QHBoxLayout(pnlAlt);
    alt->addWidget(btnGeri);
    alt->addWidget(btnIleri);
    alt->addStretch(1);
    alt->addWidget(btnTamam);

    auto* ust = new QHBoxLayout;
    ust->addWidget(edtStokKodu, 1);
    ust->addWidget(mmIsim, 3);
    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(pgcResim, 1);
    l->addWidget(pnlAlt);

    connect(btnGeri, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnGeriClick(); }); });
    connect(btnIleri, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnIleriClick(); }); });
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmResim::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // FormShow runs on the first show only. It also sets gosterildi_, so calling FormShow directly
    // before showing keeps the show from loading the pictures twice.
    if (gosterildi_)
        return;
    gosterildi_ = true;
    HataSinirinda(this, [this] { FormShow(); });
}

void TfrmResim::FormShow()
{
    gosterildi_ = true;
    btnGeri->setEnabled(fquery != nullptr);
    btnIleri->setEnabled(fquery != nullptr);
    edtStokKodu->setText(sStok);
    mmIsim->setPlainText(sIsim);
    ResimleriYukle();
}

void TfrmResim::SayfalariTemizle()
{
    while (pgcResim->count() > 0) {
        QWidget* p = pgcResim->widget(0);
        // removeTab does not delete the page widget, so each page is deleted here after it leaves
        // the tab widget.
        pgcResim->removeTab(0);
        delete p;
    }
}

void TfrmResim::ResimleriYukle()
{
    SayfalariTemizle();
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::stockinfo::StokResimleri));
    // The code is read from the edit, so edtStokKodu must already hold it before this runs, as
    // FormShow and Adim ensure.
    q.bind(QStringLiteral("KOD"), edtStokKodu->text());
    db::RowSet r = q.open();
    int n = 0;
    // Its destructor runs both when the loop ends and when a bad picture throws, so in either case
    // the first page, if there is one, becomes current.
    struct IlkSayfa {
        QTabWidget* t;
        ~IlkSayfa()
        {
            if (t->count() > 0)
                t->setCurrentIndex(0);
        }
    } ilk{pgcResim};
    for (bool ok = r.first(); ok; ok = r.next()) {
        ++n;
        auto* sayfa = new QWidget;
        sayfa->setObjectName(QStringLiteral("Page%1").arg(n));
        auto* l = new QVBoxLayout(sayfa);
        l->setContentsMargins(0, 0, 0, 0);
        auto* resim = new TResimKutusu(sayfa);
        resim->setObjectName(QStringLiteral("Image%1").arg(n));
        l->addWidget(resim);
        const QString uzanti = r.asString(QStringLiteral("UZANTI"));
        if (!resim->Yukle(uzanti, r.field(QStringLiteral("BILGI")).toByteArray())) {
            // The failing page is deleted before the throw, so only pages that decoded stay. Its
            // number n counts from 1, as the tab titles do.
            delete sayfa;
            throw util::UtilError(QStringLiteral("Resim %1 açılamadı: %2 dosyası bozuk ya da tanınmıyor.").arg(n).arg(uzanti));
        }
        pgcResim->addTab(sayfa, QStringLiteral("Resim %1").arg(n));
    }
}

int TfrmResim::SayfaSayisi() const { return pgcResim->count(); }

TResimKutusu* TfrmResim::Resim(int index) const
{
    QWidget* p = pgcResim->widget(index);
    // QTabWidget::widget gives null for an index out of range, so an invalid index returns null
    // here.
    return p ? p->findChild<TResimKutusu*>() : nullptr;
}

void TfrmResim::Adim(bool ileri)
{
    if (!fquery)
        return;
    // Pages are cleared before the step. At either end of the list the same row stays focused and
    // its pictures are loaded again.
    SayfalariTemizle();
    if (ileri)
        fquery->Sonraki();
    else
        fquery->Onceki();
    sStok = fquery->StokKodu();
    sIsim = fquery->StokAdi();
    edtStokKodu->setText(sStok);
    mmIsim->setPlainText(sIsim);
    ResimleriYukle();
}

void TfrmResim::btnGeriClick() { Adim(false); }
void TfrmResim::btnIleriClick() { Adim(true); }

bool TfrmResim::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pnlAlt) {
        // the window is dragged by its bottom panel
        auto* m = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (m->button() == Qt::LeftButton) {
                surukleniyor_ = true;
                // surukle_ is the cursor's offset from the window's top-left corner, so each move
                // keeps the grabbed point under the cursor.
                surukle_ = m->globalPosition().toPoint() - frameGeometry().topLeft();
                // Left presses and drag moves are consumed so the panel itself does not handle
                // them; the release only ends the drag and passes on.
                return true;
            }
            break;
        case QEvent::MouseMove:
            if (surukleniyor_) {
                move(m->globalPosition().toPoint() - surukle_);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            surukleniyor_ = false;
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
