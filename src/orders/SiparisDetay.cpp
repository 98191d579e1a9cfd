/*
 * Shows one order, found by SiparisNo, in a modal dialog and lets office staff edit it and pass it
 * on. The constructor only builds and wires widgets. The first showEvent calls FormShow, which
 * loads the header into baslik_ and the lines into satirlar_, then the customer balance and the
 * margin grade. Branch and warehouse edits set baslikDegisti_, and baslikYaz writes them before
 * any recalculation or transfer. Line edits and deletions reload the lines and rewrite the stored
 * totals through actAltHesapExecute. Approval, deletion and the ERP transfer each run their
 * statements and then close the dialog with accept, or with reject where the user declines.
 */
#include "orders/SiparisDetay.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/sql/Orders.h"
#include "core/util/Format.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "orders/NetsisAktarim.h"
#include "orders/SiparisBirlestirme.h"
#include "orders/SepetStokGuncel.h"
#include "ui/Grid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Format pattern passed to FormatFloat for every money amount, and to the money columns of the
// grid.
constexpr const char* kTutar = ",0.00;-,0.00";

// Builds a read-only line edit with the given object name; the display fields of the header,
// finance and totals boxes are made this way.
QLineEdit* salt(QWidget* p, const char* ad)
{
    auto* e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    return e;
}

QGroupBox* grup(QWidget* p, const char* ad, const QString& baslik)
{
    auto* g = new QGroupBox(baslik, p);
    g->setObjectName(QString::fromLatin1(ad));
    return g;
}

// Formats an amount with kTutar for the totals and the customer balance boxes.
QString tutar(double v) { return liste::format::FormatFloat(QString::fromLatin1(kTutar), v); }

} // namespace

// Grades the margin of the net total over the purchase total in bands of five percent. Example:
// net 1000 and purchase 900 give (1000 − 900) × 100 / 1000 = 10, which is not above 10, so the
// result is "F"; purchase 899 gives 10.1 and "E". A zero net returns before the division.
QString TFrmSiparisDetay::PuanHarfi(double net, double alis)
{
    if (net == 0)
        return QStringLiteral("H");
    // rounded so that a margin of exactly 5 or 30 % is not pushed over its boundary by binary fractions
    const double marj = std::round((net - alis) * 100 / net * 1e8) / 1e8;
    // A loss or break-even ends here: net 1000 and purchase 1100 give −10.
    if (marj <= 0) return QStringLiteral("H");
    if (marj <= 5) return QStringLiteral("G");
    if (marj <= 10) return QStringLiteral("F");
    if (marj <= 15) return QStringLiteral("E");
    if (marj <= 20) return QStringLiteral("D");
    if (marj <= 25) return QStringLiteral("C");
    if (marj <= 30) return QStringLiteral("B");
    return QStringLiteral("A");
}

// No data is read here, only when the dialog is first shown, so SiparisNo can still be set after
// construction.
TFrmSiparisDetay::TFrmSiparisDetay(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("FrmSiparisDetay"));
    setWindowTitle(QStringLiteral("Sipariş Detay"));
    setModal(true);
    setWindowState(Qt::WindowMaximized);
    resize(1280, 760);

    // ---- order information ------------------------------------------------------------------
    QGroupBox* bilgi = grup(this, "grpSiparisBilgileri", QStringLiteral("Sipariş Bilgileri"));
    auto* fb = new QGridLayout(bilgi);
    dbedtSiparisNo = salt(bilgi, "dbedtSiparisNo");
    dbedtCariKodu = salt(bilgi, "dbedtCariKodu");
    dbedtCariIsim = salt(bilgi, "dbedtCariIsim");
    dbedtTarih = salt(bilgi, "dbedtTarih");
    dbedtPlasiyer = salt(bilgi, "dbedtPlasiyer");
    dbedtPlasiyerKodu = salt(bilgi, "dbedtPlasiyerKodu");
    dbmemSiparisNot = new QPlainTextEdit(bilgi);
    dbmemSiparisNot->setObjectName(QStringLiteral("dbmemSiparisNot"));
    dbmemSiparisNot->setReadOnly(true);
    dbmemSiparisNot->setMaximumHeight(48);
    dbedtSevkTipi = salt(bilgi, "dbedtSevkTipi");
    dbedtSevkFirma = salt(bilgi, "dbedtSevkFirma");
    // Row counter captured by reference in satir. Each call places a label and its field on the
    // current row, and ++r moves to the next row; sutun 2 puts the pair in columns 2 and 3, beside
    // the first pair.
    int r = 0;
    auto satir = [&](const QString& etiket, QWidget* w, int sutun = 0) {
        fb->addWidget(new QLabel(etiket, bilgi), r, sutun);
        fb->addWidget(w, r, sutun + 1);
    };
    satir(QStringLiteral("Sipariş No"), dbedtSiparisNo);
    satir(QStringLiteral("Tarih"), dbedtTarih, 2);
    ++r;
    satir(QStringLiteral("Cari Kodu"), dbedtCariKodu);
    satir(QStringLiteral("Cari İsim"), dbedtCariIsim, 2);
    ++r;
    satir(QStringLiteral("Plasiyer"), dbedtPlasiyer);
    satir(QStringLiteral("Plasiyer Kodu"), dbedtPlasiyerKodu, 2);
    ++r;
    satir(QStringLiteral("Sevkiyat Tipi"), dbedtSevkTipi);
    satir(QStringLiteral("Sevk / Firma"), dbedtSevkFirma, 2);
    ++r;
    fb->addWidget(new QLabel(QStringLiteral("Not:"), bilgi), r, 0);
    // The note spans columns 1 to 3, so it runs under both field columns.
    fb->addWidget(dbmemSiparisNot, r, 1, 1, 3);

    // ---- branch and warehouse ------------------------------------------------------------------
    QGroupBox* sube = grup(this, "grpSubeDepo", QStringLiteral("Şube / Depo "));
    auto* fs = new QFormLayout(sube);
    spnSubeKodu = new QSpinBox(sube);
    spnSubeKodu->setObjectName(QStringLiteral("spnSubeKodu"));
    spnSubeKodu->setRange(0, 999);
    spnDepoKodu = new QSpinBox(sube);
    spnDepoKodu->setObjectName(QStringLiteral("spnDepoKodu"));
    spnDepoKodu->setRange(0, 999);
    fs->addRow(QStringLiteral("Şube"), spnSubeKodu);
    fs->addRow(QStringLiteral("Depo"), spnDepoKodu);
    // A spin box change marks the header for writing only when the user made it. baslikGoster sets
    // yukleniyor_ while it fills the boxes, so loading a record does not count as a change.
    auto degisti = [this] {
        if (!yukleniyor_)
            baslikDegisti_ = true;
    };
    connect(spnSubeKodu, &QSpinBox::valueChanged, this, degisti);
    connect(spnDepoKodu, &QSpinBox::valueChanged, this, degisti);

    // ---- finance ---------------------------------------------------------------------------------
    QGroupBox* finans = grup(this, "grpFinans", QStringLiteral("Finans"));
    auto* ff = new QFormLayout(finans);
    edtBorc = salt(finans, "edtBorc");
    edtAlacak = salt(finans, "edtAlacak");
    edtBakiye = salt(finans, "edtBakiye");
    edtPuan = salt(finans, "edtPuan");
    btnYaslandirma = new QPushButton(QStringLiteral("..."), finans);
    btnYaslandirma->setObjectName(QStringLiteral("btnYaslandirma"));
    btnYaslandirma->setToolTip(QStringLiteral("Borç Yaşlandırma Listesi"));
    btnYaslandirma->setEnabled(false); // the aging report is not part of this program yet
    ff->addRow(QStringLiteral("Borç"), edtBorc);
    ff->addRow(QStringLiteral("Alacak"), edtAlacak);
    ff->addRow(QStringLiteral("Bakiye"), edtBakiye);
    auto* puanSatiri = new QHBoxLayout;
    puanSatiri->addWidget(edtPuan);
    puanSatiri->addWidget(btnYaslandirma);
    ff->addRow(QStringLiteral("PUAN"), puanSatiri);

    // ---- totals --------------------------------------------------------------------------------
    QGroupBox* toplam = grup(this, "grpAltToplamlar", QStringLiteral("Alt Toplamlar"));
    auto* ft = new QFormLayout(toplam);
    dbedtBrutTutar = salt(toplam, "dbedtBrutTutar");
    dbedtIskonto = salt(toplam, "dbedtIskonto");
    dbedtAraToplam = salt(toplam, "dbedtAraToplam");
    dbedtKdv = salt(toplam, "dbedtKdv");
    dbedtGenelToplam = salt(toplam, "dbedtGenelToplam");
    for (QLineEdit* e : {dbedtBrutTutar, dbedtIskonto, dbedtAraToplam, dbedtKdv, dbedtGenelToplam}) {
        e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(110);
    }
    for (QLineEdit* e : {dbedtCariIsim, dbedtTarih, dbedtSevkTipi, dbedtSevkFirma, dbedtCariKodu})
        e->setMinimumWidth(140);
    ft->addRow(QStringLiteral("Brüt Tutar"), dbedtBrutTutar);
    ft->addRow(QStringLiteral("İskonto"), dbedtIskonto);
    ft->addRow(QStringLiteral("Ara Toplam"), dbedtAraToplam);
    ft->addRow(QStringLiteral("KDV"), dbedtKdv);
    ft->addRow(QStringLiteral("Genel Toplam"), dbedtGenelToplam);

    // ---- lines ---------------------------------------------------------------------------------
    model_ = new db::RowSetModel(this);
    grdSiparisDetay = new liste::Grid(QStringLiteral("grdSiparisDetay"), this);
    grdSiparisDetayView = grdSiparisDetay->view();
    liste::GridView* v = grdSiparisDetayView;
    v->setSourceModel(model_);
    v->setSortingAllowed(false);
    // Grid styling comes from the style store of the parent window when there is one, and
    // otherwise from this dialog's.
    TStilDeposu::Al(parent ? parent : this)->GridaBagla(v);
    using K = liste::GridColumnKind;
    // The second argument of each column is the row-set field it shows; the row style below reads
    // isk4, one of the six discount columns added in the loop.
    v->addColumn(QStringLiteral("Sira"), QStringLiteral("SIRA"), 40, K::Number);
    v->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"), 120);
    v->addColumn(QStringLiteral("Ürün Adı"), QStringLiteral("stok_adi"), 220);
    v->addColumn(QStringLiteral("Not"), QStringLiteral("sp_not"), 100);
    v->addColumn(QStringLiteral("Marka"), QStringLiteral("marka"), 90);
    v->addColumn(QStringLiteral("Üretici Kodu"), QStringLiteral("URETICI_KODU"), 100);
    v->addColumn(QStringLiteral("Raf Kodu"), QStringLiteral("RAF_KODU"), 70);
    v->addColumn(QStringLiteral("Brüt Fiyatı"), QStringLiteral("brutfiyat"), 80, K::Number, QString::fromLatin1(kTutar));
    v->addColumn(QStringLiteral("Miktar"), QStringLiteral("miktar"), 60, K::Number, QStringLiteral(",0.;-,0."));
    v->addColumn(QStringLiteral("Genel 1 %"), QStringLiteral("genel_isk1"), 60, K::Number);
    v->addColumn(QStringLiteral("Genel 2 %"), QStringLiteral("genel_isk2"), 60, K::Number);
    v->addColumn(QStringLiteral("Genel 3 %"), QStringLiteral("genel_isk3"), 60, K::Number);
    for (int i = 1; i <= 6; ++i)
        v->addColumn(QStringLiteral("İsk%1 %").arg(i), QStringLiteral("isk%1").arg(i), 50, K::Number);
    v->addColumn(QStringLiteral("Net Fiyat"), QStringLiteral("netfiyat"), 80, K::Number, QStringLiteral(",0.000;-,0.000"));
    v->addColumn(QStringLiteral("Net Toplam"), QStringLiteral("nettoplam"), 90, K::Number, QString::fromLatin1(kTutar));
    v->addColumn(QStringLiteral("Stok Bakiye"), QStringLiteral("stok_bakiye"), 70, K::Number, QStringLiteral(",0.;-,0."));
    // a line with the fourth discount shows light red (BGR 9079551)
    v->setRowStyle([](const liste::GridRow& row) {
        liste::GridCellStyle s;
        // A null or non-numeric isk4 converts to 0, so such lines keep the default style.
        if (row.value(QStringLiteral("isk4")).toDouble() > 0)
            s.background = QColor(0xFF, 0x8A, 0x8A);
        return s;
    });
    // The row and column arguments are ignored, because the handler works on the focused row.
    connect(v, &liste::GridView::cellDoubleClicked, this, [this](int, liste::GridColumn*) { grdSiparisDetayDblClick(); });
    mnSatirSil = new QAction(QStringLiteral("Satir Sil"), this);
    mnSatirSil->setObjectName(QStringLiteral("mnSatirSil"));
    connect(mnSatirSil, &QAction::triggered, this, &TFrmSiparisDetay::mnSatirSilClick);
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is built on each request. The position is mapped from the viewport to screen
    // coordinates so the menu opens at the click.
    connect(v, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.addAction(mnSatirSil);
        m.exec(grdSiparisDetayView->viewport()->mapToGlobal(p));
    });

    // ---- reply and ERP -------------------------------------------------------------------------
    QGroupBox* cevap = grup(this, "grpCevap", QStringLiteral("Cevap"));
    auto* fc = new QVBoxLayout(cevap);
    edtCevap = new QPlainTextEdit(cevap);
    edtCevap->setObjectName(QStringLiteral("edtCevap"));
    edtCevap->setMaximumHeight(70);
    // Caps the reply at 280 characters: longer text is cut and the cursor moved to the end.
    // Setting the text emits textChanged again, but that second pass finds 280 characters and
    // stops.
    connect(edtCevap, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = edtCevap->toPlainText();
        if (t.size() > 280) {
            edtCevap->setPlainText(t.left(280));
            edtCevap->moveCursor(QTextCursor::End);
        }
    });
    fc->addWidget(edtCevap);

    QGroupBox* netsis = grup(this, "grpNetsisBilgi", QStringLiteral("Netsis Bilgi Ekranı"));
    auto* fn = new QGridLayout(netsis);
    edtSeriNo = new QLineEdit(netsis);
    edtSeriNo->setObjectName(QStringLiteral("edtSeriNo"));
    // The ERP document number takes up to 15 characters; actTicariExecute refuses a number that is
    // neither empty nor exactly 15 long.
    edtSeriNo->setMaxLength(1);
    edtSeriNo->setMaximumWidth(40);
    edtSiparisNo = new QLineEdit(netsis);
    edtSiparisNo->setObjectName(QStringLiteral("edtSiparisNo"));
    edtSiparisNo->setMaxLength(15);
    edtTarih = new QDateEdit(netsis);
    edtTarih->setObjectName(QStringLiteral("edtTarih"));
    edtTarih->setCalendarPopup(true);
    edtTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    lblPlasiyerKodu = new QLabel(QStringLiteral("Plasiyer Kodu"), netsis);
    lblPlasiyerKodu->setObjectName(QStringLiteral("lblPlasiyerKodu"));
    cmbPlasiyerKodu = new QComboBox(netsis);
    cmbPlasiyerKodu->setObjectName(QStringLiteral("cmbPlasiyerKodu"));
    // The salesperson picker stays hidden unless FormShow finds IsPlasiyerChange set and fills it.
    lblPlasiyerKodu->setVisible(false);
    cmbPlasiyerKodu->setVisible(false);
    chkBasim = new QCheckBox(QStringLiteral("Basım"), netsis);
    chkBasim->setObjectName(QStringLiteral("chkBasim"));
    fn->addWidget(new QLabel(QStringLiteral("Seri"), netsis), 0, 0);
    fn->addWidget(edtSeriNo, 0, 1);
    fn->addWidget(new QLabel(QStringLiteral("Sipariş No"), netsis), 0, 2);
    fn->addWidget(edtSiparisNo, 0, 3);
    fn->addWidget(new QLabel(QStringLiteral("Tarih"), netsis), 1, 0);
    fn->addWidget(edtTarih, 1, 1, 1, 2);
    fn->addWidget(chkBasim, 1, 3);
    fn->addWidget(lblPlasiyerKodu, 2, 0);
    fn->addWidget(cmbPlasiyerKodu, 2, 1, 1, 3);

    btnMuhasebeOnay = new QPushButton(QStringLiteral("Muhasebe Onay"), this);
    btnMuhasebeOnay->setObjectName(QStringLiteral("btnMuhasebeOnay"));
    btnSiparisSil = new QPushButton(QStringLiteral("Siparişi Sil"), this);
    btnSiparisSil->setObjectName(QStringLiteral("btnSiparisSil"));
    actTicari = new QAction(QStringLiteral("Netsis'e Aktar"), this);
    actTicari->setObjectName(QStringLiteral("actTicari"));
    // The button only triggers actTicari, so the button and the action both reach
    // actTicariExecute.
    btnNetsiseAktar = new QPushButton(actTicari->text(), this);
    btnNetsiseAktar->setObjectName(QStringLiteral("btnNetsiseAktar"));
    // Triggering actAltHesap runs the totals recalculation; line edits and deletions call
    // actAltHesapExecute directly.
    actAltHesap = new QAction(this);
    actAltHesap->setObjectName(QStringLiteral("actAltHesap"));
    connect(btnMuhasebeOnay, &QPushButton::clicked, this, &TFrmSiparisDetay::btnMuhasebeOnayClick);
    connect(btnSiparisSil, &QPushButton::clicked, this, &TFrmSiparisDetay::btnSiparisSilClick);
    connect(btnNetsiseAktar, &QPushButton::clicked, actTicari, &QAction::trigger);
    connect(actTicari, &QAction::triggered, this, &TFrmSiparisDetay::actTicariExecute);
    connect(actAltHesap, &QAction::triggered, this, &TFrmSiparisDetay::actAltHesapExecute);

    // ---- layout --------------------------------------------------------------------------------
    auto* ust = new QHBoxLayout;
    // Stretch factors 3:0:1:1 give the order information most of the width and the branch box only
    // its own size.
    ust->addWidget(bilgi, 3);
    ust->addWidget(sube, 0);
    ust->addWidget(finans, 1);
    ust->addWidget(toplam, 1);
    auto* butonlar = new QVBoxLayout;
    butonlar->addWidget(btnMuhasebeOnay);
    butonlar->addWidget(btnSiparisSil);
    butonlar->addWidget(btnNetsiseAktar);
    butonlar->addStretch();
    auto* alt = new QHBoxLayout;
    alt->addWidget(cevap, 2);
    alt->addWidget(netsis, 2);
    alt->addLayout(butonlar);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addWidget(grdSiparisDetay, 1);
    ana->addLayout(alt);
}

// Every query of this form runs on the company session held by the data module.
db::Session& TFrmSiparisDetay::oturum() { return *ctx_.DataListeModul()->dbSirket; }

// Reads a field of the first header row. With no header row it returns a null QVariant, which
// callers turn into 0 or an empty string.
QVariant TFrmSiparisDetay::alan(const char* ad) const
{
    return baslik_.isEmpty() ? QVariant() : baslik_.value(0, QString::fromLatin1(ad));
}

// acildi_ keeps later show events from loading the order again.
void TFrmSiparisDetay::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!acildi_) {
        acildi_ = true;
        FormShow();
    }
}

void TFrmSiparisDetay::FormShow()
{
    // Set here as well, so a direct call marks the form opened and the first showEvent then skips
    // the load.
    acildi_ = true;
    const TProperties& p = ctx_.Properties();
    edtTarih->setDate(ctx_.clock().now().date());
    chkBasim->setChecked(p.IsPrintCheck);
    edtSeriNo->setText(p.SeriNo);
    // Only errors from loading the order are caught. The message uses the DbError text when the
    // exception is one, and what() otherwise; the dialog stays open with whatever was filled.
    try {
        siparisAc();
    } catch (const std::exception& e) {
        const auto* d = dynamic_cast<const db::DbError*>(&e);
        ctx_.MesajGoster(QStringLiteral("Sipariş Açılamadı : ") + (d ? d->message() : QString::fromUtf8(e.what())),
                         util::mtDikkat);
        return;
    }
    // With no lines, the buttons and the salesperson picker keep their constructor state.
    if (satirlar_.isEmpty())
        return;
    // Delete is hidden for one particular FCompanyBr value; approval is shown only when accounting
    // approval is in use.
    btnSiparisSil->setVisible(p.FCompanyBr != QLatin1String("Bolvu"));
    btnMuhasebeOnay->setVisible(p.MuhasebeOnay);
    if (p.IsPlasiyerChange) {
        // Each salesperson's description is shown, and the code is stored as item data.
        db::Query q(oturum(), QString::fromUtf8(sql::orders::qryPlasiyerKodu));
        const db::RowSet r = q.open();
        cmbPlasiyerKodu->clear();
        for (int i = 0; i < r.rowCount(); ++i)
            cmbPlasiyerKodu->addItem(r.value(i, QStringLiteral("PLASIYER_ACIKLAMA")).toString(),
                                     r.value(i, QStringLiteral("PLASIYER_KODU")));
        lblPlasiyerKodu->setVisible(true);
        cmbPlasiyerKodu->setVisible(true);
    }
}

// The header is loaded first because the branch and customer fields come from it. With no lines,
// the balance and grade are not computed and fSubeKodu keeps its previous value.
void TFrmSiparisDetay::siparisAc()
{
    baslikAc();
    satirlarAc();
    if (satirlar_.isEmpty())
        return;
    fSubeKodu = alan("SUBE_KODU").toInt();
    bakiyeHesapla();
    puanHesapla();
}

void TFrmSiparisDetay::baslikAc()
{
    // Reloads the header row for SiparisNo and refreshes the header, branch and total boxes from
    // it. It also runs after each write, so the boxes show stored values.
    db::Query q(oturum(), QString::fromUtf8(sql::orders::qrySiparis));
    q.bind(QStringLiteral("siparis_no"), SiparisNo);
    baslik_ = q.open();
    baslikGoster();
}

void TFrmSiparisDetay::satirlarAc()
{
    // The same row set goes to the grid model, so view rows map onto satirlar_ through
    // sourceRowOf.
    db::Query q(oturum(), QString::fromUtf8(sql::orders::qrySiparisDetay));
    q.bind(QStringLiteral("siparis_no"), SiparisNo);
    satirlar_ = q.open();
    model_->setRowSet(satirlar_);
}

void TFrmSiparisDetay::baslikGoster()
{
    // yukleniyor_ is raised around setting the spin boxes so their valueChanged does not mark the
    // header dirty. baslikDegisti_ is cleared at the end because the boxes now match the stored
    // row.
    yukleniyor_ = true;
    const bool var = !baslik_.isEmpty();
    auto metin = [&](const char* ad) { return var ? alan(ad).toString() : QString(); };
    dbedtSiparisNo->setText(metin("siparis_no"));
    dbedtCariKodu->setText(metin("cari_kodu"));
    dbedtCariIsim->setText(metin("cari_isim"));
    dbedtTarih->setText(var ? alan("tarih").toDateTime().date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
    dbedtPlasiyer->setText(metin("plasiyermi"));
    dbedtPlasiyerKodu->setText(metin("plasiyer_kodu"));
    dbmemSiparisNot->setPlainText(metin("siparis_not"));
    const QString sevk = metin("SEVKTIPI");
    // Shipment type codes N and A become readable text; any other value is shown as stored.
    dbedtSevkTipi->setText(sevk == QLatin1String("N")   ? QStringLiteral("NORMAL SEVKİYAT")
                           : sevk == QLatin1String("A") ? QStringLiteral("ACİL SEVKİYAT")
                                                        : sevk);
    dbedtSevkFirma->setText(metin("SEVKFIRMA"));
    spnSubeKodu->setValue(var ? alan("SUBE_KODU").toInt() : 0);
    spnDepoKodu->setValue(var ? alan("DEPO_KODU").toInt() : 0);
    dbedtBrutTutar->setText(var ? tutar(alan("brut_toplam").toDouble()) : QString());
    dbedtIskonto->setText(var ? tutar(alan("iskonto").toDouble()) : QString());
    dbedtAraToplam->setText(var ? tutar(alan("aratoplam").toDouble()) : QString());
    dbedtKdv->setText(var ? tutar(alan("kdv").toDouble()) : QString());
    dbedtGenelToplam->setText(var ? tutar(alan("genel_toplam").toDouble()) : QString());
    baslikDegisti_ = false;
    yukleniyor_ = false;
}

void TFrmSiparisDetay::bakiyeHesapla()
{
    // The balance is looked up for the header's kayit_carikodu, not the displayed cari_kodu. The
    // balance box shows the absolute difference, so the direction is lost: debit 300 and credit
    // 500 show 200. No result row shows zeros.
    db::Query q(oturum(), QString::fromUtf8(sql::orders::CariBakiye));
    q.bind(QStringLiteral("cari_kod"), alan("kayit_carikodu").toString());
    const db::RowSet r = q.open();
    double borc = 0, alacak = 0;
    if (!r.isEmpty()) {
        borc = r.value(0, QStringLiteral("TBORC")).toDouble();
        alacak = r.value(0, QStringLiteral("TALACAK")).toDouble();
    }
    edtBorc->setText(tutar(borc));
    edtAlacak->setText(tutar(alacak));
    edtBakiye->setText(tutar(std::abs(borc - alacak)));
}

void TFrmSiparisDetay::puanHesapla()
{
    // The grade covers the whole order, read from one summary row that holds the net and purchase
    // totals.
    db::Query q(oturum(), QString::fromUtf8(sql::orders::qryPuanHesap));
    q.bind(QStringLiteral("siparis_no"), SiparisNo);
    const db::RowSet r = q.open();
    // no lines: the sums are NULL, and the box keeps what it shows
    if (r.isEmpty() || r.isNull(0, r.columnIndex(QStringLiteral("nettoplam"))))
        return;
    edtPuan->setText(PuanHarfi(r.value(0, QStringLiteral("nettoplam")).toDouble(),
                               r.value(0, QStringLiteral("alistoplam")).toDouble()));
}

// Writes branch and warehouse only when the user changed them and a header exists. It then reloads
// the header, and baslikGoster refreshes the boxes from the stored row.
void TFrmSiparisDetay::baslikYaz()
{
    if (!baslikDegisti_ || baslik_.isEmpty())
        return;
    db::Query q(oturum(), QString::fromUtf8(sql::orders::SiparisSubeDepoYaz));
    q.bind(QStringLiteral("SUBE_KODU"), spnSubeKodu->value());
    q.bind(QStringLiteral("DEPO_KODU"), spnDepoKodu->value());
    q.bind(QStringLiteral("siparis_no"), SiparisNo);
    q.execute();
    baslikDegisti_ = false;
    baslikAc();
}

// Recomputes and stores the order totals. Pending branch and warehouse edits are written first, so
// the reload at the end does not put old values back in the spin boxes. The three general
// discounts cascade on the amount left after line discounts: gross 1000 with line discount 100
// leaves 900; 10 % takes 90, 5 % of the remaining 810 takes 40.5, and a 0 % third takes nothing.
void TFrmSiparisDetay::actAltHesapExecute()
{
    if (baslik_.isEmpty())
        return;
    baslikYaz();
    const double o1 = alan("genel_isk1o").toDouble(), o2 = alan("genel_isk2o").toDouble(), o3 = alan("genel_isk3o").toDouble();
    // The query text is built with the combined multiplier of the three general discount rates.
    // The order number is bound from the displayed field as an integer.
    db::Query q(oturum(), sql::orders::altHesap(sql::orders::genelIskontoCarpani(o1, o2, o3)));
    q.bind(QStringLiteral("cari_kodu"), dbedtCariKodu->text());
    q.bind(QStringLiteral("siparis_no"), dbedtSiparisNo->text().toInt());
    const db::RowSet r = q.open();
    // With no result row, every sum is 0, and the totals are written as zeros.
    auto deger = [&](const char* ad) { return r.isEmpty() ? 0.0 : r.value(0, QString::fromLatin1(ad)).toDouble(); };
    const double brut = deger("Bruttutar"), isk = deger("iskonto"), kdv = deger("kdv"), satirIsk = deger("satiriskonto");
    const double n = brut - satirIsk;
    const double t1 = o1 / 100 * n;
    const double t2 = o2 / 100 * (n - t1);
    const double t3 = o3 / 100 * (n - t1 - t2);
    db::Query y(oturum(), QString::fromUtf8(sql::orders::SiparisToplamYaz));
    y.bind(QStringLiteral("brut_toplam"), brut);
    y.bind(QStringLiteral("kdv"), kdv);
    // The grand total is tax plus gross minus the query's discount: gross 1000, discount 190 and
    // tax 162 give 972.
    y.bind(QStringLiteral("genel_toplam"), kdv + (brut - isk));
    y.bind(QStringLiteral("iskonto"), isk);
    y.bind(QStringLiteral("genel_isk1t"), t1);
    y.bind(QStringLiteral("genel_isk2t"), t2);
    y.bind(QStringLiteral("genel_isk3t"), t3);
    y.bind(QStringLiteral("siparis_no"), SiparisNo);
    y.execute();
    // Reloads the header so the total boxes show what was just written.
    baslikAc();
}

// Line editing is allowed only when SiparisDegisim is set. The editor gets the row set and the
// source row of the focused line. When it closes, the lines, the totals and then the grade are
// refreshed in that order.
void TFrmSiparisDetay::grdSiparisDetayDblClick()
{
    if (!ctx_.Properties().SiparisDegisim)
        return;
    const int row = grdSiparisDetayView->focusedRow();
    if (row < 0 || satirlar_.isEmpty())
        return;
    {
        // The editor is scoped so it is destroyed before the reload.
        TfrmSepetStokGuncel frm(ctx_, satirlar_, grdSiparisDetayView->sourceRowOf(row), this);
        frm.exec();
    }
    satirlarAc();
    actAltHesapExecute();
    puanHesapla();
}

// After confirmation, deletes the focused line by its inckeyno, then reloads the lines and
// rewrites the totals. The grade is recomputed even when nothing was deleted.
void TFrmSiparisDetay::mnSatirSilClick()
{
    const int row = grdSiparisDetayView->focusedRow();
    if (row >= 0 && !satirlar_.isEmpty() && ctx_.SorguGoster(QStringLiteral("Satır silinecek eminmisiniz..."))) {
        db::Query q(oturum(), QString::fromUtf8(sql::orders::SiparisSatirSil));
        q.bind(QStringLiteral("inckeyno"), satirlar_.value(grdSiparisDetayView->sourceRowOf(row), QStringLiteral("inckeyno")));
        q.execute();
        satirlarAc();
        actAltHesapExecute();
    }
    puanHesapla();
}

// Approval runs only while muhasebe_onay is H; any other value returns without a message. It
// records the program user and closes the dialog with accept.
void TFrmSiparisDetay::btnMuhasebeOnayClick()
{
    if (alan("muhasebe_onay").toString() != QLatin1String("H"))
        return;
    // (the customer's aging report comes first once the program has it)
    if (!ctx_.SorguGoster(QStringLiteral("Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz...")))
        return;
    db::Query q(oturum(), QString::fromUtf8(sql::orders::MuhasebeOnay));
    q.bind(QStringLiteral("onaylayan"), ctx_.ProgramUser().KullaniciKodu);
    q.bind(QStringLiteral("siparis_no"), SiparisNo);
    q.execute();
    accept();
}

// Deletion records the program user as ONAYLAYAN and closes the dialog with accept.
void TFrmSiparisDetay::btnSiparisSilClick()
{
    if (!ctx_.SorguGoster(QStringLiteral("Sipariş Silinecek Eminmisiniz")))
        return;
    db::Query q(oturum(), QString::fromUtf8(sql::orders::SiparisSil));
    q.bind(QStringLiteral("ONAYLAYAN"), ctx_.ProgramUser().KullaniciKodu);
    q.bind(QStringLiteral("siparis_no"), SiparisNo);
    q.execute();
    accept();
}

// Transfers the order into the ERP. These checks run in order, and each one stops the transfer:
// approval still pending while approval is in use; no lines; an ERP number that is neither empty
// nor 15 characters; a missing customer code; a declined confirmation, which also rejects the
// dialog.
void TFrmSiparisDetay::actTicariExecute()
{
    const TProperties& p = ctx_.Properties();
    // Pending branch and warehouse changes are stored and the header reloaded first, so the
    // transfer reads the current SUBE_KODU.
    baslikYaz();
    if (p.MuhasebeOnay && alan("muhasebe_onay").toString() == QLatin1String("H")) {
        ctx_.MesajGoster(QStringLiteral("Muhasebe Onayından sonra netsise çevirebilirsiniz...."), util::mtDikkat);
        return;
    }
    if (satirlar_.isEmpty()) {
        ctx_.MesajGoster(QStringLiteral("Siparişte Kalem Bilgileri Bulunamadı"), util::mtDikkat);
        return;
    }
    if (!edtSiparisNo->text().isEmpty() && edtSiparisNo->text().size() != 15) {
        edtSiparisNo->setFocus();
        return;
    }
    if (dbedtCariKodu->text().isEmpty()) {
        ctx_.MesajGoster(QStringLiteral("Sipariş Üst Bilgileri Bulunamadı"), util::mtDikkat);
        return;
    }
    if (!ctx_.SorguGoster(QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz"))) {
        reject();
        return;
    }

    db::Session& s = oturum();
    // Commit and rollback run only when no transaction was open before this call; an outer
    // transaction is left to its owner.
    const bool kendiIslemi = !s.inTransaction();
    s.beginTransaction();
    // the open check takes the order for this transaction (a second transfer of it waits, then sees it done)
    if (!orders::SiparisAcikMiAl(s, SiparisNo)) {
        if (kendiIslemi)
            s.rollback();
        ctx_.MesajGoster(QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız.."), util::mtDikkat);
        reject();
        return;
    }
    // If the kernel cannot be created, the transaction is rolled back and the method returns
    // without a message; the dialog stays open.
    auto kernel = orders::KernelCreate(ctx_, s, orders::ErpBelgeBaskisi(ctx_));
    if (!kernel) {
        if (kendiIslemi)
            s.rollback();
        return;
    }
    const int sube = alan("SUBE_KODU").toInt();
    auto sirket = orders::SirketCreate(ctx_, *kernel, sube);
    std::unique_ptr<erp::IBelge> belge;
    QString kayitNo;
    try {
        try {
            // An empty number is taken from the ERP for the series only when automatic series is
            // on; otherwise the empty number is passed on.
            if (edtSiparisNo->text().isEmpty() && p.SeriOtomatik)
                edtSiparisNo->setText(orders::GetFaturaNo(*kernel, sirket.get(), edtSeriNo->text()));
            const bool kosul = orders::KosulKontrol(*kernel, sirket.get(), sube);
            kayitNo = orders::SiparisBelgesiYaz(ctx_, s, *kernel, sirket.get(), baslik_, satirlar_, kosul, edtSiparisNo->text(),
                                                edtTarih->date(), edtCevap->toPlainText(), belge);
        } catch (const orders::AktarimHatasi&) {
            throw;
        } catch (const std::exception& e) {
            const auto* h = dynamic_cast<const erp::ErpHatasi*>(&e);
            const auto* d = dynamic_cast<const db::DbError*>(&e);
            throw orders::AktarimHatasi(QStringLiteral("Netsis Uyari Mesajı: %1")
                                            .arg(h ? h->mesaj() : d ? d->message() : QString::fromUtf8(e.what())));
        }
        if (kendiIslemi)
            s.commit();
    } catch (...) {
        if (kendiIslemi)
            s.rollback();
        if (belge) {
            if (!kernel->IslemeKatilir())
                try {
                    belge->KaydiGeriAl();
                } catch (...) {
                }
            edtSiparisNo->setText(belge->Baslik().BelgeNo());
        }
        orders::SirketClose(sirket);
        orders::KernelClose(kernel);
        throw;
    }
    ctx_.MesajGoster(QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."), util::mtOlumlu);
    // Printing happens after the commit, while the company and kernel are still open; they are
    // closed only afterwards.
    if (chkBasim->isChecked())
        orders::SiparisBas(ctx_, *kernel, sirket.get(), dbedtCariKodu->text(), kayitNo);
    orders::SirketClose(sirket);
    orders::KernelClose(kernel);
    // The merge into delivery notes is offered only when IsIrsaliye is set; the dialog is accepted
    // either way.
    if (p.IsIrsaliye && ctx_.SorguGoster(QStringLiteral("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?")))
        orders::SiparisBirlestirmeAc(ctx_, this, dbedtCariKodu->text());
    accept();
}
