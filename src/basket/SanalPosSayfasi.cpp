/*
 * Runs the virtual POS work sheet, which has four inner sheets: an announcement image, the payment
 * page, an optional second site and the user's receipts. Showing a sheet reaches the event filter,
 * which queues that sheet's handler. The payment handler registers a direct payment request and
 * opens its page, the second handler opens the second site, and the receipt handler reloads the
 * receipts. Order submission drives the payment sheet through SiparisOdemesiBasladi,
 * SiparisOdemesiIcinGoster, OdemeSayfasiAc and SiparisOdemesiBitti, whose flag and "Tag" mark stop
 * the show from registering a second request. TSanalPosRaporu is a separate date-range list of POS
 * transactions for the user's salesman code.
 */
#include "basket/SanalPosSayfasi.h"

#include "basket/OdemeIstegi.h"
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/sql/Basket.h"
#include "core/util/Format.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "platform/SystemBrowser.h"
#include "ui/Grid.h"
#include "ui/Report.h"
#include "ui/ReportPreview.h"
#include "ui/web/WebBrowser.h"

#include <QAction>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Every query on this page runs on the company session of the data module.
db::Session& oturum(AppContext& ctx)
{
    return *ctx.DataListeModul()->dbSirket;
}

// The receipt uses this one formatted amount both in its field list and in its closing sentence.
QString tutarMetni(double v)
{
    return liste::format::FormatFloat(QStringLiteral(",0.00"), v);
}

// A sheet of the page: its refresh button above the place of its browser; the browser itself is
// made when it first loads a page (the engine is slow to start and most runs never need it).
QVBoxLayout* tarayiciSayfasi(QWidget* sheet, QPushButton*& yenile, const QString& yenileAd)
{
    // Returns the layout so the caller can add the place of the browser below the refresh button.
    auto* l = new QVBoxLayout(sheet);
    l->setContentsMargins(2, 2, 2, 2);
    yenile = new QPushButton(QStringLiteral("Sayfayı Yenile"), sheet);
    yenile->setObjectName(yenileAd);
    l->addWidget(yenile, 0, Qt::AlignLeft);
    return l;
}

} // namespace

TSanalPosSayfasi::TSanalPosSayfasi(AppContext& ctx, QWidget* parent)
    : TCalismaSayfasi(ctx, QStringLiteral("tabSanalPOS"), parent)
{
    pgcSanalPos = IcSayfalarOlustur(QStringLiteral("pgcSanalPos"));
    tabPosDuyuru = IcSayfaEkle(pgcSanalPos, QStringLiteral("tabPosDuyuru"), QStringLiteral("Sanal Pos Duyuru"));
    tabPos = IcSayfaEkle(pgcSanalPos, QStringLiteral("tabPos"), QStringLiteral("Sanal Pos İşlem"));
    tabPos2 = IcSayfaEkle(pgcSanalPos, QStringLiteral("tabPos2"), QStringLiteral("Sanal Pos 2"));
    tabPosMakbuz = IcSayfaEkle(pgcSanalPos, QStringLiteral("tabPosMakbuz"), QStringLiteral("Pos Makbuzları"));
    // "Tag" 1 marks a show that must not register a request; 0 means no mark.
    tabPos->setProperty("Tag", 0);

    auto* duyuru = new QVBoxLayout(tabPosDuyuru);
    imgPOS = new QLabel(tabPosDuyuru);
    imgPOS->setObjectName(QStringLiteral("imgPOS"));
    imgPOS->setAlignment(Qt::AlignCenter);
    duyuru->addWidget(imgPOS, 1);

    QVBoxLayout* pos = tarayiciSayfasi(tabPos, btnPos, QStringLiteral("btnPos"));
    // The waiting text lies behind the browser: it is what the sheet shows when the payment page
    // opens outside the program.
    yiginPos_ = new QStackedLayout;
    // StackAll keeps every child shown, so hiding the browser that is later stacked on top
    // uncovers the waiting text without changing the current widget.
    yiginPos_->setStackingMode(QStackedLayout::StackAll);
    lblPosBekle = new QLabel(QStringLiteral("Ödeme işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz.."), tabPos);
    lblPosBekle->setObjectName(QStringLiteral("lblPosBekle"));
    lblPosBekle->setAlignment(Qt::AlignCenter);
    QFont f = lblPosBekle->font();
    f.setPointSize(14);
    f.setBold(true);
    lblPosBekle->setFont(f);
    yiginPos_->addWidget(lblPosBekle);
    pos->addLayout(yiginPos_, 1);
    // The second sheet keeps its plain layout; its browser is added straight into it, with no
    // waiting text behind.
    yiginPos2_ = tarayiciSayfasi(tabPos2, btnPos2, QStringLiteral("btnPos2"));
    // Hidden until DigerSanalPos finds an address for the second site.
    pgcSanalPos->setTabVisible(pgcSanalPos->indexOf(tabPos2), false);
    // The payment button runs inside the error boundary so registration errors are reported. The
    // second button needs no boundary because tabPos2Show swallows its own errors.
    connect(btnPos, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { tabPosShow(); }); });
    connect(btnPos2, &QPushButton::clicked, this, [this] { tabPos2Show(); });

    auto* makbuz = new QVBoxLayout(tabPosMakbuz);
    makbuz->setContentsMargins(2, 2, 2, 2);
    grdPosMakbuz = new liste::Grid(QStringLiteral("grdPosMakbuz"), tabPosMakbuz);
    grdPosMakbuzView = grdPosMakbuz->view();
    dtsPosMakbuz = new db::RowSetModel(this);
    dtsPosMakbuz->setObjectName(QStringLiteral("dtsPosMakbuz"));
    grdPosMakbuzView->setSourceModel(dtsPosMakbuz);
    grdPosMakbuzView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    using K = liste::GridColumnKind;
    grdPosMakbuzView->addColumn(QStringLiteral("İşlem Tarihi"), QStringLiteral("ISLEMTARIHI"), 130, K::Text,
                                QStringLiteral("dd.mm.yyyy hh:nn"));
    grdPosMakbuzView->addColumn(QStringLiteral("Banka Adı"), QStringLiteral("BANKAADI"), 130);
    grdPosMakbuzView->addColumn(QStringLiteral("Taksit Sayısı"), QStringLiteral("TAKSITSAYISI"), 80, K::Number);
    grdPosMakbuzView->addColumn(QStringLiteral("Kart Sahibi"), QStringLiteral("KARTUZERINDEKIISIM"), 160);
    grdPosMakbuzView->addColumn(QStringLiteral("Cep Tel"), QStringLiteral("CepTelefonu"), 110);
    grdPosMakbuzView->addColumn(QStringLiteral("Provizyon No"), QStringLiteral("ONAYKODU"), 90);
    grdPosMakbuzView->addColumn(QStringLiteral("İşlem No"), QStringLiteral("ISLEMNO"), 100);
    grdPosMakbuzView->addColumn(QStringLiteral("Tutar"), QStringLiteral("KOMISYONLUTUTAR"), 100, K::Money);
    makbuz->addWidget(grdPosMakbuz, 1);

    pmPosMakbuz = new QMenu(this);
    pmPosMakbuz->setObjectName(QStringLiteral("pmPosMakbuz"));
    mmPosMakbuz = pmPosMakbuz->addAction(QStringLiteral("Sanal Pos Makbuz"));
    mmPosMakbuz->setObjectName(QStringLiteral("mmPosMakbuz"));
    mmMuafakatname = pmPosMakbuz->addAction(QStringLiteral("Muafakatname"));
    mmMuafakatname->setObjectName(QStringLiteral("mmMuafakatname"));
    mmMuafakatname->setVisible(false); // has no function
    grdPosMakbuzView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdPosMakbuzView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pmPosMakbuz->popup(grdPosMakbuzView->viewport()->mapToGlobal(pos)); });
    // The menu entry and a double-click on a receipt both print through the same handler inside
    // the error boundary.
    connect(mmPosMakbuz, &QAction::triggered, this, [this] { HataSinirinda(this, [this] { grdPosMakbuzViewDblClick(); }); });
    connect(grdPosMakbuzView, &liste::GridView::cellDoubleClicked, this,
            [this] { HataSinirinda(this, [this] { grdPosMakbuzViewDblClick(); }); });

    // The default preview shows the report over this window; grdPosMakbuzViewDblClick checks that
    // the hook is set before calling it.
    RaporOnizle = [this](const liste::Report& r) { liste::ShowReportPreview(r, window()); };

    // The filters sit on the sheets themselves, so each sheet gets a Show event every time it
    // comes to the front.
    for (QWidget* w : {tabPos, tabPos2, tabPosMakbuz})
        w->installEventFilter(this);
}

bool TSanalPosSayfasi::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (watched == tabPos) {
            // While order submission brings the page up for its own request the sheet registers
            // none; otherwise a mark left over is used up by this show.
            if (!siparisOdemesi_) {
                if (tabPos->property("Tag").toInt() == 1)
                    tabPos->setProperty("Tag", 0);
                else
                    dispatch(&TSanalPosSayfasi::tabPosShow);
            }
        } else if (watched == tabPos2) {
            dispatch(&TSanalPosSayfasi::tabPos2Show);
        } else if (watched == tabPosMakbuz) {
            dispatch(&TSanalPosSayfasi::tabPosMakbuzShow);
        }
    }
    // Every event, handled or not, still goes on to the base class filter.
    return TCalismaSayfasi::eventFilter(watched, event);
}

// Queues the handler to run after the show event. At that point it does nothing when login has not
// succeeded or the page has been hidden in the meantime, and it reports errors through the
// boundary.
void TSanalPosSayfasi::dispatch(void (TSanalPosSayfasi::*handler)())
{
    // After the show has ended: the handlers talk to the server and may show messages.
    QMetaObject::invokeMethod(
        this,
        [this, handler] {
            if (!context().GirisBasarili || !isVisible())
                return;
            HataSinirinda(this, [this, handler] { (this->*handler)(); });
        },
        Qt::QueuedConnection);
}

// Made on first use and stacked on top of the waiting text as the current widget; it stays hidden
// while the pages open outside the program.
liste::WebBrowser* TSanalPosSayfasi::webBrowserPos()
{
    if (!WebBrowserPos) {
        WebBrowserPos = new liste::WebBrowser(QStringLiteral("WebBrowserPos"), tabPos);
        yiginPos_->addWidget(WebBrowserPos);
        yiginPos_->setCurrentWidget(WebBrowserPos);
        WebBrowserPos->setVisible(!context().Properties().PosExternal);
    }
    return WebBrowserPos;
}

liste::WebBrowser* TSanalPosSayfasi::webBrowserPos2()
{
    if (!WebBrowserPos2) {
        WebBrowserPos2 = new liste::WebBrowser(QStringLiteral("WebBrowserPos2"), tabPos2);
        // Stretch 1 lets the browser take all the height under the refresh button.
        yiginPos2_->addWidget(WebBrowserPos2, 1);
    }
    return WebBrowserPos2;
}

void TSanalPosSayfasi::AyarlariUygula()
{
    // With the payment pages outside, the sheet shows only the waiting text.
    const bool disarida = context().Properties().PosExternal;
    // The refresh button is hidden as well, because with outside pages there is nothing in the
    // sheet to refresh.
    btnPos->setVisible(!disarida);
    if (WebBrowserPos)
        WebBrowserPos->setVisible(!disarida);
}

// Reads the first row only; with no row the address stays as it was and the second sheet stays
// hidden.
void TSanalPosSayfasi::DigerSanalPos()
{
    db::Query q(oturum(context()), QString::fromUtf8(sql::basket::DigerSanalPos));
    db::RowSet r = q.open();
    if (!r.first())
        return;
    context().Properties().SanalPosUrl2 = r.asString(QStringLiteral("URL"));
    pgcSanalPos->setTabVisible(pgcSanalPos->indexOf(tabPos2), true);
}

void TSanalPosSayfasi::btnSanalPosClick()
{
    // The payment sheet comes forward only when the company setting equals one fixed name; every
    // other company lands on the receipts.
    const bool islem = context().Properties().FCompanyBr == QLatin1String("Selvor");
    pgcSanalPos->setCurrentWidget(islem ? tabPos : tabPosMakbuz);
}

// The flag stops the event filter from acting, and the mark stops a direct call of tabPosShow from
// registering a request.
void TSanalPosSayfasi::SiparisOdemesiBasladi()
{
    siparisOdemesi_ = true;
    tabPos->setProperty("Tag", 1);
}

void TSanalPosSayfasi::SiparisOdemesiIcinGoster()
{
    // The sheet whose browser gets the payment page comes to the front.
    pgcSanalPos->setCurrentWidget(tabPos);
}

void TSanalPosSayfasi::SiparisOdemesiBitti()
{
    // Clearing both means the next show of the sheet registers a direct payment request again.
    siparisOdemesi_ = false;
    tabPos->setProperty("Tag", 0);
}

void TSanalPosSayfasi::tabPosShow()
{
    // This check covers the refresh button, which calls here without going through the event
    // filter: the mark is used up and no request is made.
    if (tabPos->property("Tag").toInt() == 1) {
        tabPos->setProperty("Tag", 0);
        return;
    }
    const TProgramUser& u = context().ProgramUser();
    // Only the user's fields are filled; the branch, warehouse, cargo flag and amount keep their
    // defaults (0, false or empty). Errors from OdemeIstekKaydet reach the caller's error
    // boundary.
    TOdemeIstegi istek;
    istek.CariKodu = u.CariKodu;
    istek.Plasiyermi = u.Plasiyermi;
    istek.TerminalNo = u.TerninalNo;
    istek.SiparisNot = QStringLiteral("DIREK POS");
    istek.GonderenId = GonderenKimligi(u);
    odemeAdresiniAc(OdemeIstekKaydet(oturum(context()), istek));
}

void TSanalPosSayfasi::OdemeSayfasiAc(int odemeNo)
{
    odemeAdresiniAc(odemeNo);
}

void TSanalPosSayfasi::odemeAdresiniAc(int odemeNo)
{
    const TProperties& p = context().Properties();
    const QUrl url = OdemeAdresi(p.SanalPosUrl, odemeNo);
    // An empty address ends here, before the settings are applied or any browser is made.
    if (url.isEmpty())
        return;
    AyarlariUygula();
    // With outside pages no browser is created; a null browser and the system browser are passed
    // on, and the external flag picks which one opens the address.
    liste::OpenPage(p.PosExternal ? nullptr : webBrowserPos(), url.toString(QUrl::FullyEncoded), context().systemBrowser(),
                    p.PosExternal);
}

void TSanalPosSayfasi::tabPos2Show()
{
    try {
        const TProgramUser& u = context().ProgramUser();
        // The second site gets the same sender identity as a payment request, plus the customer
        // code, both percent-encoded by IkinciSiteAdresi.
        const QUrl url = IkinciSiteAdresi(context().Properties().SanalPosUrl2, GonderenKimligi(u), u.CariKodu);
        if (!url.isEmpty())
            liste::WebBrowserOpen(webBrowserPos2(), url.toString(QUrl::FullyEncoded));
    } catch (...) {
        // the second site is optional: its errors are ignored
    }
}

void TSanalPosSayfasi::tabPosMakbuzShow()
{
    db::Query q(oturum(context()), QString::fromUtf8(sql::basket::qryPosMakbuz));
    // Only the receipts of the current user's customer code are loaded; the last row gets the
    // focus.
    q.bind(QStringLiteral("KOD"), context().ProgramUser().CariKodu);
    dtsPosMakbuz->setRowSet(q.open());
    if (dtsPosMakbuz->rowCount() > 0)
        grdPosMakbuzView->setFocusedRow(dtsPosMakbuz->rowCount() - 1);
}

const db::RowSet& TSanalPosSayfasi::qryPosMakbuz() const
{
    return dtsPosMakbuz->rowSet();
}

void TSanalPosSayfasi::grdPosMakbuzViewDblClick()
{
    const int row = grdPosMakbuzView->focusedRow();
    // Does nothing on an empty list or when no row has the focus.
    if (dtsPosMakbuz->rowCount() == 0 || row < 0)
        return;
    const liste::Report r = MakbuzRaporu(dtsPosMakbuz->rowSet(), row);
    if (RaporOnizle)
        RaporOnizle(r);
}

// Builds an A5 landscape receipt from one row. The amount comes from the TUTAR field and is used
// in both the field list and the closing sentence.
liste::Report TSanalPosSayfasi::MakbuzRaporu(const db::RowSet& rows, int row) const
{
    const TProperties& p = context().Properties();
    auto deger = [&](const char* alan) { return rows.value(row, QString::fromLatin1(alan)); };
    auto metin = [&](const char* alan) { return deger(alan).toString(); };
    const QString tutar = tutarMetni(deger("TUTAR").toDouble());
    const QString tarih = liste::format::FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"),
                                                        liste::format::ToDateTime(deger("ISLEMTARIHI")));

    liste::Report r(QStringLiteral("Kredi Kartı Makbuzu"));
    r.setPage(QPageSize::A5, QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));
    liste::ReportSection& b = r.body();
    b.text(QStringLiteral("Kredi Kartı Makbuzu"), {16, true, Qt::AlignHCenter});
    b.text(p.FirmaUnvan, {10, true, Qt::AlignHCenter});
    b.space(4);
    b.fields({{QStringLiteral("TARİH"), tarih},
              {QStringLiteral("İŞLEM NO"), metin("ISLEMNO")},
              {QStringLiteral("CARİ KOD"), metin("CARI_KOD")},
              {QStringLiteral("CARİ ÜNVAN"), metin("CARI_ISIM")},
              {QStringLiteral("K.KART SAHİBİ"), metin("KARTUZERINDEKIISIM")},
              {QStringLiteral("K.KART NO"), metin("KARTNO")},
              {QStringLiteral("TUTAR "), tutar + QStringLiteral(" TL")},
              {QStringLiteral("TAKSİT"), metin("TAKSITSAYISI")},
              {QStringLiteral("PROVİZYON NO"), metin("ONAYKODU")}},
             liste::ReportFieldsStyle(38, QStringLiteral(":"), QColor(220, 220, 220), 9));
    b.space(4);
    b.text(QStringLiteral("Bu işlem ile ") + tutar + QStringLiteral(" TL lik tutar ") + metin("TAKSITSAYISI")
               + QStringLiteral(" Taksit ile ilgili cari tarafından ") + metin("IPADRES")
               + QStringLiteral(" Ip Adresinden Bağlanılarak ") + QStringLiteral("ödenmiştir. ") + p.FirmaUnvan
               + QStringLiteral(" 'deki hesabına alacak olarak kaydedilmiştir."),
           {9, false, Qt::AlignLeft});
    b.space(4);
    // The picture of the announcement sheet goes on the receipt only when that label currently
    // holds one.
    const QPixmap resim = imgPOS->pixmap();
    if (!resim.isNull())
        b.image(resim.toImage(), 40, Qt::AlignLeft);
    // The website is appended after the company title only when it is set.
    const QString adres = p.websiteadresi.isEmpty() ? p.FirmaUnvan : p.FirmaUnvan + QStringLiteral(" - ") + p.websiteadresi;
    b.text(adres, {8, false, Qt::AlignHCenter});
    return r;
}

// Uses only the first row of the message query: columns 0 and 1 form the title and column 2 the
// amount. With no row or fewer than 3 columns there is neither sound nor popup, and each hook is
// called only when set.
void TSanalPosSayfasi::TimerPosTimer()
{
    try {
        db::Query q(oturum(context()), QString::fromUtf8(sql::basket::PosMesaj));
        const db::RowSet r = q.open();
        if (r.isEmpty() || r.columnCount() < 3)
            return;
        if (SesCal)
            SesCal();
        if (PopupMessage)
            PopupMessage(r.value(0, 0).toString() + QStringLiteral(" ") + r.value(0, 1).toString(),
                         liste::format::FormatFloat(QStringLiteral("###,##0.00"), r.value(0, 2).toDouble())
                             + QStringLiteral(" TL Ödeme"));
    } catch (...) {
        // the announcements are best effort: every error is ignored
    }
}

// ---------------------------------------------------------------------------------------------

TSanalPosRaporu::TSanalPosRaporu(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("pnlPlsSanalPos"));
    auto* l = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    // Both dates start at today as the application clock gives it.
    const QDate bugun = ctx_.clock().today();
    edtBaslangic = new QDateEdit(bugun, this);
    edtBaslangic->setObjectName(QStringLiteral("edtPlsSanalPosBaslangic"));
    edtBaslangic->setCalendarPopup(true);
    edtBitis = new QDateEdit(bugun, this);
    edtBitis->setObjectName(QStringLiteral("edtPlsSanalPosBitis"));
    edtBitis->setCalendarPopup(true);
    btnPlsSanalPos = new QPushButton(QStringLiteral("Getir"), this);
    btnPlsSanalPos->setObjectName(QStringLiteral("btnPlsSanalPos"));
    ust->addWidget(new QLabel(QStringLiteral("Başlangıç"), this));
    ust->addWidget(edtBaslangic);
    ust->addWidget(new QLabel(QStringLiteral("Bitiş"), this));
    ust->addWidget(edtBitis);
    ust->addWidget(btnPlsSanalPos);
    ust->addStretch(1);
    l->addLayout(ust);
    grdPlsSanalPOS = new liste::Grid(QStringLiteral("grdPlsSanalPOS"), this);
    grdPlsSanalPOSView = grdPlsSanalPOS->view();
    dtsPlsSanalPOS = new db::RowSetModel(this);
    grdPlsSanalPOSView->setSourceModel(dtsPlsSanalPOS);
    grdPlsSanalPOSView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    using K = liste::GridColumnKind;
    grdPlsSanalPOSView->addColumn(QStringLiteral("Cari Kod"), QStringLiteral("cari_kod"), 80);
    grdPlsSanalPOSView->addColumn(QStringLiteral("Cari İsim"), QStringLiteral("cari_isim"), 220);
    grdPlsSanalPOSView->addColumn(QStringLiteral("Plasiyer"), QStringLiteral("PLASIYER_KODU"), 70);
    grdPlsSanalPOSView->addColumn(QStringLiteral("İşlem Tarihi"), QStringLiteral("ISLEMTARIHI"), 120, K::Text,
                                  QStringLiteral("dd.mm.yyyy hh:nn"));
    grdPlsSanalPOSView->addColumn(QStringLiteral("Banka"), QStringLiteral("BANKAADI"), 120);
    grdPlsSanalPOSView->addColumn(QStringLiteral("Taksit"), QStringLiteral("TAKSITSAYISI"), 60, K::Number);
    grdPlsSanalPOSView->addColumn(QStringLiteral("Kart Sahibi"), QStringLiteral("KARTUZERINDEKIISIM"), 150);
    grdPlsSanalPOSView->addColumn(QStringLiteral("3D"), QStringLiteral("IS3D"), 40, K::CheckBox);
    grdPlsSanalPOSView->addColumn(QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 100, K::Money);
    // The footer sums the TUTAR column with the same amount format.
    grdPlsSanalPOSView->addSummary(QStringLiteral("TUTAR"), liste::SummaryKind::Sum, {}, QStringLiteral(",0.00"));
    l->addWidget(grdPlsSanalPOS, 1);
    connect(btnPlsSanalPos, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnPlsSanalPosClick(); }); });
}

void TSanalPosRaporu::btnPlsSanalPosClick()
{
    // Before a successful login the button does nothing.
    if (!ctx_.GirisBasarili)
        return;
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::basket::SanalPosRaporu));
    const QString pls = ctx_.ProgramUser().CariPlasiyerKodu;
    // The salesman parameter is bound only when the user has a salesman code.
    if (!pls.isEmpty())
        q.bind(QStringLiteral("PLASIYERKODU"), pls);
    // Both bounds are bound at 00:00 of their chosen day, so picking the same day for start and
    // end gives two equal instants.
    q.bind(QStringLiteral("BASLAMA"), QDateTime(edtBaslangic->date(), QTime(0, 0)));
    q.bind(QStringLiteral("BITIS"), QDateTime(edtBitis->date(), QTime(0, 0)));
    dtsPlsSanalPOS->setRowSet(q.open());
}
