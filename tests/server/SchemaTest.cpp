// The schema: every object the client names exists, views carry the columns the client reads,
// joins without table prefixes are unambiguous, and the server-side defaults and triggers work.
#include "RawSql.h"
#include "common/TestDatabase.h"
#include "db/Query.h"
#include "server/DemoPersonas.h"
#include "server/ReferenceDatabase.h"
#include "server/Schema.h"
#include "server/SqlText.h"

#include <QMap>
#include <QRegularExpression>
#include <array>

namespace {

// Binds :NAME parameters from a map (names compared case-insensitively) and runs the statement.
Rows runNamed(sqlite3* db, const QString& sql, const QMap<QString, QVariant>& params)
{
    Rows out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << "\n  in: " << sql.toStdString();
        return out;
    }
    // SQLite returns parameter names with their ':' prefix. mid(1) drops the prefix and toUpper
    // matches the map's upper-case keys, so :cari_kodu and :CARI_KODU find the same value. A name
    // missing from the map records a failure and leaves that parameter unbound, which SQLite reads
    // as NULL.
    for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
        const QString name = QString::fromUtf8(sqlite3_bind_parameter_name(st, i)).mid(1).toUpper();
        if (!params.contains(name)) {
            ADD_FAILURE() << "no sample value for :" << name.toStdString();
            continue;
        }
        const QVariant v = params.value(name);
        // Only Int and LongLong bind as integers. Doubles bind as text, and an invalid QVariant
        // binds as empty text rather than NULL.
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(st, i, v.toLongLong());
        else {
            const QByteArray t = v.toString().toUtf8();
            sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    }
    int rc;
    // Callers only count rows: each result row is stored as a single cell holding the column
    // count, not the row's values.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out.emplace_back(std::vector<QVariant>{QVariant(sqlite3_column_count(st))});
    if (rc != SQLITE_DONE)
        ADD_FAILURE() << sqlite3_errmsg(db) << "\n  in: " << sql.toStdString();
    sqlite3_finalize(st);
    return out;
}

} // namespace

// A fresh in-memory database must take the whole schema, record the code's schema version, and
// make every listed name selectable in both letter cases.
TEST(ReferenceSchema, CreatesOnAnEmptyDatabaseWithEveryObjectTheClientNames)
{
    sqlite3* db = server::ReferenceDatabase::openRaw(":memory:", std::make_shared<liste::ManualClock>());
    ASSERT_NE(db, nullptr);
    ASSERT_NO_THROW(server::schema::create(db));
    // version reads back what create stored, so a mismatch means create wrote a different version
    // than kVersion.
    EXPECT_EQ(server::schema::version(db), server::schema::kVersion);

    // The list holds tables and views alike; names are given in the spelling the client uses, and
    // the loop adds the lower-case form.
    const QStringList names = {
        // main database tables
        "TB_ARAMA", "TB_AYARLAR", "TB_BANNER", "TB_CARISABIT", "TB_DOVIZ", "TB_FOOTER", "TB_ISTEKSIKAYET",
        "TB_PLSKAYIT", "tb_plasiyer", "TB_REKLAMDETAY", "tb_robot", "TB_SEPET", "TB_SIPARIS", "tb_siparis_temp",
        "TB_SIPARISBAKIYEISLEM", "tb_siparisdetay", "tb_snlps_DigerOdemeSistemleri", "TB_STOKSABIT", "TB_STOKTABLO",
        "TB_STOKTAKIPLISTESI", "TB_SUBELER", "TB_TAHSILATLISTESI", "TB_TAMAMLAYICI_URUN", "tb_tamamlayici_urundetay",
        "TB_ZIYARET",
        // ERP objects
        "TBLSIPATRA", "TBLSIPAMAS", "TBLSTOKBIL", "TBLEVRAK", "tblcahar", "TBLFATUIRS", "TBLSTHAR", "TBLFATUEK",
        "TBLCASABIT", "TBLSTSABIT", "TBLSTSABITEK", "TBLSFATUPRM", "SIPATRA", "STHAR", "QOR_VW_STOKSABIT",
        "QOR_VW_STOKBAKIYE",
        // views
        "VW_CARI", "VW_CARIBAKIYE", "VW_LISTE", "VW_MARKA", "VW_MUSTERI_SIPARIS", "VW_SIPARIS_TESLIM",
        "vw_musteri_aciksepet", "vw_pls_aciksepet", "vw_tamamlayici_grupstok"};
    for (const QString& n : names) {
        // in the other letter case too: the client spells several names both ways
        for (const QString& spelled : {n, n.toLower()}) {
            QString error;
            // The text is only prepared, so a missing table or view, or a view whose body does not
            // compile against the current tables, shows up as a prepare error without reading any
            // rows.
            resultColumns(db, "SELECT * FROM " + spelled + " LIMIT 0", &error);
            EXPECT_TRUE(error.isEmpty()) << spelled.toStdString() << ": " << error.toStdString();
        }
    }
    // The raw handle from openRaw is not owned by any wrapper here, so the test closes it.
    sqlite3_close(db);
}

// Each case selects its columns by name from the seeded TestDatabase. An unknown column fails
// inside queryRows, and an empty result fails the expectation. Repeated names such as cari_kod and
// CARI_KOD, or Tarih, TARIH and tarih, check that each spelling resolves to a column.
TEST(ReferenceSchema, ViewsCarryEveryColumnTheClientReadsAndHaveRows)
{
    TestDatabase tdb;
    struct Case { const char* view; const char* columns; };
    const Case cases[] = {
        {"VW_CARI", "cari_kod, CARI_KOD, cari_isim, adres1, il, ilce, tel1, cari_durumu, AYNICARI, IS_KARGOLIMIT, "
                    "KOSUL_KODU, kosul_kodu"},
        {"VW_CARIBAKIYE", "cari_kod, cari_isim, tel1, il, ilce, BAKIYE_R, PLASIYER_KODU, Kosul_Kodu, GRUBU, BAKIYE"},
        {"VW_LISTE", "stok_kodu, stok_adi, grup_kodu, kod_1, kod_2, MUADIL_GRUP, MARKA, URETICI_KODU, stok_durum, "
                     "STOK_BAKIYE"},
        {"VW_MARKA", "MARKA"},
        {"VW_MUSTERI_SIPARIS", "FATIRS_NO, CARI_KOD, CARI_ISIM, TARIH"},
        {"VW_SIPARIS_TESLIM", "sipno, cari_kod, cari_isim, Tarih, TARIH, tarih"},
        {"vw_musteri_aciksepet", "cari_kodu, cari_isim, ilce, il, PLASIYER_KODU, GRUBU, KAYITTARIH, KALEMADET, TUTAR"},
        {"vw_pls_aciksepet", "cari_kodu, cari_isim, ilce, il, PLASIYER_KODU, plasiyer_kodu, KALEMADET, TUTAR"},
        {"vw_tamamlayici_grupstok", "stok_kodu, aciklama, tamamlayici_id"},
        {"QOR_VW_STOKSABIT", "STOK_KODU, STOK_ADI, STOK_BAKIYE"},
        {"QOR_VW_STOKBAKIYE", "STOK_KODU, DEPO1"},
        {"TBLCASABIT", "CARI_KOD, CARI_ISIM, CARI_ILCE, CARI_IL, CARI_ADRES, CARI_TEL, PLASIYER_KODU"},
        {"TBLSTSABIT", "STOK_KODU, URETICI_KODU, STOK_ADI, GRUP_KODU"},
        {"TBLSTSABITEK", "STOK_KODU, KULL1S"},
    };
    for (const Case& c : cases) {
        // The two-argument arg fills %1 with the column list and %2 with the view or table name,
        // e.g. SELECT MARKA FROM VW_MARKA.
        const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(c.columns), QLatin1String(c.view));
        // queryRows also reports a prepare error itself, so a bad column gives two failures: the
        // SQLite message and the empty-result message.
        EXPECT_FALSE(queryRows(tdb.raw(), sql).empty()) << c.view << " returns no rows";
    }
}

TEST(ReferenceSchema, ClientStatementsWithUnqualifiedColumnsRunAndFindTheSeededRows)
{
    // The client's own texts in the SQLite form the db layer produces (ISNULL -> IFNULL, no "dbo.",
    // no table hints, string + -> ||, GETDATE() -> the reference clock); the column names are untouched,
    // so an ambiguous or missing column fails here.
    TestDatabase tdb;
    sqlite3* db = tdb.raw();
    QMap<QString, QVariant> p;
    // Every parameter name that takes a customer code gets the demo customer's code, so the
    // customer-scoped cases below can only find rows if the seeded data holds rows for that
    // customer. KOD is overwritten again before the cases run.
    p["CARI_KODU"] = p["CARI_KOD"] = p["KOD"] = p["CKOD1"] = p["CKOD2"] = QString::fromUtf8(server::demo::kCustomer.code);
    p["VADE"] = 30;
    p["SUBE_KODU"] = p["SUBEKODU"] = 0;
    // Sample keys are read from the seeded rows rather than fixed, so the test does not depend on
    // the generated key values. If a lookup finds nothing, the invalid QVariant is bound by
    // runNamed as empty text.
    p["SIPARIS_NO"] = queryValue(db, "SELECT siparis_no FROM TB_SIPARIS WHERE onaylanmis = 'E' ORDER BY siparis_no LIMIT 1");
    p["TAMAMLAYICI_ID"] = queryValue(db, "SELECT MIN(tamamlayici_id) FROM tb_tamamlayici_urundetay");
    // The first matching order line in INCKEYNO order provides FISNO, and its STOK_KODU selects
    // the brand for MKOD. ASSERT stops the test if the seed holds no such line.
    const Rows openLine = queryRows(db, "SELECT FISNO, STHAR_ACIKLAMA, STOK_KODU FROM TBLSIPATRA WHERE STHAR_FTIRSIP = '6'"
                                        " AND STHAR_HTUR = 'H' AND STHAR_GCMIK > FIRMA_DOVTUT ORDER BY INCKEYNO LIMIT 1");
    ASSERT_FALSE(openLine.empty());
    p["FISNO"] = openLine[0][0];
    // STOKKODU comes from a different filter than FISNO. It matches the STHAR_GCKOD and STHAR_HTUR
    // conditions of the purchase-orders case that uses it.
    p["STOKKODU"] = queryValue(db, "SELECT STOK_KODU FROM TBLSIPATRA WHERE STHAR_GCKOD = 'G' AND STHAR_HTUR = 'H' LIMIT 1");
    // This ? is bound positionally through queryRows, unlike the :NAME parameters of the cases.
    p["MKOD"] = queryValue(db, "SELECT MARKA FROM TB_STOKSABIT WHERE STOK_KODU = ?", {openLine[0][2]});
    // Invoice and dispatch rows are chosen by FTIRSIP '1' and '3', the same values that the
    // invoice-lines and control-sheet statements filter on.
    const Rows invoice = queryRows(db, "SELECT FATIRS_NO, CARI_KODU, TARIH FROM TBLFATUIRS WHERE FTIRSIP = '1' ORDER BY INCKEYNO LIMIT 1");
    ASSERT_FALSE(invoice.empty());
    p["NO"] = p["FATIRS_NO"] = invoice[0][0];
    // TARIH is bound as the stored text of the same row, so the invoice header's equality test on
    // TARIH compares identical strings.
    p["TARIH"] = invoice[0][2];
    const Rows dispatch = queryRows(db, "SELECT FATIRS_NO, CARI_KODU FROM TBLFATUIRS WHERE FTIRSIP = '3' LIMIT 1");
    ASSERT_FALSE(dispatch.empty());
    p["IRSNO"] = dispatch[0][0];
    p["IRSCARI"] = dispatch[0][1];
    p["AYNIKOD"] = QString::fromUtf8(server::demo::kRelatedGroup);
    // FATIRSNO reuses the order number of the open line. The extra-texts case that reads it is not
    // required to return rows.
    p["FATIRSNO"] = openLine[0][0];
    // a lower-case piece of the demo customer's name: the lookup filter folds letters on both sides
    const QString namePiece = queryValue(db, "SELECT CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD = 'C00001'").toString().left(4).toLower();

    // rows says whether a statement must return at least one row. When it is false the statement
    // only has to prepare and step without error, which runNamed checks either way.
    struct Case { const char* what; QString sql; bool rows; };
    const Case cases[] = {
        {"related accounts", "select count(*) from VW_CARI where AYNICARI <> '' AND AYNICARI =:AYNIKOD", true},
        {"salesmen", "SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT WHERE IFNULL(PLASIYER_KODU,'') <> '' "
                             "GROUP BY (PLASIYER_KODU) ORDER BY (PLASIYER_KODU)", true},
        {"purchase orders on the way",
         "SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0)\n"
         "AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='G') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))\n"
         "AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))\n"
         "AND ( IFNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND STOK_KODU=:STOKKODU\nGROUP BY STOK_KODU", true},
        {"complementary names",
         "SELECT  tamamlayici_id,tb_tamamlayici_urundetay.stok_kodu,Stok_adi  FROM tb_tamamlayici_urundetay,tb_stoksabit where  "
         "tb_tamamlayici_urundetay.stok_kodu=tb_stoksabit.stok_kodu and tamamlayici_id=:tamamlayici_id", true},
        {"watch list", "select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,stok_durum,onay,MARKA,URETICI_KODU from "
                               "tb_stoktakiplistesi,vw_liste where tb_stoktakiplistesi.stok_kodu=vw_liste.stok_kodu \n"
                               "  and cari_kodu=:cari_kodu and stok_durum  IN ('1VAR','2KRT')", true},
        {"suppliers", "SELECT MARKA FROM VW_LISTE where IFNULL(MARKA,'''')<>'''' GROUP BY MARKA order by MARKA", true},
        {"quick panel, basket filter",
         "SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,720) as GECIKME from "
         "VW_CARIBAKIYE WHERE 1=1\nAND CARI_KOD IN (SELECT CARI_KODU FROM TB_SEPET)\nAND PLASIYER_KODU = 'PLS01'\nORDER BY CARI_KOD",
         true},
        {"quick panel, text filter",
         "SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE from VW_CARIBAKIYE WHERE 1=1\nAND CARI_KOD || CARI_ISIM LIKE '%C0000%'\n"
         "ORDER BY CARI_KOD", true},
        {"open basket lookup with a salesman restriction",
         "select cari_kodu,cari_isim,ilce,il,KAYITTARIH,KALEMADET,TUTAR from vw_musteri_aciksepet where 1=1\n"
         " and af_EngChange(cari_isim,'') LIKE af_EngChange('%" + namePiece + "%','')\nAND PLASIYER_KODU = 'PLS01'\n ORDER BY cari_kodu",
         true},
        {"orders lookup", "select FATIRS_NO,CARI_KOD,CARI_ISIM,TARIH from VW_MUSTERI_SIPARIS where 1=1\n ORDER BY TARIH DESC",
         true},
        {"order header",
         "select CAST((CASE WHEN IFNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL,siparis_no,cari_kodu,"
         "cari_isim,tarih,plasiyermi,tb_siparis.plasiyer_kodu,muhasebe_onay,tb_siparis.kosul_kodu,ISNAKLIYE,\n"
         "  tb_carisabit.plasiyer_kodu as kart_plasiyer_kodu,siparis_not,brut_toplam,tb_siparis.iskonto,CARICARPAN,SUBE_KODU,"
         "DEPO_KODU,NAKLIYE_TUTAR,\n  (tb_siparis.iskonto-genel_isk1t-genel_isk2t-genel_isk3t) as satir_isk,(brut_toplam-tb_siparis.iskonto) "
         "as aratoplam,\n  kdv,genel_toplam,vade,genel_isk1t,genel_isk2t,genel_isk3t,genel_isk1o,genel_isk2o\n  ,genel_isk3o,"
         "kayit_carikodu,SEVKTIPI,SEVKFIRMA from tb_siparis,tb_carisabit where siparis_no=:siparis_no\n"
         "  and tb_siparis.cari_kodu=tb_carisabit.cari_kod", true},
        {"balance", "SELECT case when sum(borc)>0 then sum(borc) else 0 end TBORC \n,case when sum(alacak)>0 then sum(alacak) "
                            "else 0 end TALACAK \n from tblcahar where cari_kod=:cari_kod", true},
        {"grade", "select sum(netfiyat*miktar) nettoplam,sum(alis_fiat1*miktar) as alistoplam from tb_siparisdetay,tb_stoksabit "
                          "where siparis_no=:siparis_no \n   and tb_siparisdetay.stok_kodu=tb_stoksabit.stok_kodu", true},
        {"totals",
         "SELECT sum(brutfiyat*miktar) as Bruttutar,\nsum(miktar * brutfiyat * (1-(1.0)*(1-isk1/100)*(1-isk2/100)*(1-isk3/100)"
         "*(1-isk4/100)*(1-isk5/100)*(1-isk6/100))) as iskonto,\nsum(miktar * brutfiyat * (1.0)*(1-isk1/100)*(1-isk2/100)*"
         "(1-isk3/100)*(1-isk4/100)*(1-isk5/100)*(1-isk6/100)*(kdv_orani/100)) as kdv\n from tb_siparisdetay\nWHERE "
         "cari_kodu=:cari_kodu and siparis_no=:siparis_no", true},
        {"open lines by order (second connection)",
         "SELECT TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,STOK_ADI,"
         "FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) "
         "END AS KESILECEKMIK,TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,((STHAR_GCMIK-FIRMA_DOVTUT) "
         "* STHAR_NF) AS NETTUTAR,STOK_BAKIYE AS BAKIYE FROM TBLSIPAMAS,QOR_VW_STOKSABIT,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU =:SUBE_KODU) "
         "AND (STHAR_HTUR = 'H') AND (IFNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) "
         "AND (TBLSIPATRA.STOK_KODU = QOR_VW_STOKSABIT.STOK_KODU) AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR "
         "(STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))"
         "AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) "
         "AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( IFNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND "
         "(TBLSIPATRA.FISNO=:FISNO) ORDER BY TBLSIPATRA.STHAR_TARIH DESC,TBLSIPATRA.INCKEYNO DESC", true},
        {"open lines of balance decisions",
         "SELECT TB_SIPARISBAKIYEISLEM.INC_KEY_NO,TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,"
         "TBLSIPAMAS.ACIKLAMA,VW_LISTE.STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN "
         "STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,TBLSIPAMAS.FATIRS_NO,TBLSIPAMAS.CARI_KODU,"
         "(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,((STHAR_GCMIK-FIRMA_DOVTUT) * STHAR_NF) AS NETTUTAR,STOK_BAKIYE AS BAKIYE FROM "
         "TBLSIPAMAS,VW_LISTE,TBLSIPATRA,TB_SIPARISBAKIYEISLEM  WHERE (TBLSIPATRA.SUBE_KODU = :SUBE_KODU) AND (STHAR_HTUR = 'H') AND "
         "(IFNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND (TBLSIPAMAS.CARI_KODU = :CKOD1) AND ((TBLSIPAMAS.TIPI <> 1) AND "
         "(TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND (TBLSIPAMAS.CARI_KODU = "
         "TB_SIPARISBAKIYEISLEM.CARI_KOD) AND (TBLSIPATRA.STOK_KODU =  TB_SIPARISBAKIYEISLEM.STOK_KODU) AND (TBLSIPATRA.FISNO = "
         "TB_SIPARISBAKIYEISLEM.SIPARIS_NO) AND (DURUM = 'A') AND (ISLEM = 'SEVK') AND (STHAR_GCKOD='C') AND ((((STHAR_GCMIK > "
         "FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR "
         "(KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND "
         "(TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( "
         "IFNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND (STHAR_CARIKOD= :CKOD2) ORDER BY TBLSIPATRA.STHAR_TARIH DESC,"
         "TBLSIPATRA.INCKEYNO DESC", false},
        {"customer check", "SELECT CAST((CASE WHEN IFNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS BIT) AS "
                                   "ISKOSUL,CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD", true},
        {"extra texts", "SELECT ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,ACIK11,ACIK12,ACIK13,ACIK14 "
                                "FROM TBLFATUEK WHERE FATIRSNO=:FATIRSNO AND CKOD=:CKOD AND FKOD = '6'", false},
        {"control sheet header",
         "SELECT     TBLFATUIRS.FATIRS_NO, TBLFATUIRS.CARI_KODU, TBLFATUIRS.TARIH, TBLFATUIRS.KDV, \nTBLFATUIRS.GENELTOPLAM, "
         "TBLCASABIT.CARI_ISIM, \nIFNULL(TBLCASABIT.CARI_ILCE, '') || ' / ' || IFNULL(TBLCASABIT.CARI_IL, '') AS CARI_ILILCE, \n"
         "TBLCASABIT.CARI_ADRES,TBLCASABIT.CARI_TEL, TBLCASABIT.PLASIYER_KODU, \nTBLFATUEK.ACIK4, TBLFATUEK.ACIK8,TBLFATUEK.ACIK9,"
         "TBLFATUEK.ACIK10\nFROM         TBLFATUIRS LEFT OUTER JOIN\nTBLFATUEK ON TBLFATUIRS.FTIRSIP = TBLFATUEK.FKOD AND "
         "TBLFATUIRS.CARI_KODU = TBLFATUEK.CKOD AND \nTBLFATUIRS.FATIRS_NO = TBLFATUEK.FATIRSNO LEFT OUTER JOIN\nTBLCASABIT ON "
         "TBLFATUIRS.CARI_KODU = TBLCASABIT.CARI_KOD\nWHERE     (TBLFATUIRS.FTIRSIP = '3') AND FATIRS_NO=:IRSNO AND CARI_KODU=:IRSCARI",
         true},
        {"control sheet lines",
         "SELECT    TBLSTSABIT.STOK_KODU, TBLSTSABIT.URETICI_KODU,TBLSTSABIT.STOK_ADI, TBLSTSABIT.GRUP_KODU AS MARKA, \n"
         "TBLSTHAR.STHAR_GCMIK,KULL1S AS RAF_KODU,TBLSTHAR.EKALAN AS SATIRNOT,DEPO1+STHAR_GCMIK  AS BAKIYE\nFROM         TBLSTSABIT "
         "LEFT OUTER JOIN\nTBLSTHAR ON TBLSTSABIT.STOK_KODU = TBLSTHAR.STOK_KODU LEFT OUTER JOIN\nTBLSTSABITEK ON TBLSTSABIT.STOK_KODU "
         "= TBLSTSABITEK.STOK_KODU LEFT OUTER JOIN\nQOR_VW_STOKBAKIYE ON TBLSTSABIT.STOK_KODU = QOR_VW_STOKBAKIYE.STOK_KODU\nWHERE   "
         "(TBLSTHAR.STHAR_HTUR = 'H') AND (STHAR_GCKOD='C') AND  FISNO=:IRSNO AND STHAR_CARIKOD=:IRSCARI\n"
         // SQL Server resolves the ORDER BY name against the select list, SQLite against the joined
         // tables (where STOK_KODU is in all four): the SQLite form names the table.
         "ORDER BY KULL1S,TBLSTSABIT.STOK_KODU ",
         true},
        {"open lines by brand",
         "SELECT CASE WHEN TBLSIPATRA.STHAR_HTUR = 'K' THEN 'Kapalı' WHEN TBLSIPATRA.STHAR_HTUR = 'H' THEN 'Açık' END AS SIPDURUM,"
         "TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,STOK_ADI,"
         "FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN (STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE (STHAR_GCMIK-FIRMA_DOVTUT) "
         "END AS KESILECEKMIK,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,STOK_BAKIYE AS BAKIYE FROM TBLSIPAMAS,VW_LISTE,TBLSIPATRA WHERE "
         "(TBLSIPATRA.SUBE_KODU = 0) AND (STHAR_HTUR = 'H') AND (IFNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND "
         "((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> 3)) AND (TBLSIPATRA.STOK_KODU = VW_LISTE.STOK_KODU) AND (STHAR_GCKOD='C') "
         "AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> "
         "FIRMA_DOVTUT) OR (KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = TBLSIPAMAS.FATIRS_NO) AND "
         "(TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND (TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( "
         "IFNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND (MARKA =:MKOD) AND (TBLSIPATRA.SUBE_KODU =:SUBEKODU) ORDER BY "
         "TBLSIPATRA.FISNO,TBLSIPATRA.STRA_SIPKONT", true},
        {"invoice header",
         "SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,TB_CARISABIT.IL,af_EBelge(FATIRS_NO,"
         "TB_CARISABIT.CARI_KOD) as EBELGEMI,\nTB_CARISABIT.ILCE,TBLFATUIRS.GENELTOPLAM - TBLFATUIRS.KDV AS ARATOPLAM,TBLFATUIRS.* "
         "FROM TBLFATUIRS,TB_CARISABIT \nWHERE TB_CARISABIT.CARI_KOD =  TBLFATUIRS.CARI_KODU\nAND FATIRS_NO=:NO AND CARI_KODU=:KOD\n"
         "AND TARIH =:TARIH", true},
        {"invoice lines",
         "SELECT  TBLSTHAR.STOK_KODU,STOK_ADI,URETICI_KODU,STHAR_GCMIK,STHAR_BF,STHAR_NF,STHAR_SATISK,STHAR_SATISK2,\nSTRA_SATISK3,"
         "STRA_SATISK4,STRA_SATISK5,STRA_SATISK6,\nSTHAR_GCMIK*STHAR_BF AS BRUT_TUTAR,\nSTHAR_GCMIK*STHAR_NF AS NETTUTAR\nFROM "
         "TB_STOKSABIT,TBLSTHAR \nWHERE TBLSTHAR.STHAR_FTIRSIP ='1'\nAND TBLSTHAR.STHAR_GCKOD = 'C'\nAND TBLSTHAR.STHAR_BGTIP = 'F'\n"
         "AND TBLSTHAR.FISNO = :FATIRS_NO\nAND TBLSTHAR.SUBE_KODU = :SUBEKODU\nAND TBLSTHAR.STHAR_ACIKLAMA=:CARIKOD\nAND "
         "TB_STOKSABIT.STOK_KODU = TBLSTHAR.STOK_KODU\nORDER BY TBLSTHAR.SIRA ", true},
    };
    // These values are set after the cases are built but before any of them runs. CARIKOD and KOD
    // take the invoice's customer so that the invoice header and lines match that invoice, which
    // replaces KOD's earlier demo-customer value. CKOD copies CARI_KODU.
    p["CARIKOD"] = invoice[0][1];
    p["KOD"] = invoice[0][1];
    p["CKOD"] = p["CARI_KODU"];
    // Every case is a SELECT run on the same database, so their order does not change the results.
    for (const Case& c : cases) {
        // The whole map is offered each time; runNamed binds only the names each statement uses
        // and fails for any name that has no sample value.
        const Rows rows = runNamed(db, c.sql, p);
        if (c.rows) {
            EXPECT_FALSE(rows.empty()) << c.what << " found nothing";
        }
    }
}

// The manual clock is fixed so that every time the server fills in can be compared with one exact
// string, in the yyyy-MM-dd HH:mm:ss form.
TEST(ReferenceSchema, ServerFillsTimesKeysAndTheWatchListSalesman)
{
    TestDatabase tdb;
    sqlite3* db = tdb.raw();
    // The schema's defaults and triggers read this clock, so setting it determines every generated
    // time below.
    tdb.clock->set(QDateTime(QDate(2026, 12, 1), QTime(14, 30, 5)));
    const QString now = QStringLiteral("2026-12-01 14:30:05");
    const QString customer = QString::fromUtf8(server::demo::kCustomer.code);
    const QString product = queryValue(db, "SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU LIMIT 1").toString();

    // search log
    execOk(db, "INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE)\n\nVALUES('C00001',1,'x',3,1.5)");
    // The insert does not name ZAMANI, so a value equal to the clock's time can only come from the
    // schema.
    EXPECT_EQ(queryValue(db, "SELECT ZAMANI FROM TB_ARAMA ORDER BY INCKEYNO DESC LIMIT 1").toString(), now);

    // basket line: identity key, entry time, ticked
    const qint64 before = queryValue(db, "SELECT MAX(inckeyno) FROM tb_sepet").toLongLong();
    // queryRows is used instead of execOk so the codes can be bound as ? parameters. Its empty
    // result is ignored, and errors are still reported.
    queryRows(db, "insert into tb_sepet\n(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,sp_not,"
                  "OZELFIYAT)\nvalues\n(?,?,2,'H','',1,0,?,'',0)",
              {customer, product, customer});
    // The newest row by key is taken as the one just inserted, which assumes the identity key
    // grows.
    const Rows line = queryRows(db, "SELECT inckeyno, kayit_zamani, sp_onay FROM tb_sepet ORDER BY inckeyno DESC LIMIT 1");
    ASSERT_EQ(line.size(), 1u);
    EXPECT_GT(line[0][0].toLongLong(), before);
    EXPECT_EQ(line[0][1].toString(), now);
    // sp_onay is not inserted, so the value 1 comes from the schema.
    EXPECT_EQ(line[0][2].toInt(), 1);

    // watch list: the customer's salesman and the time are the server's
    queryRows(db, "INSERT INTO tb_stoktakiplistesi\n(CARI_KODU,STOK_KODU,MIKTAR)\nVALUES\n(?,?,5)", {customer, product});
    // The insert sets only the customer, product and quantity, so the salesman, time and onay
    // values read here come from the server side.
    const Rows watch = queryRows(db, "SELECT PLASIYER_KODU, KAYIT_ZAMANI, onay FROM TB_STOKTAKIPLISTESI ORDER BY INCKEYNO DESC LIMIT 1");
    ASSERT_EQ(watch.size(), 1u);
    // The expected salesman is the demo salesman, looked up from the demo customer the row was
    // inserted for.
    EXPECT_EQ(watch[0][0].toString(), QString::fromUtf8(server::demo::kSalesman.code));
    EXPECT_EQ(watch[0][1].toString(), now);
    // onay is not inserted, so the schema must default it to 0.
    EXPECT_EQ(watch[0][2].toInt(), 0);

    // first showing of an advertisement
    execOk(db, "insert into tb_reklamdetay(reklam_id,terminal_no,musteri_id)\nvalues(3,1,'C00001')");
    // GOSTERIM_ZAMANI is absent from the insert, so it must be filled with the clock's time.
    EXPECT_EQ(queryValue(db, "SELECT GOSTERIM_ZAMANI FROM TB_REKLAMDETAY ORDER BY INCKEYNO DESC LIMIT 1").toString(), now);

    // rows the client inserts through result sets get their keys from the server
    execOk(db, "INSERT INTO tb_robot (d_kelime, y_kelime) VALUES ('KAMPANA', 'KAMPANNA')");
    // A key greater than 0 shows that the table assigns a key when the insert leaves it out. The
    // same holds for tamamlayici_id below.
    EXPECT_GT(queryValue(db, "SELECT inckeyno FROM tb_robot WHERE d_kelime = 'KAMPANA'").toLongLong(), 0);
    execOk(db, "INSERT INTO TB_TAMAMLAYICI_URUN (aciklama) VALUES ('YENİ GRUP')");
    EXPECT_GT(queryValue(db, "SELECT tamamlayici_id FROM tb_tamamlayici_urun WHERE aciklama = 'YENİ GRUP'").toLongLong(), 0);
}

// Every date or time column is declared as the db layer stores and compares date-times and holds only
// the stored form (written by the generator, the defaults and the procedures alike); a date computed in
// a view compares with a string as a column does.
TEST(ReferenceSchema, DateTimeColumnsAreDeclaredAndStoredInOneForm)
{
    TestDatabase tdb;
    sqlite3* db = tdb.raw();
    // Columns are chosen by name: any column whose name contains one of these pieces, in any
    // letter case, is treated as a date or time column.
    static const QRegularExpression dateName(
        QStringLiteral("TARIH|ZAMAN|TESTAR|YEDEK17|GUNCELLEME|OLUSTURMA|login_time"), QRegularExpression::CaseInsensitiveOption);
    int columns = 0;
    for (const auto& t : queryRows(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND sql NOT LIKE '%VIRTUAL%'"
                                       " AND name NOT LIKE 'sqlite_%'")) {
        const QString table = t[0].toString();
        for (const auto& c : queryRows(db, QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(table))) {
            const QString column = c[0].toString();
            if (!dateName.match(column).hasMatch())
                continue;
            // SCOPED_TRACE attaches table.column to every failure raised in this iteration.
            SCOPED_TRACE((table + QLatin1Char('.') + column).toStdString());
            ++columns;
            EXPECT_EQ(c[1].toString(), QStringLiteral("DATETIME_TEXT"));
            // Every non-NULL value must begin with yyyy-MM-dd HH:mm:ss. The trailing * lets
            // anything follow the seconds, so '2026-12-01 14:30:05.123' passes while '20261201' or
            // a date with no time fails.
            EXPECT_EQ(queryValue(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL AND %2 NOT GLOB"
                                                    " '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]*'")
                                         .arg(table, column))
                          .toLongLong(),
                      0);
        }
    }
    // Requiring more than 40 matching columns keeps the loop from passing trivially if the name
    // pattern or the table query were to select nothing.
    EXPECT_GT(columns, 40);

    // The views are then read through the db layer rather than raw SQLite, comparing KAYITTARIH
    // with a plain string as the client's queries do.
    auto s = tdb.openSession();
    // The bound is a compact date with no separators; for example, a reference year of 2026 gives
    // '20250101'.
    const QString lastYear = QString::number(TestDatabase::templateOptions().referenceDate.year() - 1) + QStringLiteral("0101");
    for (const char* view : {"vw_musteri_aciksepet", "vw_pls_aciksepet"}) {
        SCOPED_TRACE(view);
        db::Query all(*s, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(view)));
        db::Query recent(*s, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KAYITTARIH >= '%2'").arg(QLatin1String(view), lastYear));
        // value(0, 0) is the single COUNT(*) cell; the view must hold rows, otherwise the equality
        // below proves nothing.
        const qint64 n = all.open().value(0, 0).toLongLong();
        EXPECT_GT(n, 0);
        // Every row must pass the filter. A stored '2026-03-04 10:00:00' compares as greater than
        // '20250101' because '6' > '5' at the fourth character, which holds only if the view's
        // computed date has the stored text form.
        EXPECT_EQ(recent.open().value(0, 0).toLongLong(), n);
    }
}

TEST(ReferenceSchema, TriggersKeepStockAndAccountBalancesInStep)
{
    TestDatabase tdb;
    sqlite3* db = tdb.raw();
    // The test expects STOK_BAKIYE1 and STOK_BAKIYE2 to follow warehouses 1 and 2 and STOK_BAKIYE
    // to follow the net movement. Requiring more than 5 in warehouse 1 leaves room for the
    // outgoing line below.
    const QString product = queryValue(db, "SELECT STOK_KODU FROM VW_LISTE WHERE STOK_BAKIYE1 > 5 ORDER BY STOK_KODU LIMIT 1").toString();
    const QString customer = QString::fromUtf8(server::demo::kCustomer.code);
    // stock() indexes the first row directly, so the chosen product must appear in VW_LISTE.
    auto stock = [&] {
        const Rows r = queryRows(db, "SELECT STOK_BAKIYE, STOK_BAKIYE1, STOK_BAKIYE2 FROM VW_LISTE WHERE STOK_KODU = ?", {product});
        return std::array<double, 3>{r[0][0].toDouble(), r[0][1].toDouble(), r[0][2].toDouble()};
    };
    // The balance is read through the view, so the triggers on tblcahar must keep the view's
    // source in step.
    auto balance = [&] { return queryValue(db, "SELECT BAKIYE FROM VW_CARIBAKIYE WHERE CARI_KOD = ?", {customer}).toDouble(); };
    const auto s0 = stock();
    const double b0 = balance();

    // a dispatch note line out of warehouse 1, an incoming line into warehouse 2
    queryRows(db, "INSERT INTO TBLSTHAR (STOK_KODU, DEPO_KODU, FISNO, STHAR_GCKOD, STHAR_GCMIK) VALUES (?, 1, 'T1', 'C', 3)", {product});
    queryRows(db, "INSERT INTO TBLSTHAR (STOK_KODU, DEPO_KODU, FISNO, STHAR_GCKOD, STHAR_GCMIK) VALUES (?, 2, 'T2', 'G', 10)", {product});
    // Worked example: 3 out of warehouse 1 and 10 into warehouse 2 give -3, +10 and a net +7 on
    // the total.
    auto s1 = stock();
    EXPECT_DOUBLE_EQ(s1[1], s0[1] - 3);
    EXPECT_DOUBLE_EQ(s1[2], s0[2] + 10);
    EXPECT_DOUBLE_EQ(s1[0], s0[0] + 7);
    // a corrected quantity and a moved warehouse, then the deletion, restore the balances
    execOk(db, "UPDATE TBLSTHAR SET STHAR_GCMIK = 5, DEPO_KODU = 2 WHERE FISNO = 'T1'");
    s1 = stock();
    EXPECT_DOUBLE_EQ(s1[1], s0[1]);
    EXPECT_DOUBLE_EQ(s1[2], s0[2] + 5);
    execOk(db, "DELETE FROM TBLSTHAR WHERE FISNO IN ('T1', 'T2')");
    // std::array's == compares all three doubles exactly. After both lines are deleted, the
    // balances must equal the starting values.
    EXPECT_EQ(stock(), s0);

    // Debit 1200.5 must raise the balance by 1200.5. The update then replaces the same row with a
    // credit of 200, so the balance must move to b0 - 200 rather than add to the earlier change.
    queryRows(db, "INSERT INTO tblcahar (CARI_KOD, TARIH, BELGE_NO, BORC, ALACAK) VALUES (?, '2026-12-01 00:00:00', 'X1', 1200.5, 0)",
              {customer});
    EXPECT_NEAR(balance(), b0 + 1200.5, 0.005);
    execOk(db, "UPDATE tblcahar SET BORC = 0, ALACAK = 200 WHERE BELGE_NO = 'X1'");
    EXPECT_NEAR(balance(), b0 - 200, 0.005);
    execOk(db, "DELETE FROM tblcahar WHERE BELGE_NO = 'X1'");
    EXPECT_NEAR(balance(), b0, 0.005);
}

TEST(ReferenceSchema, ErpClosingStatementUpdatesTheOrderLineThroughItsStatementName)
{
    TestDatabase tdb;
    sqlite3* db = tdb.raw();
    // The first matching order line is used, and its INCKEYNO finds the same row again after the
    // update.
    const Rows line = queryRows(db, "SELECT INCKEYNO, FISNO, STOK_KODU, STRA_SIPKONT, STHAR_ACIKLAMA FROM TBLSIPATRA"
                                    " WHERE STHAR_FTIRSIP = '6' AND STHAR_HTUR = 'H' ORDER BY INCKEYNO LIMIT 1");
    ASSERT_EQ(line.size(), 1u);
    // q turns a value into an SQL string literal by doubling any inner quote, e.g. O'K becomes
    // 'O''K'.
    auto q = [](const QVariant& v) { return "'" + v.toString().replace("'", "''") + "'"; };
    // after substitution: a quoted number compared with an integer column, and "'1'AND"
    execOk(db, QStringLiteral("UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = ref_now() WHERE FISNO = %1 AND STOK_KODU = %2 AND "
                              "STRA_SIPKONT = %3AND STHAR_ACIKLAMA = %4 AND STHAR_GCKOD = 'C'")
                   .arg(q(line[0][1]), q(line[0][2]), q(line[0][3]), q(line[0][4])));
    const Rows after = queryRows(db, "SELECT STHAR_HTUR, YEDEK17 FROM TBLSIPATRA WHERE INCKEYNO = ?", {line[0][0]});
    EXPECT_EQ(after[0][0].toString(), "K");
    // The value written by ref_now() must equal sqlDateTime applied to the test clock's current
    // time.
    EXPECT_EQ(after[0][1].toString(), server::sqlDateTime(tdb.clock->now()));
}
