#pragma once
// SQL the client runs through the ERP company object (not a database session): the price-condition check
// of the transfer and the two closing statements of order closing.
#include "core/sql/Statement.h"

#include <QStringList>
#include <stdexcept>

namespace sql::erp {

// KosulKontrol: are price conditions in force for the branch. The branch number is put at the end.
inline constexpr const char* KosulKontrolOnEk =
    "SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =";

inline QString kosulKontrol(int subeKodu)
{
    return QString::fromUtf8(KosulKontrolOnEk) + QString::number(subeKodu);
}

// Close an ERP order line: order number, stock code, order line number, customer code, each %s an
// SQL string literal (no space before the second AND, as the ERP receives it).
inline constexpr const char* SipatraKapat =
    "UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = %s AND STOK_KODU = %s AND STRA_SIPKONT = %sAND STHAR_ACIKLAMA = %s AND STHAR_GCKOD = 'C'";

// Close the line's stock movements: order number, stock code, order line number.
inline constexpr const char* StharKapat =
    "UPDATE STHAR SET STHAR_SIP_TURU = 'K' WHERE STHAR_SIPNUM = %s AND STOK_KODU = %s AND STRA_SIPKONT = %sAND STHAR_GCKOD = 'C'";

// Fills each %s in turn with its value as a quoted literal; a value holding "%s" is not read again.
inline QString doldur(const char* sablon, const QStringList& degerler)
{
    const QStringList parts = QString::fromUtf8(sablon).split(QStringLiteral("%s"));
    if (parts.size() - 1 != degerler.size())
        throw std::invalid_argument("wrong number of values for the statement");
    QString out = parts.first();
    for (int i = 0; i < degerler.size(); ++i)
        out += literal(degerler.at(i)) + parts.at(i + 1);
    return out;
}

inline QString sipatraKapat(const QString& fisNo, const QString& stokKodu, const QString& sipKont,
                            const QString& cariKodu)
{
    return doldur(SipatraKapat, {fisNo, stokKodu, sipKont, cariKodu});
}

inline QString stharKapat(const QString& fisNo, const QString& stokKodu, const QString& sipKont)
{
    return doldur(StharKapat, {fisNo, stokKodu, sipKont});
}

} // namespace sql::erp
