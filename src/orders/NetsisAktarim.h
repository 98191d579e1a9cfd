#pragma once
// Transfer of B2B orders into the ERP as order documents: the bulk transfer of the approval queue
// and the pieces the order detail window's single transfer is built from.
//
// The approval queue calls one function with the selected rows and its hooks:
//
//   orders::SiparisOnayHedefi h;
//   h.zamanlayiciDurdur = [&] { tmrSiparisOnay->stop(); };
//   h.zamanlayiciBaslat = [&] { tmrSiparisOnayTimer(); tmrSiparisOnay->start(); };
//   h.bekleme = [&](bool goster) { frmPreloader->setVisible(goster); };
//   orders::mmNetsisAktarClick(ctx, *ctx.DataListeModul()->dbSirket, seciliSatirlar, h);
//
// Errors the Part sends to the program's error handler leave these functions as exceptions
// (AktarimHatasi, or the database's own); every other outcome is shown here.
#include "erp/Erp.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class AppContext;

namespace db {
class RowSet;
class Session;
}

namespace orders {

// "Netsis Uyari Mesajı: ..." and the other wrapped transfer failures.
class AktarimHatasi : public std::runtime_error {
public:
    explicit AktarimHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()), mesaj_(mesaj) {}
    const QString& mesaj() const { return mesaj_; }

private:
    QString mesaj_;
};

// ---- the ERP run's pieces ---------------------------------------------------------------------

// Starts the ERP; on failure shows "NetopenX ayarları bulunamıyor..." + the ERP's text and returns null.
std::unique_ptr<erp::IKernel> KernelCreate(AppContext& ctx, db::Session& oturum, const erp::BelgeBaskisi& baski);
// Opens the company for the branch; on failure shows "Netsis Hata : " + text and returns null (the
// next ERP call then fails).
std::unique_ptr<erp::ISirket> SirketCreate(AppContext& ctx, erp::IKernel& kernel, int subeKodu);
void SirketClose(std::unique_ptr<erp::ISirket>& sirket);
void KernelClose(std::unique_ptr<erp::IKernel>& kernel);

// The next order number of the series; failure: ErpHatasi "Numara Alınamadı. Hata mesaji: ...".
QString GetFaturaNo(erp::IKernel& kernel, erp::ISirket* sirket, const QString& seri);
// Price conditions in force for the branch (the ERP's branch parameter C_YEDEK16 is "E").
bool KosulKontrol(erp::IKernel& kernel, erp::ISirket* sirket, int subeKodu);
// The stock code up to its first "_K".
QString ReelCode(const QString& stokKodu);
// Prints the order through the ERP; a failure only shows "Hata: " + text.
void SiparisBas(AppContext& ctx, erp::IKernel& kernel, erp::ISirket* sirket, const QString& cariKodu,
                const QString& belgeNo);

// The order document of one order whose header (qrySiparis) and lines (qrySiparisDetay) are read,
// saved under belgeNo with the transfer date; then the order row is marked transferred. Returns the
// saved number. Any failure: AktarimHatasi "Netsis Uyari Mesajı: ...". `belge` receives the
// document (its header's number is what the detail window shows after a failure).
QString SiparisBelgesiYaz(AppContext& ctx, db::Session& oturum, erp::IKernel& kernel, erp::ISirket* sirket,
                          const db::RowSet& baslik, const db::RowSet& satirlar, bool kosulVar, const QString& belgeNo,
                          const QDate& tarih, const QString& yanit, std::unique_ptr<erp::IBelge>& belge);

// Takes the order for this transaction when it is still open (onaylanmis "H"): the open check and
// the later mark cannot be split by a second transfer of the same order.
bool SiparisAcikMiAl(db::Session& oturum, int siparisNo);

// Marks a failed order "X" with the error text, so the queue shows it and "Tekrar Dene" can put it back.
void SiparisHataIsaretle(db::Session& oturum, int siparisNo, const QString& hata);

// The report module's rendering of an ERP document: a PDF in the installation's "Belgeler" folder and,
// where a display and a printer exist, the print dialog.
erp::BelgeBaskisi ErpBelgeBaskisi(AppContext& ctx);
// Where the PDF of a printed document goes.
QString ErpBelgeDosyasi(AppContext& ctx, erp::BelgeTipi tipi, const QString& belgeNo);

// ---- bulk transfer ------------------------------------------------------------------------------

struct SeciliSiparis {
    int siparisNo = 0;
    QString kilitli; // the queue row's lock value; only "H" is transferred
};

struct SiparisOnayHedefi {
    std::function<void()> zamanlayiciDurdur;    // stop tmrSiparisOnay
    std::function<void()> zamanlayiciBaslat;    // run its handler once (reload) and start it
    std::function<void(bool)> bekleme;          // show / hide the wait window
    std::function<bool(int, int)> ilerleme;     // (done, count) after each order; false stops the run
    erp::BelgeBaskisi baski;                    // empty: ErpBelgeBaskisi(ctx)
};

struct TopluAktarimSonucu {
    int aktarilan = 0;
    int atlanan = 0;
    QStringList belgeNolari;
};

// "Netsis'e Aktar ve Yazdır" on the approval queue: every selected open, unlocked order becomes an
// ERP order document and is printed. A failing order is rolled back (no document), marked "X" with
// its error and the error is raised after the wait window is hidden and the timer restarted; the
// orders before it stay transferred, the ones after it are not touched.
TopluAktarimSonucu mmNetsisAktarClick(AppContext& ctx, db::Session& oturum, const QList<SeciliSiparis>& secili,
                                      const SiparisOnayHedefi& hedef);

} // namespace orders
