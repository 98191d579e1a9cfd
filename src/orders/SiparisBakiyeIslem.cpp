/*
 * The decision window copies each balance row into an unbound QTableWidget, where IslemDelegate
 * lets the user pick an operation ("", "IPTAL" or "SEVK") and type a note per row. Changes in the
 * operation column refresh the label with the sum of the hidden net amounts of the SEVK rows.
 * btnKaydetClick checks the input and then runs qryIslemInsert once per decided row before
 * accepting. The staff sheet loads qrySiparisBakiyeIslem into a RowSetModel grid and hands a row's
 * customer to the SiparisBirlestir or SiparisKapat hook, reloading afterwards. The salesman sheet
 * lists balances with column sums, and both sheets share listeOlustur and excelMenusu.
 */
#include "orders/SiparisBakiyeIslem.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/HataBildirimi.h"
#include "core/sql/Orders.h"
#include "core/util/Format.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "orders/SiparisKapatma.h"
#include "ui/ExcelExport.h"
#include "ui/Grid.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The operation code is kept under its own role, apart from the shown label, so Islem() and the
// save read "IPTAL"/"SEVK" and not the Turkish text.
constexpr int kIslemRolu = Qt::UserRole + 1;
// Cells keep the raw database value under this role beside their formatted text, so the sum and
// the inserts work on unformatted numbers and strings.
constexpr int kDegerRolu = Qt::UserRole + 2;
// The same limit is applied in the editor (setMaxLength) and in setAciklama (left), so a note
// never passes 200 characters by either route.
constexpr int kAciklamaUzunlugu = 200;

// Number patterns handed to FormatFloat and to the grid columns: kMiktar for quantities, kTutar
// for amounts.
const char* const kMiktar = ",0.;-,0.";
const char* const kTutar = ",0.00;-,0.00";

QString bicim(const char* format, double v) { return liste::format::FormatFloat(QString::fromLatin1(format), v); }

// "İşlem": a choice of "İptal Et" (IPTAL) and "Sevk Et" (SEVK); "Açıklama": at most 200 characters.
class IslemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only the "İşlem" column gets a combo box. Its first entry is empty, with empty data, and
    // stands for "no operation". Any other editable cell gets the default editor; in this window
    // that is only "Açıklama", because no other cell has ItemIsEditable.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        if (i.column() == TfrmSiparisBakiyeIslem::kIslem) {
            auto* c = new QComboBox(parent);
            c->addItem(QString(), QString());
            c->addItem(QStringLiteral("İptal Et"), QStringLiteral("IPTAL"));
            c->addItem(QStringLiteral("Sevk Et"), QStringLiteral("SEVK"));
            // a choice counts at once (the sum label follows), not only when the cell is left
            auto* self = const_cast<IslemDelegate*>(this);
            // commitData on activation writes the choice into the item at once. That fires
            // itemChanged and with it tutarGuncelle. createEditor is const, so the const_cast is
            // needed to emit the signal from it.
            QObject::connect(c, &QComboBox::activated, self, [self, c] { Q_EMIT self->commitData(c); });
            return c;
        }
        QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setMaxLength(kAciklamaUzunlugu);
        return w;
    }
    void setEditorData(QWidget* w, const QModelIndex& i) const override
    {
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // findData looks for the stored code; an unknown or missing code gives -1, and the max
            // turns that into index 0, the empty entry.
            c->setCurrentIndex(std::max(0, c->findData(i.data(kIslemRolu).toString())));
            return;
        }
        QStyledItemDelegate::setEditorData(w, i);
    }
    void setModelData(QWidget* w, QAbstractItemModel* m, const QModelIndex& i) const override
    {
        // The code goes under kIslemRolu and the label becomes the display text, so Islem() and
        // the grid both follow the choice.
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            m->setData(i, c->currentData(), kIslemRolu);
            m->setData(i, c->currentText(), Qt::DisplayRole);
            return;
        }
        QStyledItemDelegate::setModelData(w, m, i);
    }
};

// Builds a named grid on the given model with a taller header and the shared style store attached.
liste::Grid* listeOlustur(QWidget* w, const char* ad, db::RowSetModel* model)
{
    auto* g = new liste::Grid(QString::fromLatin1(ad), w);
    g->view()->setSourceModel(model);
    g->view()->setHeaderHeight(35);
    TStilDeposu::Al(w)->GridaBagla(g->view());
    return g;
}

// Adds a right-click menu with one export action. Export errors go through HataSinirinda. The
// action is returned so the sheet can keep it in mmExcel. The menu is parented to sahip, so it
// lives as long as the sheet.
QAction* excelMenusu(QWidget* sahip, liste::Grid* grid, const char* ad)
{
    auto* menu = new QMenu(sahip);
    QAction* a = menu->addAction(QStringLiteral("Excel'e Aktar"));
    a->setObjectName(QString::fromLatin1(ad));
    QObject::connect(a, &QAction::triggered, sahip, [sahip, grid] { HataSinirinda(sahip, [grid] { liste::SaveToExcel(grid); }); });
    liste::GridView* v = grid->view();
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(v, &QWidget::customContextMenuRequested, sahip,
                     [menu, v](const QPoint& p) { menu->popup(v->viewport()->mapToGlobal(p)); });
    return a;
}

} // namespace

// ---- decision window ---------------------------------------------------------------------------------

TfrmSiparisBakiyeIslem::TfrmSiparisBakiyeIslem(AppContext& ctx, const db::RowSet& bakiyeler, bool bakiyeGorunur,
                                               QWidget* parent)
    : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmSiparisBakiyeIslem"));
    setWindowTitle(QStringLiteral("Sipariş Bakiye İşlemleri"));
    setModal(true);
    resize(1180, 520);

    // The row count is fixed here from bakiyeler; the window works on its own copy and never reads
    // the RowSet again after construction.
    grdBakiyeIslem = new QTableWidget(bakiyeler.rowCount(), kKolonSayisi, this);
    grdBakiyeIslem->setObjectName(QStringLiteral("grdBakiyeIslem"));
    grdBakiyeIslem->setItemDelegate(new IslemDelegate(grdBakiyeIslem));
    grdBakiyeIslem->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Sipariş No"),
                                               QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"),
                                               QStringLiteral("Üretici Kodu"), QStringLiteral("Marka"),
                                               QStringLiteral("Durumu"), QStringLiteral("Bakiye"),
                                               QStringLiteral("Kalan Miktar"), QStringLiteral("İşlem"),
                                               QStringLiteral("Net Tutar"), QStringLiteral("Açıklama")});
    grdBakiyeIslem->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grdBakiyeIslem->setAlternatingRowColors(true);
    grdBakiyeIslem->verticalHeader()->setVisible(false);
    // Widths follow the Kolon enum order and must have exactly kKolonSayisi entries.
    const int genislik[] = {80, 120, 120, 220, 110, 90, 55, 60, 75, 80, 80, 240};
    for (int c = 0; c < kKolonSayisi; ++c)
        grdBakiyeIslem->setColumnWidth(c, genislik[c]);
    // "Bakiye" is shown only when the caller's list shows it. "Net Tutar" is always hidden but
    // stays in the table, because SecilenTutar reads it.
    grdBakiyeIslem->setColumnHidden(kBakiye, !bakiyeGorunur);
    grdBakiyeIslem->setColumnHidden(kNetTutar, true);

    // Makes a read-only cell with display text and the raw value under kDegerRolu; sag
    // right-aligns numbers.
    auto hucre = [](const QString& metin, const QVariant& deger, bool sag = false) {
        auto* i = new QTableWidgetItem(metin);
        i->setData(kDegerRolu, deger);
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (sag)
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return i;
    };
    // A missing column gives a null QVariant, so that cell shows empty text, or 0 where the value
    // is formatted as a number.
    auto alan = [&](int r, const char* ad) {
        const int c = bakiyeler.columnIndex(QString::fromLatin1(ad));
        return c < 0 ? QVariant() : bakiyeler.value(r, c);
    };
    for (int r = 0; r < bakiyeler.rowCount(); ++r) {
        const QVariant tarih = alan(r, "sthar_tarih");
        grdBakiyeIslem->setItem(r, kTarih, hucre(tarih.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy")), tarih));
        int c = kSiparisNo;
        // These six names fill kSiparisNo through kDurumu one after another, so this list must
        // keep the enum's column order.
        for (const char* ad : {"fisno", "stok_kodu", "stok_adi", "URETICI_KODU", "MARKA", "stok_durum"}) {
            const QVariant v = alan(r, ad);
            grdBakiyeIslem->setItem(r, c++, hucre(v.toString(), v));
        }
        const QVariant bakiye = alan(r, "STOK_BAKIYE");
        grdBakiyeIslem->setItem(r, kBakiye, hucre(bicim(kMiktar, bakiye.toDouble()), bakiye, true));
        const QVariant kalan = alan(r, "kalanmik");
        grdBakiyeIslem->setItem(r, kKalanMiktar, hucre(bicim(kMiktar, kalan.toDouble()), kalan, true));
        const QVariant tutar = alan(r, "NETTUTAR");
        grdBakiyeIslem->setItem(r, kNetTutar, hucre(bicim(kTutar, tutar.toDouble()), tutar, true));
        // Only the operation and note cells get ItemIsEditable; every row starts with an empty
        // code, so nothing is decided until the user chooses.
        auto* islem = new QTableWidgetItem(QString());
        islem->setData(kIslemRolu, QString());
        islem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        grdBakiyeIslem->setItem(r, kIslem, islem);
        auto* aciklama = new QTableWidgetItem(QString());
        aciklama->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        grdBakiyeIslem->setItem(r, kAciklama, aciklama);
    }
    // Only edits in the operation column change the sum; note edits are ignored here.
    connect(grdBakiyeIslem, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (i->column() == kIslem)
            tutarGuncelle();
    });

    lblSecilenTutar = new QLabel(this);
    lblSecilenTutar->setObjectName(QStringLiteral("lblSecilenTutar"));
    btnKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    connect(btnKaydet, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnKaydetClick(); }); });
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);

    auto* alt = new QHBoxLayout;
    alt->addWidget(lblSecilenTutar);
    alt->addStretch();
    alt->addWidget(btnKaydet);
    alt->addWidget(btnIptal);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grdBakiyeIslem, 1);
    l->addLayout(alt);
    // Sets the label once at start; no row is SEVK yet, so it shows a zero sum.
    tutarGuncelle();
}

// Returns the stored code, not the label; a missing item gives an empty string, which counts as
// "no operation".
QString TfrmSiparisBakiyeIslem::Islem(int row) const
{
    const QTableWidgetItem* i = grdBakiyeIslem->item(row, kIslem);
    return i ? i->data(kIslemRolu).toString() : QString();
}

// Sets code and label directly, without the delegate. Any code other than IPTAL or SEVK is stored
// but shown as an empty label. Changing the item fires itemChanged, so the sum label follows.
void TfrmSiparisBakiyeIslem::setIslem(int row, const QString& islem)
{
    QTableWidgetItem* i = grdBakiyeIslem->item(row, kIslem);
    if (!i)
        return;
    i->setData(kIslemRolu, islem);
    i->setText(islem == QLatin1String("IPTAL")  ? QStringLiteral("İptal Et")
               : islem == QLatin1String("SEVK") ? QStringLiteral("Sevk Et")
                                                : QString());
}

QString TfrmSiparisBakiyeIslem::Aciklama(int row) const
{
    const QTableWidgetItem* i = grdBakiyeIslem->item(row, kAciklama);
    return i ? i->text() : QString();
}

// Cuts the text to the same 200-character limit as the editor.
void TfrmSiparisBakiyeIslem::setAciklama(int row, const QString& metin)
{
    if (QTableWidgetItem* i = grdBakiyeIslem->item(row, kAciklama))
        i->setText(metin.left(kAciklamaUzunlugu));
}

// Adds the raw NETTUTAR of SEVK rows only. For example, rows of 100.50 (SEVK), 40 (IPTAL) and 20
// (SEVK) give 120.50.
double TfrmSiparisBakiyeIslem::SecilenTutar() const
{
    double toplam = 0;
    for (int r = 0; r < grdBakiyeIslem->rowCount(); ++r)
        if (Islem(r) == QLatin1String("SEVK"))
            toplam += grdBakiyeIslem->item(r, kNetTutar)->data(kDegerRolu).toDouble();
    return toplam;
}

void TfrmSiparisBakiyeIslem::tutarGuncelle()
{
    lblSecilenTutar->setText(QStringLiteral("Seçilenlerin Tutarı : ")
                             + liste::format::FormatFloat(QStringLiteral("0.00"), SecilenTutar()));
}

void TfrmSiparisBakiyeIslem::btnKaydetClick()
{
    grdBakiyeIslem->setCurrentItem(nullptr); // a box still open writes its text first
    // Finds the first row with any operation; the loop condition stops as soon as one is found.
    int ilk = -1;
    for (int r = 0; r < grdBakiyeIslem->rowCount() && ilk < 0; ++r)
        if (!Islem(r).isEmpty())
            ilk = r;
    if (ilk < 0) {
        ctx_.MesajGoster(QStringLiteral("En az bir sipariş için işlem seçmelisiniz..."), util::mtDikkat);
        return;
    }
    // Only the note of that first decided row is required; later decided rows are saved with
    // whatever note they have.
    if (Aciklama(ilk).isEmpty()) {
        ctx_.MesajGoster(QStringLiteral("Açıklama kısmını doldurmalısınız..."), util::mtDikkat);
        return;
    }
    if (!ctx_.SorguGoster(QStringLiteral("Sipariş Bakiye İşlemleri kaydedilecek eminmisiniz?.")))
        return;
    const TProgramUser& u = ctx_.ProgramUser();
    // The record id is the salesman code when the user is a salesman ("E"), otherwise the customer
    // code.
    const QString kayitId = u.Plasiyermi == QLatin1String("E") ? u.PlasiyerKodu : u.CariKodu;
    db::Session& s = *ctx_.DataListeModul()->dbSirket;
    for (int r = 0; r < grdBakiyeIslem->rowCount(); ++r) {
        const QString islem = Islem(r);
        if (islem.isEmpty())
            continue;
        // Reads the raw values stored under kDegerRolu, so stock code and order number go in
        // unformatted and the remaining quantity goes in as a number.
        auto deger = [&](int c) { return grdBakiyeIslem->item(r, c)->data(kDegerRolu); };
        db::Query q(s, QString::fromUtf8(sql::orders::qryIslemInsert));
        q.bind(QStringLiteral("cari_kod"), u.CariKodu);
        // Only today's date from the context clock is bound, with the time set to midnight.
        q.bind(QStringLiteral("islem_tarih"), QDateTime(ctx_.clock().now().date(), QTime(0, 0)));
        q.bind(QStringLiteral("stok_kodu"), deger(kStokKodu).toString());
        q.bind(QStringLiteral("siparis_no"), deger(kSiparisNo).toString());
        q.bind(QStringLiteral("kalan_miktar"), deger(kKalanMiktar).toDouble());
        q.bind(QStringLiteral("islem"), islem);
        // Every new decision record is written with status "A".
        q.bind(QStringLiteral("durum"), QStringLiteral("A"));
        q.bind(QStringLiteral("ACIKLAMA"), Aciklama(r));
        q.bind(QStringLiteral("KAYITID"), kayitId);
        q.bind(QStringLiteral("TERMINALNO"), u.TerninalNo);
        q.execute();
    }
    // Reached only when every insert ran; an exception leaves the window open through
    // HataSinirinda.
    accept();
}

namespace orders {

void SiparisBakiyeIslemAc(AppContext& ctx, const db::RowSet& bakiyeler, bool bakiyeGorunur, QWidget* parent)
{
    // An empty balances list opens no window at all.
    if (bakiyeler.isEmpty())
        return;
    // The dialog lives on the stack and runs modally; it is destroyed when exec returns.
    TfrmSiparisBakiyeIslem f(ctx, bakiyeler, bakiyeGorunur, parent);
    f.exec();
}

} // namespace orders

// ---- staff sheet ----------------------------------------------------------------------------------------

TSiparisBakiyeIslemSayfasi::TSiparisBakiyeIslemSayfasi(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("tabSiparisBakiyeIslem"));
    model_ = new db::RowSetModel(this);
    btnYenile = new QPushButton(QStringLiteral("Yenile"), this);
    btnYenile->setObjectName(QStringLiteral("btnSiparisBakiyeIslemYenile"));
    btnIslemleriKapat = new QPushButton(QStringLiteral("İşlemleri Kapat"), this);
    btnIslemleriKapat->setObjectName(QStringLiteral("btnIslemleriKapat"));
    btnSiparisBirlestir = new QPushButton(QStringLiteral("Sipariş Birleştirme"), this);
    btnSiparisBirlestir->setObjectName(QStringLiteral("btnBakiyeSiparisBirlestir"));

    grdSiparisBakiyeIslem = listeOlustur(this, "grdSiparisBakiyeIslem", model_);
    grdSiparisBakiyeIslemView = grdSiparisBakiyeIslem->view();
    liste::GridView* v = grdSiparisBakiyeIslemView;
    using K = liste::GridColumnKind;
    v->addColumn(QStringLiteral("Cari Kod"), QStringLiteral("cari_kod"), 90);
    v->addColumn(QStringLiteral("Cari İsim"), QStringLiteral("cari_isim"), 220);
    v->addColumn(QStringLiteral("Tarih"), QStringLiteral("islem_tarih"), 90, K::Text, QStringLiteral("dd.mm.yyyy"));
    v->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("stok_kodu"), 120);
    v->addColumn(QStringLiteral("Stok Adı"), QStringLiteral("stok_adi"), 220);
    v->addColumn(QStringLiteral("Sipariş No"), QStringLiteral("siparis_no"), 135);
    v->addColumn(QStringLiteral("Kalan Miktar"), QStringLiteral("kalan_miktar"), 80, K::Number, QString::fromLatin1(kMiktar));
    v->addColumn(QStringLiteral("İşlem"), QStringLiteral("islem"), 60);
    v->addColumn(QStringLiteral("Not"), QStringLiteral("ACIKLAMA"), 220);
    mmExcel = excelMenusu(this, grdSiparisBakiyeIslem, "mmSiparisBakiyeIslemExcel");

    connect(btnYenile, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnYenileClick(); }); });
    connect(btnIslemleriKapat, &QPushButton::clicked, this,
            [this] { HataSinirinda(this, [this] { btnIslemleriKapatClick(); }); });
    connect(v, &liste::GridView::cellDoubleClicked, this,
            [this](int row, liste::GridColumn*) { HataSinirinda(this, [this, row] { grdSiparisBakiyeIslemDblClick(row); }); });
    // Uses the focused row's customer whatever that row's operation is. It does nothing without a
    // focused row or a filled hook, and it reloads the sheet after the merge window returns.
    connect(btnSiparisBirlestir, &QPushButton::clicked, this, [this] {
        const int row = grdSiparisBakiyeIslemView->focusedRow();
        if (row >= 0 && SiparisBirlestir)
            HataSinirinda(this, [this, row] {
                SiparisBirlestir(grdSiparisBakiyeIslemView->value(row, QStringLiteral("cari_kod")).toString());
                btnYenileClick();
            });
    });
    // The closing hook gets its default here; callers may replace it after construction.
    SiparisKapat = [this](const QString& cari) { orders::BakiyeIptalleriniKapat(ctx_, cari, this); };

    auto* ust = new QHBoxLayout;
    ust->addWidget(btnYenile);
    ust->addWidget(btnIslemleriKapat);
    ust->addWidget(btnSiparisBirlestir);
    ust->addStretch();
    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(grdSiparisBakiyeIslem, 1);
    // SiparisBirlestir is always empty at this point, so the button starts disabled; whoever fills
    // the hook must call BaglantilariGuncelle again.
    BaglantilariGuncelle();
}

void TSiparisBakiyeIslemSayfasi::BaglantilariGuncelle()
{
    btnSiparisBirlestir->setEnabled(bool(SiparisBirlestir));
    // The tooltip explains the disabled button only while the hook is empty.
    btnSiparisBirlestir->setToolTip(SiparisBirlestir ? QString()
                                                     : QStringLiteral("Sipariş birleştirme penceresi bu sürümde yok."));
}

const db::RowSet& TSiparisBakiyeIslemSayfasi::qrySiparisBakiyeIslem() const { return model_->rowSet(); }

// Replaces the model's RowSet with a fresh load; the query binds no parameters.
void TSiparisBakiyeIslemSayfasi::btnYenileClick()
{
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::orders::qrySiparisBakiyeIslem));
    model_->setRowSet(q.open());
}

void TSiparisBakiyeIslemSayfasi::grdSiparisBakiyeIslemDblClick(int row)
{
    // Ignores rows outside the loaded set, for example -1 from a click on empty space.
    if (row < 0 || row >= qrySiparisBakiyeIslem().rowCount())
        return;
    const QString islem = grdSiparisBakiyeIslemView->value(row, QStringLiteral("islem")).toString();
    const QString cari = grdSiparisBakiyeIslemView->value(row, QStringLiteral("cari_kod")).toString();
    // A SEVK row without a merge hook returns without reloading; a row with any other operation is
    // ignored.
    if (islem == QLatin1String("SEVK")) {
        if (!SiparisBirlestir)
            return;
        SiparisBirlestir(cari);
    } else if (islem == QLatin1String("IPTAL")) {
        if (SiparisKapat)
            SiparisKapat(cari);
    } else {
        return;
    }
    btnYenileClick();
}

void TSiparisBakiyeIslemSayfasi::btnIslemleriKapatClick()
{
    // Works on a copy of the loaded rows. Every row is closed with the current user's salesman
    // code, one update at a time, with no transaction around them.
    const db::RowSet satirlar = qrySiparisBakiyeIslem();
    if (satirlar.isEmpty())
        return;
    if (!ctx_.SorguGoster(QStringLiteral("Sipariş Bakiye İşlemleri Kapatılacak Eminmisiniz..")))
        return;
    db::Session& s = *ctx_.DataListeModul()->dbSirket;
    for (int r = 0; r < satirlar.rowCount(); ++r) {
        db::Query q(s, QString::fromUtf8(sql::orders::qryBakiyeIslemUpdate));
        q.bind(QStringLiteral("kapatan_kullanici"), ctx_.ProgramUser().PlasiyerKodu);
        q.bind(QStringLiteral("inc_key_no"), satirlar.value(r, QStringLiteral("inc_key_no")));
        q.execute();
    }
    // The message and the reload come only after every update has run.
    ctx_.MesajGoster(QStringLiteral("İşlemler tamamlandı.."), util::mtOlumlu);
    btnYenileClick();
}

// ---- salesman sheet --------------------------------------------------------------------------------------

TPlsSiparisBakiyeSayfasi::TPlsSiparisBakiyeSayfasi(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("tabPlsSiparisBakiye"));
    model_ = new db::RowSetModel(this);
    btnYenile = new QPushButton(QStringLiteral("Yenile"), this);
    btnYenile->setObjectName(QStringLiteral("btnPlsSiparisBakiyeYenile"));
    grdPlsSiparisBakiye = listeOlustur(this, "grdPlsSiparisBakiye", model_);
    grdPlsSiparisBakiyeView = grdPlsSiparisBakiye->view();
    liste::GridView* v = grdPlsSiparisBakiyeView;
    using K = liste::GridColumnKind;
    const QString miktar = QString::fromLatin1(kMiktar);
    const QString tutar = QString::fromLatin1(kTutar);
    v->addColumn(QStringLiteral("Plasiyer Kodu"), QStringLiteral("PLASIYER_KODU"), 80);
    v->addColumn(QStringLiteral("Cari İsim"), QStringLiteral("cari_isim"), 200);
    v->addColumn(QStringLiteral("İl"), QStringLiteral("IL"), 80);
    v->addColumn(QStringLiteral("İlçe"), QStringLiteral("ILCE"), 80);
    v->addColumn(QStringLiteral("Siparis No"), QStringLiteral("fisno"), 120);
    v->addColumn(QStringLiteral("Tarih"), QStringLiteral("tarih"), 80, K::Text, QStringLiteral("dd.mm.yyyy"));
    v->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 110);
    v->addColumn(QStringLiteral("Stok Adı"), QStringLiteral("stok_adi"), 200);
    v->addColumn(QStringLiteral("Üretici Kodu"), QStringLiteral("URETICI_KODU"), 100);
    v->addColumn(QStringLiteral("Marka"), QStringLiteral("MARKA"), 80);
    v->addColumn(QStringLiteral("Stok Bakiye"), QStringLiteral("STOK_BAKIYE"), 70, K::Number, miktar);
    v->addColumn(QStringLiteral("Sipariş Miktarı"), QStringLiteral("miktar"), 80, K::Number, miktar);
    v->addColumn(QStringLiteral("Sevk Edilen"), QStringLiteral("TESLIMMIK"), 80, K::Number, miktar);
    v->addColumn(QStringLiteral("Kalan Miktar"), QStringLiteral("KALANMIK"), 80, K::Number, miktar);
    v->addColumn(QStringLiteral("Kalan Tutar"), QStringLiteral("kalantutar"), 90, K::Number, tutar);
    // The footer sums the three quantity columns with the quantity pattern and the remaining
    // amount with the amount pattern.
    for (const char* alan : {"miktar", "TESLIMMIK", "KALANMIK"})
        v->addSummary(QString::fromLatin1(alan), liste::SummaryKind::Sum, {}, miktar);
    v->addSummary(QStringLiteral("kalantutar"), liste::SummaryKind::Sum, {}, tutar);
    mmExcel = excelMenusu(this, grdPlsSiparisBakiye, "mmPlsSiparisBakiyeExcel");
    connect(btnYenile, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnYenileClick(); }); });

    auto* ust = new QHBoxLayout;
    ust->addWidget(btnYenile);
    ust->addStretch();
    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(grdPlsSiparisBakiye, 1);
}

void TPlsSiparisBakiyeSayfasi::btnYenileClick()
{
    // Does nothing before a successful login, so the sheet stays empty until then.
    if (!ctx_.GirisBasarili)
        return;
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::orders::PlsSiparisBakiye));
    // The salesman filter is bound only when the user has a code. SUBEKODU is always bound as
    // null.
    const QString pls = ctx_.ProgramUser().CariPlasiyerKodu;
    if (!pls.isEmpty())
        q.bind(QStringLiteral("PLASIYERKODU"), pls);
    q.bind(QStringLiteral("SUBEKODU"), QVariant());
    model_->setRowSet(q.open());
}
