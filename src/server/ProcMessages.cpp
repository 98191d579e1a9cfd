// Messages to the users: the login message and the pop-up advertisements, the scrolling texts,
// the salesmen's notices, the banner and footer pictures, the payment notices of the office staff
// and the return requests.
//
// Who a message or text is for (HEDEF): T everyone, C customer terminals (a message may name one
// customer in CARI_KOD; empty means every customer), P salesmen and staff. The user pair of the
// client tells them apart: a salesman or staff member sends his code in PLAKODU and an empty
// CARIKOD, a customer terminal the other way round.
//
// A message is active from BASLAMA_ZAMANI to BITIS_ZAMANI (an empty end: for good). Showings are
// kept in TB_REKLAMDETAY per message, terminal and user (customer code, or salesman code):
//   - a login message (YERI A) is shown once to each user and terminal; the server records the
//     showing itself when it hands the message out (the client does not);
//   - a pop-up advertisement (YERI P) is handed out by ap_GetMessage until the client records its
//     first showing; ap_GetMessage2 then hands out, at most once a day, the advertisement this
//     user saw longest ago, and the client records each repeated showing by updating its time.
//
// Banners and footer pictures are active from BASLAMA_ZAMANI until the end of the day of
// BITIS_ZAMANI, the same rule as the client's count queries, and come in pages of ten in
// INCKEYNO order.
#include "server/Procedures.h"

#include "server/SqlText.h"

namespace server {

namespace {

constexpr int kSayfaBoyu = 10;

struct Kullanici {
    bool plasiyer = false;
    QString kod;   // the code the showings are kept under
    QString cari;  // the customer of a customer terminal
};

Kullanici kullanici(const QVariant& plakodu, const QVariant& carikod)
{
    Kullanici k;
    const QString pla = plakodu.toString().trimmed();
    k.plasiyer = !pla.isEmpty();
    k.cari = carikod.toString().trimmed();
    k.kod = k.plasiyer ? pla : k.cari;
    return k;
}

// The audience condition on alias a (HEDEF, and CARI_KOD where the table has it); binds one value.
QString hedefKosulu(const char* alias, bool cariKoduVar)
{
    const QString a = QString::fromLatin1(alias);
    QString kosul = QStringLiteral("(%1.HEDEF = 'T' OR (? = 1 AND %1.HEDEF = 'P') OR (? = 0 AND %1.HEDEF = 'C'")
                        .arg(a);
    if (cariKoduVar)
        kosul += QStringLiteral(" AND (IFNULL(%1.CARI_KOD, '') = '' OR %1.CARI_KOD = ?)").arg(a);
    return kosul + QStringLiteral("))");
}

QString aktifKosulu(const char* alias)
{
    const QString a = QString::fromLatin1(alias);
    return QStringLiteral("(%1.BASLAMA_ZAMANI IS NULL OR %1.BASLAMA_ZAMANI <= ?)"
                          " AND (%1.BITIS_ZAMANI IS NULL OR %1.BITIS_ZAMANI = '' OR %1.BITIS_ZAMANI >= ?)")
        .arg(a);
}

// Banners and footer pictures: started, and not ended before today.
QString resimKosulu()
{
    return QStringLiteral("BASLAMA_ZAMANI <= ? AND BITIS_ZAMANI >= ?");
}

} // namespace

void registerMessageProcedures(ProcedureRegistry& r)
{
    // The login message (YERI A) or the next pop-up advertisement (YERI P) of this user: first row
    // only, oldest message first.
    r.add("ap_GetMessage",
          {in("@PLAKODU", QMetaType::QString, 35), in("@CARIKOD", QMetaType::QString, 35),
           in("@TERMINALNO", QMetaType::Int), in("@YERI", QMetaType::QString, 1)},
          [](db::ProcCall& c) {
              const Kullanici k = kullanici(c.arg(0), c.arg(1));
              const int terminal = c.arg(2).toInt();
              const QString yeri = c.arg(3).toString().trimmed().toUpper();
              const QString simdi = sqlDateTime(c.now());
              db::RowSet rows = c.db().select(
                  QStringLiteral("SELECT m.TIP, m.ACIKLAMA, m.INCKEYNO, m.RESIM FROM TB_MESAJ m"
                                 " WHERE m.YERI = ? AND %1 AND %2"
                                 " AND NOT EXISTS (SELECT 1 FROM TB_REKLAMDETAY d WHERE d.reklam_id = m.INCKEYNO"
                                 "  AND d.terminal_no = ? AND d.musteri_id = ?)"
                                 " ORDER BY m.INCKEYNO LIMIT 1")
                      .arg(aktifKosulu("m"), hedefKosulu("m", true)),
                  {yeri, simdi, simdi, k.plasiyer ? 1 : 0, k.plasiyer ? 1 : 0, k.cari, terminal, k.kod});
              if (!rows.isEmpty() && yeri == QLatin1String("A"))
                  c.db().exec(QStringLiteral("INSERT INTO TB_REKLAMDETAY (reklam_id, terminal_no, musteri_id) VALUES (?, ?, ?)"),
                              {rows.value(0, QStringLiteral("INCKEYNO")), terminal, k.kod});
              c.addResult(std::move(rows));
          });

    // A repeated pop-up advertisement: the active one this user saw longest ago, when that was
    // before today.
    r.add("ap_GetMessage2",
          {in("@PLAKODU", QMetaType::QString, 35), in("@CARIKOD", QMetaType::QString, 35),
           in("@TERMINALNO", QMetaType::Int)},
          [](db::ProcCall& c) {
              const Kullanici k = kullanici(c.arg(0), c.arg(1));
              const int terminal = c.arg(2).toInt();
              const QString simdi = sqlDateTime(c.now());
              const QString bugun = sqlDateTime(c.now().date(), 0);
              c.addResult(c.db().select(
                  QStringLiteral("SELECT m.TIP, m.ACIKLAMA, m.INCKEYNO AS inckeyno, m.RESIM FROM TB_MESAJ m"
                                 " JOIN (SELECT reklam_id, MAX(GOSTERIM_ZAMANI) AS son FROM TB_REKLAMDETAY"
                                 "  WHERE terminal_no = ? AND musteri_id = ? GROUP BY reklam_id) d"
                                 " ON d.reklam_id = m.INCKEYNO"
                                 " WHERE m.YERI = 'P' AND %1 AND %2 AND d.son < ?"
                                 " ORDER BY d.son, m.INCKEYNO LIMIT 1")
                      .arg(aktifKosulu("m"), hedefKosulu("m", true)),
                  {terminal, k.kod, simdi, simdi, k.plasiyer ? 1 : 0, k.plasiyer ? 1 : 0, k.cari, bugun}));
          });

    // The scrolling texts of this user, in their order; sure = seconds each one scrolls.
    r.add("ap_GetYuruyenYazi", {in("@PLAKODU", QMetaType::QString, 35), in("@CARIKOD", QMetaType::QString, 35)},
          [](db::ProcCall& c) {
              const Kullanici k = kullanici(c.arg(0), c.arg(1));
              const QString simdi = sqlDateTime(c.now());
              c.addResult(c.db().select(
                  QStringLiteral("SELECT y.YAZI AS yazi, IFNULL(y.SURE, 0) AS sure FROM TB_YURUYENYAZI y"
                                 " WHERE %1 AND %2 ORDER BY y.INCKEYNO")
                      .arg(aktifKosulu("y"), hedefKosulu("y", false)),
                  {simdi, simdi, k.plasiyer ? 1 : 0, k.plasiyer ? 1 : 0}));
          });

    // Notices for the salesmen that have not ended, newest first.
    r.add("ap_PlasiyerBildirim", {}, [](db::ProcCall& c) {
        c.addResult(c.db().select(
            QStringLiteral("SELECT BASLIK, ACIKLAMA FROM TB_PLASIYERBILDIRIM"
                           " WHERE BITIS_ZAMANI IS NULL OR BITIS_ZAMANI = '' OR BITIS_ZAMANI >= ?"
                           " ORDER BY TARIH DESC, INCKEYNO DESC"),
            {sqlDateTime(c.now().date(), 0)}));
    });

    // One page of the active banners of a side (L or R), IPOS rows on.
    r.add("ap_GetBannerTr", {in("@KONUM", QMetaType::QString, 1), in("@IPOS", QMetaType::Int)}, [](db::ProcCall& c) {
        c.addResult(c.db().select(
            QStringLiteral("SELECT INCKEYNO, RESIM, ARAMATEXT, MARKA, LINK, ISLINK FROM TB_BANNER"
                           " WHERE %1 AND KONUM = ? ORDER BY INCKEYNO LIMIT %2 OFFSET ?")
                .arg(resimKosulu())
                .arg(kSayfaBoyu),
            {sqlDateTime(c.now()), sqlDateTime(c.now().date(), 0), c.arg(0).toString(), qMax(0, c.arg(1).toInt())}));
    });

    // One page of the active footer pictures, IPOS rows on.
    r.add("ap_GetFooterTr", {in("@IPOS", QMetaType::Int)}, [](db::ProcCall& c) {
        c.addResult(c.db().select(
            QStringLiteral("SELECT INCKEYNO, RESIM, ARAMATEXT, MARKA, LINK, ISLINK FROM TB_FOOTER"
                           " WHERE %1 ORDER BY INCKEYNO LIMIT %2 OFFSET ?")
                .arg(resimKosulu())
                .arg(kSayfaBoyu),
            {sqlDateTime(c.now()), sqlDateTime(c.now().date(), 0), qMax(0, c.arg(0).toInt())}));
    });

    // A return request; its number goes back in @IADENO (the returns site takes it as
    // iadegirisid).
    r.add("ap_IadeIstekKaydet",
          {in("@CARIKOD", QMetaType::QString, 35), in("@ROLE", QMetaType::QString, 10),
           in("@KULLID", QMetaType::QString, 35), in("@KULLISIM", QMetaType::QString, 100),
           in("@PLASIYERMI", QMetaType::Bool), out("@IADENO", QMetaType::Int)},
          [](db::ProcCall& c) {
              if (c.arg(0).toString().trimmed().isEmpty())
                  c.raise(QStringLiteral("İade isteği için cari kodu gerekli."));
              c.db().exec(QStringLiteral("INSERT INTO TB_IADEISTEK (CARI_KOD, ROLE, KULLID, KULLISIM, PLASIYERMI, KAYIT_ZAMANI)"
                                         " VALUES (?, ?, ?, ?, ?, ?)"),
                          {c.arg(0).toString(), c.arg(1).toString(), c.arg(2).toString(), c.arg(3).toString(),
                           c.arg(4).toBool() ? 1 : 0, sqlDateTime(c.now())});
              c.setOutput(QStringLiteral("@IADENO"), int(c.db().lastInsertId()));
          });
}

} // namespace server
