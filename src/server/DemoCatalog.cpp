/*
 * Holds the fixed vocabulary the demo generator draws from: brands, vehicle makes with their
 * models, the two-level category tree, places, personal and company names, street templates, stock
 * notes and search-word corrections. Each accessor builds its vector once, as a function-local
 * static, on the first call and then returns a reference to the same constant data. Indices taken
 * from one call therefore stay valid for every later call. The generator picks entries by position
 * and stores those indices, so reordering or inserting entries changes which rows a given seed
 * produces.
 */
#include "server/DemoCatalog.h"

namespace server::demo {

// Fields follow Brand's order: name, supplier, country, part-number pattern, space-separated main
// category codes, price factor and imported flag. products() makes a brand a candidate for a main
// category only when that category's code appears as a word among its groups. The price factor
// scales a sub-category's base price, e.g. 1000 with factor 1.15 becomes about 1150 before the ±8
// % jitter. Imported brands also get a euro price and a different KOD_3 value.
const std::vector<Brand>& brands()
{
    static const std::vector<Brand> list = {
        {"BOSCH", "Bosch Sanayi ve Ticaret A.Ş.", "Almanya", "0 986 ### ###", "FR FL EL MO", 1.15, true},
        {"VALEO", "Valeo Otomotiv Dağıtım A.Ş.", "Fransa", "8## ###", "DB EL SO FR", 1.05, true},
        {"MAHLE", "Mahle Filtre Sistemleri", "Almanya", "OC ###", "FL MO SO", 1.10, true},
        {"MANN-FILTER", "Mann+Hummel Türkiye", "Almanya", "W ###/##", "FL", 1.12, true},
        {"SACHS", "ZF Services Türk", "Almanya", "3000 ### ###", "DB AS", 1.20, true},
        {"LEMFÖRDER", "ZF Services Türk", "Almanya", "##### ##", "AS", 1.18, true},
        {"TRW", "TRW Otomotiv", "Almanya", "GDB####", "FR AS", 1.08, true},
        {"FEBI BILSTEIN", "Febi Türkiye", "Almanya", "#####", "AS MO SO RU EL", 0.95, true},
        {"SKF", "SKF Türk Sanayi", "İsveç", "VKBA ####", "RU MO", 1.10, true},
        {"GATES", "Gates Türkiye", "ABD", "#PK####", "MO SO", 1.00, true},
        {"NGK", "NGK Buji Türkiye", "Japonya", "AAA#A", "MO EL", 0.90, true},
        {"DENSO", "Denso Otomotiv", "Japonya", "DCP#####", "EL SO", 1.05, true},
        {"HELLA", "Hella Türkiye", "Almanya", "#AA ### ###-###", "EL SO", 1.10, true},
        {"BREMBO", "Brembo Türkiye", "İtalya", "P ## ###", "FR", 1.25, true},
        {"ATE", "Continental Türkiye", "Almanya", "##.####-####.#", "FR", 1.15, true},
        {"TEXTAR", "TMD Friction", "Almanya", "#######", "FR", 1.05, true},
        {"MONROE", "Tenneco Türkiye", "Belçika", "G####", "AS", 1.10, true},
        {"KYB", "KYB Türkiye", "Japonya", "######", "AS", 1.00, true},
        {"ELRING", "Elring Klinger", "Almanya", "###.###", "MO", 1.00, true},
        {"INA", "Schaeffler Türkiye", "Almanya", "### #### ##", "MO RU", 1.12, true},
        {"LUK", "Schaeffler Türkiye", "Almanya", "### #### ##", "DB", 1.15, true},
        {"NISSENS", "Nissens Türkiye", "Danimarka", "#####A", "SO", 1.05, true},
        {"FILTRON", "Filtron Türkiye", "Polonya", "AA ###", "FL", 0.85, true},
        {"CASTROL", "BP Türkiye", "İngiltere", "CS-####", "YG", 1.00, false},
        {"PETROL OFİSİ", "Petrol Ofisi A.Ş.", "Türkiye", "PO-#####", "YG", 0.80, false},
        {"MUTLU AKÜ", "Mutlu Akü ve Malzemeleri A.Ş.", "Türkiye", "MA-##AA", "EL", 0.85, false},
        {"İNCİ AKÜ", "İnci GS Yuasa", "Türkiye", "IN ###", "EL", 0.85, false},
        {"EGE FREN", "Ege Fren Sanayi Ltd. Şti.", "Türkiye", "EF-####", "FR DB", 0.70, false},
        {"ÖZTÜRK CONTA", "Öztürk Conta San. Tic.", "Türkiye", "OZC ####", "MO", 0.65, false},
        {"ŞAHİN FİLTRE", "Şahin Filtre San. A.Ş.", "Türkiye", "SF-###", "FL", 0.60, false},
        {"YILDIZ RULMAN", "Yıldız Rulman Ltd. Şti.", "Türkiye", "YR####", "RU AS", 0.70, false},
        {"GÜÇLÜ AMORTİSÖR", "Güçlü Otomotiv A.Ş.", "Türkiye", "GA-#####", "AS", 0.75, false},
        {"KOÇAK RADYATÖR", "Koçak Radyatör San.", "Türkiye", "KR ####", "SO", 0.70, false},
    };
    return list;
}

// Each make has an OEM number pattern, expanded one to three times for every non-universal
// product, and a model list. A product stores the make and model indices, which later index these
// same vectors for names, TB_STOKARAC rows and complementary groups. segmentOf classes a model by
// substrings of its name, so renaming a model here can move its products to another segment.
const std::vector<VehicleMake>& vehicleMakes()
{
    static const std::vector<VehicleMake> list = {
        {"FIAT", "########", {"EGEA 1.3 MULTIJET", "DOBLO 1.6 MULTIJET", "LINEA 1.4", "PALIO 1.2", "PUNTO 1.4", "FIORINO 1.3"}},
        {"RENAULT", "#### ### ###", {"CLIO IV 1.5 DCI", "MEGANE III 1.5 DCI", "SYMBOL 1.2", "FLUENCE 1.6", "KANGOO 1.5 DCI", "CAPTUR 1.2 TCE"}},
        {"VOLKSWAGEN", "#A# ### ### A", {"GOLF VII 1.6 TDI", "PASSAT B8 2.0 TDI", "POLO 1.4", "JETTA 1.6", "CADDY 2.0 TDI", "TRANSPORTER T5"}},
        {"FORD", "# ### ###", {"FOCUS III 1.6 TDCI", "FIESTA 1.4", "TRANSIT 2.2 TDCI", "COURIER 1.5", "CONNECT 1.8", "MONDEO 2.0"}},
        {"OPEL", "## ## ###", {"ASTRA J 1.6", "CORSA D 1.3 CDTI", "INSIGNIA 2.0 CDTI", "VECTRA C 1.8"}},
        {"TOYOTA", "#####-#####", {"COROLLA 1.6", "YARIS 1.33", "AURIS 1.4 D-4D", "HILUX 2.5", "C-HR 1.8 HYBRID"}},
        {"HYUNDAI", "#####-#A@##", {"I20 1.4", "ACCENT BLUE 1.6", "I30 1.6 CRDI", "TUCSON 1.7 CRDI"}},
        {"PEUGEOT", "#### ##", {"208 1.2", "301 1.6 HDI", "3008 1.6", "PARTNER 1.6 HDI"}},
        {"CITROËN", "#### A#", {"C3 1.4", "C4 1.6 HDI", "C-ELYSÉE 1.6", "BERLINGO 1.6 HDI"}},
        {"DACIA", "#### ### ###", {"DUSTER 1.5 DCI", "SANDERO 1.2", "LOGAN 1.5 DCI"}},
        {"MERCEDES-BENZ", "A ### ### ## ##", {"C 180", "E 200 CDI", "SPRINTER 313 CDI", "VITO 111 CDI"}},
        {"BMW", "## ## # ### ###", {"3.20I E90", "5.20D F10", "X1 18D"}},
        {"TOFAŞ", "#######", {"ŞAHİN 1.6", "DOĞAN SLX 1.6", "KARTAL 1.6", "SERÇE 1.3"}},
        {"ŠKODA", "#A# ### ###", {"OCTAVIA 1.6 TDI", "FABIA 1.4", "SUPERB 2.0 TDI"}},
    };
    return list;
}

// Every sub-category code begins with its main category's code. The generator tests codes by
// prefix or in full: YG, EL01 and EL05 are universal, FL feeds maintenance sets, and FR01 and FR02
// feed brake sets. Renaming codes therefore changes those rules. The numbers are the low and high
// price, then minimum quantity and box quantity. minQty seeds line quantities and the minimum
// stock level; boxQty seeds purchase quantities. An empty variant string leaves the name unchanged
// when it is drawn, so such sub-categories yield plain and suffixed names about equally.
const std::vector<MainCategory>& categories()
{
    static const std::vector<MainCategory> list = {
        {"FR", "FREN SİSTEMİ", {
            {"FR01", "FREN BALATASI", 450, 2400, "TAKIM", 1, 10, {"ÖN", "ARKA"}},
            {"FR02", "FREN DİSKİ", 700, 3800, "ADET", 2, 2, {"ÖN", "ARKA"}},
            {"FR03", "FREN KALİPERİ", 1800, 7500, "ADET", 1, 1, {"ÖN SOL", "ÖN SAĞ"}},
            {"FR04", "FREN HORTUMU", 120, 600, "ADET", 1, 20, {"ÖN", "ARKA"}},
            {"FR05", "ABS SENSÖRÜ", 450, 2100, "ADET", 1, 10, {"ÖN", "ARKA"}}}},
        {"FL", "FİLTRELER", {
            {"FL01", "YAĞ FİLTRESİ", 90, 450, "ADET", 1, 20, {}},
            {"FL02", "HAVA FİLTRESİ", 140, 700, "ADET", 1, 10, {}},
            {"FL03", "YAKIT FİLTRESİ", 160, 900, "ADET", 1, 10, {}},
            {"FL04", "POLEN FİLTRESİ", 110, 520, "ADET", 1, 20, {"KARBONLU", "STANDART"}}}},
        {"AS", "SÜSPANSİYON VE DİREKSİYON", {
            {"AS01", "AMORTİSÖR", 900, 4200, "ADET", 2, 2, {"ÖN", "ARKA"}},
            {"AS02", "ROTİL", 220, 900, "ADET", 1, 10, {"SOL", "SAĞ"}},
            {"AS03", "SALINCAK", 650, 2800, "ADET", 1, 4, {"ÖN SOL", "ÖN SAĞ"}},
            {"AS04", "HELEZON YAY", 500, 1900, "ADET", 2, 2, {"ÖN", "ARKA"}},
            {"AS05", "ROT BAŞI", 180, 850, "ADET", 1, 10, {"SOL", "SAĞ"}}}},
        {"MO", "MOTOR PARÇALARI", {
            {"MO01", "TRİGER SETİ", 1500, 6500, "SET", 1, 5, {"DEVİRDAİMLİ", ""}},
            {"MO02", "DEVİRDAİM POMPASI", 700, 3200, "ADET", 1, 5, {}},
            {"MO03", "SİLİNDİR KAPAK CONTASI", 250, 1400, "ADET", 1, 10, {}},
            {"MO04", "BUJİ", 70, 420, "ADET", 4, 40, {}},
            {"MO05", "KIZDIRMA BUJİSİ", 150, 650, "ADET", 4, 40, {}},
            {"MO06", "V KAYIŞI", 140, 650, "ADET", 1, 10, {}}}},
        {"EL", "ELEKTRİK VE AYDINLATMA", {
            {"EL01", "AKÜ", 1900, 6800, "ADET", 1, 1, {"60 AH", "72 AH"}},
            {"EL02", "ALTERNATÖR", 3500, 12500, "ADET", 1, 1, {}},
            {"EL03", "MARŞ MOTORU", 3000, 11000, "ADET", 1, 1, {}},
            {"EL04", "FAR", 1200, 9000, "ADET", 1, 1, {"SOL", "SAĞ"}},
            {"EL05", "AMPUL", 35, 320, "ADET", 10, 100, {"H7 12V 55W", "H4 12V 60/55W"}}}},
        {"SO", "SOĞUTMA SİSTEMİ", {
            {"SO01", "RADYATÖR", 1400, 6800, "ADET", 1, 1, {}},
            {"SO02", "TERMOSTAT", 180, 900, "ADET", 1, 10, {}},
            {"SO03", "FAN MOTORU", 1100, 4800, "ADET", 1, 2, {}}}},
        {"DB", "DEBRİYAJ VE ŞANZIMAN", {
            {"DB01", "DEBRİYAJ SETİ", 2200, 9800, "SET", 1, 2, {"RULMANLI", ""}},
            {"DB02", "VOLANT", 4500, 16000, "ADET", 1, 1, {"ÇİFT KÜTLELİ", ""}},
            {"DB03", "DEBRİYAJ RULMANI", 350, 1600, "ADET", 1, 10, {}}}},
        {"RU", "RULMAN VE PORYA", {
            {"RU01", "TEKER RULMANI", 320, 1700, "ADET", 1, 10, {"ÖN", "ARKA"}},
            {"RU02", "PORYA", 600, 2600, "ADET", 1, 4, {"ÖN", "ARKA"}}}},
        {"YG", "YAĞLAR VE KİMYASALLAR", {
            {"YG01", "MOTOR YAĞI", 650, 2400, "BİDON", 1, 4, {"5W-30 4 LT", "10W-40 4 LT"}},
            {"YG02", "ŞANZIMAN YAĞI", 250, 900, "LİTRE", 1, 12, {"75W-90 1 LT"}},
            {"YG03", "ANTİFRİZ", 220, 750, "BİDON", 1, 4, {"3 LT KIRMIZI", "3 LT MAVİ"}}}},
    };
    return list;
}

// Each place gives a city, its districts and the area code used for customer phones. customers()
// picks a place and then a district of that same place, so a district never appears with another
// city. The tax office name is built from the district.
const std::vector<Place>& places()
{
    static const std::vector<Place> list = {
        {"İSTANBUL", {"KADIKÖY", "ÜMRANİYE", "BAĞCILAR", "ESENYURT", "İKİTELLİ", "PENDİK", "ŞİŞLİ"}, "0212"},
        {"ANKARA", {"ÇANKAYA", "OSTİM", "KEÇİÖREN", "SİNCAN", "YENİMAHALLE"}, "0312"},
        {"İZMİR", {"BORNOVA", "KARŞIYAKA", "BUCA", "ÇİĞLİ"}, "0232"},
        {"BURSA", {"OSMANGAZİ", "NİLÜFER", "YILDIRIM", "İNEGÖL"}, "0224"},
        {"KONYA", {"SELÇUKLU", "KARATAY", "MERAM"}, "0332"},
        {"ANTALYA", {"MURATPAŞA", "KEPEZ", "ALANYA"}, "0242"},
        {"ADANA", {"SEYHAN", "ÇUKUROVA", "YÜREĞİR"}, "0322"},
        {"GAZİANTEP", {"ŞAHİNBEY", "ŞEHİTKAMİL"}, "0342"},
        {"KOCAELİ", {"İZMİT", "GEBZE", "DARICA"}, "0262"},
        {"ESKİŞEHİR", {"ODUNPAZARI", "TEPEBAŞI"}, "0222"},
        {"KAYSERİ", {"MELİKGAZİ", "KOCASİNAN"}, "0352"},
        {"SAMSUN", {"İLKADIM", "ATAKUM", "CANİK"}, "0362"},
        {"TRABZON", {"ORTAHİSAR", "AKÇAABAT"}, "0462"},
        {"DİYARBAKIR", {"BAĞLAR", "KAYAPINAR"}, "0412"},
        {"MUĞLA", {"MENTEŞE", "BODRUM", "FETHİYE"}, "0252"},
        {"ÇORUM", {"MERKEZ", "SUNGURLU"}, "0364"},
    };
    return list;
}

// First names and surnames are combined at random for salesmen, staff and customer titles. Their
// engChange forms, lower-cased, also build e-mail addresses.
const std::vector<const char*>& firstNames()
{
    static const std::vector<const char*> list = {
        "Mehmet", "Ahmet", "Mustafa", "Ali", "Hüseyin", "Hasan", "İbrahim", "İsmail", "Osman", "Yusuf",
        "Murat", "Ömer", "Ramazan", "Halil", "Süleyman", "Abdullah", "Fatih", "Emre", "Serkan", "Gökhan",
        "Ayşe", "Fatma", "Emine", "Hatice", "Zeynep", "Elif", "Şükrü", "Çağlar", "Gülşen", "Ümit", "Özgür", "İlker"};
    return list;
}

const std::vector<const char*>& surnames()
{
    static const std::vector<const char*> list = {
        "Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Yıldız", "Yıldırım", "Öztürk", "Aydın", "Özdemir",
        "Arslan", "Doğan", "Kılıç", "Aslan", "Çetin", "Kara", "Koç", "Kurt", "Özkan", "Şimşek", "Polat",
        "Korkmaz", "Karaca", "Güneş", "Erdoğan", "Aktaş", "Bulut", "Keskin", "Uçar", "Tekin", "Güler",
        "Acar", "Ateş", "Turan", "Özer", "Çakır", "Ünal", "Gündoğdu", "Işık", "Soğukpınar"};
    return list;
}

// Appended after a surname, or after a first name and surname, to form a customer title.
const std::vector<const char*>& companyForms()
{
    static const std::vector<const char*> list = {
        "Oto Yedek Parça Ltd. Şti.", "Otomotiv San. ve Tic. Ltd. Şti.", "Oto Sanayi Tic. A.Ş.",
        "Yedek Parça ve Aksesuar", "Rulman ve Yedek Parça Tic.", "Oto Elektrik Ltd. Şti.",
        "Otomotiv Pazarlama A.Ş.", "Oto Servis ve Yedek Parça", "Fren ve Balata Ticaret"};
    return list;
}

// Templates with %1 and %2 markers, filled by QString::arg in customers() first with 1 to 30 and
// then with 1 to 120. arg replaces the lowest-numbered marker first, so a template writing
// No:%2/%1 still puts the 1 to 30 value in place of %1, e.g. No:87/4.
const std::vector<const char*>& streets()
{
    static const std::vector<const char*> list = {
        "Sanayi Sitesi %1. Blok No:%2", "Oto Sanayi Sitesi %1. Cad. No:%2", "Atatürk Bulvarı No:%2 D:%1",
        "Cumhuriyet Mah. %1. Sok. No:%2", "Yedek Parçacılar Çarşısı %1. Ada No:%2", "İstiklal Cad. No:%2/%1",
        "Küçük Sanayi %1. Sok. No:%2", "Gazi Mustafa Kemal Bulvarı No:%2 Kat:%1"};
    return list;
}

// Free-text notes; one of them goes to TBLSTOKBIL for roughly one product in ten.
const std::vector<const char*>& stockNotes()
{
    static const std::vector<const char*> list = {
        "Montaj sırasında üretici tork değerlerine uyunuz.",
        "Takım halinde değiştirilmesi önerilir.",
        "Şasi numarasına göre uyumluluğu kontrol ediniz.",
        "Eski kod ile birebir değişkendir.",
        "Ürün sensörlü ve sensörsüz araçlara uygundur.",
        "Kutu içinde montaj kiti bulunmaktadır.",
        "Soğuk bölgeler için önerilmez.",
        "İade kabul edilmez; siparişten önce uyumluluğu teyit ediniz."};
    return list;
}

// Each entry pairs the form a search should use with a comma-separated list of misspellings.
// references() writes both strings unchanged into tb_robot as d_kelime and y_kelime, so the list
// stays one string there.
const std::vector<RobotWord>& robotWords()
{
    static const std::vector<RobotWord> list = {
        {"BALATA", "BALATTA,BALTA,BALATE,BLATA"},
        {"AMORTISOR", "AMORTİSÖR,AMORTOSOR,AMORTISÖR,AMORTSOR"},
        {"TRIGER", "TRİGER,TRIGGER,TİRİGER,TRGER"},
        {"DEVIRDAIM", "DEVİRDAİM,DEVİR DAİM,DEVRDAIM"},
        {"RADYATOR", "RADYATÖR,RADIATOR,RADYTR"},
        {"ALTERNATOR", "ALTERNATÖR,ŞARJ DİNAMOSU,SARJ DINAMOSU"},
        {"SALINCAK", "SALINCAK KOLU,SALINCAKK,SALINGAÇ"},
        {"ROTIL", "ROTİL,ROTILL,ROTUL"},
        {"FILTRE", "FİLTRE,FILITRE,FİLİTRE,FLTRE"},
        {"BUJI", "BUJİ,BUCİ,BUCI"},
        {"DEBRIYAJ", "DEBRİYAJ,DEBRİYAJ SETİ,DEBREYAJ,DEBRIAJ"},
        {"RULMAN", "RULMN,RULMANN,RULLMAN"},
        {"TERMOSTAT", "TERMOSTAD,TERMOSTAAT"},
        {"DISK", "DİSK,DİSKİ,DISKI"},
        {"KALIPER", "KALİPER,KALİPPER,KALPER"},
        {"CONTA", "KONTA,CONTTA"},
        {"ANTIFRIZ", "ANTİFRİZ,ANTIFIRIZ,ANTİFİRİZ"},
        {"MOTOR YAGI", "MOTOR YAĞI,MOTORYAGI,YAG"},
        {"AKU", "AKÜ,AKÜÜ,AKUMULATOR"},
        {"PORYA", "PORYAA,POYRA"}};
    return list;
}

} // namespace server::demo
