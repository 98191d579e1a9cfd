/*
 * Builds the hint texts of the search grid's cells. Pure functions map stock-state,
 * purchase/basket, campaign, equivalent and complement codes to fixed texts. The look-up functions
 * run one server query each through db::Query and format the first row. alanMetni gives field
 * values the server's text form and ilkDeger reads a single value, so a caller only chooses the
 * SQL and its bindings. Nothing is kept between calls.
 */
#include "search/AramaIpuclari.h"

#include "core/sql/Search.h"
#include "core/util/Format.h"
#include "db/Query.h"
#include "db/Session.h"

#include <QHash>
#include <optional>

namespace arama {

namespace {

// A field value as the server's text of it: numbers in their shortest form with the decimal
// comma, dates as dd.mm.yyyy (with the time when there is one).
QString alanMetni(const QVariant& v)
{
    // Invalid and null values both become the empty string, so a null number shows nothing rather
    // than "0".
    if (!v.isValid() || v.isNull())
        return {};
    // All integer and floating types go through FloatToStr on their double value, so 2.5 becomes
    // "2,5" whatever its stored type.
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return liste::format::FloatToStr(v.toDouble());
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return liste::format::DateTimeToStr(liste::format::ToDateTime(v));
    default:
        return v.toString();
    }
}

QString tarihMetni(const QVariant& v)
{
    // A value that ToDateTime turns into a valid date is shown as a date; anything else falls back
    // to alanMetni.
    const QDateTime t = liste::format::ToDateTime(v);
    return t.isValid() ? liste::format::DateTimeToStr(t) : alanMetni(v);
}

// First column of the first row; nullopt when there is no row.
std::optional<QVariant> ilkDeger(db::Session& s, const char* sql, std::initializer_list<std::pair<const char*, QVariant>> binds)
{
    db::Query q(s, QString::fromUtf8(sql));
    for (const auto& [name, value] : binds)
        q.bind(QString::fromLatin1(name), value);
    db::RowSet r = q.open();
    // A result with no columns is treated like one with no rows, so field(0) is only read when it
    // exists.
    if (!r.first() || r.columnCount() == 0)
        return std::nullopt;
    return r.field(0);
}

} // namespace

QString StokDurumIpucu(const QString& kod, bool ilkKolon, const QString& arayinizMetni)
{
    // Built once on the first call; a code outside this table and the two special cases below gets
    // the empty string from value().
    static const QHash<QString, QString> metinler = {
        {QStringLiteral("1VAR"), QStringLiteral("Stok Var")},
        {QStringLiteral("5YOK"), QStringLiteral("Stok Yok")},
        {QStringLiteral("2KRT"), QStringLiteral("Stok Kritik Miktarda")},
        {QStringLiteral("3YOL"), QStringLiteral("Stok Tedarik Sürecinde")},
        {QStringLiteral("4SU"), QStringLiteral("Sipariş Üzerine Getirtilir.")},
        {QStringLiteral("3MAL"), QStringLiteral("Mal Kabul Aşamasında.")},
    };
    const QString k = kod.trimmed();
    // 3ARA takes its text from the caller, so the hint follows whatever the legend caption says.
    if (k == QLatin1String("3ARA"))
        return arayinizMetni;
    // 3TOP has a hint only in the first status column; the other columns pass ilkKolon false and
    // get nothing.
    if (k == QLatin1String("3TOP"))
        return ilkKolon ? QStringLiteral("Fabrikada var.") : QString();
    return metinler.value(k);
}

bool StokIconDigerSepet(const QString& kod)
{
    // Any 4 in the code means other baskets are involved: "14", "34" and "1234" give true, "123"
    // false.
    return kod.trimmed().contains(QLatin1Char('4'));
}

QString StokIconIpucu(const QString& kod, const QString& n)
{
    const QString k = kod.trimmed();
    // Shared tail of the combined codes. Codes are compared whole after trimming, so "21" matches
    // nothing and yields the empty string.
    const QString diger = QStringLiteral("farklı sepetlerde ") + n + QStringLiteral(" adet  var");
    if (k == QLatin1String("1"))
        return QStringLiteral("Bu sene almış");
    if (k == QLatin1String("2"))
        return QStringLiteral("Geçen sene almış");
    if (k == QLatin1String("3"))
        return QStringLiteral("Sepette var");
    if (k == QLatin1String("4"))
        return QStringLiteral("Farklı sepetlerde ") + n + QStringLiteral(" adet  var");
    if (k == QLatin1String("12"))
        return QStringLiteral("Bu Sene ve geçen sene almış");
    if (k == QLatin1String("13"))
        return QStringLiteral("Bu Sene almış ve sepette var");
    if (k == QLatin1String("14"))
        return QStringLiteral("Bu Sene almış ve ") + diger;
    if (k == QLatin1String("23"))
        return QStringLiteral("Geçen Sene almış ve sepette var");
    if (k == QLatin1String("24"))
        return QStringLiteral("Geçen Sene almış ve ") + diger;
    if (k == QLatin1String("34"))
        return QStringLiteral("Sepette var ve ") + diger;
    if (k == QLatin1String("123"))
        return QStringLiteral("Bu Sene, geçen sene almış ve sepette var");
    if (k == QLatin1String("124"))
        return QStringLiteral("Bu Sene, geçen sene almış ve ") + diger;
    if (k == QLatin1String("1234"))
        return QStringLiteral("Bu Sene, geçen sene almış,sepette var ve ") + diger;
    return {}; // "234" has an icon but no hint
}

QString ListeFiyatIpucu(const double (&oranlar)[7], double netMaliyet, double kdvNetMaliyet)
{
    QString s = QStringLiteral("İskonto : %");
    // The negated comparison skips zero, negative and NaN rates. With rates 10, 5, 0, 3, 2, 0, 0
    // the parts are "10+", "5+", "3" and "+2", giving "İskonto : %10+5+3+2".
    for (int i = 0; i < 7; ++i) {
        const double oran = oranlar[i];
        if (!(oran > 0))
            continue;
        const QString metin = liste::format::FloatToStr(oran);
        if (i < 3)
            s += metin + QLatin1Char('+');
        else if (i == 3)
            s += metin;
        else
            s += QLatin1Char('+') + metin;
    }
    // Lines are separated by bare carriage returns; the doubled one leaves a blank line before the
    // prices.
    s += QStringLiteral("\r\r");
    s += QStringLiteral("Net Fiyat : ") + liste::format::FormatFloat(QStringLiteral("###,##0.00"), netMaliyet)
        + QStringLiteral(" TL");
    s += QLatin1Char('\r');
    s += QStringLiteral("KDV'li Net Fiyat : ") + liste::format::FormatFloat(QStringLiteral("###,##0.00"), kdvNetMaliyet)
        + QStringLiteral(" TL");
    return s;
}

QString SizinFiyatIpucu(double kdvNetMaliyet)
{
    return liste::format::FormatFloat(QStringLiteral("###,##0.00"), kdvNetMaliyet);
}

QString KampanyaIpucu(int kampanya)
{
    // Only 1 and 2 have texts; every other value, 0 included, gives no hint.
    if (kampanya == 1)
        return QStringLiteral("Net Fiyat Kampanyası");
    if (kampanya == 2)
        return QStringLiteral("Yüzde Kampanyası");
    return {};
}

QString MuadilIpucu(int muadil, bool muadilVarYok)
{
    // muadilVarYok decides whether the hint also tells the stock state of the equivalent: 1 is in
    // stock, 2 is not.
    if (muadil == 1)
        return muadilVarYok ? QStringLiteral("Muadili var, stokta mevcut") : QStringLiteral("Muadili var");
    if (muadil == 2)
        return muadilVarYok ? QStringLiteral("Muadili var, stokta mevcut değil") : QStringLiteral("Muadili var");
    return {};
}

QString TamamlayiciIpucu(double tamamlayici)
{
    // Any positive value counts, so 3 gives the same text as 1.
    return tamamlayici > 0 ? QStringLiteral("Tamamlayıcısı var") : QString();
}

QString BekleyenSiparisMetni(db::Session& s, const QString& stokKodu, bool plasiyer)
{
    // Both queries run each time the hint is asked for, one after the other.
    const QString yoldaki = YoldakiSiparisBilgisi(s, stokKodu);
    const QString musteri = MusteriSiparisBilgisi(s, stokKodu, plasiyer);
    // Nothing pending on either side: no hint rather than an empty line.
    if (yoldaki.isEmpty() && musteri.isEmpty())
        return {};
    // When only one side has text, the other part is empty, so the result starts or ends with the
    // bare carriage return.
    return yoldaki + QLatin1Char('\r') + musteri;
}

QString YoldakiSiparisBilgisi(db::Session& s, const QString& stokKodu)
{
    db::Query q(s, QString::fromUtf8(sql::search::YoldakiSiparisBilgisi));
    q.bind(QStringLiteral("STOKKODU"), stokKodu);
    db::RowSet r = q.open();
    // Only the first row is read: field 0 is the date and field 1 the quantity.
    if (!r.first())
        return {};
    return QStringLiteral("Siparis Tarihi:") + tarihMetni(r.field(0)) + QLatin1Char(' ') + alanMetni(r.field(1))
        + QStringLiteral(" Adet");
}

QString MusteriSiparisBilgisi(db::Session& s, const QString& stokKodu, bool plasiyer)
{
    db::Query q(s, QString::fromUtf8(sql::search::MusteriSiparisBilgisi));
    q.bind(QStringLiteral("STOKKODU"), stokKodu);
    db::RowSet r = q.open();
    // A non-salesman gets the empty string whatever the query returns.
    if (!r.first() || !plasiyer)
        return {};
    return QStringLiteral("Müşteri Siparişi :") + alanMetni(r.field(0)) + QStringLiteral(" Adet");
}

QString DigerSepetMiktari(db::Session& s, const QString& stokKodu, const QString& cariKodu)
{
    const auto v = ilkDeger(s, sql::search::DigerSepetMiktari, {{"STOKKODU", stokKodu}, {"CARIKODU", cariKodu}});
    // No row gives "0", while a row whose value is null gives the empty string through alanMetni.
    return v ? alanMetni(*v) : QStringLiteral("0");
}

QString TedarikciStokAciklamasi(db::Session& s, const QString& stokKodu, bool plasiyer)
{
    // The salesman flag is bound as the bool parameter PLASIYERMI.
    const auto v = ilkDeger(s, sql::search::TedarikciStokAciklamasi, {{"STOKKODU", stokKodu}, {"PLASIYERMI", plasiyer}});
    return v ? alanMetni(*v) : QString();
}

QString StokNotuGetir(db::Session& s, const QString& stokKodu)
{
    // Same shape as the supplier text: the first column of the first row, or empty when no row
    // comes back.
    const auto v = ilkDeger(s, sql::search::StokNotuGetir, {{"STOKKODU", stokKodu}});
    return v ? alanMetni(*v) : QString();
}

} // namespace arama
