// The order from the basket, the payment requests of the payment site, the shipping methods of the
// shipping window, the customer's card-payment receipts, their announcement to office staff and
// the salesman's card-payment list.
//
// An order is made in one procedure call, which the embedded server runs as one unit: the header,
// its lines and the removal of the ordered basket lines are written together or not at all. The
// ordered lines leave the basket with the order, so pressing the order button again after a reply
// that never arrived finds nothing ticked instead of placing the order twice.
#include "server/Fiyat.h"
#include "server/Procedures.h"

#include <QDateTime>

namespace server {

namespace {

QString textOf(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

// The stored form of a date-time, as every table of the reference database keeps it.
QString stored(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Six line rates from the seven of the customer's terms: 1..5 as they are, 6 and 7 together
// (one after the other, as the net price applies them).
void satirOranlari(const db::RowSet& s, int row, double out[6])
{
    double o[7];
    for (int k = 0; k < 7; ++k)
        o[k] = s.value(row, QStringLiteral("ORAN%1").arg(k + 1)).toDouble();
    for (int k = 0; k < 5; ++k)
        out[k] = o[k];
    out[5] = 100.0 * (1 - (1 - o[5] / 100.0) * (1 - o[6] / 100.0));
}

void siparisKaydet(db::ProcCall& c)
{
    db::NativeConnection& db = c.db();
    const QString cari = textOf(c.arg(QStringLiteral("@CARIKOD"))).trimmed();
    const QString plasiyermi = textOf(c.arg(QStringLiteral("@PLASIYERMI")));
    const QString plasiyerKodu = textOf(c.arg(QStringLiteral("@PLASIYERKODU")));
    const int terminal = c.arg(QStringLiteral("@TERMINALNO")).toInt();
    const QVariant tumuArg = c.arg(QStringLiteral("@TUMU"));
    const bool tumu = tumuArg.isValid() ? tumuArg.toBool() : false;
    const QString gonderen = textOf(c.arg(QStringLiteral("@GONDERENID")));

    const db::RowSet kart = db.select("SELECT IFNULL(KOSUL_KODU, ''), IFNULL(VADE_GUNU, 0), IFNULL(kl_carpan, 1)"
                                      " FROM TB_CARISABIT WHERE CARI_KOD = ?",
                                      {cari});
    if (kart.isEmpty())
        c.raise(QStringLiteral("Cari bulunamadı: %1").arg(cari));

    double toplam[4];
    const db::RowSet sepet = sepetFiyatli(c, cari, plasiyermi, plasiyerKodu, terminal, tumu, toplam);
    const int onay = sepet.columnIndex(QStringLiteral("sp_onay"));
    std::vector<int> satirlar;
    for (int i = 0; i < sepet.rowCount(); ++i)
        if (sepet.value(i, onay).toBool())
            satirlar.push_back(i);
    if (satirlar.empty())
        c.raise(QStringLiteral("Sepette sipariş verilecek işaretli ürün bulunmamaktadır."));

    const fiyat::Kosul kosul = fiyat::kosulOku(db, cari);
    const double brut = toplam[0], iskonto = toplam[2], kdv = toplam[3];
    const double genelIsk = fiyat::kurus(iskonto - toplam[1]);
    const double genelToplam = fiyat::kurus(brut - iskonto + kdv);
    const QString simdi = stored(c.now());
    const QVariant nakliye = c.arg(QStringLiteral("@NAKLIYE"));
    const QVariant sube = c.arg(QStringLiteral("@SUBEKODU"));
    const QVariant depoArg = c.arg(QStringLiteral("@DEPOKODU"));
    const int depo = depoArg.isValid() ? depoArg.toInt() : 1;

    db.exec("INSERT INTO TB_SIPARIS (cari_kodu, kayit_carikodu, tarih, plasiyermi, plasiyer_kodu, kosul_kodu, terminal_no,"
            " gonderen_id, muhasebe_onay, onaylanmis, entegre, siparis_not, ISNAKLIYE, NAKLIYE_TUTAR, SEVKTIPI, SEVKFIRMA,"
            " SUBE_KODU, DEPO_KODU, brut_toplam, iskonto, kdv, genel_toplam, genel_isk1o, genel_isk2o, genel_isk3o,"
            " genel_isk1t, genel_isk2t, genel_isk3t, kilitli, CARICARPAN, vade, kayit_zamani)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'H', 'H', 'H', ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 'H', ?, ?, ?)",
            {cari, cari, simdi, plasiyermi, plasiyerKodu, kart.value(0, 0), terminal, gonderen,
             textOf(c.arg(QStringLiteral("@SIPARISNOT"))), nakliye.isValid() && nakliye.toBool() ? 1 : 0,
             textOf(c.arg(QStringLiteral("@SEVKTIPI"))), textOf(c.arg(QStringLiteral("@SEVKFIRMA"))),
             sube.isValid() ? sube.toInt() : 0, depo, brut, iskonto, kdv, genelToplam, kosul.oran[0], kosul.oran[1],
             kosul.oran[2], genelIsk, kart.value(0, 2), kart.value(0, 1), simdi});
    const qint64 no = db.lastInsertId();

    const auto col = [&](const char* name) { return sepet.columnIndex(QString::fromLatin1(name)); };
    const int key = col("INCKEYNO"), kod = col("stok_kodu"), miktar = col("miktar"), liste = col("Liste_fiat"),
              net = col("NETMALIYET"), cep = col("cep_isk"), ozel = col("OZELFIYAT"), kdvOrani = col("KDV_ORANI"),
              not_ = col("sp_not"), kayit = col("sepet_kayit");
    int sira = 0;
    for (const int i : satirlar) {
        double isk[6];
        satirOranlari(sepet, i, isk);
        db.exec("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat, netfiyat,"
                " ISK1, ISK2, ISK3, ISK4, ISK5, ISK6, cep_isk, OZELFIYAT, kdv_orani, DEPO_KODU, sp_not, KAYIT_ID,"
                " GONDEREN_ID, kayit_zamani) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {no, ++sira, cari, sepet.value(i, kod), sepet.value(i, miktar), sepet.value(i, liste),
                 sepet.value(i, net), isk[0], isk[1], isk[2], isk[3], isk[4], isk[5], sepet.value(i, cep),
                 sepet.value(i, ozel), sepet.value(i, kdvOrani), depo, textOf(sepet.value(i, not_)),
                 textOf(sepet.value(i, kayit)), gonderen, simdi});
        db.exec("DELETE FROM TB_SEPET WHERE inckeyno = ?", {sepet.value(i, key)});
    }
    c.setOutput(QStringLiteral("@MESAJ"), QStringLiteral(" Sipariş No : %1").arg(no));
}

// The shipping methods: the placeholder first, methods for salesmen and staff only when TIP is on;
// each with the customer's last order sent that way.
void sevkTipleri(db::ProcCall& c)
{
    db::NativeConnection& db = c.db();
    const QString cari = textOf(c.arg(0));
    const QVariant tip = c.arg(1);
    const db::RowSet r = db.select(
        "SELECT t.SEVK_TIPI, IFNULL(t.SEVK_ACIKLAMA, ''),"
        " (SELECT s.siparis_no || ' nolu sipariş, ' || strftime('%d.%m.%Y', s.tarih) FROM TB_SIPARIS s"
        "   WHERE s.cari_kodu = ? AND s.SEVKFIRMA = t.SEVK_TIPI AND t.SIRA > 0 ORDER BY s.tarih DESC, s.siparis_no DESC"
        "   LIMIT 1)"
        " FROM TB_SEVKTIPI t WHERE IFNULL(t.PLASIYERE_OZEL, 0) = 0 OR ? ORDER BY t.SIRA, t.INCKEYNO",
        {cari, tip.isValid() && tip.toBool() ? 1 : 0});
    db::RowSet out;
    using T = db::RowSet::ColumnType;
    out.addColumn(QStringLiteral("SEVK_TIPI"), T::Text);
    out.addColumn(QStringLiteral("SEVK_ACIKLAMA"), T::Text);
    out.addColumn(QStringLiteral("SEVK_DETAY"), T::Text);
    for (int i = 0; i < r.rowCount(); ++i)
        out.appendRow({r.value(i, 0), r.value(i, 1), textOf(r.value(i, 2))});
    c.addResult(std::move(out));
}

} // namespace

void registerSubmissionProcedures(ProcedureRegistry& r)
{
    // Declared as the client reads the list before each call and sets the values by name.
    r.add("ap_SiparisKaydetDepo",
          {in("@CARIKOD", QMetaType::QString, 35), in("@PLASIYERMI", QMetaType::QString, 1),
           in("@PLASIYERKODU", QMetaType::QString, 35), in("@TERMINALNO", QMetaType::Int), in("@TUMU", QMetaType::Bool),
           in("@SIPARISNOT", QMetaType::QString, 280), in("@SEVKTIPI", QMetaType::QString, 20),
           in("@SEVKFIRMA", QMetaType::QString, 100), in("@NAKLIYE", QMetaType::Bool),
           in("@SUBEKODU", QMetaType::QString, 5), in("@DEPOKODU", QMetaType::Int),
           inOut("@MESAJ", QMetaType::QString, 500), in("@GONDERENID", QMetaType::QString, 35)},
          siparisKaydet);

    // Whether the customer pays by card before the order is taken, and how much: customers of the
    // cash-in-advance group ("P") pay the basket's total when they order themselves; salesmen and
    // staff order for them as usual.
    r.add("ap_OdemeyeYonlendir",
          {in("@CARIKOD", QMetaType::QString, 35), in("@TUTAR", QMetaType::Double), in("@NAKLIYE", QMetaType::Bool),
           in("@PLASIYERMI", QMetaType::Bool)},
          [](db::ProcCall& c) {
              const db::RowSet g = c.db().select("SELECT IFNULL(GRUBU, '') FROM TB_CARISABIT WHERE CARI_KOD = ?",
                                                 {textOf(c.arg(0))});
              const bool plasiyer = c.arg(3).isValid() && c.arg(3).toBool();
              const bool once = !g.isEmpty() && g.value(0, 0).toString() == QLatin1String("P") && !plasiyer;
              db::RowSet out;
              out.addColumn(QStringLiteral("ODEMEYE_YONLENDIR"), db::RowSet::ColumnType::Bool);
              out.addColumn(QStringLiteral("ODENECEK_TUTAR"), db::RowSet::ColumnType::Double);
              out.appendRow({once, once ? fiyat::kurus(c.arg(1).toDouble()) : 0.0});
              c.addResult(std::move(out));
          });

    // A payment request: its number opens the payment site's page for it.
    r.add("ap_OdemeIstekKaydet",
          {in("@CARIKOD", QMetaType::QString, 35), in("@PLASIYERMI", QMetaType::QString, 1),
           in("@PLASIYERKODU", QMetaType::QString, 35), in("@TERMINALNO", QMetaType::Int), in("@TUMU", QMetaType::Bool),
           in("@SIPARISNOT", QMetaType::QString, 280), in("@SEVKTIPI", QMetaType::QString, 20),
           in("@SEVKFIRMA", QMetaType::QString, 100), in("@GONDERENID", QMetaType::QString, 35),
           in("@NAKLIYE", QMetaType::Double), in("@SUBEKODU", QMetaType::QString, 5),
           in("@DEPOKODU", QMetaType::QString, 5), in("@TUTAR", QMetaType::Double), out("@ODEMENO", QMetaType::Int)},
          [](db::ProcCall& c) {
              const QString cari = textOf(c.arg(0)).trimmed();
              if (cari.isEmpty())
                  c.raise(QStringLiteral("Ödeme isteği için cari kodu gereklidir."));
              c.db().exec("INSERT INTO TB_ODEMEISTEK (CARI_KOD, PLASIYERMI, PLASIYER_KODU, TERMINALNO, TUMU, SIPARISNOT,"
                          " SEVKTIPI, SEVKFIRMA, GONDERENID, NAKLIYE, SUBEKODU, DEPOKODU, TUTAR, DURUM, KAYIT_ZAMANI)"
                          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'B', ?)",
                          {cari, textOf(c.arg(1)), textOf(c.arg(2)), c.arg(3).toInt(), c.arg(4).toBool() ? 1 : 0,
                           textOf(c.arg(5)), textOf(c.arg(6)), textOf(c.arg(7)), textOf(c.arg(8)), c.arg(9).toDouble(),
                           textOf(c.arg(10)), textOf(c.arg(11)), c.arg(12).toDouble(), stored(c.now())});
              c.setOutput(QStringLiteral("@ODEMENO"), c.db().lastInsertId());
          });

    r.add("ap_CariSepetSevkTipiGetir", {in("@CARIKOD", QMetaType::QString, 35), in("@TIP", QMetaType::Bool)},
          sevkTipleri);

    // The customer's card payments, oldest first (the page moves to the last).
    r.add("ap_BankaMakbuz", {in("@KOD", QMetaType::QString, 35)}, [](db::ProcCall& c) {
        c.addResult(c.db().select(
            "SELECT p.ISLEMTARIHI, p.BANKAADI, p.TAKSITSAYISI, p.KARTUZERINDEKIISIM, p.CepTelefonu, p.ONAYKODU,"
            " p.ISLEMNO, p.KOMISYONLUTUTAR, p.CARI_KOD, c.CARI_ISIM, p.KARTNO, p.IPADRES, p.TUTAR"
            " FROM TB_SANALPOS p LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = p.CARI_KOD"
            " WHERE p.CARI_KOD = ? ORDER BY p.ISLEMTARIHI, p.INCKEYNO",
            {textOf(c.arg(0))}));
    });

    // The oldest card payment not yet announced, marked announced: one pop-up per payment.
    r.add("ap_PosMessage", {}, [](db::ProcCall& c) {
        db::NativeConnection& db = c.db();
        const db::RowSet r = db.select(
            "SELECT p.INCKEYNO, p.CARI_KOD, IFNULL(c.CARI_ISIM, ''), p.TUTAR FROM TB_SANALPOS p"
            " LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = p.CARI_KOD WHERE IFNULL(p.BILDIRILDI, 0) = 0"
            " ORDER BY p.ISLEMTARIHI, p.INCKEYNO LIMIT 1");
        db::RowSet out({QStringLiteral("CARI_KOD"), QStringLiteral("CARI_ISIM"), QStringLiteral("TUTAR")});
        if (!r.isEmpty()) {
            db.exec("UPDATE TB_SANALPOS SET BILDIRILDI = 1 WHERE INCKEYNO = ?", {r.value(0, 0)});
            out.appendRow({r.value(0, 1), r.value(0, 2), r.value(0, 3).toDouble()});
        }
        c.addResult(std::move(out));
    });

    // Card payments of a period: of the salesman's customers, or of everyone without a salesman.
    r.add("ap_SanalPOSOdeme",
          {in("@PLASIYERKODU", QMetaType::QString, 35), in("@BASLAMA", QMetaType::QDateTime),
           in("@BITIS", QMetaType::QDateTime)},
          [](db::ProcCall& c) {
              const QString pls = textOf(c.arg(0));
              const QDate bas = c.arg(1).isValid() ? c.arg(1).toDateTime().date() : QDate(1900, 1, 1);
              const QDate bit = c.arg(2).isValid() ? c.arg(2).toDateTime().date() : QDate(9999, 12, 30);
              c.addResult(c.db().select(
                  "SELECT p.CARI_KOD AS cari_kod, c.CARI_ISIM AS cari_isim, p.PLASIYER_KODU, p.ISLEMTARIHI, p.BANKAADI,"
                  " p.TAKSITSAYISI, p.KARTUZERINDEKIISIM, p.IS3D, p.TUTAR"
                  " FROM TB_SANALPOS p LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = p.CARI_KOD"
                  " WHERE p.ISLEMTARIHI >= ? AND p.ISLEMTARIHI < ? AND (? = '' OR p.PLASIYER_KODU = ?)"
                  " ORDER BY p.ISLEMTARIHI, p.INCKEYNO",
                  {bas.toString(Qt::ISODate), bit.addDays(1).toString(Qt::ISODate), pls, pls}));
          });
}

} // namespace server
