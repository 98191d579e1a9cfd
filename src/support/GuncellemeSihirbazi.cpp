/*
 * Drives a TGuncelleyici through a five-page modal wizard: welcome, versions and what is new,
 * files, progress, done. Start runs Denetle on a worker thread through watcher_, and
 * denetlemeBitti fills the version and file pages. "Güncellemeleri Al" then runs Indir followed by
 * Uygula on the worker, with progress passed back to the GUI thread, and indirmeBitti shows the
 * done page. calisiyor_ marks a worker run and durum_ holds the last outcome. Every step handler
 * checks the page and that state, so auto-advance timers and clicks cannot start a step twice or
 * out of order, while the shared iptal_ flag stops a running transfer.
 */
#include "support/GuncellemeSihirbazi.h"

#include "core/AppContext.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace support {

namespace {

// Buttons are not auto-default, so a focused step button does not become the one that Enter
// presses.
QPushButton* dugme(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QLabel* etiket(QWidget* parent, const char* name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// Turkish locale, one decimal, 1024-based units: for example 1536 bytes reads as 1,5 KB.
QString boyutMetni(qint64 bayt)
{
    return QLocale(QLocale::Turkish).formattedDataSize(bayt, 1, QLocale::DataSizeTraditionalFormat);
}

} // namespace

TfrmGuncelleme::TfrmGuncelleme(GuncellemeAyarlari ayarlar, QWidget* parent)
    : QDialog(parent), guncelleyici_(std::move(ayarlar))
{
    setObjectName(QStringLiteral("frmGuncelleme"));
    setWindowTitle(QStringLiteral("Program Güncelleme"));
    setModal(true);
    resize(520, 420);

    auto* baslik = etiket(this, "lblBaslik", QStringLiteral("Program Güncelleme"));
    QFont bf = baslik->font();
    bf.setPointSize(bf.pointSize() + 4);
    bf.setBold(true);
    baslik->setFont(bf);
    baslik->setStyleSheet(QStringLiteral("color: #1d3f6e;"));

    // Pages are added in the order of the Sayfa enum, and sayfa() casts currentIndex back to that
    // enum, so a new page must be inserted at its enum position.
    pgcSayfalar = new QStackedWidget(this);
    pgcSayfalar->setObjectName(QStringLiteral("pgcSayfalar"));

    // welcome
    auto* hosgeldin = new QWidget(pgcSayfalar);
    lblHosgeldin = etiket(hosgeldin, "lblHosgeldin",
                          QStringLiteral("Mevcut uygulama güncelleştirmelerini") + QLatin1Char('\n')
                              + QStringLiteral(" kontrol etmek için Başlat'a basın"));
    auto* h1 = new QVBoxLayout(hosgeldin);
    h1->addStretch(1);
    h1->addWidget(lblHosgeldin, 0, Qt::AlignCenter);
    h1->addStretch(2);
    pgcSayfalar->addWidget(hosgeldin);

    // versions and what is new
    auto* surum = new QWidget(pgcSayfalar);
    auto* surumlar = new QGridLayout;
    surumlar->addWidget(etiket(surum, "lblGecerliSurumBaslik", QStringLiteral("Geçerli sürüm")), 0, 0);
    lblGecerliSurum = etiket(surum, "lblGecerliSurum");
    surumlar->addWidget(lblGecerliSurum, 0, 1);
    surumlar->addWidget(etiket(surum, "lblYeniSurumBaslik", QStringLiteral("Yeni sürüm")), 1, 0);
    lblYeniSurum = etiket(surum, "lblYeniSurum");
    surumlar->addWidget(lblYeniSurum, 1, 1);
    surumlar->setColumnStretch(1, 1);
    QFont kalin = lblGecerliSurum->font();
    kalin.setBold(true);
    lblGecerliSurum->setFont(kalin);
    lblYeniSurum->setFont(kalin);
    auto* grpNelerYeni = new QGroupBox(QStringLiteral("Neler Yeni"), surum);
    grpNelerYeni->setObjectName(QStringLiteral("grpNelerYeni"));
    memNelerYeni = new QPlainTextEdit(grpNelerYeni);
    memNelerYeni->setObjectName(QStringLiteral("memNelerYeni"));
    memNelerYeni->setReadOnly(true);
    (new QVBoxLayout(grpNelerYeni))->addWidget(memNelerYeni);
    auto* h2 = new QVBoxLayout(surum);
    h2->addLayout(surumlar);
    h2->addWidget(grpNelerYeni, 1);
    pgcSayfalar->addWidget(surum);

    // files
    auto* dosyalar = new QWidget(pgcSayfalar);
    lstMevcut = new QListWidget(dosyalar);
    lstMevcut->setObjectName(QStringLiteral("lstMevcut"));
    lstYuklenecek = new QListWidget(dosyalar);
    lstYuklenecek->setObjectName(QStringLiteral("lstYuklenecek"));
    auto* h3 = new QVBoxLayout(dosyalar);
    h3->addWidget(etiket(dosyalar, "lblMevcut", QStringLiteral("Mevcut uygulama bileşenleri")));
    h3->addWidget(lstMevcut, 1);
    h3->addWidget(etiket(dosyalar, "lblYuklenecek", QStringLiteral("Yüklenecek dosyalar")));
    h3->addWidget(lstYuklenecek, 1);
    pgcSayfalar->addWidget(dosyalar);

    // progress
    auto* ilerleme = new QWidget(pgcSayfalar);
    prgDosya = new QProgressBar(ilerleme);
    prgDosya->setObjectName(QStringLiteral("prgDosya"));
    prgToplam = new QProgressBar(ilerleme);
    prgToplam->setObjectName(QStringLiteral("prgToplam"));
    // Both bars count in thousandths rather than bytes, so sizes beyond int range still fit;
    // ilerlemeGoster does the scaling.
    for (QProgressBar* p : {prgDosya, prgToplam}) {
        p->setRange(0, 1000);
        p->setValue(0);
        p->setFormat(QStringLiteral("%p%"));
    }
    auto* h4 = new QVBoxLayout(ilerleme);
    h4->addStretch(1);
    h4->addWidget(etiket(ilerleme, "lblDosyaIlerleme", QStringLiteral("Geçerli dosya ilerlemesi")));
    h4->addWidget(prgDosya);
    h4->addSpacing(12);
    h4->addWidget(etiket(ilerleme, "lblToplamIlerleme", QStringLiteral("Toplam dosya ilerlemesi")));
    h4->addWidget(prgToplam);
    h4->addStretch(2);
    pgcSayfalar->addWidget(ilerleme);

    // done
    auto* bitti = new QWidget(pgcSayfalar);
    lblTamamlandi = etiket(bitti, "lblTamamlandi", QStringLiteral("Güncelleme tamamlandı ..."));
    lblTamamlandi->setFont(kalin);
    auto* h5 = new QVBoxLayout(bitti);
    h5->addStretch(1);
    h5->addWidget(lblTamamlandi, 0, Qt::AlignCenter);
    h5->addWidget(etiket(bitti, "lblYenidenBaslat",
                         QStringLiteral("Güncelleştirilmiş uygulamayı yeniden") + QLatin1Char('\n')
                             + QStringLiteral("başlatmak için Yeniden Başlat'a basın")),
                  0, Qt::AlignCenter);
    h5->addStretch(2);
    pgcSayfalar->addWidget(bitti);

    lblDurum = etiket(this, "lblDurum");
    lblDurum->setWordWrap(true);

    btnBaslat = dugme(this, "btnBaslat", QStringLiteral("Başlat"));
    btnSonraki = dugme(this, "btnSonraki", QStringLiteral("Sonraki"));
    btnGuncellemeleriAl = dugme(this, "btnGuncellemeleriAl", QStringLiteral("Güncellemeleri Al"));
    btnYenidenBaslat = dugme(this, "btnYenidenBaslat", QStringLiteral("Yeniden Başlat"));
    btnVazgec = dugme(this, "btnVazgec", QStringLiteral("Vazgeç"));
    btnCikis = dugme(this, "btnCikis", QStringLiteral("Çıkış"));
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    for (QPushButton* b : {btnBaslat, btnSonraki, btnGuncellemeleriAl, btnYenidenBaslat, btnVazgec, btnCikis})
        alt->addWidget(b);

    auto* kok = new QVBoxLayout(this);
    kok->addWidget(baslik);
    kok->addWidget(pgcSayfalar, 1);
    kok->addWidget(lblDurum);
    kok->addLayout(alt);

    connect(btnBaslat, &QPushButton::clicked, this, &TfrmGuncelleme::btnBaslatClick);
    connect(btnSonraki, &QPushButton::clicked, this, &TfrmGuncelleme::btnSonrakiClick);
    connect(btnGuncellemeleriAl, &QPushButton::clicked, this, &TfrmGuncelleme::btnGuncellemeleriAlClick);
    connect(btnYenidenBaslat, &QPushButton::clicked, this, &TfrmGuncelleme::btnYenidenBaslatClick);
    connect(btnVazgec, &QPushButton::clicked, this, &TfrmGuncelleme::btnVazgecClick);
    connect(btnCikis, &QPushButton::clicked, this, &QDialog::reject);

    const GuncellemeAyarlari& a = guncelleyici_.ayarlar();
    lblGecerliSurum->setText(a.calisanSurum);
    sayfaGoster(sfHosgeldin);
}

// The worker lambdas use this and guncelleyici_, so the destructor raises the cancel flag and
// blocks until the running task returns before any member is destroyed. A check gets no cancel
// flag and runs until it ends on its own.
TfrmGuncelleme::~TfrmGuncelleme()
{
    iptal_ = true;
    watcher_.waitForFinished();
}

TfrmGuncelleme::Sayfa TfrmGuncelleme::sayfa() const
{
    return Sayfa(pgcSayfalar->currentIndex());
}

// Each page shows only its own step button; Vazgeç appears on the middle pages, Çıkış on the first
// and last. Re-enabling the two step buttons undoes what hataGoster disabled.
void TfrmGuncelleme::sayfaGoster(Sayfa s)
{
    pgcSayfalar->setCurrentIndex(s);
    btnBaslat->setVisible(s == sfHosgeldin);
    btnSonraki->setVisible(s == sfSurum);
    btnGuncellemeleriAl->setVisible(s == sfDosyalar);
    btnYenidenBaslat->setVisible(s == sfBitti);
    btnVazgec->setVisible(s == sfSurum || s == sfDosyalar || s == sfIlerleme);
    btnCikis->setVisible(s == sfHosgeldin || s == sfBitti);
    btnSonraki->setEnabled(true);
    btnGuncellemeleriAl->setEnabled(true);
}

// Ends the run on the current page. Storing the outcome in durum_ makes the auto-advance timer and
// the step handlers refuse to go on, and only Çıkış remains. "No new version" is shown in the
// normal colour, every other outcome in red.
void TfrmGuncelleme::hataGoster(TGuncelleyici::Durum d)
{
    durum_ = d;
    calisiyor_ = false;
    lblDurum->setText(TGuncelleyici::DurumMetni(d));
    lblDurum->setStyleSheet(d == TGuncelleyici::Durum::YeniSurumYok ? QString() : QStringLiteral("color: #b00000;"));
    btnSonraki->setEnabled(false);
    btnGuncellemeleriAl->setEnabled(false);
    btnBaslat->setEnabled(false);
    btnVazgec->setVisible(false);
    btnCikis->setVisible(true);
    Q_EMIT adimBitti();
}

// basladi_ makes this run once, so a re-show neither re-centres nor starts a second check. The
// zero-delay timer lets the show finish before the check starts.
void TfrmGuncelleme::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!basladi_) {
        basladi_ = true;
        if (QScreen* ekran = screen())
            move(ekran->availableGeometry().center() - QPoint(width() / 2, height() / 2));
        if (OtomatikIlerle)
            QTimer::singleShot(0, this, &TfrmGuncelleme::btnBaslatClick);
    }
}

void TfrmGuncelleme::closeEvent(QCloseEvent* e)
{
    // Closing while files come in stops the transfer first.
    iptal_ = true;
    QDialog::closeEvent(e);
}

// The guard keeps the auto-start timer and a click from starting two checks. watcher_ serves both
// worker steps, so its old connections are dropped first; otherwise finished would also reach
// indirmeBitti.
void TfrmGuncelleme::btnBaslatClick()
{
    if (calisiyor_ || sayfa() != sfHosgeldin)
        return;
    calisiyor_ = true;
    btnBaslat->setEnabled(false);
    lblDurum->setText(QStringLiteral("Sunucu denetleniyor..."));
    disconnect(&watcher_, nullptr, this, nullptr);
    connect(&watcher_, &QFutureWatcher<TGuncelleyici::Durum>::finished, this, &TfrmGuncelleme::denetlemeBitti);
    watcher_.setFuture(QtConcurrent::run([this] { return guncelleyici_.Denetle(); }));
}

// The version page is shown whatever the outcome, so a failure is reported there. An empty
// version, meaning no description was accepted, shows as "-". The file lists are filled only on
// Tamam.
void TfrmGuncelleme::denetlemeBitti()
{
    calisiyor_ = false;
    const TGuncelleyici::Durum d = watcher_.result();
    sayfaGoster(sfSurum);
    const GuncellemeManifesti& m = guncelleyici_.manifest();
    lblYeniSurum->setText(m.surum.isEmpty() ? QStringLiteral("-")
                                            : m.surum + QStringLiteral("  (") + m.tarih + QLatin1Char(' ') + m.saat
                                                  + QLatin1Char(')'));
    memNelerYeni->setPlainText(m.nelerYeni);
    if (d != TGuncelleyici::Durum::Tamam) {
        hataGoster(d);
        return;
    }
    durum_ = d;
    lblDurum->setStyleSheet(QString());
    lblDurum->setText(QStringLiteral("Yeni sürümü bulundu") + QStringLiteral(": ") + m.surum + QStringLiteral(" - ")
                      + QStringLiteral("Yeni sürüm mevcut."));
    // the files page, filled now
    lstMevcut->clear();
    lstYuklenecek->clear();
    const QDir kok(guncelleyici_.ayarlar().programKlasoru);
    // The upper list holds the description's files already present locally, with their local size.
    // The lower list holds only those whose digest differs, with the size to download.
    for (const GuncellemeDosyasi& f : m.dosyalar) {
        const QFileInfo yerel(kok.filePath(f.ad));
        if (yerel.exists())
            lstMevcut->addItem(f.ad + QStringLiteral("  (") + boyutMetni(yerel.size()) + QLatin1Char(')'));
    }
    for (const GuncellemeDosyasi& f : guncelleyici_.YuklenecekDosyalar())
        lstYuklenecek->addItem(f.ad + QStringLiteral("  (") + boyutMetni(f.boyut) + QLatin1Char(')'));
    Q_EMIT adimBitti();
    // When the timer fires it checks the page and outcome again, because the user may have
    // cancelled in the meantime. If Sonraki finds no files, hataGoster sets durum_ to DosyaYok and
    // the following GuncellemeleriAl call returns at its guard.
    if (OtomatikIlerle)
        QTimer::singleShot(SurumBeklemeMs, this, [this] {
            if (sayfa() == sfSurum && durum_ == TGuncelleyici::Durum::Tamam) {
                btnSonrakiClick();
                btnGuncellemeleriAlClick();
            }
        });
}

// The check already filled the file page. This step only shows it, or ends the run with DosyaYok
// when every listed file already matches its digest.
void TfrmGuncelleme::btnSonrakiClick()
{
    if (sayfa() != sfSurum || durum_ != TGuncelleyici::Durum::Tamam)
        return;
    sayfaGoster(sfDosyalar);
    if (guncelleyici_.YuklenecekDosyalar().isEmpty()) {
        hataGoster(TGuncelleyici::Durum::DosyaYok);
        return;
    }
}

// Indir and then Uygula run in one worker task, so the swap starts only after every file has
// arrived with the right size and digest. The task's result is the first failure, or Tamam.
void TfrmGuncelleme::btnGuncellemeleriAlClick()
{
    if (sayfa() != sfDosyalar || calisiyor_ || durum_ != TGuncelleyici::Durum::Tamam)
        return;
    calisiyor_ = true;
    sayfaGoster(sfIlerleme);
    lblDurum->setText(QStringLiteral("Yüklenecek dosyalar: %1").arg(guncelleyici_.YuklenecekDosyalar().size()));
    disconnect(&watcher_, nullptr, this, nullptr);
    connect(&watcher_, &QFutureWatcher<TGuncelleyici::Durum>::finished, this, &TfrmGuncelleme::indirmeBitti);
    watcher_.setFuture(QtConcurrent::run([this] {
        // iptal_ reaches the transfer's progress callback, which aborts the current download once
        // Vazgeç, close or the destructor raises it.
        const TGuncelleyici::Durum d = guncelleyici_.Indir(
            [this](int dosya, qint64 dosyaBayt, qint64 toplamBayt) {
                QMetaObject::invokeMethod(this, [this, dosya, dosyaBayt, toplamBayt] {
                    ilerlemeGoster(dosya, dosyaBayt, toplamBayt);
                }, Qt::QueuedConnection);
            },
            &iptal_);
        return d == TGuncelleyici::Durum::Tamam ? guncelleyici_.Uygula() : d;
    }));
}

// Scales bytes to thousandths: 300 000 bytes of a 1 200 000-byte file gives 250, and the running
// total is scaled against ToplamBoyut the same way. A zero size shows full, and indices outside
// the list are dropped.
void TfrmGuncelleme::ilerlemeGoster(int dosya, qint64 dosyaBayt, qint64 toplamBayt)
{
    const QList<GuncellemeDosyasi> dosyalar = guncelleyici_.YuklenecekDosyalar();
    if (dosya < 0 || dosya >= dosyalar.size())
        return;
    const qint64 boyut = dosyalar[dosya].boyut;
    const qint64 toplam = guncelleyici_.ToplamBoyut();
    prgDosya->setValue(boyut > 0 ? int(dosyaBayt * 1000 / boyut) : 1000);
    prgToplam->setValue(toplam > 0 ? int(toplamBayt * 1000 / toplam) : 1000);
    lblDurum->setText(dosyalar[dosya].ad);
}

// The result covers both Indir and Uygula. On success both bars are set full and the done page
// names the installed version.
void TfrmGuncelleme::indirmeBitti()
{
    calisiyor_ = false;
    const TGuncelleyici::Durum d = watcher_.result();
    if (d != TGuncelleyici::Durum::Tamam) {
        hataGoster(d);
        return;
    }
    durum_ = d;
    prgDosya->setValue(1000);
    prgToplam->setValue(1000);
    sayfaGoster(sfBitti);
    lblDurum->setText(QStringLiteral("Yeni sürüm") + QStringLiteral(": ") + guncelleyici_.manifest().surum);
    Q_EMIT adimBitti();
}

// Accepted only from the done page. yenidenBaslat_ makes GuncellemeSihirbaziniCalistir hand the
// program path to the context.
void TfrmGuncelleme::btnYenidenBaslatClick()
{
    if (sayfa() != sfBitti)
        return;
    yenidenBaslat_ = true;
    accept();
}

// Outside a worker run the dialog just closes; during one, only the flag is raised.
void TfrmGuncelleme::btnVazgecClick()
{
    iptal_ = true;
    if (!calisiyor_)
        reject();
    // A running transfer stops at its next block; the wizard shows why and offers "Çıkış".
}

// The local settings still hold programDosyasi after the dialog ends. Any ending other than
// "Yeniden Başlat", closing included, returns false.
bool GuncellemeSihirbaziniCalistir(AppContext& ctx, QWidget* parent, const QString& istenenSurum)
{
    GuncellemeAyarlari ayarlar = GuncellemeAyarlariOku(ctx, istenenSurum);
    TfrmGuncelleme frm(ayarlar, parent);
    frm.exec();
    if (!frm.YenidenBaslatilacak())
        return false;
    ctx.YenidenBaslatilacakProgram = ayarlar.programDosyasi;
    return true;
}

} // namespace support
