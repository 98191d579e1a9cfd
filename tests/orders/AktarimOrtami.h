/*
 * Gives transfer tests a reference database of their own, a test context set up as a staff member,
 * and helpers that write B2B orders into the database and read back what the transfer left there.
 * SiparisVerisi works on any TestDatabase it is given by reference. AktarimOrtami derives from it,
 * hands it its own database member, opens a session and writes the staff member's ERP settings in
 * its constructor. Orders go in through siparis, which writes a header and numbered lines.
 * Afterwards durum, entegreNo, belgeSayisi and yetimSatir read the order's state and the ERP order
 * tables, and baski returns a printer that keeps each printed document in basilan.
 */
#pragma once
// A staff member's context over a fresh reference database with orders made for the transfer tests,
// and the embedded ERP's documents to look at afterwards.
#include "common/TestContext.h"
#include "common/TestDatabase.h"
#include "core/Properties.h"
#include "core/Variables.h"
#include "erp/Erp.h"

#include <QStringList>
#include <vector>

// Orders made for the tests and the ERP documents to look at, on a given reference database.
struct SiparisVerisi {
    // Held by reference, so the database must outlive this object.
    TestDatabase& tdb;
    explicit SiparisVerisi(TestDatabase& d) : tdb(d) {}

    // A staff member's ERP settings on the context.
    void hazirla(AppContext& c)
    {
        TProperties& p = c.Properties();
        // The transfer company is whatever the reference database's settings row names, not a
        // fixed value.
        p.AktarimSirketi = tdb.scalar(QStringLiteral("SELECT vtsunucu_dbase FROM TB_AYARLAR"));
        p.SeriNo = QStringLiteral("A");
        TProgramUser& u = c.ProgramUser();
        u.KullaniciKodu = QStringLiteral("OFIS01");
        u.TicarisetUser = QStringLiteral("NETSISOF1");
        u.TicarisetPassword = QStringLiteral("netsis");
    }

    // The i-th product with a sales price, in code order; i counts from 0, so stok(0) is the
    // lowest such code.
    QString stok(int i)
    {
        return tdb.scalar(
            QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE SATIS_FIAT1 > 0 ORDER BY STOK_KODU LIMIT 1 OFFSET %1").arg(i));
    }
    // A customer with condition code K1, or one whose card carries no condition code.
    QString cari(bool kosullu)
    {
        if (kosullu)
            return tdb.scalar(QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT WHERE KOSUL_KODU = 'K1' ORDER BY CARI_KOD LIMIT 1"));
        // Takes the first K2 customer and clears its condition code in the database, so a second
        // call without a condition finds the next K2 customer.
        const QString kod = tdb.scalar(QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT WHERE KOSUL_KODU = 'K2' ORDER BY CARI_KOD LIMIT 1"));
        tdb.exec(QStringLiteral("UPDATE TB_CARISABIT SET KOSUL_KODU = '' WHERE CARI_KOD = '%1'").arg(kod));
        return kod;
    }

    // By default a line is one unit at gross price 100, with no discounts, from store 1.
    struct Satir {
        QString stok;
        double miktar = 1, brut = 100, isk1 = 0, isk2 = 0;
        int depo = 1;
        QString not_;
    };

    // An open order of the customer with the given lines; returns its number.
    int siparis(const QString& cariKodu, const std::vector<Satir>& satirlar, const QString& not_ = {},
                bool nakliye = false, const QString& plasiyer = {}, double carpan = 1, const QString& kilitli = QStringLiteral("H"))
    {
        // Fixed header values: date 2026-12-01, freight amount 75, branch 0, store 1, not approved
        // ('H'). plasiyermi is 'E' only when a salesperson code is given, and ISNAKLIYE is written
        // as 1 or 0.
        tdb.exec(QStringLiteral("INSERT INTO TB_SIPARIS (cari_kodu, kayit_carikodu, tarih, plasiyermi, plasiyer_kodu,"
                                " siparis_not, ISNAKLIYE, NAKLIYE_TUTAR, SEVKTIPI, SEVKFIRMA, SUBE_KODU, DEPO_KODU, CARICARPAN,"
                                " kilitli, onaylanmis) VALUES ('%1', '%1', '2026-12-01', '%2', '%3', '%4', %5, 75, 'N',"
                                " 'ARAS KARGO', 0, 1, %6, '%7', 'H')")
                     .arg(cariKodu, plasiyer.isEmpty() ? QStringLiteral("H") : QStringLiteral("E"), plasiyer, not_)
                     .arg(nakliye ? 1 : 0)
                     .arg(carpan)
                     .arg(kilitli));
        // The new order's number is taken as the highest one, which holds only while nothing else
        // inserts an order between the two statements.
        const int no = tdb.scalar(QStringLiteral("SELECT MAX(siparis_no) FROM TB_SIPARIS")).toInt();
        // Lines are numbered from 1 in the order they were given; each net price equals its gross
        // price, and VAT is 20.
        int sira = 0;
        for (const Satir& s : satirlar)
            tdb.exec(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, SIRA, cari_kodu, stok_kodu, miktar, brutfiyat,"
                                    " netfiyat, ISK1, ISK2, kdv_orani, DEPO_KODU, sp_not) VALUES (%1, %2, '%3', '%4', %5, %6,"
                                    " %6, %7, %8, 20, %9, '%10')")
                         .arg(no)
                         .arg(++sira)
                         .arg(cariKodu, s.stok)
                         .arg(s.miktar)
                         .arg(s.brut)
                         .arg(s.isk1)
                         .arg(s.isk2)
                         .arg(s.depo)
                         .arg(s.not_));
        return no;
    }

    // The raw onaylanmis value; a new order starts at 'H'.
    QString durum(int no) { return tdb.scalar(QStringLiteral("SELECT onaylanmis FROM TB_SIPARIS WHERE siparis_no = %1").arg(no)); }
    // An order without an ERP number gives an empty string, not NULL.
    QString entegreNo(int no) { return tdb.scalar(QStringLiteral("SELECT IFNULL(entegre_no, '') FROM TB_SIPARIS WHERE siparis_no = %1").arg(no)); }
    // ERP order documents made for the B2B order.
    int belgeSayisi(int no)
    {
        // Counts ERP order headers of kind '6' whose description holds the B2B order number: 0
        // means no document was made, and 2 means a duplicate.
        return tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS WHERE FTIRSIP = '6' AND ACIKLAMA = '%1'").arg(no)).toInt();
    }
    int yetimSatir()
    {
        // Counts ERP order lines that have no header with the same number and kind; any non-zero
        // count means lines were left without their header.
        return tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA t WHERE NOT EXISTS (SELECT 1 FROM TBLSIPAMAS m"
                                         " WHERE m.FATIRS_NO = t.FISNO AND m.FTIRSIP = t.STHAR_FTIRSIP)"))
            .toInt();
    }
};

struct AktarimOrtami : SiparisVerisi {
    TestDatabase sahip;
    TestContext tc;
    std::unique_ptr<db::Session> oturum;
    std::vector<erp::BelgeDokumu> basilan;

    AktarimOrtami() : SiparisVerisi(sahip)
    {
        // The session is opened under a user-and-terminal string before the staff settings are
        // written to the context.
        oturum = tdb.openSession(QStringLiteral("OFIS01.t1.v1.0.0.1"));
        hazirla(*tc);
    }

    erp::BelgeBaskisi baski()
    {
        // Each printed document is copied into basilan in print order. The lambda holds this, so
        // it must not outlive the environment.
        return [this](const erp::BelgeDokumu& d) { basilan.push_back(d); };
    }
};
