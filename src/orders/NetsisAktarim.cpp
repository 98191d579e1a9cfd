/*
 * Transfers selected orders into the ERP as order documents, one at a time. mmNetsisAktarClick
 * drives the run. For each unlocked selection it reads the order and claims it inside a
 * transaction with SiparisAcikMiAl. It then opens a kernel and a company, takes the next number
 * and the condition setting, and has SiparisBelgesiYaz build, save and mark the document. A
 * failure rolls back, undoes a saved document when the kernel works outside the transaction,
 * records the error on the order and ends the whole run by rethrowing. On success it prints the
 * document and reports progress.
 */
#include "orders/NetsisAktarim.h"

#include "core/AppContext.h"
#include "core/sql/Erp.h"
#include "core/sql/Orders.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Session.h"

namespace orders {

namespace {

// Checks the known exception types in turn for their own message; any other exception falls back
// to what(), read as UTF-8.
QString hataMetni(const std::exception& e)
{
    if (auto* h = dynamic_cast<const erp::ErpHatasi*>(&e))
        return h->mesaj();
    if (auto* d = dynamic_cast<const db::DbError*>(&e))
        return d->message();
    if (auto* a = dynamic_cast<const AktarimHatasi*>(&e))
        return a->mesaj();
    return QString::fromUtf8(e.what());
}

// A failed SirketCreate leaves a null company; this turns it into an ErpHatasi at first use,
// inside the callers' try blocks.
erp::ISirket& sirketVar(erp::ISirket* s)
{
    if (!s)
        throw erp::ErpHatasi(QStringLiteral("Şirket açılamadı"));
    return *s;
}

// Runs `fn` when the scope ends, however it ends.
template <class F>
struct Sonunda {
    F fn;
    ~Sonunda() { fn(); }
};
template <class F>
Sonunda(F) -> Sonunda<F>;

} // namespace

// Returns null after an attention message when the kernel cannot be made; mmNetsisAktarClick then
// ends the run.
std::unique_ptr<erp::IKernel> KernelCreate(AppContext& ctx, db::Session& oturum, const erp::BelgeBaskisi& baski)
{
    try {
        return erp::YeniKernel({&oturum, baski});
    } catch (const erp::ErpHatasi& e) {
        ctx.MesajGoster(QStringLiteral("NetopenX ayarları bulunamıyor...") + e.mesaj(), util::mtDikkat);
        return nullptr;
    }
}

std::unique_ptr<erp::ISirket> SirketCreate(AppContext& ctx, erp::IKernel& kernel, int subeKodu)
{
    // Company login from the configured transfer company, the program user's ERP credentials and
    // the order's branch code.
    const erp::SirketBilgisi b{0,
                               ctx.Properties().AktarimSirketi,
                               QStringLiteral("YMZBXNTY"),
                               QString(),
                               ctx.ProgramUser().TicarisetUser,
                               ctx.ProgramUser().TicarisetPassword,
                               subeKodu};
    try {
        return kernel.SirketAc(b);
    } catch (const erp::ErpHatasi& e) {
        ctx.MesajGoster(QStringLiteral("Netsis Hata : ") + e.mesaj(), util::mtDikkat);
        return nullptr;
    }
}

// Closes before releasing; for a null company only the reset happens.
void SirketClose(std::unique_ptr<erp::ISirket>& sirket)
{
    if (sirket)
        sirket->Kapat();
    sirket.reset();
}

// Exceptions from the kernel's destruction are swallowed, so the cleanup after a failure still
// reaches its rethrow.
void KernelClose(std::unique_ptr<erp::IKernel>& kernel)
{
    try {
        kernel.reset();
    } catch (...) {
    }
}

// The next number of the given series for an order document; a failure is raised again with the
// ERP's message inside.
QString GetFaturaNo(erp::IKernel& kernel, erp::ISirket* sirket, const QString& seri)
{
    try {
        return kernel.YeniBelge(sirketVar(sirket), erp::BelgeTipi::Siparis)->SonrakiNumara(seri);
    } catch (const erp::ErpHatasi& e) {
        throw erp::ErpHatasi(QStringLiteral("Numara Alınamadı. Hata mesaji: %1").arg(e.mesaj()));
    }
}

// Conditions apply only when C_YEDEK16 is exactly "E"; any other value, empty included, gives
// false.
bool KosulKontrol(erp::IKernel& kernel, erp::ISirket* sirket, int subeKodu)
{
    auto q = kernel.YeniSorgu(sirketVar(sirket));
    q->Ac(sql::erp::kosulKontrol(subeKodu));
    return q->Alan(QStringLiteral("C_YEDEK16")) == QLatin1String("E");
}

// Cuts the stock code at its first "_K": "ABC_K2" gives "ABC", and a code without it stays as it
// is.
QString ReelCode(const QString& stokKodu)
{
    const int i = stokKodu.indexOf(QLatin1String("_K"));
    return i < 0 ? stokKodu : stokKodu.left(i);
}

// A print failure is shown but not raised, so the committed transfer stands and the run goes on.
void SiparisBas(AppContext& ctx, erp::IKernel& kernel, erp::ISirket* sirket, const QString& cariKodu,
                const QString& belgeNo)
{
    try {
        kernel.YeniYazici(sirketVar(sirket))->Yazdir(erp::BelgeTipi::Siparis, cariKodu, belgeNo);
    } catch (const std::exception& e) {
        ctx.MesajGoster(QStringLiteral("Hata: ") + hataMetni(e), util::mtDikkat);
    }
}

// The document is handed out through `belge` as soon as it is created, so a caller that catches
// the error can still undo a saved record.
QString SiparisBelgesiYaz(AppContext& ctx, db::Session& oturum, erp::IKernel& kernel, erp::ISirket* sirket,
                          const db::RowSet& baslikRs, const db::RowSet& satirlar, bool kosulVar, const QString& belgeNo,
                          const QDate& tarih, const QString& yanit, std::unique_ptr<erp::IBelge>& belge)
{
    const TProperties& p = ctx.Properties();
    auto alan = [&](const char* ad) { return baslikRs.value(0, QString::fromLatin1(ad)); };
    try {
        // Conditional pricing needs both the branch setting and the order's own ISKOSUL flag.
        const bool kosullu = kosulVar && db::RowSet::toBool(alan("ISKOSUL"));
        belge = kernel.YeniBelge(sirketVar(sirket), erp::BelgeTipi::Siparis);
        belge->setStokKontrolu(false);
        erp::IBelgeBaslik& h = belge->Baslik();
        const QString cari = alan("kayit_carikodu").toString();
        const QString kartPlasiyer = alan("kart_plasiyer_kodu").toString();
        h.setBelgeNo(belgeNo);
        h.setCariKodu(cari);
        h.setTarih(tarih);
        h.setFiyatTarihi(tarih);
        h.setKurTarihi(tarih);
        h.setTeslimTarihi(tarih);
        h.setVadeBazTarihi(tarih);
        h.setKdvDahil(p.KdvDahil);
        if (kosullu) {
            belge->KosulHazirla();
            belge->KosulUygula();
        } else {
            belge->setKosulsuz(true);
            h.setPlasiyerKodu(kartPlasiyer);
        }
        h.setPlasiyerKodu(kartPlasiyer);
        h.setSiparisReferansi(QString::number(alan("siparis_no").toLongLong()));
        h.setEkAciklama(3, alan("SEVKTIPI").toString());
        h.setEkAciklama(4, alan("SEVKFIRMA").toString());
        // The note is spread over extra texts 8 to 10 in 100-character pieces. A 250-character
        // note gives 100, 100 and 50, and anything past 300 characters is dropped.
        const QString not_ = alan("siparis_not").toString();
        h.setEkAciklama(8, not_.mid(0, 100));
        h.setEkAciklama(9, not_.mid(100, 100));
        h.setEkAciklama(10, not_.mid(200, 100));
        // Extra text 11 holds plasiyer_kodu when plasiyermi is "E", otherwise the customer code.
        h.setEkAciklama(11, alan("plasiyermi").toString() == QLatin1String("E") ? alan("plasiyer_kodu").toString() : cari);
        if (db::RowSet::toBool(alan("ISNAKLIYE"))) {
            h.setEkAciklama(14, QStringLiteral("NAKLİYE YAZILACAK"));
            h.setNakliyeTutari(alan("NAKLIYE_TUTAR").toDouble());
        }
        if (p.FCompanyBr == QLatin1String("tunemra"))
            h.setIsaret(QStringLiteral("E"));
        if (p.ProjeAktif)
            h.setProjeKodu(p.ProjeKodu);

        const double carpan = alan("CARICARPAN").toDouble();
        for (int i = 0; i < satirlar.rowCount(); ++i) {
            auto s = [&](const char* ad) { return satirlar.value(i, QString::fromLatin1(ad)); };
            // Each line is added by its cut-down code and then fetched by the same index i, so
            // document lines follow the rowset's order.
            belge->YeniKalem(ReelCode(s("STOK_KODU").toString())).setMiktar(s("MIKTAR").toDouble());
            erp::IFatKalem& k = kosullu ? belge->KosulluKalem(i) : belge->Kalem(i);
            k.setDepoKodu(s("DEPO_KODU").toInt());
            const double a = k.DegerA();
            k.setDegerA(a);
            k.setDegerB(a);
            // DegerC is scaled by CARICARPAN: a multiplier of 1.2 turns 10 into 12, and a null
            // multiplier reads as 0.
            k.setDegerC(k.DegerC() * carpan);
            k.setKdvOrani(s("KDV_ORANI").toDouble());
            static const char* const isk[] = {"isk1", "isk2", "isk3", "isk4", "isk5", "isk6"};
            // Discount columns isk1 to isk6 go to discount slots 1 to 6.
            for (int n = 0; n < 6; ++n)
                k.setIskonto(n + 1, s(isk[n]).toDouble());
            k.setBrutFiyat(s("brutfiyat").toDouble());
            if (kosullu) {
                k.setOdemeGunu(k.OdemeGunu());
                k.setVadeTarihi(k.VadeTarihi());
            }
            k.setAciklama(s("sp_not").toString());
            if (p.ProjeAktif)
                k.setProjeKodu(p.ProjeKodu);
        }
        belge->Kaydet();

        // The number is read back from the saved header; it goes into the order's mark and the
        // caller's list.
        const QString kayitNo = belge->Baslik().BelgeNo();
        db::Query m(oturum, QString::fromUtf8(sql::orders::qrySiparisUpdate));
        m.bind(QStringLiteral("siparis_yanit"), yanit);
        m.bind(QStringLiteral("onaylanmis"), QStringLiteral("E"));
        m.bind(QStringLiteral("aktaran"), ctx.ProgramUser().KullaniciKodu);
        m.bind(QStringLiteral("entegre"), QStringLiteral("E"));
        m.bind(QStringLiteral("entegre_no"), kayitNo);
        // Marks the order approved and transferred with the new number, on the same session and so
        // inside the caller's transaction.
        m.bind(QStringLiteral("siparis_no"), alan("siparis_no").toInt());
        m.execute();
        return kayitNo;
    } catch (const std::exception& e) {
        // Every failure, ERP or database, leaves as an AktarimHatasi with this prefix, which
        // mmNetsisAktarClick passes on unchanged.
        throw AktarimHatasi(QStringLiteral("Netsis Uyari Mesajı: %1").arg(hataMetni(e)));
    }
}

bool SiparisAcikMiAl(db::Session& oturum, int siparisNo)
{
    db::Query q(oturum, QString::fromUtf8(sql::orders::SiparisAcikMiAl));
    q.bind(QStringLiteral("siparis_no"), siparisNo);
    // True when the update hits a row, meaning this run took the order; zero rows makes the caller
    // skip it.
    return q.execute() > 0;
}

void SiparisHataIsaretle(db::Session& oturum, int siparisNo, const QString& hata)
{
    db::Query q(oturum, QString::fromUtf8(sql::orders::SiparisHataIsaretle));
    q.bind(QStringLiteral("HATAACK"), hata);
    q.bind(QStringLiteral("siparis_no"), siparisNo);
    q.execute();
}

TopluAktarimSonucu mmNetsisAktarClick(AppContext& ctx, db::Session& oturum, const QList<SeciliSiparis>& secili,
                                      const SiparisOnayHedefi& hedef)
{
    TopluAktarimSonucu sonuc;
    if (hedef.zamanlayiciDurdur)
        hedef.zamanlayiciDurdur();
    if (secili.isEmpty()) {
        ctx.MesajGoster(QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."), util::mtDikkat);
        return sonuc;
    }
    if (!ctx.SorguGoster(QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz")))
        return sonuc;

    // An empty print setup in the target falls back to the installation's.
    const erp::BelgeBaskisi baski = hedef.baski ? hedef.baski : ErpBelgeBaskisi(ctx);
    if (hedef.bekleme)
        hedef.bekleme(true);
    // However the run ends: the wait window goes and the queue's timer runs again.
    Sonunda bitis{[&] {
        if (hedef.bekleme)
            hedef.bekleme(false);
        if (hedef.zamanlayiciBaslat)
            hedef.zamanlayiciBaslat();
    }};

    int sira = 0;
    for (const SeciliSiparis& sec : secili) {
        ++sira;
        // Only selections marked "H" are transferred; others count as skipped.
        if (sec.kilitli != QLatin1String("H")) {
            ++sonuc.atlanan;
            continue;
        }
        db::Query qb(oturum, QString::fromUtf8(sql::orders::qrySiparis));
        qb.bind(QStringLiteral("siparis_no"), sec.siparisNo);
        const db::RowSet baslik = qb.open();
        db::Query ql(oturum, QString::fromUtf8(sql::orders::qrySiparisDetay));
        ql.bind(QStringLiteral("siparis_no"), sec.siparisNo);
        const db::RowSet satirlar = ql.open();
        // Both queries run before the check; a missing header skips the order.
        if (baslik.isEmpty()) {
            ++sonuc.atlanan;
            continue;
        }

        // One transaction per order: the open check takes the order, the document and the mark
        // are committed together or not at all.
        const bool kendiIslemi = !oturum.inTransaction();
        oturum.beginTransaction();
        if (!SiparisAcikMiAl(oturum, sec.siparisNo)) {
            if (kendiIslemi)
                oturum.rollback();
            ++sonuc.atlanan;
            continue;
        }
        // A kernel and a company are opened for each order and closed after it.
        auto kernel = KernelCreate(ctx, oturum, baski);
        if (!kernel) {
            if (kendiIslemi)
                oturum.rollback();
            // Without a kernel the run ends with the counts so far; the guard still closes the
            // wait window and restarts the timer.
            return sonuc;
        }
        auto sirket = SirketCreate(ctx, *kernel, baslik.value(0, QStringLiteral("SUBE_KODU")).toInt());
        std::unique_ptr<erp::IBelge> belge;
        QString kayitNo;
        try {
            try {
                const QString no = GetFaturaNo(*kernel, sirket.get(), ctx.Properties().SeriNo);
                const bool kosul = KosulKontrol(*kernel, sirket.get(), baslik.value(0, QStringLiteral("SUBE_KODU")).toInt());
                // Documents take the application clock's current day and an empty reply text.
                kayitNo = SiparisBelgesiYaz(ctx, oturum, *kernel, sirket.get(), baslik, satirlar, kosul, no,
                                            ctx.clock().now().date(), QString(), belge);
            } catch (const AktarimHatasi&) {
                // Already wrapped, so it is passed on without adding the prefix twice.
                throw;
            } catch (const std::exception& e) {
                throw AktarimHatasi(QStringLiteral("Netsis Uyari Mesajı: %1").arg(hataMetni(e)));
            }
            if (kendiIslemi)
                oturum.commit();
        } catch (const AktarimHatasi& e) {
            if (kendiIslemi)
                oturum.rollback();
            // When the kernel does not take part in the session's transaction, the saved document
            // survives the rollback and is undone here; a failing undo is ignored.
            if (belge && !kernel->IslemeKatilir())
                try {
                    belge->KaydiGeriAl();
                } catch (...) {
                }
            try {
                // Written after the rollback so the error text is kept; a failing mark does not
                // hide the original error.
                SiparisHataIsaretle(oturum, sec.siparisNo, e.mesaj());
            } catch (...) {
            }
            SirketClose(sirket);
            KernelClose(kernel);
            // The first failure stops the run: later selections are not tried, and the caller gets
            // the error instead of the counts.
            throw;
        }
        SiparisBas(ctx, *kernel, sirket.get(), baslik.value(0, QStringLiteral("cari_kodu")).toString(), kayitNo);
        SirketClose(sirket);
        KernelClose(kernel);
        ++sonuc.aktarilan;
        sonuc.belgeNolari << kayitNo;
        // The progress callback gets the position in the selection, skipped ones included, and the
        // total; returning false stops after this order.
        if (hedef.ilerleme && !hedef.ilerleme(sira, int(secili.size())))
            break;
    }
    return sonuc;
}

} // namespace orders
