#pragma once
// ERP customer orders written straight into a reference database for the closing and balance
// tests: a header, its lines with what was delivered, and the stock movement each delivered line
// left behind (the movement the second closing statement marks).
#include "common/TestDatabase.h"
#include "core/sql/Statement.h"

#include <QString>
#include <vector>

struct ErpSiparisVerisi {
    TestDatabase& tdb;
    explicit ErpSiparisVerisi(TestDatabase& d) : tdb(d) {}

    static QString q(const QString& v) { return sql::literal(v); }

    // A product card of our own (a code may carry a quote); brand and balance as given.
    void stokKarti(const QString& kod, const QString& marka, double bakiye = 10)
    {
        tdb.exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, SATIS_FIAT1)"
                                " VALUES (%1, %2, 'U-1', %3, 100)")
                     .arg(q(kod), q(QStringLiteral("Test ürünü ") + kod), q(marka)));
        tdb.exec(QStringLiteral("INSERT OR REPLACE INTO TB_STOKBAKIYE (STOK_KODU, DEVIR1) VALUES (%1, %2)").arg(q(kod)).arg(bakiye));
    }

    QString musteri(int i = 0)
    {
        return tdb.scalar(QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT ORDER BY CARI_KOD LIMIT 1 OFFSET %1").arg(40 + i));
    }

    struct Satir {
        QString stok;
        double miktar = 5;
        double teslim = 0;
        int sube = 0;
    };

    // An open ERP order of the customer; line numbers (STRA_SIPKONT) count from 1. Each line with
    // something delivered gets its outgoing movement on dispatch note "I" + order number.
    void siparis(const QString& no, const QString& cari, const std::vector<Satir>& satirlar, int sube = 0)
    {
        tdb.exec(QStringLiteral("INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, ACIKLAMA)"
                                " VALUES (%1, '6', %2, %3, '2026-12-01 00:00:00', 2, '')")
                     .arg(sube)
                     .arg(q(no), q(cari)));
        int kont = 0;
        for (const Satir& s : satirlar) {
            ++kont;
            tdb.exec(QStringLiteral("INSERT INTO TBLSIPATRA (SUBE_KODU, DEPO_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD,"
                                    " STHAR_HTUR, STOK_KODU, STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_TARIH, STHAR_TESTAR,"
                                    " STHAR_GCMIK, STHAR_GCMIK2, FIRMA_DOVTUT, STHAR_BF, STHAR_NF, STRA_SIPKONT)"
                                    " VALUES (%1, 1, %2, '6', 'C', 'H', %3, %4, %4, '2026-12-01 00:00:00',"
                                    " '2026-12-04 00:00:00', %5, %5, %6, 100, 90, %7)")
                         .arg(s.sube == 0 ? sube : s.sube)
                         .arg(q(no), q(s.stok), q(cari))
                         .arg(s.miktar)
                         .arg(s.teslim)
                         .arg(kont));
            if (s.teslim > 0)
                tdb.exec(QStringLiteral("INSERT INTO TBLSTHAR (SUBE_KODU, DEPO_KODU, STOK_KODU, FISNO, STHAR_FTIRSIP,"
                                        " STHAR_GCKOD, STHAR_BGTIP, STHAR_TARIH, STHAR_GCMIK, STHAR_BF, STHAR_NF,"
                                        " STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_SIPNUM, STRA_SIPKONT, SIRA)"
                                        " VALUES (0, 1, %1, %2, '3', 'C', 'I', '2026-12-02 00:00:00', %3, 100, 90,"
                                        " %4, %4, %5, %6, %6)")
                             .arg(q(s.stok), q(QStringLiteral("I") + no.mid(1)))
                             .arg(s.teslim)
                             .arg(q(cari), q(no))
                             .arg(kont));
        }
    }

    // A balance decision on a line; returns its key.
    int karar(const QString& cari, const QString& stok, const QString& no, const QString& islem,
              const QString& durum = QStringLiteral("A"))
    {
        tdb.exec(QStringLiteral("INSERT INTO TB_SIPARISBAKIYEISLEM (cari_kod, islem_tarih, stok_kodu, siparis_no,"
                                " kalan_miktar, islem, durum, ACIKLAMA, KAYITID, TERMINALNO)"
                                " VALUES (%1, '2026-12-05 00:00:00', %2, %3, 5, %4, %5, 'test', 'PLS01', 1)")
                     .arg(q(cari), q(stok), q(no), q(islem), q(durum)));
        return tdb.scalar(QStringLiteral("SELECT MAX(inc_key_no) FROM TB_SIPARISBAKIYEISLEM")).toInt();
    }

    // H open / K closed, of the order line with that line number.
    QString satirDurumu(const QString& no, int kont)
    {
        return tdb.scalar(QStringLiteral("SELECT STHAR_HTUR FROM TBLSIPATRA WHERE FISNO = %1 AND STRA_SIPKONT = %2")
                              .arg(q(no))
                              .arg(kont));
    }
    // The closing mark of the line's stock movement.
    QString hareketDurumu(const QString& no, int kont)
    {
        return tdb.scalar(QStringLiteral("SELECT STHAR_SIP_TURU FROM TBLSTHAR WHERE STHAR_SIPNUM = %1 AND STRA_SIPKONT = %2")
                              .arg(q(no))
                              .arg(kont));
    }
    QString kararDurumu(int key)
    {
        return tdb.scalar(QStringLiteral("SELECT durum || '|' || IFNULL(kapatan_kullanici, '') FROM TB_SIPARISBAKIYEISLEM"
                                         " WHERE inc_key_no = %1")
                              .arg(key));
    }
};
