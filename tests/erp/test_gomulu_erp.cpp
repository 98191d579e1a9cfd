// The embedded ERP over a fresh reference database: documents, numbering, conditions, the
// all-or-nothing save, the caller's transaction, company checks, query and printer.
#include "common/TestDatabase.h"
#include "db/Query.h"
#include "erp/GomuluErp.h"

#include <gtest/gtest.h>

namespace {

// Members initialise in declaration order: the session needs tdb, and the kernel needs the session
// and basilan. Reordering the declarations would use them before they exist.
struct ErpOrtami {
    TestDatabase tdb;
    std::unique_ptr<db::Session> oturum = tdb.openSession();
    std::vector<erp::BelgeDokumu> basilan;
    std::unique_ptr<erp::IKernel> kernel =
        erp::GomuluKernel(*oturum, [this](const erp::BelgeDokumu& d) { basilan.push_back(d); });
    // The company name comes from the reference database's TB_AYARLAR, so SirketAc is given a
    // company the database knows.
    QString sirketAdi = tdb.scalar(QStringLiteral("SELECT vtsunucu_dbase FROM TB_AYARLAR"));

    // NETSISOF1 is the user name that both the saved order's KAYITYAPANKUL and the wrong-password
    // message show. sube defaults to branch 0.
    erp::SirketBilgisi bilgi(int sube = 0) const
    {
        return {0, sirketAdi, QStringLiteral("YMZBXNTY"), QString(), QStringLiteral("NETSISOF1"),
                QStringLiteral("netsis"), sube};
    }
    QString stok(int i) const
    {
        // Gives the i-th stock code, by code order, among those with a positive first sale price.
        // stok(0) and stok(1) are therefore two different priced items.
        return const_cast<TestDatabase&>(tdb).scalar(
            QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE SATIS_FIAT1 > 0 ORDER BY STOK_KODU LIMIT 1 OFFSET %1")
                .arg(i));
    }
    // The first customer whose condition code is K1.
    QString kosulluCari() { return tdb.scalar(QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT WHERE KOSUL_KODU = 'K1' LIMIT 1")); }

    // An order of two lines for the customer, not saved.
    std::unique_ptr<erp::IBelge> siparis(erp::ISirket& s, const QString& no, const QString& cari)
    {
        // The stock check is switched off, so quantities 2 and 3 save whatever the stock balance
        // is.
        auto b = kernel->YeniBelge(s, erp::BelgeTipi::Siparis);
        b->setStokKontrolu(false);
        b->Baslik().setBelgeNo(no);
        b->Baslik().setCariKodu(cari);
        b->Baslik().setTarih(QDate(2026, 12, 1));
        b->YeniKalem(stok(0)).setMiktar(2);
        b->YeniKalem(stok(1)).setMiktar(3);
        return b;
    }
    // The document number is pasted into the SQL text, and the tests pass only fixed numbers.
    int belgeSayisi(const QString& no) { return tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS WHERE FATIRS_NO = '%1'").arg(no)).toInt(); }
    int satirSayisi(const QString& no) { return tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA WHERE FISNO = '%1'").arg(no)).toInt(); }
};

// Returns the ErpHatasi message, or "<hata yok>" when nothing is thrown, so an EXPECT_EQ on the
// message also shows a missing error. Other exception types propagate.
QString hata(const std::function<void()>& f)
{
    try {
        f();
    } catch (const erp::ErpHatasi& e) {
        return e.mesaj();
    }
    return QStringLiteral("<hata yok>");
}

TEST(GomuluErp, SavesAnOrderWithItsHeaderLinesConditionsAndTexts)
{
    ErpOrtami o;
    auto s = o.kernel->SirketAc(o.bilgi());
    const QString cari = o.kosulluCari();
    const double liste = o.tdb.scalar(QStringLiteral("SELECT SATIS_FIAT1 FROM TB_STOKSABIT WHERE STOK_KODU = '%1'").arg(o.stok(0))).toDouble();
    auto b = o.kernel->YeniBelge(*s, erp::BelgeTipi::Siparis);
    // On a fresh database the first number of series A is A00000000000001, as checked after the
    // save.
    const QString no = b->SonrakiNumara(QStringLiteral("A"));
    auto& h = b->Baslik();
    h.setBelgeNo(no);
    h.setCariKodu(cari);
    h.setTarih(QDate(2026, 12, 1));
    h.setVadeBazTarihi(QDate(2026, 12, 1));
    h.setSiparisReferansi(QStringLiteral("4711"));
    // Extra descriptions 3 and 14 are stored as ACIK3 and ACIK14 in TBLFATUEK, as the last check
    // reads them back.
    h.setEkAciklama(3, QStringLiteral("N"));
    h.setEkAciklama(14, QStringLiteral("NAKLİYE YAZILACAK"));
    h.setNakliyeTutari(50);
    h.setIsaret(QStringLiteral("E"));
    h.setPlasiyerKodu(QStringLiteral("PLS01"));
    b->setStokKontrolu(false);
    // The condition steps run before any line is added; without them KosulluKalem refuses, as the
    // next test shows.
    b->KosulHazirla();
    b->KosulUygula();
    auto& k = b->YeniKalem(o.stok(0));
    // The new line takes the stock's SATIS_FIAT1 as both DegerA and DegerC.
    EXPECT_DOUBLE_EQ(k.DegerA(), liste); // the ERP fills the stock's list price
    EXPECT_DOUBLE_EQ(k.DegerC(), liste);
    k.setMiktar(4);
    auto& kk = b->KosulluKalem(0);
    EXPECT_EQ(kk.OdemeGunu(), 60); // condition K1
    // 1 Dec 2026 plus condition K1's 60 days: 30 days reach 31 Dec, and 30 more reach 30 Jan 2027.
    EXPECT_EQ(kk.VadeTarihi(), QDate(2027, 1, 30));
    kk.setDegerB(kk.DegerA());
    // CARI_FIATI is later compared with EXPECT_NEAR, because liste × 1.1 is not exact in floating
    // point.
    kk.setDegerC(kk.DegerC() * 1.1);
    kk.setIskonto(1, 10);
    kk.setIskonto(2, 5);
    kk.setBrutFiyat(100);
    kk.setKdvOrani(20);
    kk.setDepoKodu(2);
    kk.setAciklama(QStringLiteral("acil"));
    b->Kaydet();
    EXPECT_EQ(h.BelgeNo(), no);
    EXPECT_EQ(no, QStringLiteral("A00000000000001"));

    db::Query q(*o.oturum, QStringLiteral("SELECT * FROM TBLSIPAMAS WHERE FATIRS_NO = :NO"));
    q.bind(QStringLiteral("NO"), no);
    db::RowSet m = q.open();
    ASSERT_EQ(m.rowCount(), 1);
    m.first();
    // An order is stored with FTIRSIP 6, while the dispatch note later in this file uses 3.
    EXPECT_EQ(m.asString(QStringLiteral("FTIRSIP")), QStringLiteral("6"));
    EXPECT_EQ(m.asString(QStringLiteral("CARI_KODU")), cari);
    EXPECT_EQ(m.asString(QStringLiteral("ACIKLAMA")), QStringLiteral("4711"));
    EXPECT_EQ(m.asString(QStringLiteral("KOSULKODU")), QStringLiteral("K1"));
    EXPECT_EQ(m.asInt(QStringLiteral("ODEMEGUNU")), 60);
    EXPECT_EQ(m.asString(QStringLiteral("ISARET")), QStringLiteral("E"));
    EXPECT_EQ(m.asString(QStringLiteral("KAYITYAPANKUL")), QStringLiteral("NETSISOF1"));
    // 4 × 100 × 0.9 × 0.95 = 342 net, VAT 68.40, freight 50
    EXPECT_DOUBLE_EQ(m.asDouble(QStringLiteral("BRUTTUTAR")), 400);
    // 400 gross minus 342 net leaves 58 in discounts. GENELTOPLAM is 342 + 68.4 VAT + 50 freight =
    // 460.4.
    EXPECT_DOUBLE_EQ(m.asDouble(QStringLiteral("SAT_ISKT")), 58);
    EXPECT_DOUBLE_EQ(m.asDouble(QStringLiteral("KDV")), 68.4);
    EXPECT_DOUBLE_EQ(m.asDouble(QStringLiteral("GENELTOPLAM")), 460.4);

    db::Query ql(*o.oturum, QStringLiteral("SELECT * FROM TBLSIPATRA WHERE FISNO = :NO"));
    ql.bind(QStringLiteral("NO"), no);
    db::RowSet t = ql.open();
    ASSERT_EQ(t.rowCount(), 1);
    t.first();
    EXPECT_EQ(t.asString(QStringLiteral("STHAR_HTUR")), QStringLiteral("H"));
    EXPECT_EQ(t.asString(QStringLiteral("STHAR_CARIKOD")), cari);
    EXPECT_EQ(t.asInt(QStringLiteral("DEPO_KODU")), 2);
    EXPECT_EQ(t.asInt(QStringLiteral("STRA_SIPKONT")), 1);
    EXPECT_DOUBLE_EQ(t.asDouble(QStringLiteral("STHAR_SATISK")) * 100000, 10);
    // The net unit price is 100 × 0.9 × 0.95 = 85.5, which is 342 / 4.
    EXPECT_DOUBLE_EQ(t.asDouble(QStringLiteral("STHAR_NF")), 85.5);
    EXPECT_DOUBLE_EQ(t.asDouble(QStringLiteral("KAYIT_FIATI")), liste);
    EXPECT_NEAR(t.asDouble(QStringLiteral("CARI_FIATI")), liste * 1.1, 1e-9);
    EXPECT_EQ(t.asInt(QStringLiteral("STHAR_ODEGUN")), 60);
    EXPECT_EQ(t.asString(QStringLiteral("EKALAN1")), QStringLiteral("acil"));
    EXPECT_EQ(o.tdb.scalar(QStringLiteral("SELECT ACIK3 || '|' || ACIK14 FROM TBLFATUEK WHERE FKOD = '6' AND FATIRSNO = '%1'").arg(no)),
              QStringLiteral("N|NAKLİYE YAZILACAK"));
}

TEST(GomuluErp, WithoutConditionsTheDocumentCarriesNoConditionTerms)
{
    ErpOrtami o;
    auto s = o.kernel->SirketAc(o.bilgi());
    auto b = o.siparis(*s, QStringLiteral("A00000000000009"), o.kosulluCari());
    // Even though the customer has condition K1, a document without conditions saves an empty
    // condition code and 0 payment days.
    b->setKosulsuz(true);
    b->Kaydet();
    EXPECT_EQ(o.tdb.scalar(QStringLiteral("SELECT KOSULKODU || '|' || ODEMEGUNU FROM TBLSIPAMAS WHERE FATIRS_NO = 'A00000000000009'")),
              QStringLiteral("|0"));
    // the conditional accessor needs the condition steps
    EXPECT_EQ(hata([&] { b->KosulluKalem(0); }), QStringLiteral("Koşullar uygulanmadan koşullu kalem alınamaz"));
}

TEST(GomuluErp, NumbersGrowNeverRepeatAndSkipNumbersAlreadyUsed)
{
    ErpOrtami o;
    auto s = o.kernel->SirketAc(o.bilgi());
    // The lower-case series "a" is accepted and numbered as A.
    auto yeni = [&] { return o.kernel->YeniBelge(*s, erp::BelgeTipi::Siparis)->SonrakiNumara(QStringLiteral("a")); };
    EXPECT_EQ(yeni(), QStringLiteral("A00000000000001"));
    // Every call uses up a number even though nothing is saved, so the second call already gives
    // 2.
    EXPECT_EQ(yeni(), QStringLiteral("A00000000000002"));
    // a number typed by hand and saved is never handed out again
    o.siparis(*s, QStringLiteral("A00000000000040"), o.kosulluCari())->Kaydet();
    // The hand-typed A00000000000040 was saved, so the counter continues after it.
    EXPECT_EQ(yeni(), QStringLiteral("A00000000000041"));
    // series are counted apart; a second session sees the same counter
    EXPECT_EQ(o.kernel->YeniBelge(*s, erp::BelgeTipi::Siparis)->SonrakiNumara(QStringLiteral("B")), QStringLiteral("B00000000000001"));
    auto ikinci = o.tdb.openSession();
    auto k2 = erp::GomuluKernel(*ikinci);
    auto s2 = k2->SirketAc(o.bilgi());
    // A second session with its own kernel, built without a printer callback, continues at 42. The
    // counter lives in the database, not in the kernel.
    EXPECT_EQ(k2->YeniBelge(*s2, erp::BelgeTipi::Siparis)->SonrakiNumara(QStringLiteral("A")), QStringLiteral("A00000000000042"));
    // a rolled-back transfer gives its number back
    o.oturum->beginTransaction();
    EXPECT_EQ(yeni(), QStringLiteral("A00000000000043"));
    o.oturum->rollback();
    // The number taken inside the rolled-back transaction is handed out again.
    EXPECT_EQ(yeni(), QStringLiteral("A00000000000043"));
    EXPECT_EQ(hata([&] { o.kernel->YeniBelge(*s, erp::BelgeTipi::Siparis)->SonrakiNumara(QStringLiteral("AB")); }),
              QStringLiteral("Seri tek harf olmalı: 'AB'"));
}

TEST(GomuluErp, SaveWritesAllOrNothing)
{
    ErpOrtami o;
    auto s = o.kernel->SirketAc(o.bilgi());
    const QString cari = o.kosulluCari();
    struct Durum {
        const char* ad;
        std::function<void(erp::IBelge&)> boz;
        QString beklenen;
    };
    // Each case breaks a valid order in one way. Messages are matched by prefix, since some carry
    // more text.
    const std::vector<Durum> durumlar = {
        {"stock check on a line beyond the balance",
         [](erp::IBelge& b) { b.setStokKontrolu(true); b.Kalem(1).setMiktar(1e9); }, QStringLiteral("Yetersiz stok")},
        {"quantity zero", [](erp::IBelge& b) { b.Kalem(1).setMiktar(0); }, QStringLiteral("Miktar sıfırdan büyük olmalı")},
        {"short number", [](erp::IBelge& b) { b.Baslik().setBelgeNo(QStringLiteral("A123")); },
         QStringLiteral("Belge numarası 15 karakter olmalı")},
        {"unknown customer", [](erp::IBelge& b) { b.Baslik().setCariKodu(QStringLiteral("YOK99")); },
         QStringLiteral("Cari kart bulunamadı: YOK99")},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The same number serves every case. It stays usable only because each failed save leaves
        // no header and no line rows.
        auto b = o.siparis(*s, QStringLiteral("A00000000000007"), cari);
        d.boz(*b);
        // The second Kaydet call only builds the failure message shown when the prefix does not
        // match.
        EXPECT_TRUE(hata([&] { b->Kaydet(); }).startsWith(d.beklenen)) << hata([&] { b->Kaydet(); }).toStdString();
        EXPECT_EQ(o.belgeSayisi(QStringLiteral("A00000000000007")), 0);
        EXPECT_EQ(o.satirSayisi(QStringLiteral("A00000000000007")), 0);
    }
    // a stock code without a card is refused at once
    auto b = o.kernel->YeniBelge(*s, erp::BelgeTipi::Siparis);
    // YeniKalem checks the stock card at once, before any save.
    EXPECT_EQ(hata([&] { b->YeniKalem(QStringLiteral("YOK-KOD")); }), QStringLiteral("Stok kartı bulunamadı: YOK-KOD"));
    // a number already saved is refused and the first document stays whole
    o.siparis(*s, QStringLiteral("A00000000000008"), cari)->Kaydet();
    EXPECT_EQ(hata([&] { o.siparis(*s, QStringLiteral("A00000000000008"), cari)->Kaydet(); }),
              QStringLiteral("Belge numarası daha önce kullanılmış: A00000000000008"));
    // The refused duplicate leaves the first document's two lines in place.
    EXPECT_EQ(o.satirSayisi(QStringLiteral("A00000000000008")), 2);
}

TEST(GomuluErp, SavedDocumentBelongsToTheCallersTransactionAndCanBeUndone)
{
    ErpOrtami o;
    auto s = o.kernel->SirketAc(o.bilgi());
    // The kernel joins the caller's transaction, so the caller's rollback also removes the saved
    // header and lines.
    EXPECT_TRUE(o.kernel->IslemeKatilir());
    o.oturum->beginTransaction();
    o.siparis(*s, QStringLiteral("A00000000000011"), o.kosulluCari())->Kaydet();
    o.oturum->rollback();
    EXPECT_EQ(o.belgeSayisi(QStringLiteral("A00000000000011")), 0);
    EXPECT_EQ(o.satirSayisi(QStringLiteral("A00000000000011")), 0);

    auto b = o.siparis(*s, QStringLiteral("A00000000000012"), o.kosulluCari());
    b->Kaydet();
    EXPECT_EQ(o.belgeSayisi(QStringLiteral("A00000000000012")), 1);
    // KaydiGeriAl removes the header, the lines and the TBLFATUEK row of the saved document.
    b->KaydiGeriAl();
    EXPECT_EQ(o.belgeSayisi(QStringLiteral("A00000000000012")), 0);
    EXPECT_EQ(o.satirSayisi(QStringLiteral("A00000000000012")), 0);
    EXPECT_EQ(o.tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLFATUEK WHERE FKOD = '6' AND FATIRSNO = 'A00000000000012'")), QStringLiteral("0"));
}

TEST(GomuluErp, DispatchNoteGoesToInvoiceTablesAndMovesStock)
{
    ErpOrtami o;
    auto s = o.kernel->SirketAc(o.bilgi());
    const QString kod = o.stok(0);
    const double once = o.tdb.scalar(QStringLiteral("SELECT DEPO1 FROM QOR_VW_STOKBAKIYE WHERE STOK_KODU = '%1'").arg(kod)).toDouble();
    auto b = o.kernel->YeniBelge(*s, erp::BelgeTipi::Irsaliye);
    const QString no = b->SonrakiNumara(QStringLiteral("I"));
    b->setStokKontrolu(false);
    b->Baslik().setBelgeNo(no);
    b->Baslik().setCariKodu(o.kosulluCari());
    b->Baslik().setTarih(QDate(2026, 12, 1));
    b->YeniKalem(kod).setMiktar(2);
    b->Kaydet();
    // A dispatch note goes to TBLFATUIRS with FTIRSIP 3. It writes a stock movement with
    // STHAR_GCKOD 'C' that lowers the DEPO1 balance by the quantity of 2.
    EXPECT_EQ(o.tdb.scalar(QStringLiteral("SELECT FTIRSIP FROM TBLFATUIRS WHERE FATIRS_NO = '%1'").arg(no)), QStringLiteral("3"));
    EXPECT_EQ(o.tdb.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR WHERE FISNO = '%1' AND STHAR_GCKOD = 'C'").arg(no)),
              QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(o.tdb.scalar(QStringLiteral("SELECT DEPO1 FROM QOR_VW_STOKBAKIYE WHERE STOK_KODU = '%1'").arg(kod)).toDouble(),
                     once - 2);
}

TEST(GomuluErp, KernelAndCompanyRefuseWhatTheErpDoesNotKnow)
{
    ErpOrtami o;
    struct Durum {
        const char* ad;
        std::function<void(erp::SirketBilgisi&)> degistir;
        QString beklenen;
    };
    const std::vector<Durum> durumlar = {
        {"unknown company", [](erp::SirketBilgisi& b) { b.sirket = QStringLiteral("YOK"); }, QStringLiteral("Şirket bulunamadı: 'YOK'")},
        {"wrong password", [](erp::SirketBilgisi& b) { b.erpSifre = QStringLiteral("x"); },
         QStringLiteral("Netsis kullanıcı adı veya şifresi hatalı: 'NETSISOF1'")},
        {"no user", [](erp::SirketBilgisi& b) { b.erpKullanici.clear(); b.erpSifre.clear(); },
         QStringLiteral("Netsis kullanıcı adı veya şifresi hatalı: ''")},
        {"unknown branch", [](erp::SirketBilgisi& b) { b.subeKodu = 9; }, QStringLiteral("Şube tanımlı değil: 9")},
    };
    // Each case changes one field of a valid SirketBilgisi, and SirketAc must fail with exactly
    // this message.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        erp::SirketBilgisi b = o.bilgi();
        d.degistir(b);
        EXPECT_EQ(hata([&] { o.kernel->SirketAc(b); }), d.beklenen);
    }
    auto s = o.kernel->SirketAc(o.bilgi());
    // Once closed, the company refuses new documents.
    s->Kapat();
    EXPECT_EQ(hata([&] { o.kernel->YeniBelge(*s, erp::BelgeTipi::Siparis); }), QStringLiteral("Şirket kapalı"));

    // the ERP's parameters missing: the kernel does not start
    o.tdb.exec(QStringLiteral("DELETE FROM TBLSFATUPRM"));
    EXPECT_EQ(hata([&] { erp::GomuluKernel(*o.oturum); }), QStringLiteral("ERP parametreleri bulunamadı (TBLSFATUPRM)"));
    EXPECT_EQ(hata([&] { erp::YeniKernel({o.oturum.get(), {}}); }), QStringLiteral("ERP parametreleri bulunamadı (TBLSFATUPRM)"));
}

TEST(GomuluErp, QueryReadsFieldsByNameAndPrinterHandsOverTheSavedDocument)
{
    ErpOrtami o;
    auto s = o.kernel->SirketAc(o.bilgi());
    auto q = o.kernel->YeniSorgu(*s);
    q->Ac(QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =0"));
    EXPECT_EQ(q->Alan(QStringLiteral("C_YEDEK16")), QStringLiteral("E"));
    // Branch 7 has no parameter row: Bos is true and a known field reads as an empty QString. An
    // unknown field name still throws, even on the empty result.
    q->Ac(QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =7"));
    EXPECT_TRUE(q->Bos());
    EXPECT_EQ(q->Alan(QStringLiteral("C_YEDEK16")), QString());
    EXPECT_EQ(hata([&] { q->Alan(QStringLiteral("YOK")); }), QStringLiteral("Alan bulunamadı: YOK"));

    const QString cari = o.kosulluCari();
    auto b = o.siparis(*s, QStringLiteral("A00000000000021"), cari);
    b->Baslik().setEkAciklama(8, QStringLiteral("not"));
    b->Kaydet();
    // The printer passes the saved document to the fixture's callback, which collects it in
    // basilan.
    auto y = o.kernel->YeniYazici(*s);
    y->Yazdir(erp::BelgeTipi::Siparis, cari, QStringLiteral("A00000000000021"));
    ASSERT_EQ(o.basilan.size(), 1u);
    const erp::BelgeDokumu& d = o.basilan.front();
    EXPECT_EQ(d.belgeNo, QStringLiteral("A00000000000021"));
    EXPECT_FALSE(d.cariIsim.isEmpty());
    ASSERT_EQ(d.satirlar.size(), 2u);
    // The second line is stok(1) with the quantity 3 that siparis gives it, and the only extra
    // description set is "not".
    EXPECT_EQ(d.satirlar[1].miktar, 3);
    EXPECT_FALSE(d.satirlar[0].stokAdi.isEmpty());
    EXPECT_EQ(d.ekAciklamalar, QStringList{QStringLiteral("not")});
    EXPECT_GT(d.genelToplam, 0);
    EXPECT_EQ(hata([&] { y->Yazdir(erp::BelgeTipi::Siparis, QStringLiteral("BASKA"), QStringLiteral("A00000000000021")); }),
              QStringLiteral("Belge A00000000000021 bu cariye ait değil: BASKA"));
    EXPECT_EQ(hata([&] { y->Yazdir(erp::BelgeTipi::Siparis, cari, QStringLiteral("A00000000000099")); }),
              QStringLiteral("Belge bulunamadı: A00000000000099"));
    // k2 is built without a printer callback, so its printer refuses to print.
    auto k2 = erp::GomuluKernel(*o.oturum);
    auto s2 = k2->SirketAc(o.bilgi());
    EXPECT_EQ(hata([&] { k2->YeniYazici(*s2)->Yazdir(erp::BelgeTipi::Siparis, cari, QStringLiteral("A00000000000021")); }),
              QStringLiteral("Yazıcı tanımlı değil"));
}

} // namespace
