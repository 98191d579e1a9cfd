// The basket: its lines priced for the customer with the totals of the ticked ones, the part the
// stock can cover, deleting, moving ticked lines to another customer, the baskets that hold a
// product, and resolving a pasted list of codes for the quick order.
//
// A line belongs to the scope "Kullanıcı Sepeti" when it was written by this user type, salesman
// code and terminal; "Tüm Sepet" is every line of the customer. TB_SEPET keeps one line per
// customer and product (a unique index), so a second insert of the same product is refused.
#include "server/Fiyat.h"
#include "server/Procedures.h"
#include "server/SearchIndex.h"
#include "server/SearchText.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace server {

namespace {

QString textOf(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

// A stock column of the product summary o: the warehouse its place shows, by the rule every product
// list follows.
QString stockCell(int column, const char* what)
{
    const int w = search::warehouseOfColumn(column);
    return QStringLiteral("o.%1%2").arg(QLatin1String(what), w ? QString::number(w) : QString());
}

// The scope condition over TB_SEPET b and its five arguments.
struct Kapsam {
    QString cari, plasiyermi, plasiyerKodu;
    int terminal = 0;
    bool tumu = true;

    static Kapsam of(db::ProcCall& c)
    {
        Kapsam k;
        k.cari = textOf(c.arg(0));
        k.plasiyermi = textOf(c.arg(1));
        k.plasiyerKodu = textOf(c.arg(2));
        k.terminal = c.arg(3).toInt();
        k.tumu = c.arg(4).isValid() ? c.arg(4).toBool() : true;
        return k;
    }
    QString where() const
    {
        return QStringLiteral("b.cari_kodu = ? AND (? OR (IFNULL(b.plasiyermi, '') = ? AND IFNULL(b.plasiyer_kodu, '') = ?"
                              " AND IFNULL(b.terminal_no, 0) = ?))");
    }
    std::vector<QVariant> args() const { return {cari, tumu ? 1 : 0, plasiyermi, plasiyerKodu, terminal}; }
};

std::vector<db::ParamDef> kapsamParametreleri()
{
    return {in("@CARIKOD", QMetaType::QString, 35), in("@PLASIYERMI", QMetaType::QString, 1),
            in("@PLASIYERKODU", QMetaType::QString, 35), in("@TERMINALNO", QMetaType::Int), in("@TUMU", QMetaType::Bool)};
}

// One priced line: what the lists and the totals need of it.
struct Satir {
    double miktar = 0;
    double liste = 0;
    double net = 0;       // unit price after every discount (or the special price)
    double netToplam = 0; // net x quantity
    double kdv = 0;       // VAT of the line
    double genelIsk = 0;  // the part of the discount from the general rates 1..3
    bool onay = false;
};

// Prices a line: the customer's net price less the extra discount, or the special price entered
// for the line when there is one.
Satir fiyatla(const fiyat::Kosul& k, const fiyat::Urun& u, double miktar, double cepIsk, double ozelFiyat)
{
    Satir s;
    s.miktar = miktar;
    s.liste = u.liste;
    const bool ozel = ozelFiyat > 0;
    s.net = ozel ? ozelFiyat : fiyat::kurus(fiyat::net(k, u) * (1 - cepIsk / 100.0));
    s.netToplam = fiyat::kurus(s.net * miktar);
    s.kdv = fiyat::kurus(s.netToplam * u.kdvOrani / 100.0);
    if (!ozel && !fiyat::sabitFiyat(u))
        s.genelIsk = fiyat::kurus(miktar * u.liste * (1 - k.genelCarpan()));
    return s;
}

// The basket rows of the scope, priced; fills the four totals over the ticked lines.
db::RowSet sepetSatirlari(db::ProcCall& c, const Kapsam& kapsam, double toplam[4])
{
    db::NativeConnection& db = c.db();
    const fiyat::Kosul kosul = fiyat::kosulOku(db, kapsam.cari);
    const db::RowSet r = db.select(
        QStringLiteral(
            "SELECT b.inckeyno, b.sp_onay, b.stok_kodu, IFNULL(s.STOK_ADI, ''), IFNULL(o.IMG, 0), IFNULL(b.sp_not, ''),"
            " IFNULL(b.kayit_id, ''), s.URETICI_KODU, b.kayit_zamani, s.MARKA, IFNULL(o.MUADIL, 0),"
            " CAST(IFNULL(s.MUADILID, 0) AS TEXT), IFNULL(b.miktar, 0),"
            " %1, %2, %3, %4, IFNULL(s.TSTOKDURUM, 0), %5, %6, %7, %8,"
            " s.OLCU_BR1, IFNULL(s.SATIS_FIAT1, 0), IFNULL(s.KAMPANYA, 0), IFNULL(s.KMP_FIAT, 0), IFNULL(s.KMP_ORAN, 0),"
            " IFNULL(s.KDV_ORANI, 0), IFNULL(b.cep_isk, 0), IFNULL(b.OZELFIYAT, 0), s.RAF_KODU,"
            " CASE WHEN s.FIRSAT = 1 THEN 3 WHEN s.YENI = 1 THEN 1"
            " WHEN s.ONCEKI_FIAT > 0 AND s.ONCEKI_FIAT <> s.SATIS_FIAT1 THEN 2 ELSE 0 END,"
            " s.ORJINAL_KOD, IFNULL(s.BR1_PAYDA, 1), IFNULL(s.BR2_PAYDA, 1), b.plasiyermi, b.plasiyer_kodu, b.terminal_no"
            " FROM TB_SEPET b LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = b.stok_kodu"
            " LEFT JOIN TB_STOKOZET o ON o.ID = s.rowid WHERE %9 ORDER BY b.inckeyno")
            .arg(stockCell(0, "DURUM"), stockCell(1, "DURUM"), stockCell(2, "DURUM"), stockCell(3, "DURUM"),
                 stockCell(0, "BAKIYE"), stockCell(1, "BAKIYE"), stockCell(2, "BAKIYE"), stockCell(3, "BAKIYE"),
                 kapsam.where()),
        kapsam.args());

    db::RowSet out;
    const char* const names[] = {
        "INCKEYNO", "sp_onay", "stok_kodu", "STOK_ADI", "IMG", "sp_not", "sepet_kayit", "uretici_kodu", "kayit_zamani",
        "marka", "muadil", "muadil_kod", "miktar", "stok_durum", "stok_durum1", "stok_durum2", "stok_durum3",
        "TSTOKDURUM", "STOK_BAKIYE", "STOK_BAKIYE1", "STOK_BAKIYE2", "STOK_BAKIYE3", "olcu_br1", "Liste_fiat",
        "ORAN1", "ORAN2", "ORAN3", "ORAN4", "ORAN5", "ORAN6", "ORAN7", "cep_isk", "OZELFIYAT", "NETMALIYET",
        "KDVNETMALIYET", "NETTOPLAM", "KDVLINETTOPLAM", "raf_kodu", "KAMPANYA", "RENK1", "ORJINAL_KOD",
        "br1_payda", "br2_payda", "KDV_ORANI", "plasiyermi", "plasiyer_kodu", "terminal_no"};
    using T = db::RowSet::ColumnType;
    for (const char* n : names) {
        const QString name = QLatin1String(n);
        out.addColumn(name, name == QLatin1String("kayit_zamani") ? T::DateTime : T::Auto);
    }
    out.reserve(r.rowCount());
    for (int i = 0; i < 4; ++i)
        toplam[i] = 0;
    double brut = 0, netToplam = 0, genel = 0, kdv = 0;
    for (int i = 0; i < r.rowCount(); ++i) {
        auto v = [&](int col) { return r.value(i, col); };
        fiyat::Urun u;
        u.liste = v(23).toDouble();
        u.kampanya = v(24).toInt();
        u.kmpFiat = v(25).toDouble();
        u.kmpOran = v(26).toDouble();
        u.kdvOrani = v(27).toDouble();
        const double miktar = v(12).toDouble();
        const Satir s = fiyatla(kosul, u, miktar, v(28).toDouble(), v(29).toDouble());
        const bool onay = v(1).toInt() != 0;
        if (onay) {
            brut += fiyat::kurus(miktar * u.liste);
            netToplam += s.netToplam;
            genel += s.genelIsk;
            kdv += s.kdv;
        }
        out.addInt(v(0).toLongLong());
        out.addInt(onay ? 1 : 0);
        for (int col = 2; col <= 7; ++col)
            out.addVariant(v(col));
        const QVariant zaman = v(8);
        if (zaman.isValid())
            out.addDateTime(db::RowSet::parseDateTime(zaman.toString()));
        else
            out.addNull();
        for (int col = 9; col <= 11; ++col)
            out.addVariant(v(col));
        out.addDouble(miktar);
        for (int col = 13; col <= 22; ++col)
            out.addVariant(v(col));
        out.addDouble(u.liste);
        for (int k = 0; k < 7; ++k)
            out.addDouble(k == 4 ? fiyat::besinciOran(kosul, u) : kosul.oran[k]);
        out.addDouble(v(28).toDouble());
        out.addDouble(v(29).toDouble());
        out.addDouble(s.net);
        out.addDouble(fiyat::kdvli(s.net, u.kdvOrani));
        out.addDouble(s.netToplam);
        out.addDouble(fiyat::kurus(s.netToplam + s.kdv));
        out.addVariant(v(30));
        out.addInt(u.kampanya);
        out.addVariant(v(31));
        out.addVariant(v(32));
        out.addVariant(v(33));
        out.addVariant(v(34));
        out.addDouble(u.kdvOrani);
        out.addVariant(v(35));
        out.addVariant(v(36));
        out.addVariant(v(37));
        out.endRow();
    }
    brut = fiyat::kurus(brut);
    const double toplamIsk = fiyat::kurus(brut - netToplam);
    toplam[0] = brut;
    toplam[1] = fiyat::kurus(toplamIsk - genel);
    toplam[2] = toplamIsk;
    toplam[3] = fiyat::kurus(kdv);
    return out;
}

} // namespace

db::RowSet sepetFiyatli(db::ProcCall& c, const QString& cariKodu, const QString& plasiyermi, const QString& plasiyerKodu,
                        int terminalNo, bool tumu, double toplam[4])
{
    Kapsam k;
    k.cari = cariKodu;
    k.plasiyermi = plasiyermi;
    k.plasiyerKodu = plasiyerKodu;
    k.terminal = terminalNo;
    k.tumu = tumu;
    return sepetSatirlari(c, k, toplam);
}

void registerBasketProcedures(ProcedureRegistry& r)
{
    // The lines of the scope with their prices; the outputs are the totals of the ticked ones:
    // gross (list price x quantity), the line discounts (rates 4..7, campaigns, the extra discount,
    // special prices), the whole discount and the VAT.
    std::vector<db::ParamDef> sepet = kapsamParametreleri();
    for (const char* o : {"@BRUTTUTAR", "@SATIRISK", "@TOPLAMISK", "@KDV"})
        sepet.push_back(out(QString::fromLatin1(o), QMetaType::Double));
    r.add("ap_Sepet", sepet, [](db::ProcCall& c) {
        double toplam[4];
        c.addResult(sepetSatirlari(c, Kapsam::of(c), toplam));
        c.setOutput(QStringLiteral("@BRUTTUTAR"), toplam[0]);
        c.setOutput(QStringLiteral("@SATIRISK"), toplam[1]);
        c.setOutput(QStringLiteral("@TOPLAMISK"), toplam[2]);
        c.setOutput(QStringLiteral("@KDV"), toplam[3]);
    });

    // The part of the ticked lines the stock of all warehouses covers: net amount and its VAT.
    r.add("ap_SepetKarsilanabilirTutar", kapsamParametreleri(), [](db::ProcCall& c) {
        const Kapsam kapsam = Kapsam::of(c);
        double toplam[4];
        const db::RowSet satirlar = sepetSatirlari(c, kapsam, toplam);
        const int onay = satirlar.columnIndex(QStringLiteral("sp_onay"));
        const int miktar = satirlar.columnIndex(QStringLiteral("miktar"));
        const int net = satirlar.columnIndex(QStringLiteral("NETMALIYET"));
        const int kdvOrani = satirlar.columnIndex(QStringLiteral("KDV_ORANI"));
        const int kod = satirlar.columnIndex(QStringLiteral("stok_kodu"));
        double tutar = 0, kdv = 0;
        for (int i = 0; i < satirlar.rowCount(); ++i) {
            if (!satirlar.value(i, onay).toBool())
                continue;
            const db::RowSet b = c.db().select(
                "SELECT IFNULL(DEVIR1 + GIRIS1 - CIKIS1 + DEVIR2 + GIRIS2 - CIKIS2 + DEVIR3 + GIRIS3 - CIKIS3, 0)"
                " FROM TB_STOKBAKIYE WHERE STOK_KODU = ?",
                {satirlar.value(i, kod)});
            const double stok = b.isEmpty() ? 0 : std::max(0.0, b.value(0, 0).toDouble());
            const double karsilanan = std::min(satirlar.value(i, miktar).toDouble(), stok);
            const double satirTutar = fiyat::kurus(satirlar.value(i, net).toDouble() * karsilanan);
            tutar += satirTutar;
            kdv += fiyat::kurus(satirTutar * satirlar.value(i, kdvOrani).toDouble() / 100.0);
        }
        db::RowSet out({QStringLiteral("TOPLAMTUTAR"), QStringLiteral("KDVTUTAR")});
        out.appendRow({fiyat::kurus(tutar), fiyat::kurus(kdv)});
        c.addResult(std::move(out));
    });

    // Empties the scope.
    r.add("ap_SepetDelete", kapsamParametreleri(), [](db::ProcCall& c) {
        const Kapsam kapsam = Kapsam::of(c);
        c.db().exec(QStringLiteral("DELETE FROM TB_SEPET AS b WHERE %1").arg(kapsam.where()), kapsam.args());
    });

    r.add("ap_SepetDeleteID", {in("@KEY", QMetaType::Int)}, [](db::ProcCall& c) {
        c.db().exec("DELETE FROM TB_SEPET WHERE inckeyno = ?", {c.arg(0)});
    });

    // Moves the old customer's ticked lines (all of them, or those this salesman wrote) to the new
    // customer. A product the new customer already has joins that line: the quantities add up.
    r.add("ap_SepetCariDegisim",
          {in("@EskiCariKod", QMetaType::QString, 35), in("@YeniCariKod", QMetaType::QString, 35),
           in("@PLASIYERKODU", QMetaType::QString, 35), in("@TumSepet", QMetaType::Bool)},
          [](db::ProcCall& c) {
              db::NativeConnection& db = c.db();
              const QString eski = textOf(c.arg(0)).trimmed();
              const QString yeni = textOf(c.arg(1)).trimmed();
              const QString plasiyer = textOf(c.arg(2));
              const bool tum = c.arg(3).isValid() ? c.arg(3).toBool() : false;
              if (yeni.isEmpty() || db.select("SELECT 1 FROM TB_CARISABIT WHERE CARI_KOD = ?", {yeni}).isEmpty())
                  c.raise(QStringLiteral("Cari bulunamadı: %1").arg(yeni));
              if (eski.compare(yeni, Qt::CaseInsensitive) == 0)
                  return;
              const db::RowSet tasinan = db.select(
                  "SELECT inckeyno, stok_kodu, miktar FROM TB_SEPET WHERE cari_kodu = ? AND sp_onay <> 0"
                  " AND (? OR IFNULL(plasiyer_kodu, '') = ?) ORDER BY inckeyno",
                  {eski, tum ? 1 : 0, plasiyer});
              for (int i = 0; i < tasinan.rowCount(); ++i) {
                  const QVariant key = tasinan.value(i, 0);
                  const db::RowSet var = db.select("SELECT inckeyno FROM TB_SEPET WHERE cari_kodu = ? AND stok_kodu = ?",
                                                   {yeni, tasinan.value(i, 1)});
                  if (var.isEmpty()) {
                      db.exec("UPDATE TB_SEPET SET cari_kodu = ? WHERE inckeyno = ?", {yeni, key});
                  } else {
                      db.exec("UPDATE TB_SEPET SET miktar = IFNULL(miktar, 0) + ? WHERE inckeyno = ?",
                              {tasinan.value(i, 2), var.value(0, 0)});
                      db.exec("DELETE FROM TB_SEPET WHERE inckeyno = ?", {key});
                  }
              }
          });

    // Every basket holding the product, newest first.
    r.add("ap_StokSepetListesi", {in("@STOKKODU", QMetaType::QString, 35)}, [](db::ProcCall& c) {
        c.addResult(c.db().select(
            "SELECT b.kayit_zamani AS KAYIT_ZAMANI, b.stok_kodu AS STOK_KODU, s.STOK_ADI, c.CARI_ISIM,"
            " b.miktar AS MIKTAR, b.terminal_no AS TERMINAL_NO, b.kayit_id AS KAYIT_ID, b.plasiyermi AS PLASIYERMI,"
            " b.sp_not AS SP_NOT"
            " FROM TB_SEPET b LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = b.stok_kodu"
            " LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = b.cari_kodu"
            " WHERE b.stok_kodu = ? ORDER BY b.kayit_zamani DESC, b.inckeyno DESC",
            {textOf(c.arg(0))}));
    });
    // The quick order's list: each line of @KODLAR (a code as the user typed it) resolved the way
    // the quick search reads a code: compacted, then the products whose own code it is; when none,
    // those that carry it as an OEM, original or previous code. One row per line and product,
    // priced for the customer; a line without a product has no row.
    r.add("ap_HizliSiparisKodlari", {in("@CARIKOD", QMetaType::QString, 35), in("@KODLAR", QMetaType::QString)},
          [](db::ProcCall& c) {
              db::NativeConnection& db = c.db();
              const fiyat::Kosul kosul = fiyat::kosulOku(db, textOf(c.arg(0)));
              const QStringList kodlar = textOf(c.arg(1)).split(QLatin1Char('\n'));
              db::RowSet out({QStringLiteral("SIRA"), QStringLiteral("ARANAN"), QStringLiteral("STOK_KODU"),
                              QStringLiteral("STOK_ADI"), QStringLiteral("ESLESME"), QStringLiteral("LISTE_FIAT"),
                              QStringLiteral("NETMALIYET"), QStringLiteral("KDVNETMALIYET"), QStringLiteral("BR1_PAYDA"),
                              QStringLiteral("BR2_PAYDA"), QStringLiteral("OLCU_BR1"), QStringLiteral("STOK_DURUM"),
                              QStringLiteral("UYARI")});
              for (int i = 0; i < kodlar.size(); ++i) {
                  const QString anahtar = search::compact(kodlar.at(i));
                  if (anahtar.isEmpty())
                      continue;
                  // the key holds letters and digits only; quoted, it is one code of the index
                  const db::RowSet r = db.select(
                      "SELECT s.STOK_KODU, IFNULL(s.STOK_ADI, ''), IFNULL(s.SATIS_FIAT1, 0), IFNULL(s.KAMPANYA, 0),"
                      " IFNULL(s.KMP_FIAT, 0), IFNULL(s.KMP_ORAN, 0), IFNULL(s.KDV_ORANI, 0), IFNULL(s.BR1_PAYDA, 1),"
                      " IFNULL(s.BR2_PAYDA, 1), IFNULL(s.OLCU_BR1, ''), IFNULL(o.DURUM, ''), IFNULL(s.UYARI, '')"
                      " FROM TB_STOKARAMA a JOIN TB_STOKSABIT s ON s.rowid = a.rowid"
                      " LEFT JOIN TB_STOKOZET o ON o.ID = s.rowid"
                      " WHERE TB_STOKARAMA MATCH ? ORDER BY s.STOK_KODU",
                      {QStringLiteral("KOD : \"%1\"").arg(anahtar)});
                  bool kendi = false;
                  for (int k = 0; k < r.rowCount() && !kendi; ++k)
                      kendi = search::compact(r.value(k, 0).toString()) == anahtar;
                  for (int k = 0; k < r.rowCount(); ++k) {
                      const bool buKendi = search::compact(r.value(k, 0).toString()) == anahtar;
                      if (kendi && !buKendi)
                          continue;
                      fiyat::Urun u;
                      u.liste = r.value(k, 2).toDouble();
                      u.kampanya = r.value(k, 3).toInt();
                      u.kmpFiat = r.value(k, 4).toDouble();
                      u.kmpOran = r.value(k, 5).toDouble();
                      u.kdvOrani = r.value(k, 6).toDouble();
                      const double net = fiyat::net(kosul, u);
                      out.appendRow({i + 1, kodlar.at(i), r.value(k, 0), r.value(k, 1), buKendi ? 1 : 2, u.liste, net,
                                     fiyat::kdvli(net, u.kdvOrani), r.value(k, 7).toInt(), r.value(k, 8).toInt(),
                                     r.value(k, 9), r.value(k, 10), r.value(k, 11)});
                  }
              }
              c.addResult(std::move(out));
          });
}

} // namespace server
