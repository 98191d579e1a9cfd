#pragma once
// The main window: work area, tool bars, status bar, timers and the start-up sequence. It is a
// shell: each work-area page is a class of its subsystem, and the operations of subsystems that
// come later plug into the named steps of FormShow.
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QTime>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppContext;
class QAction;
class QButtonGroup;
class QLabel;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class QGroupBox;
class TDataListeModul;
class TDilCevirici;
class TFormArkaplan;
class TPropertiesStore;

class TAramaSayfasi;
class TSepetSayfasi;
class TSiparisSayfasi;
class TStokSayfasi;
class TKampanyaSayfasi;
class TTeccatSayfasi;
class TFinansSayfasi;
class TKatalogSayfasi;
class TPlasiyerSayfasi;
class TSatisDestekSayfasi;
class TOemWebSayfasi;
class TOemFiyatlarSayfasi;
class TSanalPosRaporu;
class TSanalPosSayfasi;
class TIadeSayfasi;
class TfrmUrunSepetListesi;
class TTakipListesiSayfasi;
class TTakipKontrolSayfasi;
class TSiparisBakiyeIslemSayfasi;
class TPlsSiparisBakiyeSayfasi;
class QPushButton;
class QHBoxLayout;
class QVBoxLayout;
namespace liste {
class GridView;
}
namespace mesajlar {
class TBannerAlani;
class TWebCache;
class TPlasiyerBildirim;
class TSunucuMesajlari;
class TYuruyenYazi;
}

struct TfrmListeMainSecenekler {
    QString duzenKlasoru;  // where the per-user layout store lives; empty = the user's config folder
    QString ceviriKlasoru; // Qt's translations; empty = Qt's own folder
};

class TfrmListeMain : public QMainWindow {
    Q_OBJECT
public:
    // FormCreate: builds the window, applies the look, loads the toolkit texts and installs
    // the error hook. No database access.
    explicit TfrmListeMain(AppContext& ctx, const TfrmListeMainSecenekler& secenekler = {},
                           QWidget* parent = nullptr);
    ~TfrmListeMain() override;

    // ---- life -------------------------------------------------------------------------------
    // The start-up sequence; runs once, on the first showing (queued after the window appears).
    // A failing step is handled at one boundary: a lost connection is reopened and the sequence
    // goes on from that step; any other error is shown and the program ends (logout written).
    void FormShow();
    bool BaslangicBitti() const { return baslangicBitti_; }
    // Called with each step's name before it runs (tests make a step fail through it).
    std::function<void(const QString& adim)> BaslangicAdimiOncesi;
    // Whether the window may close (questions, logout).
    bool FormCloseQuery();
    void FormClose();
    // Stops timers and connections and stores the layout; runs once.
    void ProgramClose();
    // Server-side switch-off for this user type; false (and the program ends) when switched off.
    bool ProgramAktifMi(int kullaniciTipi);
    // True when any search criterion is filled.
    bool vrtkontrol() const;

    // ---- search page ------------------------------------------------------------------------
    // Ctrl+F: the search tab with the focus in the quick-search box.
    void ackHizliAramaExecute();
    // Applies the user's column settings to the search and basket grids and the panels.
    void GetGridValues();
    // Popup "Alan Ayarları": the column settings window.
    void AlanAyarlar1Click();
    // Ctrl+C in a product grid: the focused cell's text to the clipboard.
    void mmStokKoduKopyalaClick();

    // ---- basket -------------------------------------------------------------------------------
    void actSepetExecute();              // tool button "Sepet": the basket tab
    void ackSepetSecimExecute();         // Ctrl+M: open baskets of this salesman
    void ackTumSepetSecimExecute();      // Ctrl+N: open baskets of every salesman (office staff)
    void ackMusteriSepetSecimExecute();  // Ctrl+B: customers with an open basket
    // Search grid menu "Ürün Sepet Müşteri Listesi": the baskets holding the focused product.
    void mnUrunSepetMusteriClick();
    TfrmUrunSepetListesi* frmUrunSepetListesi();
    // The single way a product enters the basket from any product list ("liste") or the basket
    // ("sepet"): the add-to-basket dialog with the search grid's price and warehouse columns.
    // True when the line was written. Database errors reach the caller.
    bool SiparisEkle(const QString& sStokkodu, const QString& sGonderimYeri);
    // Ctrl+H: the calculator.
    void ackCalculatorExecute();
    // Opens the product picture window for the add-to-basket dialog's picture icon.
    std::function<void(const QString&, const QString&)> ResimGosterici;

    // ---- activity clock ---------------------------------------------------------------------
    void ActivePrg();
    void DeactivePrg();
    bool ProgramAktif = false;     // the program is the active application
    QTime AktifSure() const;       // how long it has been active in this run
    static double TimeToMinute(const QTime& t);

    // ---- screen dimming ---------------------------------------------------------------------
    void ModalBegin();
    void ModalEnd();
    bool ModalOlaylariKurulu() const { return modalOlaylari_; }

    // ---- geometry and wheel -----------------------------------------------------------------
    void FormResize();
    // Wheel over a table grid scrolls it one row; true when handled.
    bool FormMouseWheel(QWidget* altindaki, int delta);

    // ---- version ------------------------------------------------------------------------------
    // Every ten minutes: the version the database demands; a different one runs the update.
    void TimerVersiyonKontrolTimer();

    // ---- errors ------------------------------------------------------------------------------
    // The application's exception hook.
    void HataYakala(QObject* sender, std::exception_ptr error);

    // A refused second start asked for this window.
    void OneGetir();
    // Shows a work-area page (and presses its button).
    void SayfaGoster(QWidget* sayfa);
    // Click on the representative's chat picture: the click-to-chat page for his mobile number.
    void cxImage2Click();
    // The customer of the program user changed (MusteriYukle): name bar, status bar, work area.
    void MusteriYuklendi();
    // The work area for the new customer: the basket when it shows, else the search again when
    // criteria are filled, else a cleared search.
    void CalismaAlaniniYenile();

    // ---- customer choice ---------------------------------------------------------------------
    void ackCariSecimExecute();          // Ctrl+F1, Ctrl+1
    void actMusteriBilgileriExecute();   // Ctrl+X, "Müşteri Bilgileri"
    void mmSiparisBakiyeClick();         // search grid menu: balances of the product
    void mmSiparisBakiyeCariClick();     // search grid menu: balances of the customer

    // ---- product windows: pictures, movements, equivalents, complementary products, watch list --
    // (ListeMainStok.cpp) Each does nothing without a search result with rows.
    void ackResimExecute();                  // Ctrl+R, "Resim Göster": a row with a picture
    void mmMuadilleriniGosterClick();        // Ctrl+D, "Muadillerini Göster"
    void amamlaycrnleriGster1Click();        // "Tamamlayıcı Ürünleri Göster"
    void mnItemArama_StokHareketClick();     // Ctrl+W, "Cari Bazda Stok Hareket"
    void mmStokHareketClick();               // Ctrl+Q, "Stok Hareket"
    void akipListesineEkle1Click();          // "Takip Listesine Ekle"
    void tmrTakipListesiTimer();             // every hour: the watch list's arrivals
    void btnTakipDenetleClick();             // "Takip Listesi Denetle": the same check now
    void btnMuadilClick();                   // "Muadil Ürün Tanımlama"
    void btnTamamlayiciClick();              // "Tamamlayıcı Ürün Tanımlama"
    // The picture window for this product; "Geri"/"İleri" step the given list's rows (the search
    // grid's when none is given).
    void ResimGoster(const QString& stokKodu, const QString& stokAdi, liste::GridView* liste = nullptr);
    // The equivalents of a row with equivalents: the separate window when MuadilUygulama is on,
    // else a search by the group.
    void MuadilleriGoster(const QString& muadilKod);
    // The separate equivalents window, told which of the search grid's columns show.
    void MuadilSiparisGoster(const QString& muadilKod);
    void TamamlayiciUrunGoster(const QString& stokKodu);

    QAction* akipListesineEkle1;
    QAction* amamlaycrnleriGster1;
    QPushButton* btnMuadil;
    QPushButton* btnTamamlayici;
    TTakipListesiSayfasi* pnlStokTakibi;   // on the orders area's watch-list page
    TTakipKontrolSayfasi* pnlTakipKontrol; // on the salesman page's overview
    // Order balances and closing: the staff sheet of balance decisions and the closing windows'
    // entries on the sales-support page, the salesman page's open order balances.
    TSiparisBakiyeIslemSayfasi* pnlSiparisBakiyeIslem;
    TPlsSiparisBakiyeSayfasi* pnlPlsSiparisBakiye;
    QPushButton* btnSiparisKapatma;
    QPushButton* btnMarkaSiparisKapatma;

    // The in-memory alert sound of the office staff (empty for others).
    const QByteArray& SesWav() const { return sesWav_; }

    AppContext& context() const { return ctx_; }
    TDataListeModul* DataListeModul() const;
    TPropertiesStore& PropertiesStore() const { return *propertiesStore_; }
    TDilCevirici* DilCevirici() const { return cevirici_; }
    TFormArkaplan* FormArkaplan() const;

    // ---- the window's controls (object names as the system names them) ----------------------
    QTabWidget* pgcWorkArea;
    TAramaSayfasi* tabArama;
    TSepetSayfasi* tabSepet;
    TSiparisSayfasi* tabSiparis;
    TStokSayfasi* tabStok;
    TKampanyaSayfasi* tabKampanya;
    TTeccatSayfasi* tabTeccat;
    TFinansSayfasi* tabFinans;
    TKatalogSayfasi* tabKatalog;
    TPlasiyerSayfasi* tabPlasiyer;
    TSatisDestekSayfasi* tabSatisDestek;
    TOemWebSayfasi* tabOemWeb;
    TOemFiyatlarSayfasi* TabOemFiyatlar;
    TSanalPosSayfasi* tabSanalPOS;
    TSanalPosRaporu* pnlPlsSanalPos; // the salesman page's sheet "Sanal POS Raporu"
    TIadeSayfasi* TabIade;

    QWidget* tbrMain; // a fixed bar, so page buttons show and hide like any control
    QButtonGroup* grpWorkArea;
    QToolButton* btnArama;
    QToolButton* btnSepet;
    QToolButton* btnSiparis;
    QToolButton* btnStok;
    QToolButton* btnKampanya;
    QToolButton* btnTaccat;
    QToolButton* btnFinans;
    QToolButton* btnKatalog;
    QToolButton* btnPlasiyer;
    QToolButton* btnSatisDestek;
    QToolButton* btnOemFiyatlar;
    QToolButton* btnSanalPos;
    QToolButton* btnIstekSikayet;
    QToolButton* btnIade;

    QWidget* RzToolbar1;
    QWidget* RzToolbar2;
    QWidget* RzToolbar3;
    QWidget* RzToolbar4;
    QWidget* RzToolbar8;
    QToolButton* btnHelp;
    QToolButton* btnRemoteDesktop;
    QToolButton* btnPasswordChange;
    QToolButton* btnTakipDenetle;
    QToolButton* RzToolButton1;
    QToolButton* btnCariRehber;
    QToolButton* btnVade;
    QToolButton* btnMusteriBilgi;

    QLabel* pnlMusteriAdi;
    QLabel* tmrAktif;
    QGroupBox* grpTemsilci;
    QLabel* lblTemsilciAdi;
    QLabel* lblTemsilciCep;
    QLabel* lblTemsilciMail;
    QLabel* cxImage2; // chat with the representative (opens the click-to-chat page)

    // Messages and advertising: the news line, the banners and footer, the server's messages.
    mesajlar::TYuruyenYazi* ledHaber;
    mesajlar::TBannerAlani* Bannerlar;
    mesajlar::TSunucuMesajlari* SunucuMesajlari;
    mesajlar::TPlasiyerBildirim* PlasiyerBildirim;
    QWidget* pnlBanner;
    QToolButton* btnPrior;
    QToolButton* btnNext;
    QWidget* pnlFooter;
    QLabel* imgFooter;
    QToolButton* btnFooterPrior;
    QToolButton* btnFooterNext;

    QStatusBar* StBarMain;
    static constexpr int PanelSayisi = 6;
    QLabel* StBarPanel[PanelSayisi];
    QString PanelMetni(int index) const;

    // Actions and menu entries with their shortcuts (their behaviour belongs to their pages).
    QAction* actSepet;
    QAction* ackCariSecim;
    QAction* actTemizle;
    QAction* ackSepet;
    QAction* ackHizliArama;
    QAction* ackResim;
    QAction* ackIskonto;
    QAction* ackSepetSecim;
    QAction* ackCalculator;
    QAction* ackTumSepetSecim;
    QAction* ackMusteriSepetSecim;
    QAction* actFooter;
    QAction* actMusteriBilgileri;
    QAction* mmMuadilleriniGoster;
    QAction* mnItemArama_StokHareket;
    QAction* mmStokHareket;
    QAction* mmStokKoduKopyala;
    QAction* mmStokKoduKopyalaSpt;
    QAction* mmSeciliurunleriFarkliCariyeaktar;
    QAction* mnUrunSepetMusteri;
    QAction* mmSiparisBakiye;      // search grid menu, salesmen and staff
    QAction* mmSiparisBakiyeCari;  // search grid menu, salesmen and staff

    // Timers of the main window (tmrKontrol belongs to the data module).
    QTimer* tmrTakipListesi;
    QTimer* tmrReklam;
    QTimer* tmrReklam2;
    QTimer* TimerVersiyonKontrol;
    QTimer* tmrSiparisOnay;
    QTimer* TimerPos;
    QTimer* tmrYuruyenYazi;
    QTimer* tmrBannerLeft;
    QTimer* tmrBannerRight;
    QTimer* tmrFooter;

Q_SIGNALS:
    // The start-up sequence ran to its end and the program is ready.
    void baslangicTamamlandi();
    // The window closed for good (the program ends).
    void kapandi();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ArayuzOlustur();
    void AraclarOlustur();
    void KisayollarOlustur();
    void AramaSayfasiniBagla();
    void SepetSayfasiniBagla();
    void SanalPosSayfasiniBagla();
    void DigerSanalPos();
    void ZamanlayicilarOlustur();
    void MesajParcalariniKur();
    void FormCreate();
    void GorunumUygula();
    void DilDosyasiYukle(const QString& ceviriKlasoru);
    void SayfaDegisti(int index);
    void AktifSaatGuncelle();
    QToolButton* calismaDugmesi(const QString& name, const QString& caption, QWidget* sayfa, bool gorunur);
    QToolButton* kucukDugme(QWidget* bar, const QString& name, const QString& hint, const QString& text = {});
    QAction* eylem(const QString& name, const QString& text, const QKeySequence& key, bool pencereKisayolu = true);
    // The customer parts of the search page: the order-balance entries of its menu, the grid's
    // named styles and picture templates.
    void MusteriParcalariniBagla();
    // The product windows' entries, shortcuts, pages and the watch-list timer.
    void StokPencereleriniBagla();
    // The order balance and closing sheets and entries (ListeMainBakiye.cpp).
    void BakiyeIslemleriniBagla();

    struct TBaslangicAdimi {
        const char* ad;
        std::function<bool()> calistir; // false: the sequence stops (the program ends)
    };
    std::vector<TBaslangicAdimi> BaslangicAdimlari();
    // A step threw: true to run it again (the connection was reopened), false when the program ends.
    bool BaslangicHatasi(std::exception_ptr hata, int deneme);
    // Ends a start-up that cannot go on: logout, then the window closes without questions.
    void BaslangicYarida();
    // Writes the logout of this session (errors of a session already gone are ignored).
    void OturumuKapat();

    // Start-up steps; those of subsystems not built yet stay empty until the subsystems land.
    bool GirisEkraniGoster();           // login window
    void SifreDegistirmeZorunlu();      // forced password change
    void SunucuMesajlariniKontrolEt();  // messages to this user
    void SunucuAyarlariniYukle();       // server-side settings
    bool CariSecimi();                  // the first customer of salesmen and staff
    std::optional<QString> CariRehberiAc(); // salesman's customer lookup
    void AnaFormAyarla();               // rights and captions
    void PlasiyerListeleriniDoldur();   // salesman pick lists
    void AramaListeleriniYukle();       // search pick lists
    void AramaKolonAyarlari();          // search grid columns
    void FirmaGorunumu();               // firm variants of the grids
    void CariKontrolleri();             // due dates, cheques, other virtual POS
    void WebCacheBaslat();              // web cache thread
    void KullaniciTipiAyarlari();       // pages and entries by user type
    void YetkiYukle();                  // the customer's rights
    void OzelYaslandirmaKontrol();      // aging sheet of the customer, opened when something is overdue
    void YaslandirmaSayfasiniAc();      // finance page on the aging sheet, "Finans" pressed
    bool VersiyonKapisi();              // version demanded by the server
    void SiparisBakiyeleriniGoster();   // open order balances of the customer
    void ModalOlaylariKur();            // dimming behind modal windows
    void ZamanlayicilariBaslat();       // the timers
    void SesYukle();                    // staff alert sound

    void btnOemFiyatlarClick();
    void btnFinansClick();
    void btnHelpClick();
    void btnPasswordChangeClick();
    void btnRemoteDesktopClick();
    void RzToolButton1Click();

    AppContext& ctx_;
    QVBoxLayout* anaDuzen_ = nullptr;
    QHBoxLayout* bannerSatiri_ = nullptr;
    std::unique_ptr<TPropertiesStore> propertiesStore_;
    TDilCevirici* cevirici_ = nullptr;
    QPointer<TFormArkaplan> formArkaplan_;
    QPointer<TfrmUrunSepetListesi> frmUrunSepetListesi_;
    QPointer<mesajlar::TWebCache> webCache_;
    QTimer* tmrAktifSaat_;
    QHash<QWidget*, QToolButton*> sayfaDugmeleri_;
    QSet<QWidget*> acikModaller_;
    QDateTime aktifBaslangic_;
    qint64 aktifToplamMs_ = 0;
    QByteArray sesWav_;
    bool formShowBasladi_ = false;
    bool baslangicSuruyor_ = false;
    int baslangicAdimi_ = 0;
    bool baslangicBitti_ = false;
    bool modalOlaylari_ = false;
    bool programKapandi_ = false;
    bool kapaniyor_ = false;
    bool kancaBizim_ = false;
};
