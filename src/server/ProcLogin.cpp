// Login, logout and the users online.
//
// ap_LoginKontrolNew decides the result from the users and their terminals:
//   3  the server has no settings row (it is cut off from its main machine);
//   2  the code is unknown or switched off;
//   6  a customer code on a terminal it has no password column for (1..12, set);
//   7  the password hash differs;
//   0  accepted.
// Every attempt leaves a row in TB_BAGLANTI whose id is the BAGLANTIID of the result, with the
// machine identifiers the client sent; ap_Logout closes it.
#include "server/Procedures.h"

#include "db/DbError.h"

#include <QDateTime>

namespace server {

namespace {

// Registers three procedures: a login check, a logout, and a list of customers with an open
// session. The login check reads the salesman row or the customer row for the code. It picks a
// result from the settings, the AKTIF flag and the password, and inserts a TB_BAGLANTI row for the
// attempt. It then returns one row whose trailing columns depend on the kind of user, with the new
// row id as BAGLANTIID. Logout stamps the exit time on that row, and the online list reads rows
// that were accepted, belong to customers and have no exit time yet.
enum Sonuc { Kabul = 0, TanimHatasi = 2, AnaMakinaYok = 3, TerminalYetkisiz = 6, SifreYanlis = 7 };

// Takes whatever follows the last ".v" in the application name. For example, "b2b.v2.3" gives
// "2.3", and a name without ".v" gives an empty text.
QString versiyonOf(const QString& applicationName)
{
    const int v = applicationName.lastIndexOf(QLatin1String(".v"));
    return v >= 0 ? applicationName.mid(v + 2) : QString();
}

// A missing row counts as inactive. A row with no AKTIF column, a NULL AKTIF or any nonzero AKTIF
// counts as active, so only an explicit 0 switches a user off.
bool aktif(const db::RowSet& r)
{
    if (r.isEmpty())
        return false;
    const int col = r.columnIndex(QStringLiteral("AKTIF"));
    return col < 0 || r.isNull(0, col) || r.value(0, col).toInt() != 0;
}

} // namespace

void registerLoginProcedures(ProcedureRegistry& r)
{
    r.add("ap_LoginKontrolNew",
          {in("@GIRISKODU", QMetaType::QString, 35), in("@PASS", QMetaType::QString, 32),
           in("@TERMINALNO", QMetaType::Int), in("@ISPLASIYER", QMetaType::Bool), in("@ISKONTROL", QMetaType::Bool),
           in("@HDDID", QMetaType::QString, 50), in("@CPUID", QMetaType::QString, 50),
           in("@PRODUCTID", QMetaType::QString, 50), in("@WANIP", QMetaType::QString, 20),
           in("@LANIP", QMetaType::QString, 20)},
          [](db::ProcCall& c) {
              const QString kod = c.arg(0).toString();
              // The password is uppercased here and the stored one is uppercased before comparing,
              // so the check ignores letter case.
              const QString pass = c.arg(1).toString().toUpper();
              const int terminal = c.arg(2).toInt();
              const bool plasiyer = c.arg(3).toBool();
              db::NativeConnection& db = c.db();

              // Any row in TB_AYARLAR counts as settings present. Both branches test this first,
              // so result 3 takes precedence over every other result.
              const bool ayarVar = db.select(QStringLiteral("SELECT COUNT(*) FROM TB_AYARLAR")).value(0, 0).toInt() > 0;
              int sonuc = Kabul;
              db::RowSet kayit;
              if (plasiyer) {
                  kayit = db.select(QStringLiteral(
                                        "SELECT PLASIYER_KODU AS PLSKODU, NETSISADI, NETSISFIFRE, KULLANICITIPI, PLSKISIT,"
                                        " ISK_ISACTIVE, ISKKISIT_ISACTIVE, SIPARIS_MESSAGE, POS_MESSAGE, ISOZELFIYAT,"
                                        " IADEYETKI, AKTIF, sifre FROM tb_plasiyer WHERE plasiyer_giris_kodu = ?"),
                                    {kod});
                  // The checks run in order (settings, activity, password), and the first one that
                  // fails sets the result.
                  if (!ayarVar)
                      sonuc = AnaMakinaYok;
                  else if (!aktif(kayit))
                      sonuc = TanimHatasi;
                  else if (kayit.value(0, QStringLiteral("sifre")).toString().toUpper() != pass)
                      sonuc = SifreYanlis;
              } else {
                  kayit = db.select(QStringLiteral(
                                        "SELECT *, PLASIYER_KODU AS PLSKODU, CARI_DURUMU AS CARIDURUM FROM TB_CARISABIT"
                                        " WHERE CARI_KOD = ?"),
                                    {kod});
                  // The terminal names the password column, so only the twelve that exist qualify.
                  const QString sifre = terminal >= 1 && terminal <= 12 && !kayit.isEmpty()
                      ? kayit.value(0, QStringLiteral("sifre%1").arg(terminal)).toString()
                      : QString();
                  // An empty stored password counts as no terminal permission and gives 6, so it
                  // never matches even an empty @PASS. An active customer on terminal 13 always
                  // gets 6.
                  if (!ayarVar)
                      sonuc = AnaMakinaYok;
                  else if (!aktif(kayit))
                      sonuc = TanimHatasi;
                  else if (sifre.isEmpty())
                      sonuc = TerminalYetkisiz;
                  else if (sifre.toUpper() != pass)
                      sonuc = SifreYanlis;
              }

              // The attempt is logged whatever the result. CARI_KOD stays empty for salesmen and
              // PLASIYERMI holds E or H; ap_OnlineMusteri filters on both. The WAN address is cut
              // to 20 characters.
              db.exec(QStringLiteral("INSERT INTO TB_BAGLANTI (KULLANICI_KODU, CARI_KOD, PLASIYERMI, TERMINALNO,"
                                     " UYGULAMA, VERSIYON, HDDID, CPUID, PRODUCTID, WANIP, LANIP, SONUC, GIRIS_ZAMANI)"
                                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ref_now())"),
                      {kod, plasiyer ? QString() : kod, plasiyer ? QStringLiteral("E") : QStringLiteral("H"), terminal,
                       c.applicationName(), versiyonOf(c.applicationName()), c.arg(5), c.arg(6), c.arg(7),
                       c.arg(8).toString().left(20), c.arg(9), sonuc});
              // Read straight after the INSERT so that it is the id of this attempt's row; the
              // client later passes it to ap_Logout.
              const qint64 baglantiId = db.lastInsertId();

              // Returns the column from the user's row, or the fallback when there is no row, no
              // such column or a NULL value. A failed login still yields a complete row of
              // defaults this way.
              auto deger = [&](const char* name, const QVariant& yoksa) {
                  const int col = kayit.columnIndex(QString::fromLatin1(name));
                  return kayit.isEmpty() || col < 0 || kayit.isNull(0, col) ? yoksa : kayit.value(0, col);
              };
              // Names and values are paired by position, so cols and row must grow in the same
              // order. BYEDEK, FYEDEK and SYEDEK are always false, 0.0 and an empty text.
              QStringList cols = {QStringLiteral("SONUC"), QStringLiteral("PLSKODU"), QStringLiteral("BYEDEK"),
                                  QStringLiteral("FYEDEK"), QStringLiteral("SYEDEK"), QStringLiteral("IADEYETKI"),
                                  QStringLiteral("BAGLANTIID")};
              // The connection id is narrowed to int for the result.
              std::vector<QVariant> row = {sonuc, deger("PLSKODU", QString()), false, 0.0, QString(),
                                           deger("IADEYETKI", QString()), int(baglantiId)};
              if (plasiyer) {
                  // Salesmen get nine extra columns. KULLANICITIPI defaults to 1, and the five
                  // flags are converted to bool, so a missing value reads as false.
                  cols << QStringLiteral("NETSISADI") << QStringLiteral("NETSISFIFRE") << QStringLiteral("KULLANICITIPI")
                       << QStringLiteral("PLSKISIT") << QStringLiteral("ISK_ISACTIVE") << QStringLiteral("ISKKISIT_ISACTIVE")
                       << QStringLiteral("SIPARIS_MESSAGE") << QStringLiteral("POS_MESSAGE") << QStringLiteral("ISOZELFIYAT");
                  row.insert(row.end(), {deger("NETSISADI", QString()), deger("NETSISFIFRE", QString()),
                                         deger("KULLANICITIPI", 1), deger("PLSKISIT", QString()),
                                         deger("ISK_ISACTIVE", false).toBool(), deger("ISKKISIT_ISACTIVE", false).toBool(),
                                         deger("SIPARIS_MESSAGE", false).toBool(), deger("POS_MESSAGE", false).toBool(),
                                         deger("ISOZELFIYAT", false).toBool()});
              } else {
                  // Customers get two extra columns instead, with IS_KARGOLIMIT as a bool.
                  cols << QStringLiteral("CARIDURUM") << QStringLiteral("IS_KARGOLIMIT");
                  row.insert(row.end(), {deger("CARIDURUM", QString()), deger("IS_KARGOLIMIT", false).toBool()});
              }
              db::RowSet result(cols);
              result.appendRow(std::move(row));
              c.addResult(std::move(result));
          });

    r.add("ap_Logout", {in("@ID", QMetaType::Int)}, [](db::ProcCall& c) {
        // Only a row with no exit time is updated, so a repeated logout keeps the first exit time
        // and an unknown id changes nothing.
        c.db().exec(QStringLiteral("UPDATE TB_BAGLANTI SET CIKIS_ZAMANI = ref_now()"
                                   " WHERE BAGLANTIID = ? AND CIKIS_ZAMANI IS NULL"),
                    {c.arg(0)});
    });

    // Customers with an open session, with what the search log knows of them; limited to the
    // salesman's customers when a salesman code is given.
    r.add("ap_OnlineMusteri", {in("@PLASIYERKODU", QMetaType::QString, 35), in("@COMPANY", QMetaType::QString, 20)},
          [](db::ProcCall& c) {
              // A NULL salesman code makes "? IS NULL" true and lists every customer; any other
              // value keeps only customers whose PLASIYER_KODU matches.
              const QVariant pls = c.arg(0);
              // The current time is bound twice, once for each julianday difference in PERIOD.
              const QString simdi = c.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
              // UIP is WANIP unless that is empty, in which case it is LANIP. The search count and
              // the longest active time cover only TB_ARAMA rows since this login. PERIOD is
              // hours:minutes since login: logged in at 09:15 and now 11:40 gives 145 minutes, so
              // 2 hours and 145 % 60 = 25, which is "02:25".
              c.addResult(c.db().select(
                  QStringLiteral(
                      "SELECT b.CARI_KOD AS cari_kod, k.CARI_ISIM AS cari_isim,"
                      " CASE WHEN IFNULL(b.WANIP, '') <> '' THEN b.WANIP ELSE b.LANIP END AS UIP,"
                      " b.TERMINALNO AS UTERM, b.VERSIYON AS UVERSIYON,"
                      " (SELECT COUNT(*) FROM TB_ARAMA a WHERE a.KULLID = b.CARI_KOD AND a.ZAMANI >= b.GIRIS_ZAMANI)"
                      "   AS SORGU_SAYISI,"
                      " (SELECT IFNULL(MAX(a.AKTIFSURE), 0) FROM TB_ARAMA a WHERE a.KULLID = b.CARI_KOD"
                      "   AND a.ZAMANI >= b.GIRIS_ZAMANI) AS AKTIF_SURE,"
                      " b.GIRIS_ZAMANI AS UTIME,"
                      " printf('%02d:%02d', CAST((julianday(?) - julianday(b.GIRIS_ZAMANI)) * 24 AS INTEGER),"
                      "   CAST((julianday(?) - julianday(b.GIRIS_ZAMANI)) * 1440 AS INTEGER) % 60) AS PERIOD"
                      " FROM TB_BAGLANTI b JOIN TB_CARISABIT k ON k.CARI_KOD = b.CARI_KOD"
                      " WHERE b.SONUC = 0 AND b.PLASIYERMI = 'H' AND b.CIKIS_ZAMANI IS NULL"
                      " AND (? IS NULL OR k.PLASIYER_KODU = ?)"
                      " ORDER BY b.GIRIS_ZAMANI DESC"),
                  {simdi, simdi, pls, pls}));
          });
}

} // namespace server
