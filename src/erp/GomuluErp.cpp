/*
 * Implements the ERP interface on the session's own SQLite connection, so every read and write
 * joins the caller's transaction. The kernel checks company, user and branch before handing out a
 * company, caches stock cards and gives documents, queries and printers one shared Veri. A
 * document builds its header and lines in memory, draws numbers from a counter table and writes
 * everything in one savepoint on Kaydet; KaydiGeriAl deletes it again. Each object checks the
 * company's open flag first, and the condition steps must run in order: KosulHazirla, KosulUygula,
 * then KosulluKalem.
 */
#include "erp/GomuluErp.h"

#include "core/util/Base64.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Session.h"
#include "db/SqliteBackend.h"

#include <QHash>
#include <cmath>
#include <optional>

namespace erp {

namespace {

// Picks the most specific text: a DbError's message, an ErpHatasi's QString (kept as is rather
// than round-tripped through what()), else what() read as UTF-8. Kaydet uses it to rethrow any
// failure as ErpHatasi with the original wording.
QString hataMetni(const std::exception& e)
{
    if (auto* d = dynamic_cast<const db::DbError*>(&e))
        return d->message();
    if (auto* h = dynamic_cast<const ErpHatasi*>(&e))
        return h->mesaj();
    return QString::fromUtf8(e.what());
}

// The tables and codes of one document kind.
struct Tablolar {
    const char* baslik;   // header table
    const char* satir;    // line table
    // "6" for orders and "3" for dispatch notes; written to FTIRSIP in headers, STHAR_FTIRSIP in
    // lines and FKOD in the extra-text table.
    const char* ftirsip;  // kind code in the tables
};

// Only Siparis picks the order tables; any other kind, which here means Irsaliye, gets the
// dispatch-note and stock-movement tables.
Tablolar tablolar(BelgeTipi t)
{
    return t == BelgeTipi::Siparis ? Tablolar{"TBLSIPAMAS", "TBLSIPATRA", "6"} : Tablolar{"TBLFATUIRS", "TBLSTHAR", "3"};
}

class GomuluKernelImpl;

// Native statements on the session's SQLite connection (they join its transaction).
class Veri {
public:
    explicit Veri(db::Session& s) : oturum_(s) {}
    // Every statement goes through here, so a session on any other backend fails each ERP call
    // with ErpHatasi instead of reaching the database.
    db::SqliteBackend& b()
    {
        auto* sb = dynamic_cast<db::SqliteBackend*>(&oturum_.backend());
        if (!sb)
            throw ErpHatasi(QStringLiteral("Gömülü ERP yalnızca referans veritabanında çalışır"));
        return *sb;
    }
    // DbError is turned into ErpHatasi so callers of the ERP only ever catch one exception type.
    db::RowSet sec(const QString& sql, const std::vector<QVariant>& args = {})
    {
        try {
            return b().nativeSelect(sql, args);
        } catch (const db::DbError& e) {
            throw ErpHatasi(e.message());
        }
    }
    // Returns nativeExec's count; teslimEt treats it as the number of rows the update changed.
    qint64 yap(const QString& sql, const std::vector<QVariant>& args = {})
    {
        try {
            return b().nativeExec(sql, args);
        } catch (const db::DbError& e) {
            throw ErpHatasi(e.message());
        }
    }
    db::Session& oturum() { return oturum_; }

private:
    db::Session& oturum_;
};

// Kapat only clears a flag; every document, query and printer method calls kontrol first, so a
// closed company refuses further work without touching the database.
class GomuluSirket final : public ISirket {
public:
    GomuluSirket(SirketBilgisi b) : bilgi_(std::move(b)) {}
    int SubeKodu() const override { return bilgi_.subeKodu; }
    void Kapat() override { acik_ = false; }
    void kontrol() const
    {
        if (!acik_)
            throw ErpHatasi(QStringLiteral("Şirket kapalı"));
    }
    const SirketBilgisi& bilgi() const { return bilgi_; }

private:
    SirketBilgisi bilgi_;
    bool acik_ = true;
};

// Rejects a company made by another implementation and a closed one, so no document, query or
// printer can be created on either.
GomuluSirket& gomulu(ISirket& s)
{
    auto* g = dynamic_cast<GomuluSirket*>(&s);
    if (!g)
        throw ErpHatasi(QStringLiteral("Şirket bu ERP'ye ait değil"));
    g->kontrol();
    return *g;
}

// kdv comes from KDV_ORANI and fiyat from SATIS_FIAT1 of the stock card.
struct StokKarti {
    QString kod;
    double kdv = 0, fiyat = 0;
};

class GomuluKalem final : public IFatKalem {
public:
    // A new line starts with the card's VAT rate and its price as value A, value C and gross
    // price; value B stays 0, quantity 0 and warehouse 1 until the caller sets them.
    explicit GomuluKalem(const StokKarti& k) : kod_(k.kod), kdv_(k.kdv), a_(k.fiyat), c_(k.fiyat), bf_(k.fiyat) {}
    QString StokKodu() const override { return kod_; }
    void setMiktar(double m) override { miktar_ = m; }
    double Miktar() const override { return miktar_; }
    void setDepoKodu(int d) override { depo_ = d; }
    void setKdvOrani(double o) override { kdv_ = o; }
    // Positions 1..6 map to isk_[0..5]; anything else throws and leaves the line unchanged.
    void setIskonto(int sira, double oran) override
    {
        if (sira < 1 || sira > 6)
            throw ErpHatasi(QStringLiteral("İskonto sırası 1-6 olmalı: %1").arg(sira));
        isk_[sira - 1] = oran;
    }
    void setBrutFiyat(double f) override { bf_ = f; }
    void setAciklama(const QString& n) override { not_ = n; }
    void setProjeKodu(const QString& k) override { proje_ = k; }
    double DegerA() const override { return a_; }
    void setDegerA(double v) override { a_ = v; }
    double DegerB() const override { return b_; }
    void setDegerB(double v) override { b_ = v; }
    double DegerC() const override { return c_; }
    void setDegerC(double v) override { c_ = v; }
    int OdemeGunu() const override { return odemeGunu_; }
    void setOdemeGunu(int g) override { odemeGunu_ = g; }
    QDate VadeTarihi() const override { return vade_; }
    void setVadeTarihi(const QDate& d) override { vade_ = d; }
    void setNetFiyat(double f) override { nf_ = f; }
    void setSiparisBaglantisi(const QString& no, int sira) override
    {
        sipNo_ = no;
        sipSira_ = sira;
    }

    // An explicitly set net price wins, even 0, because nf_ is optional; otherwise each discount
    // is applied in turn on the gross price, e.g. gross 100 with discounts 10 and 5 gives 100 ×
    // 0.90 × 0.95 = 85.5.
    double netFiyat() const
    {
        if (nf_)
            return *nf_;
        double n = bf_;
        for (double i : isk_)
            n *= 1 - i / 100;
        return n;
    }

    // Fields are public because GomuluBelge reads and writes them directly when applying
    // conditions, checking and writing.
    QString kod_;
    double miktar_ = 0, kdv_ = 0, a_ = 0, b_ = 0, c_ = 0, bf_ = 0;
    double isk_[6] = {0, 0, 0, 0, 0, 0};
    // Warehouse 1 is the default; with stock control on, denetle accepts only 1 to 3.
    int depo_ = 1, odemeGunu_ = 0;
    QDate vade_;
    QString not_, proje_;
    std::optional<double> nf_;
    QString sipNo_; // the order line a dispatch-note line delivers
    int sipSira_ = 0;
};

class GomuluBaslik final : public IBelgeBaslik {
public:
    void setBelgeNo(const QString& no) override { no_ = no; }
    // Before Kaydet this is the number the caller set; after it the saved number; KaydiGeriAl
    // clears kayitNo_ so it falls back to the set number.
    QString BelgeNo() const override { return kayitNo_.isEmpty() ? no_ : kayitNo_; }
    void setCariKodu(const QString& k) override { cari_ = k; }
    void setTarih(const QDate& d) override { tarih_ = d; }
    void setFiyatTarihi(const QDate& d) override { fiyatTarihi_ = d; }
    void setKurTarihi(const QDate& d) override { kurTarihi_ = d; }
    void setTeslimTarihi(const QDate& d) override { teslimTarihi_ = d; }
    void setVadeBazTarihi(const QDate& d) override { vadeBaz_ = d; }
    void setKdvDahil(bool d) override { kdvDahil_ = d; }
    void setPlasiyerKodu(const QString& k) override { plasiyer_ = k; }
    void setSiparisReferansi(const QString& r) override { referans_ = r; }
    void setEkAciklama(int sira, const QString& metin) override
    {
        if (sira < 1 || sira > 14)
            throw ErpHatasi(QStringLiteral("Ek açıklama sırası 1-14 olmalı: %1").arg(sira));
        acik_[sira - 1] = metin;
    }
    void setNakliyeTutari(double t) override { nakliye_ = t; }
    // An empty string is accepted and clears the mark; two or more characters throw.
    void setIsaret(const QString& h) override
    {
        if (h.size() > 1)
            throw ErpHatasi(QStringLiteral("İşaret tek harf olmalı: %1").arg(h));
        isaret_ = h;
    }
    void setProjeKodu(const QString& k) override { proje_ = k; }

    QString no_, kayitNo_, cari_, plasiyer_, referans_, isaret_, proje_;
    QDate tarih_, fiyatTarihi_, kurTarihi_, teslimTarihi_, vadeBaz_;
    bool kdvDahil_ = false;
    double nakliye_ = 0;
    // Index 0..13 holds ACIK1..ACIK14; unset texts stay empty and are still written.
    QString acik_[14];
};

// ---- the kernel ------------------------------------------------------------------------------

class GomuluKernelImpl final : public IKernel {
public:
    GomuluKernelImpl(db::Session& s, BelgeBaskisi baski) : veri_(s), baski_(std::move(baski)) {}

    std::unique_ptr<ISirket> SirketAc(const SirketBilgisi& b) override;
    std::unique_ptr<IBelge> YeniBelge(ISirket& sirket, BelgeTipi tipi) override;
    std::unique_ptr<ISorgu> YeniSorgu(ISirket& sirket) override;
    std::unique_ptr<IYazici> YeniYazici(ISirket& sirket) override;
    // Always true: all writes go through the session's connection, so the caller's rollback also
    // undoes saved documents.
    bool IslemeKatilir() const override { return true; }

    Veri& veri() { return veri_; }
    const BelgeBaskisi& baski() const { return baski_; }

    // Stock cards read once per run.
    const StokKarti& stokKarti(const QString& kod)
    {
        const auto it = stok_.constFind(kod);
        if (it != stok_.constEnd())
            return *it;
        // On a cache miss the card is read; an unknown code throws and nothing is cached, so a
        // later call asks the database again.
        const db::RowSet r = veri_.sec(QStringLiteral("SELECT STOK_KODU, KDV_ORANI, SATIS_FIAT1 FROM TBLSTSABIT"
                                                      " WHERE STOK_KODU = ?"),
                                       {kod});
        if (r.isEmpty())
            throw ErpHatasi(QStringLiteral("Stok kartı bulunamadı: %1").arg(kod));
        StokKarti k{kod, r.value(0, 1).toDouble(), r.value(0, 2).toDouble()};
        return *stok_.insert(kod, k);
    }

private:
    Veri veri_;
    BelgeBaskisi baski_;
    // Lives as long as the kernel, so card changes made during a run are not seen by later lines.
    QHash<QString, StokKarti> stok_;
};

// ---- the document --------------------------------------------------------------------------

class GomuluBelge final : public IBelge {
public:
    // Keeps references to the kernel and company, which must outlive the document.
    GomuluBelge(GomuluKernelImpl& k, GomuluSirket& s, BelgeTipi t) : k_(k), s_(s), tipi_(t) {}

    BelgeTipi Tipi() const override { return tipi_; }

    QString SonrakiNumara(const QString& seri) override
    {
        s_.kontrol();
        // The series must be exactly one letter; it is upper-cased so lower and upper case share
        // one counter.
        if (seri.size() != 1 || !seri.at(0).isLetter())
            throw ErpHatasi(QStringLiteral("Seri tek harf olmalı: '%1'").arg(seri));
        const QString harf = seri.toUpper();
        const Tablolar t = tablolar(tipi_);
        const std::vector<QVariant> anahtar{s_.SubeKodu(), QString::fromLatin1(t.ftirsip), harf};
        // Creates the series counter at 0 the first time this branch, kind and letter are used; an
        // existing row is left alone.
        k_.veri().yap(QStringLiteral("INSERT OR IGNORE INTO TBLERPNUMARA (SUBE_KODU, FTIRSIP, SERI, SON_NO)"
                                     " VALUES (?, ?, ?, 0)"),
                      anahtar);
        // One statement: the counter moves past every number already used in the series, so two
        // transfers at once never get the same number and a typed number is never given again.
        const db::RowSet r = k_.veri().sec(
            QStringLiteral("UPDATE TBLERPNUMARA SET SON_NO = MAX(SON_NO, IFNULL((SELECT CAST(SUBSTR(MAX(FATIRS_NO), 2)"
                           " AS INTEGER) FROM %1 WHERE SUBE_KODU = ?4 AND FTIRSIP = ?5 AND FATIRS_NO BETWEEN ?6 AND ?7"
                           " AND LENGTH(FATIRS_NO) = 15), 0)) + 1"
                           " WHERE SUBE_KODU = ?1 AND FTIRSIP = ?2 AND SERI = ?3 RETURNING SON_NO")
                .arg(QLatin1String(t.baslik)),
            {s_.SubeKodu(), QString::fromLatin1(t.ftirsip), harf, s_.SubeKodu(), QString::fromLatin1(t.ftirsip),
             harf + QString(14, QLatin1Char('0')), harf + QString(14, QLatin1Char('9'))});
        // The update raises the counter to the highest saved 15-character number in the series,
        // letter stripped, then adds one: counter 5 with A00000000000012 already saved gives
        // MAX(5, 12) + 1 = 13. No returned row reads as 0.
        const qint64 no = r.isEmpty() ? 0 : r.value(0, 0).toLongLong();
        // Zero means the counter row was not found; above fourteen nines the number would no
        // longer fit in 14 digits.
        if (no <= 0 || no > 99999999999999LL)
            throw ErpHatasi(QStringLiteral("%1 serisinde numara kalmadı").arg(harf));
        // Pads to 14 digits after the letter: 13 becomes A00000000000013, the 15 characters
        // denetle demands.
        return harf + QStringLiteral("%1").arg(no, 14, 10, QLatin1Char('0'));
    }

    IBelgeBaslik& Baslik() override { return baslik_; }

    // An unknown stock code throws before anything is appended. The returned reference stays valid
    // as lines are added because the vector holds pointers, not the lines themselves.
    IFatKalem& YeniKalem(const QString& stokKodu) override
    {
        s_.kontrol();
        kalemler_.push_back(std::make_unique<GomuluKalem>(k_.stokKarti(stokKodu)));
        return *kalemler_.back();
    }

    // 0-based and bounds-checked; an out-of-range index throws instead of reading past the vector.
    IFatKalem& Kalem(int index) override
    {
        if (index < 0 || index >= int(kalemler_.size()))
            throw ErpHatasi(QStringLiteral("Kalem bulunamadı: %1").arg(index));
        return *kalemler_[size_t(index)];
    }

    // Overwrites the line's payment days and due date with the document-level results of
    // KosulUygula, replacing whatever the caller set; calling it before KosulUygula throws.
    IFatKalem& KosulluKalem(int index) override
    {
        if (!kosulUygulandi_)
            throw ErpHatasi(QStringLiteral("Koşullar uygulanmadan koşullu kalem alınamaz"));
        auto& k = static_cast<GomuluKalem&>(Kalem(index));
        k.odemeGunu_ = odemeGunu_;
        k.vade_ = vade_;
        return k;
    }

    int KalemSayisi() const override { return int(kalemler_.size()); }

    // Needs the customer code already set on the header; a customer without a condition code
    // yields an empty code, not an error.
    void KosulHazirla() override
    {
        s_.kontrol();
        if (baslik_.cari_.isEmpty())
            throw ErpHatasi(QStringLiteral("Koşul için cari kodu verilmeli"));
        const db::RowSet r = k_.veri().sec(QStringLiteral("SELECT IFNULL(KOSUL_KODU, '') FROM TBLCASABIT WHERE CARI_KOD = ?"),
                                           {baslik_.cari_});
        if (r.isEmpty())
            throw ErpHatasi(QStringLiteral("Cari kart bulunamadı: %1").arg(baslik_.cari_));
        kosulKodu_ = r.value(0, 0).toString();
        kosulHazir_ = true;
    }

    void KosulUygula() override
    {
        s_.kontrol();
        if (!kosulHazir_)
            throw ErpHatasi(QStringLiteral("Koşul hazırlanmadan uygulanamaz"));
        // Reset first so a customer without a condition code ends with 0 payment days instead of a
        // previous result.
        odemeGunu_ = 0;
        if (!kosulKodu_.isEmpty()) {
            const db::RowSet r = k_.veri().sec(QStringLiteral("SELECT IFNULL(ODEME_GUNU, 0) FROM TB_KOSUL WHERE KOSUL_KODU = ?"),
                                               {kosulKodu_});
            if (r.isEmpty())
                throw ErpHatasi(QStringLiteral("Koşul bulunamadı: %1").arg(kosulKodu_));
            odemeGunu_ = r.value(0, 0).toInt();
        }
        // The due date counts from the payment base date, or the document date when no base is
        // set; with neither, it stays invalid. Dates set after this call do not change it, e.g. a
        // base date plus a 30-day condition is fixed at that moment.
        const QDate baz = baslik_.vadeBaz_.isValid() ? baslik_.vadeBaz_ : baslik_.tarih_;
        vade_ = baz.isValid() ? baz.addDays(odemeGunu_) : QDate();
        kosulUygulandi_ = true;
    }

    void setStokKontrolu(bool acik) override { stokKontrolu_ = acik; }
    void setKosulsuz(bool k) override { kosulsuz_ = k; }

    void Kaydet() override;
    void KaydiGeriAl() override;

private:
    void denetle();
    void yaz();
    void teslimEt(const GomuluKalem& k);
    void teslimGeriAl();

    GomuluKernelImpl& k_;
    GomuluSirket& s_;
    BelgeTipi tipi_;
    GomuluBaslik baslik_;
    std::vector<std::unique_ptr<GomuluKalem>> kalemler_;
    // Stock control starts on; kayitli_ makes a second Kaydet fail and lets KaydiGeriAl know there
    // is something to remove.
    bool stokKontrolu_ = true, kosulsuz_ = false, kosulHazir_ = false, kosulUygulandi_ = false, kayitli_ = false;
    // Results of the two condition steps, shared by KosulluKalem and the header written in yaz.
    QString kosulKodu_;
    int odemeGunu_ = 0;
    QDate vade_;
};

// Checks header number length, customer, date and presence of lines before any database read, then
// whether the customer exists and whether the number is already used in this branch and kind.
void GomuluBelge::denetle()
{
    const QString no = baslik_.no_;
    if (no.size() != 15)
        throw ErpHatasi(QStringLiteral("Belge numarası 15 karakter olmalı: '%1'").arg(no));
    if (baslik_.cari_.isEmpty())
        throw ErpHatasi(QStringLiteral("Cari kodu boş olamaz"));
    if (!baslik_.tarih_.isValid())
        throw ErpHatasi(QStringLiteral("Belge tarihi verilmeli"));
    if (kalemler_.empty())
        throw ErpHatasi(QStringLiteral("Belgede kalem yok"));
    if (k_.veri().sec(QStringLiteral("SELECT 1 FROM TBLCASABIT WHERE CARI_KOD = ?"), {baslik_.cari_}).isEmpty())
        throw ErpHatasi(QStringLiteral("Cari kart bulunamadı: %1").arg(baslik_.cari_));
    const Tablolar t = tablolar(tipi_);
    if (!k_.veri()
             .sec(QStringLiteral("SELECT 1 FROM %1 WHERE SUBE_KODU = ? AND FTIRSIP = ? AND FATIRS_NO = ?")
                      .arg(QLatin1String(t.baslik)),
                  {s_.SubeKodu(), QString::fromLatin1(t.ftirsip), no})
             .isEmpty())
        throw ErpHatasi(QStringLiteral("Belge numarası daha önce kullanılmış: %1").arg(no));
    // A positive quantity is required on every line even with stock control off; only the
    // warehouse and balance checks are skipped.
    for (const auto& k : kalemler_) {
        if (k->miktar_ <= 0)
            throw ErpHatasi(QStringLiteral("Miktar sıfırdan büyük olmalı: %1").arg(k->kod_));
        if (!stokKontrolu_)
            continue;
        if (k->depo_ < 1 || k->depo_ > 3)
            throw ErpHatasi(QStringLiteral("Depo bulunamadı: %1").arg(k->depo_));
        // Reads the column DEPO1, DEPO2 or DEPO3 of the balance view for the line's warehouse; a
        // stock with no row there counts as 0 available, so any positive quantity is refused.
        const db::RowSet r = k_.veri().sec(QStringLiteral("SELECT DEPO%1 FROM QOR_VW_STOKBAKIYE WHERE STOK_KODU = ?").arg(k->depo_),
                                           {k->kod_});
        const double var = r.isEmpty() ? 0 : r.value(0, 0).toDouble();
        if (k->miktar_ > var)
            throw ErpHatasi(QStringLiteral("Yetersiz stok: %1 (depo %2, mevcut %3)").arg(k->kod_).arg(k->depo_).arg(var));
    }
}

void GomuluBelge::yaz()
{
    const Tablolar t = tablolar(tipi_);
    const bool siparis = tipi_ == BelgeTipi::Siparis;
    Veri& v = k_.veri();
    // A conditionless document writes no condition code, 0 payment days and no due date on the
    // header, and the lines get the empty code too.
    const QString kosul = kosulsuz_ ? QString() : kosulKodu_;
    const int odemeGunu = kosulsuz_ ? 0 : odemeGunu_;
    const QVariant vade = kosulsuz_ || !vade_.isValid() ? QVariant() : QVariant(vade_);
    auto tarih = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };

    // Gross is gross price × quantity and net is net price × quantity. VAT is extracted when
    // prices include it, e.g. 118 at 18% gives 118 × 18 / 118 = 18, and added on top otherwise,
    // e.g. 100 at 18% gives 18.
    double brut = 0, net = 0, kdv = 0;
    for (const auto& k : kalemler_) {
        const double tutar = k->netFiyat() * k->miktar_;
        brut += k->bf_ * k->miktar_;
        net += tutar;
        kdv += baslik_.kdvDahil_ ? tutar * k->kdv_ / (100 + k->kdv_) : tutar * k->kdv_ / 100;
    }
    // With VAT included the net already holds it, so only transport is added; otherwise VAT and
    // transport are both added.
    const double genel = (baslik_.kdvDahil_ ? net : net + kdv) + baslik_.nakliye_;
    const QString kullanici = s_.bilgi().erpKullanici;
    // The save timestamp comes from the backend's clock, not the local machine.
    const QDateTime simdi = k_.veri().b().now();

    // Totals are rounded to two decimals and the discount total is gross minus net; the order
    // reference goes to ACIKLAMA and the VAT-included flag is stored as E or H.
    v.yap(QStringLiteral("INSERT INTO %1 (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, FIYAT_TARIHI, KUR_TARIHI,"
                         " TESLIM_TARIHI, VADE_BAZ_TARIHI, TIPI, ACIKLAMA, BRUTTUTAR, SAT_ISKT, KDV, GENELTOPLAM,"
                         " PLA_KODU, PROJE_KODU, KOSULKODU, ODEMEGUNU, ODEMETARIHI, KDV_DAHILMI, NAKLIYE_TUTARI, ISARET,"
                         " KAYITYAPANKUL, KAYITTARIHI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 2, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                         " ?, ?, ?, ?, ?, ?)")
              .arg(QLatin1String(t.baslik)),
          {s_.SubeKodu(), QString::fromLatin1(t.ftirsip), baslik_.no_, baslik_.cari_, tarih(baslik_.tarih_),
           tarih(baslik_.fiyatTarihi_), tarih(baslik_.kurTarihi_), tarih(baslik_.teslimTarihi_), tarih(baslik_.vadeBaz_),
           baslik_.referans_, std::round(brut * 100) / 100, std::round((brut - net) * 100) / 100,
           std::round(kdv * 100) / 100, std::round(genel * 100) / 100, baslik_.plasiyer_, baslik_.proje_, kosul,
           odemeGunu, vade, QString::fromLatin1(baslik_.kdvDahil_ ? "E" : "H"), baslik_.nakliye_, baslik_.isaret_,
           kullanici, simdi});

    const QString satirSql = siparis
        ? QStringLiteral("INSERT INTO TBLSIPATRA (SUBE_KODU, DEPO_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR,"
                         " STOK_KODU, STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_TARIH, STHAR_TESTAR, STHAR_GCMIK, STHAR_GCMIK2,"
                         " STHAR_BF, STHAR_NF, STHAR_KDV, STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4,"
                         " STRA_SATISK5, STRA_SATISK6, STRA_SIPKONT, EKALAN1, VADE_TARIHI, STHAR_ODEGUN, KOSULKODU,"
                         " PLASIYER_KODU, LISTE_FIATI, KAYIT_FIATI, CARI_FIATI, PROJE_KODU)"
                         " VALUES (?, ?, ?, '6', 'C', 'H', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                         " ?, ?, ?, ?, ?)")
        : QStringLiteral("INSERT INTO TBLSTHAR (SUBE_KODU, DEPO_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_HTUR,"
                         " STOK_KODU, STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_TARIH, STHAR_TESTAR, STHAR_GCMIK, STHAR_GCMIK2,"
                         " STHAR_BF, STHAR_NF, STHAR_KDV, STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4,"
                         " STRA_SATISK5, STRA_SATISK6, SIRA, EKALAN, VADE_TARIHI, STHAR_ODEGUN, S_YEDEK2,"
                         " PLASIYER_KODU, LISTE_FIATI, KAYIT_FIATI, CARI_FIATI, PROJE_KODU, STHAR_SIPNUM, STRA_SIPKONT,"
                         " STHAR_BGTIP)"
                         " VALUES (?, ?, ?, '3', 'C', 'H', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                         " ?, ?, ?, ?, ?, ?, ?, 'I')");
    // Lines are numbered from 1 in the order they were added; orders store the number in
    // STRA_SIPKONT, which is what teslimEt matches a note line's order line number against.
    int sira = 0;
    for (const auto& k : kalemler_) {
        ++sira;
        // the line's own terms: those of the conditions (KosulluKalem) or what the caller set
        std::vector<QVariant> degerler{s_.SubeKodu(), k->depo_, baslik_.no_, k->kod_, baslik_.cari_, baslik_.cari_,
                                       tarih(baslik_.tarih_), tarih(baslik_.teslimTarihi_), k->miktar_, k->miktar_, k->bf_,
                                       k->netFiyat(), k->kdv_, k->isk_[0] / 100000.0, k->isk_[1], k->isk_[2], k->isk_[3],
                                       k->isk_[4], k->isk_[5], sira, k->not_,
                                       k->vade_.isValid() ? QVariant(k->vade_) : QVariant(), k->odemeGunu_, kosul,
                                       baslik_.plasiyer_, k->a_, k->b_, k->c_, k->proje_};
        // A dispatch-note line carries the order number and order line number it delivers; an
        // order line has no such columns.
        if (!siparis) {
            degerler.push_back(k->sipNo_);
            degerler.push_back(k->sipSira_);
        }
        // The first discount is stored divided by 100000 while the other five are stored as given;
        // oku multiplies the first back when reading.
        v.yap(satirSql, degerler);
        // Delivery runs right after each linked note line is inserted, so a refused delivery
        // throws out of yaz and Kaydet's savepoint removes the header and the lines already
        // written.
        if (!siparis && !k->sipNo_.isEmpty())
            teslimEt(*k);
    }

    // One extra-text row per document, all 14 texts included, empty ones too.
    v.yap(QStringLiteral("INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK1, ACIK2, ACIK3, ACIK4, ACIK5,"
                         " ACIK6, ACIK7, ACIK8, ACIK9, ACIK10, ACIK11, ACIK12, ACIK13, ACIK14)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {s_.SubeKodu(), QString::fromLatin1(t.ftirsip), baslik_.no_, baslik_.cari_, baslik_.acik_[0], baslik_.acik_[1],
           baslik_.acik_[2], baslik_.acik_[3], baslik_.acik_[4], baslik_.acik_[5], baslik_.acik_[6], baslik_.acik_[7],
           baslik_.acik_[8], baslik_.acik_[9], baslik_.acik_[10], baslik_.acik_[11], baslik_.acik_[12],
           baslik_.acik_[13]});
}

// A dispatch-note line that names an order line delivers it: the quantity is added to the order line's
// delivered quantity, which closes the line when nothing remains. A line already closed, of another
// customer or stock, or with less remaining than the quantity is refused: so one open line can never
// be delivered twice, even by two notes built at once (the update runs in the saving transaction).
void GomuluBelge::teslimEt(const GomuluKalem& k)
{
    // FIRMA_DOVTUT holds the delivered quantity. Ordered 10 with 6 delivered and a note of 4:
    // remaining 4 ≥ 4, delivered becomes 10 and 10 − 10 ≤ 0.000001 closes the line with K. A note
    // of 5 matches no row and is refused.
    const qint64 n = k_.veri().yap(
        QStringLiteral("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = FIRMA_DOVTUT + ?1,"
                       " STHAR_HTUR = CASE WHEN STHAR_GCMIK - (FIRMA_DOVTUT + ?1) <= 0.000001 THEN 'K' ELSE STHAR_HTUR END"
                       " WHERE STHAR_FTIRSIP = '6' AND FISNO = ?2 AND STRA_SIPKONT = ?3 AND SUBE_KODU = ?4"
                       " AND STOK_KODU = ?5 AND STHAR_CARIKOD = ?6 AND STHAR_HTUR = 'H'"
                       " AND STHAR_GCMIK - FIRMA_DOVTUT >= ?1 - 0.000001"),
        {k.miktar_, k.sipNo_, k.sipSira_, s_.SubeKodu(), k.kod_, baslik_.cari_});
    // Zero rows means the line is closed, belongs to another customer or stock, or has too little
    // left; more than one matching row is refused as well.
    if (n != 1)
        throw ErpHatasi(QStringLiteral("Sipariş satırı açık değil veya kalan miktarı yetersiz: %1 / %2 (%3)")
                            .arg(k.sipNo_)
                            .arg(k.sipSira_)
                            .arg(k.kod_));
}

// Gives the order lines back what a removed dispatch note had delivered.
void GomuluBelge::teslimGeriAl()
{
    // Only lines linked to an order are handled; delivered quantity never drops below 0 and the
    // order line is reopened to H whatever its state was.
    for (const auto& k : kalemler_) {
        if (k->sipNo_.isEmpty())
            continue;
        k_.veri().yap(QStringLiteral("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = MAX(0, FIRMA_DOVTUT - ?1), STHAR_HTUR = 'H'"
                                     " WHERE STHAR_FTIRSIP = '6' AND FISNO = ?2 AND STRA_SIPKONT = ?3 AND SUBE_KODU = ?4"
                                     " AND STOK_KODU = ?5"),
                      {k->miktar_, k->sipNo_, k->sipSira_, s_.SubeKodu(), k->kod_});
    }
}

void GomuluBelge::Kaydet()
{
    s_.kontrol();
    // A saved document cannot be saved again; KaydiGeriAl must run first.
    if (kayitli_)
        throw ErpHatasi(QStringLiteral("Belge zaten kaydedildi: %1").arg(baslik_.kayitNo_));
    Veri& v = k_.veri();
    // The whole document or nothing, inside the caller's transaction or on its own.
    v.yap(QStringLiteral("SAVEPOINT erp_belge"));
    try {
        denetle();
        yaz();
        v.yap(QStringLiteral("RELEASE erp_belge"));
    } catch (const std::exception& e) {
        // The message is taken before rolling back so a failure during rollback cannot replace the
        // original error.
        const QString mesaj = hataMetni(e);
        try {
            // ROLLBACK TO leaves the savepoint open, so RELEASE is still needed to close it;
            // errors here are swallowed in favour of the first one.
            v.yap(QStringLiteral("ROLLBACK TO erp_belge"));
            v.yap(QStringLiteral("RELEASE erp_belge"));
        } catch (const std::exception&) {
        }
        throw ErpHatasi(mesaj);
    }
    // Set only after success, so a failed save can be retried with corrected values.
    kayitli_ = true;
    baslik_.kayitNo_ = baslik_.no_;
}

// Does nothing when the document is not saved. Order deliveries are given back first, from the
// in-memory lines, then lines, extra texts and header are deleted under the saved number.
void GomuluBelge::KaydiGeriAl()
{
    if (!kayitli_)
        return;
    const Tablolar t = tablolar(tipi_);
    Veri& v = k_.veri();
    const QString no = baslik_.kayitNo_;
    const QString kod = QString::fromLatin1(t.ftirsip);
    if (tipi_ == BelgeTipi::Irsaliye)
        teslimGeriAl();
    v.yap(QStringLiteral("DELETE FROM %1 WHERE SUBE_KODU = ? AND STHAR_FTIRSIP = ? AND FISNO = ?").arg(QLatin1String(t.satir)),
          {s_.SubeKodu(), kod, no});
    v.yap(QStringLiteral("DELETE FROM TBLFATUEK WHERE SUBE_KODU = ? AND FKOD = ? AND FATIRSNO = ?"), {s_.SubeKodu(), kod, no});
    v.yap(QStringLiteral("DELETE FROM %1 WHERE SUBE_KODU = ? AND FTIRSIP = ? AND FATIRS_NO = ?").arg(QLatin1String(t.baslik)),
          {s_.SubeKodu(), kod, no});
    kayitli_ = false;
    baslik_.kayitNo_.clear();
}

// ---- query and printer ------------------------------------------------------------------------

class GomuluSorgu final : public ISorgu {
public:
    // Runs the caller's SQL through db::Query on the session rather than the native backend; the
    // whole result is kept but Alan reads only the first row.
    GomuluSorgu(db::Session& s, GomuluSirket& sirket) : oturum_(s), sirket_(sirket) {}
    void Ac(const QString& select) override
    {
        sirket_.kontrol();
        try {
            db::Query q(oturum_, select);
            rs_ = q.open();
        } catch (const db::DbError& e) {
            throw ErpHatasi(e.message());
        }
    }
    bool Bos() const override { return rs_.isEmpty(); }
    QString Alan(const QString& ad) const override
    {
        // A column name missing from the result throws even when there are no rows; an empty
        // result with the column gives an empty string.
        if (!rs_.hasColumn(ad))
            throw ErpHatasi(QStringLiteral("Alan bulunamadı: %1").arg(ad));
        return rs_.isEmpty() ? QString() : rs_.value(0, rs_.columnIndex(ad)).toString();
    }
    void Calistir(const QString& komut) override
    {
        sirket_.kontrol();
        try {
            db::Query q(oturum_, komut);
            q.execute();
        } catch (const db::DbError& e) {
            throw ErpHatasi(e.message());
        }
    }

private:
    db::Session& oturum_;
    GomuluSirket& sirket_;
    db::RowSet rs_;
};

class GomuluYazici final : public IYazici {
public:
    GomuluYazici(GomuluKernelImpl& k, GomuluSirket& s) : k_(k), s_(s) {}

    // Fails when no render callback was given; otherwise the saved document is read back from the
    // tables and passed to it.
    void Yazdir(BelgeTipi tipi, const QString& cariKodu, const QString& belgeNo) override
    {
        s_.kontrol();
        if (!k_.baski())
            throw ErpHatasi(QStringLiteral("Yazıcı tanımlı değil"));
        k_.baski()(oku(tipi, cariKodu, belgeNo));
    }

private:
    BelgeDokumu oku(BelgeTipi tipi, const QString& cari, const QString& no)
    {
        const Tablolar t = tablolar(tipi);
        Veri& v = k_.veri();
        const db::RowSet h = v.sec(
            QStringLiteral("SELECT m.FATIRS_NO, m.CARI_KODU, IFNULL(c.CARI_ISIM, ''), m.PLA_KODU, m.ACIKLAMA, m.TARIH,"
                           " m.TESLIM_TARIHI, m.ODEMETARIHI, m.BRUTTUTAR, m.SAT_ISKT, m.KDV, m.NAKLIYE_TUTARI,"
                           " m.GENELTOPLAM FROM %1 m LEFT JOIN TBLCASABIT c ON c.CARI_KOD = m.CARI_KODU"
                           " WHERE m.SUBE_KODU = ? AND m.FTIRSIP = ? AND m.FATIRS_NO = ?")
                .arg(QLatin1String(t.baslik)),
            {s_.SubeKodu(), QString::fromLatin1(t.ftirsip), no});
        if (h.isEmpty())
            throw ErpHatasi(QStringLiteral("Belge bulunamadı: %1").arg(no));
        // The customer must match the saved header, compared case-insensitively, so a document
        // cannot be printed under another customer.
        if (h.value(0, 1).toString().compare(cari, Qt::CaseInsensitive) != 0)
            throw ErpHatasi(QStringLiteral("Belge %1 bu cariye ait değil: %2").arg(no, cari));
        BelgeDokumu d;
        d.tipi = tipi;
        d.subeKodu = s_.SubeKodu();
        d.belgeNo = h.value(0, 0).toString();
        d.cariKodu = h.value(0, 1).toString();
        d.cariIsim = h.value(0, 2).toString();
        d.plasiyerKodu = h.value(0, 3).toString();
        d.referans = h.value(0, 4).toString();
        // Date columns go through QDateTime and keep only the date part; a null value gives an
        // invalid date.
        d.tarih = h.value(0, 5).toDateTime().date();
        d.teslimTarihi = h.value(0, 6).toDateTime().date();
        d.vadeTarihi = h.value(0, 7).toDateTime().date();
        d.brutTutar = h.value(0, 8).toDouble();
        d.iskonto = h.value(0, 9).toDouble();
        d.kdv = h.value(0, 10).toDouble();
        d.nakliye = h.value(0, 11).toDouble();
        d.genelToplam = h.value(0, 12).toDouble();
        const db::RowSet ek = v.sec(QStringLiteral("SELECT ACIK1, ACIK2, ACIK3, ACIK4, ACIK5, ACIK6, ACIK7, ACIK8, ACIK9,"
                                                   " ACIK10, ACIK11, ACIK12, ACIK13, ACIK14 FROM TBLFATUEK"
                                                   " WHERE SUBE_KODU = ? AND FKOD = ? AND FATIRSNO = ?"),
                                    {s_.SubeKodu(), QString::fromLatin1(t.ftirsip), no});
        // Only non-empty extra texts are kept, in ACIK order; a document with no extra-text row
        // gets none.
        for (int c = 0; !ek.isEmpty() && c < ek.columnCount(); ++c)
            if (!ek.value(0, c).toString().isEmpty())
                d.ekAciklamalar << ek.value(0, c).toString();
        // The first discount is multiplied by 100000 to undo how yaz stores it; the last column is
        // the line note, EKALAN1 for orders and EKALAN for notes, and lines come back in insertion
        // order.
        const db::RowSet l = v.sec(
            QStringLiteral("SELECT t.STOK_KODU, IFNULL(s.STOK_ADI, ''), t.STHAR_GCMIK, t.STHAR_BF, t.STHAR_NF, t.STHAR_KDV,"
                           " t.STHAR_SATISK * 100000, t.STHAR_SATISK2, t.STRA_SATISK3, t.STRA_SATISK4, t.STRA_SATISK5,"
                           " t.STRA_SATISK6, %1 FROM %2 t LEFT JOIN TBLSTSABIT s ON s.STOK_KODU = t.STOK_KODU"
                           " WHERE t.SUBE_KODU = ? AND t.STHAR_FTIRSIP = ? AND t.FISNO = ? ORDER BY t.INCKEYNO")
                .arg(QLatin1String(tipi == BelgeTipi::Siparis ? "t.EKALAN1" : "t.EKALAN"), QLatin1String(t.satir)),
            {s_.SubeKodu(), QString::fromLatin1(t.ftirsip), no});
        for (int r = 0; r < l.rowCount(); ++r) {
            BelgeSatiri s;
            // Printed line numbers restart at 1 in read order, independent of the stored line
            // numbers.
            s.sira = r + 1;
            s.stokKodu = l.value(r, 0).toString();
            s.stokAdi = l.value(r, 1).toString();
            s.miktar = l.value(r, 2).toDouble();
            s.brutFiyat = l.value(r, 3).toDouble();
            s.netFiyat = l.value(r, 4).toDouble();
            s.kdvOrani = l.value(r, 5).toDouble();
            for (int i = 0; i < 6; ++i)
                s.iskonto[i] = std::round(l.value(r, 6 + i).toDouble() * 100) / 100;
            s.aciklama = l.value(r, 12).toString();
            s.tutar = std::round(s.netFiyat * s.miktar * 100) / 100;
            d.satirlar.push_back(s);
        }
        return d;
    }

    GomuluKernelImpl& k_;
    GomuluSirket& s_;
};

// Three checks in turn: the company name must exist in TB_STOKTABLO, the ERP user must be active
// with a matching password, and the branch must have parameters. The database type, user and
// password are not used here.
std::unique_ptr<ISirket> GomuluKernelImpl::SirketAc(const SirketBilgisi& b)
{
    if (b.sirket.isEmpty()
        || veri_.sec(QStringLiteral("SELECT 1 FROM TB_STOKTABLO WHERE SIRKET = ?"), {b.sirket}).isEmpty())
        throw ErpHatasi(QStringLiteral("Şirket bulunamadı: '%1'").arg(b.sirket));
    const db::RowSet u = veri_.sec(QStringLiteral("SELECT NETSISFIFRE FROM tb_plasiyer WHERE NETSISADI = ? AND AKTIF <> 0"),
                                   {b.erpKullanici});
    bool tamam = false;
    // Any active row with that name whose Base64-decoded password equals the given one passes; an
    // empty user name never passes.
    for (int r = 0; !b.erpKullanici.isEmpty() && r < u.rowCount(); ++r)
        tamam = tamam || util::Base64Coz(u.value(r, 0).toString()) == b.erpSifre;
    if (!tamam)
        throw ErpHatasi(QStringLiteral("Netsis kullanıcı adı veya şifresi hatalı: '%1'").arg(b.erpKullanici));
    if (veri_.sec(QStringLiteral("SELECT 1 FROM TBLSFATUPRM WHERE SUBE_KODU = ?"), {b.subeKodu}).isEmpty())
        throw ErpHatasi(QStringLiteral("Şube tanımlı değil: %1").arg(b.subeKodu));
    return std::make_unique<GomuluSirket>(b);
}

// gomulu rejects a foreign or closed company before the document is created.
std::unique_ptr<IBelge> GomuluKernelImpl::YeniBelge(ISirket& sirket, BelgeTipi tipi)
{
    return std::make_unique<GomuluBelge>(*this, gomulu(sirket), tipi);
}

std::unique_ptr<ISorgu> GomuluKernelImpl::YeniSorgu(ISirket& sirket)
{
    return std::make_unique<GomuluSorgu>(veri_.oturum(), gomulu(sirket));
}

std::unique_ptr<IYazici> GomuluKernelImpl::YeniYazici(ISirket& sirket)
{
    return std::make_unique<GomuluYazici>(*this, gomulu(sirket));
}

} // namespace

// Refuses a closed session, then requires at least one ERP parameter row before creating the
// kernel.
std::unique_ptr<IKernel> GomuluKernel(db::Session& oturum, BelgeBaskisi baski)
{
    if (!oturum.isOpen())
        throw ErpHatasi(QStringLiteral("Veritabanı bağlantısı yok"));
    Veri v(oturum);
    db::RowSet r;
    // A failing count, such as a missing table or a non-SQLite backend, is swallowed and leaves r
    // empty, so it is reported as missing parameters.
    try {
        r = v.sec(QStringLiteral("SELECT COUNT(*) FROM TBLSFATUPRM"));
    } catch (const ErpHatasi&) {
    }
    if (r.isEmpty() || r.value(0, 0).toInt() == 0)
        throw ErpHatasi(QStringLiteral("ERP parametreleri bulunamadı (TBLSFATUPRM)"));
    return std::make_unique<GomuluKernelImpl>(oturum, std::move(baski));
}

// The embedded kernel is used only when the session is open and embedded; every other case ends in
// ErpHatasi here.
std::unique_ptr<IKernel> YeniKernel(const KernelAyarlari& a)
{
    if (!a.oturum)
        throw ErpHatasi(QStringLiteral("Veritabanı bağlantısı yok"));
    if (a.oturum->isOpen() && a.oturum->isEmbedded())
        return GomuluKernel(*a.oturum, a.baski);
    // A Windows build puts the automation library's kernel here (ERP.md).
    throw ErpHatasi(QStringLiteral("Bu bilgisayarda NetOpenX kurulu değil"));
}

} // namespace erp
