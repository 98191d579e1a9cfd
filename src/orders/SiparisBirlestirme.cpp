/*
 * Turns chosen order lines into a delivery note. IrsaliyeOlustur re-checks each line inside a
 * transaction, then builds the note through the erp kernel, company and document interfaces, adds
 * its lines, removes B2B order copies and, for lines taken from the balance decisions, closes
 * those decisions. It saves and commits, and prints last through an optional hook.
 * TfrmSiparisBirlestirme collects an order number or a customer and a branch and loads the lines
 * into satirlar_ (with extra descriptions in ekAciklama_). On "İrsaliye Oluştur" it builds an
 * IrsaliyeIstegi from the selected rows and then resets. listeAcik_, listeBakiyeden_ and cari_
 * carry state from loading to creating, and typing in a code box drops the loaded list.
 */
#include "orders/SiparisBirlestirme.h"

#include "basket/Rehber.h"
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/sql/Orders.h"
#include "core/util/Format.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/RowSetModel.h"
#include "db/Session.h"
#include "orders/KontrolFisi.h"
#include "orders/NetsisAktarim.h"
#include "ui/Grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orders {

namespace {

// Takes the message from the known error types in this order and falls back to what(), read as
// UTF-8.
QString hataMetni(const std::exception& e)
{
    if (auto* h = dynamic_cast<const erp::ErpHatasi*>(&e))
        return h->mesaj();
    if (auto* d = dynamic_cast<const db::DbError*>(&e))
        return d->message();
    if (auto* a = dynamic_cast<const AktarimHatasi*>(&e))
        return a->mesaj();
    return QString::fromUtf8(e.what());
}

// Quantities are compared with a little room for the binary remainders of fractional amounts.
constexpr double kPay = 1e-6;

// One line the note takes, with the quantity worked out again under the lock.
struct Teslimat {
    // Points into istek.satirlar, so it is valid only while the request lives and its vector is
    // left unchanged, which holds for one IrsaliyeOlustur call.
    const BirlestirmeSatiri* satir;
    double miktar;
};

} // namespace

// Reads one row by column name; a missing column gives 0 or an empty value. The discount names
// follow the list's columns: the first two start with STHAR_ and the rest with STRA_.
BirlestirmeSatiri BirlestirmeSatiri::oku(const db::RowSet& rs, int row)
{
    auto v = [&](const char* ad) {
        const int c = rs.columnIndex(QString::fromLatin1(ad));
        return c < 0 ? QVariant() : rs.value(row, c);
    };
    BirlestirmeSatiri s;
    s.inckeyno = v("INCKEYNO").toInt();
    s.siparisNo = v("FISNO").toString();
    s.siparisSira = v("STRA_SIPKONT").toInt();
    s.stokKodu = v("STOK_KODU").toString();
    s.kesilecek = v("KESILECEKMIK").toDouble();
    s.brutFiyat = v("STHAR_BF").toDouble();
    static const char* const isk[] = {"STHAR_SATISK1", "STHAR_SATISK2", "STRA_SATISK3",
                                      "STRA_SATISK4",  "STRA_SATISK5",  "STRA_SATISK6"};
    for (int i = 0; i < 6; ++i)
        s.iskonto[i] = v(isk[i]).toDouble();
    s.netFiyat = v("STHAR_NF").toDouble();
    s.depoKodu = v("DEPO_KODU").toInt();
    // A null EKALAN1 becomes an empty QString rather than the text of a null variant.
    s.satirNotu = v("EKALAN1").isNull() ? QString() : v("EKALAN1").toString();
    s.vadeTarihi = v("VADE_TARIHI").toDateTime().date();
    s.odemeGunu = v("STHAR_ODEGUN").toInt();
    // The B2B order number is read from the ACIKLAMA column; the copy delete later turns it into
    // an integer.
    s.b2bSiparisNo = v("ACIKLAMA").toString();
    s.bakiyeIslemNo = v("INC_KEY_NO").toInt();
    return s;
}

// Returns an empty result, with no exception, when no line can be delivered or the kernel cannot
// be created. Other failures roll back and throw AktarimHatasi, or pass on the error as thrown.
// When a document was made, baslikNo gets its header number on success and on failure.
IrsaliyeSonucu IrsaliyeOlustur(AppContext& ctx, db::Session& oturum, const IrsaliyeIstegi& istek,
                               const erp::BelgeBaskisi& baski, const IrsaliyeBaskisi& bas, const BirlestirmeAdimi& adim,
                               QString* baslikNo)
{
    const TProperties& p = ctx.Properties();
    // Reports each step's name to the optional hook; nothing happens when none is set.
    auto adimda = [&](const char* a) {
        if (adim)
            adim(a);
    };
    IrsaliyeSonucu sonuc;
    // True when no transaction was open on entry; only then does this call roll back or commit.
    const bool kendiIslemi = !oturum.inTransaction();
    std::unique_ptr<erp::IKernel> kernel;
    std::unique_ptr<erp::ISirket> sirket;
    std::unique_ptr<erp::IBelge> belge;
    // Closes company and kernel; every exit after the kernel exists goes through it.
    auto kapat = [&] {
        SirketClose(sirket);
        KernelClose(kernel);
    };
    auto geriAl = [&] {
        if (kendiIslemi)
            oturum.rollback();
    };

    try {
        try {
            // Takes the write lock first (the reference database) so the re-check below sees what a
            // note built at the same moment by someone else delivered; on SQL Server the re-check's
            // update lock does the same per line.
            oturum.beginTransaction();

            // "Kesilecek Miktar" again, as it is now: never more than listed, than the line still
            // lacks, or than the stock the note's earlier lines left of the product.
            std::vector<Teslimat> teslim;
            // Quantity already given to earlier lines of this note, per stock code. With BAKIYE
            // 10, a line asking 6 gets 6, and a second line of the same product asking 7 (with 7
            // still owed) gets min(7, 7, 10-6) = 4.
            QHash<QString, double> kullanilan;
            for (const BirlestirmeSatiri& s : istek.satirlar) {
                if (s.kesilecek <= kPay)
                    continue;
                db::Query q(oturum, QString::fromUtf8(sql::orders::BirlestirmeSatirKontrol));
                q.bind(QStringLiteral("INCKEYNO"), s.inckeyno);
                const db::RowSet r = q.open();
                // Lines no longer found, or whose STHAR_HTUR is not "H", are skipped without a
                // message.
                if (r.isEmpty() || r.value(0, QStringLiteral("STHAR_HTUR")).toString() != QLatin1String("H"))
                    continue;
                const double kalan = r.value(0, QStringLiteral("KALANMIK")).toDouble();
                const double stok = r.value(0, QStringLiteral("BAKIYE")).toDouble() - kullanilan.value(s.stokKodu);
                const double miktar = std::min({s.kesilecek, kalan, stok});
                // Lines left with nothing after the minimum (within kPay) add no quantity and no
                // note line.
                if (miktar <= kPay)
                    continue;
                kullanilan[s.stokKodu] += miktar;
                teslim.push_back({&s, miktar});
            }
            // Rolls back and warns when nothing is left to deliver, and returns the empty result.
            if (teslim.empty()) {
                geriAl();
                ctx.MesajGoster(QStringLiteral("Teslim edilecek stok bulunamadı......"), util::mtDikkat);
                return sonuc;
            }

            adimda("kernel");
            kernel = KernelCreate(ctx, oturum, baski);
            if (!kernel) { // its message is shown
                geriAl();
                return sonuc;
            }
            adimda("sirket");
            sirket = SirketCreate(ctx, *kernel, istek.subeKodu);
            // A missing company throws, and the outer catch rolls back and closes the kernel.
            if (!sirket)
                throw erp::ErpHatasi(QStringLiteral("Şirket açılamadı"));
            belge = kernel->YeniBelge(*sirket, erp::BelgeTipi::Irsaliye);

            adimda("numara");
            // A number typed by the user wins. Only an empty box with SeriOtomatik set asks the
            // document for the next number in the series, and that call's error is rethrown with a
            // prefix.
            QString no = istek.irsaliyeNo;
            if (no.isEmpty() && p.SeriOtomatik) {
                try {
                    no = belge->SonrakiNumara(istek.seri);
                } catch (const erp::ErpHatasi& e) {
                    throw erp::ErpHatasi(QStringLiteral("Fatura Kaydedilemedi. Hata mesaji: %1").arg(e.mesaj()));
                }
            }

            adimda("kosul");
            // Conditions apply only when the branch allows them and the customer's ISKOSUL flag is
            // set.
            const bool kosullu = KosulKontrol(*kernel, sirket.get(), istek.subeKodu) && istek.isKosul;

            adimda("baslik");
            const QDate bugun = ctx.clock().now().date();
            // The document's own stock check is turned off; quantities were already limited by the
            // stock re-check above.
            belge->setStokKontrolu(false);
            erp::IBelgeBaslik& h = belge->Baslik();
            h.setBelgeNo(no);
            h.setCariKodu(istek.cariKodu);
            h.setTarih(istek.tarih);
            h.setFiyatTarihi(istek.tarih);
            h.setVadeBazTarihi(istek.tarih);
            h.setKurTarihi(bugun);
            h.setTeslimTarihi(bugun);
            h.setKdvDahil(false);
            // At most 14 extra descriptions, written to the 1-based slots.
            for (int i = 0; i < istek.ekAciklamalar.size() && i < 14; ++i)
                h.setEkAciklama(i + 1, istek.ekAciklamalar.at(i));
            // Conditional notes prepare and apply conditions. Otherwise the note is marked
            // unconditional and takes the customer's salesman.
            if (kosullu) {
                belge->KosulHazirla();
                belge->KosulUygula();
            } else {
                belge->setKosulsuz(true);
                h.setPlasiyerKodu(istek.plasiyerKodu);
            }
            if (p.ProjeAktif)
                h.setProjeKodu(p.ProjeKodu);

            for (const Teslimat& t : teslim) {
                const BirlestirmeSatiri& s = *t.satir;
                adimda("kalem");
                belge->YeniKalem(s.stokKodu);
                // YeniKalem appends, so the last line is the one just added.
                erp::IFatKalem& k = belge->Kalem(belge->KalemSayisi() - 1);
                k.setMiktar(t.miktar);
                k.setBrutFiyat(s.brutFiyat);
                k.setSiparisBaglantisi(s.siparisNo, s.siparisSira);
                for (int i = 0; i < 6; ++i)
                    k.setIskonto(i + 1, s.iskonto[i]);
                k.setNetFiyat(s.netFiyat);
                k.setDepoKodu(s.depoKodu);
                k.setAciklama(s.satirNotu);
                k.setVadeTarihi(s.vadeTarihi);
                k.setOdemeGunu(s.odemeGunu);
                if (p.ProjeAktif)
                    k.setProjeKodu(p.ProjeKodu);

                // the B2B order copy goes; a failure here does not stop the note
                try {
                    adimda("kopya");
                    db::Query d(oturum, QString::fromUtf8(sql::orders::SiparisKopyaSil));
                    // The trimmed text is turned into an integer; text that is not a number binds
                    // 0.
                    d.bind(QStringLiteral("siparis_no"), s.b2bSiparisNo.trimmed().toInt());
                    d.bind(QStringLiteral("stok_kodu"), s.stokKodu);
                    d.execute();
                } catch (const std::exception&) {
                }
                // Only lines loaded from the balance decisions close their decision record, using
                // its INC_KEY_NO.
                if (istek.bakiyeIslemleri) {
                    adimda("bakiye");
                    db::Query u(oturum, QString::fromUtf8(sql::orders::BakiyeIslemKapat));
                    u.bind(QStringLiteral("kapatan_kullanici"), ctx.ProgramUser().PlasiyerKodu);
                    u.bind(QStringLiteral("inc_key_no"), s.bakiyeIslemNo);
                    u.execute();
                }
            }

            adimda("kaydet");
            // The note is saved before the commit, so a save failure still rolls back the copy
            // deletes and the closings made above.
            belge->Kaydet();
            adimda("onay");
            sonuc.belgeNo = belge->Baslik().BelgeNo();
            sonuc.kalemSayisi = int(teslim.size());
            if (kendiIslemi)
                oturum.commit();
        } catch (const AktarimHatasi&) {
            throw;
        } catch (const std::exception& e) {
            throw AktarimHatasi(QStringLiteral("Netsis Uyari Mesajı: %1").arg(hataMetni(e)));
        }
    } catch (...) {
        // Rolls back this call's own transaction. When the kernel does not take part in it
        // (IslemeKatilir false), the document's save is undone separately, and an error there is
        // swallowed so the first error is the one rethrown.
        geriAl();
        if (belge && kernel && !kernel->IslemeKatilir())
            try {
                belge->KaydiGeriAl();
            } catch (...) {
            }
        // Passes out the document's header number even on failure, for the caller to use.
        if (belge && baslikNo)
            *baslikNo = belge->Baslik().BelgeNo();
        kapat();
        throw;
    }
    if (baslikNo)
        *baslikNo = sonuc.belgeNo;

    // The success message comes before printing, so a print failure is reported after the note is
    // already saved and committed.
    ctx.MesajGoster(QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."), util::mtOlumlu);
    if (bas) {
        try {
            // Prints with the kernel and company still open. A failure closes them and throws, but
            // the note stays saved.
            bas(*kernel, *sirket, sonuc.belgeNo);
        } catch (const std::exception& e) {
            kapat();
            throw AktarimHatasi(
                QStringLiteral("Netsis Uyari Mesajı: Irsaliye Basılamadı. Hata mesaji: %1").arg(hataMetni(e)));
        }
    }
    kapat();
    return sonuc;
}

// ---- the window ---------------------------------------------------------------------------------

TfrmSiparisBirlestirme::TfrmSiparisBirlestirme(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmSiparisBirlestirme"));
    setWindowTitle(QStringLiteral("Sipariş Birleştirme"));
    resize(1180, 640);

    // A line edit with a length limit (0 means none) and the window's Enter filter installed.
    auto kutu = [this](const char* ad, int uzunluk) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(ad));
        if (uzunluk > 0)
            e->setMaxLength(uzunluk);
        e->installEventFilter(this);
        return e;
    };
    auto arama = [this](const char* ad) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setText(QStringLiteral("..."));
        return b;
    };
    edtSiparisNo = kutu("edtSiparisNo", 15);
    btnSiparisBul = arama("btnSiparisBul");
    edtCariKodu = kutu("edtCariKodu", 0);
    btnCariBul = arama("btnCariBul");
    cmbSubeKodu = new QComboBox(this);
    cmbSubeKodu->setObjectName(QStringLiteral("cmbSubeKodu"));
    cmbSubeKodu->installEventFilter(this);
    chkBakiyeIslem = new QCheckBox(QStringLiteral("Sipariş Bakiye İşlemlerindekini getir"), this);
    chkBakiyeIslem->setObjectName(QStringLiteral("chkBakiyeIslem"));
    btnStokGetir = new QPushButton(QStringLiteral("Stokları Getir"), this);
    btnStokGetir->setObjectName(QStringLiteral("btnStokGetir"));
    lblSecilenTutar = new QLabel(QStringLiteral("Seçilenlerin Tutarı : 0,00"), this);
    lblSecilenTutar->setObjectName(QStringLiteral("lblSecilenTutar"));
    QFont f = lblSecilenTutar->font();
    f.setBold(true);
    lblSecilenTutar->setFont(f);
    edtIrsaliyeNo = kutu("edtIrsaliyeNo", 15);
    // The series box takes one character.
    edtSeriNo = kutu("edtSeriNo", 1);
    edtSeriNo->setMaximumWidth(36);
    edtTarih = new QDateEdit(this);
    edtTarih->setObjectName(QStringLiteral("edtTarih"));
    edtTarih->setCalendarPopup(true);
    edtTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edtTarih->installEventFilter(this);
    chkBasim = new QCheckBox(QStringLiteral("Basım"), this);
    chkBasim->setObjectName(QStringLiteral("chkBasim"));
    btnIrsaliyeOlustur = new QPushButton(QStringLiteral("İrsaliye Oluştur"), this);
    btnIrsaliyeOlustur->setObjectName(QStringLiteral("btnIrsaliyeOlustur"));
    btnIrsaliyeOlustur->setMinimumHeight(36);

    // ---- the line list ---------------------------------------------------------------------------
    model_ = new db::RowSetModel(this);
    grdMusteriSiparis = new liste::Grid(QStringLiteral("grdMusteriSiparis"), this);
    grdMusteriSiparisView = grdMusteriSiparis->view();
    liste::GridView* v = grdMusteriSiparisView;
    v->setSourceModel(model_);
    v->setMultiSelect(true);
    // Sorting stays off, so view row numbers match satirlar_ rows, which BirlestirmeSatiri::oku
    // reads by the same number.
    v->setSortingAllowed(false);
    // The header is made taller so captions fit on two lines.
    v->setHeaderHeight(36); // two-line captions
    liste::GridStyle stil = v->gridStyle();
    // The alternate-row colour and the selection colours are set here.
    stil.nextRow = liste::DelphiColor(16764108);
    stil.selection = QColor(0, 0, 128);
    stil.selectionText = QColor(255, 255, 255);
    v->setGridStyle(stil);
    using K = liste::GridColumnKind;
    const QString miktar = QStringLiteral(",0.##;-,0.##");
    const QString tutar = QStringLiteral(",0.00;-,0.00");
    v->addColumn(QStringLiteral("Belge Tarihi"), QStringLiteral("STHAR_TARIH"), 80, K::Text, QStringLiteral("dd.mm.yyyy"));
    v->addColumn(QStringLiteral("Belge No"), QStringLiteral("FISNO"), 120);
    v->addColumn(QStringLiteral("KN"), QStringLiteral("STRA_SIPKONT"), 30, K::Number);
    v->addColumn(QStringLiteral("Teslim Tarihi"), QStringLiteral("STHAR_TESTAR"), 80, K::Text, QStringLiteral("dd.mm.yyyy"));
    v->addColumn(QStringLiteral("Stok Kodu"), QStringLiteral("STOK_KODU"), 110);
    v->addColumn(QStringLiteral("Stok Adı"), QStringLiteral("STOK_ADI"), 200);
    v->addColumn(QStringLiteral("Miktar"), QStringLiteral("STHAR_GCMIK"), 55, K::Number, miktar);
    v->addColumn(QStringLiteral("Teslim Miktar"), QStringLiteral("TESLIMMIK"), 55, K::Number, miktar);
    v->addColumn(QStringLiteral("Kalan Miktar"), QStringLiteral("KALANMIK"), 55, K::Number, miktar);
    v->addColumn(QStringLiteral("Stok Bakiye"), QStringLiteral("BAKIYE"), 55, K::Number, miktar);
    v->addColumn(QStringLiteral("Kesilecek Miktar"), QStringLiteral("KESILECEKMIK"), 65, K::Number, miktar);
    v->addColumn(QStringLiteral("Brüt Fiyat"), QStringLiteral("STHAR_BF"), 75, K::Number, tutar);
    v->addColumn(QStringLiteral("Sıra"), QStringLiteral("INCKEYNO"), 50, K::Number);
    v->addColumn(QStringLiteral("Tes.Cari Kodu"), QStringLiteral("STHAR_CARIKOD"), 80);
    v->addColumn(QStringLiteral("Koşul Kodu"), QStringLiteral("KOSULKODU"), 60);
    v->addColumn(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 70);
    v->addColumn(QStringLiteral("İsk 1"), QStringLiteral("STHAR_SATISK1"), 45, K::Number, miktar);
    v->addColumn(QStringLiteral("İsk 2"), QStringLiteral("STHAR_SATISK2"), 45, K::Number, miktar);
    for (int i = 3; i <= 6; ++i)
        v->addColumn(QStringLiteral("İsk %1").arg(i), QStringLiteral("STRA_SATISK%1").arg(i), 45, K::Number, miktar);
    // Hidden columns stay in the model; NETTUTAR is read by SecilenTutar, and the others feed the
    // request through oku.
    v->addColumn(QStringLiteral("Net Fiyat"), QStringLiteral("STHAR_NF"), 75, K::Number, tutar)->setVisible(false);
    v->addColumn(QStringLiteral("Depo Kodu"), QStringLiteral("DEPO_KODU"), 40, K::Number)->setVisible(false);
    v->addColumn(QStringLiteral("INC_KEY_NO"), QStringLiteral("INC_KEY_NO"), 40, K::Number)->setVisible(false);
    v->addColumn(QStringLiteral("NETTUTAR"), QStringLiteral("NETTUTAR"), 70, K::Number, tutar)->setVisible(false);
    v->addColumn(QStringLiteral("Ek Alan1"), QStringLiteral("EKALAN1"), 90);
    v->addColumn(QStringLiteral("Vade Tarih"), QStringLiteral("VADE_TARIHI"), 80, K::Text, QStringLiteral("dd.mm.yyyy"));
    v->addColumn(QStringLiteral("Vade Gün"), QStringLiteral("STHAR_ODEGUN"), 45, K::Number);
    // Any selection change refreshes the sum label.
    connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { secimDegisti(); });

    // ---- layout --------------------------------------------------------------------------------
    auto* ust = new QGridLayout;
    auto etiket = [this](const QString& t) { return new QLabel(t, this); };
    auto* siparisSatiri = new QHBoxLayout;
    siparisSatiri->addWidget(edtSiparisNo);
    siparisSatiri->addWidget(btnSiparisBul);
    auto* cariSatiri = new QHBoxLayout;
    cariSatiri->addWidget(edtCariKodu);
    cariSatiri->addWidget(btnCariBul);
    ust->addWidget(etiket(QStringLiteral("Sipariş No")), 0, 0);
    ust->addLayout(siparisSatiri, 0, 1);
    ust->addWidget(etiket(QStringLiteral("Cari Kodu")), 1, 0);
    ust->addLayout(cariSatiri, 1, 1);
    ust->addWidget(etiket(QStringLiteral("Şube Kodu")), 0, 2);
    ust->addWidget(cmbSubeKodu, 0, 3);
    ust->addWidget(chkBakiyeIslem, 1, 2, 1, 2);
    ust->addWidget(btnStokGetir, 0, 4, 2, 1);
    btnStokGetir->setMinimumHeight(44);
    ust->setColumnStretch(5, 1);

    auto* irsaliye = new QGridLayout;
    irsaliye->addWidget(etiket(QStringLiteral("İrsaliye No")), 0, 0);
    auto* noSatiri = new QHBoxLayout;
    noSatiri->addWidget(edtSeriNo);
    noSatiri->addWidget(edtIrsaliyeNo);
    irsaliye->addLayout(noSatiri, 0, 1);
    irsaliye->addWidget(etiket(QStringLiteral("Tarih")), 0, 2);
    irsaliye->addWidget(edtTarih, 0, 3);
    irsaliye->addWidget(chkBasim, 0, 4);
    irsaliye->addWidget(btnIrsaliyeOlustur, 0, 5);
    auto* alt = new QHBoxLayout;
    alt->addWidget(lblSecilenTutar);
    alt->addStretch();
    alt->addLayout(irsaliye);

    auto* ana = new QVBoxLayout(this);
    ana->addLayout(ust);
    ana->addWidget(grdMusteriSiparis, 1);
    ana->addLayout(alt);

    // Enter and Tab go from box to box in this order; the lookup buttons are for the mouse
    btnSiparisBul->setFocusPolicy(Qt::NoFocus);
    btnCariBul->setFocusPolicy(Qt::NoFocus);
    // Tab follows this list from box to box.
    QWidget* sira[] = {edtSiparisNo, edtCariKodu, cmbSubeKodu, chkBakiyeIslem, btnStokGetir, grdMusteriSiparisView,
                       edtSeriNo, edtIrsaliyeNo, edtTarih, chkBasim, btnIrsaliyeOlustur};
    for (size_t i = 0; i + 1 < std::size(sira); ++i)
        setTabOrder(sira[i], sira[i + 1]);

    // ---- events ----------------------------------------------------------------------------------
    connect(edtSiparisNo, &QLineEdit::textEdited, this, [this] { listeyiKapat(); });
    connect(edtCariKodu, &QLineEdit::textEdited, this, [this] { listeyiKapat(); });
    // Leaving a box runs its lookup, which Enter triggers through focusNextChild.
    connect(edtSiparisNo, &QLineEdit::editingFinished, this, [this] { edtSiparisNoExit(); });
    connect(edtCariKodu, &QLineEdit::editingFinished, this, [this] { edtCariKoduExit(); });
    connect(btnSiparisBul, &QToolButton::clicked, this, [this] { btnSiparisBulClick(); });
    connect(btnCariBul, &QToolButton::clicked, this, [this] { btnCariBulClick(); });
    connect(btnStokGetir, &QPushButton::clicked, this, [this] { btnStokGetirClick(); });
    connect(btnIrsaliyeOlustur, &QPushButton::clicked, this, [this] { btnIrsaliyeOlusturClick(); });
}

// The main company session; the balance lines and the customer check use it.
db::Session& TfrmSiparisBirlestirme::anaOturum() { return *ctx_.DataListeModul()->dbSirket; }

void TfrmSiparisBirlestirme::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Runs FormShow once; SiparisBirlestirmeAc calls it before exec, and the flag keeps the show
    // event from resetting date, series and branch again.
    if (!acildi_)
        FormShow();
}

bool TfrmSiparisBirlestirme::eventFilter(QObject* o, QEvent* e)
{
    // Enter moves to the next field
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Only Enter without modifiers moves focus, and the key is consumed; other keys reach the
        // widget as usual.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            if (qobject_cast<QWidget*>(o))
                focusNextChild(); // leaving the box runs its exit check
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TfrmSiparisBirlestirme::FormShow()
{
    acildi_ = true;
    const TProperties& p = ctx_.Properties();
    edtTarih->setDate(ctx_.clock().now().date());
    chkBasim->setChecked(p.IsPrintCheck);
    edtSeriNo->setText(p.SeriNo);
    // The branch list comes from one of two queries picked by IsCokluSube; each entry is the first
    // column's text, and the first entry is selected.
    db::Query q(anaOturum(), QString::fromUtf8(p.IsCokluSube ? sql::orders::SubeListesiCoklu : sql::orders::SubeListesiTek));
    const db::RowSet r = q.open();
    cmbSubeKodu->clear();
    for (int i = 0; i < r.rowCount(); ++i)
        cmbSubeKodu->addItem(r.value(i, 0).toString());
    if (cmbSubeKodu->count() > 0)
        cmbSubeKodu->setCurrentIndex(0);
    edtCariKodu->setFocus();
}

// Clears the list, the extra descriptions and the list flag, and puts the sum label back to zero.
void TfrmSiparisBirlestirme::listeyiKapat()
{
    listeAcik_ = false;
    satirlar_ = db::RowSet();
    ekAciklama_ = db::RowSet();
    model_->setRowSet(db::RowSet());
    secimDegisti();
}

// Looks the order up on the connection opened by NetsisBaglantisiAc. With no match the focus stays
// in the box. With a match it fills the customer and drops the cached customer row when the code
// changed.
void TfrmSiparisBirlestirme::edtSiparisNoExit()
{
    const QString no = edtSiparisNo->text().trimmed();
    if (no.isEmpty())
        return;
    if (!ctx_.DataListeModul()->NetsisBaglantisiAc())
        return;
    db::Query q(*ctx_.DataListeModul()->dbNetsis, QString::fromUtf8(sql::orders::SiparisBul));
    q.bind(QStringLiteral("BELGENO"), no);
    const db::RowSet r = q.open();
    if (r.isEmpty()) {
        edtSiparisNo->setFocus();
        return;
    }
    const QString cari = r.value(0, QStringLiteral("CARI_KODU")).toString();
    if (edtCariKodu->text() != cari) {
        edtCariKodu->setText(cari);
        cari_ = db::RowSet();
    }
    edtCariKodu->setFocus();
}

// Loads the customer into cari_. It returns false on an empty or unknown code, and
// SiparisBirlestirmeAc then loads no lines.
bool TfrmSiparisBirlestirme::edtCariKoduExit()
{
    const QString kod = edtCariKodu->text().trimmed();
    if (kod.isEmpty())
        return false;
    db::Query q(anaOturum(), QString::fromUtf8(sql::orders::qryCari));
    q.bind(QStringLiteral("CARI_KOD"), kod);
    cari_ = q.open();
    if (cari_.isEmpty()) {
        edtCariKodu->setFocus();
        return false;
    }
    return true;
}

void TfrmSiparisBirlestirme::btnSiparisBulClick()
{
    QString sonuc;
    TRehber::RehberCreate(ctx_, rbMusteriSiparis, false, sonuc, nullptr, this);
    // An empty result from the lookup means it was cancelled, and nothing changes.
    if (sonuc.isEmpty())
        return;
    listeyiKapat();
    edtSiparisNo->setText(sonuc);
    edtSiparisNoExit();
}

void TfrmSiparisBirlestirme::btnCariBulClick()
{
    QString sonuc;
    TRehber::RehberCreate(ctx_, rbCari, false, sonuc, nullptr, this);
    if (sonuc.isEmpty())
        return;
    listeyiKapat();
    edtCariKodu->setText(sonuc);
    edtCariKoduExit();
}

void TfrmSiparisBirlestirme::btnStokGetirClick()
{
    const QString siparis = edtSiparisNo->text().trimmed();
    const QString cari = edtCariKodu->text().trimmed();
    // The branch text is read as a number; text that is not a number gives 0.
    const int sube = cmbSubeKodu->currentText().toInt();
    db::Session* s = nullptr;
    const char* metin = nullptr;
    // Balance decisions are the source only with no order number and the box ticked. They use the
    // main session; otherwise the other connection is used with the order query or the customer
    // query.
    const bool bakiye = siparis.isEmpty() && chkBakiyeIslem->isChecked();
    if (siparis.isEmpty() && cari.isEmpty()) {
        edtCariKodu->setFocus();
        return;
    }
    if (bakiye) {
        s = &anaOturum();
        metin = sql::orders::BirlestirmeBakiyeSatirlari;
    } else {
        if (!ctx_.DataListeModul()->NetsisBaglantisiAc())
            return;
        s = ctx_.DataListeModul()->dbNetsis;
        metin = siparis.isEmpty() ? sql::orders::BirlestirmeCariSatirlari : sql::orders::BirlestirmeSiparisSatirlari;
    }
    db::Query q(*s, QString::fromUtf8(metin));
    q.bind(QStringLiteral("SUBE_KODU"), sube);
    if (siparis.isEmpty()) {
        // The customer code is bound twice, once under each of the two names the statement uses.
        q.bind(QStringLiteral("CKOD1"), cari);
        q.bind(QStringLiteral("CKOD2"), cari);
    } else {
        q.bind(QStringLiteral("FISNO"), siparis);
    }
    satirlar_ = q.open();
    // Remembers where the loaded lines came from, so ticking the box later does not close
    // decisions for lines that came from orders.
    listeBakiyeden_ = bakiye;
    listeAcik_ = true;
    model_->setRowSet(satirlar_);
    ekAciklama_ = db::RowSet();
    if (!satirlar_.isEmpty()) {
        // Extra descriptions are read for the first line's document and customer, on the same
        // session as the lines.
        db::Query e(*s, QString::fromUtf8(sql::orders::SiparisEkAciklamalari));
        e.bind(QStringLiteral("FATIRSNO"), satirlar_.value(0, QStringLiteral("FATIRS_NO")));
        e.bind(QStringLiteral("CKOD"), satirlar_.value(0, QStringLiteral("CARI_KODU")));
        ekAciklama_ = e.open();
    }
    secimDegisti();
}

// Sums the hidden NETTUTAR of the selected rows.
double TfrmSiparisBirlestirme::SecilenTutar() const
{
    double toplam = 0;
    for (int row : grdMusteriSiparisView->selectedRows())
        toplam += grdMusteriSiparisView->value(row, QStringLiteral("NETTUTAR")).toDouble();
    return toplam;
}

void TfrmSiparisBirlestirme::secimDegisti()
{
    lblSecilenTutar->setText(QStringLiteral("Seçilenlerin Tutarı : ")
                             + liste::format::FormatFloat(QStringLiteral("0.00"), SecilenTutar()));
}

// Clears codes, note number and list and sets today's date; branch, series and print box keep
// their values.
void TfrmSiparisBirlestirme::sifirla()
{
    edtSiparisNo->clear();
    edtCariKodu->clear();
    edtIrsaliyeNo->clear();
    edtTarih->setDate(ctx_.clock().now().date());
    listeyiKapat();
    cari_ = db::RowSet();
    edtCariKodu->setFocus();
}

void TfrmSiparisBirlestirme::btnIrsaliyeOlusturClick()
{
    const QList<int> secili = grdMusteriSiparisView->selectedRows();
    // An open but empty list sends the user back to the order box.
    if (listeAcik_ && satirlar_.isEmpty()) {
        edtSiparisNo->setFocus();
        return;
    }
    const QString cari = edtCariKodu->text().trimmed();
    if (cari.isEmpty()) {
        edtCariKodu->setFocus();
        return;
    }
    // A typed note number must be exactly 15 characters; an empty box leaves numbering to
    // IrsaliyeOlustur.
    if (!edtIrsaliyeNo->text().isEmpty() && edtIrsaliyeNo->text().size() != 15) {
        edtIrsaliyeNo->setFocus();
        return;
    }
    if (!listeAcik_ || secili.isEmpty()) {
        ctx_.MesajGoster(QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."), util::mtDikkat);
        return;
    }
    double teslimEdilecek = 0;
    // Negative amounts to deliver count as zero, so only positive quantities pass the check.
    for (int row : secili)
        teslimEdilecek += std::max(0.0, grdMusteriSiparisView->value(row, QStringLiteral("KESILECEKMIK")).toDouble());
    if (teslimEdilecek <= kPay) {
        ctx_.MesajGoster(QStringLiteral("Teslim edilecek stok bulunamadı......"), util::mtDikkat);
        return;
    }
    if (!ctx_.SorguGoster(QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz")))
        return;

    // the customer check of the box as it is now (its condition flag and salesman go on the note)
    if (cari_.isEmpty() || cari_.value(0, QStringLiteral("CARI_KOD")).toString().compare(cari, Qt::CaseInsensitive) != 0) {
        db::Query q(anaOturum(), QString::fromUtf8(sql::orders::qryCari));
        q.bind(QStringLiteral("CARI_KOD"), cari);
        cari_ = q.open();
    }

    IrsaliyeIstegi istek;
    istek.cariKodu = cari;
    istek.subeKodu = cmbSubeKodu->currentText().toInt();
    istek.irsaliyeNo = edtIrsaliyeNo->text();
    istek.seri = edtSeriNo->text();
    istek.tarih = edtTarih->date();
    if (!cari_.isEmpty()) {
        istek.isKosul = db::RowSet::toBool(cari_.value(0, QStringLiteral("ISKOSUL")));
        istek.plasiyerKodu = cari_.value(0, QStringLiteral("PLASIYER_KODU")).toString();
    }
    // Takes up to 14 columns of the first extra-description row.
    if (!ekAciklama_.isEmpty())
        for (int c = 0; c < 14 && c < ekAciklama_.columnCount(); ++c)
            istek.ekAciklamalar << ekAciklama_.value(0, c).toString();
    istek.bakiyeIslemleri = listeBakiyeden_;
    // Selected view rows are read from satirlar_ by the same numbers.
    for (int row : secili)
        istek.satirlar.push_back(BirlestirmeSatiri::oku(satirlar_, row));

    const bool basim = chkBasim->isChecked();
    const bool ozel = ctx_.Properties().IrsaliyeOzelBasim;
    IrsaliyeBaskisi bas;
    // Custom printing goes through KontrolFisiBas on the other connection and prints nothing when
    // that connection can't open; otherwise the kernel's printer prints the note.
    if (basim)
        bas = [this, cari, ozel](erp::IKernel& kernel, erp::ISirket& sirket, const QString& no) {
            if (ozel) {
                if (!ctx_.DataListeModul()->NetsisBaglantisiAc())
                    return;
                KontrolFisiBas(ctx_, *ctx_.DataListeModul()->dbNetsis, no, cari);
            } else {
                kernel.YeniYazici(sirket)->Yazdir(erp::BelgeTipi::Irsaliye, cari, no);
            }
        };
    QString baslikNo;
    try {
        // A set belgeBaskisi replaces the default ErpBelgeBaskisi, and adimKancasi receives the
        // step names.
        IrsaliyeOlustur(ctx_, anaOturum(), istek, belgeBaskisi ? belgeBaskisi : ErpBelgeBaskisi(ctx_), bas, adimKancasi,
                        &baslikNo);
    } catch (...) {
        edtIrsaliyeNo->setText(baslikNo);
        sifirla();
        throw;
    }
    // After success the window is cleared for the next note.
    sifirla();
}

// With a customer code, ticks or clears the balance box and loads lines only when the customer is
// found; then shows the window modally.
void SiparisBirlestirmeAc(AppContext& ctx, QWidget* parent, const QString& cariKodu, bool bakiyeIslemleri)
{
    TfrmSiparisBirlestirme frm(ctx, parent);
    frm.FormShow();
    if (!cariKodu.isEmpty()) {
        frm.chkBakiyeIslem->setChecked(bakiyeIslemleri);
        frm.edtCariKodu->setText(cariKodu);
        if (frm.edtCariKoduExit())
            frm.btnStokGetirClick();
    }
    frm.exec();
}

} // namespace orders
