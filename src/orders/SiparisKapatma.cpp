/*
 * Closes open order lines in the ERP from two modal dialogs that share a base class, one filtered
 * by order number or customer and one by brand. The base builds the branch list, the multi-select
 * grid and the close button. Each dialog adds its filter row to ust_, checks its filter boxes when
 * focus leaves them, fetches lines with ListeyiAc, and passes the selection to SatirlariKapat with
 * a callback that clears its filters. User edits to a filter box and lookup picks empty the list
 * with ListeyiKapat, so a fetched list goes away once its filter changes. The functions at the end
 * open each dialog modally.
 */
#include "orders/SiparisKapatma.h"

#include "basket/Rehber.h"
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/GridStilleri.h"
#include "core/HataBildirimi.h"
#include "core/sql/Erp.h"
#include "core/sql/Orders.h"
#include "core/util/Metin.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "orders/NetsisAktarim.h"
#include "ui/Grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Returns the message of an exception by the most specific known type, in this order: ERP error,
// database error, transfer error, then what().
QString hataMetni(const std::exception& e)
{
    if (auto* h = dynamic_cast<const erp::ErpHatasi*>(&e))
        return h->mesaj();
    if (auto* d = dynamic_cast<const db::DbError*>(&e))
        return d->message();
    if (auto* a = dynamic_cast<const orders::AktarimHatasi*>(&e))
        return a->mesaj();
    return QString::fromUtf8(e.what());
}

// Lookup buttons take no focus, so Tab moves only between the boxes.
QPushButton* rehberDugmesi(QWidget* p, const char* ad)
{
    auto* b = new QPushButton(QStringLiteral("..."), p);
    b->setObjectName(QString::fromLatin1(ad));
    b->setMaximumWidth(28);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Leaving a box with text runs its check; a failed check keeps the focus there. Enter moves on.
bool kutuOlayi(QWidget* pencere, QLineEdit* kutu, QEvent* e, const std::function<bool()>& kontrol,
               const std::function<void()>& ileri)
{
    // The check runs only for a non-empty box and while the window is visible, and it runs through
    // HataSinirinda. After a failed check, focus is put back on a zero-delay timer, once the focus
    // move in progress has finished.
    if (e->type() == QEvent::FocusOut && !kutu->text().isEmpty() && pencere->isVisible()) {
        bool tamam = true;
        HataSinirinda(pencere, [&] { tamam = kontrol(); });
        if (!tamam)
            QTimer::singleShot(0, kutu, [kutu] { kutu->setFocus(); });
    } else if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter calls ileri and is consumed, so neither the box nor the dialog receives it.
            // Focus-out and other events return false and are handled normally.
            ileri();
            return true;
        }
    }
    return false;
}

} // namespace

// ---- shared part --------------------------------------------------------------------------------

TSiparisKapatmaTemel::TSiparisKapatmaTemel(AppContext& ctx, const QString& ad, const QString& baslik, QWidget* parent)
    : QDialog(parent), ctx_(ctx)
{
    // Builds what both dialogs share; the subclass fills ust_ with its filter row and calls
    // SubeleriYukle.
    setObjectName(ad);
    setWindowTitle(baslik);
    setModal(true);
    resize(1100, 620);

    cmbSubeKodu = new QComboBox(this);
    cmbSubeKodu->setObjectName(QStringLiteral("cmbSubeKodu"));
    cmbSubeKodu->setMinimumWidth(80);
    btnStoklariGetir = new QPushButton(QStringLiteral("Stokları Getir"), this);
    btnStoklariGetir->setObjectName(QStringLiteral("btnStoklariGetir"));
    btnSiparisleriKapat = new QPushButton(QStringLiteral("Siparişleri Kapat"), this);
    btnSiparisleriKapat->setObjectName(QStringLiteral("btnSiparisleriKapat"));

    model_ = new db::RowSetModel(this);
    grdSiparis = new liste::Grid(QStringLiteral("grdSiparis"), this);
    grdSiparisView = grdSiparis->view();
    liste::GridView* v = grdSiparisView;
    v->setSourceModel(model_);
    // Several lines can be selected, and SatirlariKapat closes each selected one.
    v->setMultiSelect(true);
    liste::GridStyle st = v->gridStyle();
    st.nextRow = liste::DelphiColor(16764108);
    st.selection = QColor(0, 0, 128);
    st.selectionText = Qt::white;
    v->setGridStyle(st);
    v->setHeaderHeight(35);
    using K = liste::GridColumnKind;
    const QString miktar = QStringLiteral(",0.;-,0.");
    const QString para = QStringLiteral(",0.00;-,0.00");
    // Column order matters because SatirlariKapat reads cells by index: FISNO is 1, STRA_SIPKONT
    // 3, STOK_KODU 5, INC_KEY_NO 14 and STHAR_ACIKLAMA 15. Inserting or moving a column changes
    // what gets closed.
    v->addColumn(QStringLiteral("Belge Tarihi"), QStringLiteral("STHAR_TARIH"), 80, K::Text, QStringLiteral("dd.mm.yyyy"));
    v->addColumn(QStringLiteral("Belge No"), QStringLiteral("FISNO"), 120);
    v->addColumn(QStringLiteral("Sipariş Türü"), QStringLiteral("SIPDURUM"), 70);
    v->addColumn(QStringLiteral("KN"), QStringLiteral("STRA_SIPKONT"), 35, K::Number);
    v->addColumn(QStringLiteral("Teslim Tarihi"), QStringLiteral("STHAR_TESTAR"), 80, K::Text, QStringLiteral("dd.mm.yyyy"));
    v->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 120);
    v->addColumn(QStringLiteral("Stok Adı"), QStringLiteral("STOK_ADI"), 220);
    v->addColumn(QStringLiteral("Miktar"), QStringLiteral("STHAR_GCMIK"), 60, K::Number, miktar);
    v->addColumn(QStringLiteral("Teslim Miktar"), QStringLiteral("TESLIMMIK"), 75, K::Number, miktar);
    v->addColumn(QStringLiteral("Kalan Miktar"), QStringLiteral("KALANMIK"), 75, K::Number, miktar);
    v->addColumn(QStringLiteral("Brüt Fiyat"), QStringLiteral("STHAR_BF"), 80, K::Number, para);
    v->addColumn(QStringLiteral("Sıra"), QStringLiteral("INCKEYNO"), 55, K::Number);
    v->addColumn(QStringLiteral("Net Fiyat"), QStringLiteral("STHAR_NF"), 80, K::Number, para)->setVisible(false);
    v->addColumn(QStringLiteral("Depo Kodu"), QStringLiteral("DEPO_KODU"), 50, K::Number)->setVisible(false);
    // The last two hidden columns are still read by SatirlariKapat, as the balance key and the
    // customer code.
    v->addColumn(QStringLiteral("INC_KEY_NO"), QStringLiteral("INC_KEY_NO"), 50, K::Number)->setVisible(false);
    v->addColumn(QStringLiteral("Cari Kod"), QStringLiteral("STHAR_ACIKLAMA"), 90)->setVisible(false);

    // Subclasses add their filter row to ust_; altButonlar_ keeps the close button at the right.
    ust_ = new QVBoxLayout;
    altButonlar_ = new QHBoxLayout;
    altButonlar_->addStretch();
    altButonlar_->addWidget(btnSiparisleriKapat);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ust_);
    ana->addWidget(grdSiparis, 1);
    ana->addLayout(altButonlar_);
}

db::Session& TSiparisKapatmaTemel::oturum() { return *ctx_.DataListeModul()->dbSirket; }

const db::RowSet& TSiparisKapatmaTemel::qrySiparis() const { return model_->rowSet(); }

// Fills the branch list from one of two queries, chosen by IsCokluSube, and selects the first
// entry.
void TSiparisKapatmaTemel::SubeleriYukle()
{
    db::Query q(oturum(), QString::fromUtf8(ctx_.Properties().IsCokluSube ? sql::orders::SubeListesiCoklu
                                                                          : sql::orders::SubeListesiTek));
    const db::RowSet r = q.open();
    cmbSubeKodu->clear();
    for (int i = 0; i < r.rowCount(); ++i)
        cmbSubeKodu->addItem(r.value(i, QStringLiteral("SUBE_KODU")).toString());
    if (cmbSubeKodu->count() > 0)
        cmbSubeKodu->setCurrentIndex(0);
}

// Returns the selected text as an integer; with no branches the text is empty, and the result is
// 0.
int TSiparisKapatmaTemel::SubeKodu() const { return cmbSubeKodu->currentText().toInt(); }

// Shows newly fetched lines and drops any selection left from the previous list; listeAcik_ then
// tells the close handlers that a fetch happened.
void TSiparisKapatmaTemel::ListeyiAc(db::RowSet satirlar)
{
    model_->setRowSet(std::move(satirlar));
    grdSiparisView->clearSelection();
    listeAcik_ = true;
}

// Empties the grid and marks the list as not fetched.
void TSiparisKapatmaTemel::ListeyiKapat()
{
    model_->setRowSet(db::RowSet());
    listeAcik_ = false;
}

// Closes the selected lines after confirmation. It returns false when the user declines or the
// kernel cannot start, and true after success; failures are thrown as AktarimHatasi.
bool TSiparisKapatmaTemel::SatirlariKapat(bool bakiyeIslem, const std::function<void()>& sifirla)
{
    if (!ctx_.SorguGoster(QStringLiteral("Siparişler Kapatılacak. Eminmisiniz")))
        return false;
    // The selection as it stands before anything changes, in the order it was made.
    struct Satir {
        QString fisNo, stokKodu, sipKont, cariKodu;
        QVariant bakiyeKey;
    };
    std::vector<Satir> secili;
    const liste::GridView* v = grdSiparisView;
    // Cell values are read by column index from the selected view rows, in selection order.
    for (int row : v->selectedRows()) {
        auto hucre = [&](int sutun) { return v->value(row, v->column(sutun)); };
        secili.push_back({hucre(1).toString(), hucre(5).toString(), hucre(3).toString(), hucre(15).toString(),
                          hucre(14)});
    }

    // With a null kernel, the run ends before any line is touched.
    auto kernel = orders::KernelCreate(ctx_, oturum(), baski);
    if (!kernel)
        return false;
    auto sirket = orders::SirketCreate(ctx_, *kernel, SubeKodu());
    // However the run ends, the company and the kernel are closed.
    struct Kapanis {
        std::unique_ptr<erp::ISirket>& s;
        std::unique_ptr<erp::IKernel>& k;
        // SirketClose errors are swallowed so KernelClose still runs, also while an exception is
        // leaving the function.
        ~Kapanis()
        {
            try {
                orders::SirketClose(s);
            } catch (...) {
            }
            orders::KernelClose(k);
        }
    } kapanis{sirket, kernel};

    try {
        // A company that did not open is thrown as an ERP error, so it is reported through the
        // same wrapping below.
        if (!sirket)
            throw erp::ErpHatasi(QStringLiteral("Şirket açılamadı"));
        auto sorgu = kernel->YeniSorgu(*sirket);
        // For each line, the order record and the stock movement are closed in the ERP. With
        // bakiyeIslem, the line's balance record is then closed on the company session under the
        // user's salesperson code.
        for (const Satir& s : secili) {
            sorgu->Calistir(sql::erp::sipatraKapat(s.fisNo, s.stokKodu, s.sipKont, s.cariKodu));
            sorgu->Calistir(sql::erp::stharKapat(s.fisNo, s.stokKodu, s.sipKont));
            if (bakiyeIslem) {
                db::Query q(oturum(), QString::fromUtf8(sql::orders::BakiyeIslemKapat));
                q.bind(QStringLiteral("kapatan_kullanici"), ctx_.ProgramUser().PlasiyerKodu);
                q.bind(QStringLiteral("inc_key_no"), s.bakiyeKey);
                q.execute();
            }
        }
    } catch (const std::exception& e) {
        // Every error, whatever its type, leaves as AktarimHatasi with the text from hataMetni.
        throw orders::AktarimHatasi(QStringLiteral("Netsis Uyari Mesajı: %1").arg(hataMetni(e)));
    }
    ctx_.MesajGoster(QStringLiteral("Siparişler Kapatıldı"), util::mtOlumlu);
    // The reset runs only after success; the callers use it to clear their filters and the list.
    sifirla();
    return true;
}

// ---- by order or customer -------------------------------------------------------------------------

TfrmSiparisKapatma::TfrmSiparisKapatma(AppContext& ctx, QWidget* parent)
    : TSiparisKapatmaTemel(ctx, QStringLiteral("frmSiparisKapatma"), QStringLiteral("Sipariş Kapatma"), parent)
{
    // Filter row: order number, customer, branch and the balance option.
    edtSiparisNo = new QLineEdit(this);
    edtSiparisNo->setObjectName(QStringLiteral("edtSiparisNo"));
    btnSiparisRehber = rehberDugmesi(this, "btnSiparisRehber");
    edtCariKodu = new QLineEdit(this);
    edtCariKodu->setObjectName(QStringLiteral("edtCariKodu"));
    btnCariRehber = rehberDugmesi(this, "btnCariRehber");
    chkBakiyeIslem = new QCheckBox(QStringLiteral("Sipariş Bakiye İşlemlerindekini getir"), this);
    chkBakiyeIslem->setObjectName(QStringLiteral("chkBakiyeIslem"));

    auto* satir = new QHBoxLayout;
    satir->addWidget(new QLabel(QStringLiteral("Sipariş No"), this));
    satir->addWidget(edtSiparisNo);
    satir->addWidget(btnSiparisRehber);
    satir->addSpacing(12);
    satir->addWidget(new QLabel(QStringLiteral("Cari Kodu"), this));
    satir->addWidget(edtCariKodu);
    satir->addWidget(btnCariRehber);
    satir->addSpacing(12);
    satir->addWidget(new QLabel(QStringLiteral("Şube Kodu"), this));
    satir->addWidget(cmbSubeKodu);
    satir->addSpacing(12);
    satir->addWidget(chkBakiyeIslem);
    satir->addStretch();
    satir->addWidget(btnStoklariGetir);
    ust_->addLayout(satir);

    // textEdited fires only when the user types, so any change by hand drops the loaded list. The
    // lookup buttons use setText, which does not emit it, so they call ListeyiKapat themselves.
    for (QLineEdit* e : {edtSiparisNo, edtCariKodu}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [this] { ListeyiKapat(); });
    }
    connect(btnSiparisRehber, &QPushButton::clicked, this, [this] {
        QString kod;
        TRehber::RehberCreate(ctx_, rbMusteriSiparis, true, kod, nullptr, this);
        // An empty code means the lookup closed without a choice, so the box is left as it was.
        if (!kod.isEmpty()) {
            edtSiparisNo->setText(kod);
            ListeyiKapat();
        }
    });
    connect(btnCariRehber, &QPushButton::clicked, this, [this] {
        QString kod;
        TRehber::RehberCreate(ctx_, rbCari, true, kod, nullptr, this);
        if (!kod.isEmpty()) {
            edtCariKodu->setText(kod);
            ListeyiKapat();
        }
    });
    // Both handlers run through HataSinirinda, so their exceptions, including AktarimHatasi from
    // closing, are reported there.
    connect(btnStoklariGetir, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnStoklariGetirClick(); }); });
    connect(btnSiparisleriKapat, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnSiparisleriKapatClick(); }); });

    // the boxes in the order the user fills them, the order number first
    setTabOrder(edtSiparisNo, edtCariKodu);
    setTabOrder(edtCariKodu, cmbSubeKodu);
    setTabOrder(cmbSubeKodu, chkBakiyeIslem);
    setTabOrder(chkBakiyeIslem, btnStoklariGetir);
    setTabOrder(btnStoklariGetir, grdSiparisView);
    setTabOrder(grdSiparisView, btnSiparisleriKapat);
    edtSiparisNo->setFocus();

    // Branches are loaded last, once every widget exists.
    SubeleriYukle();
}

// Handles events of the two filter boxes and passes everything else to the base class.
bool TfrmSiparisKapatma::eventFilter(QObject* o, QEvent* e)
{
    if (o == edtSiparisNo)
        return kutuOlayi(this, edtSiparisNo, e, [this] { return edtSiparisNoExit(); }, [this] { focusNextChild(); });
    if (o == edtCariKodu)
        return kutuOlayi(this, edtCariKodu, e, [this] { return edtCariKoduExit(); }, [this] { focusNextChild(); });
    return TSiparisKapatmaTemel::eventFilter(o, e);
}

// Accepts an empty box; otherwise the order must be found by SiparisBul, and a false result keeps
// focus in the box.
bool TfrmSiparisKapatma::edtSiparisNoExit()
{
    if (edtSiparisNo->text().isEmpty())
        return true;
    db::Query q(oturum(), QString::fromUtf8(sql::orders::SiparisBul));
    q.bind(QStringLiteral("BELGENO"), edtSiparisNo->text());
    return !q.open().isEmpty();
}

// Accepts an empty box; otherwise the customer must pass KapatmaCariKontrol.
bool TfrmSiparisKapatma::edtCariKoduExit()
{
    if (edtCariKodu->text().isEmpty())
        return true;
    db::Query q(oturum(), QString::fromUtf8(sql::orders::KapatmaCariKontrol));
    q.bind(QStringLiteral("CARI_KOD"), edtCariKodu->text());
    return !q.open().isEmpty();
}

// An order number takes priority: when one is given, the customer and balance option are ignored.
// With neither an order number nor a customer, focus goes to the customer box and nothing is
// fetched. The balance option picks the balance-records query.
void TfrmSiparisKapatma::btnStoklariGetirClick()
{
    const QVariant sube = SubeKodu();
    if (!edtSiparisNo->text().isEmpty()) {
        db::Query q(oturum(), QString::fromUtf8(sql::orders::KapatmaSiparisSatirlari));
        q.bind(QStringLiteral("SUBE_KODU"), sube);
        q.bind(QStringLiteral("FISNO"), edtSiparisNo->text());
        ListeyiAc(q.open());
        return;
    }
    if (edtCariKodu->text().isEmpty()) {
        edtCariKodu->setFocus();
        return;
    }
    db::Query q(oturum(), QString::fromUtf8(chkBakiyeIslem->isChecked() ? sql::orders::KapatmaBakiyeSatirlari
                                                                       : sql::orders::KapatmaCariSatirlari));
    q.bind(QStringLiteral("SUBE_KODU"), sube);
    // The same customer code is bound twice, as CKOD1 and CKOD2.
    q.bind(QStringLiteral("CKOD1"), edtCariKodu->text());
    q.bind(QStringLiteral("CKOD2"), edtCariKodu->text());
    ListeyiAc(q.open());
}

void TfrmSiparisKapatma::btnSiparisleriKapatClick()
{
    // When a fetch found nothing, focus goes back to the order number instead of showing a
    // message.
    if (ListeAcik() && qrySiparis().isEmpty()) {
        edtSiparisNo->setFocus();
        return;
    }
    if (grdSiparisView->selectedRows().isEmpty()) {
        ctx_.MesajGoster(QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."), util::mtDikkat);
        return;
    }
    // the option as the list was loaded with it: only those rows carry a balance decision
    const bool bakiyeIslem = chkBakiyeIslem->isChecked() && qrySiparis().hasColumn(QStringLiteral("INC_KEY_NO"));
    SatirlariKapat(bakiyeIslem, [this] {
        edtSiparisNo->clear();
        edtCariKodu->clear();
        chkBakiyeIslem->setChecked(false);
        ListeyiKapat();
    });
}

// ---- by brand ---------------------------------------------------------------------------------------

TfrmMarkaSiparisKapatma::TfrmMarkaSiparisKapatma(AppContext& ctx, QWidget* parent)
    : TSiparisKapatmaTemel(ctx, QStringLiteral("frmMarkaSiparisKapatma"), QStringLiteral("Marka Bazında Sipariş Kapatma"),
                           parent)
{
    // Filter row: brand and branch only. This dialog passes false for bakiyeIslem, so it closes no
    // balance records.
    edtMarka = new QLineEdit(this);
    edtMarka->setObjectName(QStringLiteral("edtMarka"));
    btnMarkaRehber = rehberDugmesi(this, "btnMarkaRehber");
    auto* satir = new QHBoxLayout;
    satir->addWidget(new QLabel(QStringLiteral("Marka"), this));
    satir->addWidget(edtMarka);
    satir->addWidget(btnMarkaRehber);
    satir->addSpacing(12);
    satir->addWidget(new QLabel(QStringLiteral("Şube Kodu"), this));
    satir->addWidget(cmbSubeKodu);
    satir->addStretch();
    satir->addWidget(btnStoklariGetir);
    ust_->addLayout(satir);

    edtMarka->installEventFilter(this);
    connect(edtMarka, &QLineEdit::textEdited, this, [this] { ListeyiKapat(); });
    connect(btnMarkaRehber, &QPushButton::clicked, this, [this] {
        QString kod;
        TRehber::RehberCreate(ctx_, rbMarka, true, kod, nullptr, this);
        if (!kod.isEmpty()) {
            edtMarka->setText(kod);
            ListeyiKapat();
        }
    });
    connect(btnStoklariGetir, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnStoklariGetirClick(); }); });
    connect(btnSiparisleriKapat, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnSiparisleriKapatClick(); }); });

    setTabOrder(edtMarka, cmbSubeKodu);
    setTabOrder(cmbSubeKodu, btnStoklariGetir);
    setTabOrder(btnStoklariGetir, grdSiparisView);
    setTabOrder(grdSiparisView, btnSiparisleriKapat);
    edtMarka->setFocus();

    SubeleriYukle();
}

bool TfrmMarkaSiparisKapatma::eventFilter(QObject* o, QEvent* e)
{
    if (o == edtMarka)
        return kutuOlayi(this, edtMarka, e, [this] { return edtMarkaExit(); }, [this] { focusNextChild(); });
    return TSiparisKapatmaTemel::eventFilter(o, e);
}

bool TfrmMarkaSiparisKapatma::edtMarkaExit()
{
    if (edtMarka->text().isEmpty())
        return true;
    db::Query q(oturum(), QString::fromUtf8(sql::orders::MarkaKontrol));
    // The check converts Turkish characters with TrKarakterCevir, while the fetch binds the brand
    // as typed.
    q.bind(QStringLiteral("MARKA"), util::TrKarakterCevir(edtMarka->text()));
    return !q.open().isEmpty();
}

void TfrmMarkaSiparisKapatma::btnStoklariGetirClick()
{
    // With no brand nothing is fetched, and focus goes back to the box.
    if (edtMarka->text().isEmpty()) {
        edtMarka->setFocus();
        return;
    }
    db::Query q(oturum(), QString::fromUtf8(sql::orders::KapatmaMarkaSatirlari));
    q.bind(QStringLiteral("MKOD"), edtMarka->text());
    q.bind(QStringLiteral("SUBEKODU"), SubeKodu());
    ListeyiAc(q.open());
}

void TfrmMarkaSiparisKapatma::btnSiparisleriKapatClick()
{
    if (ListeAcik() && qrySiparis().isEmpty()) {
        edtMarka->setFocus();
        return;
    }
    if (grdSiparisView->selectedRows().isEmpty()) {
        ctx_.MesajGoster(QStringLiteral("Kapatılacak satırları seçmelisiniz..."), util::mtDikkat);
        return;
    }
    SatirlariKapat(false, [this] {
        edtMarka->clear();
        ListeyiKapat();
    });
}

// ---- entries ------------------------------------------------------------------------------------------

namespace orders {

// Opens the dialog modally and returns when it closes.
void SiparisKapatmaAc(AppContext& ctx, QWidget* parent)
{
    TfrmSiparisKapatma f(ctx, parent);
    f.exec();
}

void MarkaSiparisKapatmaAc(AppContext& ctx, QWidget* parent)
{
    TfrmMarkaSiparisKapatma f(ctx, parent);
    f.exec();
}

// Opens the order/customer dialog already filtered to the customer, with the balance option on and
// the lines fetched. The fetch runs outside HataSinirinda, so its errors reach the caller before
// the dialog shows. setText emits no textEdited, so the fetched list stays.
void BakiyeIptalleriniKapat(AppContext& ctx, const QString& cariKodu, QWidget* parent)
{
    TfrmSiparisKapatma f(ctx, parent);
    f.chkBakiyeIslem->setChecked(true);
    f.edtCariKodu->setText(cariKodu);
    f.btnStoklariGetirClick();
    f.exec();
}

} // namespace orders
