/*
 * Implements the login dialog. The constructor builds the widgets and reads the terminal identity.
 * Each showEvent reloads the stored user code, the checkbox states and the remembered password,
 * and starts a background fetch of the login picture. Closing goes through done: while
 * GirisKontrolAktif is set, KapanisKontrol runs the login test through dm_, and SonucuIsle turns
 * the result into a message and a close-or-stay decision. KapanisKaydet stores the checkbox states
 * and the password on every close. The picture is fetched on a thread-pool worker that fills a
 * QPromise, and a watcher hands the result back on the GUI thread; resimBekleyici_ marks which
 * watcher is current.
 */
#include "login/GirisEkrani.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/MusteriYukle.h"
#include "core/TerminalKimligi.h"
#include "core/util/Ini.h"
#include "core/util/Internet.h"
#include "core/util/Sifreleme.h"
#include "core/util/Versiyon.h"
#include "login/Transfer.h"
#include "login/UzaktanYardim.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPromise>
#include <QPushButton>
#include <QSaveFile>
#include <QThreadPool>
#include <QVBoxLayout>

namespace {

// The ini section that holds every login setting read and written here.
const QString kGiris = QStringLiteral("Giris");

QLabel* kirmiziKalin(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
    return l;
}

QLabel* baglanti(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()), parent);
    l->setObjectName(name);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return l;
}

} // namespace

TfrmGirisEkrani::TfrmGirisEkrani(AppContext& ctx, TDataListeModul& dm, QWidget* parent)
    : QDialog(parent), ctx_(ctx), dm_(dm)
{
    setObjectName(QStringLiteral("frmGirisEkrani"));
    setWindowTitle(QStringLiteral("Kullanıcı Girişi"));
    setModal(true);
    setFixedSize(370, 463);

    ImageLogo = new QLabel(this);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->setScaledContents(true);
    ImageLogo->setAlignment(Qt::AlignCenter);
    ImageLogo->setFixedSize(350, 230);

    lblVersiyon = kirmiziKalin(this, QStringLiteral("lblVersiyon"));
    lblVersiyon->setText(QStringLiteral("Versiyon: ") + util::ProgramVersiyonu());
    Label1 = new QLabel(QStringLiteral("QOR YAZILIM"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblTerminal = kirmiziKalin(this, QStringLiteral("lblTerminal"));

    edtKullaniciKodu = new QLineEdit(this);
    edtKullaniciKodu->setObjectName(QStringLiteral("edtKullaniciKodu"));
    edtKullaniciSifre = new QLineEdit(this);
    edtKullaniciSifre->setObjectName(QStringLiteral("edtKullaniciSifre"));
    edtKullaniciSifre->setEchoMode(QLineEdit::Password);
    chkSifre = new QCheckBox(QStringLiteral("Şifremi Hatırla"), this);
    chkSifre->setObjectName(QStringLiteral("chkSifre"));
    chkLocal = new QCheckBox(QStringLiteral("Local"), this);
    chkLocal->setObjectName(QStringLiteral("chkLocal"));
    // The Local checkbox stays hidden unless the entry mode read in the constructor is gsPlasiyer.
    chkLocal->hide();

    btnEvet = new QPushButton(QStringLiteral("Giriş"), this);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    btnEvet->setDefault(true);
    btnHayir = new QPushButton(QStringLiteral("Vazgeç"), this);
    btnHayir->setObjectName(QStringLiteral("btnHayir"));
    // Both buttons go through the done override, which decides whether the window really closes.
    connect(btnEvet, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnHayir, &QPushButton::clicked, this, &QDialog::reject);

    lblPortKontrol = baglanti(this, QStringLiteral("lblPortKontrol"), QStringLiteral("Port Kontrol"));
    LinkLabel = baglanti(this, QStringLiteral("LinkLabel"), QStringLiteral("Yardım"));
    connect(lblPortKontrol, &QLabel::linkActivated, this, &TfrmGirisEkrani::lblPortKontrolClick);
    connect(LinkLabel, &QLabel::linkActivated, this, &TfrmGirisEkrani::LinkLabelClick);

    auto* bilgi = new QHBoxLayout;
    bilgi->addWidget(lblVersiyon);
    bilgi->addStretch();
    bilgi->addWidget(Label1);
    bilgi->addStretch();
    bilgi->addWidget(lblTerminal);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QStringLiteral("Kullanıcı Kodu"), edtKullaniciKodu);
    form->addRow(QStringLiteral("Kullanıcı Şifresi"), edtKullaniciSifre);
    auto* checks = new QHBoxLayout;
    checks->addWidget(chkSifre);
    checks->addWidget(chkLocal);
    checks->addStretch();
    form->addRow(QString(), checks);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(btnEvet);
    dugmeler->addWidget(btnHayir);

    auto* linkler = new QHBoxLayout;
    linkler->addWidget(lblPortKontrol);
    linkler->addStretch();
    linkler->addWidget(LinkLabel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 8);
    layout->addWidget(ImageLogo, 0, Qt::AlignHCenter);
    layout->addLayout(bilgi);
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addSpacing(12);
    layout->addLayout(dugmeler);
    layout->addStretch();
    layout->addLayout(linkler);

    // The password has the first tab position.
    setTabOrder(edtKullaniciSifre, edtKullaniciKodu);
    setTabOrder(edtKullaniciKodu, chkSifre);
    setTabOrder(chkSifre, chkLocal);
    setTabOrder(chkLocal, btnEvet);
    setTabOrder(btnEvet, btnHayir);

    // Enter anywhere moves to the next control (the window previews every key).
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // The identity is read before the window is shown, so showEvent can display the terminal
    // number.
    const TTerminalKimligi kimlik = TTerminalKimligi::Oku(ctx_.programFolder(), ctx_.kodSayfasi());
    fGirisSekli = kimlik.GirisSekli;
    ctx_.ProgramUser().TerninalNo = kimlik.TerminalNo;
    ctx_.ProgramUser().KullaniciKodu = kimlik.KullaniciKodu;
    if (fGirisSekli == TDataListeModul::gsPlasiyer)
        chkLocal->show();
}

void TfrmGirisEkrani::showEvent(QShowEvent* e)
{
    // Re-armed on every show, so that an accept runs the login check.
    GirisKontrolAktif = true;
    GirisResmiYukle();

    const TProperties& p = ctx_.Properties();
    edtKullaniciKodu->setText(p.IniOku(kGiris, QStringLiteral("bayi_kodu"), QString()));
    // The flags are stored as text, and a missing key counts as unchecked.
    chkLocal->setChecked(util::IniBoolOku(p.IniOku(kGiris, QStringLiteral("local"), QStringLiteral("False")), false));
    chkSifre->setChecked(util::IniBoolOku(p.IniOku(kGiris, QStringLiteral("PassChk"), QStringLiteral("False")), false));
    lblTerminal->setText(QStringLiteral("Terminal : ") + QString::number(ctx_.ProgramUser().TerninalNo));
    edtKullaniciSifre->clear();
    if (chkSifre->isChecked()) {
        // QChar(1) marks a missing key, so that a stored empty value can be told apart from no
        // value at all. When the key is missing, SirOku gets a fixed fallback string instead.
        const QString yok(QChar(1));
        const QString stored = p.IniOku(kGiris, QStringLiteral("Pass"), yok);
        const bool kayitli = stored != yok;
        const util::SaklananSir sir =
            util::SirOku(kayitli ? stored : QStringLiteral("80"), ctx_.makineAnahtari(), ctx_.kodSayfasi());
        edtKullaniciSifre->setText(sir.deger);
        // A password remembered in the old clear form is enciphered at once.
        if (kayitli && sir.eskiBicim && !stored.isEmpty())
            p.IniYaz(kGiris, QStringLiteral("Pass"), util::SirSakla(sir.deger, ctx_.makineAnahtari()));
    }

    // Centres on the parent only when the parent is visible; otherwise the default placement
    // stands.
    if (parentWidget() && parentWidget()->isVisible())
        move(parentWidget()->frameGeometry().center() - rect().center());
    QDialog::showEvent(e);
    // Set after the base showEvent, so the password field ends up with the focus.
    edtKullaniciSifre->setFocus();
}

bool TfrmGirisEkrani::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmGirisEkrani::done(int r)
{
    // Also covers done being called while a check is running, for example from the update wizard
    // or a message box: the flag is false then, so the window closes directly.
    if (!GirisKontrolAktif) {
        // A check is running (or the window is not shown): closing goes ahead untouched.
        KapanisKaydet();
        QDialog::done(r);
        return;
    }
    bool kapat = false;
    // Bosta has already restored the flag and hidden the wait indicator during unwinding; these
    // lines set the same state again before reporting.
    try {
        kapat = KapanisKontrol(r);
    } catch (...) {
        // The login procedure itself failed: the window stays, the hook reports the error.
        GirisKontrolAktif = true;
        dm_.BeklemeGizle();
        UygulamayaHataBildir(this, std::current_exception());
        return;
    }
    if (!kapat)
        return;
    KapanisKaydet();
    QDialog::done(r);
}

bool TfrmGirisEkrani::KapanisKontrol(int r)
{
    // Cleared for the whole check, so a nested done closes directly instead of starting a second
    // check.
    GirisKontrolAktif = false;
    ctx_.GirisBasarili = false;
    dm_.BeklemeGoster();
    // Restores the flag and hides the wait indicator on every return and exception path out of
    // KapanisKontrol.
    struct Bosta {
        TfrmGirisEkrani* f;
        ~Bosta()
        {
            f->GirisKontrolAktif = true;
            f->dm_.BeklemeGizle();
        }
    } bosta{this};

    // Any close other than Accepted returns true and closes the window, with no login test.
    if (r != QDialog::Accepted) {
        // Leaving must always work, even when the stored address is broken.
        try {
            ctx_.Properties().SetLocalConnection(chkLocal->isChecked());
        } catch (...) {
        }
        return true;
    }
    ctx_.Properties().SetLocalConnection(chkLocal->isChecked());
    // The update hooks are optional; an empty one is skipped. When an update exists, the window
    // closes with GirisBasarili still false.
    if (GuncellemeVarMi && GuncellemeVarMi()) {
        if (GuncellemeSihirbazi)
            GuncellemeSihirbazi();
        return true;
    }
    SonSonuc = dm_.KullaniciGirisTest(edtKullaniciKodu->text(), edtKullaniciSifre->text(), fGirisSekli, false);
    return SonucuIsle(SonSonuc);
}

// Returning true closes the window and false keeps it open for another try. Only a connection
// failure and a wrong password keep it open; every other failure closes with GirisBasarili false,
// and so does an unknown code.
bool TfrmGirisEkrani::SonucuIsle(int sonuc)
{
    const TProperties& p = ctx_.Properties();
    switch (sonuc) {
    case TDataListeModul::grKabul:
        // The user code and terminal number are stored only on acceptance.
        p.IniYaz(kGiris, QStringLiteral("bayi_kodu"), edtKullaniciKodu->text());
        p.IniYaz(kGiris, QStringLiteral("Terminal"), QString::number(ctx_.ProgramUser().TerninalNo));
        ctx_.GirisBasarili = true;
        if (fGirisSekli == TDataListeModul::gsMusteri)
            MusteriYukle(ctx_, edtKullaniciKodu->text(), ctx_.ProgramUser().TerninalNo);
        // Logging in with the default password marks it as one that must be changed.
        if (edtKullaniciSifre->text() == QLatin1String(VarsayilanSifre))
            ctx_.SifreDegismeli = true;
        return true;
    case TDataListeModul::grBaglantiYok:
        ctx_.MesajGoster(QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz..."), 1);
        return false;
    case TDataListeModul::grTanimHatasi:
        ctx_.MesajGoster(QStringLiteral("Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın"), 1);
        return true;
    case TDataListeModul::grAnaMakinaYok:
        ctx_.MesajGoster(QStringLiteral("Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol edin,yada Satıcı firma ile görüşünüz.."), 1);
        return true;
    case TDataListeModul::grTerminalYetkisiz:
        ctx_.MesajGoster(QStringLiteral("Bu kullanıcı kodu ile giriş yapamazsınız..."), 1);
        return true;
    case TDataListeModul::grSifreYanlis:
        ctx_.MesajGoster(QStringLiteral("Şifreniz yanlış tekrar deneyiniz..."), 1);
        return false;
    case TDataListeModul::grSatirYok:
        ctx_.MesajGoster(QStringLiteral("Terminal Ayarları bulunamadı..."), 1);
        return true;
    default:
        return true;
    }
}

// Runs on every closing path. When remembering is off, Pass is overwritten with an empty value.
void TfrmGirisEkrani::KapanisKaydet()
{
    const TProperties& p = ctx_.Properties();
    p.IniYaz(kGiris, QStringLiteral("local"), util::IniBoolYaz(chkLocal->isChecked()));
    p.IniYaz(kGiris, QStringLiteral("PassChk"), util::IniBoolYaz(chkSifre->isChecked()));
    // The remembered password is never written in clear text.
    p.IniYaz(kGiris, QStringLiteral("Pass"),
             chkSifre->isChecked() ? util::SirSakla(edtKullaniciSifre->text(), ctx_.makineAnahtari()) : QString());
}

namespace {

// What the background look-up of the login picture found.
struct GirisResmiSonucu {
    bool erisilebilir = false; // the address answered: its picture, or none when it would not load
    QImage resim;
};

// The reachability test, the download and the copy kept in "Media"; runs on a worker thread and
// touches no window. durdur ends it early when the window has gone.
GirisResmiSonucu GirisResmiGetir(const QString& adres, const QString& klasor, const std::function<bool()>& durdur)
{
    GirisResmiSonucu s;
    s.erisilebilir = util::AdresErisilebilir(adres, 10000, durdur);
    if (!s.erisilebilir || durdur())
        return s;
    const std::optional<QByteArray> veri = util::Indir(adres, 15000, 8 * 1024 * 1024, durdur);
    // Any error leaves the picture empty.
    if (!veri || !s.resim.loadFromData(*veri) || durdur())
        return s;
    if (QDir().mkpath(klasor)) {
        QSaveFile f(QDir(klasor).filePath(QStringLiteral("Giris.jpg")));
        if (f.open(QIODevice::WriteOnly)) {
            f.write(*veri);
            f.commit();
        }
    }
    return s;
}

} // namespace

// Deleting the watcher, a child of the dialog, does not stop the worker. The worker holds its own
// reference to the promise, so the promise stays valid until the worker ends.
TfrmGirisEkrani::~TfrmGirisEkrani()
{
    // A look-up still running is told to give up; it finishes on its own and reaches nobody.
    if (resimBekleyici_)
        resimBekleyici_->cancel();
}

bool TfrmGirisEkrani::GirisResmiBekleniyor() const
{
    return resimBekleniyor_;
}

void TfrmGirisEkrani::GirisResmiYukle()
{
    // The earlier watcher is cancelled and dropped; if it still fires finished, the identity check
    // in the handler ignores it.
    if (resimBekleyici_) {
        resimBekleyici_->cancel();
        resimBekleyici_->deleteLater();
        resimBekleyici_ = nullptr;
        resimBekleniyor_ = false;
    }
    // The built-in picture shows at once; the distributor's replaces it when it arrives.
    ImageLogo->setPixmap(QPixmap::fromImage(VarsayilanGirisResmi()));
    const TProperties& p = ctx_.Properties();
    // With GirisResmi off, only the built-in picture is used.
    if (!p.GirisResmi)
        return;

    // The site may answer slowly or not at all: the look-up runs in the background so the window
    // can be used meanwhile.
    const QString adres = p.FCompanyWeb + QStringLiteral("/qor/giris.jpg");
    const QString klasor = QDir(ctx_.programFolder()).filePath(QStringLiteral("Media"));
    // Shared ownership lets the worker and its durdur test keep the promise alive after the dialog
    // is gone.
    auto soz = std::make_shared<QPromise<GirisResmiSonucu>>();
    auto* bekleyici = new QFutureWatcher<GirisResmiSonucu>(this);
    resimBekleyici_ = bekleyici;
    connect(bekleyici, &QFutureWatcherBase::finished, this, [this, bekleyici] {
        if (bekleyici != resimBekleyici_)
            return;
        resimBekleniyor_ = false;
        // If the fetch was cancelled or gave no result, the built-in picture stays.
        if (bekleyici->isCanceled() || bekleyici->future().resultCount() == 0)
            return;
        const GirisResmiSonucu s = bekleyici->result();
        if (!s.erisilebilir)
            return; // the built-in picture stays
        // A reachable address whose picture failed to load or decode leaves the label empty rather
        // than showing the built-in picture.
        if (s.resim.isNull())
            ImageLogo->clear();
        else
            ImageLogo->setPixmap(QPixmap::fromImage(s.resim));
    });
    // The promise is started before the watcher is attached, so the watcher sees a running future,
    // and the worker's finish then triggers finished.
    soz->start();
    bekleyici->setFuture(soz->future());
    resimBekleniyor_ = true;
    QThreadPool::globalInstance()->start([soz, adres, klasor] {
        const std::function<bool()> durdur = [soz] { return soz->isCanceled(); };
        soz->addResult(GirisResmiGetir(adres, klasor, durdur));
        soz->finish();
    });
}

// Drawn at 700x460 and scaled into the 350x230 label, because ImageLogo has scaled contents.
QImage TfrmGirisEkrani::VarsayilanGirisResmi()
{
    // A brake disc on a dark blue ground with the maker's name.
    QImage img(700, 460, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 700, 460);
    bg.setColorAt(0, QColor(18, 38, 74));
    bg.setColorAt(1, QColor(24, 96, 128));
    p.fillRect(img.rect(), bg);

    const QPointF c(160, 230);
    QRadialGradient disc(c, 120);
    disc.setColorAt(0, QColor(235, 238, 242));
    disc.setColorAt(0.8, QColor(170, 178, 188));
    disc.setColorAt(1, QColor(120, 128, 140));
    p.setPen(QPen(QColor(60, 66, 76), 3));
    p.setBrush(disc);
    p.drawEllipse(c, 120, 120);
    p.setBrush(QColor(90, 96, 108));
    p.drawEllipse(c, 46, 46);
    p.setBrush(QColor(40, 44, 52));
    p.drawEllipse(c, 18, 18);
    // Draws 24 holes, one every 15 degrees (π/12), alternating between radius 92 and radius 70.
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12;
        const double r = (i % 2) ? 70 : 92;
        p.drawEllipse(QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a)), 5, 5);
    }
    QPainterPath caliper;
    caliper.addRoundedRect(QRectF(228, 145, 46, 170), 18, 18);
    p.setBrush(QColor(214, 142, 44));
    p.setPen(QPen(QColor(150, 90, 20), 2));
    p.drawPath(caliper);

    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(54);
    p.setFont(f);
    p.drawText(QRectF(300, 155, 390, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QOR"));
    f.setPixelSize(26);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRectF(300, 225, 390, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Sipariş Otomasyonu"));
    p.setPen(QColor(214, 142, 44));
    p.drawLine(QPointF(300, 275), QPointF(660, 275));
    return img;
}

void TfrmGirisEkrani::lblPortKontrolClick()
{
    // The transfer window runs modally on top of the login dialog.
    TfrmTransfer frm(ctx_, this);
    frm.exec();
}

void TfrmGirisEkrani::LinkLabelClick()
{
    login::UzaktanYardimBaslat(ctx_);
}
