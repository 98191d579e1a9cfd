/*
 * Implements the watch-list windows and pages; every query runs on the firm session from oturum.
 * The add dialog is filled by its caller through fStokKodu and fStokAdi before its first show,
 * then inserts one row after a duplicate check. TakipListesiDenetle loads the arrived rows with
 * TfrmTakipListesi::Gelenler and, only when there are some, shows TfrmTakipListesi modally; its
 * onay ticks are written back per row, and "Sepete Ekle" moves the ticked rows into the basket in
 * one transaction. The two pages are grids that reload their query on show or on "Yenile".
 */
#include "search/TakipListesi.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/HataBildirimi.h"
#include "core/sql/Equivalents.h"
#include "core/sql/WatchList.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "search/SepetSatiri.h"
#include "ui/Grid.h"
#include "ui/GridNavigator.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

using liste::GridColumnKind;

namespace {

// Every query in this file goes through this session, including the transaction in
// btnSepeteEkleClick.
db::Session& oturum(AppContext& ctx) { return *ctx.DataListeModul()->dbSirket; }

constexpr const char* kMiktar2 = ",0.00;-,0.00";

// Shared by the arrival dialog and the watch-list page; the field names must match both queries'
// columns, and btnSepeteEkleClick reads the same stok_kodu and miktar fields.
void urunKolonlari(liste::GridView* v)
{
    v->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"), 120);
    v->addColumn(QStringLiteral("Stok Adı"), QStringLiteral("stok_Adi"), 300);
    v->addColumn(QStringLiteral("Marka"), QStringLiteral("MARKA"), 100);
    v->addColumn(QStringLiteral("Üretici Kodu"), QStringLiteral("URETICI_KODU"), 110);
    v->addColumn(QStringLiteral("Miktar"), QStringLiteral("miktar"), 70, GridColumnKind::Number, QString::fromLatin1(kMiktar2));
    v->addColumn(QStringLiteral("Stok Durumu"), QStringLiteral("stok_durum"), 80)
        ->setIconMap(liste::GridIconMap::stockStates());
}

// Used only by the arrival dialog, whose rows cannot be re-sorted by the user since sorting is
// turned off there.
void kapaliListe(liste::GridView* v)
{
    v->setSortingAllowed(false);
    v->setHeaderHeight(35);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Adding a product

TfrmTakipListesiEkle::TfrmTakipListesiEkle(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmTakipListesiEkle"));
    setWindowTitle(QStringLiteral("Takip Listesine Ekle"));
    setModal(true);

    auto* urun = new QGroupBox(QStringLiteral("Ürün Bilgileri"), this);
    urun->setObjectName(QStringLiteral("grpUrun"));
    edtStokKodu = new QLineEdit(urun);
    edtStokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    edtStokKodu->setReadOnly(true);
    edtStokAdi = new QLineEdit(urun);
    edtStokAdi->setObjectName(QStringLiteral("edtStokAdi"));
    edtStokAdi->setReadOnly(true);
    edtStokAdi->setMinimumWidth(360);
    auto* uf = new QFormLayout(urun);
    uf->addRow(QStringLiteral("Stok Kodu"), edtStokKodu);
    uf->addRow(QStringLiteral("Ürün Adı"), edtStokAdi);

    auto* miktar = new QGroupBox(QStringLiteral("Sipariş Miktarı"), this);
    miktar->setObjectName(QStringLiteral("grpMiktar"));
    numMiktar = new QDoubleSpinBox(miktar);
    numMiktar->setObjectName(QStringLiteral("numMiktar"));
    numMiktar->setDecimals(0);
    // Whole numbers from 0 to 1,000,000; 0 is accepted by the box but btnTakibeEkleClick saves
    // nothing for it.
    numMiktar->setRange(0, 1000000);
    numMiktar->setGroupSeparatorShown(true);
    numMiktar->setAlignment(Qt::AlignRight);
    auto* mf = new QFormLayout(miktar);
    mf->addRow(QStringLiteral("Miktar"), numMiktar);

    btnTakibeEkle = new QPushButton(QStringLiteral("Takibe Ekle"), this);
    btnTakibeEkle->setObjectName(QStringLiteral("btnTakibeEkle"));
    btnTakibeEkle->setDefault(true);
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    // close() runs after btnTakibeEkleClick returns, whether it saved or refused, so the window
    // does not stay open after this button; close() on a still-visible QDialog rejects it, so
    // exec() returns Accepted only after a save.
    connect(btnTakibeEkle, &QPushButton::clicked, this, [this] {
        HataSinirinda(this, [this] { btnTakibeEkleClick(); });
        close();
    });
    // Iptal rejects without touching the database.
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);

    auto* l = new QVBoxLayout(this);
    l->addWidget(urun);
    l->addWidget(miktar);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(btnTakibeEkle);
    alt->addWidget(btnIptal);
    l->addLayout(alt);
}

// FormShow runs on the first show only, so fStokKodu and fStokAdi must be set before the dialog is
// shown; values set later never reach the boxes.
void TfrmTakipListesiEkle::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!gosterildi_)
        FormShow();
}

void TfrmTakipListesiEkle::FormShow()
{
    gosterildi_ = true;
    edtStokKodu->setText(fStokKodu);
    edtStokAdi->setText(fStokAdi);
    // Puts the cursor at the start so a long product name shows its beginning rather than its end.
    edtStokAdi->setCursorPosition(0);
    // Focus and selection on the quantity let the user type a number over the current value at
    // once.
    numMiktar->setFocus();
    numMiktar->selectAll();
}

bool TfrmTakipListesiEkle::TakipKontrol(const QString& ACode)
{
    // Binds customer and stock code; any row returned means the product is already watched, so
    // only an empty result gives true.
    db::Query q(oturum(ctx_), QString::fromUtf8(sql::watchlist::TakipKontrol));
    q.bind(QStringLiteral("CARIKODU"), ctx_.ProgramUser().CariKodu);
    q.bind(QStringLiteral("STOKKODU"), ACode);
    return q.open().isEmpty();
}

void TfrmTakipListesiEkle::btnTakibeEkleClick()
{
    // The code is read from the read-only box, which FormShow filled from fStokKodu.
    const QString kod = edtStokKodu->text();
    // A duplicate is told to the user and nothing is written; the click handler then closes the
    // window.
    if (!TakipKontrol(kod)) {
        ctx_.MesajGoster(QStringLiteral("Daha önce Takip listesine eklemişsiniz."), 1);
        return;
    }
    const double miktar = numMiktar->value();
    // A zero quantity returns silently: no message and no row.
    if (miktar <= 0)
        return;
    db::Query q(oturum(ctx_), QString::fromUtf8(sql::watchlist::TakipListesiEkle));
    q.bind(QStringLiteral("CARI_KODU"), ctx_.ProgramUser().CariKodu);
    q.bind(QStringLiteral("STOK_KODU"), kod);
    q.bind(QStringLiteral("MIKTAR"), miktar);
    q.execute();
    // accept() comes only after execute() returns, so a failed insert never ends as Accepted.
    accept();
}

// ---------------------------------------------------------------------------------------------
// Arrived products

db::RowSet TfrmTakipListesi::Gelenler(AppContext& ctx)
{
    // An error from open() is not caught here, so it reaches TakipListesiDenetle's catch.
    db::Query q(oturum(ctx), QString::fromUtf8(sql::watchlist::qryTakipKontrol));
    q.bind(QStringLiteral("cari_kodu"), ctx.ProgramUser().CariKodu);
    return q.open();
}

TfrmTakipListesi::TfrmTakipListesi(AppContext& ctx, db::RowSet gelenler, QWidget* parent)
    : QDialog(parent, Qt::Tool), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmTakipListesi"));
    setWindowTitle(QStringLiteral("Takip Listesi Gelenler"));
    setModal(true);
    resize(900, 360);
    // The model takes the rows; postToTable sends edits of the onay field back to
    // tb_stoktakiplistesi, to the row whose INCKEYNO equals the row's inckeyno, so a tick once
    // posted stays saved even if the dialog is later cancelled.
    model_ = new db::RowSetModel(this);
    model_->setRowSet(std::move(gelenler));
    model_->postToTable(oturum(ctx_), QStringLiteral("onay"), QStringLiteral("tb_stoktakiplistesi"),
                        QStringLiteral("INCKEYNO"), QStringLiteral("inckeyno"));

    grdTakip = new liste::Grid(QStringLiteral("grdTakip"), this);
    grdTakipView = grdTakip->view();
    liste::GridView* v = grdTakipView;
    v->setSourceModel(model_);
    kapaliListe(v);
    urunKolonlari(v);
    liste::GridColumn* onay = v->addColumn(QStringLiteral("Onay"), QStringLiteral("onay"), 50, GridColumnKind::CheckBox);
    // Ticked stores 1 and unticked 0, the values that OnayDegistir and btnSepeteEkleClick test.
    onay->setCheckValues(1, 0);
    onay->setEditable(true);
    // Without a parent the dialog itself is passed to TStilDeposu::Al.
    TStilDeposu::Al(parent ? parent : this)->GridaBagla(v);

    btnSepeteEkle = new QPushButton(QStringLiteral("Sepete Ekle"), this);
    btnSepeteEkle->setObjectName(QStringLiteral("btnSepeteEkle"));
    btnVazgec = new QPushButton(QStringLiteral("Vazgeç"), this);
    btnVazgec->setObjectName(QStringLiteral("btnVazgec"));
    connect(btnSepeteEkle, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnSepeteEkleClick(); }); });
    connect(btnVazgec, &QPushButton::clicked, this, &QDialog::reject);
    // A failed post only shows the server's text prefixed "Hata : "; nothing else is undone here.
    connect(model_, &db::RowSetModel::postFailed, this, [this](const QString& m) {
        ctx_.MesajGoster(QStringLiteral("Hata : ") + m, 2);
    });

    auto* l = new QVBoxLayout(this);
    l->addWidget(grdTakip, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(btnSepeteEkle);
    alt->addWidget(btnVazgec);
    l->addLayout(alt);
    // The first row gets the focus only when there is one, so an empty set leaves no focused row.
    if (model_->rowCount() > 0)
        v->setFocusedRow(0);
}

void TfrmTakipListesi::OnayDegistir(int row)
{
    // Rows outside the model are ignored.
    if (row < 0 || row >= model_->rowCount())
        return;
    // Anything but 1, including null, becomes 1: 0 becomes 1 and 1 becomes 0.
    const int yeni = model_->value(row, QStringLiteral("onay")).toInt() == 1 ? 0 : 1;
    grdTakipView->postEdit();
    const int kolon = model_->fieldIndex(QStringLiteral("onay"));
    model_->setData(model_->index(row, kolon), yeni);
}

void TfrmTakipListesi::btnSepeteEkleClick()
{
    grdTakipView->postEdit(); // a pending tick goes to the server first
    QList<int> onayli;
    // Read after postEdit, so a tick still held in the editor is counted.
    for (int i = 0; i < model_->rowCount(); ++i)
        if (model_->value(i, QStringLiteral("onay")).toInt() == 1)
            onayli << i;
    if (onayli.isEmpty()) {
        ctx_.MesajGoster(QStringLiteral("Sepete ekleme istediğiniz satırları Onaylamalısınız..."), 1);
        return;
    }
    // All approved rows move together: each leaves the watch list as its basket line is written.
    db::Session& s = oturum(ctx_);
    s.beginTransaction();
    try {
        for (int i : onayli) {
            const QString kod = model_->value(i, QStringLiteral("stok_kodu")).toString();
            const double miktar = model_->value(i, QStringLiteral("miktar")).toDouble();
            // A product already in the basket keeps its one line, which takes the watched quantity too.
            db::Query satir(s, QString::fromUtf8(sql::equivalents::SepetSatiri));
            satir.bind(QStringLiteral("stok_kodu"), kod);
            satir.bind(QStringLiteral("cari_kodu"), ctx_.ProgramUser().CariKodu);
            db::RowSet var = satir.open();
            // Example: with 2 already in the basket and 3 watched, the basket line is updated to 5
            // while its discount, note and special price are passed back unchanged.
            if (var.first())
                SepetSatiriGuncelle(ctx_, var.asInt(QStringLiteral("inckeyno")),
                                    var.asDouble(QStringLiteral("miktar")) + miktar, var.asDouble(QStringLiteral("cep_isk")),
                                    var.asString(QStringLiteral("sp_not")), var.asDouble(QStringLiteral("OZELFIYAT")));
            else
                SepetSatiriEkle(ctx_, kod, miktar);
            // The watch-list row is deleted by its own inckeyno right after its basket line, on
            // the same session inside the open transaction.
            db::Query sil(s, QString::fromUtf8(sql::watchlist::qryTakipDelete));
            sil.bind(QStringLiteral("KEY"), model_->value(i, QStringLiteral("inckeyno")).toInt());
            sil.execute();
        }
        s.commit();
    } catch (...) {
        // Rolling back undoes the writes made through s, and rethrowing skips the success message
        // and accept().
        s.rollback();
        throw;
    }
    ctx_.MesajGoster(QStringLiteral("Takip listesindeki ürünler sepete eklendi..."), 0);
    accept();
}

void TakipListesiDenetle(AppContext& ctx, QTimer* timer, QWidget* parent)
{
    try {
        // The timer is stopped first because frm.exec() runs a nested event loop in which a
        // still-running timer could start a second check on top of this one.
        if (timer)
            timer->stop();
        // timer may be null, for a check with no timer; then only the query and the window run.
        db::RowSet gelenler = TfrmTakipListesi::Gelenler(ctx);
        if (!gelenler.isEmpty()) {
            // The dialog lives on the stack and is gone once exec() returns.
            TfrmTakipListesi frm(ctx, std::move(gelenler), parent);
            frm.exec();
        }
        // Restarted only when nothing threw; an error from the query or the window leaves the
        // timer stopped.
        if (timer)
            timer->start();
    } catch (...) {
        // the check is quiet: the timer stays off until a check succeeds
    }
}

// ---------------------------------------------------------------------------------------------
// Watch-list page

TTakipListesiSayfasi::TTakipListesiSayfasi(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("pnlStokTakibi"));
    model_ = new db::RowSetModel(this);
    grdTakip = new liste::Grid(QStringLiteral("grdStokTakip"), this, QStringLiteral("view_bakiye_takip"));
    view_bakiye_takip = grdTakip->view();
    view_bakiye_takip->setSourceModel(model_);
    view_bakiye_takip->setHeaderHeight(35);
    urunKolonlari(view_bakiye_takip);
    TStilDeposu::Al(this)->GridaBagla(view_bakiye_takip);

    pmTakip = new QMenu(this);
    pmTakip->setObjectName(QStringLiteral("pmTakip"));
    MenuItem1 = pmTakip->addAction(QStringLiteral("Satır Sil"));
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    connect(MenuItem1, &QAction::triggered, this, [this] { HataSinirinda(this, [this] { MenuItem1Click(); }); });
    // The menu opens at the click point, mapped from the viewport's coordinates to the screen.
    view_bakiye_takip->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_bakiye_takip, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmTakip->popup(view_bakiye_takip->viewport()->mapToGlobal(p)); });
    connect(view_bakiye_takip, &liste::GridView::cellDoubleClicked, this,
            [this](int row) { HataSinirinda(this, [this, row] { view_bakiye_takipCellDblClick(row); }); });

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(grdTakip);
}

void TTakipListesiSayfasi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Every show reloads; before a login tab_stoktakibiShow does nothing and the grid keeps what
    // it had.
    HataSinirinda(this, [this] { tab_stoktakibiShow(); });
}

void TTakipListesiSayfasi::tab_stoktakibiShow()
{
    if (ctx_.GirisBasarili)
        Yenile();
}

void TTakipListesiSayfasi::Yenile()
{
    // acik_ is false while loading; if open() throws it stays false, and MenuItem1Click and
    // view_bakiye_takipCellDblClick do nothing until a reload succeeds.
    acik_ = false;
    db::Query q(oturum(ctx_), QString::fromUtf8(sql::watchlist::qryStokTakipListesi));
    q.bind(QStringLiteral("CARIKOD"), ctx_.ProgramUser().CariKodu);
    model_->setRowSet(q.open());
    acik_ = true;
    if (model_->rowCount() > 0)
        view_bakiye_takip->setFocusedRow(0);
}

void TTakipListesiSayfasi::MenuItem1Click()
{
    const int row = view_bakiye_takip->focusedRow();
    // Nothing happens without a loaded list, on an empty one or without a focused row.
    if (!acik_ || model_->rowCount() == 0 || row < 0)
        return;
    if (!ctx_.SorguGoster(QStringLiteral("Satır silinecek eminmisiniz...")))
        return;
    db::Query q(oturum(ctx_), QString::fromUtf8(sql::watchlist::qryTakipDelete));
    // The key is the focused row's INCKEYNO, passed to the same delete query the arrival dialog
    // uses.
    q.bind(QStringLiteral("KEY"), model_->value(row, QStringLiteral("INCKEYNO")).toInt());
    q.execute();
    // The list is reloaded so the grid and its row indices match the table again.
    Yenile();
}

void TTakipListesiSayfasi::view_bakiye_takipCellDblClick(int row)
{
    // A row outside the model is ignored; a valid one hands its stock code over with origin
    // "liste".
    if (!acik_ || row < 0 || row >= model_->rowCount())
        return;
    Q_EMIT SiparisEkleIstendi(model_->value(row, QStringLiteral("stok_kodu")).toString(), QStringLiteral("liste"));
}

// ---------------------------------------------------------------------------------------------
// Overview for salesmen and staff

TTakipKontrolSayfasi::TTakipKontrolSayfasi(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("pnlTakipKontrol"));
    model_ = new db::RowSetModel(this);
    btnTakipListesiKontrol = new QPushButton(QStringLiteral("Yenile"), this);
    btnTakipListesiKontrol->setObjectName(QStringLiteral("btnTakipListesiKontrol"));
    grdTakipKontrol = new liste::Grid(QStringLiteral("grdTakipKontrol"), this);
    grdTakipKontrolView = grdTakipKontrol->view();
    liste::GridView* v = grdTakipKontrolView;
    v->setSourceModel(model_);
    v->addColumn(QStringLiteral("Cari Kod"), QStringLiteral("cari_kod"), 80);
    v->addColumn(QStringLiteral("Cari İsim"), QStringLiteral("cari_isim"), 220);
    v->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"), 110);
    v->addColumn(QStringLiteral("Stok Adı"), QStringLiteral("stok_adi"), 260);
    v->addColumn(QStringLiteral("Üretici Kodu"), QStringLiteral("URETICI_KODU"), 100);
    v->addColumn(QStringLiteral("Plasiyer Kodu"), QStringLiteral("PLASIYER_KODU"), 80);
    v->addColumn(QStringLiteral("Kayıt Zamanı"), QStringLiteral("KAYIT_ZAMANI"), 120, GridColumnKind::Text,
                 QStringLiteral("dd.mm.yyyy hh:nn"));
    v->addColumn(QStringLiteral("Marka"), QStringLiteral("marka"), 90);
    v->addColumn(QStringLiteral("Stok Bakiye"), QStringLiteral("STOK_BAKIYE"), 70, GridColumnKind::Number, QStringLiteral(",0.;-,0."));
    v->addColumn(QStringLiteral("Liste Fiyatı"), QStringLiteral("LISTE_FIAT"), 90, GridColumnKind::Money, QStringLiteral(",0.00;-,0.00"));
    v->addColumn(QStringLiteral("Miktar"), QStringLiteral("miktar"), 60, GridColumnKind::Number, QStringLiteral(",0.;-,0."));
    // Unlike the arrival dialog, this overview lets the user sort.
    v->setSortingAllowed(true);
    v->setHeaderHeight(35);
    TStilDeposu::Al(this)->GridaBagla(v);
    navTakipKontrol = new liste::GridNavigator(v, QStringLiteral("navTakipKontrol"), this, true);

    pmTakipKontrol = new QMenu(this);
    pmTakipKontrol->setObjectName(QStringLiteral("pmTakipKontrol"));
    MenuItem5 = pmTakipKontrol->addAction(QStringLiteral("Excel'e Aktar"));
    MenuItem5->setObjectName(QStringLiteral("MenuItem5"));
    connect(MenuItem5, &QAction::triggered, this, [this] { HataSinirinda(this, [this] { MenuItem5Click(); }); });
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(v, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmTakipKontrol->popup(grdTakipKontrolView->viewport()->mapToGlobal(p)); });
    connect(btnTakipListesiKontrol, &QPushButton::clicked, this,
            [this] { HataSinirinda(this, [this] { btnTakipListesiKontrolClick(); }); });

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* ust = new QHBoxLayout;
    ust->addWidget(btnTakipListesiKontrol);
    ust->addStretch();
    l->addLayout(ust);
    l->addWidget(grdTakipKontrol, 1);
    l->addWidget(navTakipKontrol);
}

void TTakipKontrolSayfasi::btnTakipListesiKontrolClick()
{
    db::Query q(oturum(ctx_), QString::fromUtf8(sql::watchlist::qryTakipListesiKontrol));
    const QString p = ctx_.ProgramUser().CariPlasiyerKodu;
    // An empty salesman code is bound as a null value, not as an empty string.
    q.bind(QStringLiteral("PLASIYERKODU"), p.isEmpty() ? QVariant() : QVariant(p));
    model_->setRowSet(q.open());
    if (model_->rowCount() > 0)
        grdTakipKontrolView->setFocusedRow(0);
}

void TTakipKontrolSayfasi::MenuItem5Click()
{
    // SaveToExcel gets excelHooks, which decide the target file and how a failure is shown.
    liste::SaveToExcel(grdTakipKontrol, excelHooks);
}
