/*
 * Builds the modal lookup dialog from a fixed catalogue of lookup kinds. turler() lists each
 * kind's caption, columns, focus box and window width, and RehberTuru picks an entry by its enum
 * value. TRehber::RehberCreate copies one kind's columns into a TBaseRehberForm through
 * TextEditCreate, which adds a filter box and a grid column for each. It takes the table, returned
 * field and sort field from the SQL catalogue, then runs the dialog. btnBulClick builds the query
 * from every filter box plus the restriction text and loads the rows into the model. btnEvetClick
 * reads the returned field of the focused row, so every box must exist before the first search.
 */
#include "basket/Rehber.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/HataBildirimi.h"
#include "core/sql/Customer.h"
#include "ui/Grid.h"
#include "core/util/Metin.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Display formats handed to the grid columns. TextEditCreate treats any non-empty format without a
// 'y' as numeric, so kTutar and kAdet are right-aligned numbers and kTarih is shown as a date.
constexpr const char* kTutar = ",0.00;-,0.00";
constexpr const char* kAdet = ",0.;-,0.";
constexpr const char* kTarih = "dd.mm.yyyy";

// Shared by rbStok and rbMuadil; the equivalents kind takes a copy and appends its group column.
std::vector<TRehberKolon> stokKolonlari()
{
    return {{"stok_kodu", "Stok Kodu", 80},
            {"stok_adi", "Stok Adı", 200},
            {"grup_kodu", "Grup Kodu", 80},
            {"kod_1", "Kod 1", 80},
            {"kod_2", "Kod 2", 80}};
}

// The two salesman open-basket kinds differ only in these two widths: 100/400 for rbPlsAcikSepet
// and 80/300 for rbTumAcikSepet.
std::vector<TRehberKolon> acikSepetKolonlari(int kodGenislik, int isimGenislik)
{
    return {{"cari_kodu", "Cari Kod", kodGenislik},
            {"cari_isim", "Cari İsim", isimGenislik},
            {"ilce", "ilçe", 100},
            {"il", "İl", 100},
            {"PLASIYER_KODU", "Pls Kodu", 40},
            {"KALEMADET", "Adedi", 40, kAdet},
            {"TUTAR", "Tutarı", 60, kTutar}};
}

std::vector<TRehberTuru> turler()
{
    // The push order must follow the enum values, because RehberTuru indexes this vector by the
    // value: rbCari (0) first through rbMarka (10) last, 11 entries in all.
    std::vector<TRehberTuru> t;
    // The focus field "cari_isim" means showEvent puts the cursor in the name box when the window
    // opens.
    t.push_back({rbCari, "Cari Rehber",
                 {{"cari_kod", "Cari Kodu", 120},
                  {"cari_isim", "Cari İsim", 200},
                  {"tel1", "Telefon", 80},
                  {"il", "İl", 80},
                  {"ilce", "İlçe", 80},
                  {"BAKIYE_R", "Bakiye", 100, kTutar},
                  {"PLASIYER_KODU", "Pls Kodu", 60},
                  {"Kosul_Kodu", "Koşul Kodu", 60},
                  {"GRUBU", "Grup Kodu", 60}},
                 "cari_isim", 1080});
    // An empty focus field leaves the focus where Qt puts it; no filter box is chosen.
    t.push_back({rbStok, "Stok Rehber", stokKolonlari(), "", 800});
    t.push_back({rbPlsAcikSepet, "Plasiyer Açık Sepet Rehberi", acikSepetKolonlari(100, 400), "", 1100});
    t.push_back({rbTumAcikSepet, "Tüm Plasiyer Açık Sepet Rehberi", acikSepetKolonlari(80, 300), "", 950});
    t.push_back({rbMusteriAcikSepet, "Tüm Açık Sepet Rehberi",
                 {{"cari_kodu", "Cari Kod", 80},
                  {"cari_isim", "Cari İsim", 300},
                  {"ilce", "ilçe", 100},
                  {"il", "İl", 100},
                  {"PLASIYER_KODU", "Pls Kodu", 60},
                  {"GRUBU", "Grup Kodu", 60},
                  {"KAYITTARIH", "Son Ekleme", 80, kTarih},
                  {"KALEMADET", "Adedi", 40, kAdet},
                  {"TUTAR", "Tutarı", 70, kTutar}},
                 "", 1120});
    t.push_back({rbBekleyenSip, "Bekleyen Sipariş Rehberi",
                 {{"sipno", "Sipariş No", 120}, {"cari_kod", "Cari Kodu", 100}, {"cari_isim", "Cari İsim", 220},
                  {"Tarih", "Tarih", 100, kTarih}},
                 "tarih", 700});
    t.push_back({rbMusteriSiparis, "Müşteri Sipariş Rehberi",
                 {{"FATIRS_NO", "Sipariş No", 120}, {"CARI_KOD", "Cari Kodu", 100}, {"CARI_ISIM", "Cari İsim", 220},
                  {"TARIH", "Tarih", 100, kTarih}},
                 "TARIH", 700});
    std::vector<TRehberKolon> muadil = stokKolonlari();
    muadil.push_back({"MUADIL_GRUP", "Muadil Grup", 80});
    t.push_back({rbMuadil, "Muadil Rehberi", muadil, "stok_adi", 800});
    t.push_back({rbTamamlayici, "Tamamlayıcı Rehberi",
                 {{"TAMAMLAYICI_ID", "Tamamlayıcı ID", 100}, {"ACIKLAMA", "Tamamlayıcı Grubu", 300}}, "ACIKLAMA", 500});
    // rbMusteri shares rbCari's caption but shows only code, name and condition code, in a
    // narrower window.
    t.push_back({rbMusteri, "Cari Rehber",
                 {{"cari_kod", "Cari Kodu", 80}, {"cari_isim", "Cari İsim", 200}, {"KOSUL_KODU", "Koşul Kodu", 80}},
                 "cari_isim", 580});
    t.push_back({rbMarka, "Marka Rehberi", {{"MARKA", "MARKA", 300}}, "MARKA", 700});
    return t;
}

// Fixed width of the filter panel; the 175-wide labels and 173-wide boxes placed in TextEditCreate
// fit inside it.
constexpr int kPanelGenislik = 190;

} // namespace

const TRehberTuru& RehberTuru(TRehberListType tur)
{
    // Built once on the first call. at() throws std::out_of_range for a value outside the 11 kinds
    // instead of reading past the end.
    static const std::vector<TRehberTuru> t = turler();
    return t.at(size_t(tur));
}

// ---------------------------------------------------------------------------------------------

TBaseRehberForm::TBaseRehberForm(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("BaseRehberForm"));
    setModal(true);
    resize(800, 540);

    auto* ana = new QHBoxLayout(this);
    ana->setContentsMargins(4, 4, 4, 4);

    // Filter boxes sit at fixed places, one below the other.
    pnlFiltre = new QWidget(this);
    pnlFiltre->setObjectName(QStringLiteral("pnlFiltre"));
    pnlFiltre->setFixedWidth(kPanelGenislik);
    auto* baslik = new QLabel(QStringLiteral("  Arama Kriterleri"), pnlFiltre);
    // The title takes y 8 to 32, so the first filter label starts below it at y 40.
    baslik->setGeometry(0, 8, 175, 24);
    QFont bf = baslik->font();
    bf.setBold(true);
    baslik->setFont(bf);
    ana->addWidget(pnlFiltre);

    auto* sag = new QVBoxLayout;
    grdRehber = new liste::Grid(QStringLiteral("grdRehber"), this);
    grdRehberView = grdRehber->view();
    // Sorting is off so the rows keep the order the query's sort field gives them.
    grdRehberView->setSortingAllowed(false);
    model_ = new db::RowSetModel(this);
    grdRehberView->setSourceModel(model_);
    // The style store is looked up from the parent when there is one, otherwise from the dialog
    // itself.
    TStilDeposu::Al(parent ? parent : this)->GridaBagla(grdRehberView);
    sag->addWidget(grdRehber, 1);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    btnBul = new QPushButton(QStringLiteral("Bul"), this);
    btnBul->setObjectName(QStringLiteral("btnBul"));
    btnEvet = new QPushButton(QStringLiteral("Tamam"), this);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    btnHayir = new QPushButton(QStringLiteral("İptal"), this);
    btnHayir->setObjectName(QStringLiteral("btnHayir"));
    // autoDefault is off on every button, so only the explicit default reacts to Enter;
    // odakDegisti moves that role between Bul and nothing.
    for (QPushButton* b : {btnBul, btnEvet, btnHayir}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
        dugmeler->addWidget(b);
    }
    btnBul->setDefault(true);
    sag->addLayout(dugmeler);
    ana->addLayout(sag, 1);

    mnRehber = new QMenu(this);
    mnRehber->setObjectName(QStringLiteral("mnRehber"));
    mnExcel = mnRehber->addAction(QStringLiteral("Excel'e Aktar"));
    mnExcel->setObjectName(QStringLiteral("mnExcel"));
    grdRehberView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdRehberView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { mnRehber->popup(grdRehberView->viewport()->mapToGlobal(p)); });

    connect(btnBul, &QPushButton::clicked, this, &TBaseRehberForm::btnBulClick);
    connect(btnEvet, &QPushButton::clicked, this, &TBaseRehberForm::btnEvetClick);
    connect(btnHayir, &QPushButton::clicked, this, &TBaseRehberForm::btnHayirClick);
    // Double-click and Enter both go through btnEvetClick, so they share its checks for no search,
    // no rows and no focused row.
    connect(grdRehberView, &liste::GridView::cellDoubleClicked, this, [this] { btnEvetClick(); });
    connect(grdRehberView, &liste::GridView::enterPressed, this, [this] { btnEvetClick(); });
    connect(mnExcel, &QAction::triggered, this, &TBaseRehberForm::ExcelAktar);
    // Listens to focus changes across the whole application; the connection ends with the dialog
    // because the dialog is its context.
    connect(qApp, &QApplication::focusChanged, this, &TBaseRehberForm::odakDegisti);
}

TBaseRehberForm::~TBaseRehberForm() = default;

// Each call fills slot fPos: the label goes at y 40+44·fPos and the box at 58+44·fPos. For the
// third box (fPos 2), for example, these are 128 and 146. The minimum height grows to keep the
// last box plus 60 pixels visible, so 9 columns give 58+396+60 = 514.
void TBaseRehberForm::TextEditCreate(const QString& AFieldName, const QString& AFieldCaption, int AFieldWidth,
                                     const QString& bicim)
{
    auto* etiket = new QLabel(QStringLiteral("  ") + AFieldCaption, pnlFiltre);
    etiket->setObjectName(QStringLiteral("Label") + AFieldName);
    etiket->setGeometry(0, 40 + 44 * fPos, 175, 22);
    etiket->setAutoFillBackground(true);
    QPalette pal = etiket->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    pal.setColor(QPalette::WindowText, Qt::white);
    etiket->setPalette(pal);

    auto* kutu = new QLineEdit(pnlFiltre);
    // The box carries the field name as its object name; btnBulClick uses it as the column to
    // filter and filtreKutusu finds the box by it.
    kutu->setObjectName(AFieldName);
    kutu->setGeometry(0, 58 + 44 * fPos, 173, 25);
    etiket->setBuddy(kutu);
    kutular_ << kutu;

    // Amounts and counts stand right-aligned in their display format, dates as dates.
    const bool sayi = !bicim.isEmpty() && !bicim.contains(QLatin1Char('y'));
    grdRehberView->addColumn(AFieldCaption, AFieldName, AFieldWidth,
                             sayi ? liste::GridColumnKind::Number : liste::GridColumnKind::Text, bicim);
    ++fPos;
    setMinimumHeight(qMax(minimumHeight(), 58 + 44 * fPos + 60));
}

// Linear search in creation order that ignores letter case; returns the first match, or nullptr
// when no box has that field.
QLineEdit* TBaseRehberForm::filtreKutusu(const QString& alan) const
{
    for (QLineEdit* k : kutular_) {
        if (k->objectName().compare(alan, Qt::CaseInsensitive) == 0)
            return k;
    }
    return nullptr;
}

const db::RowSet& TBaseRehberForm::satirlar() const
{
    return model_->rowSet();
}

void TBaseRehberForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // An empty or unknown FocusControlName sets no focus.
    if (QLineEdit* k = FocusControlName.isEmpty() ? nullptr : filtreKutusu(FocusControlName))
        k->setFocus();
}

void TBaseRehberForm::odakDegisti(QWidget*, QWidget* yeni)
{
    // Enter in the grid chooses; everywhere else it searches.
    btnBul->setDefault(yeni != grdRehberView);
}

namespace {

// The wait cursor while a search runs; restored however it ends.
struct BeklemeImleci {
    // Sets the wait cursor on construction and restores it on destruction.
    BeklemeImleci() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BeklemeImleci() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// The field list and filter pairs follow the creation order of the boxes, and each text passes
// through TrKarakterCevir. The query text is stored in sonSorgu_ before it runs, so it is kept
// even when opening fails. Because the cursor guard lives inside the try block, the cursor is
// restored before the error hook runs. On failure the previous rows and acik_ stay as they were.
void TBaseRehberForm::btnBulClick()
{
    try {
        const BeklemeImleci bekle;
        QStringList alanlar;
        QList<sql::customer::RehberFiltre> filtreler;
        for (QLineEdit* k : kutular_) {
            alanlar << k->objectName();
            filtreler.append({k->objectName(), util::TrKarakterCevir(k->text())});
        }
        // The restriction lines reach the builder as one element, and only when there are any.
        const QStringList kisit = fKisit.isEmpty() ? QStringList() : QStringList{fKisit};
        const sql::BuiltSql b = sql::customer::rehberSorgu(alanlar, TableName, filtreler, kisit, SortField);
        sonSorgu_ = b.text;
        db::Query q(*ctx_.DataListeModul()->dbSirket, b.text);
        sql::bindAll(q, b);
        // The restriction's own parameters (":AYNICARI" and the like) are bound after the
        // catalogue's parameters.
        for (const auto& [ad, deger] : KisitDegerleri)
            q.bind(ad, deger);
        db::RowSet r = q.open();
        model_->setRowSet(std::move(r));
        // Marks that at least one search has loaded rows; btnEvetClick refuses to choose before
        // that.
        acik_ = true;
        // The first row gets the focus and the grid takes the keyboard, so the default button
        // switches off and Enter chooses that row at once.
        if (model_->rowCount() > 0)
            grdRehberView->setFocusedRow(0);
        grdRehberView->setFocus();
    } catch (...) {
        UygulamayaHataBildir(this, std::current_exception());
    }
}

// With no search yet, no rows or no focused row the dialog stays open. A null field gives an empty
// text, which the caller cannot tell apart from a cancel.
void TBaseRehberForm::btnEvetClick()
{
    if (!acik_ || model_->rowCount() == 0)
        return;
    const int row = grdRehberView->focusedRow();
    if (row < 0)
        return;
    const QVariant v = model_->rowSet().value(row, ReturnField);
    ReturnValue = v.isNull() ? QString() : v.toString();
    accept();
}

void TBaseRehberForm::btnHayirClick()
{
    // Cleared so a cancel always hands back "", even after an earlier choice.
    ReturnValue.clear();
    QDialog::reject();
}

// Esc and the window's close button arrive here; btnHayirClick then calls QDialog::reject
// directly, so the call does not come back into this override.
void TBaseRehberForm::reject()
{
    btnHayirClick();
}

void TBaseRehberForm::ExcelAktar()
{
    // The hooks decide how the file is asked for and how a failure is reported.
    liste::SaveToExcel(grdRehberView, excelHooks);
}

// ---------------------------------------------------------------------------------------------

void TRehber::RehberCreate(AppContext& ctx, TRehberListType xRehber, bool /*bZorunlu*/, QString& result,
                           const QStringList* sListKisit, QWidget* parent, const TRehberDegerleri& kisitDegerleri)
{
    // The dialog lives on the stack and is destroyed when this returns; only ReturnValue leaves
    // it.
    TBaseRehberForm frm(ctx, parent);
    if (sListKisit) {
        // The lines are joined with no separator, so each line has to start with its own "and".
        for (const QString& satir : *sListKisit)
            frm.fKisit += satir;
    }
    frm.KisitDegerleri = kisitDegerleri;

    const TRehberTuru& tur = RehberTuru(xRehber);
    // The SQL catalogue is indexed by the same enum value as the display catalogue.
    const sql::customer::RehberTuru& kaynak = sql::customer::RehberTurleri[int(xRehber)];
    frm.setWindowTitle(QString::fromUtf8(tur.baslik));
    frm.TableName = QString::fromUtf8(kaynak.tableName);
    frm.ReturnField = QString::fromUtf8(kaynak.returnField);
    // Creating the boxes here, after the constructor has made the grid, gives the grid columns the
    // same order as the boxes.
    for (const TRehberKolon& k : tur.kolonlar)
        frm.TextEditCreate(QString::fromLatin1(k.alan), QString::fromUtf8(k.baslik), k.genislik,
                           QString::fromLatin1(k.bicim));
    frm.SortField = QString::fromUtf8(kaynak.sortField);
    frm.FocusControlName = QString::fromLatin1(tur.odak);
    // Only the width comes from the kind; the height stays as TextEditCreate raised it.
    frm.resize(tur.genislik, frm.height());

    // An accepted dialog gives the chosen value; anything else gives "".
    result = frm.exec() == QDialog::Accepted ? frm.ReturnValue : QString();
}
