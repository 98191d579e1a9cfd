/*
 * TBannerAlani owns the top banner panel (two pictures and arrows), the footer strip, and three
 * series: Sol, Sag and Alt. Each series has a table, a timer, a picture box and at most one loader
 * thread. Each timer tick moves its series to the next row. The first tick, and each tick where
 * the counter reaches the repeat limit, stops the timer, unbinds the series and starts a loader
 * thread to refill the table. The thread's finished event rebinds the series, shows the first row
 * and restarts the timer. Double-clicks call the search or link actions in islemler_, and Durdur
 * stops everything; the destructor calls it.
 */
#include "messages/BannerAlani.h"

#include "core/AppContext.h"
#include "core/HataBildirimi.h"
#include "messages/Resim.h"
#include "messages/Yardimci.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

namespace mesajlar {

namespace {

// The timers' interval of the window's design, used when the server gives no usable one (a zero
// interval would tick without pause and reload the series again and again).
constexpr int kVarsayilanAralik = 18000;

// Design size of one banner picture. The panel hint is two pictures, a 4-pixel gap and 70 pixels
// for the arrows: 2*345+4+70 = 764 wide.
constexpr int kBannerGenislik = 345;
constexpr int kBannerYukseklik = 152;
constexpr int kFooterYukseklik = 54;
constexpr const char* kIpucu = "Detaylar için çift tıklayınız..";

QToolButton* okDugmesi(const char* name, Qt::ArrowType yon, const char* ipucu, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setArrowType(yon);
    b->setToolTip(QString::fromUtf8(ipucu));
    b->setAutoRaise(true);
    b->setFixedSize(22, 22);
    return b;
}

// The top banner area: its two pictures side by side and the arrows. In a layout it asks for the
// pictures' full size and gives up height when the screen is short (the pictures keep their
// proportions); resized by hand it takes any size.
class TBannerPaneli : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {2 * kBannerGenislik + 4 + 70, kBannerYukseklik}; }
    // Minimum height 152*5/8 = 95, so on a short screen the panel can shrink to 95 pixels.
    QSize minimumSizeHint() const override { return {2 * kBannerGenislik + 4 + 70, kBannerYukseklik * 5 / 8}; }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        // Height is capped at the design height and width keeps the ratio. Example: h = 95 gives w
        // = 95*345/152 = 215, with the boxes at x = 0 and x = 219.
        const int h = qMin(height(), kBannerYukseklik);
        const int w = h * kBannerGenislik / kBannerYukseklik;
        const auto kutular = findChildren<TBannerResmi*>(QString(), Qt::FindDirectChildrenOnly);
        for (int i = 0; i < kutular.size(); ++i)
            kutular[i]->setGeometry(i * (w + 4), 0, w, h);
        for (QToolButton* b : findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
            b->move(b->x(), (h - b->height()) / 2);
    }
};

} // namespace

// ---- picture box -----------------------------------------------------------------------------

TBannerResmi::TBannerResmi(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    setToolTip(QString::fromUtf8(kIpucu));
    setAlignment(Qt::AlignCenter);
    setMinimumSize(1, 1);
    // Ignored policy, so the pixmap never dictates the label's size; the parent's geometry does.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void TBannerResmi::setResim(const QImage& resim)
{
    resim_ = resim;
    // The original image is kept, so each resize scales from full resolution rather than from an
    // already scaled pixmap.
    yerlestir();
}

void TBannerResmi::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Only a left double-click signals; the base handler still runs for every button.
    if (e->button() == Qt::LeftButton)
        Q_EMIT ciftTiklandi();
    QLabel::mouseDoubleClickEvent(e);
}

void TBannerResmi::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    yerlestir();
}

void TBannerResmi::yerlestir()
{
    if (resim_.isNull()) {
        clear();
        return;
    }
    // Scaled to fit inside the box with its proportions kept; the center alignment places any
    // spare space on both sides.
    setPixmap(QPixmap::fromImage(resim_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// ---- the area --------------------------------------------------------------------------------

TBannerAlani::TBannerAlani(AppContext& ctx, QTimer* tmrBannerLeft, QTimer* tmrBannerRight, QTimer* tmrFooter,
                           TBannerIslemleri islemler, QWidget* ustPencere)
    : QObject(ustPencere), ctx_(ctx), islemler_(std::move(islemler))
{
    setObjectName(QStringLiteral("BannerAlani"));
    memBannerLeft = std::make_shared<TBannerTablosu>(QStringLiteral("memBannerLeft"), false);
    memBannerRight = std::make_shared<TBannerTablosu>(QStringLiteral("memBannerRight"), false);
    memFooterData = std::make_shared<TBannerTablosu>(QStringLiteral("memFooterData"), true);

    // Top banner area: two pictures side by side, the arrows at its right edge (FormResize keeps
    // them there).
    pnlBanner = new TBannerPaneli(ustPencere);
    pnlBanner->setObjectName(QStringLiteral("pnlBanner"));
    pnlBanner->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    // Sized to the hint before the arrows are placed, so width()-64 and width()-40 give x = 700
    // and x = 724 on the 764-wide panel.
    pnlBanner->resize(pnlBanner->sizeHint());
    imgLeftBanner = new TBannerResmi(QStringLiteral("imgLeftBanner"), pnlBanner);
    imgLeftBanner->setGeometry(0, 0, kBannerGenislik, kBannerYukseklik);
    imgRightBanner = new TBannerResmi(QStringLiteral("imgRightBanner"), pnlBanner);
    imgRightBanner->setGeometry(kBannerGenislik + 4, 0, kBannerGenislik, kBannerYukseklik);
    btnPrior = okDugmesi("btnPrior", Qt::LeftArrow, "Geri", pnlBanner);
    btnNext = okDugmesi("btnNext", Qt::RightArrow, "İleri", pnlBanner);
    btnPrior->move(pnlBanner->width() - 64, (kBannerYukseklik - 22) / 2);
    btnNext->move(pnlBanner->width() - 40, (kBannerYukseklik - 22) / 2);
    // Both panels stay hidden until BannerGoster or FooterGoster shows them.
    pnlBanner->hide();

    // Footer strip: the picture fills the panel.
    pnlFooter = new QWidget(ustPencere);
    pnlFooter->setObjectName(QStringLiteral("pnlFooter"));
    pnlFooter->setFixedHeight(kFooterYukseklik);
    auto* fl = new QHBoxLayout(pnlFooter);
    fl->setContentsMargins(0, 0, 0, 0);
    imgFooter = new TBannerResmi(QStringLiteral("imgFooter"), pnlFooter);
    fl->addWidget(imgFooter);
    // The footer arrows are children of the picture itself, at its left edge.
    btnFooterPrior = okDugmesi("btnFooterPrior", Qt::LeftArrow, "Geri", imgFooter);
    btnFooterNext = okDugmesi("btnFooterNext", Qt::RightArrow, "İleri", imgFooter);
    btnFooterPrior->move(0, (kFooterYukseklik - 22) / 2);
    btnFooterNext->move(24, (kFooterYukseklik - 22) / 2);
    pnlFooter->hide();

    // Per series: the name handed to the loader ("L"/"R"/"F"), the error-message prefix, the
    // table, the timer and the picture box.
    seri_[Sol] = {QStringLiteral("L"), QStringLiteral("Hata L: "), memBannerLeft, tmrBannerLeft, imgLeftBanner};
    seri_[Sag] = {QStringLiteral("R"), QStringLiteral("Hata R: "), memBannerRight, tmrBannerRight, imgRightBanner};
    seri_[Alt] = {QStringLiteral("F"), QStringLiteral("Hata : "), memFooterData, tmrFooter, imgFooter};

    // Wraps a member handler so it runs inside HataSinirinda; only the double-click handlers use
    // it, while zamanlayiciTik has its own catch.
    auto sinirda = [this](void (TBannerAlani::*f)()) {
        return [this, f] { HataSinirinda(this, [this, f] { (this->*f)(); }); };
    };
    connect(tmrBannerLeft, &QTimer::timeout, this, &TBannerAlani::tmrBannerLeftTimer);
    connect(tmrBannerRight, &QTimer::timeout, this, &TBannerAlani::tmrBannerRightTimer);
    connect(tmrFooter, &QTimer::timeout, this, &TBannerAlani::tmrFooterTimer);
    connect(imgLeftBanner, &TBannerResmi::ciftTiklandi, this, sinirda(&TBannerAlani::imgLeftBannerDblClick));
    connect(imgRightBanner, &TBannerResmi::ciftTiklandi, this, sinirda(&TBannerAlani::imgRightBannerDblClick));
    connect(imgFooter, &TBannerResmi::ciftTiklandi, this, sinirda(&TBannerAlani::imgFooterDblClick));
    connect(btnNext, &QToolButton::clicked, this, &TBannerAlani::btnNextClick);
    connect(btnPrior, &QToolButton::clicked, this, &TBannerAlani::btnPriorClick);
    connect(btnFooterNext, &QToolButton::clicked, this, &TBannerAlani::btnFooterNextClick);
    connect(btnFooterPrior, &QToolButton::clicked, this, &TBannerAlani::btnFooterPriorClick);
}

TBannerAlani::~TBannerAlani()
{
    Durdur();
}

// Returns a reference into the shared properties, so yuklemeBitti can raise the limit in place.
int& TBannerAlani::tekrarSiniri(Seri s) const
{
    TProperties& p = ctx_.Properties();
    switch (s) {
    case Sol: return p.BannerLeftTekrar;
    case Sag: return p.BannerRightTekrar;
    default: return p.FootherTekrar;
    }
}

const TBannerSatiri* TBannerAlani::Gosterilen(Seri s) const
{
    // While a series is loading (unbound), no row is exposed, even if the table has one.
    return seri_[s].bagli ? seri_[s].tablo->Current() : nullptr;
}

// ---- rotation --------------------------------------------------------------------------------

void TBannerAlani::tmrBannerLeftTimer() { zamanlayiciTik(Sol); }
void TBannerAlani::tmrBannerRightTimer() { zamanlayiciTik(Sag); }
void TBannerAlani::tmrFooterTimer() { zamanlayiciTik(Alt); }

void TBannerAlani::zamanlayiciTik(Seri s)
{
    SeriDurumu& d = seri_[s];
    // Ticks after Durdur, or while a loader owns the table, are ignored.
    if (durduruldu_ || d.yukleyici)
        return;
    try {
        // The first tick finds the table inactive and only starts a load; rows appear when it
        // ends.
        if (!d.tablo->Active()) { // first tick
            yuklemeyiBaslat(s);
            d.sayac = 1;
            return;
        }
        d.tablo->Next();
        ++d.sayac;
        goster(s);
        // Example with a limit of 5: after a load, row 1 shows with sayac = 1. Ticks then show
        // rows 2 to 5 with sayac 2 to 5, and the tick that shows row 5 also starts a reload.
        if (d.sayac == tekrarSiniri(s)) {
            yuklemeyiBaslat(s);
            d.sayac = 1;
        }
    } catch (...) {
        ctx_.MesajGoster(d.hataOneki + HataYazisi(std::current_exception()), 1);
    }
}

void TBannerAlani::yuklemeyiBaslat(Seri s)
{
    SeriDurumu& d = seri_[s];
    // The timer stays stopped for the whole load; yuklemeBitti restarts it.
    d.zamanlayici->stop();
    d.bagli = false; // from here on the loader owns the table
    if (s == Alt)
        FooterYukle();
    else
        BannerYukle(d.ad, d.tablo);
}

void TBannerAlani::BannerYukle(const QString& bannerLR, const std::shared_ptr<TBannerTablosu>& tablo)
{
    // Any name other than "R" is treated as the left series.
    const Seri s = bannerLR == QLatin1String("R") ? Sag : Sol;
    // Without providers in islemler_, the loader gets an empty connection string and a null
    // environment.
    auto* t = new TBannerThread(islemler_.baglanti ? islemler_.baglanti() : QString(),
                                islemler_.ortam ? islemler_.ortam() : nullptr, bannerLR, tablo);
    seri_[s].yukleyici = t;
    // The thread's finished signal is emitted from the loader thread, so it reaches this object as
    // a queued call on its own thread.
    connect(t, &QThread::finished, this, s == Sol ? &TBannerAlani::ThreadLeftTerminated
                                                  : &TBannerAlani::ThreadRightTerminated);
    t->start(QThread::InheritPriority);
}

void TBannerAlani::FooterYukle()
{
    auto* t = new TFooterThread(islemler_.baglanti ? islemler_.baglanti() : QString(),
                                islemler_.ortam ? islemler_.ortam() : nullptr, memFooterData);
    seri_[Alt].yukleyici = t;
    connect(t, &QThread::finished, this, &TBannerAlani::FooterThreadTerminated);
    t->start(QThread::InheritPriority);
}

void TBannerAlani::ThreadLeftTerminated() { yuklemeBitti(Sol); }
void TBannerAlani::ThreadRightTerminated() { yuklemeBitti(Sag); }
void TBannerAlani::FooterThreadTerminated() { yuklemeBitti(Alt); }

void TBannerAlani::yuklemeBitti(Seri s)
{
    SeriDurumu& d = seri_[s];
    if (TResimYukleyici* t = d.yukleyici) {
        // The wait returns at once, since the thread has finished; it orders the thread's last
        // writes before the reads below.
        t->wait(); // finished already; makes its last writes visible here
        t->deleteLater();
    }
    d.yukleyici = nullptr;
    // A finished event already queued before Durdur leaves the series unbound and the timer
    // stopped.
    if (durduruldu_)
        return;
    d.bagli = true;
    // A series of four banners or fewer is fetched again only every thousand ticks.
    if (d.tablo->RecordCount() <= 4)
        tekrarSiniri(s) = 1000;
    d.tablo->First();
    goster(s);
    // A zero or negative interval is replaced with the design value before starting.
    if (d.zamanlayici->interval() <= 0)
        d.zamanlayici->setInterval(kVarsayilanAralik);
    d.zamanlayici->start();
    Q_EMIT yuklendi(int(s));
}

void TBannerAlani::goster(Seri s)
{
    SeriDurumu& d = seri_[s];
    if (!d.bagli)
        return;
    const TBannerSatiri* satir = d.tablo->Current();
    // No current row clears the box. Otherwise the RESIM data is decoded with a label made of the
    // table name and row key, such as "memBannerLeft 17".
    d.kutu->setResim(satir ? ResimCoz(satir->RESIM, QStringLiteral("%1 %2").arg(d.tablo->ad()).arg(satir->INCKEYNO))
                           : QImage());
}

// ---- double-click ----------------------------------------------------------------------------

void TBannerAlani::imgLeftBannerDblClick() { ciftTik(Sol); }
void TBannerAlani::imgRightBannerDblClick() { ciftTik(Sag); }
void TBannerAlani::imgFooterDblClick() { ciftTik(Alt); }

void TBannerAlani::ciftTik(Seri s)
{
    SeriDurumu& d = seri_[s];
    const TBannerSatiri* satir = Gosterilen(s);
    if (!satir || durduruldu_)
        return; // nothing on show, or the series is loading (its end event starts the timer)
    // Copied before calling out, so the actions work on fixed values whatever happens to the table
    // meanwhile.
    const TBannerSatiri banner = *satir;
    d.zamanlayici->stop();
    // The guard restarts the timer on every way out of this scope, including an exception from Ara
    // or LinkAc, so the rotation always resumes with a full interval.
    struct Yeniden {
        QTimer* t;
        ~Yeniden() { t->start(); }
    } yeniden{d.zamanlayici};
    // "A" with a search text or brand runs the search, and "W" with a link opens it cut to 299
    // characters. Any other value only pauses and restarts the timer.
    if (banner.ISLINK == QLatin1String("A") && (!banner.ARAMATEXT.isEmpty() || !banner.MARKA.isEmpty())) {
        if (islemler_.Ara)
            islemler_.Ara(banner.ARAMATEXT, banner.MARKA);
    } else if (banner.ISLINK == QLatin1String("W") && !banner.LINK.isEmpty()) {
        if (islemler_.LinkAc)
            islemler_.LinkAc(banner.LINK.left(299));
    }
}

// ---- navigation ------------------------------------------------------------------------------

void TBannerAlani::btnNextClick()
{
    // Both top series move together, and only when both are bound and active, so the pair never
    // gets out of step.
    if (!seri_[Sol].bagli || !seri_[Sag].bagli || !memBannerLeft->Active() || !memBannerRight->Active())
        return;
    memBannerLeft->Next();
    memBannerRight->Next();
    goster(Sol);
    goster(Sag);
}

void TBannerAlani::btnPriorClick()
{
    if (!seri_[Sol].bagli || !seri_[Sag].bagli || !memBannerLeft->Active() || !memBannerRight->Active())
        return;
    memBannerLeft->Prior();
    memBannerRight->Prior();
    goster(Sol);
    goster(Sag);
}

void TBannerAlani::btnFooterNextClick()
{
    if (!seri_[Alt].bagli || !memFooterData->Active())
        return;
    memFooterData->Next();
    goster(Alt);
}

void TBannerAlani::btnFooterPriorClick()
{
    if (!seri_[Alt].bagli || !memFooterData->Active())
        return;
    memFooterData->Prior();
    goster(Alt);
}

void TBannerAlani::actFooterExecute()
{
    // The footer strip toggles only when the footer is enabled in the properties.
    if (ctx_.Properties().FooterIsActive)
        pnlFooter->setVisible(pnlFooter->isHidden());
}

void TBannerAlani::BannerGoster()
{
    pnlBanner->show();
    // Ticking at once starts the first loads without waiting one interval.
    tmrBannerLeftTimer();
    tmrBannerRightTimer();
}

void TBannerAlani::FooterGoster()
{
    pnlFooter->show();
    tmrFooterTimer();
}

// ---- closing ---------------------------------------------------------------------------------

void TBannerAlani::Durdur(int beklemeMs)
{
    // The flag is set first, so ticks, double-clicks and queued finished events arriving later do
    // nothing.
    durduruldu_ = true;
    for (SeriDurumu& d : seri_) {
        if (d.zamanlayici)
            d.zamanlayici->stop();
        TResimYukleyici* t = d.yukleyici;
        d.yukleyici = nullptr;
        if (!t)
            continue;
        // Disconnected, so yuklemeBitti never runs for this thread.
        disconnect(t, nullptr, this, nullptr);
        t->Iptal();
        // The wait is bounded by beklemeMs; a thread that ends in time is deleted here.
        if (t->wait(beklemeMs)) {
            delete t;
        } else {
            // Stuck in a call: it ends with the call's timeout and frees itself then.
            qCWarning(lcMesajlar).noquote() << d.tablo->ad() << ": the loader is still in a call; it ends on its own";
            // The thread frees itself when it finishes. The isFinished check covers a thread that
            // finished between the wait and this connect.
            connect(t, &QThread::finished, t, &QObject::deleteLater);
            if (t->isFinished())
                t->deleteLater();
        }
    }
}

} // namespace mesajlar
