/*
 * Builds and runs the main window. The constructor assembles the page tabs, tool bars, status bar,
 * timers and message parts. FormCreate then restores the saved layout, applies the look, and
 * installs the application error hook and an application-wide event filter. The first show queues
 * FormShow, which runs an ordered list of start-up steps (login, settings, customer choice,
 * permissions, timers) under one error boundary that retries a step after a lost connection.
 * Closing asks the user, logs the session out, stops the timers and stores the layout; the event
 * filter also dims the screen while modal windows are open.
 */
#include "app/ListeMain.h"

#include "app/About.h"
#include "app/DilDosyasi.h"
#include "app/FormArkaplan.h"
#include "app/Gorunum.h"
#include "app/HataKancasi.h"
#include "app/LayoutStore.h"
#include "app/ListeApplication.h"
#include "app/ListeMainSiparis.h"
#include "app/SesWav.h"
#include "app/Simgeler.h"
#include "app/TusBilgi.h"
#include "basket/CariSecim.h"
#include "basket/MusteriBilgi.h"
#include "basket/Rehber.h"
#include "basket/SanalPosSayfasi.h"
#include "basket/SepetSayfasi.h"
#include "basket/UrunSepetListesi.h"
#include "core/AppContext.h"
#include "core/Ayarlar.h"
#include "core/FirmaGorunumu.h"
#include "core/GridStilleri.h"
#include "core/KontrolBul.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/MusteriYukle.h"
#include "core/Yetkiler.h"
#include "core/sql/Startup.h"
#include "ui/Grid.h"
#include "ui/GridBuilders.h"
#include "platform/SystemBrowser.h"
#include "db/Query.h"
#include "db/Session.h"
#include "finance/Analizler.h"
#include "finance/FinansSayfasi.h"
#include "finance/Vade.h"
#include "finance/PlasiyerSayfasi.h"
#include "login/GirisEkrani.h"
#include "login/UserPasswordChange.h"
#include "login/UzaktanYardim.h"
#include "messages/IadeSayfasi.h"
#include "messages/KampanyaSayfasi.h"
#include "messages/BannerAlani.h"
#include "messages/KatalogSayfasi.h"
#include "messages/PlasiyerBildirim.h"
#include "messages/SunucuMesajlari.h"
#include "messages/YuruyenYazi.h"
#include "messages/OemWebSayfasi.h"
#include "messages/TeccatSayfasi.h"
#include "messages/WebAdresleri.h"
#include "messages/WebOnbellek.h"
#include "orders/MusteriSiparis.h"
#include "orders/SatisDestekSayfasi.h"
#include "orders/SiparisSayfasi.h"
#include "search/AramaSayfasi.h"
#include "search/KolonAyar.h"
#include "search/OemFiyatlarSayfasi.h"
#include "search/StokSayfasi.h"
#include "support/Hata.h"
#include "support/GuncellemeSihirbazi.h"
#include "support/IstekSikayet.h"
#include "support/VersiyonKontrol.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTcpSocket>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QMouseEvent>

namespace {

// The chat picture of the representative box: a green speech bubble with a handset.
QPixmap SohbetResmi()
{
    // The picture is drawn at 24x24 on a transparent background: a green circle plus a small
    // triangle forms the bubble, and a white arc with two round end dots forms the handset.
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(37, 211, 102));
    p.drawEllipse(QRectF(2, 1, 20, 20));
    const QPointF kuyruk[] = {{4, 16}, {2, 23}, {10, 19}};
    p.drawPolygon(kuyruk, 3);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    // drawArc takes angles in sixteenths of a degree, so this arc starts at 200 degrees and sweeps
    // 140 degrees.
    p.drawArc(QRectF(7, 6, 10, 10), 200 * 16, 140 * 16);
    p.drawPoint(QPointF(8, 8));
    p.drawPoint(QPointF(15.5, 14.5));
    return pm;
}

} // namespace

TfrmListeMain::TfrmListeMain(AppContext& ctx, const TfrmListeMainSecenekler& secenekler, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmListeMain"));
    resize(1200, 760);
    propertiesStore_ = std::make_unique<TPropertiesStore>(this, secenekler.duzenKlasoru);
    // Order matters here. The message parts need the timers, the central layout, pgcWorkArea and
    // actFooter built first. FormCreate needs the status bar, the pages and the store for the look
    // and the layout restore.
    ArayuzOlustur();
    ZamanlayicilarOlustur();
    SanalPosSayfasiniBagla(); // takes the payment announcements' timer
    StokPencereleriniBagla();
    BakiyeIslemleriniBagla();
    MesajParcalariniKur();
    // The orders pages take the approval timer.
    ::SiparisSayfalariniBagla(*this);
    FormCreate();
    // A translation file that fails to load is reported as a message; the translator is installed
    // anyway.
    DilDosyasiYukle(secenekler.ceviriKlasoru);
}

TfrmListeMain::~TfrmListeMain()
{
    // The filter was installed on the whole application in FormCreate, so it is removed before
    // this object goes.
    qApp->removeEventFilter(this);
    // A window kept for the whole run goes while this window's members still live (its end is
    // watched by the dimming's bookkeeping).
    delete frmUrunSepetListesi_.data();
    // kancaBizim_ is set only when FormCreate installed the hook. Clearing it stops the hook from
    // calling back into a destroyed window.
    if (kancaBizim_) {
        if (TListeApplication* app = TListeApplication::instance())
            app->setHataKancasi(nullptr);
    }
    if (cevirici_)
        QCoreApplication::removeTranslator(cevirici_);
}

TFormArkaplan* TfrmListeMain::FormArkaplan() const
{
    return formArkaplan_;
}

TDataListeModul* TfrmListeMain::DataListeModul() const
{
    return ctx_.DataListeModul();
}

// ---------------------------------------------------------------------------------------------
// Building the window

QToolButton* TfrmListeMain::calismaDugmesi(const QString& name, const QString& caption, QWidget* sayfa, bool gorunur)
{
    auto* b = new QToolButton(tbrMain);
    b->setObjectName(name);
    b->setText(caption);
    // Work buttons use 32-pixel icons with the caption under the icon.
    b->setIcon(DugmeSimgesi(name, QColor(138, 78, 18)));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    // A button is checkable only when it owns a page. Such buttons also join the exclusive
    // grpWorkArea group and the page-to-button map, and a click shows that page.
    b->setCheckable(sayfa != nullptr);
    tbrMain->layout()->addWidget(b);
    // Visibility is set after the button joins the layout; the hidden ones wait for the settings
    // and user type.
    b->setVisible(gorunur);
    if (sayfa) {
        grpWorkArea->addButton(b);
        sayfaDugmeleri_.insert(sayfa, b);
        connect(b, &QToolButton::clicked, this, [this, sayfa] { SayfaGoster(sayfa); });
    }
    return b;
}

QToolButton* TfrmListeMain::kucukDugme(QWidget* bar, const QString& name, const QString& hint, const QString& text)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setToolTip(hint);
    // With no text, the hint doubles as the text and the button shows only its icon. With text,
    // the text sits beside the icon.
    b->setText(text.isEmpty() ? hint : text);
    b->setIcon(DugmeSimgesi(name, QColor(52, 82, 120), 20));
    b->setIconSize(QSize(20, 20));
    b->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    bar->layout()->addWidget(b);
    return b;
}

QAction* TfrmListeMain::eylem(const QString& name, const QString& text, const QKeySequence& key, bool pencereKisayolu)
{
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    a->setShortcut(key);
    // A window-wide shortcut works only while its action belongs to a visible widget, so the
    // action is added to this window.
    if (pencereKisayolu) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    } else {
        // Entries of the grids' context menus: their shortcut works where the menu is attached.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    return a;
}

void TfrmListeMain::ArayuzOlustur()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlMain"));
    auto* vbox = new QVBoxLayout(central);
    vbox->setContentsMargins(0, 0, 0, 0);
    vbox->setSpacing(0);

    // Work area: the pages' tabs are hidden; the buttons of tbrMain choose the page.
    pgcWorkArea = new QTabWidget(central);
    pgcWorkArea->setObjectName(QStringLiteral("pgcWorkArea"));
    pgcWorkArea->tabBar()->hide();
    pgcWorkArea->setDocumentMode(true);
    tabArama = new TAramaSayfasi(ctx_, pgcWorkArea);
    tabSepet = new TSepetSayfasi(ctx_, pgcWorkArea);
    tabSiparis = new TSiparisSayfasi(ctx_, pgcWorkArea);
    tabStok = new TStokSayfasi(ctx_, pgcWorkArea);
    tabKampanya = new TKampanyaSayfasi(ctx_, pgcWorkArea);
    tabTeccat = new TTeccatSayfasi(ctx_, pgcWorkArea);
    tabFinans = new TFinansSayfasi(ctx_, pgcWorkArea);
    tabKatalog = new TKatalogSayfasi(ctx_, pgcWorkArea);
    tabPlasiyer = new TPlasiyerSayfasi(ctx_, pgcWorkArea);
    tabSatisDestek = new TSatisDestekSayfasi(ctx_, pgcWorkArea);
    tabOemWeb = new TOemWebSayfasi(ctx_, pgcWorkArea);
    TabOemFiyatlar = new TOemFiyatlarSayfasi(ctx_, pgcWorkArea);
    tabSanalPOS = new TSanalPosSayfasi(ctx_, pgcWorkArea);
    TabIade = new TIadeSayfasi(ctx_, pgcWorkArea);
    // This list gives the page order in pgcWorkArea. The captions are never seen because the tab
    // bar is hidden, so two pages sharing one caption does no harm.
    const std::pair<QWidget*, const char*> sayfalar[] = {
        {tabArama, "Arama"}, {tabSepet, "Sepet"}, {tabSiparis, "Sipariş"}, {tabStok, "Stok"},
        {tabKampanya, "Kampanya ve Duyurular"}, {tabTeccat, ""}, {tabFinans, "Finans"},
        {tabKatalog, "Kataloglar"}, {tabPlasiyer, "Plasiyer"}, {tabSatisDestek, "Satış Destek"},
        {tabOemWeb, "Oem Fiyatlar"}, {TabOemFiyatlar, "Oem Fiyatlar"}, {tabSanalPOS, "Sanal Pos"},
        {TabIade, "İade"},
    };
    for (const auto& [page, caption] : sayfalar)
        pgcWorkArea->addTab(page, QString::fromUtf8(caption));
    // The finance sheets that live on the staff page and in the stock area.
    SayfayaYerlestir(tabSatisDestek->tabTumPlasiyerPrim, new TPrimPaneli(ctx_, true, tabSatisDestek->tabTumPlasiyerPrim));
    SayfayaYerlestir(tabSatisDestek->tabTumPlsMarkaSatis,
                     new TMarkaAnalizPaneli(ctx_, TMarkaAnalizPaneli::Destek, tabSatisDestek->tabTumPlsMarkaSatis));
    {
        // The BA-BS sheet gets its own new inner page, named tabTumBABS, on the staff page's
        // pgcSatisDestek.
        QWidget* babs = TCalismaSayfasi::IcSayfaEkle(tabSatisDestek->pgcSatisDestek, QStringLiteral("tabTumBABS"),
                                                    QStringLiteral("BA - BS"));
        SayfayaYerlestir(babs, new TBABSPaneli(ctx_, babs));
    }
    SayfayaYerlestir(tabStok->tabMarkaSatis, new TMarkaAnalizPaneli(ctx_, TMarkaAnalizPaneli::Cari, tabStok->tabMarkaSatis));
    // This is connected after the tabs were added, so adding the first tab, which makes index 0
    // current, does not call SayfaDegisti during construction.
    connect(pgcWorkArea, &QTabWidget::currentChanged, this, &TfrmListeMain::SayfaDegisti);

    // Main tool bar, one radio group.
    tbrMain = new QWidget(central);
    tbrMain->setObjectName(QStringLiteral("tbrMain"));
    tbrMain->setAttribute(Qt::WA_StyledBackground);
    auto* tbrLayout = new QHBoxLayout(tbrMain);
    tbrLayout->setContentsMargins(4, 2, 4, 2);
    tbrLayout->setSpacing(2);
    grpWorkArea = new QButtonGroup(this);
    grpWorkArea->setObjectName(QStringLiteral("grpWorkArea"));
    grpWorkArea->setExclusive(true);
    // Each work button is added to tbrMain in this order, so this order is the tool bar order.
    btnArama = calismaDugmesi(QStringLiteral("btnArama"), QStringLiteral("Arama"), tabArama, true);
    btnSepet = calismaDugmesi(QStringLiteral("btnSepet"), QStringLiteral("Sepet"), tabSepet, true);
    btnSiparis = calismaDugmesi(QStringLiteral("btnSiparis"), QStringLiteral("Sipariş"), tabSiparis, true);
    btnStok = calismaDugmesi(QStringLiteral("btnStok"), QStringLiteral("Stok"), tabStok, true);
    btnKampanya = calismaDugmesi(QStringLiteral("btnKampanya"), QStringLiteral("Kampanya ve Duyurular"), tabKampanya, false);
    btnTaccat = calismaDugmesi(QStringLiteral("btnTaccat"), QString(), tabTeccat, false);
    // Finance is built without a page so no automatic page click is wired. It is then made
    // checkable and grouped by hand, so its own handler can choose the finance start sheet first.
    btnFinans = calismaDugmesi(QStringLiteral("btnFinans"), QStringLiteral("Finans"), nullptr, true);
    btnFinans->setCheckable(true);
    grpWorkArea->addButton(btnFinans);
    sayfaDugmeleri_.insert(tabFinans, btnFinans);
    connect(btnFinans, &QToolButton::clicked, this, &TfrmListeMain::btnFinansClick);
    btnKatalog = calismaDugmesi(QStringLiteral("btnKatalog"), QStringLiteral("Kataloglar"), tabKatalog, true);
    btnPlasiyer = calismaDugmesi(QStringLiteral("btnPlasiyer"), QStringLiteral("Plasiyer"), tabPlasiyer, false);
    btnSatisDestek = calismaDugmesi(QStringLiteral("btnSatisDestek"), QStringLiteral("Satış Destek"), tabSatisDestek, false);
    // OEM prices is grouped the same way as Finance: its handler picks the web or the local page
    // depending on the WebOem setting.
    btnOemFiyatlar = calismaDugmesi(QStringLiteral("btnOemFiyatlar"), QStringLiteral("Oem Fiyatlar"), nullptr, false);
    btnOemFiyatlar->setCheckable(true);
    grpWorkArea->addButton(btnOemFiyatlar);
    sayfaDugmeleri_.insert(tabOemWeb, btnOemFiyatlar);
    // Both OEM pages map to the one button, so whichever of them is shown checks it.
    sayfaDugmeleri_.insert(TabOemFiyatlar, btnOemFiyatlar);
    connect(btnOemFiyatlar, &QToolButton::clicked, this, &TfrmListeMain::btnOemFiyatlarClick);
    btnSanalPos = calismaDugmesi(QStringLiteral("btnSanalPos"), QStringLiteral("Sanal Pos"), tabSanalPOS, false);
    // The request button has no page: it is not checkable, and its click is wired in
    // AraclarOlustur.
    btnIstekSikayet = calismaDugmesi(QStringLiteral("btnIstekSikayet"), QStringLiteral("İstek Öneri"), nullptr, true);
    btnIade = calismaDugmesi(QStringLiteral("btnIade"), QStringLiteral("İade"), TabIade, false);
    // Setting the check does not click the button, so this only marks the search page as chosen;
    // the search page is the first tab and already current.
    btnArama->setChecked(true);
    tbrLayout->addStretch();

    // Name bar, small tool bars and the activity clock.
    auto* pnlUst = new QWidget(central);
    pnlUst->setObjectName(QStringLiteral("pnlUst"));
    auto* ust = new QHBoxLayout(pnlUst);
    ust->setContentsMargins(2, 2, 2, 2);
    ust->setSpacing(4);
    pnlMusteriAdi = new QLabel(pnlUst);
    pnlMusteriAdi->setObjectName(QStringLiteral("pnlMusteriAdi"));
    pnlMusteriAdi->setMinimumWidth(300);
    ust->addWidget(pnlMusteriAdi, 1);
    // The five small bars are created here before the loop below places them in pnlUst.
    AraclarOlustur();
    for (QWidget* bar : {RzToolbar1, RzToolbar2, RzToolbar3, RzToolbar4, RzToolbar8})
        ust->addWidget(bar);
    tmrAktif = new QLabel(QStringLiteral("00:00:00"), pnlUst);
    tmrAktif->setObjectName(QStringLiteral("tmrAktif"));
    tmrAktif->setToolTip(QStringLiteral("Programın bu çalışmada aktif kaldığı süre"));
    ust->addWidget(tmrAktif);

    grpTemsilci = new QGroupBox(QStringLiteral("Müşteri Temsilciniz"), central);
    grpTemsilci->setObjectName(QStringLiteral("grpTemsilci"));
    auto* tl = new QHBoxLayout(grpTemsilci);
    // The placeholder text is the object name; FormCreate clears it.
    lblTemsilciAdi = new QLabel(QStringLiteral("lblTemsilciAdi"), grpTemsilci);
    lblTemsilciAdi->setObjectName(QStringLiteral("lblTemsilciAdi"));
    lblTemsilciCep = new QLabel(grpTemsilci);
    lblTemsilciCep->setObjectName(QStringLiteral("lblTemsilciCep"));
    lblTemsilciMail = new QLabel(grpTemsilci);
    lblTemsilciMail->setObjectName(QStringLiteral("lblTemsilciMail"));
    tl->addWidget(lblTemsilciAdi);
    tl->addWidget(lblTemsilciCep);
    tl->addWidget(lblTemsilciMail);
    cxImage2 = new QLabel(grpTemsilci);
    cxImage2->setObjectName(QStringLiteral("cxImage2"));
    cxImage2->setPixmap(SohbetResmi());
    cxImage2->setCursor(Qt::PointingHandCursor);
    // Clicks on the picture arrive through this window's event filter, which opens the chat on a
    // left-button release.
    cxImage2->installEventFilter(this);
    tl->addWidget(cxImage2);
    tl->addStretch();
    grpTemsilci->hide();

    // The representative box and the top banner area share a row; the news line, the work area and
    // the footer strip follow (the banners and the news line come in MesajParcalariniKur).
    bannerSatiri_ = new QHBoxLayout;
    bannerSatiri_->setContentsMargins(0, 0, 0, 0);
    bannerSatiri_->addWidget(grpTemsilci, 0, Qt::AlignTop);
    bannerSatiri_->addStretch();

    vbox->addWidget(tbrMain);
    vbox->addWidget(pnlUst);
    vbox->addLayout(bannerSatiri_);
    vbox->addWidget(pgcWorkArea, 1);
    // anaDuzen_ is kept so MesajParcalariniKur can insert the news line just above pgcWorkArea and
    // append the footer strip at the bottom.
    anaDuzen_ = vbox;
    setCentralWidget(central);

    // Status bar: six text panels.
    StBarMain = new QStatusBar(this);
    StBarMain->setObjectName(QStringLiteral("StBarMain"));
    StBarMain->setSizeGripEnabled(false);
    // A width of 0 marks the last panel, which stretches to fill the rest of the bar; the other
    // five have fixed widths.
    const int genislikler[PanelSayisi] = {160, 380, 100, 80, 150, 0};
    for (int i = 0; i < PanelSayisi; ++i) {
        StBarPanel[i] = new QLabel(StBarMain);
        StBarPanel[i]->setObjectName(QStringLiteral("StBarMainPanel%1").arg(i));
        if (genislikler[i] > 0) {
            StBarPanel[i]->setFixedWidth(genislikler[i]);
            StBarMain->addWidget(StBarPanel[i]);
        } else {
            StBarMain->addWidget(StBarPanel[i], 1);
        }
    }
    setStatusBar(StBarMain);

    // This must come after AraclarOlustur and the work buttons, because it wires actions to
    // btnSepet, btnCariRehber and btnMusteriBilgi. The three calls after it use those actions.
    KisayollarOlustur();
    AramaSayfasiniBagla();
    MusteriParcalariniBagla();
    SepetSayfasiniBagla();
}

void TfrmListeMain::AraclarOlustur()
{
    // Each bar is parented to the window here and re-parented when it is added to pnlUst's layout.
    auto bar = [this](const char* name) {
        auto* b = new QWidget(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAttribute(Qt::WA_StyledBackground);
        auto* l = new QHBoxLayout(b);
        l->setContentsMargins(1, 0, 1, 0);
        l->setSpacing(1);
        return b;
    };
    RzToolbar1 = bar("RzToolbar1");
    RzToolbar2 = bar("RzToolbar2");
    RzToolbar3 = bar("RzToolbar3");
    RzToolbar4 = bar("RzToolbar4");
    RzToolbar8 = bar("RzToolbar8");

    btnCariRehber = kucukDugme(RzToolbar1, QStringLiteral("btnCariRehber"), QStringLiteral("Cari Rehber"));
    btnMusteriBilgi = kucukDugme(RzToolbar1, QStringLiteral("btnMusteriBilgi"), QStringLiteral("Müşteri Bilgileri"),
                                 QStringLiteral("Müşteri Bilgileri"));
    btnMusteriBilgi->hide();
    btnVade = kucukDugme(RzToolbar2, QStringLiteral("btnVade"), QStringLiteral("Ortalama Vade Hesabı"));
    btnTakipDenetle = kucukDugme(RzToolbar3, QStringLiteral("btnTakipDenetle"), QStringLiteral("Takip Listesi Denetle"),
                                 QStringLiteral("Takip Listesi Denetle"));
    btnPasswordChange = kucukDugme(RzToolbar4, QStringLiteral("btnPasswordChange"), QStringLiteral("Şifre değiştir"));
    RzToolButton1 = kucukDugme(RzToolbar4, QStringLiteral("RzToolButton1"), QStringLiteral("Kısayol Tuşları"));
    btnRemoteDesktop = kucukDugme(RzToolbar8, QStringLiteral("btnRemoteDesktop"), QStringLiteral("Uzaktan Yardım"));
    btnHelp = kucukDugme(RzToolbar8, QStringLiteral("btnHelp"), QStringLiteral("QOR Yazılım"));

    connect(btnHelp, &QToolButton::clicked, this, &TfrmListeMain::btnHelpClick);
    // The average due-date window is modal and lives only for this click.
    connect(btnVade, &QToolButton::clicked, this, [this] {
        TFrmVade frm(ctx_, this);
        frm.exec();
    });
    connect(btnRemoteDesktop, &QToolButton::clicked, this, &TfrmListeMain::btnRemoteDesktopClick);
    connect(btnPasswordChange, &QToolButton::clicked, this, &TfrmListeMain::btnPasswordChangeClick);
    connect(RzToolButton1, &QToolButton::clicked, this, &TfrmListeMain::RzToolButton1Click);
    // This handler is wrapped like the others, so an error in the request window reaches the error
    // hook instead of escaping the click.
    connect(btnIstekSikayet, &QToolButton::clicked, this,
            [this] { HataSinirinda(this, [this] { support::IstekSikayetGoster(ctx_, this); }); });
}

void TfrmListeMain::KisayollarOlustur()
{
    actSepet = eylem(QStringLiteral("actSepet"), QStringLiteral("Sepet"), {});
    connect(btnSepet, &QToolButton::clicked, actSepet, &QAction::trigger);
    // Ctrl+F1 from this call is replaced on the next line.
    ackCariSecim = eylem(QStringLiteral("ackCariSecim"), QStringLiteral("Cari Rehber"), QKeySequence(Qt::CTRL | Qt::Key_F1));
    // setShortcuts gives the customer guide two keys, Ctrl+F1 and Ctrl+1.
    ackCariSecim->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_1)});
    // The action starts disabled and hidden; CariSecimi enables and shows it only for users who
    // may switch customer.
    ackCariSecim->setEnabled(false);
    ackCariSecim->setVisible(false);
    connect(ackCariSecim, &QAction::triggered, this, &TfrmListeMain::ackCariSecimExecute);
    ackCariSecim->setIcon(btnCariRehber->icon());
    // The button follows the action's visibility only through the changed handler below, which is
    // why its visibility and tool tip are set by hand here.
    btnCariRehber->setDefaultAction(ackCariSecim);
    btnCariRehber->setToolTip(QStringLiteral("Cari Rehber"));
    btnCariRehber->setVisible(false);
    connect(ackCariSecim, &QAction::changed, this, [this] { btnCariRehber->setVisible(ackCariSecim->isVisible()); });
    actTemizle = eylem(QStringLiteral("actTemizle"), QStringLiteral("Temizle"), QKeySequence(Qt::Key_F3));
    ackSepet = eylem(QStringLiteral("ackSepet"), QStringLiteral("Sepet"), QKeySequence(Qt::CTRL | Qt::Key_S));
    // Ctrl+S shows the basket page directly. actSepet, triggered by btnSepet, has no shortcut.
    connect(ackSepet, &QAction::triggered, this, [this] { SayfaGoster(tabSepet); });
    ackHizliArama = eylem(QStringLiteral("ackHizliArama"), QStringLiteral("Hızlı Arama"), QKeySequence(Qt::CTRL | Qt::Key_F));
    ackResim = eylem(QStringLiteral("ackResim"), QStringLiteral("Resim Göster"), QKeySequence(Qt::CTRL | Qt::Key_R));
    ackIskonto = eylem(QStringLiteral("ackIskonto"), QStringLiteral("İskonto Ekranı"), QKeySequence(Qt::Key_F12));
    ackSepetSecim = eylem(QStringLiteral("ackSepetSecim"), QStringLiteral("Plasiyer Açık Sepet Rehberi"),
                          QKeySequence(Qt::CTRL | Qt::Key_M));
    ackCalculator = eylem(QStringLiteral("ackCalculator"), QStringLiteral("Hesap Makinası"), QKeySequence(Qt::CTRL | Qt::Key_H));
    ackTumSepetSecim = eylem(QStringLiteral("ackTumSepetSecim"), QStringLiteral("Tüm Plasiyer Açık Sepet Rehberi"),
                             QKeySequence(Qt::CTRL | Qt::Key_N));
    ackMusteriSepetSecim = eylem(QStringLiteral("ackMusteriSepetSecim"), QStringLiteral("Müşteri Açık Sepet Rehberi"),
                                 QKeySequence(Qt::CTRL | Qt::Key_B));
    actFooter = eylem(QStringLiteral("actFooter"), QStringLiteral("Footer Aç"), QKeySequence(Qt::Key_F11));
    actMusteriBilgileri = eylem(QStringLiteral("actMusteriBilgileri"), QStringLiteral("Müşteri Bilgileri"),
                                QKeySequence(Qt::CTRL | Qt::Key_X));
    actMusteriBilgileri->setEnabled(false);
    connect(actMusteriBilgileri, &QAction::triggered, this, &TfrmListeMain::actMusteriBilgileriExecute);
    connect(btnMusteriBilgi, &QToolButton::clicked, actMusteriBilgileri, &QAction::trigger);
    mmMuadilleriniGoster = eylem(QStringLiteral("mmMuadilleriniGoster"), QStringLiteral("Muadillerini Göster"),
                                 QKeySequence(Qt::CTRL | Qt::Key_D), false);
    mnItemArama_StokHareket = eylem(QStringLiteral("mnItemArama_StokHareket"), QStringLiteral("Cari Bazda Stok Hareket"),
                                    QKeySequence(Qt::CTRL | Qt::Key_W), false);
    mmStokHareket = eylem(QStringLiteral("mmStokHareket"), QStringLiteral("Stok Hareket"), QKeySequence(Qt::CTRL | Qt::Key_Q), false);
    mmStokHareket->setVisible(false);
    mmStokKoduKopyala = eylem(QStringLiteral("mmStokKoduKopyala"), QStringLiteral("Stok Kodu Kopyala"),
                              QKeySequence(Qt::CTRL | Qt::Key_C), false);
    // Both copy actions use Ctrl+C. Neither is window-wide, so each answers only in its own grid's
    // menu widget.
    mmStokKoduKopyalaSpt = eylem(QStringLiteral("mmStokKoduKopyalaSpt"), QStringLiteral("Stok Kodu Kopyala"),
                                 QKeySequence(Qt::CTRL | Qt::Key_C), false);
    mmSeciliurunleriFarkliCariyeaktar = eylem(QStringLiteral("mmSeciliurunleriFarkliCariyeaktar"),
                                              QStringLiteral("Seçili Ürünleri Farklı Cariye aktar"), {}, false);
    // The transfer to another customer starts off and is enabled only for salesmen by CariSecimi.
    mmSeciliurunleriFarkliCariyeaktar->setEnabled(false);
    mmSeciliurunleriFarkliCariyeaktar->setVisible(false);
    mnUrunSepetMusteri = eylem(QStringLiteral("mnUrunSepetMusteri"), QStringLiteral("Ürün Sepet Müşteri Listesi"), {}, false);
    mnUrunSepetMusteri->setVisible(false);
}

void TfrmListeMain::ZamanlayicilarOlustur()
{
    // Intervals are in milliseconds: 3600000 is one hour, 405000 is 6 min 45 s, 60000 is one
    // minute. None starts here; start-up steps and the parts given the timers start them.
    auto timer = [this](const char* name, int interval) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(interval);
        return t;
    };
    tmrTakipListesi = timer("tmrTakipListesi", 3600000);
    tmrReklam = timer("tmrReklam", 405000);
    tmrReklam2 = timer("tmrReklam2", 360000);
    TimerVersiyonKontrol = timer("TimerVersiyonKontrol", 600000);
    connect(TimerVersiyonKontrol, &QTimer::timeout, this, &TfrmListeMain::TimerVersiyonKontrolTimer);
    tmrSiparisOnay = timer("tmrSiparisOnay", 60000);
    TimerPos = timer("TimerPos", 65000);
    tmrYuruyenYazi = timer("tmrYuruyenYazi", 30000);
    tmrBannerLeft = timer("tmrBannerLeft", 18000);
    tmrBannerRight = timer("tmrBannerRight", 18000);
    tmrFooter = timer("tmrFooter", 18000);

    // The activity clock ticks every second while the program is the active application.
    tmrAktifSaat_ = new QTimer(this);
    tmrAktifSaat_->setObjectName(QStringLiteral("tmrAktifSaat"));
    tmrAktifSaat_->setInterval(1000);
    connect(tmrAktifSaat_, &QTimer::timeout, this, &TfrmListeMain::AktifSaatGuncelle);
}

void TfrmListeMain::MesajParcalariniKur()
{
    // The news line sits above the work area, the footer strip below it, the banners in the top row.
    ledHaber = new mesajlar::TYuruyenYazi(ctx_, tmrYuruyenYazi, centralWidget());
    anaDuzen_->insertWidget(anaDuzen_->indexOf(pgcWorkArea), ledHaber);

    mesajlar::TBannerIslemleri islemler;
    // The banner area reaches the database through callbacks that read DataListeModul at call
    // time. Without a data module they give an empty connection or a null environment.
    islemler.baglanti = [this] {
        TDataListeModul* dm = DataListeModul();
        return dm ? dm->BannerConnection() : QString();
    };
    islemler.ortam = [this]() -> std::shared_ptr<const db::EmbeddedEnvironment> {
        TDataListeModul* dm = DataListeModul();
        return dm ? dm->dbSirket->environment() : nullptr;
    };
    // Clicking a banner runs a quick search on the search page with the banner's text and brand.
    islemler.Ara = [this](const QString& metin, const QString& marka) { tabArama->HizliAra(metin, marka); };
    islemler.LinkAc = [this](const QString& adres) { ctx_.systemBrowser().open(adres); };
    Bannerlar = new mesajlar::TBannerAlani(ctx_, tmrBannerLeft, tmrBannerRight, tmrFooter, islemler, this);
    // The banner widgets are copied to members so FormResize and the event filter can reach them.
    pnlBanner = Bannerlar->pnlBanner;
    btnPrior = Bannerlar->btnPrior;
    btnNext = Bannerlar->btnNext;
    pnlFooter = Bannerlar->pnlFooter;
    imgFooter = Bannerlar->imgFooter;
    btnFooterPrior = Bannerlar->btnFooterPrior;
    btnFooterNext = Bannerlar->btnFooterNext;
    // The banners share the top row with the representative box; the footer strip goes below the
    // work area.
    bannerSatiri_->addWidget(pnlBanner, 0, Qt::AlignTop);
    anaDuzen_->addWidget(pnlFooter);
    connect(actFooter, &QAction::triggered, Bannerlar, &mesajlar::TBannerAlani::actFooterExecute);

    SunucuMesajlari = new mesajlar::TSunucuMesajlari(ctx_, this, tmrReklam, tmrReklam2);
    // The salesman notices live on the salesman page's notice tab.
    PlasiyerBildirim = new mesajlar::TPlasiyerBildirim(ctx_, tabPlasiyer->tabPlasiyerBildirim);
}

// ---------------------------------------------------------------------------------------------
// FormCreate

void TfrmListeMain::FormCreate()
{
    // The dimming window is a child tool window of this one, created before the error hook and the
    // modal tracking can use it.
    formArkaplan_ = new TFormArkaplan(this);

    lblTemsilciAdi->clear();

    // look and layout store
    propertiesStore_->setStorageName(ctx_.Properties().FCompanyBr);
    for (const char* name : {"chkKilit", "chkMesaj", "chkSes"})
        propertiesStore_->CheckBoxEkle(QString::fromLatin1(name));
    // The search grid keeps its widths; the approval and catalogue grids add theirs.
    propertiesStore_->GridEkle(QStringLiteral("grdAramaView"), liste::GridLayoutWidths);
    propertiesStore_->GridEkle(QStringLiteral("grdSepetView"), liste::GridLayoutWidths);
    // Restore finds controls by name; any that do not exist yet are skipped and keep their
    // defaults.
    propertiesStore_->Restore();
    GorunumUygula();

    // the error hook and the activate/deactivate events
    if (TListeApplication* app = TListeApplication::instance()) {
        // The hook captures this; the destructor clears it again because kancaBizim_ is set here.
        app->setHataKancasi([this](QObject* sender, std::exception_ptr e) { HataYakala(sender, e); });
        kancaBizim_ = true;
    }
    // Activation changes drive the activity clock: it counts only while the application is active.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive)
            ActivePrg();
        else
            DeactivePrg();
    });
    // The wheel handler is the form's own; dimming is added at the end of the start-up.
    qApp->installEventFilter(this);
}

void TfrmListeMain::GorunumUygula()
{
    const TProperties& p = ctx_.Properties();
    // The style sheet comes from the skin and settings colours; the palette below also colours
    // parts the sheet does not reach.
    setStyleSheet(GorunumStilSayfasi(p));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, p.FP_FormColor);
    pal.setColor(QPalette::WindowText, p.FP_FormTextColor);
    setPalette(pal);
    StBarMain->setProperty("skin", SkinAdi(p.FP_Skin));
}

void TfrmListeMain::DilDosyasiYukle(const QString& ceviriKlasoru)
{
    cevirici_ = new TDilCevirici(this);
    cevirici_->QtCevirisiYukle(ceviriKlasoru);
    try {
        // The translation file is read with the context's code page.
        cevirici_->DosyaYukle(ctx_.programPath(QString::fromLatin1(TDilCevirici::DosyaAdi)), ctx_.kodSayfasi());
    } catch (const std::exception&) {
        ctx_.MesajGoster(QStringLiteral("Hata : ") + HataMetni(std::current_exception()), 1);
    }
    QCoreApplication::installTranslator(cevirici_);
}

// ---------------------------------------------------------------------------------------------
// Start-up sequence

void TfrmListeMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // showEvent fires on every show, for example after a restore from minimized; the flag queues
    // FormShow only once.
    if (!formShowBasladi_) {
        formShowBasladi_ = true;
        // After the window has appeared, so the login window opens over it.
        QTimer::singleShot(0, this, &TfrmListeMain::FormShow);
    }
}

void TfrmListeMain::FormShow()
{
    formShowBasladi_ = true;
    // FormShow does nothing once start-up has finished or the program has closed. It also does
    // nothing while a step's nested event loop, such as the login window's exec, is already inside
    // it.
    if (baslangicBitti_ || programKapandi_ || baslangicSuruyor_)
        return;
    baslangicSuruyor_ = true;
    // Bitince clears baslangicSuruyor_ on every way out, early returns included.
    struct Bitince {
        bool& b;
        ~Bitince() { b = false; }
    } bitince{baslangicSuruyor_};
    if (TDataListeModul* dm = DataListeModul()) {
        // UniqueConnection keeps a repeated FormShow from connecting these signals twice.
        connect(dm, &TDataListeModul::MusteriYuklendi, this, &TfrmListeMain::MusteriYuklendi, Qt::UniqueConnection);
        connect(dm, &TDataListeModul::AnaFormuKapat, this, &QWidget::close, Qt::UniqueConnection);
    }

    // One error boundary for the whole sequence: a step that fails never leaves a half-started
    // window. A lost connection is reopened and the failed step runs again; any other error is
    // shown and the program ends.
    const std::vector<TBaslangicAdimi> adimlar = BaslangicAdimlari();
    int deneme = 0;
    // baslangicAdimi_ is a member, so a later FormShow continues at the step that stopped instead
    // of starting over.
    while (baslangicAdimi_ < int(adimlar.size())) {
        const TBaslangicAdimi& adim = adimlar[size_t(baslangicAdimi_)];
        bool devam = false;
        try {
            // The optional hook hears each step's name before the step runs.
            if (BaslangicAdimiOncesi)
                BaslangicAdimiOncesi(QString::fromLatin1(adim.ad));
            devam = adim.calistir();
        } catch (...) {
            // deneme counts failures of the current step and resets after each success. A step
            // that fails with a connection error three times gets 1, 2 and 3; retries are allowed
            // while deneme is below 3, so the third failure ends the start-up.
            if (!BaslangicHatasi(std::current_exception(), ++deneme))
                return;
            continue; // the same step again, on the reopened session
        }
        // A step that returns false has already closed the window, so the sequence stops without
        // announcing completion.
        if (!devam)
            return;
        ++baslangicAdimi_;
        deneme = 0;
    }

    baslangicBitti_ = true;
    Q_EMIT baslangicTamamlandi();
}

std::vector<TfrmListeMain::TBaslangicAdimi> TfrmListeMain::BaslangicAdimlari()
{
    TProgramUser& user = ctx_.ProgramUser();
    TProperties& props = ctx_.Properties();
    // adim wraps a plain action into a step that always lets the sequence continue.
    auto adim = [](const char* ad, std::function<void()> f) {
        return TBaslangicAdimi{ad, [f = std::move(f)] {
                                   f();
                                   return true;
                               }};
    };
    // The list order is the start-up order. The steps written out in full can stop the sequence by
    // closing the window and returning false.
    return {
        {"giris",
         [this] {
             // A successful login continues. Otherwise the window closes; with GirisBasarili
             // false, the close asks nothing.
             if (GirisEkraniGoster())
                 return true;
             close();
             return false;
         }},
        {"sifre",
         [this] {
             // A forced password change runs first. The step continues only if the login still
             // counts as successful afterwards.
             if (ctx_.SifreDegismeli)
                 SifreDegistirmeZorunlu();
             if (ctx_.GirisBasarili)
                 return true;
             close(); // the password window ended the program (no connection)
             return false;
         }},
        adim("mesajlar", [this] { SunucuMesajlariniKontrolEt(); }),
        adim("ayarlar", [this] { SunucuAyarlariniYukle(); }),
        {"cari", [this] { return CariSecimi(); }},
        {"aktif", [this, &user] { return ProgramAktifMi(user.KullaniciTipi); }},
        adim("anaform", [this] { AnaFormAyarla(); }),
        adim("plasiyerListeleri", [this] { PlasiyerListeleriniDoldur(); }),
        adim("varlik", // the presence channel
             [this] {
                 // The presence check runs only when there is a data module.
                 if (TDataListeModul* dm = DataListeModul())
                     dm->AppUserKontrol();
             }),
        adim("aramaListeleri", [this] { AramaListeleriniYukle(); }),
        adim("takipListesi", [this] { tmrTakipListesi->start(); }),
        adim("kolonlar", [this] { AramaKolonAyarlari(); }),
        adim("baslik", [this, &props] { setWindowTitle(props.Company); }),
        adim("firma", [this] { FirmaGorunumu(); }),
        adim("cariKontrolleri", [this] { CariKontrolleri(); }),
        adim("webCache", [this] { WebCacheBaslat(); }),
        adim("kullaniciTipi", [this] { KullaniciTipiAyarlari(); }),
        adim("yaslandirma", [this] { OzelYaslandirmaKontrol(); }),
        adim("canliTut", // keep-alive of the session
             [this, &props] {
                 // When QORHost is set, the session keep-alive timer is left off.
                 if (props.QORHost)
                     return;
                 if (TDataListeModul* dm = DataListeModul())
                     dm->tmrKontrol->start();
             }),
        adim("ses",
             [this, &user] {
                 // Only user type 2 loads the warning sound.
                 if (user.KullaniciTipi == 2)
                     SesYukle();
             }),
        {"versiyon", [this] { return VersiyonKapisi(); }},
        adim("siparisBakiyeleri", [this] { SiparisBakiyeleriniGoster(); }),
        adim("stokHareket", [this] { mmStokHareket->setEnabled(mmStokHareket->isVisible()); }),
        adim("modal", [this] { ModalOlaylariKur(); }),
        adim("zamanlayicilar", [this] { ZamanlayicilariBaslat(); }),
    };
}

bool TfrmListeMain::BaslangicHatasi(std::exception_ptr hata, int deneme)
{
    const QString metin = HataMetni(hata);
    // The text is classified before HataYakala, which for a connection error hands the session to
    // the data module's connection check instead of showing it.
    const bool baglanti = HataKontrol(metin);
    // The program's error handling: a lost connection is reopened (or ends the program with its
    // message), anything else is shown.
    HataYakala(this, hata);
    // HataYakala may have ended the program, in which case the sequence just stops.
    if (programKapandi_)
        return false;
    if (baglanti && ctx_.GirisBasarili) {
        // A connection failure on a logged-in session is retried for deneme 1 and 2. On the third
        // failure of the same step, the message is shown and the start-up stops.
        if (deneme < 3)
            return true;
        // The session keeps breaking at this step: the user is told why the program ends.
        ctx_.MesajGoster(QStringLiteral("Hata : ") + metin, 1);
    }
    // Other errors, connection errors before login and exhausted retries all end the half-started
    // program.
    BaslangicYarida();
    return false;
}

void TfrmListeMain::BaslangicYarida()
{
    if (programKapandi_)
        return;
    // Only a logged-in session writes its logout. GirisBasarili is cleared before close(), so
    // FormCloseQuery asks no questions.
    if (ctx_.GirisBasarili)
        OturumuKapat();
    ctx_.GirisBasarili = false;
    close();
}

void TfrmListeMain::OturumuKapat()
{
    TDataListeModul* dm = DataListeModul();
    if (!dm)
        return;
    try {
        // The logout is written for this connection's BaglantiID.
        db::Query qryLogout(*dm->dbSirket, QString::fromUtf8(sql::startup::qryLogout));
        qryLogout.bind(QStringLiteral("ID"), dm->BaglantiID);
        qryLogout.execute();
    } catch (const std::exception&) {
        // A session that is already gone cannot write its logout; leaving must still work.
    }
}

bool TfrmListeMain::GirisEkraniGoster()
{
    TDataListeModul* dm = DataListeModul();
    if (!dm)
        return false;
    // The login window runs modally; the result is read from ctx_.GirisBasarili, not from exec().
    TfrmGirisEkrani frm(ctx_, *dm, this);
    // A newer version on the update server is taken before the login (the wizard restarts us).
    frm.GuncellemeVarMi = [this] { return support::GuncellemeVarMi(ctx_); };
    // frm is captured by reference, so the wizard callback is valid only while exec() runs.
    frm.GuncellemeSihirbazi = [this, &frm] { support::GuncellemeSihirbaziniCalistir(ctx_, &frm); };
    frm.exec();
    return ctx_.GirisBasarili;
}

void TfrmListeMain::SifreDegistirmeZorunlu()
{
    TDataListeModul* dm = DataListeModul();
    if (!dm)
        return;
    TfrmUserPasswordChange frm(ctx_, *dm, this);
    frm.Zorunlu = true;
    frm.exec();
}

void TfrmListeMain::SunucuMesajlariniKontrolEt()
{
    SunucuMesajlari->MesajKontrol();
}

void TfrmListeMain::SunucuAyarlariniYukle()
{
    // The grid styles take the look's colours before the server's colour classes come.
    TStilDeposu::Al(this)->AyarlardanUygula(ctx_.Properties());
    // These callbacks let the settings loader switch the search page to catalogue view and show
    // the footer or banners without knowing these widgets.
    TAyarIslemleri islemler;
    islemler.KatalogGorunumu = [this] { tabArama->GorunumDegistir(true); };
    islemler.FooterGoster = [this] { Bannerlar->FooterGoster(); };
    islemler.BannerGoster = [this] { Bannerlar->BannerGoster(); };
    ::AyarlariYukle(ctx_, this, islemler);
}

std::optional<QString> TfrmListeMain::CariRehberiAc()
{
    QString secilen;
    TRehber::RehberCreate(ctx_, rbCari, true, secilen, &ctx_.ProgramUser().PlasiyerCariKisit, this);
    // This always holds a value, possibly empty; an empty string means the guide closed without a
    // choice.
    return secilen;
}

bool TfrmListeMain::CariSecimi()
{
    TProgramUser& user = ctx_.ProgramUser();
    // Salesmen ("E") get the customer switch and the transfer entry, then must choose a customer.
    // An empty choice ends the program.
    if (user.Plasiyermi == QLatin1String("E")) {
        ackCariSecim->setEnabled(true);
        ackCariSecim->setVisible(true);
        mmSeciliurunleriFarkliCariyeaktar->setEnabled(true);
        mmSeciliurunleriFarkliCariyeaktar->setVisible(true);
        if (const std::optional<QString> secilen = CariRehberiAc()) {
            if (secilen->isEmpty()) {
                ctx_.GirisBasarili = false;
                close();
                return false;
            }
            // The chosen customer is loaded for the user's terminal.
            MusteriYukle(ctx_, *secilen, user.TerninalNo);
        }
        return true;
    }
    // Other users get the customer switch only when multi-customer mode is on and CokluCariVarMi
    // reports yes for their AyniCari.
    if (ctx_.Properties().CokluCari && CokluCariVarMi(ctx_, user.AyniCari)) {
        ackCariSecim->setEnabled(true);
        ackCariSecim->setVisible(true);
    }
    return true;
}

bool TfrmListeMain::ProgramAktifMi(int kullaniciTipi)
{
    // User type 2 is never checked. A missing or closed session, or an empty result, also counts
    // as active.
    if (kullaniciTipi == 2)
        return true;
    TDataListeModul* dm = DataListeModul();
    if (!dm || !dm->dbSirket->isOpen())
        return true;
    db::Query q(*dm->dbSirket, QString::fromUtf8(sql::startup::ProgramAktifMi));
    db::RowSet r = q.open();
    if (!r.first())
        return true;
    // Type 0 reads the customer flag; every other type reads the salesman flag.
    const bool pasif = kullaniciTipi == 0 ? r.asBool(QStringLiteral("PROGRAMMUSTERI_ISPASSIVE"))
                                          : r.asBool(QStringLiteral("PROGRAMPLASIYER_ISPASSIVE"));
    if (!pasif)
        return true;
    // A passive program shows the server's message, marks the login failed and closes without
    // questions.
    ctx_.MesajGoster(r.asString(QStringLiteral("PROGRAMPASSIVE_MESSAGE")), 1);
    ctx_.GirisBasarili = false;
    close();
    return false;
}

void TfrmListeMain::AnaFormAyarla()
{
    ::AnaFormAyarla(ctx_, this);
    // Buttons given an old picture number draw the old set's picture.
    for (QToolButton* b : tbrMain->findChildren<QToolButton*>()) {
        // A button whose EskiResimNoOzelligi property is 0 or more gets the old-style icon at its
        // current icon width. A missing property or a negative number keeps the drawn icon.
        const QVariant no = b->property(EskiResimNoOzelligi);
        if (no.isValid() && no.toInt() >= 0)
            b->setIcon(EskiSimge(no.toInt(), b->iconSize().width()));
    }
}

void TfrmListeMain::PlasiyerListeleriniDoldur()
{
    TDataListeModul* dm = DataListeModul();
    db::Query q(*dm->dbSirket, QString::fromUtf8(sql::startup::PlasiyerListesi));
    db::RowSet r = q.open();
    // With no salesmen returned, the boxes keep their contents.
    if (r.isEmpty())
        return;
    // The salesman choices live on the salesman and staff sheets; they are found by name.
    for (const char* name : {"cmbPlsPrim", "cmbPlasiyer"}) {
        auto* cmb = findChild<QComboBox*>(QString::fromLatin1(name));
        if (!cmb)
            continue;
        cmb->clear();
        // Both boxes are filled from the same result set, so first() rewinds it before each fill.
        r.first();
        liste::ImageComboDoldur(cmb, r);
    }
}

void TfrmListeMain::AramaListeleriniYukle()
{
    tabArama->AramaListeleriniYukle();
}

void TfrmListeMain::AramaKolonAyarlari()
{
    GetGridValues();
}

void TfrmListeMain::FirmaGorunumu()
{
    ::FirmaGorunumu(ctx_, this);
}

void TfrmListeMain::CariKontrolleri()
{
    VadeKontrol(ctx_);
    CekSenetUyari(ctx_);
    DigerSanalPos();
}

void TfrmListeMain::WebCacheBaslat()
{
    webCache_ = mesajlar::TWebCache::Baslat();
}

void TfrmListeMain::YetkiYukle()
{
    const TProgramUser& user = ctx_.ProgramUser();
    ::YetkiYukle(ctx_, this, user.CariKodu, user.TerninalNo);
}

void TfrmListeMain::KullaniciTipiAyarlari()
{
    const TProgramUser& user = ctx_.ProgramUser();
    const TProperties& props = ctx_.Properties();
    // Non-salesmen load their permissions, and with the invoice lock on and status "B" they see
    // the lock message. Salesmen get the quick customer panel, when that setting is on, plus the
    // lock messages and the basket-customer menu entry.
    if (user.Plasiyermi != QLatin1String("E")) {
        YetkiYukle();
        if (props.FaturaKilit && user.Durumu == QLatin1String("B"))
            ctx_.MesajGoster(props.FaturaMesaj, 1);
        return;
    }
    if (props.SepetRehber_HizliCari) {
        if (QWidget* pnlCari = findChild<QWidget*>(QStringLiteral("pnlCari")))
            pnlCari->show();
    }
    KilitMesajlari(ctx_);
    mnUrunSepetMusteri->setVisible(true);
}

void TfrmListeMain::OzelYaslandirmaKontrol()
{
    if (!ctx_.Properties().OzelYaslandirma)
        return;
    // The ageing sheet becomes visible only with OzelYaslandirma. The finance page opens on it
    // only when YaslandirmaRaporu2 returns true for the current customer.
    tabFinans->pgcFinans->setTabVisible(tabFinans->pgcFinans->indexOf(tabFinans->tabYaslandirma), true);
    if (tabFinans->YaslandirmaRaporu2(ctx_.ProgramUser().CariKodu))
        YaslandirmaSayfasiniAc();
}

void TfrmListeMain::YaslandirmaSayfasiniAc()
{
    // The sheet first: opening the page on "Cari Hareket" would ask a customer for the password.
    tabFinans->pgcFinans->setCurrentWidget(tabFinans->tabYaslandirma);
    SayfaGoster(tabFinans);
    btnFinans->setChecked(true);
}

void TfrmListeMain::SesYukle()
{
    sesWav_ = UyariSesi();
}

bool TfrmListeMain::VersiyonKapisi()
{
    if (support::VersiyonKapisi(ctx_, this))
        return true;
    ctx_.GirisBasarili = false;
    close();
    return false;
}

void TfrmListeMain::TimerVersiyonKontrolTimer()
{
    // The timer is stopped first so the check cannot fire again while its windows are open. It
    // restarts only after a check that found no update, and only while the program is running.
    TimerVersiyonKontrol->stop();
    bool guncellendi = false;
    try {
        guncellendi = support::TimerVersiyonKontrolTimer(ctx_, this);
    } catch (...) {
        // Errors go to the application's error hook like any event handler's.
        UygulamayaHataBildir(this, std::current_exception()); // the timer stays off
        return;
    }
    if (guncellendi) {
        close(); // with the closing questions; the check does not run again in this run
        return;
    }
    if (!programKapandi_)
        TimerVersiyonKontrol->start();
}

void TfrmListeMain::SiparisBakiyeleriniGoster()
{
    // The balances page opens only when the setting is on and the order page reports that it
    // loaded balances.
    if (!ctx_.Properties().SiparisBakiyeGorunsun || !tabSiparis->BaslangictaBakiyeleriYukle())
        return;
    tabSiparis->pgcSiparis->setCurrentWidget(tabSiparis->tab_SiparisBakiye);
    SayfaGoster(tabSiparis);
}

void TfrmListeMain::ModalOlaylariKur()
{
    // From here on the event filter dims the screen for modal windows; the login and forced
    // password windows shown earlier are not dimmed.
    modalOlaylari_ = true;
}

void TfrmListeMain::ZamanlayicilariBaslat()
{
    // Only the advert and version timers start here; the tracking list timer has its own step.
    tmrReklam->start();
    tmrReklam2->start();
    TimerVersiyonKontrol->start();
}

// ---------------------------------------------------------------------------------------------
// Closing

bool TfrmListeMain::FormCloseQuery()
{
    // Before a successful login the window closes without questions, which lets start-up steps
    // call close() freely.
    if (!ctx_.GirisBasarili)
        return true;
    bool sepetSoruldu = false;
    // With IsSepetSorgu on and a non-empty basket, the basket question replaces the general exit
    // question. Answering no shows the basket page and cancels the close.
    if (ctx_.Properties().IsSepetSorgu && tabSepet->SepetteUrunVar()) {
        if (!ctx_.SorguGoster(QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz."))) {
            SayfaGoster(tabSepet);
            return false;
        }
        sepetSoruldu = true;
    }
    if (!sepetSoruldu && !ctx_.SorguGoster(QStringLiteral("Programdan çıkılacak eminmisiniz?.")))
        return false;
    // The logout is written only once leaving is confirmed.
    OturumuKapat();
    return true;
}

void TfrmListeMain::closeEvent(QCloseEvent* e)
{
    // After ProgramClose, any later close is accepted without questions.
    if (programKapandi_) {
        e->accept();
        return;
    }
    if (kapaniyor_) { // a close asked for while the questions are open
        e->ignore();
        return;
    }
    kapaniyor_ = true;
    // FormCloseQuery opens modal questions whose event loop can deliver another close; kapaniyor_
    // makes that close wait.
    const bool izin = FormCloseQuery();
    kapaniyor_ = false;
    if (!izin) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
    // kapandi is emitted only for a close that was allowed and cleaned up.
    Q_EMIT kapandi();
}

void TfrmListeMain::FormClose()
{
    ProgramClose();
}

void TfrmListeMain::ProgramClose()
{
    if (programKapandi_)
        return;
    // The flag is set first, so a second call or a later closeEvent does nothing.
    programKapandi_ = true;
    if (TDataListeModul* dm = DataListeModul()) {
        dm->tmrKontrol->stop();
        // The TCP client is aborted rather than closed gracefully, so nothing waits on the network
        // while the program ends.
        if (dm->TCPClient->state() != QAbstractSocket::UnconnectedState)
            dm->TCPClient->abort();
    }
    // All timers stop before the session closes, so no tick handler runs against a closed
    // connection.
    for (QTimer* t : {tmrTakipListesi, tmrReklam, tmrReklam2, tmrSiparisOnay, tmrYuruyenYazi, tmrBannerLeft,
                      tmrBannerRight, tmrFooter, TimerPos, TimerVersiyonKontrol, tmrAktifSaat_})
        t->stop();
    Bannerlar->Durdur(); // loaders still running end before the session goes
    // The web cache gets up to 3 seconds to finish.
    if (webCache_)
        webCache_->wait(3000);
    if (TDataListeModul* dm = DataListeModul()) {
        if (dm->dbSirket->isOpen())
            dm->dbSirket->close();
    }
    // The layout is stored after the session is closed; a failed write does not stop the closing.
    propertiesStore_->Store();
    if (formArkaplan_)
        formArkaplan_->hide();
}

// ---------------------------------------------------------------------------------------------
// Work area

void TfrmListeMain::SayfaGoster(QWidget* sayfa)
{
    // A page with no button is shown without changing which button is checked.
    if (QToolButton* b = sayfaDugmeleri_.value(sayfa))
        b->setChecked(true);
    pgcWorkArea->setCurrentWidget(sayfa);
}

void TfrmListeMain::SayfaDegisti(int index)
{
    // Only TCalismaSayfasi pages get the shown calls; other widgets are ignored.
    auto* sayfa = qobject_cast<TCalismaSayfasi*>(pgcWorkArea->widget(index));
    if (!sayfa)
        return;
    if (QToolButton* b = sayfaDugmeleri_.value(sayfa))
        b->setChecked(true);
    // Each visit to the search or basket page after login re-checks that the program is active. A
    // passive program closes the window, and the page is not told it was shown.
    if ((sayfa == tabArama || sayfa == tabSepet) && ctx_.GirisBasarili) {
        if (!ProgramAktifMi(ctx_.ProgramUser().KullaniciTipi))
            return;
    }
    sayfa->SayfaGosterildi();
    Q_EMIT sayfa->gosterildi();
}

void TfrmListeMain::btnFinansClick()
{
    // The finance page chooses its start sheet before it is shown.
    tabFinans->AcilisSayfasiSec();
    SayfaGoster(tabFinans);
}

void TfrmListeMain::btnOemFiyatlarClick()
{
    // Without WebOem the local OEM price page opens; with it, the web page is shown and then
    // loaded.
    if (!ctx_.Properties().WebOem) {
        SayfaGoster(TabOemFiyatlar);
        return;
    }
    SayfaGoster(tabOemWeb);
    tabOemWeb->SayfayiAc();
}

void TfrmListeMain::cxImage2Click()
{
    // The chat address is built from the build's chat host and the representative's phone text.
    ctx_.systemBrowser().open(mesajlar::SohbetAdresi(ctx_.build().chatHost, lblTemsilciCep->text()));
}

bool TfrmListeMain::vrtkontrol() const
{
    return tabArama->vrtkontrol();
}

// ---------------------------------------------------------------------------------------------
// Search page

void TfrmListeMain::AramaSayfasiniBagla()
{
    // Errors of these handlers go to the program's error hook, as every action's do.
    auto hataIle = [this](auto f) { return [this, f] { HataSinirinda(this, f); }; };
    connect(ackHizliArama, &QAction::triggered, this, hataIle([this] { ackHizliAramaExecute(); }));
    connect(actTemizle, &QAction::triggered, this, hataIle([this] { tabArama->actTemizleExecute(); }));
    connect(ackIskonto, &QAction::triggered, this, hataIle([this] { tabArama->ackIskontoExecute(); }));
    connect(mmStokKoduKopyala, &QAction::triggered, this, hataIle([this] { mmStokKoduKopyalaClick(); }));
    tabArama->PopupEkle(mmStokKoduKopyala);
    tabArama->PopupEkle(mnUrunSepetMusteri);
    connect(tabArama, &TAramaSayfasi::AramaSekmesiIstendi, this, [this] { SayfaGoster(tabArama); });
    connect(tabArama, &TAramaSayfasi::AlanAyarlariIstendi, this, hataIle([this] { AlanAyarlar1Click(); }));
    // The search page gets the active time in whole minutes: 1 h 5 min 40 s gives 65.
    tabArama->AktifSureDakika = [this] { return TimeToMinute(AktifSure()); };
    // Campaign rows follow the named style of the window (look, firm layout).
    TGridStili* kampanya = TStilDeposu::Al(this)->stil(QStringLiteral("StyleKampanya"));
    auto stilAl = [this, kampanya] {
        tabArama->StyleKampanya = kampanya->hucreStili();
        tabArama->grdAramaView->viewport()->update();
    };
    // The style is reapplied whenever the named style changes, and once now for its current value.
    connect(kampanya, &TGridStili::degisti, this, stilAl);
    stilAl();
    // The basket hand-over and the picture, equivalents and complementary windows of a result row
    // connect to the page's requests when those windows come.
}

void TfrmListeMain::ackHizliAramaExecute()
{
    SayfaGoster(tabArama);
    tabArama->edtHizliArama->setFocus();
}

void TfrmListeMain::GetGridValues()
{
    ::GetGridValues(ctx_, this);
}

void TfrmListeMain::AlanAyarlar1Click()
{
    TfrmKolonAyar frm(ctx_, [this] { GetGridValues(); }, this);
    frm.exec();
}

void TfrmListeMain::mmStokKoduKopyalaClick()
{
    // The copy follows the visible page: the basket grid on the basket page, the search grid
    // everywhere else.
    if (pgcWorkArea->currentWidget() == tabSepet)
        tabSepet->mmStokKoduKopyalaClick();
    else
        tabArama->StokKoduKopyala();
}

void TfrmListeMain::MusteriYuklendi()
{
    const TProgramUser& u = ctx_.ProgramUser();
    // The name bar adds the settings' extra text to the customer name; the sixth, stretching panel
    // is not set here.
    pnlMusteriAdi->setText(u.Cariisim + ctx_.Properties().EkBilgi);
    StBarPanel[0]->setText(QStringLiteral("Kodu : ") + u.CariKodu);
    StBarPanel[1]->setText(QStringLiteral("Ünvanı : ") + u.Cariisim);
    StBarPanel[2]->setText(QStringLiteral("Terminal No: ") + QString::number(u.TerninalNo));
    StBarPanel[3]->setText(QStringLiteral("K1 : ") + u.KosulKodu);
    StBarPanel[4]->setText(QStringLiteral("Tel: ") + u.CariTel);
    // A newly loaded customer refreshes whichever of basket or search is showing.
    CalismaAlaniniYenile();
}

void TfrmListeMain::CalismaAlaniniYenile()
{
    if (pgcWorkArea->currentWidget() == tabSepet)
        tabSepet->SepetYenile();
    else
        tabArama->AramayiYenile();
}

// ---------------------------------------------------------------------------------------------
// Customer choice

void TfrmListeMain::ackCariSecimExecute()
{
    TCariSecimIslemleri islemler;
    // The customer switch can clear the search and open the ageing sheet through these callbacks,
    // which use the same check as start-up.
    islemler.AramaTemizle = [this] { tabArama->actTemizleExecute(); };
    islemler.OzelYaslandirma = [this] { return tabFinans->YaslandirmaRaporu2(ctx_.ProgramUser().CariKodu); };
    islemler.YaslandirmaGoster = [this] { YaslandirmaSayfasiniAc(); };
    ::ackCariSecimExecute(ctx_, this, islemler);
}

void TfrmListeMain::actMusteriBilgileriExecute()
{
    TfrmMusteriBilgi frm(ctx_, this);
    frm.exec();
}

void TfrmListeMain::mmSiparisBakiyeClick()
{
    ::mmSiparisBakiyeClick(ctx_, this);
}

void TfrmListeMain::mmSiparisBakiyeCariClick()
{
    ::mmSiparisBakiyeCariClick(ctx_, this);
}

void TfrmListeMain::MusteriParcalariniBagla()
{
    // The order-balance entries sit in the search grid's menu; their windows are this window's.
    auto hataIle = [this](void (TfrmListeMain::*f)()) {
        return [this, f] { HataSinirinda(this, [this, f] { (this->*f)(); }); };
    };
    mmSiparisBakiye = eylem(QStringLiteral("mmSiparisBakiye"), QStringLiteral("Stok Bazında Sipariş Bakiyelerini Göster"),
                            {}, false);
    mmSiparisBakiyeCari = eylem(QStringLiteral("mmSiparisBakiyeCari"),
                                QStringLiteral("Cari Bazında Sipariş Bakiyelerini Göster"), {}, false);
    for (QAction* a : {mmSiparisBakiye, mmSiparisBakiyeCari}) {
        // Both entries start hidden in the search grid's menu.
        a->setVisible(false);
        tabArama->PopupEkle(a);
    }
    connect(mmSiparisBakiye, &QAction::triggered, this, hataIle(&TfrmListeMain::mmSiparisBakiyeClick));
    connect(mmSiparisBakiyeCari, &QAction::triggered, this, hataIle(&TfrmListeMain::mmSiparisBakiyeCariClick));

    // The search grid follows the named styles and the status columns their picture templates.
    TStilDeposu* depo = TStilDeposu::Al(this);
    depo->GridaBagla(tabArama->grdAramaView);
    // Each pair binds a picture template to a search-grid column; one template can serve several
    // columns, as imgVarYok does for five.
    const std::pair<const char*, const char*> sablonlar[] = {
        {"imgMuadil", "grdAramaViewmuadil"},         {"imgKampanya", "grdAramaViewKampanya"},
        {"imgKampanya", "grdAramaViewKampanyaAciklama"}, {"imgTamamlayici", "grdAramaViewtamamlayici"},
        {"imgVarYok", "grdAramaViewStokDurumu"},     {"imgVarYok", "grdAramaViewStokDurumu1"},
        {"imgVarYok", "grdAramaViewStokDurumu2"},    {"imgVarYok", "grdAramaViewStokDurumu3"},
        {"imgVarYok", "grdAramaViewFabrikaStok"},
    };
    for (const auto& [sablon, kolon] : sablonlar)
        depo->sablon(QString::fromLatin1(sablon))->baglan(tabArama->kolon(QString::fromLatin1(kolon)));
    // The colour classes of the result rows are the server's (RENK1..RENK3).
    for (int i = 1; i <= 3; ++i) {
        TGridStili* stil = depo->stil(QStringLiteral("StyleRenk%1").arg(i));
        connect(stil, &TGridStili::degisti, this, [this, i, stil] { tabArama->RenkStiliAyarla(i, stil->renk()); });
        tabArama->RenkStiliAyarla(i, stil->renk());
    }
}

QString TfrmListeMain::PanelMetni(int index) const
{
    // An index outside 0..PanelSayisi-1 gives an empty string.
    return index >= 0 && index < PanelSayisi ? StBarPanel[index]->text() : QString();
}

// ---------------------------------------------------------------------------------------------
// Tool buttons

void TfrmListeMain::btnHelpClick()
{
    TfrmAbout frm(ctx_.Properties().Company, ctx_.Properties().FirmaUnvan, this);
    frm.exec();
}

void TfrmListeMain::btnRemoteDesktopClick()
{
    login::UzaktanYardimBaslat(ctx_);
}

void TfrmListeMain::btnPasswordChangeClick()
{
    TDataListeModul* dm = DataListeModul();
    // Without a data module or before login the button does nothing.
    if (!dm || !ctx_.GirisBasarili)
        return;
    TfrmUserPasswordChange frm(ctx_, *dm, this);
    frm.Zorunlu = false;
    frm.exec();
}

void TfrmListeMain::RzToolButton1Click()
{
    // The shortcut list differs for salesmen.
    TfrmTusBilgi frm(ctx_.ProgramUser().Plasiyermi == QLatin1String("E"), this);
    frm.exec();
}

// ---------------------------------------------------------------------------------------------
// Activity clock

void TfrmListeMain::ActivePrg()
{
    // A repeated activation does not restart the span.
    if (ProgramAktif)
        return;
    ProgramAktif = true;
    aktifBaslangic_ = ctx_.clock().now();
    tmrAktifSaat_->start();
    AktifSaatGuncelle();
}

void TfrmListeMain::DeactivePrg()
{
    if (!ProgramAktif)
        return;
    // qMax keeps a negative span from lowering the total.
    aktifToplamMs_ += qMax<qint64>(0, aktifBaslangic_.msecsTo(ctx_.clock().now()));
    ProgramAktif = false;
    tmrAktifSaat_->stop();
    AktifSaatGuncelle();
}

QTime TfrmListeMain::AktifSure() const
{
    qint64 ms = aktifToplamMs_;
    if (ProgramAktif)
        ms += qMax<qint64>(0, aktifBaslangic_.msecsTo(ctx_.clock().now()));
    // The span wraps every 24 hours: 25 h 3 min shows as 01:03:00. The modulo also keeps the value
    // within int range.
    return QTime(0, 0).addMSecs(int(ms % (24LL * 3600 * 1000)));
}

void TfrmListeMain::AktifSaatGuncelle()
{
    tmrAktif->setText(AktifSure().toString(QStringLiteral("hh:mm:ss")));
}

double TfrmListeMain::TimeToMinute(const QTime& t)
{
    // Seconds are dropped: 01:05:40 gives 65.0.
    return t.hour() * 60.0 + t.minute();
}

// ---------------------------------------------------------------------------------------------
// Dimming, wheel, resize

void TfrmListeMain::ModalBegin()
{
    // Dimming happens only with the EkrarKarartma setting on.
    if (!ctx_.Properties().EkrarKarartma || !formArkaplan_)
        return;
    formArkaplan_->Karart(this);
}

void TfrmListeMain::ModalEnd()
{
    if (!ctx_.Properties().EkrarKarartma)
        return;
    if (formArkaplan_)
        formArkaplan_->hide();
}

bool TfrmListeMain::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // A left-button release on the chat picture opens the chat and is consumed.
        if (watched == cxImage2 && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            HataSinirinda(this, [this] { cxImage2Click(); });
            return true;
        }
        break;
    case QEvent::Resize:
        // The banner area and the footer size themselves after the window did (they show late).
        if (watched == pnlBanner || watched == imgFooter)
            FormResize();
        break;
    case QEvent::Wheel: {
        auto* w = qobject_cast<QWidget*>(watched);
        // The wheel is consumed only when FormMouseWheel scrolled a grid; otherwise it goes on as
        // usual.
        if (w && FormMouseWheel(w, static_cast<QWheelEvent*>(event)->angleDelta().y())) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::Show:
    case QEvent::Hide: {
        // Modal tracking is off until the start-up's modal step.
        if (!modalOlaylari_)
            break;
        auto* w = qobject_cast<QWidget*>(watched);
        // Only modal top-level windows other than the dimming window count.
        if (!w || !w->isWindow() || w == formArkaplan_ || w->windowModality() == Qt::NonModal)
            break;
        if (event->type() == QEvent::Show) {
            // acikModaller_ holds the open modal windows. The screen dims when the first one
            // appears and clears when the last one hides or is destroyed. For example, a dialog
            // that opens a second dialog takes the count from 1 to 2; closing the inner one leaves
            // 1 and the dimming stays.
            if (!acikModaller_.contains(w)) {
                acikModaller_.insert(w);
                // A window destroyed without a Hide event is still removed, so the dimming cannot
                // stay on.
                connect(w, &QObject::destroyed, this, [this, w] {
                    if (acikModaller_.remove(w) && acikModaller_.isEmpty())
                        ModalEnd();
                });
                if (acikModaller_.size() == 1) {
                    ModalBegin();
                    w->raise(); // the dialog stays above the dimming
                }
            }
        } else if (acikModaller_.remove(w) && acikModaller_.isEmpty()) {
            ModalEnd();
        }
        break;
    }
    default:
        break;
    }
    // Unhandled events go on to their targets as usual.
    return QMainWindow::eventFilter(watched, event);
}

bool TfrmListeMain::FormMouseWheel(QWidget* altindaki, int delta)
{
    // Only the inside of a table grid; card views and other controls keep their own wheel.
    auto* grid = altindaki ? qobject_cast<QTableView*>(altindaki->parentWidget()) : nullptr;
    if (!grid || grid->viewport() != altindaki || !isAncestorOf(grid))
        return false;
    // Each wheel event scrolls one single step whatever its size: zero or negative scrolls down,
    // positive scrolls up.
    grid->verticalScrollBar()->triggerAction(delta <= 0 ? QAbstractSlider::SliderSingleStepAdd
                                                        : QAbstractSlider::SliderSingleStepSub);
    return true;
}

void TfrmListeMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    FormResize();
}

void TfrmListeMain::FormResize()
{
    // The arrows move only when the banner is at least 250 wide. At 400 wide, next goes to x 360
    // and prior to 336, with y unchanged.
    if (pnlBanner->width() >= 250) {
        btnNext->move(pnlBanner->width() - 40, btnNext->y());
        btnPrior->move(pnlBanner->width() - 64, btnPrior->y());
    }
    // The footer arrows follow the same rule with a 900 threshold.
    if (imgFooter->width() >= 900) {
        btnFooterPrior->move(imgFooter->width() - 64, btnFooterPrior->y());
        btnFooterNext->move(imgFooter->width() - 40, btnFooterNext->y());
    }
}

// ---------------------------------------------------------------------------------------------
// Errors and the single instance

void TfrmListeMain::HataYakala(QObject* sender, std::exception_ptr error)
{
    TDataListeModul* dm = DataListeModul();
    if (dm)
        dm->BeklemeGizle(); // a pending login check may have shown it
    // The active window is taken before any message window can become active.
    QWidget* aktif = QApplication::activeWindow();
    const QString text = HataMetni(error);
    // Connection errors are not shown; the data module checks the connection instead.
    if (HataKontrol(text)) {
        if (dm)
            dm->BaglantiKontrol();
        return;
    }
    support::HataBilgisi hata;
    // The active window's name is reported, or this window's when none is active.
    hata.aktifForm = aktif ? aktif->objectName() : objectName();
    hata.gonderen = sender ? QString::fromLatin1(sender->metaObject()->className()) : QString();
    hata.hataSinifi = HataSinifi(error);
    hata.mesaj = text;
    support::HataGoster(ctx_, this, hata);
}

void TfrmListeMain::OneGetir()
{
    // A minimized window is restored first; then it is raised and activated so it comes to the
    // front.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}
