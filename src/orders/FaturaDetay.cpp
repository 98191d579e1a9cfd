/*
 * A modal, read-only dialog shows one invoice: header fields, a grid of lines with totals, and a
 * totals page, all loaded from three queries the first time it is shown. The caller sets FaturaNo,
 * CariKodu and fTarih (and may fill edtCariIsim) before exec. FormShow runs once, keeps the header
 * in baslik_ (read through alan from its first row), puts the lines with an added ISK1 column into
 * model_, and keeps the extras in ek_. Printing, the e-document link and cargo tracking all work
 * from that loaded data. Printing and tracking go through the replaceable callbacks RaporGoster
 * and KargoNerede. The orders helpers at the end build the portal address and open the dialog.
 */
#include "orders/FaturaDetay.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/HataBildirimi.h"
#include "core/sql/Orders.h"
#include "core/util/BuildSettings.h"
#include "core/util/Format.h"
#include "core/util/SayiYazi.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "messages/KargoNerede.h"
#include "ui/ExcelExport.h"
#include "ui/Grid.h"
#include "ui/Report.h"
#include "ui/ReportPreview.h"

#include <QAction>
#include <QClipboard>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// This pattern is shared by the money boxes, the grid's money columns and the printed totals.
constexpr const char* kTutar = ",0.00;-,0.00";

QString tutar(double v) { return liste::format::FormatFloat(QString::fromLatin1(kTutar), v); }

// Makes a read-only box with an object name; the totals page asks for right alignment for its
// amounts.
QLineEdit* kutu(QWidget* p, const char* ad, bool sag = false)
{
    auto* e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(ad));
    e->setReadOnly(true);
    if (sag)
        e->setAlignment(Qt::AlignRight);
    return e;
}

// Makes a bold, right-aligned label at least 110 px wide for the totals under the grid.
QLabel* toplamEtiketi(QWidget* p, const char* ad)
{
    auto* l = new QLabel(p);
    l->setObjectName(QString::fromLatin1(ad));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Maps the header's TIPI codes 1 to 5 to their names; any other code leaves the box empty.
QString tipMetni(int tipi)
{
    switch (tipi) {
    case 1: return QStringLiteral("Kapalı");
    case 2: return QStringLiteral("Açık");
    case 3: return QStringLiteral("Muhtelif");
    case 4: return QStringLiteral("İade");
    case 5: return QStringLiteral("Zayi İade");
    default: return QString();
    }
}

// Shows only the day part as day.month.year; a null or invalid value gives an empty string instead
// of text.
QString tarihMetni(const QVariant& v)
{
    const QDateTime t = v.toDateTime();
    return t.isValid() ? t.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace

// Chooses the GCKOD and BGTIP values bound to the line query from the FTIRSIP code; for example
// "3" gives C and I. Any other code gives a default-constructed filter.
TFrmFaturaDetay::SatirSuzgeci TFrmFaturaDetay::Suzgec(const QString& ftirsip)
{
    if (ftirsip == QLatin1String("1")) return {QStringLiteral("C"), QStringLiteral("F")};
    if (ftirsip == QLatin1String("2")) return {QStringLiteral("G"), QStringLiteral("F")};
    if (ftirsip == QLatin1String("3")) return {QStringLiteral("C"), QStringLiteral("I")};
    if (ftirsip == QLatin1String("4")) return {QStringLiteral("G"), QStringLiteral("I")};
    return {};
}

TFrmFaturaDetay::TFrmFaturaDetay(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("FrmFaturaDetay"));
    setWindowTitle(QStringLiteral("Fatura Detay"));
    setModal(true);
    resize(1100, 680);
    // The portal is read once here; if it is empty, the E-Belge button shows a warning instead of
    // opening a page.
    EBelgePortali = orders::EBelgePortali(ctx);
    // Both callbacks can be replaced after construction; the buttons test them before calling.
    RaporGoster = [this](const liste::Report& r) { liste::ShowReportPreview(r, this); };
    // Opens the tracking dialog modally for the given cargo number and returns when it closes.
    KargoNerede = [this](const QString& kargoNo) {
        TfrmKargoNerede k(ctx_, this);
        k.fKargoNo = kargoNo;
        k.exec();
    };

    pgcFatura = new QTabWidget(this);
    pgcFatura->setObjectName(QStringLiteral("pgcFatura"));

    // ---- header and lines -----------------------------------------------------------------------
    auto* ustSayfa = new QWidget(pgcFatura);
    ustSayfa->setObjectName(QStringLiteral("tabUstBilgiler"));
    auto* sabit = new QGroupBox(QStringLiteral("Sabit Bilgiler"), ustSayfa);
    sabit->setObjectName(QStringLiteral("grpSabitBilgiler"));
    auto* g = new QGridLayout(sabit);
    edtNumara = kutu(sabit, "edtNumara");
    edtTarih = kutu(sabit, "edtTarih");
    edtCariKod = kutu(sabit, "edtCariKod");
    edtCariIsim = kutu(sabit, "edtCariIsim");
    edtKdvDahil = kutu(sabit, "edtKdvDahil");
    edtOzelKod1 = kutu(sabit, "edtOzelKod1");
    edtOzelKod2 = kutu(sabit, "edtOzelKod2");
    edtAciklama = kutu(sabit, "edtAciklama");
    edtExpRefNo = kutu(sabit, "edtExpRefNo");
    edtKTarihi = kutu(sabit, "edtKTarihi");
    edtKosulKodu = kutu(sabit, "edtKosulKodu");
    edtTipi = kutu(sabit, "edtTipi");
    edtCariIsim->setMinimumWidth(240);
    for (QLineEdit* e : {edtTipi, edtKdvDahil, edtKosulKodu, edtKTarihi})
        e->setMinimumWidth(90);
    edtAciklama->setMinimumWidth(240);
    struct Yer {
        const char* etiket;
        QLineEdit* kutu;
        int satir, sutun;
    };
    // Each entry puts its label at column sutun and its box at sutun + 1, giving three label/box
    // pairs per row across columns 0 to 5.
    const Yer yerler[] = {{"Numara", edtNumara, 0, 0},      {"Tarih", edtTarih, 0, 2},
                          {"Tipi", edtTipi, 0, 4},          {"Cari Kod", edtCariKod, 1, 0},
                          {"Cari İsim", edtCariIsim, 1, 2}, {"KDV Dahil", edtKdvDahil, 1, 4},
                          {"Özel Kod1", edtOzelKod1, 2, 0}, {"Özel Kod2", edtOzelKod2, 2, 2},
                          {"Koşul Kodu", edtKosulKodu, 2, 4}, {"Açıklama", edtAciklama, 3, 0},
                          {"Exp.Ref.No", edtExpRefNo, 3, 2}, {"K Tarihi", edtKTarihi, 3, 4}};
    for (const Yer& y : yerler) {
        g->addWidget(new QLabel(QString::fromUtf8(y.etiket), sabit), y.satir, y.sutun);
        g->addWidget(y.kutu, y.satir, y.sutun + 1);
    }

    auto* ekler = new QGroupBox(QStringLiteral("Ek Bilgiler"), ustSayfa);
    ekler->setObjectName(QStringLiteral("grpEkBilgiler"));
    auto* fe = new QFormLayout(ekler);
    edtKoliAdedi = kutu(ekler, "edtKoliAdedi");
    edtKargo = kutu(ekler, "edtKargo");
    edtBakiyeTakip = kutu(ekler, "edtBakiyeTakip");
    edtIstenenSevk = kutu(ekler, "edtIstenenSevk");
    fe->addRow(QStringLiteral("Koli Adedi"), edtKoliAdedi);
    fe->addRow(QStringLiteral("Kargo"), edtKargo);
    fe->addRow(QStringLiteral("Bakiye Takip"), edtBakiyeTakip);
    fe->addRow(QStringLiteral("İstenen Sevk"), edtIstenenSevk);

    model_ = new db::RowSetModel(this);
    grdFaturaSatir = new liste::Grid(QStringLiteral("grdFaturaSatir"), ustSayfa);
    grdFaturaSatirView = grdFaturaSatir->view();
    liste::GridView* v = grdFaturaSatirView;
    v->setSourceModel(model_);
    // Takes the style store of the parent when there is one, and otherwise that of the dialog
    // itself.
    TStilDeposu::Al(parent ? parent : this)->GridaBagla(v);
    // Sorting is off, so lines stay in the order the query returned them.
    v->setSortingAllowed(false);
    using K = liste::GridColumnKind;
    const QString oran = QStringLiteral(",0.##;-,0.##");
    v->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 120);
    v->addColumn(QStringLiteral("Stok Adı"), QStringLiteral("STOK_ADI"), 230);
    v->addColumn(QStringLiteral("Üretici Kodu"), QStringLiteral("URETICI_KODU"), 110);
    v->addColumn(QStringLiteral("Miktar"), QStringLiteral("STHAR_GCMIK"), 60, K::Number, QStringLiteral(",0.;-,0."));
    v->addColumn(QStringLiteral("Brüt Fiyat"), QStringLiteral("STHAR_BF"), 80, K::Money, QString::fromLatin1(kTutar));
    v->addColumn(QStringLiteral("Net Fiyat"), QStringLiteral("STHAR_NF"), 80, K::Money, QString::fromLatin1(kTutar));
    // ISK1 is not a query field; FormShow computes it from STHAR_SATISK.
    v->addColumn(QStringLiteral("1.İsk."), QStringLiteral("ISK1"), 50, K::Number, oran);
    v->addColumn(QStringLiteral("2.İsk."), QStringLiteral("STHAR_SATISK2"), 50, K::Number, oran);
    v->addColumn(QStringLiteral("3.İsk."), QStringLiteral("STRA_SATISK3"), 50, K::Number, oran);
    v->addColumn(QStringLiteral("İsk 4"), QStringLiteral("STRA_SATISK4"), 50, K::Number, oran);
    v->addColumn(QStringLiteral("İsk 5"), QStringLiteral("STRA_SATISK5"), 50, K::Number, oran);
    v->addColumn(QStringLiteral("İsk 6"), QStringLiteral("STRA_SATISK6"), 50, K::Number, oran);
    v->addColumn(QStringLiteral("Net Tutar"), QStringLiteral("NETTUTAR"), 90, K::Money, QString::fromLatin1(kTutar));

    mmKopyala = new QAction(QStringLiteral("Kopyala"), this);
    mmKopyala->setObjectName(QStringLiteral("mmKopyala"));
    mmExcel = new QAction(QStringLiteral("Excel'e Aktar"), this);
    mmExcel->setObjectName(QStringLiteral("mmExcel"));
    connect(mmKopyala, &QAction::triggered, this, [this] { mmKopyalaClick(); });
    // Excel export runs inside HataSinirinda, like the button actions below.
    connect(mmExcel, &QAction::triggered, this,
            [this] { HataSinirinda(this, [this] { liste::SaveToExcel(grdFaturaSatir); }); });
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(v, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.addAction(mmKopyala);
        m.addAction(mmExcel);
        // The request position is in viewport coordinates, so it is mapped to the screen before
        // the menu opens.
        m.exec(grdFaturaSatirView->viewport()->mapToGlobal(p));
    });

    lblTopMik = toplamEtiketi(ustSayfa, "lblTopMik");
    lblToplamTutar = toplamEtiketi(ustSayfa, "lblToplamTutar");
    lblGenelToplam = toplamEtiketi(ustSayfa, "lblGenelToplam");
    auto* toplamlar = new QHBoxLayout;
    toplamlar->addStretch();
    toplamlar->addWidget(new QLabel(QStringLiteral("Top.Mik."), ustSayfa));
    toplamlar->addWidget(lblTopMik);
    toplamlar->addSpacing(16);
    toplamlar->addWidget(new QLabel(QStringLiteral("Toplam Tutar"), ustSayfa));
    toplamlar->addWidget(lblToplamTutar);
    toplamlar->addSpacing(16);
    toplamlar->addWidget(new QLabel(QStringLiteral("Genel Toplam"), ustSayfa));
    toplamlar->addWidget(lblGenelToplam);

    auto* ustBilgi = new QHBoxLayout;
    ustBilgi->addWidget(sabit, 3);
    ustBilgi->addWidget(ekler, 1);
    auto* ul = new QVBoxLayout(ustSayfa);
    ul->addLayout(ustBilgi);
    ul->addWidget(grdFaturaSatir, 1);
    ul->addLayout(toplamlar);
    pgcFatura->addTab(ustSayfa, QStringLiteral("Üst Bilgiler / Kalem Bilgileri"));

    // ---- totals page ------------------------------------------------------------------------------
    auto* toplamSayfa = new QWidget(pgcFatura);
    toplamSayfa->setObjectName(QStringLiteral("tabToplamBilgileri"));
    auto* tg = new QGridLayout(toplamSayfa);
    edtBrutToplam = kutu(toplamSayfa, "edtBrutToplam", true);
    edtIskOran = kutu(toplamSayfa, "edtIskOran", true);
    edtGenelIsk1 = kutu(toplamSayfa, "edtGenelIsk1", true);
    edtGenelIsk2 = kutu(toplamSayfa, "edtGenelIsk2", true);
    edtGenelIsk3 = kutu(toplamSayfa, "edtGenelIsk3", true);
    edtGenelIsk1O = kutu(toplamSayfa, "edtGenelIsk1O", true);
    edtGenelIsk2O = kutu(toplamSayfa, "edtGenelIsk2O", true);
    edtGenelIsk3O = kutu(toplamSayfa, "edtGenelIsk3O", true);
    edtAltMaliyet1 = kutu(toplamSayfa, "edtAltMaliyet1", true);
    edtAltMaliyet2 = kutu(toplamSayfa, "edtAltMaliyet2", true);
    edtVadeGun = kutu(toplamSayfa, "edtVadeGun", true);
    edtVadeTarih = kutu(toplamSayfa, "edtVadeTarih", true);
    edtAraToplam = kutu(toplamSayfa, "edtAraToplam", true);
    edtToplamKdv = kutu(toplamSayfa, "edtToplamKdv", true);
    edtGenelToplamT = kutu(toplamSayfa, "edtGenelToplamT", true);
    // The row counter is captured by reference and advanced on each call, so the order of the
    // calls below sets the order of the rows.
    int r = 0;
    auto satir = [&](const QString& etiket, QLineEdit* a, QLineEdit* b = nullptr) {
        tg->addWidget(new QLabel(etiket, toplamSayfa), r, 0);
        tg->addWidget(a, r, 1);
        if (b)
            tg->addWidget(b, r, 2);
        ++r;
    };
    satir(QStringLiteral("Brüt Toplam"), edtBrutToplam);
    satir(QStringLiteral("İsk. %"), edtIskOran);
    satir(QStringLiteral("Genel İsk 1"), edtGenelIsk1, edtGenelIsk1O);
    satir(QStringLiteral("Genel İsk 2"), edtGenelIsk2, edtGenelIsk2O);
    satir(QStringLiteral("Genel İsk 3"), edtGenelIsk3, edtGenelIsk3O);
    satir(QStringLiteral("Alt Maliyet 1"), edtAltMaliyet1);
    satir(QStringLiteral("Alt Maliyet 2"), edtAltMaliyet2);
    satir(QStringLiteral("Vade Gün"), edtVadeGun);
    satir(QStringLiteral("Vade Tarih"), edtVadeTarih);
    satir(QStringLiteral("Ara Toplam"), edtAraToplam);
    satir(QStringLiteral("Toplam KDV"), edtToplamKdv);
    satir(QStringLiteral("Genel Toplam"), edtGenelToplamT);
    // A stretching row after the last line and a stretching column 3 keep the fields packed at the
    // top left.
    tg->setRowStretch(r, 1);
    tg->setColumnStretch(3, 1);
    pgcFatura->addTab(toplamSayfa, QStringLiteral("Toplam Bilgileri"));

    // ---- buttons --------------------------------------------------------------------------------------
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnBasimYap = new QPushButton(QStringLiteral("Basım Yap"), this);
    btnBasimYap->setObjectName(QStringLiteral("btnBasimYap"));
    btnEBelge = new QPushButton(QStringLiteral("E-Belge Getir"), this);
    btnEBelge->setObjectName(QStringLiteral("btnEBelge"));
    // Stays hidden until FormShow finds EBELGEMI greater than zero.
    btnEBelge->setVisible(false);
    btnKargomNerede = new QPushButton(QStringLiteral("Kargom Nerede"), this);
    btnKargomNerede->setObjectName(QStringLiteral("btnKargomNerede"));
    // FormShow shows it only when FCompanyBr matches one fixed value.
    btnKargomNerede->setVisible(false);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnBasimYap, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnBasimYapClick(); }); });
    connect(btnEBelge, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnEBelgeClick(); }); });
    connect(btnKargomNerede, &QPushButton::clicked, this,
            [this] { HataSinirinda(this, [this] { btnKargomNeredeClick(); }); });
    auto* alt = new QHBoxLayout;
    alt->addWidget(btnKargomNerede);
    alt->addWidget(btnEBelge);
    alt->addStretch();
    alt->addWidget(btnBasimYap);
    alt->addWidget(btnTamam);

    auto* ana = new QVBoxLayout(this);
    ana->addWidget(pgcFatura, 1);
    ana->addLayout(alt);
}

// Returns the rows on show, including the computed ISK1 column, which the printed table also uses.
const db::RowSet& TFrmFaturaDetay::qryFaturaSatir() const { return model_->rowSet(); }

// Reads a header field by name from the first row. An empty header or unknown column gives an
// invalid QVariant, which then shows as an empty string or 0.
QVariant TFrmFaturaDetay::alan(const char* ad) const
{
    const int c = baslik_.columnIndex(QString::fromLatin1(ad));
    return baslik_.isEmpty() || c < 0 ? QVariant() : baslik_.value(0, c);
}

void TFrmFaturaDetay::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // acildi_ is set at the start of FormShow, so hiding and showing again does not query anything
    // a second time.
    if (!acildi_)
        FormShow();
}

void TFrmFaturaDetay::FormShow()
{
    acildi_ = true;
    btnKargomNerede->setVisible(ctx_.Properties().FCompanyBr == QLatin1String("Varlen"));
    // The button is enabled only when a tracking callback is set.
    btnKargomNerede->setEnabled(bool(KargoNerede));
    // The data module is dereferenced without a check, so it must exist before the dialog is
    // shown.
    db::Session& s = *ctx_.DataListeModul()->dbSirket;

    db::Query qb(s, QString::fromUtf8(sql::orders::qryFatura));
    qb.bind(QStringLiteral("NO"), FaturaNo);
    qb.bind(QStringLiteral("KOD"), CariKodu);
    // The date is bound as midnight of fTarih.
    qb.bind(QStringLiteral("TARIH"), QDateTime(fTarih, QTime(0, 0)));
    baslik_ = qb.open();
    // With no matching invoice every field stays empty, the lines are not loaded and Basım Yap
    // does nothing.
    if (baslik_.isEmpty())
        return;

    edtNumara->setText(alan("FATIRS_NO").toString());
    edtTarih->setText(tarihMetni(alan("TARIH")));
    edtCariKod->setText(alan("CARI_KODU").toString());
    edtKdvDahil->setText(alan("KDV_DAHILMI").toString());
    edtOzelKod1->setText(alan("KOD1").toString());
    edtOzelKod2->setText(alan("KOD2").toString());
    edtAciklama->setText(alan("ACIKLAMA").toString());
    edtExpRefNo->setText(alan("EXPORTREFNO").toString());
    edtKTarihi->setText(tarihMetni(alan("KAYITTARIHI")));
    edtKosulKodu->setText(alan("KOSULKODU").toString());
    edtTipi->setText(tipMetni(alan("TIPI").toInt()));

    // Shows the header's line count (FATKALEM_ADEDI), not a sum of the quantities.
    lblTopMik->setText(QString::number(alan("FATKALEM_ADEDI").toInt()));
    lblToplamTutar->setText(tutar(alan("BRUTTUTAR").toDouble()));
    lblGenelToplam->setText(tutar(alan("GENELTOPLAM").toDouble()));
    edtBrutToplam->setText(tutar(alan("BRUTTUTAR").toDouble()));
    edtIskOran->setText(tutar(alan("SAT_ISKT").toDouble()));
    edtGenelIsk1->setText(tutar(alan("GEN_ISK1T").toDouble()));
    edtGenelIsk2->setText(tutar(alan("GEN_ISK2T").toDouble()));
    edtGenelIsk3->setText(tutar(alan("GEN_ISK3T").toDouble()));
    edtGenelIsk1O->setText(tutar(alan("GEN_ISK1O").toDouble()));
    edtGenelIsk2O->setText(tutar(alan("GEN_ISK2O").toDouble()));
    edtGenelIsk3O->setText(tutar(alan("GEN_ISK3O").toDouble()));
    edtAltMaliyet1->setText(tutar(alan("FAT_ALTM1").toDouble()));
    edtAltMaliyet2->setText(tutar(alan("FAT_ALTM2").toDouble()));
    edtVadeGun->setText(QString::number(alan("ODEMEGUNU").toInt()));
    edtVadeTarih->setText(tarihMetni(alan("ODEMETARIHI")));
    // The subtotal is derived from the header: GENELTOPLAM 1180 with KDV 180 gives 1000.
    edtAraToplam->setText(tutar(alan("GENELTOPLAM").toDouble() - alan("KDV").toDouble()));
    edtToplamKdv->setText(tutar(alan("KDV").toDouble()));
    edtGenelToplamT->setText(tutar(alan("GENELTOPLAM").toDouble()));

    // One FTIRSIP value both picks the filter and is bound to the line query itself.
    const QString ftirsip = alan("FTIRSIP").toString();
    const SatirSuzgeci f = Suzgec(ftirsip);
    db::Query ql(s, QString::fromUtf8(sql::orders::qryFaturaSatir));
    ql.bind(QStringLiteral("FTIRSIP"), ftirsip);
    ql.bind(QStringLiteral("GCKOD"), f.gcKod);
    ql.bind(QStringLiteral("BGTIP"), f.bgTip);
    ql.bind(QStringLiteral("FATIRS_NO"), FaturaNo);
    ql.bind(QStringLiteral("SUBEKODU"), alan("SUBE_KODU"));
    ql.bind(QStringLiteral("CARIKOD"), CariKodu);
    db::RowSet satirlar = ql.open();
    // the first discount is kept divided by 100000
    db::RowSet gorunen(satirlar.columnNames() << QStringLiteral("ISK1"));
    const int isk = satirlar.columnIndex(QStringLiteral("STHAR_SATISK"));
    for (int i = 0; i < satirlar.rowCount(); ++i) {
        std::vector<QVariant> row;
        for (int c = 0; c < satirlar.columnCount(); ++c)
            row.push_back(satirlar.value(i, c));
        // A stored 0.0001 becomes 10. If the query has no STHAR_SATISK column, ISK1 stays null.
        row.push_back(isk < 0 ? QVariant() : QVariant(satirlar.value(i, isk).toDouble() * 100000));
        gorunen.appendRow(std::move(row));
    }
    // The model takes the row set by move; from here on qryFaturaSatir reads from the model.
    model_->setRowSet(std::move(gorunen));
    btnEBelge->setVisible(alan("EBELGEMI").toInt() > 0);

    db::Query qe(s, QString::fromUtf8(sql::orders::qryFaturaEk));
    qe.bind(QStringLiteral("SUBE_KODU"), alan("SUBE_KODU"));
    qe.bind(QStringLiteral("FKOD"), ftirsip);
    qe.bind(QStringLiteral("FATIRSNO"), FaturaNo);
    qe.bind(QStringLiteral("CKOD"), CariKodu);
    ek_ = qe.open();
    // With no extra row found, all four boxes get empty text.
    auto ek = [&](const char* ad) { return ek_.isEmpty() ? QString() : ek_.value(0, QString::fromLatin1(ad)).toString(); };
    edtKoliAdedi->setText(ek("ACIK1"));
    edtKargo->setText(ek("ACIK2"));
    edtBakiyeTakip->setText(ek("ACIK3"));
    edtIstenenSevk->setText(ek("ACIK4"));
    // long texts read from their beginning
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->setCursorPosition(0);
    // Focus starts on the grid, so the context menu actions act on the focused cell right away.
    grdFaturaSatirView->setFocus();
}

QString TFrmFaturaDetay::YaziIle() const
{
    // Spells out the grand total after a "YALNIZ : " prefix.
    return QStringLiteral("YALNIZ : ") + util::SayiyiYaziyaCevir(alan("GENELTOPLAM").toDouble(), 0);
}

// Built only from data already loaded: header fields through alan and lines through the model.
liste::Report TFrmFaturaDetay::FaturaRaporu() const
{
    liste::Report r(QStringLiteral("Fatura %1").arg(alan("FATIRS_NO").toString()));
    r.setPage(QPageSize::A4, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
    r.pageHeader().text(QStringLiteral("FATURA"), {14, true, Qt::AlignHCenter});
    const QString adres = alan("ADRES1").toString();
    r.body().fields({{QStringLiteral("Fatura No"), alan("FATIRS_NO").toString()},
                     {QStringLiteral("Tarih"), tarihMetni(alan("TARIH"))},
                     {QStringLiteral("Cari Kod"), alan("CARI_KOD").toString()},
                     {QStringLiteral("Cari İsim"), alan("CARI_ISIM").toString()},
                     {QStringLiteral("Adres"), adres},
                     {QStringLiteral("İl / İlçe"), alan("IL").toString() + QStringLiteral(" / ") + alan("ILCE").toString()}},
                    {28, QStringLiteral(":")});
    r.body().space(3);
    // The table reads the displayed row set, so its ISK1 values are the ones computed in FormShow.
    liste::ReportTable& t = r.body().table(qryFaturaSatir());
    const QString oran = QStringLiteral(",0.##;-,0.##");
    t.column(QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 30);
    t.column(QStringLiteral("Stok Adı"), QStringLiteral("STOK_ADI"), 0);
    t.column(QStringLiteral("Miktar"), QStringLiteral("STHAR_GCMIK"), 14, Qt::AlignRight, QStringLiteral(",0"));
    t.column(QStringLiteral("Brüt Fiyat"), QStringLiteral("STHAR_BF"), 20, Qt::AlignRight, QString::fromLatin1(kTutar));
    t.column(QStringLiteral("İsk 1"), QStringLiteral("ISK1"), 11, Qt::AlignRight, oran);
    t.column(QStringLiteral("İsk 2"), QStringLiteral("STHAR_SATISK2"), 11, Qt::AlignRight, oran);
    t.column(QStringLiteral("İsk 3"), QStringLiteral("STRA_SATISK3"), 11, Qt::AlignRight, oran);
    t.column(QStringLiteral("İsk 4"), QStringLiteral("STRA_SATISK4"), 11, Qt::AlignRight, oran);
    t.column(QStringLiteral("Brüt Tutar"), QStringLiteral("BRUT_TUTAR"), 24, Qt::AlignRight, QString::fromLatin1(kTutar));
    // The grand total row is off because the header totals are printed below instead.
    t.grandTotal = false;
    // The general discount is the sum of the three amounts: 10, 5 and 0 give 15.
    const double genelIsk = alan("GEN_ISK1T").toDouble() + alan("GEN_ISK2T").toDouble() + alan("GEN_ISK3T").toDouble();
    r.body().space(3).fields({{QStringLiteral("BRÜT TOPLAM"), tutar(alan("BRUTTUTAR").toDouble())},
                              {QStringLiteral("SATIR İSKONTO"), tutar(alan("SAT_ISKT").toDouble())},
                              {QStringLiteral("İSKONTO"), tutar(genelIsk)},
                              {QStringLiteral("ARA TOPLAM"), tutar(alan("GENELTOPLAM").toDouble() - alan("KDV").toDouble())},
                              {QStringLiteral("K.D.V.   "), tutar(alan("KDV").toDouble())},
                              {QStringLiteral("GENEL TOPLAM"), tutar(alan("GENELTOPLAM").toDouble())}},
                             {35, QStringLiteral(":")});
    // The amount in words goes in bold under the totals.
    r.body().space(2).text(YaziIle(), {9, true});
    r.pageFooter().text(QStringLiteral("Sayfa [Page#] / [TotalPages#]"), {8, false, Qt::AlignRight});
    return r;
}

void TFrmFaturaDetay::btnBasimYapClick()
{
    // Does nothing before a header has loaded.
    if (baslik_.isEmpty())
        return;
    const liste::Report r = FaturaRaporu();
    // The preview is shown only when a preview callback is set.
    if (RaporGoster)
        RaporGoster(r);
}

void TFrmFaturaDetay::btnEBelgeClick()
{
    // The e-document is looked up only for FTIRSIP "1"; any other type returns silently.
    if (alan("FTIRSIP").toString() != QLatin1String("1"))
        return;
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::orders::EBelgeBilgi));
    q.bind(QStringLiteral("BELGENO"), edtNumara->text());
    const db::RowSet r = q.open();
    // With no e-document row found, the button does nothing.
    if (r.isEmpty())
        return;
    if (EBelgePortali.isEmpty()) {
        ctx_.MesajGoster(QStringLiteral("E-Belge adresi tanımlı değil."), util::mtDikkat);
        return;
    }
    // The address combines the configured portal, the customer ID, and the UUID and type found for
    // the number in the Numara box.
    ctx_.systemBrowser().open(orders::EBelgeAdresi(EBelgePortali, ctx_.Properties().MusteriID,
                                                   r.value(0, QStringLiteral("UUID")).toString(),
                                                   r.value(0, QStringLiteral("TIP")).toString()));
}

void TFrmFaturaDetay::btnKargomNeredeClick()
{
    if (KargoNerede)
        KargoNerede(FaturaNo.right(6));
}

void TFrmFaturaDetay::mmKopyalaClick()
{
    // Copies the focused cell's value as text. With no focused row or column nothing is copied.
    const int row = grdFaturaSatirView->focusedRow();
    const liste::GridColumn* c = grdFaturaSatirView->focusedColumn();
    if (row < 0 || !c)
        return;
    QGuiApplication::clipboard()->setText(grdFaturaSatirView->value(row, c).toString());
}

namespace orders {

QString EBelgePortali(AppContext& ctx)
{
    // Taken from the build settings and trimmed; an empty value means no portal.
    return ctx.build().eDocumentViewer.trimmed();
}

QString EBelgeAdresi(const QString& portal, const QString& musteriId, const QString& uuid, const QString& tip)
{
    QString host = portal.trimmed();
    // Every trailing slash is removed, so a portal ending in "//" still gets exactly one slash
    // before home/index.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    // A blank portal gives an empty address instead of a bare path.
    if (host.isEmpty())
        return {};
    QUrlQuery sorgu;
    sorgu.addQueryItem(QStringLiteral("MusteriId"), musteriId);
    sorgu.addQueryItem(QStringLiteral("uuid"), uuid);
    sorgu.addQueryItem(QStringLiteral("Tip"), tip);
    // The three values are added as fully encoded query items.
    return host + QStringLiteral("/home/index?") + sorgu.toString(QUrl::FullyEncoded);
}

void FaturaDetayAc(AppContext& ctx, const QString& faturaNo, const QString& cariKodu, const QDate& tarih,
                   const QString& cariIsim, QWidget* parent)
{
    // The keys are set before exec because the queries run on the first show. The customer name
    // goes straight into its box, since FormShow does not fill that box.
    TFrmFaturaDetay f(ctx, parent); // its cargo entry opens the tracking window by itself
    f.FaturaNo = faturaNo;
    f.CariKodu = cariKodu;
    f.fTarih = tarih;
    f.edtCariIsim->setText(cariIsim);
    f.exec();
}

} // namespace orders
