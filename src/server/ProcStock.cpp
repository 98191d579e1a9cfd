// What a user opens from a product: its information for the basket, its open order quantity,
// its stock movements per year and customer, the products of its equivalence group, the
// maintenance search of equivalences, and the watch lists.
#include "server/Fiyat.h"
#include "server/Procedures.h"
#include "server/SearchIndex.h"
#include "server/SqlText.h"

#include <QDate>
#include <cmath>
#include <optional>
#include <utility>

namespace server {

namespace {

QString textOf(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

// The product's price fields as the statements read them, priced by the one rule of every list.
double netMaliyet(const fiyat::Kosul& k, double listeFiat, int kampanya, double kmpFiat, double kmpOran)
{
    fiyat::Urun u;
    u.liste = listeFiat;
    u.kampanya = kampanya;
    u.kmpFiat = kmpFiat;
    u.kmpOran = kmpOran;
    return fiyat::net(k, u);
}

// The first and the day after the last day of the year a company database (SIRKET of
// TB_STOKTABLO) holds; empty when the value names no year.
std::optional<std::pair<QString, QString>> yilAraligi(db::NativeConnection& db, const QString& sirket)
{
    const db::RowSet y = db.select("SELECT YIL FROM TB_STOKTABLO WHERE SIRKET = ?", {sirket});
    if (y.isEmpty() || y.value(0, 0).isNull())
        return std::nullopt;
    const int yil = y.value(0, 0).toInt();
    return std::pair{sqlDate(QDate(yil, 1, 1)), sqlDate(QDate(yil + 1, 1, 1))};
}

// The columns of a movement row, of TBLSTHAR h: the list's and the detail window's.
const char* const kHareketKolonlari =
    "h.STHAR_TARIH, h.FISNO, h.STHAR_HTUR, h.STHAR_NF, ROUND(h.STHAR_NF * (1 + h.STHAR_KDV / 100.0), 2) AS KDVLI,"
    " h.STHAR_DOVTIP, h.STHAR_DOVFIAT, h.SUBE_KODU, h.DEPO_KODU,"
    " CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE 0 END AS CLC_GIRIS_MIK,"
    " CASE WHEN h.STHAR_GCKOD = 'G' THEN 0 ELSE h.STHAR_GCMIK END AS CLC_CIKIS_MIK,"
    " h.STHAR_BF, h.STHAR_KDV, h.PLASIYER_KODU, h.STHAR_ACIKLAMA, h.IRSALIYE_NO, h.IRSALIYE_TARIH,"
    // the ERP keeps the first discount divided by 100000
    " ROUND(h.STHAR_SATISK * 100000, 4) AS STHAR_SATISK1, h.STHAR_SATISK2, h.STRA_SATISK3, h.STRA_SATISK4,"
    " h.STRA_SATISK5, h.STRA_SATISK6, h.STHAR_MALFISK, h.STHAR_ODEGUN, h.S_YEDEK2, h.STHAR_GCKOD";

// The stock columns of the product summary o, each showing the warehouse its caption names, as
// the search's: STOK_BAKIYE, STOK_BAKIYE1.. and STOK_DURUM, STOK_DURUM1..
QString depoKolonlari()
{
    return search::stockColumns(QStringLiteral("o"), QStringLiteral("STOK_BAKIYE"), QStringLiteral("STOK_DURUM"))
        .join(QStringLiteral(", "));
}

// An empty result with the columns of a movement list (for a year that is not there).
db::RowSet bosHareketler(db::NativeConnection& db, bool tum)
{
    return db.select(QStringLiteral("SELECT %1%2 FROM TBLSTHAR h LIMIT 0")
                         .arg(QLatin1String(kHareketKolonlari),
                              tum ? QStringLiteral(", 0.0 AS YBAKIYE, '' AS ACIKLAMA") : QString()));
}

} // namespace

void registerStockProcedures(ProcedureRegistry& r)
{
    // The product as the add-to-basket dialog needs it, priced for the customer. No row for an
    // unknown code.
    r.add("ap_StokBilgiGetir", {in("@STOK_KODU", QMetaType::QString, 35), in("@CARIKOD", QMetaType::QString, 35)},
          [](db::ProcCall& c) {
              db::NativeConnection& db = c.db();
              const db::RowSet s = db.select(
                  QStringLiteral(
                      "SELECT s.SATIS_FIAT1, s.KAMPANYA, s.KMP_FIAT, s.KMP_ORAN, s.KDV_ORANI, s.TSTOKDURUM, s.STOK_ADI,"
                      " s.BR1_PAYDA, CASE WHEN s.KAMPANYA > 0 THEN 0 ELSE s.CEPISK_KISIT END, s.OLCU_BR1, s.BR2_PAYDA,"
                      " IFNULL(o.IMG, 0), IFNULL(s.UYARI, ''), %1"
                      " FROM TB_STOKSABIT s LEFT JOIN TB_STOKOZET o ON o.ID = s.rowid WHERE s.STOK_KODU = ?")
                      .arg(depoKolonlari()),
                  {textOf(c.arg(0))});
              db::RowSet out({QStringLiteral("LISTE_FIAT"), QStringLiteral("NETMALIYET"), QStringLiteral("KDVNETMALIYET"),
                              QStringLiteral("STOK_DURUM"), QStringLiteral("STOK_DURUM1"), QStringLiteral("STOK_DURUM2"),
                              QStringLiteral("TSTOKDURUM"), QStringLiteral("STOK_ADI"), QStringLiteral("BR1_PAYDA"),
                              QStringLiteral("KISIT"), QStringLiteral("OLCU_BR1"), QStringLiteral("BR2_PAYDA"),
                              QStringLiteral("IMG"), QStringLiteral("UYARI")});
              if (!s.isEmpty()) {
                  const fiyat::Kosul o = fiyat::kosulOku(db, textOf(c.arg(1)));
                  const double liste = s.value(0, 0).toDouble();
                  const double net = netMaliyet(o, liste, s.value(0, 1).toInt(), s.value(0, 2).toDouble(),
                                                s.value(0, 3).toDouble());
                  out.appendRow({liste, net, fiyat::kdvli(net, s.value(0, 4).toDouble()),
                                 s.value(0, QStringLiteral("STOK_DURUM")), s.value(0, QStringLiteral("STOK_DURUM1")),
                                 s.value(0, QStringLiteral("STOK_DURUM2")), s.value(0, 5).toInt(), s.value(0, 6),
                                 s.value(0, 7).toInt(), s.value(0, 8).toInt(), s.value(0, 9), s.value(0, 10).toInt(),
                                 s.value(0, 11).toInt(), s.value(0, 12)});
              }
              c.addResult(out);
          });

    // What the customer ordered of the product and has not received: B2B orders not yet in the
    // ERP (open or failed transfers), and the open quantity of the ERP's customer order lines.
    r.add("ap_BekleyenSiparisMiktar",
          {in("@STOKKODU", QMetaType::QString, 35), in("@CARIKODU", QMetaType::QString, 35)}, [](db::ProcCall& c) {
              const QString stok = textOf(c.arg(0)), cari = textOf(c.arg(1));
              c.addResult(c.db().select(
                  "SELECT IFNULL((SELECT SUM(d.miktar) FROM TB_SIPARIS t JOIN tb_siparisdetay d ON d.siparis_no = t.siparis_no"
                  "   WHERE t.cari_kodu = ?1 AND d.stok_kodu = ?2 AND t.onaylanmis IN ('H', 'X')), 0)"
                  " + IFNULL((SELECT SUM(STHAR_GCMIK - FIRMA_DOVTUT) FROM TBLSIPATRA WHERE STHAR_CARIKOD = ?1"
                  "   AND STOK_KODU = ?2 AND STHAR_GCKOD = 'C' AND STHAR_HTUR = 'H' AND STHAR_GCMIK > FIRMA_DOVTUT), 0)"
                  " AS MIKTAR",
                  {cari, stok}));
          });

    // The products of one equivalence group for the ordering window, priced for the customer;
    // those in stock first. No rows for group 0 or a value that is no number.
    r.add("ap_MuadilStok",
          {in("@CARIKOD", QMetaType::QString, 35), in("@MUADILID", QMetaType::QString, 20),
           in("@ISPLASIYER", QMetaType::Bool)},
          [](db::ProcCall& c) {
              db::NativeConnection& db = c.db();
              const QString cari = textOf(c.arg(0));
              bool ok = false;
              const qint64 grup = textOf(c.arg(1)).trimmed().toLongLong(&ok);
              const QDate bugun = c.now().date();
              const db::RowSet s = db.select(
                  QStringLiteral(
                      "SELECT IFNULL(o.IMG, 0), s.STOK_KODU, s.STOK_ADI, s.MARKA, s.URETICI_KODU, s.BR1_PAYDA, s.BR2_PAYDA,"
                      " CASE WHEN EXISTS (SELECT 1 FROM TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU AND h.STHAR_CARIKOD = ?2"
                      "   AND h.STHAR_GCKOD = 'C' AND h.STHAR_TARIH >= ?3 AND h.STHAR_TARIH < ?5) THEN '1' ELSE '' END"
                      " || CASE WHEN EXISTS (SELECT 1 FROM TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU AND h.STHAR_CARIKOD = ?2"
                      "   AND h.STHAR_GCKOD = 'C' AND h.STHAR_TARIH >= ?4 AND h.STHAR_TARIH < ?3) THEN '2' ELSE '' END"
                      " || CASE WHEN b.N > 0 THEN '3' ELSE '' END"
                      " || CASE WHEN IFNULL(o.SEPET, 0) > IFNULL(b.N, 0) THEN '4' ELSE '' END,"
                      " s.SATIS_FIAT1, s.KAMPANYA, s.KMP_FIAT, s.KMP_ORAN, s.KDV_ORANI, %1"
                      " FROM TB_STOKSABIT s LEFT JOIN TB_STOKOZET o ON o.ID = s.rowid"
                      " LEFT JOIN (SELECT stok_kodu, COUNT(*) AS N FROM TB_SEPET WHERE cari_kodu = ?2 GROUP BY stok_kodu) b"
                      "   ON b.stok_kodu = s.STOK_KODU"
                      // in stock somewhere first
                      " WHERE s.MUADILID = ?1 AND ?1 > 0 ORDER BY o.DURUM, s.STOK_KODU")
                      .arg(depoKolonlari()),
                  {ok ? grup : 0, cari, sqlDate(QDate(bugun.year(), 1, 1)), sqlDate(QDate(bugun.year() - 1, 1, 1)),
                   sqlDate(QDate(bugun.year() + 1, 1, 1))});
              db::RowSet out({QStringLiteral("IMG"), QStringLiteral("STOK_KODU"), QStringLiteral("STOK_ADI"),
                              QStringLiteral("MARKA"), QStringLiteral("URETICI_KODU"), QStringLiteral("br1_payda"),
                              QStringLiteral("br2_payda"), QStringLiteral("STOKICON"), QStringLiteral("STOK_DURUM"),
                              QStringLiteral("STOK_DURUM1"), QStringLiteral("STOK_DURUM2"), QStringLiteral("STOK_BAKIYE"),
                              QStringLiteral("STOK_BAKIYE1"), QStringLiteral("STOK_BAKIYE2"), QStringLiteral("NETMALIYET"),
                              QStringLiteral("KDVNETMALIYET")});
              const fiyat::Kosul o = fiyat::kosulOku(db, cari);
              for (int i = 0; i < s.rowCount(); ++i) {
                  const double net = netMaliyet(o, s.value(i, 8).toDouble(), s.value(i, 9).toInt(),
                                                s.value(i, 10).toDouble(), s.value(i, 11).toDouble());
                  auto kolon = [&](const char* ad) { return s.value(i, QString::fromLatin1(ad)); };
                  out.appendRow({s.value(i, 0).toInt(), s.value(i, 1), s.value(i, 2), s.value(i, 3), s.value(i, 4),
                                 s.value(i, 5).toInt(), s.value(i, 6).toInt(), s.value(i, 7), kolon("STOK_DURUM"),
                                 kolon("STOK_DURUM1"), kolon("STOK_DURUM2"), kolon("STOK_BAKIYE").toDouble(),
                                 kolon("STOK_BAKIYE1").toDouble(), kolon("STOK_BAKIYE2").toDouble(), net,
                                 fiyat::kdvli(net, s.value(i, 12).toDouble())});
              }
              c.addResult(out);
          });

    // The equivalence maintenance's search: every word of the text in the code, name, original
    // code or supplier (or the text in the code written without separators), the supplier, the
    // group; without any criterion the products that are in a group. At most 2000 rows, by group
    // and code.
    r.add("ap_HizliStok",
          {in("@METIN", QMetaType::QString, 100), in("@MARKA", QMetaType::QString, 50),
           in("@MUADILID", QMetaType::QString, 20)},
          [](db::ProcCall& c) {
              const QString metin = textOf(c.arg(0)).trimmed();
              const QString marka = textOf(c.arg(1)).trimmed();
              const QString muadil = textOf(c.arg(2)).trimmed();
              QStringList kosul;
              std::vector<QVariant> args;
              auto param = [&](const QVariant& v) {
                  args.push_back(v);
                  return QStringLiteral("?%1").arg(args.size());
              };
              if (!metin.isEmpty()) {
                  QStringList kelime;
                  for (const QString& w : metin.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                      kelime << QStringLiteral("instr(UPPER(s.STOK_KODU || ' ' || IFNULL(s.STOK_ADI, '') || ' ' ||"
                                               " IFNULL(s.URETICI_KODU, '') || ' ' || IFNULL(s.MARKA, '')), UPPER(%1)) > 0")
                                    .arg(param(w));
                  QString kompakt = metin;
                  for (const QChar ch : {QLatin1Char(' '), QLatin1Char('-'), QLatin1Char('.'), QLatin1Char('/')})
                      kompakt.remove(ch);
                  kosul << QStringLiteral("((%1) OR instr(s.ARAMA_KODU, %2) > 0)")
                               .arg(kelime.join(QStringLiteral(" AND ")), param(kompakt));
              }
              if (!marka.isEmpty())
                  kosul << QStringLiteral("s.MARKA = %1").arg(param(marka));
              if (!muadil.isEmpty()) {
                  bool ok = false;
                  const qint64 id = muadil.toLongLong(&ok);
                  kosul << QStringLiteral("s.MUADILID = %1").arg(param(ok ? id : -1));
              }
              if (kosul.isEmpty())
                  kosul << QStringLiteral("s.MUADILID > 0");
              c.addResult(c.db().select(
                  QStringLiteral("SELECT IFNULL(o.IMG, 0) AS IMG, s.STOK_KODU, s.STOK_ADI, s.URETICI_KODU,"
                                 " IFNULL(o.BAKIYE, 0) AS STOK_BAKIYE, s.SATIS_FIAT1 AS SATIS1, s.MUADILID AS MUADIL_KOD,"
                                 " s.MARKA, s.GRUP_KODU, s.KOD_1, s.KOD_2, s.KOD_3, s.KOD_4, s.KOD_5, s.KULL1S, s.KULL2S,"
                                 " s.KULL3S, s.KULL4S, s.KULL5S, s.KULL6S, s.KULL7S, s.KULL8S"
                                 " FROM TB_STOKSABIT s LEFT JOIN TB_STOKOZET o ON o.ID = s.rowid WHERE %1"
                                 " ORDER BY CASE WHEN s.MUADILID > 0 THEN 0 ELSE 1 END, s.MUADILID, s.STOK_KODU LIMIT 2000")
                      .arg(kosul.join(QStringLiteral(" AND "))),
                  args));
          });

    // Movements of a product with one customer in one year (the year's company database is the
    // value of TB_STOKTABLO.SIRKET), oldest first; a salesman code limits them to that salesman's.
    r.add("ap_GetCariStokHareket",
          {in("@STOKKODU", QMetaType::QString, 35), in("@CARIKOD", QMetaType::QString, 35),
           in("@YIL", QMetaType::QString, 30), in("@PLASIYERKODU", QMetaType::QString, 12)},
          [](db::ProcCall& c) {
              db::NativeConnection& db = c.db();
              const auto yil = yilAraligi(db, textOf(c.arg(2)));
              if (!yil) {
                  c.addResult(bosHareketler(db, false));
                  return;
              }
              const QVariant plasiyer = c.arg(3);
              c.addResult(db.select(
                  QStringLiteral("SELECT %1 FROM TBLSTHAR h WHERE h.STOK_KODU = ?1 AND h.STHAR_CARIKOD = ?2"
                                 " AND h.STHAR_TARIH >= ?3 AND h.STHAR_TARIH < ?4 AND (?5 IS NULL OR h.PLASIYER_KODU = ?5)"
                                 " ORDER BY h.STHAR_TARIH, h.INCKEYNO")
                      .arg(QLatin1String(kHareketKolonlari)),
                  {textOf(c.arg(0)), textOf(c.arg(1)), yil->first, yil->second,
                   plasiyer.isNull() || !plasiyer.isValid() ? QVariant() : QVariant(plasiyer.toString())}));
          });

    // Movements of a product in one branch and one year with the running balance (the opening
    // balance, everything before the year, then each movement); a salesman code keeps the incoming
    // movements and that salesman's outgoing ones, the balance still counting every movement.
    r.add("ap_GetStokHareket",
          {in("@STOKKODU", QMetaType::QString, 35), in("@SUBEKODU", QMetaType::Int),
           in("@YIL", QMetaType::QString, 30), in("@PLASIYERKODU", QMetaType::QString, 12)},
          [](db::ProcCall& c) {
              db::NativeConnection& db = c.db();
              const auto yil = yilAraligi(db, textOf(c.arg(2)));
              if (!yil) {
                  c.addResult(bosHareketler(db, true));
                  return;
              }
              const QString stok = textOf(c.arg(0));
              const int sube = c.arg(1).toInt();
              const QVariant plasiyer = c.arg(3);
              const db::RowSet acilis = db.select(
                  "SELECT IFNULL((SELECT DEVIR1 + DEVIR2 + DEVIR3 FROM TB_STOKBAKIYE WHERE STOK_KODU = ?1), 0)"
                  " + IFNULL((SELECT SUM(CASE WHEN STHAR_GCKOD = 'G' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END)"
                  "   FROM TBLSTHAR WHERE STOK_KODU = ?1 AND SUBE_KODU = ?2 AND STHAR_TARIH < ?3), 0)",
                  {stok, sube, yil->first});
              c.addResult(db.select(
                  QStringLiteral(
                      "SELECT * FROM (SELECT %1, ?5 + SUM(CASE WHEN h.STHAR_GCKOD = 'G' THEN h.STHAR_GCMIK ELSE -h.STHAR_GCMIK END)"
                      " OVER (ORDER BY h.STHAR_TARIH, h.INCKEYNO) AS YBAKIYE,"
                      " CASE h.STHAR_FTIRSIP WHEN '1' THEN 'Satış Faturası' WHEN '2' THEN CASE WHEN k.CARI_KOD IS NULL"
                      "   THEN 'Alış Faturası' ELSE 'İade Faturası' END WHEN '3' THEN 'Satış İrsaliyesi'"
                      "   WHEN '4' THEN 'Alış İrsaliyesi' ELSE 'Stok Hareketi' END"
                      " || ' - ' || IFNULL(k.CARI_ISIM, IFNULL(h.STHAR_CARIKOD, '')) AS ACIKLAMA, h.INCKEYNO AS SIRA_NO"
                      " FROM TBLSTHAR h LEFT JOIN TB_CARISABIT k ON k.CARI_KOD = h.STHAR_CARIKOD"
                      " WHERE h.STOK_KODU = ?1 AND h.SUBE_KODU = ?2 AND h.STHAR_TARIH >= ?3 AND h.STHAR_TARIH < ?4)"
                      " WHERE ?6 IS NULL OR STHAR_GCKOD = 'G' OR PLASIYER_KODU = ?6"
                      " ORDER BY STHAR_TARIH, SIRA_NO")
                      .arg(QLatin1String(kHareketKolonlari)),
                  {stok, sube, yil->first, yil->second, acilis.value(0, 0).toDouble(),
                   plasiyer.isNull() || !plasiyer.isValid() ? QVariant() : QVariant(plasiyer.toString())}));
          });
    // The customer's watch list with each product's current state.
    r.add("ap_TakipListesi", {in("@CARIKOD", QMetaType::QString, 35)}, [](db::ProcCall& c) {
        c.addResult(c.db().select(
            "SELECT t.STOK_KODU AS stok_kodu, s.STOK_ADI AS stok_Adi, s.MARKA, s.URETICI_KODU, t.MIKTAR AS miktar,"
            " o.DURUM AS stok_durum, t.INCKEYNO, t.KAYIT_ZAMANI, IFNULL(o.BAKIYE, 0) AS STOK_BAKIYE"
            " FROM TB_STOKTAKIPLISTESI t LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = t.STOK_KODU"
            " LEFT JOIN TB_STOKOZET o ON o.ID = s.rowid WHERE t.CARI_KODU = ? ORDER BY t.KAYIT_ZAMANI DESC, t.INCKEYNO DESC",
            {textOf(c.arg(0))}));
    });

    // Every customer's watch list, or only the customers of one salesman; newest first.
    r.add("ap_TakipListesiTum", {in("@PLASIYERKODU", QMetaType::QString, 12)}, [](db::ProcCall& c) {
        const QVariant p = c.arg(0);
        c.addResult(c.db().select(
            "SELECT t.CARI_KODU AS cari_kod, k.CARI_ISIM AS cari_isim, t.STOK_KODU AS stok_kodu, s.STOK_ADI AS stok_adi,"
            " s.URETICI_KODU, t.PLASIYER_KODU, t.KAYIT_ZAMANI, s.MARKA AS marka, IFNULL(o.BAKIYE, 0) AS STOK_BAKIYE,"
            " s.SATIS_FIAT1 AS LISTE_FIAT, t.MIKTAR AS miktar, o.DURUM AS stok_durum, t.INCKEYNO"
            " FROM TB_STOKTAKIPLISTESI t JOIN TB_CARISABIT k ON k.CARI_KOD = t.CARI_KODU"
            " LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = t.STOK_KODU LEFT JOIN TB_STOKOZET o ON o.ID = s.rowid"
            " WHERE ?1 IS NULL OR k.PLASIYER_KODU = ?1 ORDER BY t.KAYIT_ZAMANI DESC, t.INCKEYNO DESC",
            {p.isValid() && !p.isNull() ? QVariant(p.toString()) : QVariant()}));
    });
}

} // namespace server
