#pragma once
// SQL of customer selection: the lookup dialog (TRehber), the quick customer panel and the customer checks.
#include "core/sql/Statement.h"

#include <QStringList>

namespace sql::customer {

// CokluCariVarMi is startup::CokluCariVarMi.

// The lookup kinds: source (TableName, ending in a neutral condition), returned column, the
// filter boxes (= grid columns, named after their fields) and the sort column ("" for none).
struct RehberTuru {
    const char* tur;         // TRehberListType
    const char* tableName;
    const char* returnField;
    const char* alanlar;     // comma-separated
    const char* sortField;
};

inline constexpr RehberTuru RehberTurleri[] = {
    {"rbCari", "VW_CARIBAKIYE where 1=1", "cari_kod",
     "cari_kod,cari_isim,tel1,il,ilce,BAKIYE_R,PLASIYER_KODU,Kosul_Kodu,GRUBU", "cari_kod"},
    {"rbStok", "vw_liste where 1=1", "stok_kodu", "stok_kodu,stok_adi,grup_kodu,kod_1,kod_2", "stok_kodu"},
    {"rbPlsAcikSepet", "vw_pls_aciksepet where 1=1", "cari_kodu",
     "cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KALEMADET,TUTAR", "cari_kodu"},
    {"rbTumAcikSepet", "vw_pls_aciksepet where 1=1", "cari_kodu",
     "cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KALEMADET,TUTAR", "cari_kodu"},
    {"rbMusteriAcikSepet", "vw_musteri_aciksepet where 1=1", "cari_kodu",
     "cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,GRUBU,KAYITTARIH,KALEMADET,TUTAR", "cari_kodu"},
    {"rbBekleyenSip", "VW_SIPARIS_TESLIM where 1=1", "sipno", "sipno,cari_kod,cari_isim,Tarih", "TARIH DESC"},
    {"rbMusteriSiparis", "VW_MUSTERI_SIPARIS where 1=1", "FATIRS_NO", "FATIRS_NO,CARI_KOD,CARI_ISIM,TARIH",
     "TARIH DESC"},
    {"rbMuadil", "vw_liste where 1=1", "MUADIL_GRUP", "stok_kodu,stok_adi,grup_kodu,kod_1,kod_2,MUADIL_GRUP",
     "MUADIL_GRUP"},
    {"rbTamamlayici", "TB_TAMAMLAYICI_URUN WHERE 1=1", "TAMAMLAYICI_ID", "TAMAMLAYICI_ID,ACIKLAMA",
     "TAMAMLAYICI_ID"},
    {"rbMusteri", "VW_CARI where 1=1", "cari_kod", "cari_kod,cari_isim,KOSUL_KODU", "cari_kod"},
    {"rbMarka", "VW_MARKA where 1=1", "MARKA", "MARKA", ""},
};

// Pieces of the "Bul" text: "select " + fields joined by "," + " from " + TableName; one line per
// filled filter box; the restriction text as one line; " ORDER BY " + SortField.
inline constexpr const char* RehberSecim = "select ";
inline constexpr const char* RehberKaynak = " from ";
inline constexpr const char* RehberFiltreOnEk = " and dbo.af_EngChange(";
inline constexpr const char* RehberFiltreOrta = ",'') LIKE dbo.af_EngChange(";
inline constexpr const char* RehberFiltreSonEk = ",'')";
inline constexpr const char* RehberSiralama = " ORDER BY ";

// Typed filter texts match as plain text: the bound patterns carry an ESCAPE clause, and every '%', '_',
// '[' and escape character the user typed is preceded by the escape character. af_EngChange leaves the
// escape character as it is, so it still escapes after the folding.
inline constexpr QChar LikeKacisKarakteri = QLatin1Char('\\');
inline constexpr const char* LikeKacis = " ESCAPE '\\'";

// "%" + the typed text with its wildcard characters escaped + "%".
inline QString likeIceren(const QString& typed)
{
    QString v;
    v.reserve(typed.size() + 8);
    v += QLatin1Char('%');
    for (const QChar c : typed) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('[') || c == LikeKacisKarakteri)
            v += LikeKacisKarakteri;
        v += c;
    }
    v += QLatin1Char('%');
    return v;
}

// One filter box: its field and its text (already through TrKarakterCevir). Empty texts add nothing.
struct RehberFiltre {
    QString alan;
    QString metin;
};

namespace detail {
inline QString rehberSorgu(const QStringList& alanlar, const QString& tableName,
                           const QList<RehberFiltre>& filtreler, const QStringList& kisitSatirlari,
                           const QString& sortField, bool bound, QList<QPair<QString, QVariant>>* binds)
{
    QStringList lines;
    lines << QString::fromUtf8(RehberSecim) + alanlar.join(QLatin1Char(',')) + QString::fromUtf8(RehberKaynak)
            + tableName;
    int n = 0;
    for (const RehberFiltre& f : filtreler) {
        if (f.metin.isEmpty())
            continue;
        const QString pattern = QLatin1Char('%') + f.metin + QLatin1Char('%');
        QString value;
        QString kacis;
        if (bound) {
            const QString name = QStringLiteral("FILTRE%1").arg(++n);
            value = QLatin1Char(':') + name;
            binds->append({name, likeIceren(f.metin)});
            kacis = QString::fromUtf8(LikeKacis);
        } else {
            value = literal(pattern);
        }
        lines << QString::fromUtf8(RehberFiltreOnEk) + f.alan + QString::fromUtf8(RehberFiltreOrta) + value
                + QString::fromUtf8(RehberFiltreSonEk) + kacis;
    }
    // The restriction lines go in one after the other with nothing between (each carries its own "and").
    const QString kisit = kisitSatirlari.join(QString());
    if (!kisit.isEmpty())
        lines << kisit;
    if (!sortField.isEmpty())
        lines << QString::fromUtf8(RehberSiralama) + sortField;
    return lines.join(QLatin1Char('\n'));
}
} // namespace detail

// The "Bul" text with each filter text bound (:FILTRE1, :FILTRE2, ... = "%" + text + "%", the text's
// wildcard characters escaped, see likeIceren). Use this one.
inline BuiltSql rehberSorgu(const QStringList& alanlar, const QString& tableName,
                            const QList<RehberFiltre>& filtreler, const QStringList& kisitSatirlari,
                            const QString& sortField)
{
    BuiltSql b;
    b.text = detail::rehberSorgu(alanlar, tableName, filtreler, kisitSatirlari, sortField, true, &b.binds);
    return b;
}

// The same for one lookup kind of the table above.
inline BuiltSql rehberSorgu(const RehberTuru& tur, const QList<RehberFiltre>& filtreler,
                            const QStringList& kisitSatirlari)
{
    return rehberSorgu(QString::fromUtf8(tur.alanlar).split(QLatin1Char(',')), QString::fromUtf8(tur.tableName),
                       filtreler, kisitSatirlari, QString::fromUtf8(tur.sortField));
}

// The original text: each filter text spliced in as a quoted literal.
[[deprecated("splices typed text into the text; use rehberSorgu, which binds it")]]
inline QString rehberSorguSql(const QStringList& alanlar, const QString& tableName,
                              const QList<RehberFiltre>& filtreler, const QStringList& kisitSatirlari,
                              const QString& sortField)
{
    return detail::rehberSorgu(alanlar, tableName, filtreler, kisitSatirlari, sortField, false, nullptr);
}

// Restriction line of kind rbMusteri: the accounts of one group (value quoted as a literal, since
// restriction lines are spliced into the text).
inline QString ayniCariKisiti(const QString& ayniCari)
{
    return QStringLiteral("AND AYNICARI <> '' AND AYNICARI =") + literal(ayniCari);
}

// The same restriction with the group code bound as :AYNICARI. Use this one.
inline constexpr const char* AyniCariKisitiBagli =
    "AND AYNICARI <> '' AND AYNICARI =:AYNICARI";

// Restriction line of Ctrl+M: the salesman's own open baskets.
[[deprecated("splices the user code into the text; use PlasiyerKisitiBagli")]]
inline QString plasiyerKisiti(const QString& kullaniciKodu)
{
    return QStringLiteral("and plasiyer_kodu=") + literal(kullaniciKodu);
}

// The same restriction with the user code bound as :PLASIYERKODU. Use this one.
inline constexpr const char* PlasiyerKisitiBagli =
    "and plasiyer_kodu=:PLASIYERKODU";

// qrySolPanel, the quick customer panel, line by line. VADE int = Vade_GecmisGun.
inline constexpr const char* qrySolPanel =
    "SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,dbo.af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,720) as GECIKME from VW_CARIBAKIYE WHERE 1=1";

// Filter "Sepet".
inline constexpr const char* SolPanelSepet =
    "AND CARI_KOD IN (SELECT CARI_KODU FROM TB_SEPET)";

// Filter "Ara" as bound text; ARA = likeIceren(text after TrKarakterCevir). Use this one.
inline constexpr const char* SolPanelAra =
    "AND CARI_KOD + CARI_ISIM LIKE :ARA ESCAPE '\\'";

// The original "Ara" line splices the text, quotes doubled, between these pieces.
inline constexpr const char* SolPanelAraOnEk = "AND CARI_KOD + CARI_ISIM LIKE '%";
inline constexpr const char* SolPanelAraSonEk = "%'";

// Filter "Online" (four lines): customers with a live session on this database; DBFILTER text =
// Properties.KDatabase.
inline constexpr const char* SolPanelOnline =
    "AND CARI_KOD IN (SELECT CARI_KOD\tfrom master.sys.dm_exec_connections\n"
    "inner join master.sys.sysprocesses on (spid = session_id)\n"
    "INNER JOIN TB_CARISABIT ON (SUBSTRING(program_name,0,PATINDEX ('%.t%',program_name)) = TB_CARISABIT.CARI_KOD)\n"
    "AND DB_NAME(dbid)=:DBFILTER AND\tdbid>0  AND program_name <> '' AND program_name LIKE '%.t%')";

// Last line.
inline constexpr const char* SolPanelSirala =
    "ORDER BY CARI_KOD";

enum class HizliCariFiltre { Tumu, Sepet, Ara, Online };

// HizliCariListele: the panel's text and values; the restriction lines follow the filter line.
inline BuiltSql hizliCariListele(HizliCariFiltre filtre, const QString& araMetni,
                                 const QStringList& plasiyerCariKisit, int vade, const QString& dbFilter)
{
    BuiltSql b;
    QStringList lines{QString::fromUtf8(qrySolPanel)};
    b.binds.append({QStringLiteral("VADE"), vade});
    switch (filtre) {
    case HizliCariFiltre::Tumu:
        break;
    case HizliCariFiltre::Sepet:
        lines << QString::fromUtf8(SolPanelSepet);
        break;
    case HizliCariFiltre::Ara:
        lines << QString::fromUtf8(SolPanelAra);
        b.binds.append({QStringLiteral("ARA"), likeIceren(araMetni)});
        break;
    case HizliCariFiltre::Online:
        lines << QString::fromUtf8(SolPanelOnline);
        b.binds.append({QStringLiteral("DBFILTER"), dbFilter});
        break;
    }
    lines << plasiyerCariKisit;
    lines << QString::fromUtf8(SolPanelSirala);
    b.text = lines.join(QLatin1Char('\n'));
    return b;
}

// The original "Ara" line with the text spliced in.
[[deprecated("splices typed text into the text; use SolPanelAra with :ARA")]]
inline QString solPanelAraSql(const QString& araMetni)
{
    QString v = araMetni;
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    return QString::fromUtf8(SolPanelAraOnEk) + v + QString::fromUtf8(SolPanelAraSonEk);
}

// VadeKontrol / VadeAsimiGetir: overdue unpaid debt S1; VADE int.
inline constexpr const char* VadeKontrol =
    "EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE";

// qryEvrak of CekSenetUyari: cheques and notes due today.
inline constexpr const char* qryEvrak =
    "EXEC ap_CekSenet_BuGun :CARIKOD";

// TfrmMusteriSiparis: open customer orders of one product; SUBEKODU int 0.
inline constexpr const char* StokMusteriSiparis =
    "EXEC ap_StokMusteriSiparis :STOKKODU,:SUBEKODU";

// Open order balances of a customer (TfrmMusteriSiparisCari, qrySiparisBakiye).
inline constexpr const char* MSiparisBak =
    "EXEC ap_MSiparisBak :CARKODS,:ILKTARIH,:SONTARIH";

} // namespace sql::customer
