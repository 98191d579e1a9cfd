/*
 * Records a salesman's visit to one customer on a given date, together with the collections taken.
 * The constructor builds the widgets, loads the visit for that date or prepares a new one, resets
 * the entry row and lists the collections. Kaydet inserts a collection, then resets the entry and
 * reloads the list, and a context menu deletes the focused one. When the dialog is closed,
 * ziyaretKaydet runs once: it inserts a new visit, or updates an existing one whose exit time or
 * notes changed.
 */
#include "finance/Tahsilat.h"

#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/sql/Finance.h"
#include "core/util/Format.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "finance/FinansOrtak.h"
#include "finance/FinansRaporlari.h"
#include "finance/Vade.h"
#include "ui/Grid.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

const QStringList& TfrmTahsilat::TahsilatSekilleri()
{
    // cmbTahsilatSekliChange compares these texts, so "Çek" and "Senet" must keep their spelling.
    // Index 0, "Nakit", is the shape girisSifirla selects.
    static const QStringList s{QStringLiteral("Nakit"),   QStringLiteral("Çek"),     QStringLiteral("Senet"),
                               QStringLiteral("Havale"),  QStringLiteral("K.Kartı"), QStringLiteral("Taksitli K.Kartı"),
                               QStringLiteral("Virman")};
    return s;
}

TfrmTahsilat::TfrmTahsilat(AppContext& ctx, const QString& cariKod, const QString& cariIsim, const QDate& tarih,
                           QWidget* parent)
    : QDialog(parent), fCariKod(cariKod), fCariIsim(cariIsim), fdate(tarih), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmTahsilat"));
    setWindowTitle(QStringLiteral("Ziyaret / Tahsilat Formu"));
    const QDate bugun = ctx.clock().today();

    edtCariKod = new QLineEdit(fCariKod, this);
    edtCariKod->setObjectName(QStringLiteral("edtCariKod"));
    edtCariKod->setReadOnly(true);
    edtCariIsim = new QLineEdit(fCariIsim, this);
    edtCariIsim->setObjectName(QStringLiteral("edtCariIsim"));
    edtCariIsim->setReadOnly(true);

    cmbTahsilatSekli = new QComboBox(this);
    cmbTahsilatSekli->setObjectName(QStringLiteral("cmbTahsilatSekli"));
    cmbTahsilatSekli->addItems(TahsilatSekilleri());
    dtVade = new QDateEdit(bugun, this);
    dtVade->setObjectName(QStringLiteral("dtVade"));
    dtVade->setCalendarPopup(true);
    dtVade->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edtMiktar = new QDoubleSpinBox(this);
    edtMiktar->setObjectName(QStringLiteral("edtMiktar"));
    // Negative amounts are allowed; only zero is refused, by btnKaydetClick.
    edtMiktar->setRange(-1e12, 1e12);
    edtMiktar->setDecimals(2);
    edtMiktar->setGroupSeparatorShown(true);
    edtNot = new QLineEdit(this);
    edtNot->setObjectName(QStringLiteral("edtNot"));
    edtNot->setMaxLength(200);
    btnKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    // With autoDefault off, Enter in a field does not press this button; the same holds for the
    // other buttons.
    btnKaydet->setAutoDefault(false);
    connect(cmbTahsilatSekli, &QComboBox::currentIndexChanged, this,
            [this] { HataSinirinda(this, [this] { cmbTahsilatSekliChange(); }); });
    connect(btnKaydet, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnKaydetClick(); }); });

    grdTahsilat = ListeOlustur(this, QStringLiteral("grdTahsilat"), QStringLiteral("qryTahsilat"), &qryTahsilat);
    liste::GridView* v = grdTahsilat->view();
    v->addColumn(QStringLiteral("Tahsilat Şekli"), QStringLiteral("TL_TAHSILATSEKLI"), 120);
    v->addColumn(QStringLiteral("Vadesi"), QStringLiteral("TL_VADE"), 90, liste::GridColumnKind::Text, QStringLiteral("dd.mm.yyyy"));
    v->addColumn(QStringLiteral("Tahsilat Miktari"), QStringLiteral("TL_MIKTAR"), 110, liste::GridColumnKind::Money);
    v->addColumn(QStringLiteral("Notlar"), QStringLiteral("TL_NOT"), 220);
    mmKayitSil = MenuyeEkle(grdTahsilat, QStringLiteral("mmKayitSil"), QStringLiteral("Kayıt Sil"), [this] { mmKayitSilClick(); });

    dtGiris = new QDateTimeEdit(this);
    dtGiris->setObjectName(QStringLiteral("dtGiris"));
    // The arrival time is fixed when the visit is loaded or created; an existing visit's update
    // writes only the exit time and the notes.
    dtGiris->setReadOnly(true);
    dtGiris->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    dtCikis = new QDateTimeEdit(this);
    dtCikis->setObjectName(QStringLiteral("dtCikis"));
    dtCikis->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    dtCikis->setCalendarPopup(true);
    btnBugun = new QPushButton(QStringLiteral("Bugün"), this);
    btnBugun->setObjectName(QStringLiteral("btnBugun"));
    btnBugun->setAutoDefault(false);
    memNotlar = new QPlainTextEdit(this);
    memNotlar->setObjectName(QStringLiteral("memNotlar"));
    memNotlar->setMaximumHeight(70);
    // Setting the exit time emits dateTimeChanged, which marks the visit as changed.
    connect(btnBugun, &QPushButton::clicked, this, [this] { dtCikis->setDateTime(ctx_.clock().now()); });

    btnYaslandirma = new QPushButton(QStringLiteral("Yaşlandirma"), this);
    btnYaslandirma->setObjectName(QStringLiteral("btnYaslandirma"));
    btnYaslandirma->setAutoDefault(false);
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setAutoDefault(false);
    connect(btnYaslandirma, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnYaslandirmaClick(); }); });
    // accept goes through done, which saves the visit.
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("stbTahsilat"));
    status->setSizeGripEnabled(false);
    lblBelgeAdedi = new QLabel(status);
    lblBelgeAdedi->setObjectName(QStringLiteral("lblBelgeAdedi"));
    lblToplam = new QLabel(status);
    lblToplam->setObjectName(QStringLiteral("lblToplam"));
    lblOrtalamaVade = new QLabel(status);
    lblOrtalamaVade->setObjectName(QStringLiteral("lblOrtalamaVade"));
    status->addWidget(new QLabel(QStringLiteral("Belge Adedi"), status));
    status->addWidget(lblBelgeAdedi, 1);
    status->addWidget(new QLabel(QStringLiteral("Toplam"), status));
    status->addWidget(lblToplam, 1);
    status->addWidget(new QLabel(QStringLiteral("Ortalama Vade"), status));
    status->addWidget(lblOrtalamaVade, 1);

    auto* cari = new QFormLayout;
    cari->addRow(QStringLiteral("Cari Kod"), edtCariKod);
    cari->addRow(QStringLiteral("Cari İsim"), edtCariIsim);
    auto* giris = new QHBoxLayout;
    giris->addWidget(new QLabel(QStringLiteral("Tahsilat Şekli"), this));
    giris->addWidget(cmbTahsilatSekli);
    giris->addWidget(new QLabel(QStringLiteral("Vade"), this));
    giris->addWidget(dtVade);
    giris->addWidget(new QLabel(QStringLiteral("Miktar"), this));
    giris->addWidget(edtMiktar);
    giris->addWidget(new QLabel(QStringLiteral("Not"), this));
    giris->addWidget(edtNot, 1);
    giris->addWidget(btnKaydet);
    auto* ziyaret = new QGroupBox(QStringLiteral("Ziyaret"), this);
    ziyaret->setObjectName(QStringLiteral("grpZiyaret"));
    auto* zf = new QFormLayout(ziyaret);
    zf->addRow(QStringLiteral("Giriş Tarih"), dtGiris);
    auto* cikis = new QHBoxLayout;
    cikis->addWidget(dtCikis, 1);
    cikis->addWidget(btnBugun);
    zf->addRow(QStringLiteral("Çıkış Tarih"), cikis);
    zf->addRow(QStringLiteral("Notlar"), memNotlar);
    auto* alt = new QHBoxLayout;
    alt->addWidget(btnYaslandirma);
    alt->addStretch();
    alt->addWidget(btnTamam);
    auto* l = new QVBoxLayout(this);
    l->addLayout(cari);
    l->addWidget(ziyaret);
    l->addLayout(giris);
    l->addWidget(grdTahsilat, 1);
    l->addLayout(alt);
    l->addWidget(status);
    resize(820, 560);

    // The visit is loaded before the two connects below, so filling dtCikis and memNotlar does not
    // mark the visit as changed.
    ziyaretAc();
    connect(dtCikis, &QDateTimeEdit::dateTimeChanged, this, [this] { ziyaretDegisti_ = true; });
    connect(memNotlar, &QPlainTextEdit::textChanged, this, [this] { ziyaretDegisti_ = true; });
    girisSifirla();
    tahsilatAc();
}

void TfrmTahsilat::ziyaretAc()
{
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::finance::Ziyaret));
    q.bind(QStringLiteral("cari_kod"), fCariKod);
    // The visit is looked up by customer and by the midnight of fdate.
    q.bind(QStringLiteral("tarih"), QDateTime(fdate, QTime(0, 0)));
    db::RowSet r = q.open();
    if (r.first()) {
        ziyaretYeni_ = false;
        // The key is kept as a raw field value and bound again as INCKEYNO by the update.
        ziyaretNo_ = r.field(QStringLiteral("INCKEYNO"));
        ziyaretTarihi_ = r.asDateTime(QStringLiteral("tarih"));
        dtGiris->setDateTime(r.asDateTime(QStringLiteral("giristarih")));
        dtCikis->setDateTime(r.asDateTime(QStringLiteral("cikistarih")));
        memNotlar->setPlainText(r.asString(QStringLiteral("notlar")));
    } else {
        // A new visit: today, arriving and leaving now.
        ziyaretYeni_ = true;
        const QDateTime simdi = ctx_.clock().now();
        // A new visit is dated today at midnight, even when fdate is another day.
        ziyaretTarihi_ = QDateTime(ctx_.clock().today(), QTime(0, 0));
        dtGiris->setDateTime(simdi);
        dtCikis->setDateTime(simdi);
    }
    // Cleared last, so anything set while loading does not count as a change.
    ziyaretDegisti_ = false;
}

void TfrmTahsilat::girisSifirla()
{
    cmbTahsilatSekli->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) emits no signal when index 0 is already selected,
    // and the due-date state must still be reset.
    cmbTahsilatSekliChange();
    edtMiktar->setValue(0);
    edtNot->clear();
    cmbTahsilatSekli->setFocus();
}

void TfrmTahsilat::cmbTahsilatSekliChange()
{
    const QString s = cmbTahsilatSekli->currentText();
    if (s == QStringLiteral("Çek") || s == QLatin1String("Senet")) {
        dtVade->setEnabled(true); // keeps the date already picked
    } else {
        // Every shape other than cheque or bill is due today, and its due date cannot be edited.
        dtVade->setDate(ctx_.clock().today());
        dtVade->setEnabled(false);
    }
}

void TfrmTahsilat::tahsilatAc()
{
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::finance::Tahsilatlar));
    q.bind(QStringLiteral("CARIKOD"), fCariKod);
    // Collections are listed by the midnight of fdate, while btnKaydetClick binds TARIH to today.
    q.bind(QStringLiteral("TARIH"), QDateTime(fdate, QTime(0, 0)));
    db::RowSet r = q.open();
    qryTahsilat->setRowSet(r);
    if (r.isEmpty())
        return; // the status bar keeps what it showed
    const QDateTime bugun(ctx_.clock().today(), QTime(0, 0));
    double toplam = 0;
    std::vector<std::pair<QDateTime, double>> odemeler;
    // With two rows of 100 and 250.5, the labels show 2 documents and a total of 350.5.
    for (int i = 0; i < r.rowCount(); ++i) {
        const double a = r.value(i, QStringLiteral("TL_MIKTAR")).toDouble();
        toplam += a;
        odemeler.push_back({r.value(i, QStringLiteral("TL_VADE")).toDateTime(), a});
    }
    lblBelgeAdedi->setText(QString::number(r.rowCount()));
    lblToplam->setText(liste::format::FloatToStr(toplam));
    // The average due date is computed against today's midnight. When OrtalamaVade returns no
    // value, the label is emptied.
    const std::optional<QDate> ort = vade::OrtalamaVade(bugun, odemeler);
    lblOrtalamaVade->setText(ort ? ort->toString(QStringLiteral("dd.MM.yyyy")) : QString());
}

void TfrmTahsilat::btnKaydetClick()
{
    // A zero amount is not saved; focus returns to the amount so it can be corrected.
    if (edtMiktar->value() == 0) {
        edtMiktar->setFocus();
        return;
    }
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::finance::TahsilatEkle));
    q.bind(QStringLiteral("CARIKOD"), fCariKod);
    q.bind(QStringLiteral("TARIH"), QDateTime(ctx_.clock().today(), QTime(0, 0)));
    q.bind(QStringLiteral("TAHSILATSEKLI"), cmbTahsilatSekli->currentText());
    q.bind(QStringLiteral("VADE"), QDateTime(dtVade->date(), QTime(0, 0)));
    q.bind(QStringLiteral("MIKTAR"), edtMiktar->value());
    q.bind(QStringLiteral("NOT"), edtNot->text());
    // The record keeps the salesman code of the program user as who saved it.
    q.bind(QStringLiteral("KAYDEDEN"), ctx_.ProgramUser().PlasiyerKodu);
    q.execute();
    // The entry row is reset before the reload, so the next collection starts again from Nakit
    // with a zero amount.
    girisSifirla();
    tahsilatAc();
}

void TfrmTahsilat::mmKayitSilClick()
{
    const int satir = grdTahsilat->view()->focusedRow();
    // Without a focused row nothing is asked or deleted.
    if (satir < 0)
        return;
    if (!ctx_.SorguGoster(QStringLiteral("Kayıt silinecek eminmisiniz..")))
        return;
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::finance::TahsilatSil));
    // The key is read from the row by field name, although it is not one of the shown columns.
    q.bind(QStringLiteral("inckeyno"), grdTahsilat->view()->value(satir, QStringLiteral("TL_INCKEYNO")));
    q.execute();
    tahsilatAc();
}

void TfrmTahsilat::btnYaslandirmaClick()
{
    YaslandirmaRaporu(ctx_, fCariKod, this);
}

void TfrmTahsilat::ziyaretKaydet()
{
    // Both done and closeEvent call this, and they can both run for one closing, so the flag stops
    // a second save or a repeated question.
    if (kapatildi_)
        return;
    // The flag is set before the question and the query, so a refused question or a failed save is
    // not tried again when the dialog closes.
    kapatildi_ = true;
    db::Session& s = *ctx_.DataListeModul()->dbSirket;
    if (ziyaretYeni_) {
        // A new visit with at least one collection listed is written without asking; with none,
        // the user decides.
        if (qryTahsilat->rowCount() == 0 && !ctx_.SorguGoster(QStringLiteral("Ziyaret kaydı oluşturulsun mu?")))
            return;
        db::Query q(s, QString::fromUtf8(sql::finance::ZiyaretEkle));
        q.bind(QStringLiteral("cari_kod"), fCariKod);
        q.bind(QStringLiteral("tarih"), ziyaretTarihi_);
        q.bind(QStringLiteral("giristarih"), dtGiris->dateTime());
        q.bind(QStringLiteral("cikistarih"), dtCikis->dateTime());
        q.bind(QStringLiteral("notlar"), memNotlar->toPlainText());
        q.execute();
    } else if (ziyaretDegisti_) {
        db::Query q(s, QString::fromUtf8(sql::finance::ZiyaretGuncelle));
        q.bind(QStringLiteral("cikistarih"), dtCikis->dateTime());
        q.bind(QStringLiteral("notlar"), memNotlar->toPlainText());
        q.bind(QStringLiteral("INCKEYNO"), ziyaretNo_);
        q.execute();
    }
}

void TfrmTahsilat::closeEvent(QCloseEvent* e)
{
    HataSinirinda(this, [this] { ziyaretKaydet(); });
    // The visit is saved before the base class handles the close.
    QDialog::closeEvent(e);
}

void TfrmTahsilat::done(int r)
{
    HataSinirinda(this, [this] { ziyaretKaydet(); });
    // Saving comes before the base done, so it happens while the widgets still hold their values.
    QDialog::done(r);
}

void TahsilatFormuAc(AppContext& ctx, const QString& cariKod, const QString& cariIsim, const QDate& tarih, QWidget* parent)
{
    // The form lives on the stack for the modal run, and its result is not used.
    TfrmTahsilat frm(ctx, cariKod, cariIsim, tarih, parent);
    frm.exec();
}
