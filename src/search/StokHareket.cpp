/*
 * Builds the two modal movement windows on one base dialog, plus the read-only detail dialog they
 * open. The base creates the product boxes, year list, grid and buttons. Each subclass adds its
 * columns and layout in its constructor and supplies its own SorguCalistir. On the first show the
 * base runs the subclass's FormShow, which fills the boxes and years through the base and then
 * queries. After that the year, customer and previous-code controls re-query the same model, and a
 * salesman's double click hands the model and focused row to TFrmStokHareketDetay.
 */
#include "search/StokHareket.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/HataBildirimi.h"
#include "core/sql/StockInfo.h"
#include "core/util/Format.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "ui/Grid.h"
#include "ui/GridNavigator.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using liste::GridColumnKind;

namespace {

// The money format shared by the price columns of both windows and by the detail boxes.
constexpr const char* kFiyat = ",0.00;-,0.00";
// Used as the grid's date format and, in the detail dialog, to recognise date fields so they are
// not right-aligned.
constexpr const char* kTarih = "dd.mm.yyyy";

// Every query in this file runs on the company session held by DataListeModul.
db::Session& oturum(AppContext& ctx) { return *ctx.DataListeModul()->dbSirket; }

// ad may be nullptr; the detail dialog then sets the object name itself right after.
QLineEdit* saltOkunur(QWidget* parent, const char* ad)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    return e;
}

// With var false any effect is removed. With var true a new shadow is created on each call and
// replaces the widget's previous effect, which Qt deletes.
void golge(QWidget* w, bool var)
{
    if (!var) {
        w->setGraphicsEffect(nullptr);
        return;
    }
    auto* g = new QGraphicsDropShadowEffect(w);
    g->setBlurRadius(8);
    g->setOffset(3, 3);
    g->setColor(QColor(0, 0, 0, 140));
    w->setGraphicsEffect(g);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Both windows

TStokHareketTemel::TStokHareketTemel(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    setModal(true);
    resize(1180, 540);
    // Owned by the dialog; the grid shows it, and each SorguCalistir replaces its row set.
    model_ = new db::RowSetModel(this);

    edtStokKodu = saltOkunur(this, "edtStokKodu");
    edtStokAdi = saltOkunur(this, "edtStokAdi");
    edtOncekiKodu = saltOkunur(this, "edtOncekiKodu");
    edtOncekiKodu->setMinimumWidth(130);
    edtStokKodu->setMinimumWidth(130);
    cmbYil = new QComboBox(this);
    cmbYil->setObjectName(QStringLiteral("cmbYil"));
    btnOncekiKod = new QPushButton(QStringLiteral("Önceki kodu ile sorgula"), this);
    btnOncekiKod->setObjectName(QStringLiteral("btnOncekiKod"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));

    grdHareket = new liste::Grid(QStringLiteral("grdHareket"), this);
    grdHareketView = grdHareket->view();
    grdHareketView->setSourceModel(model_);
    grdHareketView->setSortingAllowed(false);
    grdHareketView->setHeaderHeight(35);
    grdHareketView->horizontalHeader()->setSectionsMovable(false);
    grdHareketView->verticalHeader()->setVisible(true); // the row indicator
    // The grid takes its style from the parent window when there is one, else from this dialog.
    TStilDeposu::Al(parent ? parent : this)->GridaBagla(grdHareketView);

    // Every user action is run inside HataSinirinda with this dialog.
    connect(btnOncekiKod, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnOncekiKodClick(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::accept);
    // activated fires only on a user's choice, so filling and selecting the year in FormShow runs
    // no query by itself.
    connect(cmbYil, &QComboBox::activated, this, [this] { HataSinirinda(this, [this] { SorguCalistir(); }); });
    connect(grdHareketView, &liste::GridView::cellDoubleClicked, this,
            [this] { HataSinirinda(this, [this] { grdHareketDblClick(); }); });
}

// Adding the shared boxes to this layout reparents them into the group box, so each window calls
// this once.
QWidget* TStokHareketTemel::urunPaneli()
{
    auto* kutu = new QGroupBox(this);
    kutu->setObjectName(QStringLiteral("grpUrun"));
    auto* g = new QGridLayout(kutu);
    auto etiket = [&](const QString& t, QWidget* buddy) {
        auto* l = new QLabel(t, kutu);
        l->setBuddy(buddy);
        return l;
    };
    // Row 0: code, previous code and the switch button. Row 1: name across columns 1 to 3, then
    // the year.
    g->addWidget(etiket(QStringLiteral("Stok Kodu"), edtStokKodu), 0, 0);
    g->addWidget(edtStokKodu, 0, 1);
    g->addWidget(etiket(QStringLiteral("Önceki Kodu"), edtOncekiKodu), 0, 2);
    g->addWidget(edtOncekiKodu, 0, 3);
    g->addWidget(btnOncekiKod, 0, 4);
    g->addWidget(etiket(QStringLiteral("Stok Adı"), edtStokAdi), 1, 0);
    g->addWidget(edtStokAdi, 1, 1, 1, 3);
    g->addWidget(etiket(QStringLiteral("Yıl"), cmbYil), 1, 4);
    g->addWidget(cmbYil, 1, 5);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 1);
    return kutu;
}

// FormShow runs only on the first show, so hiding and showing the dialog again keeps the user's
// choices.
void TStokHareketTemel::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (gosterildi_)
        return;
    // Set before FormShow runs, so a FormShow that fails is not retried on a later show.
    gosterildi_ = true;
    // Virtual, so it reaches the subclass's FormShow, which calls back into this one.
    HataSinirinda(this, [this] { FormShow(); });
}

void TStokHareketTemel::FormShow()
{
    // Also set here, so a caller that runs FormShow itself before exec stops showEvent from
    // running it a second time.
    gosterildi_ = true;
    edtStokKodu->setText(fStokKodu);
    edtStokAdi->setText(fStokAdi);
    // Shows the start of a long code or name instead of its end.
    edtStokKodu->setCursorPosition(0);
    edtStokAdi->setCursorPosition(0);

    cmbYil->clear();
    db::Query yil(oturum(ctx_), QString::fromUtf8(sql::stockinfo::StokYillari));
    db::RowSet y = yil.open();
    for (bool ok = y.first(); ok; ok = y.next())
        cmbYil->addItem(y.asString(QStringLiteral("YIL")), y.asString(QStringLiteral("SIRKET")));
    cmbYil->setCurrentIndex(cmbYil->count() > 0 ? 0 : -1); // the newest

    db::Query onceki(oturum(ctx_), QString::fromUtf8(sql::stockinfo::OncekiKod));
    onceki.bind(QStringLiteral("STKODU"), fStokKodu);
    db::RowSet o = onceki.open();
    // Trimmed, and empty when the product has no row. An empty box makes btnOncekiKodClick do
    // nothing.
    edtOncekiKodu->setText(o.first() ? o.asString(QStringLiteral("ONCEKI_KOD")).trimmed() : QString());
    // Draws the shadow for the current fGercekKod, which a caller may have set before showing.
    golgeleriAyarla();
}

QString TStokHareketTemel::SorguKodu() const
{
    // For example, with fGercekKod false and previous code "A-12", the query uses "A-12".
    return fGercekKod ? edtStokKodu->text() : edtOncekiKodu->text();
}

QString TStokHareketTemel::SeciliYil() const
{
    // With an empty list the index is -1, and an empty string is bound as the year.
    return cmbYil->currentIndex() >= 0 ? cmbYil->currentData().toString() : QString();
}

QVariant TStokHareketTemel::PlasiyerKodu() const
{
    const QString k = ctx_.ProgramUser().CariPlasiyerKodu;
    // An empty code becomes a null QVariant, so the query gets NULL rather than an empty string.
    return k.isEmpty() ? QVariant() : QVariant(k);
}

void TStokHareketTemel::golgeleriAyarla()
{
    // Exactly one of the two boxes carries the shadow: the one whose code is in use.
    golge(edtStokKodu, fGercekKod);
    golge(edtOncekiKodu, !fGercekKod);
}

void TStokHareketTemel::btnOncekiKodClick()
{
    // Without a previous code the flag stays as it is and no query runs.
    if (edtOncekiKodu->text().isEmpty())
        return;
    // A toggle, so a second click goes back to the product's own code.
    fGercekKod = !fGercekKod;
    golgeleriAyarla();
    SorguCalistir();
}

void TStokHareketTemel::grdHareketDblClick()
{
    // Only users whose Plasiyermi is "E" get the detail, and only when the grid has rows.
    if (ctx_.ProgramUser().Plasiyermi != QLatin1String("E") || model_->rowCount() == 0)
        return;
    // -1 when no row has focus.
    const int row = grdHareketView->focusedRow();
    if (row < 0)
        return;
    // The detail reads the model row in its constructor; exec blocks until it is closed.
    TFrmStokHareketDetay frm(ctx_, *model_, row, this);
    frm.exec();
}

// ---------------------------------------------------------------------------------------------
// Customer movements

TfrmStokHareket::TfrmStokHareket(AppContext& ctx, QWidget* parent) : TStokHareketTemel(ctx, parent)
{
    setObjectName(QStringLiteral("frmStokHareket"));
    setWindowTitle(QStringLiteral("Cari Bazda Stok Hareket"));
    cmbCariKodu = new QComboBox(this);
    cmbCariKodu->setObjectName(QStringLiteral("cmbCariKodu"));
    edtCariAdi = saltOkunur(this, "edtCariAdi");

    auto* cari = new QGroupBox(this);
    cari->setObjectName(QStringLiteral("grpCari"));
    auto* cf = new QFormLayout(cari);
    auto* lc = new QLabel(QStringLiteral("Cari Kodu"), cari);
    lc->setBuddy(cmbCariKodu);
    auto* la = new QLabel(QStringLiteral("Cari Adı"), cari);
    la->setBuddy(edtCariAdi);
    cf->addRow(lc, cmbCariKodu);
    cf->addRow(la, edtCariAdi);

    liste::GridView* v = grdHareketView;
    // the widths of the window's design, a little wider where the text needs it
    v->addColumn(QStringLiteral("Tarih"), QStringLiteral("STHAR_TARIH"), 95, GridColumnKind::Text, QString::fromLatin1(kTarih));
    v->addColumn(QStringLiteral("Belge No"), QStringLiteral("FISNO"), 150);
    v->addColumn(QStringLiteral("Tip"), QStringLiteral("STHAR_HTUR"), 35);
    v->addColumn(QStringLiteral("Fiyat"), QStringLiteral("STHAR_NF"), 90, GridColumnKind::Money, QString::fromLatin1(kFiyat));
    v->addColumn(QStringLiteral("Kdv'li Fiyat"), QStringLiteral("KDVLI"), 90, GridColumnKind::Money, QString::fromLatin1(kFiyat));
    v->addColumn(QStringLiteral("Döviz Tipi"), QStringLiteral("STHAR_DOVTIP"), 70);
    v->addColumn(QStringLiteral("Döviz Fiyat"), QStringLiteral("STHAR_DOVFIAT"), 85, GridColumnKind::Money,
                 QString::fromLatin1(kFiyat));
    v->addColumn(QStringLiteral("Şube Kodu"), QStringLiteral("SUBE_KODU"), 70, GridColumnKind::Number);
    v->addColumn(QStringLiteral("Depo Kodu"), QStringLiteral("DEPO_KODU"), 70, GridColumnKind::Number);
    v->addColumn(QStringLiteral("Giriş Miktarı"), QStringLiteral("CLC_GIRIS_MIK"), 90, GridColumnKind::Number);
    v->addColumn(QStringLiteral("Çıkış Miktarı"), QStringLiteral("CLC_CIKIS_MIK"), 90, GridColumnKind::Number);
    // the firm "Bolvu" shows neither prices with VAT nor currencies here
    if (ctx.Properties().FCompanyBr == QLatin1String("Bolvu")) {
        // Columns are hidden by field name, so their order above does not matter.
        for (const char* alan : {"KDVLI", "STHAR_DOVTIP", "STHAR_DOVFIAT"})
            v->columnByField(QString::fromLatin1(alan))->setVisible(false);
    }

    // the columns fill the width: the last one takes what the others leave (set once they are all
    // there, or each new column would take back the stretched one's width)
    v->horizontalHeader()->setStretchLastSection(true);
    // The product panel and the customer panel share the top row at 3:2.
    auto* ust = new QHBoxLayout;
    ust->addWidget(urunPaneli(), 3);
    ust->addWidget(cari, 2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(grdHareket, 1);
    auto* alt = new QHBoxLayout;
    alt->addWidget(new liste::GridNavigator(v, QStringLiteral("navHareket"), this));
    alt->addWidget(btnKapat);
    l->addLayout(alt);

    // Like the year, only a user's choice of customer re-queries.
    connect(cmbCariKodu, &QComboBox::activated, this, [this] { HataSinirinda(this, [this] { SorguCalistir(); }); });
}

// The order matters: customers first, then the base's years and previous code, and only then the
// query, which binds the customer text, the year and the code.
void TfrmStokHareket::FormShow()
{
    // the window takes the main window's colour
    QPalette p = palette();
    // Applies to the window background only.
    p.setColor(QPalette::Window, ctx_.Properties().FP_FormColor);
    setPalette(p);

    const TProgramUser& u = ctx_.ProgramUser();
    cmbCariKodu->clear();
    db::Query aile(oturum(ctx_), QString::fromUtf8(sql::stockinfo::CariAileListesi));
    // Lists the customers that share the user's AyniCari value.
    aile.bind(QStringLiteral("AYNICARI"), u.AyniCari);
    db::RowSet r = aile.open();
    for (bool ok = r.first(); ok; ok = r.next())
        cmbCariKodu->addItem(r.asString(QStringLiteral("CARI_KOD")));
    if (cmbCariKodu->count() == 0)
        cmbCariKodu->addItem(u.CariKodu);
    // findText is an exact match, so the user's code is selected when it is in the list.
    const int own = cmbCariKodu->findText(u.CariKodu);
    if (own >= 0)
        cmbCariKodu->setCurrentIndex(own);
    else
        cmbCariKodu->setEditText(u.CariKodu);
    edtCariAdi->setText(u.Cariisim);
    edtCariAdi->setCursorPosition(0);

    TStokHareketTemel::FormShow();
    SorguCalistir();
}

void TfrmStokHareket::SorguCalistir()
{
    db::Query q(oturum(ctx_), QString::fromUtf8(sql::stockinfo::CariStokHareket));
    q.bind(QStringLiteral("STOKKODU"), SorguKodu());
    // Binds the combo's current text, whether chosen from the list or set by FormShow.
    q.bind(QStringLiteral("CARIKOD"), cmbCariKodu->currentText());
    q.bind(QStringLiteral("YIL"), SeciliYil());
    q.bind(QStringLiteral("PLASIYERKODU"), PlasiyerKodu());
    // Replaces the previous result in place. Row 0 is focused only when there are rows, so an
    // empty result leaves no focused row.
    model_->setRowSet(q.open());
    if (model_->rowCount() > 0)
        grdHareketView->setFocusedRow(0);
}

// ---------------------------------------------------------------------------------------------
// All movements

TfrmTumStokHareket::TfrmTumStokHareket(AppContext& ctx, QWidget* parent) : TStokHareketTemel(ctx, parent)
{
    setObjectName(QStringLiteral("frmTumStokHareket"));
    setWindowTitle(QStringLiteral("Stok Hareket"));
    resize(1180, 560);
    liste::GridView* v = grdHareketView;
    v->addColumn(QStringLiteral("Tarih"), QStringLiteral("STHAR_TARIH"), 95, GridColumnKind::Text, QString::fromLatin1(kTarih));
    v->addColumn(QStringLiteral("Fiş No"), QStringLiteral("FISNO"), 150);
    v->addColumn(QStringLiteral("Tipi"), QStringLiteral("STHAR_HTUR"), 30);
    // The price here uses its own format rather than kFiyat.
    v->addColumn(QStringLiteral("Fiyat"), QStringLiteral("STHAR_NF"), 90, GridColumnKind::Money, QStringLiteral(",0.0000;-,0.0000"));
    v->addColumn(QStringLiteral("Kdv'li Fiyat"), QStringLiteral("KDVLI"), 90, GridColumnKind::Money, QString::fromLatin1(kFiyat));
    v->addColumn(QStringLiteral("Doviz Tipi"), QStringLiteral("STHAR_DOVTIP"), 60);
    // In this window the currency price is a plain number without kFiyat.
    v->addColumn(QStringLiteral("Döviz Fiyat"), QStringLiteral("STHAR_DOVFIAT"), 80, GridColumnKind::Number);
    v->addColumn(QStringLiteral("Şube Kodu"), QStringLiteral("SUBE_KODU"), 60, GridColumnKind::Number);
    v->addColumn(QStringLiteral("Depo Kodu"), QStringLiteral("DEPO_KODU"), 60, GridColumnKind::Number);
    v->addColumn(QStringLiteral("Giriş Miktarı"), QStringLiteral("CLC_GIRIS_MIK"), 80, GridColumnKind::Number);
    v->addColumn(QStringLiteral("Çıkış Miktarı"), QStringLiteral("CLC_CIKIS_MIK"), 80, GridColumnKind::Number);
    v->addColumn(QStringLiteral("Y. Bakiye"), QStringLiteral("YBAKIYE"), 80, GridColumnKind::Number);
    v->addColumn(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 285);
    // Kept hidden; the row style below reads this same field.
    v->addColumn(QStringLiteral("STHAR_GCKOD"), QStringLiteral("STHAR_GCKOD"), 30)->setVisible(false);
    // incoming rows in one colour, everything else in the other
    v->setRowStyle([](const liste::GridRow& r) {
        liste::GridCellStyle s;
        s.background = r.text(QStringLiteral("STHAR_GCKOD")) == QLatin1String("G") ? QColor(255, 191, 191)
                                                                                    : QColor(193, 255, 193);
        return s;
    });

    // Set after all columns, for the same reason as in the customer window.
    v->horizontalHeader()->setStretchLastSection(true);
    auto* l = new QVBoxLayout(this);
    // This window has only the product panel above the grid, with no customer part.
    l->addWidget(urunPaneli());
    l->addWidget(grdHareket, 1);
    auto* alt = new QHBoxLayout;
    alt->addWidget(new liste::GridNavigator(v, QStringLiteral("navHareket"), this));
    alt->addWidget(btnKapat);
    l->addLayout(alt);
}

void TfrmTumStokHareket::FormShow()
{
    // The base fills the code, years and previous code before the query binds them.
    TStokHareketTemel::FormShow();
    SorguCalistir();
}

void TfrmTumStokHareket::SorguCalistir()
{
    db::Query q(oturum(ctx_), QString::fromUtf8(sql::stockinfo::StokHareket));
    q.bind(QStringLiteral("STOKKODU"), SorguKodu());
    // The branch is always bound as 0.
    q.bind(QStringLiteral("SUBEKODU"), 0);
    q.bind(QStringLiteral("YIL"), SeciliYil());
    q.bind(QStringLiteral("PLASIYERKODU"), PlasiyerKodu());
    model_->setRowSet(q.open());
    if (model_->rowCount() > 0)
        grdHareketView->setFocusedRow(0);
}

// ---------------------------------------------------------------------------------------------
// Detail of one movement

TFrmStokHareketDetay::TFrmStokHareketDetay(AppContext& ctx, const db::RowSetModel& rows, int row, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmStokHareketDetay"));
    setWindowTitle(QStringLiteral("Stok Hareket Detay"));
    setModal(true);
    QPalette p = palette();
    // Takes the main window's colour, like the customer window.
    p.setColor(QPalette::Window, ctx.Properties().FP_FormColor);
    setPalette(p);

    // Caption, field name and format. An empty format means the value is shown without formatting
    // and stays left-aligned.
    struct Alan {
        const char* baslik;
        const char* alan;
        const char* bicim;
    };
    // The order of each table is the order of its rows on the form.
    static const Alan belge[] = {
        {"Net Fiyat", "STHAR_NF", kFiyat},         {"Brüt Fiyat", "STHAR_BF", kFiyat},
        {"KDV Oranı", "STHAR_KDV", ",0;-,0"},      {"Plasiyer Kodu", "PLASIYER_KODU", ""},
        {"Har.Açıklama", "STHAR_ACIKLAMA", ""},    {"Har.Tipi", "STHAR_HTUR", ""},
        {"Fiş No", "FISNO", ""},                   {"İrsaliye No", "IRSALIYE_NO", ""},
        {"İrsaliye Tarihi", "IRSALIYE_TARIH", kTarih}, {"Ödeme Günü", "STHAR_ODEGUN", ""},
        {"Dagıtıcı Kodu", "S_YEDEK2", ""},
    };
    static const Alan iskonto[] = {
        {"Sat. İsk.1 ", "STHAR_SATISK1", kFiyat}, {"Sat. İsk.2", "STHAR_SATISK2", kFiyat},
        {"Sat. İsk.3", "STRA_SATISK3", kFiyat},   {"Sat. İsk.4", "STRA_SATISK4", kFiyat},
        {"Sat. İsk.5", "STRA_SATISK5", kFiyat},   {"Sat. İsk.6", "STRA_SATISK6", kFiyat},
        {"Mal Fazlası İsk.", "STHAR_MALFISK", kFiyat},
    };
    // Values are read from the model's row set by index once, here, so a later re-query does not
    // change the open dialog.
    const db::RowSet& r = rows.rowSet();
    auto doldur = [&](QGroupBox* kutu, const Alan* alanlar, int n) {
        auto* f = new QFormLayout(kutu);
        for (int i = 0; i < n; ++i) {
            const Alan& a = alanlar[i];
            auto* e = saltOkunur(kutu, nullptr);
            // The name is "edt" plus the field, for example "edtSTHAR_NF", which kutu looks up.
            e->setObjectName(QStringLiteral("edt") + QLatin1String(a.alan));
            const QString alan = QLatin1String(a.alan);
            // A field missing from the result, or a row out of range, gives an empty QVariant
            // instead of failing.
            QVariant v = r.hasColumn(alan) && row >= 0 && row < r.rowCount() ? r.value(row, alan) : QVariant();
            e->setText(liste::format::FormatValue(v, QString::fromUtf8(a.bicim)));
            // Any non-empty format other than the date is right-aligned. For example, STHAR_KDV is
            // right-aligned, while IRSALIYE_TARIH and PLASIYER_KODU stay left.
            if (*a.bicim && QLatin1String(a.bicim) != QLatin1String(kTarih))
                e->setAlignment(Qt::AlignRight);
            auto* l = new QLabel(QString::fromUtf8(a.baslik), kutu);
            l->setBuddy(e);
            f->addRow(l, e);
        }
    };
    auto* g1 = new QGroupBox(QStringLiteral("Belge"), this);
    auto* g2 = new QGroupBox(QStringLiteral("İskontolar"), this);
    doldur(g1, belge, int(std::size(belge)));
    doldur(g2, iskonto, int(std::size(iskonto)));
    auto* ust = new QHBoxLayout;
    ust->addWidget(g1);
    ust->addWidget(g2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    auto* tamam = new QPushButton(QStringLiteral("Kapat"), this);
    tamam->setObjectName(QStringLiteral("btnKapat"));
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(tamam);
    l->addLayout(alt);
}

// findChild searches all descendants, and returns nullptr for a name that has no box, for example
// kutu("edtUNKNOWN").
QLineEdit* TFrmStokHareketDetay::kutu(const QString& ad) const
{
    return findChild<QLineEdit*>(ad);
}
