/*
 * Computes the weighted average due date of a list of payments and shows it in the TFrmVade
 * dialog. vade::Hesap keeps the rows with two running sums: t_ is the sum of the amounts and w_ is
 * the sum of days times amount. Each row is stored with the total, the rounded average days and
 * the average date as they stood when that row was added. The dialog adds a row when the amount
 * field loses focus. goster then rebuilds the whole grid from hesap_ and copies the last row's
 * values into the result boxes. The base date is locked after the first row, and changing it
 * through the menu recomputes every row.
 */
#include "finance/Vade.h"

#include "core/AppContext.h"
#include "core/HataBildirimi.h"
#include "core/util/Format.h"
#include "db/RowSetModel.h"
#include "finance/FinansOrtak.h"
#include "ui/Grid.h"

#include <QAction>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace vade {

int GunFarki(const QDateTime& baz, const QDateTime& vade)
{
    // msecsTo is signed, and 86400000 is the number of milliseconds in a day. For a base of 1 Mar
    // 00:00 and a due time of 2 Mar 12:00 this gives 1.5, and trunc makes it 1. For -0.5 it gives
    // 0, where floor would give -1.
    const double gun = double(baz.msecsTo(vade)) / 86400000.0;
    return int(std::trunc(gun));
}

long long YuvarlaCift(double x)
{
    // Example: 12.5 gives alt 12 and fark 0.5, and 12 is even, so the result is 12; 13.5 gives 14.
    // For -2.5, floor gives -3 and fmod(-3, 2) is -1, so the result is -2, which keeps the
    // halves-to-even rule for negatives.
    const double alt = std::floor(x);
    const double fark = x - alt;
    if (fark > 0.5)
        return (long long)alt + 1;
    if (fark < 0.5)
        return (long long)alt;
    return std::fmod(alt, 2.0) == 0 ? (long long)alt : (long long)alt + 1;
}

// Example with base 1 Jan and payments (11 Jan, 100) and (21 Jan, 300): t is 400 and w is 10*100 +
// 20*300 = 7000. 7000/400 = 17.5, which rounds to 18, so the result is 19 Jan.
std::optional<QDate> OrtalamaVade(const QDateTime& baz, const std::vector<std::pair<QDateTime, double>>& odemeler)
{
    double t = 0, w = 0;
    for (const auto& [v, a] : odemeler) {
        t += a;
        w += double(GunFarki(baz, v)) * a;
    }
    // Amounts may be negative and cancel out; a total this close to zero would make w/t
    // meaningless, so no date is returned.
    if (std::abs(t) < 1e-9)
        return std::nullopt;
    return baz.date().addDays(YuvarlaCift(w / t));
}

// Each row keeps a snapshot of the running values, so every grid line shows the average up to and
// including that row. t_ is above zero here, because Ekle admits only positive amounts and
// yenidenHesapla re-adds only rows that were admitted.
void Hesap::ekle(Satir s)
{
    t_ += s.tutar;
    w_ += double(GunFarki(baz_, s.vade)) * s.tutar;
    s.toplam = t_;
    s.gun = YuvarlaCift(w_ / t_);
    s.ortVade = baz_.date().addDays(s.gun);
    satirlar_.push_back(s);
}

bool Hesap::Ekle(const QDateTime& vade, double tutar)
{
    // The negated comparison also rejects NaN.
    if (!(tutar > 0))
        return false;
    Satir s;
    // The counter only grows: Sil leaves gaps in the numbers and only Temizle resets it to 0.
    s.no = ++sayac_;
    s.vade = vade;
    s.tutar = tutar;
    ekle(s);
    return true;
}

void Hesap::yenidenHesapla()
{
    // The swap empties satirlar_. Each old row is then re-added in order, keeping its no, vade and
    // tutar, while ekle overwrites toplam, gun and ortVade.
    std::vector<Satir> eski;
    eski.swap(satirlar_);
    t_ = w_ = 0;
    for (const Satir& s : eski)
        ekle(s);
}

void Hesap::Sil(int index)
{
    // An out-of-range index, such as -1 when no row is focused, is ignored.
    if (index < 0 || index >= int(satirlar_.size()))
        return;
    satirlar_.erase(satirlar_.begin() + index);
    yenidenHesapla();
}

void Hesap::BazDegistir(const QDateTime& baz)
{
    baz_ = baz;
    yenidenHesapla();
}

void Hesap::Temizle()
{
    satirlar_.clear();
    t_ = w_ = 0;
    sayac_ = 0;
}

} // namespace vade

namespace {
// Builds a read-only, right-aligned box for the computed results.
QLineEdit* sonuc(QWidget* p, const QString& ad)
{
    auto* e = new QLineEdit(p);
    e->setObjectName(ad);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}
} // namespace

TFrmVade::TFrmVade(AppContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx), hesap_(QDateTime(ctx.clock().today(), QTime(0, 0)))
{
    setObjectName(QStringLiteral("FrmVade"));
    setWindowTitle(QStringLiteral("Vade Tarihi Hesaplama"));
    const QDate bugun = ctx.clock().today();
    auto tarihKutusu = [this, bugun](const QString& ad) {
        auto* d = new QDateEdit(bugun, this);
        d->setObjectName(ad);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        // The dialog filters these fields so that Enter moves the focus and leaving a field can
        // trigger a calculation.
        d->installEventFilter(this);
        return d;
    };
    dtBazTarihi = tarihKutusu(QStringLiteral("dtBazTarihi"));
    dtVadeTarihi = tarihKutusu(QStringLiteral("dtVadeTarihi"));
    edtTutar = new QDoubleSpinBox(this);
    edtTutar->setObjectName(QStringLiteral("edtTutar"));
    edtTutar->setRange(-1e12, 1e12);
    edtTutar->setDecimals(2);
    edtTutar->setGroupSeparatorShown(true);
    edtTutar->installEventFilter(this);
    // valueChanged also fires on a programmatic setValue. That is why every place that zeroes the
    // field clears the flag straight after.
    connect(edtTutar, &QDoubleSpinBox::valueChanged, this, [this] { tutarYazildi_ = true; });
    edtToplam = sonuc(this, QStringLiteral("edtToplam"));
    edtOrtGun = sonuc(this, QStringLiteral("edtOrtGun"));
    edtOrtVade = sonuc(this, QStringLiteral("edtOrtVade"));

    // The column field names must match those of the row set that goster builds.
    grdVade = ListeOlustur(this, QStringLiteral("grdVade"), QStringLiteral("mdVade"), &mdVade);
    liste::GridView* v = grdVade->view();
    v->addColumn(QStringLiteral("Vade Tarihi"), QStringLiteral("VD_VADE"), 90, liste::GridColumnKind::Text,
                 QStringLiteral("dd.mm.yyyy"));
    v->addColumn(QStringLiteral("Tutar"), QStringLiteral("VD_TUTAR"), 110, liste::GridColumnKind::Money);
    v->addColumn(QStringLiteral("Toplam"), QStringLiteral("VD_TOPLAM"), 110, liste::GridColumnKind::Money);
    v->addColumn(QStringLiteral("Gün"), QStringLiteral("VD_GUN"), 60, liste::GridColumnKind::Number, QStringLiteral(",0;-,0"));
    v->addColumn(QStringLiteral("Adat Tarihi"), QStringLiteral("VD_ORTVADE"), 90, liste::GridColumnKind::Text,
                 QStringLiteral("dd.mm.yyyy"));
    mmSatirSil = MenuyeEkle(grdVade, QStringLiteral("mmSatirSil"), QStringLiteral("Satır Sil"), [this] { SatirSil(); });
    mmBazTarihDegistir = MenuyeEkle(grdVade, QStringLiteral("mmBazTarihDegistir"), QStringLiteral("Baz Tarih Değiştir"),
                                    [this] { BazTarihDegistir(); });

    btnTemizle = new QPushButton(QStringLiteral("Temizle"), this);
    btnTemizle->setObjectName(QStringLiteral("btnTemizle"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    btnKapat->setAutoDefault(false);
    btnTemizle->setAutoDefault(false);
    connect(btnTemizle, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { Temizle(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::close);

    auto* giris = new QFormLayout;
    giris->addRow(QStringLiteral("Baz Tarihi"), dtBazTarihi);
    giris->addRow(QStringLiteral("Vade Tarihi"), dtVadeTarihi);
    giris->addRow(QStringLiteral("Tutar"), edtTutar);
    auto* sonuclar = new QFormLayout;
    sonuclar->addRow(QStringLiteral("Toplam"), edtToplam);
    sonuclar->addRow(QStringLiteral("Ort. Gün"), edtOrtGun);
    sonuclar->addRow(QStringLiteral("Ort Vade"), edtOrtVade);
    auto* ust = new QHBoxLayout;
    ust->addLayout(giris);
    ust->addSpacing(20);
    ust->addLayout(sonuclar);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(btnTemizle);
    alt->addWidget(btnKapat);
    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(grdVade, 1);
    l->addLayout(alt);
    resize(620, 460);
    // Puts the form in its empty starting state: no rows, base date editable and focused.
    Temizle();
}

// Enter is consumed here. Focus-out events are passed on to QDialog, so the focus change still
// happens after the handlers run.
bool TFrmVade::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild(); // Enter moves to the next field
            return true;
        }
    }
    if (e->type() == QEvent::FocusOut) {
        if (o == edtTutar)
            HataSinirinda(this, [this] { TutarCikis(); });
        else if (o == dtBazTarihi && bazDegisiyor_)
            HataSinirinda(this, [this] { BazTarihCikis(); });
    }
    return QDialog::eventFilter(o, e);
}

// Rebuilds the entire row set on every call, so the grid always matches hesap_ exactly.
void TFrmVade::goster()
{
    db::RowSet r;
    r.addColumn(QStringLiteral("INC_KEYNO"), db::RowSet::ColumnType::Int);
    r.addColumn(QStringLiteral("VD_VADE"), db::RowSet::ColumnType::DateTime);
    r.addColumn(QStringLiteral("VD_TUTAR"), db::RowSet::ColumnType::Double);
    r.addColumn(QStringLiteral("VD_TOPLAM"), db::RowSet::ColumnType::Double);
    r.addColumn(QStringLiteral("VD_GUN"), db::RowSet::ColumnType::Int);
    r.addColumn(QStringLiteral("VD_ORTVADE"), db::RowSet::ColumnType::DateTime);
    for (const vade::Satir& s : hesap_.satirlar())
        r.appendRow({s.no, s.vade, s.tutar, s.toplam, s.gun, QDateTime(s.ortVade, QTime(0, 0))});
    mdVade->setRowSet(std::move(r));
    const QDate bugun = ctx_.clock().today();
    // With no rows, the result boxes show a zero total, 0 days and today.
    if (hesap_.satirlar().empty()) {
        edtToplam->setText(liste::format::FormatFloat(QStringLiteral(",0.00;-,0.00"), 0));
        edtOrtGun->setText(QStringLiteral("0"));
        edtOrtVade->setText(bugun.toString(QStringLiteral("dd.MM.yyyy")));
        return;
    }
    // Because row values are running values, the last row holds the figures for the whole list.
    const vade::Satir& son = hesap_.satirlar().back();
    edtToplam->setText(liste::format::FormatFloat(QStringLiteral(",0.00;-,0.00"), son.toplam));
    edtOrtGun->setText(liste::format::FormatFloat(QStringLiteral(",0;-,0"), double(son.gun)));
    edtOrtVade->setText(son.ortVade.toString(QStringLiteral("dd.MM.yyyy")));
}

// Example: tabbing through an untouched 0 does nothing, while typing 5 and then 0 sets the flag
// and brings up the message.
void TFrmVade::TutarCikis()
{
    const double tutar = edtTutar->value();
    const bool yazildi = tutarYazildi_;
    tutarYazildi_ = false;
    if (!(tutar > 0)) {
        // A typed zero or a negative amount is refused; an untouched 0 (just passing through) is not.
        if (tutar < 0 || (yazildi && tutar == 0)) {
            ctx_.MesajGoster(QStringLiteral("Tutar sıfırdan büyük olmalıdır."), 1);
            edtTutar->setValue(0);
            tutarYazildi_ = false;
        }
        return;
    }
    // The base date is read from the field only for the first row. The field is then disabled, so
    // the base stays fixed until BazTarihDegistir is used.
    if (hesap_.satirlar().empty())
        hesap_.BazDegistir(QDateTime(dtBazTarihi->date(), QTime(0, 0)));
    hesap_.Ekle(QDateTime(dtVadeTarihi->date(), QTime(0, 0)), tutar);
    goster();
    dtBazTarihi->setEnabled(false);
    // Prepares for the next entry: the due date goes back to today, the amount to 0, and the focus
    // returns to the due date.
    dtVadeTarihi->setDate(ctx_.clock().today());
    edtTutar->setValue(0);
    tutarYazildi_ = false;
    dtVadeTarihi->setFocus();
}

void TFrmVade::SatirSil()
{
    // The focused grid row matches the hesap_ index, because goster appends the rows in the same
    // order.
    const int satir = grdVade->view()->focusedRow();
    if (satir < 0)
        return;
    hesap_.Sil(satir);
    goster();
}

void TFrmVade::BazTarihDegistir()
{
    // The recompute itself happens when the field loses focus, in eventFilter, because
    // bazDegisiyor_ is set.
    bazDegisiyor_ = true;
    dtBazTarihi->setEnabled(true);
    dtBazTarihi->setFocus();
}

void TFrmVade::BazTarihCikis()
{
    bazDegisiyor_ = false;
    hesap_.BazDegistir(QDateTime(dtBazTarihi->date(), QTime(0, 0)));
    goster();
    dtBazTarihi->setEnabled(false);
}

void TFrmVade::Temizle()
{
    // The rows are cleared before BazDegistir, so the recompute it triggers has nothing to redo.
    hesap_.Temizle();
    bazDegisiyor_ = false;
    hesap_.BazDegistir(QDateTime(dtBazTarihi->date(), QTime(0, 0)));
    goster();
    dtVadeTarihi->setDate(ctx_.clock().today());
    edtTutar->setValue(0);
    tutarYazildi_ = false;
    dtBazTarihi->setEnabled(true);
    dtBazTarihi->setFocus();
}
