#pragma once
// The ERP automation interface the order transfer, merging and closing drive: kernel, company,
// document (order or dispatch note) with its header and lines, query and printer. One run creates
// a kernel and a company, uses them on the main thread and closes both; nothing survives the run.
//
//   auto kernel = erp::YeniKernel(ayarlar);                 // throws ErpHatasi: the ERP cannot start
//   auto sirket = kernel->SirketAc(bilgi);                  // throws ErpHatasi: company not opened
//   auto belge = kernel->YeniBelge(*sirket, erp::BelgeTipi::Siparis);
//   QString no = belge->SonrakiNumara("A");
//   belge->Baslik().setBelgeNo(no); ...; belge->YeniKalem("ABC").setMiktar(2); ...; belge->Kaydet();
//   sirket->Kapat();
//
// Every operation reports failure as ErpHatasi carrying the ERP's own message. Two implementations
// sit behind it: the embedded ERP over the reference database's ERP tables (GomuluErp.h) and, on
// Windows, the vendor's automation library (mapping in ERP.md). See ERP.md for what each value means.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace db {
class Session;
}

namespace erp {

class ErpHatasi : public std::runtime_error {
public:
    explicit ErpHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()), mesaj_(mesaj) {}
    const QString& mesaj() const { return mesaj_; }

private:
    QString mesaj_;
};

// Document kinds as the automation library numbers them.
enum class BelgeTipi : int { Irsaliye = 2, Siparis = 7 };

// What opening a company takes, in the library's order.
struct SirketBilgisi {
    int vtTipi = 0;          // database type: 0 SQL Server
    QString sirket;          // company database name (AktarimSirketi)
    QString vtKullanici;     // database user
    QString vtSifre;         // database password
    QString erpKullanici;    // the logged-in user's ERP user name
    QString erpSifre;        // and password (plain; the library wants it so)
    int subeKodu = 0;        // branch
};

class ISirket {
public:
    virtual ~ISirket() = default;
    virtual int SubeKodu() const = 0;
    // Closes the company; using it afterwards fails.
    virtual void Kapat() = 0;
};

// One line of a document. The ERP fills the stock's values when the line is created; the caller
// sets what the order says and may read and write the three price values and the payment terms.
class IFatKalem {
public:
    virtual ~IFatKalem() = default;
    virtual QString StokKodu() const = 0;
    virtual void setMiktar(double miktar) = 0;
    virtual double Miktar() const = 0;
    virtual void setDepoKodu(int depo) = 0;
    virtual void setKdvOrani(double oran) = 0;
    virtual void setIskonto(int sira, double oran) = 0; // sira 1..6
    virtual void setBrutFiyat(double fiyat) = 0;
    virtual void setAciklama(const QString& not_) = 0;
    virtual void setProjeKodu(const QString& kod) = 0;
    // Values A, B and C (ERP.md): list price, its copy kept with the line, customer price.
    virtual double DegerA() const = 0;
    virtual void setDegerA(double v) = 0;
    virtual double DegerB() const = 0;
    virtual void setDegerB(double v) = 0;
    virtual double DegerC() const = 0;
    virtual void setDegerC(double v) = 0;
    // Payment terms of the line (filled by the conditions in conditional mode).
    virtual int OdemeGunu() const = 0;
    virtual void setOdemeGunu(int gun) = 0;
    virtual QDate VadeTarihi() const = 0;
    virtual void setVadeTarihi(const QDate& tarih) = 0;
    // Net price as the order line carries it (otherwise gross less the discounts).
    virtual void setNetFiyat(double fiyat) = 0;
    // A dispatch-note line delivering an order line: the order's number and its line number. Saving
    // adds the quantity to that line's delivered quantity (ERP.md).
    virtual void setSiparisBaglantisi(const QString& siparisNo, int siparisSira) = 0;
};

class IBelgeBaslik {
public:
    virtual ~IBelgeBaslik() = default;
    virtual void setBelgeNo(const QString& no) = 0;
    virtual QString BelgeNo() const = 0; // after Kaydet: the number the document was saved under
    virtual void setCariKodu(const QString& kod) = 0;
    // The five dates (ERP.md): document, price, exchange rate, delivery, payment base.
    virtual void setTarih(const QDate& d) = 0;
    virtual void setFiyatTarihi(const QDate& d) = 0;
    virtual void setKurTarihi(const QDate& d) = 0;
    virtual void setTeslimTarihi(const QDate& d) = 0;
    virtual void setVadeBazTarihi(const QDate& d) = 0;
    virtual void setKdvDahil(bool dahil) = 0;
    virtual void setPlasiyerKodu(const QString& kod) = 0;
    virtual void setSiparisReferansi(const QString& ref) = 0; // kept as the header's description
    virtual void setEkAciklama(int sira, const QString& metin) = 0; // sira 1..14 (ACIK1..ACIK14)
    virtual void setNakliyeTutari(double tutar) = 0;
    virtual void setIsaret(const QString& harf) = 0; // the one-letter mark
    virtual void setProjeKodu(const QString& kod) = 0;
};

class IBelge {
public:
    virtual ~IBelge() = default;
    virtual BelgeTipi Tipi() const = 0;
    // Reserves and returns the next free number of the series: the letter and 14 digits.
    virtual QString SonrakiNumara(const QString& seri) = 0;
    virtual IBelgeBaslik& Baslik() = 0;
    virtual IFatKalem& YeniKalem(const QString& stokKodu) = 0;
    virtual IFatKalem& Kalem(int index) = 0;        // 0-based
    virtual IFatKalem& KosulluKalem(int index) = 0; // the same line with the conditions' terms applied
    virtual int KalemSayisi() const = 0;
    // The two condition steps: the customer's condition code, then its payment terms.
    virtual void KosulHazirla() = 0;
    virtual void KosulUygula() = 0;
    // First flag: refuse lines the warehouse cannot cover (on by default).
    virtual void setStokKontrolu(bool acik) = 0;
    // Second flag: a document without conditions (no condition code, no condition terms).
    virtual void setKosulsuz(bool kosulsuz) = 0;
    // Writes the whole document or nothing.
    virtual void Kaydet() = 0;
    // Removes the saved document again (undo of a caller whose own work failed afterwards).
    virtual void KaydiGeriAl() = 0;
};

// Reads ERP data with the ERP's own SQL.
class ISorgu {
public:
    virtual ~ISorgu() = default;
    virtual void Ac(const QString& select) = 0;
    virtual bool Bos() const = 0;
    virtual QString Alan(const QString& ad) const = 0; // first row; "" when there is no row
    virtual void Calistir(const QString& komut) = 0;
};

class IYazici {
public:
    virtual ~IYazici() = default;
    virtual void Yazdir(BelgeTipi tipi, const QString& cariKodu, const QString& belgeNo) = 0;
};

class IKernel {
public:
    virtual ~IKernel() = default;
    virtual std::unique_ptr<ISirket> SirketAc(const SirketBilgisi& bilgi) = 0;
    virtual std::unique_ptr<IBelge> YeniBelge(ISirket& sirket, BelgeTipi tipi) = 0;
    virtual std::unique_ptr<ISorgu> YeniSorgu(ISirket& sirket) = 0;
    virtual std::unique_ptr<IYazici> YeniYazici(ISirket& sirket) = 0;
    // True when the ERP's writes belong to the caller's database transaction (the embedded ERP);
    // otherwise a caller that rolls back must call KaydiGeriAl on what it saved.
    virtual bool IslemeKatilir() const = 0;
};

// A saved document as the printer lays it out.
struct BelgeSatiri {
    int sira = 0;
    QString stokKodu, stokAdi, aciklama;
    double miktar = 0, brutFiyat = 0, netFiyat = 0, kdvOrani = 0, tutar = 0;
    double iskonto[6] = {0, 0, 0, 0, 0, 0};
};

struct BelgeDokumu {
    BelgeTipi tipi = BelgeTipi::Siparis;
    QString belgeNo, cariKodu, cariIsim, plasiyerKodu, referans;
    QDate tarih, teslimTarihi, vadeTarihi;
    int subeKodu = 0;
    QStringList ekAciklamalar; // the non-empty ACIK texts, in order
    std::vector<BelgeSatiri> satirlar;
    double brutTutar = 0, iskonto = 0, kdv = 0, nakliye = 0, genelToplam = 0;
};

// Renders a document for the printer; given by the program (the report module lives above this
// layer). Throws ErpHatasi when it cannot.
using BelgeBaskisi = std::function<void(const BelgeDokumu&)>;

struct KernelAyarlari {
    db::Session* oturum = nullptr; // the program's database session
    BelgeBaskisi baski;            // empty: printing fails with a clear message
};

// Starts the ERP for this installation: the embedded ERP when the session runs on the reference
// database, otherwise the automation library where the platform has one. Throws ErpHatasi when the
// ERP cannot start (settings missing).
std::unique_ptr<IKernel> YeniKernel(const KernelAyarlari& ayarlar);

} // namespace erp
