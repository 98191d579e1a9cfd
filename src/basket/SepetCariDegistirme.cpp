/*
 * Lets the user move basket lines from the current customer to another customer. The current
 * customer's code and name are shown read-only. The target code is typed or picked through the
 * lookup button. Leaving the code box, pressing Enter, or using the lookup checks that code
 * against the company database and shows the customer's name. "Değiştir" runs the same check
 * again, asks for confirmation, runs the basket move statement with the old and new codes and the
 * scope flag, then accepts the dialog. Each handler except Cancel runs inside HataSinirinda, so a
 * failing query is reported there instead of escaping the slot.
 */
#include "basket/SepetCariDegistirme.h"

#include "basket/Rehber.h"
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/sql/Basket.h"
#include "db/Query.h"
#include "db/Session.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// fTumSepet is kept only to be bound as TumSepet in btnDegistirClick.
TfrmSepetCariDegistirme::TfrmSepetCariDegistirme(AppContext& ctx, bool tumSepet, QWidget* parent)
    : QDialog(parent), fTumSepet(tumSepet), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmSepetCariDegistirme"));
    setWindowTitle(QStringLiteral("Sepette seçili ürünleri Farklı Cariye Aktarma"));
    setModal(true);
    // The source customer is read from the program user once, at construction; the boxes are not
    // refreshed later.
    const TProgramUser& u = ctx.ProgramUser();
    auto* ana = new QVBoxLayout(this);

    grpSepetCari = new QGroupBox(QStringLiteral("Sepet Cari Bilgileri"), this);
    grpSepetCari->setObjectName(QStringLiteral("grpSepetCari"));
    auto* f1 = new QFormLayout(grpSepetCari);
    edtCariKodu = new QLineEdit(u.CariKodu, grpSepetCari);
    edtCariKodu->setObjectName(QStringLiteral("edtCariKodu"));
    edtCariAdi = new QLineEdit(u.Cariisim, grpSepetCari);
    edtCariAdi->setObjectName(QStringLiteral("edtCariAdi"));
    for (QLineEdit* e : {edtCariKodu, edtCariAdi}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    edtCariAdi->setMinimumWidth(320);
    f1->addRow(QStringLiteral("Cari Kodu"), edtCariKodu);
    f1->addRow(QStringLiteral("Cari Adı"), edtCariAdi);
    ana->addWidget(grpSepetCari);

    grpYeniCari = new QGroupBox(QStringLiteral("Değiştirilecek Cari Bilgiler"), this);
    grpYeniCari->setObjectName(QStringLiteral("grpYeniCari"));
    auto* f2 = new QFormLayout(grpYeniCari);
    auto* kodSatiri = new QHBoxLayout;
    edtYeniCariKodu = new QLineEdit(grpYeniCari);
    edtYeniCariKodu->setObjectName(QStringLiteral("edtYeniCariKodu"));
    // The limit of 35 characters applies only to typing; text set by the lookup goes in through
    // setText.
    edtYeniCariKodu->setMaxLength(35);
    kodSatiri->addWidget(edtYeniCariKodu, 1);
    btnCariRehber = new QToolButton(grpYeniCari);
    btnCariRehber->setObjectName(QStringLiteral("btnCariRehber"));
    btnCariRehber->setText(QStringLiteral("..."));
    kodSatiri->addWidget(btnCariRehber);
    f2->addRow(QStringLiteral("Cari Kodu"), kodSatiri);
    edtYeniCariAdi = new QLineEdit(grpYeniCari);
    edtYeniCariAdi->setObjectName(QStringLiteral("edtYeniCariAdi"));
    edtYeniCariAdi->setReadOnly(true);
    edtYeniCariAdi->setFocusPolicy(Qt::NoFocus);
    f2->addRow(QStringLiteral("Cari Adı"), edtYeniCariAdi);
    ana->addWidget(grpYeniCari);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    btnDegistir = new QPushButton(QStringLiteral("Değiştir"), this);
    btnDegistir->setObjectName(QStringLiteral("btnDegistir"));
    // With auto-default off on both buttons, Enter in the code box runs the lookup through
    // returnPressed instead of pressing a dialog button.
    btnDegistir->setAutoDefault(false);
    btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    btnIptal->setAutoDefault(false);
    dugmeler->addWidget(btnDegistir);
    dugmeler->addWidget(btnIptal);
    ana->addLayout(dugmeler);

    // The filter catches FocusOut on the target box, so the code is checked when the user tabs or
    // clicks away, not only on Enter.
    edtYeniCariKodu->installEventFilter(this);
    connect(btnCariRehber, &QToolButton::clicked, this, [this] { HataSinirinda(this, [this] { btnCariRehberClick(); }); });
    connect(btnDegistir, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnDegistirClick(); }); });
    // Cancel rejects directly; nothing is checked or written.
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(edtYeniCariKodu, &QLineEdit::returnPressed, this,
            [this] { HataSinirinda(this, [this] { edtYeniCariKoduExit(); }); });
    edtYeniCariKodu->setFocus();
}

bool TfrmSepetCariDegistirme::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtYeniCariKodu && event->type() == QEvent::FocusOut) {
        // The buttons that leave or fill the box (Cancel, the lookup, Değiştir, which checks
        // again) do not bring the focus back.
        QWidget* yeni = QApplication::focusWidget();
        // Focus moving to another application, or the dialog closing, does not trigger a lookup.
        // The zero-delay timer runs the lookup after the focus change has finished, because the
        // lookup may move the focus back into the box.
        if (isVisible() && yeni != btnIptal && yeni != btnCariRehber && yeni != btnDegistir && isActiveWindow())
            QTimer::singleShot(0, this, [this] { HataSinirinda(this, [this] { edtYeniCariKoduExit(); }); });
    }
    // The event is passed on, not consumed, so the box still handles its own focus-out.
    return QDialog::eventFilter(watched, event);
}

bool TfrmSepetCariDegistirme::edtYeniCariKoduExit()
{
    const QString kod = edtYeniCariKodu->text().trimmed();
    // The name is cleared first, so a failed or empty lookup never leaves the previous customer's
    // name showing.
    edtYeniCariAdi->clear();
    if (kod.isEmpty()) {
        edtYeniCariKodu->setFocus();
        return false;
    }
    const TProgramUser& u = ctx_.ProgramUser();
    // A salesman moves lines only to his own customers.
    const bool kisitli = !u.CariPlasiyerKodu.isEmpty() && u.KullaniciTipi == 1;
    db::Query q(*ctx_.DataListeModul()->dbSirket,
                QString::fromUtf8(kisitli ? sql::basket::HedefCariKontrolPlasiyer : sql::basket::HedefCariKontrol));
    q.bind(QStringLiteral("CARIKOD"), kod);
    if (kisitli)
        q.bind(QStringLiteral("PLASIYERKODU"), u.CariPlasiyerKodu);
    db::RowSet r = q.open();
    // No row means the code does not exist or is outside the salesman's customers. Selecting all
    // lets the next keystroke replace the text.
    if (!r.first()) {
        edtYeniCariKodu->setFocus();
        edtYeniCariKodu->selectAll();
        return false;
    }
    edtYeniCariAdi->setText(r.asString(QStringLiteral("CARI_ISIM")));
    return true;
}

void TfrmSepetCariDegistirme::btnCariRehberClick()
{
    QString kod;
    // kod starts empty, and stays empty when nothing is picked in the lookup. The lookup is
    // limited by the user's PlasiyerCariKisit.
    TRehber::RehberCreate(ctx_, rbCari, false, kod, &ctx_.ProgramUser().PlasiyerCariKisit, this);
    if (kod.isEmpty())
        return;
    edtYeniCariKodu->setText(kod);
    // The result is not needed here: the lookup itself shows the name or returns the focus to the
    // box.
    edtYeniCariKoduExit();
}

void TfrmSepetCariDegistirme::btnDegistirClick()
{
    const QString eski = ctx_.ProgramUser().CariKodu;
    const QString yeni = edtYeniCariKodu->text().trimmed();
    // The comparison ignores case, so "abc" against a current code "ABC" is refused as the same
    // customer.
    if (yeni.isEmpty() || yeni.compare(eski, Qt::CaseInsensitive) == 0) {
        ctx_.MesajGoster(QStringLiteral("Yeni cari Kod girmelisiniz."), 1);
        edtYeniCariKodu->setFocus();
        return;
    }
    // A code typed and not looked up yet (or not found) is not a target.
    if (!edtYeniCariKoduExit()) {
        ctx_.MesajGoster(QStringLiteral("Yeni cari Kod girmelisiniz."), 1);
        return;
    }
    if (!ctx_.SorguGoster(QStringLiteral("Seçili ürünleri seçilen Cariye aktarılacak eminmisiniz !!...")))
        return;
    db::Query q(*ctx_.DataListeModul()->dbSirket, QString::fromUtf8(sql::basket::SepetCariDegisim));
    q.bind(QStringLiteral("EskiCariKod"), eski);
    q.bind(QStringLiteral("YeniCariKod"), yeni);
    // The statement gets the old and new codes, the user's KullaniciKodu as PLASIYERKODU, and the
    // scope flag.
    q.bind(QStringLiteral("PLASIYERKODU"), ctx_.ProgramUser().KullaniciKodu);
    q.bind(QStringLiteral("TumSepet"), fTumSepet);
    // If the statement throws, accept is skipped and the dialog stays open, with the error going
    // to HataSinirinda.
    q.execute();
    accept();
}
