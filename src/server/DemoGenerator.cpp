/*
 * Fills the reference database with deterministic demo rows through one Generator, whose run()
 * calls its sections in a fixed order: reference lists, settings, salesmen, products, customers,
 * ERP history, B2B orders, user activity, messages and stock balances. Later sections read state
 * left by earlier ones: product and customer vectors, salesman codes, condition rates, and
 * per-warehouse in and out quantities that stockBalances turns into opening balances. Each section
 * forks its own Rng from the seed with a fixed number. A closing REF_SURUM row records version,
 * scale, seed and reference date.
 */
#include "server/DemoData.h"

#include "server/DemoCatalog.h"
#include "server/DemoPersonas.h"
#include "server/DemoPictures.h"
#include "server/DemoStock.h"
#include "server/DemoSupport.h"
#include "server/Schema.h"
#include "server/SqlText.h"
#include "server/TurkishText.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace server {

namespace {

using namespace demo;

// Values written to TB_DOVIZ for EUR and USD. kEuro also divides the price of imported brands into
// DOV_FIAT.
constexpr double kEuro = 35.8612;
constexpr double kDollar = 34.2105;
constexpr int kHistoryDays = 540; // account and stock history: eighteen months

// In-memory record of a written product. It holds indices into the catalog vectors (make and model
// stay -1 for universal parts), sale price and cost, quantities from the sub-category, and the
// equivalence group number (0 when the product stands alone). It also holds the balance each of
// the three warehouses should end with.
struct Product {
    QString code, name, oem;
    int main = 0, sub = 0, brand = 0, make = -1, model = -1;
    double price = 0, cost = 0;
    int minQty = 1, boxQty = 1;
    int muadil = 0;
    std::array<double, 3> target{}; // intended balance per warehouse
};

// Per-customer values drawn once in customers() and reused for invoices, orders and baskets.
// activity is the mean number of invoices per month; payRate is the chance an invoice is paid near
// its due date.
struct Customer {
    QString code, name, salesman, kosul, city, district, phone;
    int vade = 30;
    double activity = 1; // invoices per month on average
    double payRate = 0.95;
};

// A sales condition: its code, K1 to K5, and seven discount rates in percent, of which makeLines
// applies the first three.
struct Kosul { QString code; std::array<double, 7> rates; };

// Zero-pads n to width digits, e.g. pad(7, 5) gives 00007; wider numbers are not cut.
QString pad(qint64 n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

class Generator {
public:
    Generator(sqlite3* db, const DemoOptions& o)
        : db_(db), o_(o), rng_(o.seed), today_(o.referenceDate), tr_(QLocale::Turkish, QLocale::Turkey)
    {
        // Scales below 1 are treated as 1, so every count derived from scale_ stays positive.
        scale_ = std::max(1, o.scale);
    }

    // An address of the distributor's web site: on the demo's local server when one is given.
    QString web(const char* path, const char* example) const
    {
        // The base and path are joined as they are, e.g. base B and /brosur.html give
        // B/brosur.html.
        return o_.webAddress.isEmpty() ? QString::fromUtf8(example) : o_.webAddress + QString::fromUtf8(path);
    }

    DemoCounts run()
    {
        // Order matters here. customers() needs the salesman codes and conditions, erpHistory()
        // and b2bOrders() need products and customers, and stockBalances() must follow
        // erpHistory(), the only section that adds to in_ and out_.
        references();
        settings();
        salesmen();
        products();
        customers();
        erpHistory();
        b2bOrders();
        activity();
        messages();
        stockBalances();
        // The seed is masked to its low 63 bits so it fits a non-negative qint64. The creation
        // time is 21600 seconds after midnight, i.e. 06:00, on the reference date.
        Insert(db_, "REF_SURUM", {"SEMA_SURUMU", "URETICI_SURUMU", "OLCEK", "TOHUM", "REFERANS_TARIHI", "OLUSTURMA"})
            .row({0, kGeneratorVersion, scale_, qint64(o_.seed & 0x7FFFFFFFFFFFFFFFULL), sqlDate(today_),
                  sqlDateTime(today_, 21600)});
        return counts_;
    }

private:
    sqlite3* db_;
    DemoOptions o_;
    Rng rng_;
    QDate today_;
    QLocale tr_;
    int scale_ = 1;
    DemoCounts counts_;

    std::vector<Product> products_;
    std::vector<Customer> customers_;
    std::vector<QString> salesmen_; // salesman codes (KULLANICITIPI 1)
    std::vector<Kosul> kosullar_;
    // Quantities entering each warehouse (purchases, returns) and leaving it (invoices, dispatch
    // notes), indexed like products_ and then by warehouse 1 to 3 at positions 0 to 2.
    // stockBalances subtracts their difference from the target.
    std::vector<std::array<double, 3>> in_, out_; // warehouse movements per product
    QHash<QString, int> productIndex_;
    QHash<QString, int> customerIndex_;
    // Counters for document numbers. invoiceSeq_ is advanced by both sales invoices and returns,
    // and orderSeq_ by both customer and supplier orders, so the numbers under each prefix have
    // gaps.
    qint64 invoiceSeq_ = 0, dispatchSeq_ = 0, orderSeq_ = 0, purchaseSeq_ = 0, chequeSeq_ = 0;

    QString upper(const QString& s) const { return tr_.toUpper(s); }
    QString dt(const QDate& d, int minuteOfDay) const { return sqlDateTime(d, minuteOfDay * 60); }
    // Picks a minute between 08:00 and 18:00 inclusive on day d.
    QString randomTime(Rng& r, const QDate& d) const { return dt(d, r.range(8 * 60, 18 * 60)); }

    // Expands a pattern character by character. For example, SF-### gives SF- and three random
    // digits. @ becomes a digit or a capital letter with even odds; any other character, including
    // spaces and dashes, is copied.
    static QString expandPattern(Rng& r, const char* pattern)
    {
        QString out;
        for (const QChar c : QString::fromUtf8(pattern)) {
            if (c == QLatin1Char('#'))
                out += QChar('0' + r.range(0, 9));
            else if (c == QLatin1Char('A'))
                out += QChar('A' + r.range(0, 25));
            else if (c == QLatin1Char('@'))
                out += r.chance(0.5) ? QChar('0' + r.range(0, 9)) : QChar('A' + r.range(0, 25));
            else
                out += c;
        }
        return out;
    }

    // Up to 20 plain draws look for a code not yet in used. After that, a -1, -2 ... suffix is
    // added to fresh draws until one is free, so the loop always ends and every returned code is
    // recorded in used. A pattern with no placeholders gives the same base every time, and then
    // only the suffix varies.
    QString uniqueCode(Rng& r, const char* pattern, QSet<QString>& used)
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const QString c = expandPattern(r, pattern);
            if (!used.contains(c)) {
                used.insert(c);
                return c;
            }
        }
        // A narrow pattern ran out of numbers: extend it.
        for (int n = 1;; ++n) {
            const QString c = expandPattern(r, pattern) + QLatin1Char('-') + QString::number(n);
            if (!used.contains(c)) {
                used.insert(c);
                return c;
            }
        }
    }

    // Two 64-bit draws printed as 16 zero-padded hex digits each give 32 digits, cut 8-4-4-4-12
    // into the usual UUID layout.
    static QString uuid(Rng& r)
    {
        const QString h = QStringLiteral("%1%2").arg(r.next(), 16, 16, QLatin1Char('0')).arg(r.next(), 16, 16, QLatin1Char('0'));
        return h.mid(0, 8) + '-' + h.mid(8, 4) + '-' + h.mid(12, 4) + '-' + h.mid(16, 4) + '-' + h.mid(20, 12);
    }

    // The account part is the five-digit bank code, a 0 and sixteen random digits. The remainder
    // is taken digit by digit over the 28-digit string, so it never overflows an int. 98 minus the
    // remainder gives the two check digits, padded so that 5 becomes 05. The 26 characters are
    // then grouped in fours: six groups of four and a last group of two.
    static QString iban(Rng& r, const char* bankCode)
    {
        QString bban = QString::fromLatin1(bankCode) + QLatin1Char('0');
        for (int i = 0; i < 16; ++i)
            bban += QChar('0' + r.range(0, 9));
        // ISO 13616 check digits: the BBAN, then "TR00" as digits (T=29, R=27), modulo 97.
        const QString digits = bban + QStringLiteral("292700");
        int mod = 0;
        for (QChar c : digits)
            mod = (mod * 10 + (c.unicode() - '0')) % 97;
        const QString full = QStringLiteral("TR%1").arg(98 - mod, 2, 10, QLatin1Char('0')) + bban;
        QString spaced;
        for (int i = 0; i < full.size(); ++i) {
            if (i && i % 4 == 0)
                spaced += QLatin1Char(' ');
            spaced += full.at(i);
        }
        return spaced;
    }

    // Area code followed by a three-digit block from 200 to 699 and two zero-padded two-digit
    // blocks.
    QString phone(Rng& r, const QString& area) const
    {
        return QStringLiteral("%1 %2 %3 %4").arg(area).arg(r.range(200, 699)).arg(pad(r.range(0, 99), 2)).arg(pad(r.range(0, 99), 2));
    }

    // ---- reference lists ------------------------------------------------------------------
    void references()
    {
        // Three branches with warehouses 1 to 3, the same warehouses that Product::target and the
        // line depots refer to.
        Insert sube(db_, "TB_SUBELER", {"SUBE_KODU", "DEPO_KODU", "SUBE_ADI"});
        sube.row({0, 1, "İSTANBUL MERKEZ DEPO"});
        sube.row({1, 2, "ANKARA ŞUBE"});
        sube.row({2, 3, "İZMİR ŞUBE"});

        Insert doviz(db_, "TB_DOVIZ", {"DOVIZ_ID", "DOVIZ_KODU", "DOVIZ_ADI", "DOVIZ_DEGER", "GUNCELLEME"});
        doviz.row({1, "EUR", "Euro", kEuro, dt(today_, 9 * 60 + 30)});
        doviz.row({2, "USD", "Dolar", kDollar, dt(today_, 9 * 60 + 30)});
        doviz.row({3, "GBP", "İngiliz Sterlini", 43.1190, dt(today_, 9 * 60 + 30)});

        Insert years(db_, "TB_STOKTABLO", {"SIRKET", "YIL"});
        // One company row per year, from two years before the reference year to that year;
        // settings() names the current-year company as its database.
        for (int y = today_.year() - 2; y <= today_.year(); ++y)
            years.row({QStringLiteral("TAVO%1").arg(y), y});

        Insert prm(db_, "TBLSFATUPRM", {"SUBE_KODU", "C_YEDEK16"});
        prm.row({0, "E"});
        prm.row({1, "H"});
        prm.row({2, "H"});

        Insert other(db_, "tb_snlps_DigerOdemeSistemleri", {"ISAKTIF", "SISTEM_ADI", "URL"});
        other.row({1, "DORVANTEK", "https://odeme2.tavo.example/"});

        Insert marka(db_, "TB_MARKA", {"MARKA", "TEDARIKCI", "ULKE"});
        for (const Brand& b : brands())
            marka.row({b.name, b.supplier, b.country});

        Insert make(db_, "TB_ARACMARKA", {"MARKA", "SIRA"});
        Insert model(db_, "TB_ARACMODEL", {"MARKA", "MODEL"});
        // sira numbers the makes from 1 in catalog order; models get no order column.
        int sira = 0;
        for (const VehicleMake& m : vehicleMakes()) {
            make.row({m.name, ++sira});
            for (const char* md : m.models)
                model.row({m.name, md});
        }

        Insert ana(db_, "TB_ANAGRUP", {"KOD", "ACIKLAMA"});
        Insert alt(db_, "TB_ALTGRUP", {"KOD", "ACIKLAMA", "ANA_KOD"});
        for (const MainCategory& c : categories()) {
            ana.row({c.code, c.name});
            for (const SubCategory& s : c.subs)
                alt.row({s.code, s.name, c.code});
        }
        Insert alt2(db_, "TB_ALTGRUP2", {"KOD", "ACIKLAMA"});
        alt2.row({"BNK", "BİNEK ARAÇ"});
        alt2.row({"HTC", "HAFİF TİCARİ"});
        alt2.row({"UNV", "ÜNİVERSAL"});

        // makeLines uses only the first three rates. The 2 in the fourth slot of K4 therefore
        // shows in TB_KOSUL but does not change net prices. Each Kosul is kept in kosullar_ for
        // pricing.
        Insert kosul(db_, "TB_KOSUL",
                     {"KOSUL_KODU", "ACIKLAMA", "ORAN1", "ORAN2", "ORAN3", "ORAN4", "ORAN5", "ORAN6", "ORAN7", "ODEME_GUNU"});
        const std::array<std::array<double, 7>, 5> rates = {{{25, 10, 5, 0, 0, 0, 0},
                                                            {25, 10, 0, 0, 0, 0, 0},
                                                            {20, 5, 0, 0, 0, 0, 0},
                                                            {30, 10, 5, 2, 0, 0, 0},
                                                            {15, 0, 0, 0, 0, 0, 0}}};
        const char* names[] = {"BAYİ A", "BAYİ B", "PERAKENDE", "BÖLGE BAYİ", "SERVİS"};
        const int paymentDays[] = {60, 45, 0, 90, 30};
        for (int i = 0; i < 5; ++i) {
            Kosul k{QStringLiteral("K%1").arg(i + 1), rates[size_t(i)]};
            kosullar_.push_back(k);
            kosul.row({k.code, names[i], k.rates[0], k.rates[1], k.rates[2], k.rates[3], k.rates[4], k.rates[5], k.rates[6],
                       paymentDays[i]});
        }

        // The first row is the "no choice" item of the shipping list.
        Insert sevk(db_, "TB_SEVKTIPI", {"SEVK_TIPI", "SEVK_ACIKLAMA", "SIRA", "PLASIYERE_OZEL"});
        sevk.row({"SEÇİNİZ", "", 0, 0});
        sevk.row({"YURTİÇİ KARGO", "Alıcı ödemeli kargo", 1, 0});
        sevk.row({"ARAS KARGO", "Anlaşmalı kargo", 2, 0});
        sevk.row({"MNG KARGO", "Anlaşmalı kargo", 3, 0});
        sevk.row({"ARAÇ İLE TESLİM", "Firma aracı ile teslimat", 4, 0});
        sevk.row({"GEL AL", "Müşteri depodan teslim alacak", 5, 0});
        sevk.row({"AMBAR", "Şehirlerarası ambar", 6, 1});

        // Account numbers are 8 random digits padded to 10, and each IBAN uses the given bank
        // code. All three come from fork 1 in this order, so the order fixes their values.
        Rng r = rng_.fork(1);
        Insert banka(db_, "TB_BANKA", {"banka_adi", "subesi", "hesap_no", "iban_no", "aciklama"});
        banka.row({"Ziraat Bankası", "İkitelli Sanayi Şubesi", pad(r.range(10000000, 99999999), 10), iban(r, "00010"), "TL hesabı"});
        banka.row({"Türkiye İş Bankası", "Kadıköy Şubesi", pad(r.range(10000000, 99999999), 10), iban(r, "00064"), "TL hesabı"});
        banka.row({"Garanti BBVA", "Ostim Şubesi", pad(r.range(10000000, 99999999), 10), iban(r, "00062"), "Euro hesabı"});

        Insert katalog(db_, "TB_KATALOG", {"KATALOGISIM", "KATALOGADRES", "SIRA"});
        katalog.row({"BOSCH Online Katalog", web("/katalog/bosch.html", "https://katalog.tavo.example/bosch"), 1});
        katalog.row({"VALEO Katalog", web("/katalog/valeo.html", "https://katalog.tavo.example/valeo"), 2});
        katalog.row({"SKF Rulman Kataloğu", web("/katalog/skf.html", "https://katalog.tavo.example/skf"), 3});
        katalog.row({"TAVO Kampanya Broşürü", web("/brosur.html", "https://www.tavo.example/brosur.pdf"), 4});

        Insert robot(db_, "tb_robot", {"d_kelime", "y_kelime"});
        for (const RobotWord& w : robotWords())
            robot.row({w.right, w.wrong});
    }

    // ---- settings -------------------------------------------------------------------------
    void settings()
    {
        // The version string comes from the LISTE_VERSION_* build macros, so this settings row
        // changes with the build, not with the seed.
        const QString version = QStringLiteral("%1.%2.%3.%4")
                                    .arg(LISTE_VERSION_MAJOR)
                                    .arg(LISTE_VERSION_MINOR)
                                    .arg(LISTE_VERSION_PATCH)
                                    .arg(LISTE_VERSION_TWEAK);
        Insert a(db_, "TB_AYARLAR",
                 {"teccat_adres", "ISKATALOG", "KATALOG_NAME", "VTSUNUCU_ADRES", "VTSUNUCU_USER", "VTSUNUCU_PASSWORD",
                  "vtsunucu_dbase", "WEBADRESI", "SERINO", "VERSIYON", "YAZIHIZI", "ISK1NAME", "ISK2NAME", "ISK3NAME",
                  "ISK4NAME", "ISK5NAME", "ISK6NAME", "ISK7NAME", "KMPISKONTOSU", "CEPISKNAME", "DOVIZ_ISVISIBLE",
                  "HDOKUM_ISPASSWORD", "ISIRSALIYE", "FATURA_KILIT", "ISSEPETSORGU", "ISPRINTCHECK", "FATURA_MESAJ",
                  "TUM_KILIT", "TUM_MESAJ", "PRG_BASLIK", "ISMINSIPARIS", "ISPLSCHANGE", "IS_SIPARISLIMIT",
                  "IS_KARGOLIMIT", "SIPARIS_LIMITMESAJ", "KARGO_LIMITMESAJ", "SIPARIS_LIMITTUTAR", "KARGO_LIMITTUTAR",
                  "YASLANDIRMA", "IRSALIYE_OZELDIZAYN", "KDVDAHIL", "ISSIPARISBAKIYE", "WEBOEM", "BANNER_SURE",
                  "BANNER_TEKRAR", "YAZI_TEKRAR", "VADE_UYARI", "VADE_ALTLIMIT", "VADE_GECMISGUN", "VADE_MESAJ",
                  "ISBAKIYETAKIBI", "ISKALEMNOT", "COKLUCARI", "PROJE_KODU", "IS_PROJE", "AKTARIM_TIPI", "DEK_SERINO",
                  "IS_AKTARIM", "MUADILVARYOK", "EKRAN_KARARTMA", "MUADIL_AYRIEKRAN", "PRG_BILGI", "IS_COKLUSUBE",
                  "PUAN_AKTIF", "PUAN_URUN", "MUADILCOKLUEKLEME", "SIPARIS_DEGISIM", "SIPARIS_ISKONTODEGISTIREMESIN",
                  "SANALPOS_EXTERNAL", "IADE_AKTIF", "CEKSENET_BUGUN_UYARI", "IADEURL", "SEPET_HIZLICARI",
                  "AYLIKBORC_GOSTER", "STOKBAKIYECOLON", "STOKBAKIYECAPTION1", "STOKBAKIYECAPTION2",
                  "STOKBAKIYECAPTION3", "STOKBAKIYECAPTION4", "ISKAMPANYA", "KAMPANYA_ADRES", "DUYURU_ADRES",
                  "SEPET_KARSILANABILIR", "IS_YOLDASIPMIKTARI", "KATALOG_GORUNUM", "RENK1", "RENK2", "RENK3",
                  "SANALPOS_ISACTIVE", "SANALPOS_WEB_ADRESYENI", "SERIOTOGELSIN", "MUHASEBEONAY", "YASLANDIRMACIKSIN",
                  "MUSTERIISIM", "YURUYENYAZI", "POS_IMAGE", "ALTBANNER", "FIYATSEKMESI", "MUADILGELSIN",
                  "SIPARIS_UYARISI", "USTBANNER", "PROGRAMMUSTERI_ISPASSIVE", "PROGRAMPLASIYER_ISPASSIVE",
                  "PROGRAMPASSIVE_MESSAGE", "SUBE_KODU", "DEPO_KODU", "SUBE_ADI"});
        // Values are positional: the n-th value fills the n-th column named above. A column added
        // to or removed from one list must be matched at the same place in the other.
        a.row({web("/katalog/", "https://katalog.tavo.example/"), 1, "e-Katalog", o_.erpAddress, "", "",
               QStringLiteral("TAVO%1").arg(today_.year()), "https://www.tavo.example", "A", version, 30, "İSK1 %",
               "İSK2 %", "İSK3 %", "İSK4 %", "KMP %", "İSK6 %", "İSK7 %", "Kampanya İskontosu", "CEP %", 1, 0, 1, 1, 1,
               1, "Faturalama işlemleriniz durdurulmuştur. Lütfen muhasebe birimi ile görüşünüz.", 1,
               "Hesabınız tüm işlemlere kapatılmıştır. Lütfen satış temsilciniz ile görüşünüz.",
               "TAVO Otomotiv B2B Sipariş Sistemi", 1, 1, 1, 1, "Sipariş tutarı en az 250,00 TL olmalıdır.",
               "1.500,00 TL altındaki siparişlerde kargo ücreti alıcıya aittir.", 250.0, 1500.0, 1, 0, 0, 1, 0, 5,
               100, 3, 1, 1000.0, 30, " Lütfen en kısa sürede ödemenizi yapınız.", 1, 1, 1, "B2B", 0, "", "", 1, 1,
               1, 0, "Destek Hattı: 0850 000 00 00", 1, 1, 1, 0, 1, 0, 0, 1, 1, web("/iade/IadeGiris.html", "https://iade.tavo.example/IadeGiris"),
               1, 1, 3, "İSTANBUL", "ANKARA", "İZMİR", "TOPLAM", 1, web("/kampanyalar.html", "https://www.tavo.example/kampanyalar"),
               web("/duyurular.html", "https://www.tavo.example/duyurular"), 1, 1, 0, nullptr, nullptr, nullptr, 1,
               "https://odeme.tavo.example/", "E", "E", "E", "E", "E", V::blob(posPicture()), "E", "E", "E", "E", "E",
               0, 0, "Program bakım nedeniyle geçici olarak kullanıma kapatılmıştır.", 0, 1, "İSTANBUL MERKEZ DEPO"});
    }

    // ---- salesmen and staff ---------------------------------------------------------------
    void salesmen()
    {
        // The salesman count grows with scale: 6 at scale 1, 56 at scale 100, using integer
        // halving.
        Rng r = rng_.fork(2);
        const int count = 6 + scale_ / 2;
        Insert pls(db_, "tb_plasiyer",
                   {"plasiyer_giris_kodu", "sifre", "PLASIYER_ACIKLAMA", "PLASIYER_KODU", "KULLANICITIPI", "NETSISADI",
                    "NETSISFIFRE", "PLSKISIT", "ISK_ISACTIVE", "ISKKISIT_ISACTIVE", "SIPARIS_MESSAGE", "POS_MESSAGE",
                    "ISOZELFIYAT", "IADEYETKI", "AKTIF", "EMAIL", "CEPTEL"});
        Insert kart(db_, "TB_PLSKAYIT", {"KOD", "ACIKLAMA", "CEPTEL", "EMAIL"});
        // Draws a first name and a surname and builds the address from their engChange forms,
        // lower-cased and joined by a dot. Two people may get the same name and address.
        auto person = [&](QString& name, QString& mail) {
            const QString first = QString::fromUtf8(r.pick(firstNames()));
            const QString last = QString::fromUtf8(r.pick(surnames()));
            name = first + QLatin1Char(' ') + last;
            mail = engChange(first).toLower() + QLatin1Char('.') + engChange(last).toLower() + QStringLiteral("@tavo.example");
        };
        for (int i = 1; i <= count; ++i) {
            const QString code = QStringLiteral("PLS%1").arg(pad(i, 2));
            const bool persona = code == QLatin1String(kSalesman.code);
            QString name, mail;
            person(name, mail);
            const QString mobile = phone(r, QStringLiteral("0532"));
            // Only the persona's code gets its real password; the others share one placeholder
            // hash. PLSKISIT holds an SQL fragment restricting queries to the salesman's own code.
            // ISKKISIT_ISACTIVE is 1 for odd numbers, and only the first two salesmen get
            // ISOZELFIYAT.
            pls.row({code, passwordHash(persona ? QString::fromUtf8(kSalesman.password) : QStringLiteral("qxv")), name,
                     code, 1, QStringLiteral("NETSIS%1").arg(pad(i, 2)), QString::fromLatin1(QByteArray("netsis").toBase64()),
                     QStringLiteral("AND PLASIYER_KODU = '%1'").arg(code), 1, i % 2, 0, 0, i <= 2 ? 1 : 0, "P", 1, mail,
                     mobile});
            kart.row({code, name, mobile, mail});
            salesmen_.push_back(code);
        }
        // Three office users, OFIS01 to OFIS03, with KULLANICITIPI 2. They are neither counted nor
        // added to salesmen_, so no customer is assigned to them. OFIS01 and OFIS02 appear later
        // as approver and locker of B2B orders.
        for (int i = 1; i <= 3; ++i) {
            const QString code = QStringLiteral("OFIS%1").arg(pad(i, 2));
            const bool persona = code == QLatin1String(kStaff.code);
            QString name, mail;
            person(name, mail);
            pls.row({code, passwordHash(persona ? QString::fromUtf8(kStaff.password) : QStringLiteral("qxv")), name, "",
                     2, QStringLiteral("NETSISOF%1").arg(i), QString::fromLatin1(QByteArray("netsis").toBase64()), "", 1, 0, 1, i == 1 ? 1 : 0, 1,
                     "Y", 1, mail, phone(r, QStringLiteral("0533"))});
        }
        counts_.salesmen = count;
    }

    // ---- products -------------------------------------------------------------------------
    struct SubRef { int main, sub; };

    // The YG main category and the EL01 and EL05 sub-categories are universal. They get no make,
    // model or OEM numbers, KOD_2 UNV, and UNIVERSAL as vehicle make.
    static bool universal(const SubCategory& s)
    {
        const QByteArray c(s.code);
        return c.startsWith("YG") || c == "EL01" || c == "EL05";
    }

    // HTC when the model name contains any listed word, otherwise BNK. Matching is by substring,
    // so a new model whose name contains one of these words is also HTC.
    static const char* segmentOf(const QString& model)
    {
        static const char* const commercial[] = {"DOBLO", "FIORINO", "KANGOO", "CADDY", "TRANSPORTER", "TRANSIT",
                                                 "COURIER", "CONNECT", "HILUX", "PARTNER", "BERLINGO", "SPRINTER", "VITO"};
        for (const char* c : commercial)
            if (model.contains(QLatin1String(c)))
                return "HTC";
        return "BNK";
    }

    void products()
    {
        Rng r = rng_.fork(3);
        // 3000 products per unit of scale. The outer loop draws a sub-category and writes a group
        // of one to five products for it until the count is reached, stopping mid-group if needed.
        const int target = 3000 * scale_;
        std::vector<SubRef> subs;
        for (int m = 0; m < int(categories().size()); ++m)
            for (int s = 0; s < int(categories()[size_t(m)].subs.size()); ++s)
                subs.push_back({m, s});
        // brandsOfMain[m] lists the brand indices whose groups string contains main category m's
        // code as a whole space-separated word.
        std::vector<std::vector<int>> brandsOfMain(categories().size());
        for (int b = 0; b < int(brands().size()); ++b)
            for (int m = 0; m < int(categories().size()); ++m)
                if (QByteArray(brands()[size_t(b)].groups).split(' ').contains(QByteArray(categories()[size_t(m)].code)))
                    brandsOfMain[size_t(m)].push_back(b);

        Insert stok(db_, "TB_STOKSABIT",
                    {"STOK_KODU", "STOK_ADI", "URETICI_KODU", "ORJINAL_KOD", "MARKA", "GRUP_KODU", "KOD_1", "KOD_2",
                     "KOD_3", "ARAC_MARKA", "OLCU_BR1", "BR1_PAYDA", "BR2_PAYDA", "KDV_ORANI", "SATIS_FIAT1", "SATIS_FIAT2",
                     "ALIS_FIAT1", "ALIS_FIAT2", "ONCEKI_FIAT", "FIAT_TARIHI", "DOV_FIAT", "DOV_TIPI", "MUADILID",
                     "ONCEKI_KOD", "RAF_KODU", "KAMPANYA", "KMP_FIAT", "KMP_ORAN", "YENI", "ASGARI_STOK", "AZAMI_STOK",
                     "TEDARIK_DURUMU", "TSTOKDURUM", "PUAN", "ACIKLAMA", "ACIKLAMA1", "ACIKLAMA2", "KAYIT_TARIHI"});
        Insert oem(db_, "TB_STOKOEM", {"STOK_KODU", "OEM_KODU", "ARAC_MARKA"});
        Insert arac(db_, "TB_STOKARAC", {"STOK_KODU", "MARKA", "MODEL"});
        Insert note(db_, "TBLSTOKBIL", {"STOK_KODU", "BILGI"});
        Insert factory(db_, "TB_TEDARIKCISTOK", {"STOK_KODU", "ACIKLAMA", "PLASIYER_ACIKLAMA"});
        Insert picture(db_, "TBLEVRAK", {"KOD", "DOSYAADI", "BILGI"});
        // Pictures are generated once per key and reused, so products sharing a main category,
        // brand index modulo 4 and format carry identical bytes.
        QHash<int, QByteArray> pictureCache;

        QSet<QString> usedCodes;
        int muadilSeq = 0;
        // complementary sets: (make, model) -> products of the maintenance and brake families
        std::map<std::pair<int, int>, std::vector<int>> serviceSet, brakeSet;

        while (int(products_.size()) < target) {
            const SubRef sr = r.pick(subs);
            const MainCategory& mc = categories()[size_t(sr.main)];
            const SubCategory& sc = mc.subs[size_t(sr.sub)];
            const bool uni = universal(sc);
            int make = -1, model = -1;
            // base is shared by every product of the group: the sub-category name, an optional
            // variant and, for vehicle parts, make and model.
            QString base = QString::fromUtf8(sc.name);
            if (!sc.variants.empty()) {
                const QString v = QString::fromUtf8(r.pick(sc.variants));
                if (!v.isEmpty())
                    base += QLatin1Char(' ') + v;
            }
            QStringList oems;
            // Only vehicle parts get a make, a model and one to three OEM numbers. For universal
            // parts oems stays empty, so the OEM loop below never indexes vehicleMakes() with make
            // -1.
            if (!uni) {
                make = r.range(0, int(vehicleMakes().size()) - 1);
                const VehicleMake& vm = vehicleMakes()[size_t(make)];
                model = r.range(0, int(vm.models.size()) - 1);
                base += QLatin1Char(' ') + QString::fromUtf8(vm.name) + QLatin1Char(' ') + QString::fromUtf8(vm.models[size_t(model)]);
                const int oemCount = r.range(1, 3);
                for (int i = 0; i < oemCount; ++i)
                    oems << expandPattern(r, vm.oemPattern);
            }
            const double x = r.real(0, 1);
            // Group size is 1 with 40 %, 2 with 25 %, 3 with 20 %, and 4 or 5 with the remaining
            // 15 %.
            const int variants = x < 0.40 ? 1 : x < 0.65 ? 2 : x < 0.85 ? 3 : r.range(4, 5);
            std::vector<int> candidates = brandsOfMain[size_t(sr.main)];
            // Equivalence numbers start at 1. A group gets one when it is drawn with more than one
            // product and the main category has more than one brand. Brands are taken without
            // repetition, so a group never exceeds the number of candidate brands.
            const int muadil = variants > 1 && candidates.size() > 1 ? ++muadilSeq : 0;
            const double basePrice = r.real(sc.priceLow, sc.priceHigh);
            // Vehicle parts get a start year from 2008 to 2021 followed by a dash, appended after
            // the model name in ACIKLAMA, e.g. " 2014-".
            const QString years = uni ? QString() : QStringLiteral(" %1-").arg(r.range(2008, 2021));

            for (int v = 0; v < variants && !candidates.empty() && int(products_.size()) < target; ++v) {
                const int ci = r.range(0, int(candidates.size()) - 1);
                const int b = candidates[size_t(ci)];
                candidates.erase(candidates.begin() + ci);
                const Brand& brand = brands()[size_t(b)];

                Product p;
                p.main = sr.main;
                p.sub = sr.sub;
                p.brand = b;
                p.make = make;
                p.model = model;
                p.code = uniqueCode(r, brand.codePattern, usedCodes);
                p.name = base;
                p.oem = oems.isEmpty() ? p.code : oems.first();
                p.minQty = sc.minQty;
                p.boxQty = sc.boxQty;
                p.muadil = muadil;
                // Price is the group's base price times the brand factor times a jitter of 0.92 to
                // 1.08; cost is 55 % to 72 % of that. For example, base 1000, factor 1.15 and
                // jitter 1 give 1150 and a cost between about 633 and 828.
                p.price = money(basePrice * brand.priceFactor * r.real(0.92, 1.08));
                p.cost = money(p.price * r.real(0.55, 0.72));

                // Stock profile: plenty, critical, or none with a supply state.
                const double s = r.real(0, 1);
                QString supply;
                // asgari is minQty times 2 to 5, e.g. 8 to 20 for minQty 4. With 55 % a product is
                // well stocked: warehouse 1 above asgari, warehouses 2 and 3 sometimes. With 15 %
                // it is critical: 1 to asgari-1 in warehouse 1 only, which is 1 when asgari is 2.
                // The remaining 30 % have no target and draw a supply state, left empty for the
                // last tenth of them.
                double asgari = p.minQty * r.range(2, 5);
                if (s < 0.55) {
                    p.target = {double(r.range(int(asgari) + 1, int(asgari) + 120)), double(r.chance(0.6) ? r.range(0, 40) : 0),
                                double(r.chance(0.4) ? r.range(0, 30) : 0)};
                } else if (s < 0.70) {
                    p.target = {double(r.range(1, std::max(1, int(asgari) - 1))), 0, 0};
                } else {
                    const double t = r.real(0, 1);
                    supply = t < 0.30 ? "YOL" : t < 0.55 ? "SU" : t < 0.70 ? "ARA" : t < 0.80 ? "MAL" : t < 0.90 ? "TOP" : "";
                }
                // Campaign type 1 (8 %) sets a fixed price of 80 % to 92 % of the price. Type 2
                // (about 6 % of the rest) sets a rate of 10, 15 or 20. Otherwise both stay 0.
                const int kampanya = r.chance(0.08) ? 1 : r.chance(0.06) ? 2 : 0;
                const double kmpFiat = kampanya == 1 ? money(p.price * r.real(0.80, 0.92)) : 0;
                const double kmpOran = kampanya == 2 ? double(r.pick(std::vector<int>{10, 15, 20})) : 0;
                const bool yeni = r.chance(0.04);
                // New products are registered 1 to 29 days ago, the rest 60 to 2000 days ago.
                // FIAT_TARIHI uses the registration date unless the price changed. In that case it
                // is 1 to 30 days ago and ONCEKI_FIAT is the price divided by 1.05 to 1.25.
                const QDate kayit = yeni ? today_.addDays(-r.range(1, 29)) : today_.addDays(-r.range(60, 2000));
                const bool priceChanged = r.chance(0.07);
                const bool factoryStock = r.chance(0.15);
                // A previous code also goes through uniqueCode, so it never equals any product
                // code or other previous code.
                const QString onceki = r.chance(0.04) ? uniqueCode(r, brand.codePattern, usedCodes) : QString();
                const QString raf = QStringLiteral("%1-%2-%3").arg(QChar('A' + r.range(0, 7))).arg(pad(r.range(1, 40), 2)).arg(pad(r.range(1, 12), 2));
                const QString aciklama = uni ? QString::fromUtf8(mc.name)
                                             : QStringLiteral("%1%2").arg(QString::fromUtf8(vehicleMakes()[size_t(make)].models[size_t(model)]), years);

                // Values follow the column list above position by position. KDV is always 20. OEM
                // and original code are the first OEM number, or the product code for universal
                // parts. AZAMI_STOK is ten times asgari.
                stok.row({p.code, p.name, p.oem, p.oem, brand.name, mc.code, sc.code,
                          uni ? "UNV" : segmentOf(QString::fromUtf8(vehicleMakes()[size_t(make)].models[size_t(model)])),
                          brand.imported ? "İTHAL" : "YERLİ",
                          uni ? "UNIVERSAL" : vehicleMakes()[size_t(make)].name, sc.unit, p.minQty, p.boxQty, 20.0,
                          p.price, kampanya == 1 ? kmpFiat : 0.0, p.cost, money(p.cost * 1.02),
                          priceChanged ? money(p.price / r.real(1.05, 1.25)) : 0.0,
                          priceChanged ? sqlDate(today_.addDays(-r.range(1, 30))) : sqlDate(kayit),
                          brand.imported ? money(p.price / kEuro) : 0.0, brand.imported ? 1 : 0, muadil, onceki, raf,
                          kampanya, kmpFiat, kmpOran, yeni, asgari, asgari * 10, supply, factoryStock,
                          r.chance(0.2) ? double(r.range(1, 10)) : 0.0, aciklama,
                          r.chance(0.3) ? QStringLiteral("Garanti süresi %1 yıl").arg(r.range(1, 3)) : QString(), "",
                          sqlDate(kayit)});
                for (const QString& o : oems)
                    oem.row({p.code, o, vehicleMakes()[size_t(make)].name});
                if (!uni) {
                    const VehicleMake& vm = vehicleMakes()[size_t(make)];
                    arac.row({p.code, vm.name, vm.models[size_t(model)]});
                    // With 30 % odds, a second model of the same make is added when the draw
                    // differs from the product's own model.
                    const int other = r.range(0, int(vm.models.size()) - 1);
                    if (other != model && r.chance(0.3))
                        arac.row({p.code, vm.name, vm.models[size_t(other)]});
                }
                if (r.chance(0.10))
                    note.row({p.code, r.pick(stockNotes())});
                if (factoryStock) {
                    const int n = r.range(5, 200);
                    factory.row({p.code, QStringLiteral("Fabrika stoğunda %1 adet mevcut.").arg(n),
                                 QStringLiteral("Fabrika stoğunda %1 adet mevcut, %2 iş günü içinde temin edilir.").arg(n).arg(r.range(2, 7))});
                }
                // Pictures for most of the first few thousand products, a few beyond (keeps big files small).
                const int idx = int(products_.size());
                // About 45 % of the first 6000 products get a picture and 5 % beyond that; 80 % of
                // pictures are JPEG. The key packs main category, brand index modulo 4 and format.
                // For example, main 2, brand 5 and JPEG give (128 + 1) * 2 + 1 = 259.
                if (r.chance(idx < 6000 ? 0.45 : 0.05)) {
                    const bool jpeg = r.chance(0.8);
                    const int key = (sr.main * 64 + (b % 4)) * 2 + (jpeg ? 1 : 0);
                    if (!pictureCache.contains(key))
                        pictureCache.insert(key, productPicture(sr.main, b % 4, jpeg));
                    picture.row({p.code, p.code + (jpeg ? QStringLiteral("_1.jpg") : QStringLiteral("_1.png")),
                                 V::blob(pictureCache.value(key))});
                    // One picture product in ten gets a second image named with _2.JPG.
                    if (r.chance(0.1)) {
                        const int key2 = (sr.main * 64 + ((b + 1) % 4)) * 2 + 1;
                        if (!pictureCache.contains(key2))
                            pictureCache.insert(key2, productPicture(sr.main + 1, (b + 1) % 4, true));
                        picture.row({p.code, p.code + QStringLiteral("_2.JPG"), V::blob(pictureCache.value(key2))});
                    }
                }
                productIndex_.insert(p.code, idx);
                // Only the first product of a group (v == 0) joins a complementary set, so a set
                // holds one brand per part group: FL products for maintenance sets, FR01 and FR02
                // products for brake sets.
                if (!uni && (QByteArray(mc.code) == "FL") && v == 0)
                    serviceSet[{make, model}].push_back(idx);
                if (!uni && (QByteArray(sc.code) == "FR01" || QByteArray(sc.code) == "FR02") && v == 0)
                    brakeSet[{make, model}].push_back(idx);
                products_.push_back(std::move(p));
            }
        }
        // Every fiftieth product is an opportunity; no random draw, so the rest of the data stays as it was.
        schema::exec(db_, QStringLiteral("UPDATE TB_STOKSABIT SET FIRSAT = 1 WHERE rowid % 50 = 7"));
        // in_ and out_ are sized only now that products_ is final; erpHistory and stockBalances
        // index them by product index.
        counts_.products = int(products_.size());
        in_.assign(products_.size(), {0, 0, 0});
        out_.assign(products_.size(), {0, 0, 0});

        // Complementary groups: maintenance filters and brake sets of one vehicle model.
        Insert grp(db_, "TB_TAMAMLAYICI_URUN", {"aciklama"});
        Insert member(db_, "tb_tamamlayici_urundetay", {"tamamlayici_id", "stok_kodu"});
        // Sets with fewer than two members are skipped, and at most eight members are listed. The
        // group id is the value grp.row returns and is reused for each member row. std::map keeps
        // sets ordered by make and model index, so group ids follow that order.
        auto groups = [&](const std::map<std::pair<int, int>, std::vector<int>>& sets, const char* title) {
            for (const auto& [key, members] : sets) {
                if (members.size() < 2)
                    continue;
                const VehicleMake& vm = vehicleMakes()[size_t(key.first)];
                const qint64 id = grp.row({QStringLiteral("%1 - %2 %3").arg(QString::fromUtf8(title), QString::fromUtf8(vm.name),
                                                                          QString::fromUtf8(vm.models[size_t(key.second)]))});
                for (size_t i = 0; i < members.size() && i < 8; ++i)
                    member.row({id, products_[size_t(members[i])].code});
            }
        };
        groups(serviceSet, "PERİYODİK BAKIM SETİ");
        groups(brakeSet, "FREN BAKIM SETİ");
    }

    // When inStock is set, up to eight draws look for a product with a positive total target.
    // After that any product is returned, so callers can still get an out-of-stock item.
    int randomProduct(Rng& r, bool inStock = false) const
    {
        for (int attempt = 0; attempt < 8; ++attempt) {
            const int i = r.range(0, int(products_.size()) - 1);
            const auto& t = products_[size_t(i)].target;
            if (!inStock || t[0] + t[1] + t[2] > 0)
                return i;
        }
        return r.range(0, int(products_.size()) - 1);
    }

    // ---- customers ------------------------------------------------------------------------
    void customers()
    {
        Rng r = rng_.fork(4);
        // 100 customers per unit of scale, coded C00001 upward.
        const int count = 100 * scale_;
        Insert cari(db_, "TB_CARISABIT",
                    {"CARI_KOD", "CARI_ISIM", "CARI_DURUMU", "AYNICARI", "PLASIYER_KODU", "KOSUL_KODU", "GRUBU", "ADRES1",
                     "IL", "ILCE", "TEL1", "EMAIL", "VERGI_DAIRESI", "VERGI_NO", "VADE_GUNU", "RISK_LIMITI",
                     "IS_KARGOLIMIT", "AKTIF", "KAYIT_TARIHI", "sifre1", "sifre2", "sifre12", "kl_baslik", "kl_carpan",
                     "kl_sizin_fiyatiniz"});
        Insert yetki(db_, "TB_CARIYETKI",
                     {"CARI_KOD", "TERMINALNO", "SIPARIS_GECME", "ARAMA_YAPSIN", "HAREKET_GORME", "YASLANDIRMA_GORME",
                      "POS_KULLANIM", "BEKLEMEVRAK_GORME", "ENCOKSATAN_GORME", "REPXPERT_GORME", "RESIM_GOSTER",
                      "MUADIL_GOSTER", "MIKTAR_GOSTERME"});
        // Every customer gets the default password hash in sifre1 unless a persona overrides it
        // below.
        const QString defaultHash = passwordHash(QString::fromUtf8(kDefaultPasswordText));
        QHash<QString, const Persona*> personas;
        for (const Persona& p : kPersonas)
            if (p.kind == PersonaKind::Customer)
                personas.insert(QString::fromUtf8(p.code), &p);
        QSet<QString> related;
        for (const char* c : kRelatedAccounts)
            related.insert(QString::fromUtf8(c));

        for (int i = 1; i <= count; ++i) {
            Customer c;
            c.code = QStringLiteral("C%1").arg(pad(i, 5));
            const Place& place = r.pick(places());
            c.city = QString::fromUtf8(place.city);
            c.district = QString::fromUtf8(r.pick(place.districts));
            const QString last = QString::fromUtf8(r.pick(surnames()));
            c.name = r.chance(0.5) ? last + QLatin1Char(' ') + QString::fromUtf8(r.pick(companyForms()))
                                   : QString::fromUtf8(r.pick(firstNames())) + QLatin1Char(' ') + last + QLatin1Char(' ')
                                         + QString::fromUtf8(r.pick(companyForms()));
            // Personas and their related accounts belong to the demo salesman.
            c.salesman = i <= 12 ? QString::fromUtf8(kSalesman.code) : salesmen_[size_t(r.range(0, int(salesmen_.size()) - 1))];
            c.kosul = kosullar_[size_t(r.range(0, int(kosullar_.size()) - 1))].code;
            c.vade = r.pick(std::vector<int>{30, 45, 60, 90});
            c.phone = phone(r, QString::fromUtf8(place.phoneCode));
            const double act = r.real(0, 1);
            // Activity is 0.3 invoices a month with 20 %, 1.2 with 60 % and 2.5 with 20 %; payRate
            // is drawn from 0.85 to 1.
            c.activity = act < 0.2 ? 0.3 : act < 0.8 ? 1.2 : 2.5;
            c.payRate = r.real(0.85, 1.0);
            QString durum, ayni;
            const Persona* persona = personas.value(c.code, nullptr);
            // The two lock personas get CARI_DURUMU B and C. Non-persona customers past the first
            // twelve get B with 2 % and C with about 1 %; everyone else stays empty.
            if (c.code == QLatin1String(kLockedInvoicing.code))
                durum = QStringLiteral("B");
            else if (c.code == QLatin1String(kLockedAll.code))
                durum = QStringLiteral("C");
            else if (!persona && i > 12)
                durum = r.chance(0.02) ? QStringLiteral("B") : r.chance(0.01) ? QStringLiteral("C") : QString();
            // The listed related accounts share kRelatedGroup in AYNICARI, and customers 20 and 21
            // share AG0002.
            if (related.contains(c.code))
                ayni = QString::fromUtf8(kRelatedGroup);
            else if (i == 20 || i == 21)
                ayni = QStringLiteral("AG0002");
            // The overdue persona orders often and pays rarely; erpHistory also treats it
            // separately when drawing payments.
            if (c.code == QLatin1String(kOverdue.code)) {
                c.payRate = 0.2;
                c.activity = 2.0;
            }
            if (c.code == QLatin1String(kCustomer.code))
                c.activity = 2.5;

            QVariant s1 = defaultHash, s2, s12;
            if (persona) {
                const QString hash = passwordHash(QString::fromUtf8(persona->password));
                // A persona on terminal 12 has its password only in sifre12, with sifre1 left
                // without a value; other personas have it in sifre1. The demo customer also gets
                // the default hash in sifre2 for a second terminal.
                if (persona->terminal == 12) {
                    s1 = QVariant();
                    s12 = hash;
                } else {
                    s1 = hash;
                }
                if (c.code == QLatin1String(kCustomer.code))
                    s2 = defaultHash; // a second terminal of the demo customer
            }
            auto text = [](const QVariant& v) { return v.isValid() ? V(v.toString()) : V(); };
            const QString mail = QStringLiteral("info@%1.example").arg(engChange(last).toLower().remove(QLatin1Char(' ')) + pad(i, 3));
            const bool demoCustomer = c.code == QLatin1String(kCustomer.code);
            // Group "P" pays before ordering: the pay-first persona and a few others.
            const char* grubu = r.pick(std::vector<const char*>{"A", "B", "C"});
            // Group P goes to the pay-first persona and to every 25th non-persona customer after
            // the first twelve (C00025, C00050, ...). The A/B/C draw happens first in every case,
            // so overriding it does not shift later draws.
            if (c.code == QLatin1String(kPayFirst.code) || (!persona && i > 12 && i % 25 == 0))
                grubu = "P";
            // RISK_LIMITI runs from 50,000 to 1,000,000 in steps of 10,000. Only the demo customer
            // gets the custom price title, a 1.35 multiplier and kl_sizin_fiyatiniz 1.
            cari.row({c.code, c.name, durum, ayni, c.salesman, c.kosul, grubu,
                      QString::fromUtf8(r.pick(streets())).arg(r.range(1, 30)).arg(r.range(1, 120)), c.city, c.district,
                      c.phone, mail, c.district + QStringLiteral(" V.D."), pad(r.range(100000000, 999999999), 10), c.vade,
                      double(r.range(5, 100) * 10000), r.chance(0.3), 1, sqlDate(today_.addDays(-r.range(200, 3000))),
                      text(s1), text(s2), text(s12), demoCustomer ? "SATIŞ FİYATIM" : "SATIŞ FİYATINIZ",
                      demoCustomer ? 1.35 : 1.0, demoCustomer ? 1 : 0});
            // Only the demo customer, the terminal-12 persona and about 5 % of the rest get a
            // TB_CARIYETKI row. For the first two, the 5 % draw is not made.
            if (demoCustomer)
                yetki.row({c.code, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0});
            else if (c.code == QLatin1String(kCustomerTerminal12.code))
                yetki.row({c.code, 12, 1, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1});
            else if (r.chance(0.05))
                yetki.row({c.code, 0, 1, 1, 1, 1, r.chance(0.5), 1, 0, 0, 1, 1, 0});
            customerIndex_.insert(c.code, int(customers_.size()));
            customers_.push_back(c);
        }
        counts_.customers = count;
    }

    // ---- ERP history: invoices, account movements, payments, dispatch notes, purchases -----
    struct Line { int product; double qty, bf, nf; int depot; };

    // Draws count in-stock products, duplicates possible, each with quantity minQty times 1 to 3.
    // A condition code not found falls back to the first condition. The net price applies the
    // first three rates in turn, e.g. K1 (25, 10, 5) turns 100 into 100 * 0.75 * 0.9 * 0.95 =
    // 64.125 before money. The warehouse is 1 with 70 %, and 2 or 3 with 15 % each.
    std::vector<Line> makeLines(Rng& r, const Customer& c, int count)
    {
        const Kosul* k = &kosullar_[0];
        for (const Kosul& x : kosullar_)
            if (x.code == c.kosul)
                k = &x;
        std::vector<Line> lines;
        for (int i = 0; i < count; ++i) {
            const int p = randomProduct(r, true);
            const Product& pr = products_[size_t(p)];
            const double qty = pr.minQty * r.range(1, 3);
            const double nf = money(pr.price * (1 - k->rates[0] / 100) * (1 - k->rates[1] / 100) * (1 - k->rates[2] / 100));
            const double d = r.real(0, 1);
            lines.push_back({p, qty, pr.price, nf, d < 0.7 ? 1 : d < 0.85 ? 2 : 3});
        }
        return lines;
    }

    // Same lookup as in makeLines; an unknown code gives the first condition.
    const Kosul& kosulOf(const Customer& c) const
    {
        for (const Kosul& x : kosullar_)
            if (x.code == c.kosul)
                return x;
        return kosullar_[0];
    }

    void erpHistory()
    {
        Rng r = rng_.fork(5);
        Insert head(db_, "TBLFATUIRS",
                    {"SUBE_KODU", "FTIRSIP", "FATIRS_NO", "CARI_KODU", "TARIH", "TIPI", "BRUTTUTAR", "SAT_ISKT", "KDV",
                     "GENELTOPLAM", "KDV_DAHILMI", "KOD1", "ACIKLAMA", "KAYITTARIHI", "KOSULKODU", "FATKALEM_ADEDI",
                     "ODEMEGUNU", "ODEMETARIHI", "PLA_KODU", "FATURALANDI"});
        Insert line(db_, "TBLSTHAR",
                    {"SUBE_KODU", "DEPO_KODU", "STOK_KODU", "FISNO", "STHAR_FTIRSIP", "STHAR_GCKOD", "STHAR_BGTIP",
                     "STHAR_HTUR", "STHAR_TARIH", "STHAR_GCMIK", "STHAR_GCMIK2", "STHAR_BF", "STHAR_NF", "STHAR_SATISK",
                     "STHAR_SATISK2", "STRA_SATISK3", "STHAR_ACIKLAMA", "STHAR_CARIKOD", "STHAR_SIPNUM", "SIRA",
                     "PLASIYER_KODU", "IRSALIYE_NO", "IRSALIYE_TARIH", "STHAR_ODEGUN", "EKALAN"});
        Insert ek(db_, "TBLFATUEK", {"SUBE_KODU", "FKOD", "FATIRSNO", "CKOD", "ACIK1", "ACIK2", "ACIK3", "ACIK4"});
        Insert cahar(db_, "tblcahar",
                     {"CARI_KOD", "TARIH", "VADE_TARIHI", "BELGE_NO", "ACIKLAMA", "BORC", "ALACAK", "HAREKET_TURU",
                      "PLASIYER_KODU"});
        Insert ebelge(db_, "TB_EBELGE", {"BELGE_NO", "CARI_KOD", "UUID", "TIP"});
        Insert kargo(db_, "TB_KARGO", {"BELGE_NO", "CARI_KOD", "KARGO_FIRMA", "TAKIP_NO", "KARGOHTML"});
        Insert cek(db_, "TB_CEKSENET",
                   {"CARI_KOD", "EVRAK_TIPI", "EVRAKNO", "VADETARIH", "ASIL_BORCLU", "TUTAR", "EVRAK_BILGI", "SERINO",
                    "CIRO_TARIH", "CIRO_ISIM", "DURUM"});
        Insert puan(db_, "TB_PUAN", {"CARI_KOD", "TARIH", "BELGE_NO", "ACIKLAMA", "PUAN"});
        const char* cargoFirms[] = {"YURTİÇİ KARGO", "ARAS KARGO", "MNG KARGO"};
        const char* banks[] = {"Ziraat Bankası", "Türkiye İş Bankası", "Garanti BBVA", "Yapı Kredi", "Akbank", "Halkbank"};
        // The history window runs kHistoryDays back from today. Months are walked from the first
        // day of the window's start month, and dates before the start are dropped.
        const QDate start = today_.addDays(-kHistoryDays);

        // Writes one document's lines and header. Each line adds its quantity to in_ when gckod is
        // G and to out_ otherwise, at warehouse depot-1. Gross and net are sums of qty times
        // price, and VAT is 20 % of net: net 1000 gives 200 VAT and a returned total of 1200.
        // Dispatch lines (bgtip I) carry their own number and date as IRSALIYE fields.
        auto writeDocument = [&](const Customer& c, const QString& ftirsip, const QString& no, const QDate& date,
                                 const std::vector<Line>& lines, const char* gckod, const char* bgtip, int tipi,
                                 bool invoiced, const QString& orderNo) {
            const Kosul& k = kosulOf(c);
            double brut = 0, net = 0;
            int sira = 0;
            for (const Line& l : lines) {
                const Product& p = products_[size_t(l.product)];
                brut += l.qty * l.bf;
                net += l.qty * l.nf;
                line.row({0, l.depot, p.code, no, ftirsip, gckod, bgtip, "H", sqlDate(date), l.qty, l.qty, l.bf, l.nf,
                          k.rates[0] / 100000.0, k.rates[1], k.rates[2], c.code, c.code, orderNo, ++sira, c.salesman,
                          QByteArray(bgtip) == "I" ? no : QString(), QByteArray(bgtip) == "I" ? V(sqlDate(date)) : V(),
                          c.vade, ""});
                auto& acc = QByteArray(gckod) == "G" ? in_[size_t(l.product)] : out_[size_t(l.product)];
                acc[size_t(l.depot - 1)] += l.qty;
            }
            const double kdv = money(net * 0.20);
            head.row({0, ftirsip, no, c.code, sqlDate(date), tipi, money(brut), money(brut - net), kdv, money(net) + kdv, "H",
                      orderNo.isEmpty() ? "" : "B2B", orderNo.isEmpty() ? QString() : QStringLiteral("Sipariş %1").arg(orderNo),
                      dt(date, r.range(9 * 60, 17 * 60)), c.kosul, int(lines.size()), c.vade, sqlDate(date.addDays(c.vade)),
                      c.salesman, invoiced});
            ek.row({0, ftirsip, no, c.code, QString::number(r.range(1, 6)), r.pick(cargoFirms), r.chance(0.7) ? "BVAR" : "BYOK",
                    r.chance(0.85) ? "NORMAL SEVKİYAT" : "ACİL SEVKİYAT"});
            // Half the documents get a cargo tracking row with a 12-digit zero-padded number.
            if (r.chance(0.5)) {
                const QString track = pad(r.range(10000000, 99999999), 12);
                kargo.row({no, c.code, r.pick(cargoFirms), track, QStringLiteral("https://kargotakip.tavo.example/?no=%1").arg(track)});
            }
            ++counts_.invoices;
            counts_.movements += int(lines.size());
            return money(net) + kdv;
        };

        for (const Customer& c : customers_) {
            const bool overdue = c.code == QLatin1String(kOverdue.code);
            // opening balance at the start of the history
            if (r.chance(0.6))
                cahar.row({c.code, sqlDate(start), sqlDate(start), "DEVIR", "Devir bakiyesi", money(r.real(0, 15000)), 0.0,
                           "A", c.salesman});
            // Invoice count per month uses one draw per whole unit of activity plus one for the
            // fraction. So 2.5 gives two certain invoices and a third with 50 %, and 0.3 gives one
            // invoice with 30 %.
            for (QDate month = QDate(start.year(), start.month(), 1); month <= today_; month = month.addMonths(1)) {
                int n = 0;
                for (double a = c.activity; a > 0; a -= 1)
                    n += r.chance(std::min(1.0, a)) ? 1 : 0;
                for (int inv = 0; inv < n; ++inv) {
                    const QDate date = month.addDays(r.range(0, month.daysInMonth() - 1));
                    if (date < start || date > today_)
                        continue;
                    // Sales invoices are numbered A plus 14 digits from invoiceSeq_, which returns
                    // also advance.
                    const QString no = QStringLiteral("A%1").arg(pad(++invoiceSeq_, 14));
                    const auto lines = makeLines(r, c, r.range(1, 4));
                    const double total = writeDocument(c, "1", no, date, lines, "C", "F", 2, true, QString());
                    const QDate due = date.addDays(c.vade);
                    cahar.row({c.code, sqlDate(date), sqlDate(due), no, "Satış Faturası", total, 0.0, "B", c.salesman});
                    if (r.chance(0.7))
                        ebelge.row({no, c.code, uuid(r), r.chance(0.8) ? "EFATURA" : "EARSIV"});
                    // Loyalty points are one per whole 500 of the invoice total, e.g. 1,240 gives
                    // 2.
                    if (r.chance(0.3))
                        puan.row({c.code, sqlDate(date), no, "Fatura puanı", double(int(total / 500))});
                    // a return now and then
                    if (r.chance(0.03) && date.addDays(10) <= today_) {
                        // A return (3 % of invoices at least ten days old) takes back minQty of
                        // the first line. It is dated 3 to 10 days after the invoice, counted as
                        // incoming stock and credited in the account.
                        const QString rno = QStringLiteral("R%1").arg(pad(++invoiceSeq_, 14));
                        std::vector<Line> back{lines.front()};
                        back.front().qty = products_[size_t(back.front().product)].minQty;
                        const double rt = writeDocument(c, "2", rno, date.addDays(r.range(3, 10)), back, "G", "F", 4, true, QString());
                        cahar.row({c.code, sqlDate(date.addDays(5)), sqlDate(date.addDays(5)), rno, "İade Faturası", 0.0, rt, "C",
                                   c.salesman});
                    }
                    // the payment, around the due date
                    QDate payDay = due.addDays(r.range(-5, 10));
                    // Normal customers pay near the due date (-5 to +10 days) with their payRate,
                    // and 70 % of the rest pay 30 to 90 days late. The overdue persona pays only
                    // half of its invoices from the last 60 days and never late, so its older
                    // invoices stay open.
                    bool pays = overdue ? date > today_.addDays(-60) && r.chance(0.5) : r.chance(c.payRate);
                    if (!pays && !overdue && r.chance(0.7)) { // paid late
                        payDay = due.addDays(r.range(30, 90));
                        pays = true;
                    }
                    // Payments dated after today are not written, so recent invoices remain debts.
                    if (payDay <= today_ && pays) {
                        const double k = r.real(0, 1);
                        // Payment kind is D 25 %, G 35 %, E 20 %, F 5 % and K 15 %.
                        const char* kind = k < 0.25 ? "D" : k < 0.6 ? "G" : k < 0.8 ? "E" : k < 0.85 ? "F" : "K";
                        const char* text = k < 0.25 ? "Nakit Tahsilat" : k < 0.6 ? "Havale/EFT" : k < 0.8 ? "Çek Tahsilatı"
                                         : k < 0.85 ? "Senet Tahsilatı" : "Kredi Kartı Tahsilatı";
                        // Receipts use the current invoiceSeq_ without advancing it, as T plus 9
                        // digits. Cheques and notes (E, F) get their own 7-digit number and a
                        // TB_CEKSENET row, in state B while due after today and T otherwise.
                        QString belge = QStringLiteral("T%1").arg(pad(invoiceSeq_, 9));
                        if (QByteArray(kind) == "E" || QByteArray(kind) == "F") {
                            const QDate chequeDue = payDay.addDays(r.range(30, 120));
                            belge = pad(++chequeSeq_, 7);
                            const bool endorsed = r.chance(0.3);
                            cek.row({c.code, QByteArray(kind) == "E" ? "Çek" : "Senet", belge, sqlDate(chequeDue),
                                     r.chance(0.7) ? c.name : QString::fromUtf8(r.pick(firstNames())) + QLatin1Char(' ')
                                                                  + QString::fromUtf8(r.pick(surnames())),
                                     total, QStringLiteral("%1 / %2").arg(QString::fromUtf8(r.pick(banks)), c.city),
                                     QStringLiteral("%1%2").arg(QChar('A' + r.range(0, 25))).arg(QChar('A' + r.range(0, 25))),
                                     endorsed ? V(sqlDate(payDay.addDays(r.range(1, 20)))) : V(),
                                     endorsed ? QString::fromUtf8(r.pick(surnames())) + QStringLiteral(" Ticaret") : QString(),
                                     chequeDue > today_ ? "B" : "T"});
                        }
                        cahar.row({c.code, sqlDate(payDay), sqlDate(payDay), belge, text, 0.0, total, kind, c.salesman});
                    }
                }
            }
            // dispatch notes of the last two weeks, not invoiced yet
            if (r.chance(c.activity > 1 ? 0.35 : 0.1)) {
                // Customers with activity above 1 get a recent dispatch note with 35 %, others
                // with 10 %. It is written as not invoiced and counts as outgoing stock.
                const QDate date = today_.addDays(-r.range(0, 13));
                const QString no = QStringLiteral("I%1").arg(pad(++dispatchSeq_, 14));
                writeDocument(c, "3", no, date, makeLines(r, c, r.range(1, 5)), "C", "I", 2, false, QString());
            }
        }

        // Cheques due today: the overdue persona's warning at login.
        const Customer& od = customers_[size_t(customerIndex_.value(QString::fromUtf8(kOverdue.code)))];
        cek.row({od.code, "Çek", pad(++chequeSeq_, 7), sqlDate(today_), od.name, 12500.0, "Ziraat Bankası / " + od.city, "KT",
                 V(), QString(), "B"});

        // Purchases from the suppliers (brands) over the last four months.
        for (int p = 0; p < int(products_.size()); ++p) {
            // About 60 % of products with a target get one purchase of 1 to 5 boxes in the last
            // 120 days, 75 % of them into warehouse 1. The supplier account is T plus the brand
            // index + 1 padded to 4, so brand 0 gives T0001.
            const Product& pr = products_[size_t(p)];
            if (pr.target[0] + pr.target[1] + pr.target[2] <= 0 || !r.chance(0.6))
                continue;
            const QDate date = today_.addDays(-r.range(0, 120));
            const int depot = r.chance(0.75) ? 1 : r.range(2, 3);
            const double qty = pr.boxQty * r.range(1, 5);
            const QString no = QStringLiteral("G%1").arg(pad(++purchaseSeq_, 14));
            line.row({0, depot, pr.code, no, "2", "G", "F", "H", sqlDate(date), qty, qty, pr.cost, pr.cost, 0.0, 0.0, 0.0,
                      QStringLiteral("T%1").arg(pad(pr.brand + 1, 4)), QStringLiteral("T%1").arg(pad(pr.brand + 1, 4)), "", 1,
                      "", "", V(), 0, ""});
            in_[size_t(p)][size_t(depot - 1)] += qty;
            ++counts_.movements;
        }
    }

    // ---- orders: ERP order documents and the B2B orders behind them -----------------------
    void b2bOrders()
    {
        Rng r = rng_.fork(6);
        Insert mas(db_, "TBLSIPAMAS",
                   {"SUBE_KODU", "FTIRSIP", "FATIRS_NO", "CARI_KODU", "TARIH", "TIPI", "KOD1", "KOD2", "ACIKLAMA",
                    "BRUTTUTAR", "SAT_ISKT", "KDV", "GENELTOPLAM", "PLA_KODU", "KOSULKODU", "ODEMEGUNU", "ODEMETARIHI",
                    "KAYITYAPANKUL", "KAYITTARIHI"});
        Insert tra(db_, "TBLSIPATRA",
                   {"SUBE_KODU", "DEPO_KODU", "FISNO", "STHAR_FTIRSIP", "STHAR_GCKOD", "STHAR_HTUR", "STOK_KODU",
                    "STHAR_ACIKLAMA", "STHAR_CARIKOD", "STHAR_TARIH", "STHAR_TESTAR", "STHAR_GCMIK", "STHAR_GCMIK2",
                    "FIRMA_DOVTUT", "STHAR_BF", "STHAR_NF", "STHAR_SATISK", "STHAR_SATISK2", "STRA_SATISK3", "STRA_SIPKONT",
                    "VADE_TARIHI", "STHAR_ODEGUN", "KOSULKODU", "PLASIYER_KODU", "EKALAN1"});
        Insert sip(db_, "TB_SIPARIS",
                   {"siparis_no", "cari_kodu", "kayit_carikodu", "tarih", "plasiyermi", "plasiyer_kodu", "kosul_kodu",
                    "terminal_no", "gonderen_id", "muhasebe_onay", "onaylayan", "onaylanmis", "onay_tarih", "siparis_yanit",
                    "aktaran", "entegre", "entegre_no", "siparis_not", "ISNAKLIYE", "NAKLIYE_TUTAR", "SEVKTIPI", "SEVKFIRMA",
                    "SUBE_KODU", "DEPO_KODU", "brut_toplam", "iskonto", "kdv", "genel_toplam", "kilitli", "kilit_aciklama",
                    "kilit_kullanici", "CARICARPAN", "vade", "HATAACK", "kayit_zamani"});
        Insert det(db_, "tb_siparisdetay",
                   {"siparis_no", "SIRA", "cari_kodu", "stok_kodu", "miktar", "brutfiyat", "netfiyat", "ISK1", "ISK2",
                    "ISK3", "kdv_orani", "DEPO_KODU", "sp_not", "KAYIT_ID", "GONDEREN_ID", "kayit_zamani"});
        // the B2B copy of each transferred order line still to deliver (merging drops it)
        Insert kopya(db_, "tb_siparis_temp", {"siparis_no", "stok_kodu", "miktar"});
        Insert islem(db_, "TB_SIPARISBAKIYEISLEM",
                     {"cari_kod", "islem_tarih", "stok_kodu", "siparis_no", "kalan_miktar", "islem", "durum", "ACIKLAMA",
                      "KAYITID", "TERMINALNO"});
        const char* sevkFirms[] = {"YURTİÇİ KARGO", "ARAS KARGO", "ARAÇ İLE TESLİM", "GEL AL"};
        // B2B order numbers start at 1 and are shared by transferred orders and the approval
        // queue.
        qint64 b2bNo = 0;

        // One B2B order: header and lines; returns the totals.
        auto writeB2b = [&](const Customer& c, const QDateTime& when, const std::vector<Line>& lines, const QString& state,
                            const QString& erpNo, bool bySalesman) {
            // writeB2b writes one order from the given lines and returns its number. State E marks
            // it approved and transferred by OFIS01. L locks it, stored as not approved with
            // kilitli E. X fills HATAACK with the first line's product code. Other states are
            // stored as given. Lines record who entered them: the salesman when bySalesman is set,
            // the customer otherwise.
            const qint64 no = ++b2bNo;
            const Kosul& k = kosulOf(c);
            double brut = 0, net = 0;
            int sira = 0;
            const QString who = bySalesman ? c.salesman : c.code;
            for (const Line& l : lines) {
                const Product& p = products_[size_t(l.product)];
                brut += l.qty * l.bf;
                net += l.qty * l.nf;
                det.row({no, ++sira, c.code, p.code, l.qty, l.bf, l.nf, k.rates[0], k.rates[1], k.rates[2], 20.0, l.depot,
                         r.chance(0.1) ? "ACİL" : "", who, who, sqlDateTime(when)});
            }
            const double kdv = money(net * 0.2);
            const bool done = state == QLatin1String("E");
            const bool locked = state == QLatin1String("L");
            const QString onay = locked ? QStringLiteral("H") : state;
            sip.row({no, c.code, c.code, sqlDate(when.date()), bySalesman ? "E" : "H", bySalesman ? c.salesman : "", c.kosul,
                     1, who, done ? "E" : "H", done ? "OFIS01" : "", onay,
                     done ? V(sqlDateTime(when.addSecs(3600 * 3))) : V(), done ? "Siparişiniz sevk edilecektir." : "",
                     done ? "OFIS01" : "", done ? "E" : "H", erpNo, r.chance(0.3) ? "Hızlı gönderim rica olunur." : "",
                     r.chance(0.2), 0.0, r.chance(0.7) ? "BVAR" : "BYOK", r.pick(sevkFirms), 0, 1, money(brut),
                     money(brut - net), kdv, money(net) + kdv, locked ? "E" : "H", locked ? "Ödeme bekleniyor" : "",
                     locked ? "OFIS02" : "", 1.0, c.vade,
                     state == QLatin1String("X") ? "Stok kartı Netsis'te bulunamadı: " + products_[size_t(lines.front().product)].code
                                                 : QString(),
                     sqlDateTime(when)});
            return no;
        };

        // Open customer orders in the ERP, most of them placed through B2B.
        for (const Customer& c : customers_) {
            // 45 % of customers with activity above 1 and 15 % of the rest get one or two open ERP
            // orders from the last 45 days. 70 % of these orders have a transferred B2B twin with
            // the same lines.
            if (!r.chance(c.activity > 1 ? 0.45 : 0.15))
                continue;
            const int orders = r.range(1, 2);
            for (int o = 0; o < orders; ++o) {
                const QDate date = today_.addDays(-r.range(1, 45));
                const QString no = QStringLiteral("S%1").arg(pad(++orderSeq_, 14));
                const auto lines = makeLines(r, c, r.range(1, 5));
                const bool fromB2b = r.chance(0.7);
                const qint64 b2b = fromB2b ? writeB2b(c, QDateTime(date, QTime(r.range(8, 17), r.range(0, 59))), lines,
                                                      QStringLiteral("E"), no, r.chance(0.3))
                                           : 0;
                const Kosul& k = kosulOf(c);
                double brut = 0, net = 0;
                int sira = 0;
                for (const Line& l : lines) {
                    const Product& p = products_[size_t(l.product)];
                    brut += l.qty * l.bf;
                    net += l.qty * l.nf;
                    const double s = r.real(0, 1);
                    // Delivered quantity is nothing with 55 %, half rounded down with 25 %, and
                    // all with 20 %; 5 ordered gives 0, 2 or 5. Fully delivered lines get
                    // STHAR_HTUR K. For B2B orders the undelivered rest goes into tb_siparis_temp.
                    const double delivered = s < 0.55 ? 0 : s < 0.8 ? std::floor(l.qty / 2) : l.qty;
                    if (fromB2b && delivered < l.qty)
                        kopya.row({b2b, p.code, l.qty - delivered});
                    tra.row({0, l.depot, no, "6", "C", delivered >= l.qty ? "K" : "H", p.code, c.code, c.code, sqlDate(date),
                             sqlDate(date.addDays(3)), l.qty, l.qty, delivered, l.bf, l.nf, k.rates[0] / 100000.0, k.rates[1],
                             k.rates[2], ++sira, sqlDate(date.addDays(c.vade)), c.vade, c.kosul, c.salesman, ""});
                }
                const double kdv = money(net * 0.2);
                mas.row({0, "6", no, c.code, sqlDate(date), 2, fromB2b ? "B2B" : "", c.salesman,
                         fromB2b ? QString::number(b2b) : QString(), money(brut), money(brut - net), kdv, money(net) + kdv,
                         c.salesman, c.kosul, c.vade, sqlDate(date.addDays(c.vade)), "OFIS01", dt(date, 11 * 60)});
                ++counts_.orders;
                // a balance decision on some open lines
                if (r.chance(0.15)) {
                    // 15 % of orders get a balance decision on their first line, for its full
                    // quantity.
                    const Line& l = lines.front();
                    islem.row({c.code, sqlDate(today_.addDays(-r.range(0, 5))), products_[size_t(l.product)].code, no, l.qty,
                               r.chance(0.5) ? "SEVK" : "IPTAL", "A", "Müşteri talebi", c.salesman, 1});
                }
            }
        }

        // Supplier orders on the way for products waiting for supply.
        QHash<int, QString> openPurchase; // brand -> order number
        // Open supplier order lines are grouped per brand. A new order starts when the brand has
        // none yet or its current one holds 20 lines.
        QHash<int, int> purchaseLines;
        for (int p = 0; p < int(products_.size()); ++p) {
            const Product& pr = products_[size_t(p)];
            // Candidates are products with no target plus 3 % of stocked ones. Half of the
            // candidates get a line of 2 to 10 boxes, due 3 to 20 days ahead.
            if (pr.target[0] + pr.target[1] + pr.target[2] > 0 && !r.chance(0.03))
                continue;
            if (!r.chance(0.5))
                continue;
            QString& no = openPurchase[pr.brand];
            if (no.isEmpty() || purchaseLines.value(pr.brand) >= 20) {
                no = QStringLiteral("P%1").arg(pad(++orderSeq_, 14));
                purchaseLines[pr.brand] = 0;
                const QDate date = today_.addDays(-r.range(5, 30));
                mas.row({0, "7", no, QStringLiteral("T%1").arg(pad(pr.brand + 1, 4)), sqlDate(date), 2, "", "", "", 0.0, 0.0,
                         0.0, 0.0, "", "", 60, sqlDate(date.addDays(60)), "OFIS02", dt(date, 10 * 60)});
            }
            const double qty = pr.boxQty * r.range(2, 10);
            tra.row({0, 1, no, "7", "G", "H", pr.code, QStringLiteral("T%1").arg(pad(pr.brand + 1, 4)),
                     QStringLiteral("T%1").arg(pad(pr.brand + 1, 4)), sqlDate(today_.addDays(-r.range(5, 30))),
                     sqlDate(today_.addDays(r.range(3, 20))), qty, qty, 0.0, pr.cost, pr.cost, 0.0, 0.0, 0.0,
                     ++purchaseLines[pr.brand], V(), 60, "", "", ""});
        }

        // The approval queue: recent B2B orders not yet transferred.
        const int open = 4 + 3 * scale_;
        // 4 + 3 * scale queue orders from the last three days. The first goes to the first
        // customer, the rest to customers from index 8 on. The second is locked, the third failed
        // (X), the fourth in state S, and the others H.
        for (int i = 0; i < open; ++i) {
            const Customer& c = i == 0 ? customers_[0] : customers_[size_t(r.range(8, int(customers_.size()) - 1))];
            const QString state = i == 1 ? QStringLiteral("L") : i == 2 ? QStringLiteral("X") : i == 3 ? QStringLiteral("S")
                                                                                                     : QStringLiteral("H");
            const QDateTime when(today_.addDays(-r.range(0, 2)), QTime(r.range(8, 17), r.range(0, 59)));
            writeB2b(c, when, makeLines(r, c, r.range(1, 6)), state, QString(), r.chance(0.4));
        }
    }

    // ---- what users did: baskets, watch lists, searches, visits, payments ------------------
    void activity()
    {
        Rng r = rng_.fork(7);
        Insert sepet(db_, "TB_SEPET",
                     {"cari_kodu", "stok_kodu", "miktar", "plasiyermi", "plasiyer_kodu", "terminal_no", "cep_isk", "kayit_id",
                      "sp_not", "OZELFIYAT", "sp_onay", "kayit_zamani"});
        // The demo customer always gets a basket from four draws, the fourth entered by the
        // salesman; about 20 % of other customers get one to six draws. Repeated products are
        // skipped, so a basket may hold fewer lines.
        for (int ci = 0; ci < int(customers_.size()); ++ci) {
            const Customer& c = customers_[size_t(ci)];
            const bool demo = c.code == QLatin1String(kCustomer.code);
            if (!demo && !r.chance(0.2))
                continue;
            QSet<int> used;
            const int n = demo ? 4 : r.range(1, 6);
            for (int i = 0; i < n; ++i) {
                const int p = randomProduct(r, true);
                if (used.contains(p))
                    continue;
                used.insert(p);
                const bool bySalesman = demo ? i == 3 : r.chance(0.3);
                sepet.row({c.code, products_[size_t(p)].code, double(products_[size_t(p)].minQty * r.range(1, 4)),
                           bySalesman ? "E" : "H", bySalesman ? c.salesman : "", 1, bySalesman && r.chance(0.3) ? 2.0 : 0.0,
                           bySalesman ? c.salesman : c.code, r.chance(0.15) ? "Acil lazım" : "", 0.0, r.chance(0.85),
                           randomTime(r, today_.addDays(-r.range(0, 9)))});
            }
        }

        Insert takip(db_, "TB_STOKTAKIPLISTESI", {"CARI_KODU", "STOK_KODU", "MIKTAR", "onay", "KAYIT_ZAMANI", "PLASIYER_KODU"});
        for (const Customer& c : customers_) {
            const bool demo = c.code == QLatin1String(kCustomer.code);
            if (!demo && !r.chance(0.1))
                continue;
            // The demo customer gets three watch-list entries, and 10 % of others get one to
            // three. The first entry is a stocked product and the rest any product; duplicates are
            // allowed.
            for (int i = 0; i < (demo ? 3 : r.range(1, 3)); ++i) {
                const int p = i == 0 ? randomProduct(r, true) : r.range(0, int(products_.size()) - 1);
                takip.row({c.code, products_[size_t(p)].code, double(products_[size_t(p)].minQty), 0,
                           randomTime(r, today_.addDays(-r.range(1, 60))), c.salesman});
            }
        }

        Insert arama(db_, "TB_ARAMA", {"KULLID", "TERMINALNO", "KISIT1", "SONUC", "AKTIFSURE", "ZAMANI"});
        const char* words[] = {"BALATA", "FİLTRE", "AMORTİSÖR", "0 986", "TRİGER", "DİSK", "EGEA", "CLIO", "RULMAN", "AKÜ"};
        // 150 searches per unit of scale over the last 30 days; about 30 % are recorded under the
        // customer's salesman.
        for (int i = 0; i < 150 * scale_; ++i) {
            const Customer& c = customers_[size_t(r.range(0, int(customers_.size()) - 1))];
            const bool bySalesman = r.chance(0.3);
            arama.row({bySalesman ? c.salesman : c.code, 1,
                       QStringLiteral("[Hızlı Arama]->{%1} ").arg(QString::fromUtf8(r.pick(words))), r.range(0, 250),
                       double(r.range(1, 240)), randomTime(r, today_.addDays(-r.range(0, 30)))});
        }

        // Visits of the salesmen with the collections taken there.
        Insert ziyaret(db_, "TB_ZIYARET", {"cari_kod", "tarih", "giristarih", "cikistarih", "notlar"});
        Insert tahsilat(db_, "TB_TAHSILATLISTESI",
                        {"TL_CARIKOD", "TL_TARIH", "TL_TAHSILATSEKLI", "TL_VADE", "TL_MIKTAR", "TL_NOT", "TL_KAYDEDEN"});
        const char* forms[] = {"Nakit", "Çek", "Senet", "Havale", "K.Kartı", "Taksitli K.Kartı", "Virman"};
        // 40 visits per unit of scale in the last 30 days, each arriving between 09:00 and 16:00
        // and lasting 15 to 90 minutes. 60 % also record a collection, due 60 days later for
        // cheques and the same day otherwise.
        for (int i = 0; i < 40 * scale_; ++i) {
            const Customer& c = customers_[size_t(r.range(0, int(customers_.size()) - 1))];
            const QDate day = today_.addDays(-r.range(0, 30));
            const int arrive = r.range(9 * 60, 16 * 60);
            ziyaret.row({c.code, sqlDate(day), dt(day, arrive), dt(day, arrive + r.range(15, 90)),
                         r.chance(0.5) ? "Yeni kampanya tanıtıldı." : "Sipariş alındı, ödeme planı konuşuldu."});
            if (r.chance(0.6)) {
                const char* form = r.pick(forms);
                tahsilat.row({c.code, sqlDate(day), form, sqlDate(day.addDays(QByteArray(form) == "Çek" ? 60 : 0)),
                              money(r.real(500, 25000)), "", c.salesman});
            }
        }

        // Card payments through the payment site; the two latest are not announced yet.
        Insert istek(db_, "TB_ODEMEISTEK",
                     {"CARI_KOD", "PLASIYERMI", "PLASIYER_KODU", "TERMINALNO", "TUMU", "SIPARISNOT", "SEVKTIPI", "SEVKFIRMA",
                      "GONDERENID", "NAKLIYE", "SUBEKODU", "DEPOKODU", "TUTAR", "DURUM", "KAYIT_ZAMANI"});
        Insert pos(db_, "TB_SANALPOS",
                   {"ODEMENO", "CARI_KOD", "PLASIYER_KODU", "ISLEMTARIHI", "BANKAADI", "TAKSITSAYISI", "KARTUZERINDEKIISIM",
                    "CepTelefonu", "ONAYKODU", "ISLEMNO", "KARTNO", "IPADRES", "IS3D", "TUTAR", "KOMISYONLUTUTAR",
                    "BILDIRILDI"});
        const char* posBanks[] = {"Garanti BBVA", "Yapı Kredi", "Akbank", "İş Bankası"};
        const int payments = 20 * scale_;
        for (int i = 0; i < payments; ++i) {
            const Customer& c = customers_[size_t(i == 0 ? 0 : r.range(0, int(customers_.size()) - 1))];
            // Payments are spread over the last 60 days in order; with 20 payments, i = 0 falls 60
            // days back and i = 19 three days back. The first payment belongs to the first
            // customer.
            const QDateTime when(today_.addDays(-(payments - i) * 60 / payments), QTime(r.range(9, 20), r.range(0, 59)));
            const double amount = money(r.real(500, 30000));
            const int taksit = r.pick(std::vector<int>{1, 1, 1, 3, 6});
            // The request's id, returned by row(), links it to the POS record as ODEMENO.
            const qint64 no = istek.row({c.code, "H", "", 1, 0, "DIREK POS", "", "", c.code, 0.0, "", "", 0.0, "T",
                                         sqlDateTime(when)});
            // The card holder is the first two words of the customer name. The commission total
            // adds 2 % per instalment, so 6 instalments give +12 %. The last two payments are left
            // unannounced.
            pos.row({no, c.code, c.salesman, sqlDateTime(when), r.pick(posBanks), taksit, c.name.section(QLatin1Char(' '), 0, 1),
                     phone(r, QStringLiteral("0535")), pad(r.range(100000, 999999), 6), pad(r.range(10000000, 99999999), 10),
                     QStringLiteral("%1 **** **** %2").arg(r.range(4000, 5599)).arg(pad(r.range(0, 9999), 4)),
                     QStringLiteral("85.%1.%2.%3").arg(r.range(96, 111)).arg(r.range(0, 255)).arg(r.range(1, 254)), 1, amount,
                     money(amount * (1 + 0.02 * taksit)), i < payments - 2});
        }

        Insert iade(db_, "TB_IADEISTEK", {"CARI_KOD", "ROLE", "KULLID", "KULLISIM", "PLASIYERMI", "KAYIT_ZAMANI"});
        for (int i = 0; i < 3 * scale_; ++i) {
            const Customer& c = customers_[size_t(r.range(0, int(customers_.size()) - 1))];
            iade.row({c.code, "M", "1", c.name, 0, randomTime(r, today_.addDays(-r.range(0, 20)))});
        }

        Insert sikayet(db_, "TB_ISTEKSIKAYET", {"CARI_KOD", "KAYITID", "MESSAGE", "KAYIT_ZAMANI"});
        sikayet.row({customers_[0].code, customers_[0].code, "Kargo teslimatı gecikiyor, bilginize.",
                     randomTime(r, today_.addDays(-3))});
        sikayet.row({customers_[1].code, QString::fromUtf8(kSalesman.code), "Müşteri yeni ürün kataloğu talep ediyor.",
                     randomTime(r, today_.addDays(-7))});
    }

    // ---- messages, scrolling texts, banners ------------------------------------------------
    void messages()
    {
        Rng r = rng_.fork(8);
        // Active messages run from ten days before the reference date to 23:59 thirty days after
        // it.
        const QString from = sqlDateTime(today_.addDays(-10), 0);
        const QString to = sqlDateTime(today_.addDays(30), 86340);
        Insert mesaj(db_, "TB_MESAJ", {"YERI", "TIP", "ACIKLAMA", "RESIM", "HEDEF", "CARI_KOD", "BASLAMA_ZAMANI", "BITIS_ZAMANI"});
        // Login messages and the expired announcement are written only when loginMessages is set;
        // the picture message and the T-target message are always written.
        if (o_.loginMessages) {
            mesaj.row({"A", "M", "Değerli bayimiz, yıl sonu kampanyamız başlamıştır. Tüm BOSCH ürünlerinde %10 ek iskonto!",
                       nullptr, "C", "", from, to});
            mesaj.row({"A", "M", "Bu ay hedeflerinizi gözden geçirmeyi unutmayınız.", nullptr, "P", "", from, to});
        }
        mesaj.row({"P", "R", "Kış bakım kampanyası",
                   V::blob(messagePicture(QStringLiteral("KIŞ BAKIM KAMPANYASI\nAntifriz ve akülerde %15 indirim"))), "C",
                   "", from, to});
        mesaj.row({"P", "M", "Yeni ürün: ŞAHİN FİLTRE ürün grubu stoklarımızda.", nullptr, "T", "", from, to});
        if (o_.loginMessages)
            mesaj.row({"A", "M", "Süresi dolmuş duyuru", nullptr, "T", "", sqlDateTime(today_.addDays(-90), 0),
                       sqlDateTime(today_.addDays(-60), 0)});

        Insert yazi(db_, "TB_YURUYENYAZI", {"YAZI", "SURE", "HEDEF", "BASLAMA_ZAMANI", "BITIS_ZAMANI"});
        yazi.row({"Siparişleriniz saat 16:00'ya kadar aynı gün kargoda!", 30, "T", from, to});
        yazi.row({"Yeni yıl tatili boyunca depomuz 31 Aralık - 2 Ocak arası kapalıdır.", 25, "T", from, to});
        yazi.row({"Ödemelerinizi sanal POS üzerinden 6 taksitle yapabilirsiniz.", 20, "C", from, to});

        Insert bildirim(db_, "TB_PLASIYERBILDIRIM", {"BASLIK", "ACIKLAMA", "TARIH", "BITIS_ZAMANI"});
        bildirim.row({"Aylık hedefler", "Aralık ayı satış hedefleri sisteme girilmiştir.", sqlDate(today_.addDays(-2)), to});
        bildirim.row({"Fiyat güncellemesi", "İthal ürünlerde fiyatlar döviz kuruna göre güncellenmiştir.",
                      sqlDate(today_.addDays(-5)), to});
        bildirim.row({"Bölge toplantısı", "Cuma günü saat 09:00'da bölge toplantısı yapılacaktır.", sqlDate(today_), to});

        const char* campaigns[] = {"BOSCH FREN ÜRÜNLERİNDE %15 İNDİRİM", "MANN FİLTRE 3 AL 2 ÖDE", "SKF RULMAN KAMPANYASI",
                                   "VALEO DEBRİYAJ SETLERİ", "KIŞ BAKIM PAKETİ", "YENİ GELEN ÜRÜNLER"};
        // Search banners by text and supplier, by text alone (AKÜ), by supplier alone (VALEO), and a web link.
        const char* searchWords[] = {"BALATA", "FİLTRE", "RULMAN", "", "AKÜ", ""};
        const char* brandsOf[] = {"BOSCH", "MANN-FILTER", "SKF", "VALEO", "", ""};
        Insert banner(db_, "TB_BANNER",
                      {"KONUM", "SIRA", "RESIM", "ARAMATEXT", "MARKA", "LINK", "ISLINK", "BASLAMA_ZAMANI", "BITIS_ZAMANI"});
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < 7; ++i) {
                const bool expired = i == 6;
                // Each side shows seven banners. k picks the campaign, search word and brand,
                // shifted by three on the right side; right side i = 2 gives k = 5, the web link.
                // The seventh banner of each side has already expired.
                const int k = (i + side * 3) % 6;
                const bool web = k == 5;
                banner.row({side == 0 ? "L" : "R", i + 1,
                            V::blob(bannerPicture(i + side * 7, QString::fromUtf8(campaigns[k]), 345, 152)),
                            web ? "" : searchWords[k], web ? "" : brandsOf[k],
                            web ? this->web("/yeni-urunler.html", "https://www.tavo.example/yeni-urunler") : QString(),
                            web ? "W" : "A",
                            expired ? sqlDateTime(today_.addDays(-60), 0) : from,
                            expired ? sqlDateTime(today_.addDays(-1), 86340) : to});
            }
        }
        Insert footer(db_, "TB_FOOTER",
                      {"SIRA", "RESIM", "ARAMATEXT", "MARKA", "LINK", "ISLINK", "BASLAMA_ZAMANI", "BITIS_ZAMANI"});
        // Five footer banners use campaigns 0 to 4 with their search words and brands, so none is
        // a web link.
        for (int i = 0; i < 5; ++i)
            footer.row({i + 1, V::blob(bannerPicture(20 + i, QString::fromUtf8(campaigns[i]), 1280, 54)), searchWords[i],
                        brandsOf[i], "", "A", from, to});
        Q_UNUSED(r);
    }

    // ---- opening balances so that every warehouse ends at its intended level --------------
    void stockBalances()
    {
        Insert bakiye(db_, "TB_STOKBAKIYE", {"STOK_KODU", "DEVIR1", "DEVIR2", "DEVIR3"});
        for (size_t p = 0; p < products_.size(); ++p) {
            // The opening balance is the target minus net movement, floored at zero: target 50
            // with 20 in and 35 out gives 65, ending at 50. When movements already leave more than
            // the target, the opening is 0 and the warehouse ends above its target.
            std::array<double, 3> devir{};
            for (size_t d = 0; d < 3; ++d)
                devir[d] = std::max(0.0, products_[p].target[d] - (in_[p][d] - out_[p][d]));
            bakiye.row({products_[p].code, devir[0], devir[1], devir[2]});
        }
    }
};

} // namespace

// Runs the generator, then vitrinVerisi with the same options; the returned counts cover only the
// generator's rows.
DemoCounts generateDemoData(sqlite3* db, const DemoOptions& options)
{
    Generator g(db, options);
    const DemoCounts counts = g.run();
    demo::vitrinVerisi(db, options);
    return counts;
}

} // namespace server
