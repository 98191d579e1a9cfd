/*
 * Turns a pasted or loaded list of product codes and quantities into basket lines.
 * HizliSiparisDosyaOku reads a text, CSV or XLSX file into the same line-per-product text a paste
 * gives, and HizliSiparisAyristir splits that text into THizliSatir lines. btnKontrolClick looks
 * up all codes in one query and fills two parallel lists: satirlar_ holds each line's preview and
 * adaylar_ its candidate products, at the same index. hesapla derives each row's product,
 * quantity, state and tick; satirGoster draws the row and ozetYaz totals the ticked rows.
 * btnSepeteEkleClick merges ticked rows by product and writes them in one transaction.
 */
#include "basket/HizliSiparis.h"

#include "basket/SiparisEkle.h"
#include "core/AppContext.h"
#include "core/DataListeModul.h"
#include "core/HataBildirimi.h"
#include "core/sql/Basket.h"
#include "core/sql/StockInfo.h"
#include "core/util/Format.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Session.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStringDecoder>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include <zip.h>

#include <stdexcept>

namespace {

// Caps the lines kept by HizliSiparisAyristir and stops the worksheet reader.
constexpr int kEnFazlaSatir = 5000;
// Longer codes are marked "Geçersiz kod" and never sent to the lookup.
constexpr int kEnUzunKod = 50;
constexpr qint64 kEnBuyukParca = 64 * 1024 * 1024; // one part of an XLSX file, unpacked

// A whole quantity as people write it; -1 when it is none.
int miktarOku(const QString& text)
{
    // For example, "1.500" gives 1500 and "1.000" gives 1000, not 1, because the thousands form is
    // tried first. "4,00" and "4.0" give 4, "007" gives 7, and "2,5", "-3" or "abc" give -1.
    QString t = text.trimmed();
    if (t.isEmpty())
        return -1;
    static const QRegularExpression binlik(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$"));
    static const QRegularExpression sifirli(QStringLiteral("^(\\d+)[.,]0+$"));
    static const QRegularExpression duz(QStringLiteral("^\\d+$"));
    if (binlik.match(t).hasMatch())
        t.remove(QLatin1Char('.'));
    else if (auto m = sifirli.match(t); m.hasMatch())
        t = m.captured(1);
    else if (!duz.match(t).hasMatch())
        return -1;
    // At most nine digits keeps toInt within int, so "1234567890" gives -1.
    if (t.size() > 9)
        return -1;
    return t.toInt();
}

bool sayiGibi(const QString& t)
{
    // Only a shape test (an optional sign, then digits, dots and commas) used to tell a quantity
    // from a code or a header. "1,2.3" passes too.
    static const QRegularExpression re(QStringLiteral("^[+-]?[\\d.,]+$"));
    return re.match(t.trimmed()).hasMatch();
}

// ---- XLSX --------------------------------------------------------------------------------------

QByteArray zipParca(zip_t* z, const char* ad)
{
    // Returns an empty array when the entry is missing or cannot be opened. Throws when the
    // declared size, or the bytes actually read, pass kEnBuyukParca; the read is checked as well
    // because the stat may not carry a size.
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, ad, 0, &st) != 0)
        return {};
    if ((st.valid & ZIP_STAT_SIZE) && st.size > quint64(kEnBuyukParca))
        throw std::runtime_error("Dosya çok büyük.");
    zip_file_t* f = zip_fopen(z, ad, 0);
    if (!f)
        return {};
    const auto kapat = qScopeGuard([f] { zip_fclose(f); });
    QByteArray out;
    char buf[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(f, buf, sizeof buf);
        if (n < 0)
            throw std::runtime_error("Dosya okunamadı.");
        if (n == 0)
            break;
        out.append(buf, qsizetype(n));
        if (out.size() > kEnBuyukParca)
            throw std::runtime_error("Dosya çok büyük.");
    }
    return out;
}

QStringList paylasilanMetinler(const QByteArray& xml)
{
    // Each <si> gives one entry, and its <t> runs are joined so a string with several formatted
    // runs reads as one. The list index is what an "s" cell's value points to.
    QStringList out;
    QXmlStreamReader r(xml);
    QString cur;
    bool inSi = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si")) {
            inSi = true;
            cur.clear();
        } else if (r.isEndElement() && r.name() == QLatin1String("si")) {
            inSi = false;
            out << cur;
        } else if (inSi && r.isStartElement() && r.name() == QLatin1String("t")) {
            cur += r.readElementText();
        }
    }
    return out;
}

// The column of a cell reference, from its letters (column A is 0).
int sutunNo(QStringView ref)
{
    // Letters count in base 26 starting from 1: "B12" gives 2-1 = 1 and "AA3" gives 27-1 = 26.
    // Reading stops at the first character that is not a capital letter, so a reference with no
    // letters gives -1.
    int n = 0;
    for (QChar c : ref) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            break;
        n = n * 26 + (c.unicode() - 'A' + 1);
    }
    return n - 1;
}

QString xlsxOku(const QString& yol)
{
    int err = 0;
    // Opened read-only and discarded on every exit, so the archive is never written.
    zip_t* z = zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY, &err);
    if (!z)
        throw std::runtime_error("Dosya bir Excel dosyası değil.");
    const auto kapat = qScopeGuard([z] { zip_discard(z); });
    // A workbook without shared strings yields an empty list, and every "s" cell then reads as
    // empty.
    const QStringList paylasilan = paylasilanMetinler(zipParca(z, "xl/sharedStrings.xml"));
    QByteArray sayfa = zipParca(z, "xl/worksheets/sheet1.xml");
    // Without sheet1.xml, the first worksheet entry in archive order is read instead.
    if (sayfa.isEmpty()) {
        const zip_int64_t n = zip_get_num_entries(z, 0);
        for (zip_int64_t i = 0; i < n && sayfa.isEmpty(); ++i) {
            const char* ad = zip_get_name(z, zip_uint64_t(i), 0);
            if (ad && QByteArray(ad).startsWith("xl/worksheets/") && QByteArray(ad).endsWith(".xml"))
                sayfa = zipParca(z, ad);
        }
    }
    if (sayfa.isEmpty())
        throw std::runtime_error("Dosyada çalışma sayfası bulunamadı.");

    QStringList satirlar;
    QXmlStreamReader r(sayfa);
    QString hucre[2];
    QString tur, deger;
    int sutun = -1;
    int satir = 0;
    // Only columns A and B are kept. Each row becomes one "A<tab>B" line, the same shape a paste
    // from a spreadsheet gives.
    while (!r.atEnd() && satirlar.size() <= kEnFazlaSatir) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("row")) {
                // Both cells are cleared when a row starts, so a row missing a cell gives an empty
                // field instead of the previous row's value.
                hucre[0].clear();
                hucre[1].clear();
            } else if (r.name() == QLatin1String("c")) {
                const auto a = r.attributes();
                // A cell without a reference gets column -1 and is dropped.
                sutun = sutunNo(a.value(QLatin1String("r")));
                tur = a.value(QLatin1String("t")).toString();
                deger.clear();
            } else if (r.name() == QLatin1String("v")) {
                deger = r.readElementText();
            } else if (r.name() == QLatin1String("t") && tur == QLatin1String("inlineStr")) {
                deger += r.readElementText();
            }
        } else if (r.isEndElement()) {
            if (r.name() == QLatin1String("c")) {
                if (sutun == 0 || sutun == 1) {
                    QString v = deger;
                    if (tur == QLatin1String("s")) {
                        bool ok = false;
                        const int i = deger.toInt(&ok);
                        // A shared-string index that does not parse, or falls outside the table,
                        // reads as empty. Other cell types keep their raw <v> text, so numbers
                        // come through as stored.
                        v = ok && i >= 0 && i < paylasilan.size() ? paylasilan.at(i) : QString();
                    }
                    hucre[sutun] = v;
                }
                sutun = -1;
            } else if (r.name() == QLatin1String("row")) {
                ++satir;
                // Column A is simplified, collapsing inner runs of spaces, while B is only
                // trimmed.
                satirlar << hucre[0].simplified() + QLatin1Char('\t') + hucre[1].trimmed();
            }
        }
    }
    // A malformed sheet that still gave rows keeps them; only an error with no rows at all is
    // reported.
    if (r.hasError() && satirlar.isEmpty())
        throw std::runtime_error("Dosya okunamadı.");
    return satirlar.join(QLatin1Char('\n'));
}

} // namespace

QList<THizliSatir> HizliSiparisAyristir(const QString& metin, bool virgulAyirir)
{
    QList<THizliSatir> out;
    QString t = metin;
    // CRLF and lone CR line ends become LF first, so line numbers match the text as the user sees
    // it.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList satirlar = t.split(QLatin1Char('\n'));
    bool ilk = true;
    static const QRegularExpression ayirici(QStringLiteral("[\\t;]"));
    static const QRegularExpression ayiriciVirgul(QStringLiteral("[\\t;,]"));
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    for (int i = 0; i < satirlar.size() && out.size() < kEnFazlaSatir; ++i) {
        const QString s = satirlar.at(i).trimmed();
        if (s.isEmpty())
            continue;
        THizliSatir h;
        // A 1-based line number in the text, blank lines included, so the Satır column points back
        // at the source line.
        h.satir = i + 1;
        QString miktar;
        const QRegularExpression& ay = virgulAyirir ? ayiriciVirgul : ayirici;
        // A tab or semicolon (or a comma, when virgulAyirir is set) means fielded input. For
        // example, "0 986 494 123;2" gives the code "0 986 494 123" and the quantity "2".
        if (s.contains(ay)) {
            QStringList alanlar = s.split(ay);
            for (QString& a : alanlar)
                a = a.trimmed();
            while (!alanlar.isEmpty() && alanlar.last().isEmpty())
                alanlar.removeLast();
            h.kod = alanlar.value(0).simplified();
            // the quantity: the second field, else the last one that is a number
            if (alanlar.size() > 1) {
                // The second field is the quantity even when it is not a number; only then is a
                // later numeric field searched for from the end, so "ABC;Fren balatası;3" takes 3.
                // If none is numeric, the text itself stays and the line gets "Geçersiz miktar".
                miktar = alanlar.at(1);
                if (!sayiGibi(miktar))
                    for (int k = alanlar.size() - 1; k > 1; --k)
                        if (sayiGibi(alanlar.at(k))) {
                            miktar = alanlar.at(k);
                            break;
                        }
            }
        } else {
            const QStringList parca = s.split(bosluk);
            // Without separators, the last word is the quantity when it looks like a number. "W
            // 712/93 10" gives the code "W 712/93" and 10, but "0 986 494 123" alone gives the
            // code "0 986 494" and the quantity 123.
            if (parca.size() > 1 && sayiGibi(parca.last())) {
                miktar = parca.last();
                h.kod = parca.mid(0, parca.size() - 1).join(QLatin1Char(' '));
            } else {
                h.kod = parca.join(QLatin1Char(' '));
            }
        }
        // Only the first non-blank line can be a header, and only when its quantity is not
        // number-shaped, as in "Kod;Miktar". A first line with no quantity is kept.
        const bool baslik = ilk && !miktar.isEmpty() && !sayiGibi(miktar);
        ilk = false;
        if (baslik)
            continue;
        h.miktarVar = !miktar.isEmpty();
        h.miktarMetni = miktar.left(20);
        // A missing quantity means 1. An unreadable one gives -1, which is flagged below and then
        // stored as 0.
        h.miktar = h.miktarVar ? miktarOku(miktar) : 1;
        // Only the first failing check is kept, in this order: empty code, code over 50
        // characters, then quantity outside 1 to 1000000.
        if (h.kod.isEmpty())
            h.hata = QStringLiteral("Kod yok");
        else if (h.kod.size() > kEnUzunKod)
            h.hata = QStringLiteral("Geçersiz kod");
        else if (h.miktar <= 0 || h.miktar > 1000000)
            h.hata = QStringLiteral("Geçersiz miktar");
        if (!h.hata.isEmpty() && h.miktar < 0)
            h.miktar = 0;
        out << h;
    }
    return out;
}

QString HizliSiparisDosyaOku(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("Dosya açılamadı.");
    // A file that starts with the zip signature "PK" is read as XLSX, whatever its extension.
    const QByteArray bas = f.peek(4);
    if (bas.startsWith("PK")) {
        f.close();
        return xlsxOku(yol);
    }
    if (f.size() > kEnBuyukParca)
        throw std::runtime_error("Dosya çok büyük.");
    const QByteArray veri = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString metin = utf8.decode(veri);
    // Bytes that are not valid UTF-8 are decoded again as the Turkish Windows code page. Where
    // that decoder is missing, Latin-1 is used and the six letters that differ are replaced.
    if (utf8.hasError()) {
        // spreadsheets of this region save CSV in the Turkish code page
        QStringDecoder tr("windows-1254");
        if (tr.isValid()) {
            metin = tr.decode(veri);
        } else {
            // the code page is Latin-1 but for six Turkish letters
            metin = QString::fromLatin1(veri);
            const std::pair<char16_t, char16_t> harfler[] = {{0xD0, u'Ğ'}, {0xDD, u'İ'}, {0xDE, u'Ş'},
                                                             {0xF0, u'ğ'}, {0xFD, u'ı'}, {0xFE, u'ş'}};
            for (const auto& [latin, turk] : harfler)
                metin.replace(QChar(latin), QChar(turk));
        }
    }
    // A leading byte-order mark is dropped so it does not stick to the first code.
    if (metin.startsWith(QChar(0xFEFF)))
        metin.remove(0, 1);
    return metin;
}

// ---------------------------------------------------------------------------------------------

namespace {

// Column order of the preview grid; cSayi is the column count.
enum Sutun { cEkle, cSatir, cKod, cGirilen, cStokKodu, cStokAdi, cMiktar, cBirim, cNetFiyat, cNetToplam, cDurum, cSayi };

db::Session& oturum(AppContext& ctx)
{
    return SirketOturumu(ctx);
}

} // namespace

TfrmHizliSiparis::TfrmHizliSiparis(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx)
{
    setObjectName(QStringLiteral("frmHizliSiparis"));
    setWindowTitle(QStringLiteral("Hızlı Sipariş"));
    setModal(true);
    resize(1240, 640);
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(new QLabel(QStringLiteral("Stok kodu ve miktarı her satıra bir ürün gelecek şekilde yapıştırınız "
                                             "(Excel'den kopyalanabilir; kod ile miktar arasında sekme, noktalı virgül "
                                             "veya boşluk). OEM numaraları da kabul edilir."),
                              this));
    memListe = new QPlainTextEdit(this);
    memListe->setObjectName(QStringLiteral("memListe"));
    memListe->setPlaceholderText(QStringLiteral("GDB1550\t4\n0 986 494 123;2\nW 712/93 10"));
    memListe->setMaximumHeight(140);
    ana->addWidget(memListe);
    auto* ust = new QHBoxLayout;
    btnDosya = new QPushButton(QStringLiteral("Dosyadan Yükle..."), this);
    btnDosya->setObjectName(QStringLiteral("btnDosya"));
    btnKontrol = new QPushButton(QStringLiteral("&Kontrol Et"), this);
    btnKontrol->setObjectName(QStringLiteral("btnKontrol"));
    for (QPushButton* b : {btnDosya, btnKontrol})
        b->setAutoDefault(false);
    ust->addWidget(btnDosya);
    ust->addWidget(btnKontrol);
    ust->addStretch(1);
    ana->addLayout(ust);

    grdHizliSiparis = new QTableWidget(0, cSayi, this);
    grdHizliSiparis->setObjectName(QStringLiteral("grdHizliSiparis"));
    grdHizliSiparis->setHorizontalHeaderLabels({QStringLiteral("Ekle"), QStringLiteral("Satır"),
                                                QStringLiteral("Girilen Kod"), QStringLiteral("Girilen Miktar"),
                                                QStringLiteral("Stok Kodu"), QStringLiteral("Ürün Adı"),
                                                QStringLiteral("Miktar"), QStringLiteral("Birim"),
                                                QStringLiteral("Net Fiyat"), QStringLiteral("Net Toplam"),
                                                QStringLiteral("Durum")});
    grdHizliSiparis->verticalHeader()->hide();
    grdHizliSiparis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHizliSiparis->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The product name column takes the spare width and the state column fits its texts; the other
    // columns start at the widths below.
    grdHizliSiparis->horizontalHeader()->setSectionResizeMode(cStokAdi, QHeaderView::Stretch);
    grdHizliSiparis->horizontalHeader()->setSectionResizeMode(cDurum, QHeaderView::ResizeToContents);
    const int genislik[][2] = {{cEkle, 40},       {cSatir, 45}, {cKod, 120},      {cGirilen, 95},   {cStokKodu, 130},
                               {cMiktar, 60},     {cBirim, 50}, {cNetFiyat, 85}, {cNetToplam, 90}};
    for (const auto& g : genislik)
        grdHizliSiparis->setColumnWidth(g[0], g[1]);
    ana->addWidget(grdHizliSiparis, 1);

    auto* alt = new QHBoxLayout;
    lblOzet = new QLabel(this);
    lblOzet->setObjectName(QStringLiteral("lblOzet"));
    alt->addWidget(lblOzet, 1);
    btnSepeteEkle = new QPushButton(QStringLiteral("Sepete Ekle"), this);
    btnSepeteEkle->setObjectName(QStringLiteral("btnSepeteEkle"));
    btnSepeteEkle->setEnabled(false);
    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    for (QPushButton* b : {btnSepeteEkle, btnKapat})
        b->setAutoDefault(false);
    alt->addWidget(btnSepeteEkle);
    alt->addWidget(btnKapat);
    ana->addLayout(alt);

    // The button work runs inside HataSinirinda, so the exceptions btnSepeteEkleClick rethrows
    // propagate into it.
    connect(btnKontrol, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnKontrolClick(); }); });
    connect(btnDosya, &QPushButton::clicked, this, [this] { HataSinirinda(this, [this] { btnDosyaClick(); }); });
    connect(btnSepeteEkle, &QPushButton::clicked, this,
            [this] { HataSinirinda(this, [this] { btnSepeteEkleClick(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdHizliSiparis, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        // Ignores changes made while the grid is being filled, and any column except the tick
        // column.
        if (dolduruluyor_ || it->column() != cEkle || it->row() >= satirlar_.size())
            return;
        Onizleme& o = satirlar_[it->row()];
        const bool istenen = it->checkState() == Qt::Checked;
        // A user's tick holds only when the row has a product and a price. Otherwise the row is
        // redrawn, and the box goes back to unticked.
        o.ekle = istenen && !o.stokKodu.isEmpty() && o.durum != Durum::FiyatYok;
        if (o.ekle != istenen)
            satirGoster(it->row());
        ozetYaz();
    });
}

QString TfrmHizliSiparis::DurumMetni(const Onizleme& o)
{
    QString s;
    switch (o.durum) {
    case Durum::Bulundu: s = QStringLiteral("Bulundu"); break;
    case Durum::OemIle: s = QStringLiteral("OEM / orijinal koddan bulundu"); break;
    case Durum::Birden:
        s = o.secilen < 0 ? QStringLiteral("Birden fazla ürün: seçiniz") : QStringLiteral("Seçildi");
        break;
    case Durum::Bulunamadi: s = QStringLiteral("Bulunamadı"); break;
    case Durum::MinimumAlti:
        s = QStringLiteral("Minimum sipariş adedinin altında (min. %1)").arg(o.asgari);
        break;
    case Durum::FiyatYok: s = QStringLiteral("Fiyatı yok: sipariş geçilemez"); break;
    case Durum::GecersizMiktar: s = QStringLiteral("Geçersiz miktar"); break;
    case Durum::GecersizKod: s = QStringLiteral("Geçersiz kod"); break;
    case Durum::Tekrar: s = QStringLiteral("Listede tekrar: miktarı ilk satıra eklenir"); break;
    }
    // The rounding note is left off for MinimumAlti, whose own text already names the minimum.
    if (o.duzeltildi && o.durum != Durum::MinimumAlti)
        s += QStringLiteral(" (miktar %1 katına yuvarlandı)").arg(o.asgari);
    if (o.sepette)
        s += QStringLiteral("; sepette var, miktarı güncellenir");
    if (!o.uyari.isEmpty())
        s += QStringLiteral("; Uyarı: ") + o.uyari;
    return s;
}

void TfrmHizliSiparis::btnDosyaClick()
{
    // When dosyaSec is set, its result replaces the file dialog. An empty path means nothing was
    // chosen.
    const QString yol = dosyaSec ? dosyaSec()
                                 : QFileDialog::getOpenFileName(this, QStringLiteral("Sipariş Listesi"), QString(),
                                                                QStringLiteral("Excel / CSV (*.xlsx *.csv *.txt)"));
    if (yol.isEmpty())
        return;
    QString metin;
    try {
        metin = HizliSiparisDosyaOku(yol);
    } catch (const std::exception& e) {
        ctx_.MesajGoster(QString::fromUtf8(e.what()), 1);
        return;
    }
    // a CSV file of this region separates with semicolons or commas
    if (!yol.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        metin.replace(QLatin1Char(','), QLatin1Char(';'));
    // Commas in non-XLSX text were turned into semicolons just above, so "ABC,4" splits like
    // "ABC;4". The list is then checked at once.
    memListe->setPlainText(metin);
    btnKontrolClick();
}

void TfrmHizliSiparis::btnKontrolClick()
{
    const QList<THizliSatir> girdi = HizliSiparisAyristir(memListe->toPlainText());
    satirlar_.clear();
    adaylar_.clear();
    // An empty list still redraws the grid, so an earlier preview does not stay.
    if (girdi.isEmpty()) {
        onizlemeGoster();
        ctx_.MesajGoster(QStringLiteral("Listede okunacak satır yok."), 1);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto imlec = qScopeGuard([] { QApplication::restoreOverrideCursor(); });

    // one call for the list: every readable code once, one a line
    QStringList gonderilen;
    QHash<QString, int> sira; // code -> its line in the call (1-based)
    for (const THizliSatir& h : girdi) {
        if (h.kod.isEmpty() || h.kod.size() > kEnUzunKod || sira.contains(h.kod))
            continue;
        gonderilen << h.kod;
        sira.insert(h.kod, gonderilen.size());
    }
    QHash<int, QList<Aday>> bulunan;
    if (!gonderilen.isEmpty()) {
        db::Query q(oturum(ctx_), QString::fromUtf8(sql::basket::HizliSiparisKodlari));
        q.bind(QStringLiteral("CARIKOD"), ctx_.ProgramUser().CariKodu);
        q.bind(QStringLiteral("KODLAR"), gonderilen.join(QLatin1Char('\n')));
        db::RowSet r = q.open();
        for (bool ok = r.first(); ok; ok = r.next()) {
            Aday a;
            a.kod = r.asString(QStringLiteral("STOK_KODU"));
            a.ad = r.asString(QStringLiteral("STOK_ADI"));
            a.birim = r.asString(QStringLiteral("OLCU_BR1"));
            a.uyari = r.asString(QStringLiteral("UYARI"));
            a.durum = r.asString(QStringLiteral("STOK_DURUM"));
            a.liste = r.asDouble(QStringLiteral("LISTE_FIAT"));
            a.net = r.asDouble(QStringLiteral("NETMALIYET"));
            // A minimum below 1 is read as 1, so the modulus in hesapla never divides by zero.
            a.asgari = std::max(1, r.asInt(QStringLiteral("BR1_PAYDA")));
            // ESLESME 1 marks a match on the product's own code; any other value shows as an OEM
            // match.
            a.kendi = r.asInt(QStringLiteral("ESLESME")) == 1;
            bulunan[r.asInt(QStringLiteral("SIRA"))] << a;
        }
    }
    // the customer's basket lines, to tell which products are updated
    QSet<QString> sepettekiler;
    {
        db::Query q(oturum(ctx_), QString::fromUtf8(sql::basket::HizliSiparisSepettekiler));
        q.bind(QStringLiteral("cari_kodu"), ctx_.ProgramUser().CariKodu);
        db::RowSet r = q.open();
        // Basket codes are trimmed and upper-cased, so the match against the previewed product
        // ignores case and padding.
        for (bool ok = r.first(); ok; ok = r.next())
            sepettekiler.insert(r.field(0).toString().trimmed().toUpper());
    }

    for (const THizliSatir& h : girdi) {
        Onizleme o;
        o.girdi = h;
        // A line whose only fault is its quantity still gets its candidates, so its product can be
        // shown. A code fault gives none, and a code that was not sent finds no entry under
        // position 0.
        QList<Aday> a = h.hata.isEmpty() || h.hata == QStringLiteral("Geçersiz miktar") ? bulunan.value(sira.value(h.kod))
                                                                                      : QList<Aday>{};
        for (const Aday& x : a)
            o.adaylar << x.kod;
        satirlar_ << o;
        adaylar_ << a;
    }
    for (int i = 0; i < satirlar_.size(); ++i) {
        Onizleme& o = satirlar_[i];
        const QList<Aday>& a = adaylar_.at(i);
        // Code faults become GecersizKod, lines with no candidate become Bulunamadi, and lines
        // with several candidates become Birden with nothing chosen. A single candidate is chosen
        // at once, and hesapla sets the state.
        if (o.girdi.hata == QStringLiteral("Geçersiz kod") || o.girdi.hata == QStringLiteral("Kod yok"))
            o.durum = Durum::GecersizKod;
        else if (a.isEmpty())
            o.durum = Durum::Bulunamadi;
        else if (a.size() > 1)
            o.durum = Durum::Birden;
        else
            o.secilen = 0;
        // Rows are computed in order, so when hesapla looks for the same product further up, those
        // rows already have their stock codes.
        hesapla(i);
        o.sepette = !o.stokKodu.isEmpty() && sepettekiler.contains(o.stokKodu.trimmed().toUpper());
    }
    onizlemeGoster();
}

// The row's product, quantity, state and tick from its chosen candidate.
void TfrmHizliSiparis::hesapla(int i)
{
    Onizleme& o = satirlar_[i];
    const QList<Aday>& a = adaylar_.at(i);
    // Without a chosen candidate, the row only loses its tick; its product, quantity and state
    // keep their values.
    if (o.secilen < 0 || o.secilen >= a.size()) {
        o.ekle = false;
        return;
    }
    const Aday& x = a.at(o.secilen);
    o.stokKodu = x.kod;
    o.stokAdi = x.ad;
    o.birim = x.birim;
    o.uyari = x.uyari;
    o.netFiyat = x.net;
    o.asgari = x.asgari;
    o.duzeltildi = false;
    const bool birdenSecildi = o.durum == Durum::Birden;
    // Only the quantity fault can reach here, since rows with code faults have no candidates.
    if (!o.girdi.hata.isEmpty()) {
        o.durum = Durum::GecersizMiktar;
        o.yazilacak = 0;
        o.ekle = false;
        return;
    }
    // A zero list price blocks the product: it is not ticked, and satirGoster leaves its tick box
    // locked.
    if (x.liste == 0) {
        o.durum = Durum::FiyatYok;
        o.yazilacak = 0;
        o.ekle = false;
        return;
    }
    // the dialog's rule: whole multiples of the minimum; a quantity in between goes up to the next
    // one, a quantity below the minimum waits for the user
    o.yazilacak = o.girdi.miktar;
    // For example, with a minimum of 4, 10 goes up to 12 and is marked as rounded, and 8 stays 8.
    // A quantity of 2 becomes 4, but the state below turns MinimumAlti, so the row is not ticked.
    if (o.yazilacak % o.asgari != 0) {
        o.yazilacak = (o.yazilacak / o.asgari + 1) * o.asgari;
        o.duzeltildi = true;
    }
    // A user's choice keeps the Birden state unless the quantity is under the minimum. Otherwise
    // the state tells a match on the product's own code apart from an OEM match.
    if (!birdenSecildi)
        o.durum = o.girdi.miktar < o.asgari ? Durum::MinimumAlti : (x.kendi ? Durum::Bulundu : Durum::OemIle);
    else if (o.girdi.miktar < o.asgari)
        o.durum = Durum::MinimumAlti;
    // the same product further up: its quantity joins that line
    for (int k = 0; k < i; ++k)
        if (satirlar_.at(k).stokKodu.compare(o.stokKodu, Qt::CaseInsensitive) == 0 && !satirlar_.at(k).stokKodu.isEmpty()) {
            // its quantity joins that line, which is rounded as a whole
            o.durum = Durum::Tekrar;
            // A repeated product shows its own unrounded quantity, and btnSepeteEkleClick adds
            // that to the first line's quantity before rounding the sum.
            o.yazilacak = o.girdi.miktar;
            o.duzeltildi = false;
            break;
        }
    // A row carrying a product warning is found but left unticked, so the user must tick it. A
    // repeated line is ticked here in every case.
    o.ekle = (o.durum == Durum::Bulundu || o.durum == Durum::OemIle || (birdenSecildi && o.durum == Durum::Birden))
             && o.uyari.isEmpty();
    if (o.durum == Durum::Tekrar)
        o.ekle = true;
}

void TfrmHizliSiparis::Sec(int row, int aday)
{
    if (row < 0 || row >= satirlar_.size() || aday < 0 || aday >= adaylar_.at(row).size())
        return;
    Onizleme& o = satirlar_[row];
    // Setting Birden first makes hesapla treat the row as the user's choice.
    o.durum = Durum::Birden;
    o.secilen = aday;
    hesapla(row);
    if (o.durum == Durum::Birden)
        o.ekle = o.uyari.isEmpty();
    satirGoster(row);
    ozetYaz();
}

void TfrmHizliSiparis::onizlemeGoster()
{
    // The flag keeps the itemChanged handler from treating the fill as user ticks.
    dolduruluyor_ = true;
    // The state column fits its texts: measured once after filling, not once per cell (that is
    // quadratic in the rows, seconds for a list of 500).
    QHeaderView* baslik = grdHizliSiparis->horizontalHeader();
    baslik->setSectionResizeMode(cDurum, QHeaderView::Interactive);
    grdHizliSiparis->setUpdatesEnabled(false);
    grdHizliSiparis->clearContents();
    grdHizliSiparis->setRowCount(int(satirlar_.size()));
    for (int i = 0; i < satirlar_.size(); ++i)
        satirGoster(i);
    baslik->setSectionResizeMode(cDurum, QHeaderView::ResizeToContents);
    grdHizliSiparis->setUpdatesEnabled(true);
    dolduruluyor_ = false;
    ozetYaz();
}

void TfrmHizliSiparis::satirGoster(int i)
{
    // The old flag is saved and restored so the method works both inside onizlemeGoster and on its
    // own. Only the outermost call switches the state column's resize mode.
    const bool eski = dolduruluyor_;
    dolduruluyor_ = true;
    // a row on its own (a choice, a quantity): the state column is measured once at the end too
    QHeaderView* baslik = grdHizliSiparis->horizontalHeader();
    if (!eski)
        baslik->setSectionResizeMode(cDurum, QHeaderView::Interactive);
    const Onizleme& o = satirlar_.at(i);
    auto hucre = [&](int c, const QString& t, Qt::Alignment al = Qt::AlignLeft | Qt::AlignVCenter) {
        QTableWidgetItem* it = grdHizliSiparis->item(i, c);
        if (!it) { // a new cell is filled before it joins the table: one change, not three
            it = new QTableWidgetItem(t);
            it->setTextAlignment(al);
            grdHizliSiparis->setItem(i, c, it);
            return it;
        }
        it->setText(t);
        it->setTextAlignment(al);
        return it;
    };
    const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
    QTableWidgetItem* ekle = hucre(cEkle, QString());
    // Only rows with a product, a price and a valid quantity get a tick box the user can change.
    const bool eklenebilir = !o.stokKodu.isEmpty() && o.durum != Durum::FiyatYok && o.durum != Durum::GecersizMiktar;
    ekle->setFlags(eklenebilir ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::ItemIsEnabled);
    ekle->setCheckState(o.ekle ? Qt::Checked : Qt::Unchecked);
    hucre(cSatir, QString::number(o.girdi.satir), sag);
    hucre(cKod, o.girdi.kod);
    // An unreadable quantity, stored as 0, shows the text as it was entered, cut to 20 characters.
    hucre(cGirilen, !o.girdi.miktarVar ? QString() : o.girdi.miktar > 0 ? QString::number(o.girdi.miktar) : o.girdi.miktarMetni,
          sag);
    if (o.adaylar.size() > 1) {
        auto* c = qobject_cast<QComboBox*>(grdHizliSiparis->cellWidget(i, cStokKodu));
        // The combo is made once per row, named cmbAday plus the row number, and starts at the
        // current choice, where -1 shows "Seçiniz". Picking an entry calls Sec with the row and
        // the index.
        if (!c) {
            c = new QComboBox(grdHizliSiparis);
            c->setObjectName(QStringLiteral("cmbAday%1").arg(i));
            c->setPlaceholderText(QStringLiteral("Seçiniz"));
            const QList<Aday>& a = adaylar_.at(i);
            for (const Aday& x : a)
                c->addItem(x.kod + QStringLiteral(" - ") + x.ad);
            c->setCurrentIndex(o.secilen);
            connect(c, &QComboBox::activated, this, [this, i](int k) { Sec(i, k); });
            grdHizliSiparis->setCellWidget(i, cStokKodu, c);
        }
        hucre(cStokKodu, o.stokKodu);
    } else {
        hucre(cStokKodu, o.stokKodu);
    }
    hucre(cStokAdi, o.stokAdi);
    hucre(cMiktar, o.yazilacak > 0 ? QString::number(o.yazilacak) : QString(), sag);
    hucre(cBirim, o.birim);
    const QString para = QStringLiteral(",0.00;-,0.00");
    hucre(cNetFiyat, o.stokKodu.isEmpty() ? QString() : liste::format::FormatFloat(para, o.netFiyat), sag);
    hucre(cNetToplam, o.yazilacak > 0 ? liste::format::FormatFloat(para, o.netFiyat * o.yazilacak) : QString(), sag);
    QTableWidgetItem* d = hucre(cDurum, DurumMetni(o));
    QColor renk;
    // Green for found, OEM, repeated or chosen rows; yellow for an open choice or a quantity under
    // the minimum; red for all the rest.
    switch (o.durum) {
    case Durum::Bulundu:
    case Durum::OemIle:
    case Durum::Tekrar: renk = QColor(214, 245, 214); break;
    case Durum::Birden:
    case Durum::MinimumAlti: renk = QColor(255, 240, 190); break;
    default: renk = QColor(255, 210, 210); break;
    }
    if (o.durum == Durum::Birden && o.secilen >= 0)
        renk = QColor(214, 245, 214);
    d->setBackground(renk);
    if (!eski)
        baslik->setSectionResizeMode(cDurum, QHeaderView::ResizeToContents);
    dolduruluyor_ = eski;
}

void TfrmHizliSiparis::ozetYaz()
{
    // Every unticked row, for whatever reason, counts as not added. The total sums net price times
    // quantity over ticked rows, using the unrounded quantity for a repeated line.
    int eklenecek = 0, sorunlu = 0;
    double toplam = 0;
    for (const Onizleme& o : satirlar_) {
        if (o.ekle) {
            ++eklenecek;
            toplam += o.netFiyat * o.yazilacak;
        } else {
            ++sorunlu;
        }
    }
    lblOzet->setText(QStringLiteral("%1 satır: %2 satır sepete eklenecek, %3 satır eklenmeyecek. Net toplam: %4")
                         .arg(satirlar_.size())
                         .arg(eklenecek)
                         .arg(sorunlu)
                         .arg(liste::format::FormatFloat(QStringLiteral(",0.00;-,0.00"), toplam)));
    // Sepete Ekle is enabled only while at least one row is ticked.
    btnSepeteEkle->setEnabled(eklenecek > 0);
}

void TfrmHizliSiparis::btnSepeteEkleClick()
{
    // one line per product: repeated products add up, then go up to the minimum's multiple
    QList<QString> sira;
    // Ticked rows are merged by trimmed, upper-cased stock code in the order they first appear.
    // The minimum comes from the first row of each product.
    QHash<QString, TSepetSatiri> yazilacak;
    QHash<QString, int> asgari;
    for (const Onizleme& o : satirlar_) {
        if (!o.ekle || o.stokKodu.isEmpty() || o.yazilacak <= 0)
            continue;
        const QString anahtar = o.stokKodu.trimmed().toUpper();
        if (!yazilacak.contains(anahtar)) {
            sira << anahtar;
            TSepetSatiri s;
            s.stokKodu = o.stokKodu;
            yazilacak.insert(anahtar, s);
            asgari.insert(anahtar, o.asgari);
        }
        // For example, with a minimum of 4, a first row of 10 adds 12 and a repeated row of 3 adds
        // 3. The sum of 15 is then rounded up to 16 below.
        yazilacak[anahtar].miktar += o.durum == Durum::Tekrar ? o.girdi.miktar : o.yazilacak;
    }
    if (sira.isEmpty())
        return;
    db::Session& s = oturum(ctx_);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto imlec = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // A transaction is begun only when none is open, and only that one is committed or rolled back
    // here.
    const bool kendi = !s.inTransaction();
    if (kendi)
        s.beginTransaction();
    try {
        for (const QString& k : sira) {
            TSepetSatiri satir = yazilacak.value(k);
            const int m = asgari.value(k, 1);
            const qint64 tam = qint64(satir.miktar);
            if (tam % m != 0)
                satir.miktar = double((tam / m + 1) * m);
            // the customer's line of the product is updated, as the dialog does
            db::Query q(s, QString::fromUtf8(sql::stockinfo::SepetKotrol));
            q.bind(QStringLiteral("stok_kodu"), satir.stokKodu);
            q.bind(QStringLiteral("cari_kodu"), ctx_.ProgramUser().CariKodu);
            db::RowSet r = q.open();
            // When the customer already has the product in the basket, its inckeyno, cep_isk,
            // sp_not and OZELFIYAT are carried into the line written, so the update keeps them.
            if (r.first()) {
                satir.inckeyno = r.asInt(QStringLiteral("inckeyno"));
                satir.cepIsk = r.asDouble(QStringLiteral("cep_isk"));
                satir.spNot = r.asString(QStringLiteral("sp_not"));
                satir.ozelFiyat = r.asDouble(QStringLiteral("OZELFIYAT"));
            }
            SepetSatiriYaz(ctx_, s, satir);
        }
        if (kendi)
            s.commit();
    } catch (...) {
        // A failure in the rollback itself is swallowed, so the original error is the one
        // rethrown.
        if (kendi) {
            try {
                s.rollback();
            } catch (...) {
            }
        }
        throw;
    }
    // The count is of distinct products, not of ticked rows.
    ctx_.MesajGoster(QStringLiteral("%1 ürün sepete eklendi.").arg(sira.size()), 0);
    accept();
}
