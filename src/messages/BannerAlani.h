#pragma once
// The advertising pictures of the main window: the left and right banner series of the top banner
// area, the footer strip, their rotation timers and their loaders.
//
// Each series goes: not loaded -> loading (its timer off, its table detached) -> showing (timer on,
// its counter counting the ticks) -> after as many ticks as its repetition limit, loading again.
// The timers are the main window's (tmrBannerLeft, tmrBannerRight, tmrFooter); this class runs
// their handlers. The picture on show stays on screen while a series reloads (it is a copy, the
// table is not read meanwhile).
#include "messages/BannerYukleyici.h"

#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class AppContext;
class QTimer;
class QToolButton;

namespace mesajlar {

// A picture box of a series: shows one picture fitted into its box; a double-click asks for
// the banner's action.
class TBannerResmi : public QLabel {
    Q_OBJECT
public:
    TBannerResmi(const QString& name, QWidget* parent = nullptr);
    void setResim(const QImage& resim);
    const QImage& resim() const { return resim_; }

Q_SIGNALS:
    void ciftTiklandi();

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void yerlestir();
    QImage resim_;
};

struct TBannerIslemleri {
    // The connection string of the loaders' own connections (the data module's BannerConnection).
    std::function<QString()> baglanti;
    // Serves embedded sessions of the loaders (the program session's environment).
    std::function<std::shared_ptr<const db::EmbeddedEnvironment>()> ortam;
    // Search banner: the quick-search text and the supplier, searched at once (the search page).
    std::function<void(const QString& metin, const QString& marka)> Ara;
    // Web link banner: opens the address in the system's browser.
    std::function<void(const QString& adres)> LinkAc;
};

class TBannerAlani : public QObject {
    Q_OBJECT
public:
    enum Seri { Sol = 0, Sag = 1, Alt = 2 };

    // The pictures are built as children of `ustPencere`; place pnlBanner and pnlFooter where they go.
    TBannerAlani(AppContext& ctx, QTimer* tmrBannerLeft, QTimer* tmrBannerRight, QTimer* tmrFooter,
                 TBannerIslemleri islemler, QWidget* ustPencere);
    ~TBannerAlani() override;

    // ---- controls --------------------------------------------------------------------------
    QWidget* pnlBanner;          // the top banner area: the left and right pictures, the arrows
    TBannerResmi* imgLeftBanner;
    TBannerResmi* imgRightBanner;
    QToolButton* btnPrior;
    QToolButton* btnNext;
    QWidget* pnlFooter;          // the footer strip
    TBannerResmi* imgFooter;
    QToolButton* btnFooterPrior;
    QToolButton* btnFooterNext;

    std::shared_ptr<TBannerTablosu> memBannerLeft;
    std::shared_ptr<TBannerTablosu> memBannerRight;
    std::shared_ptr<TBannerTablosu> memFooterData;

    // ---- the system's operations -----------------------------------------------------------
    void tmrBannerLeftTimer();
    void tmrBannerRightTimer();
    void tmrFooterTimer();
    void BannerYukle(const QString& bannerLR, const std::shared_ptr<TBannerTablosu>& tablo);
    void FooterYukle();
    void ThreadLeftTerminated();
    void ThreadRightTerminated();
    void FooterThreadTerminated();
    void imgLeftBannerDblClick();
    void imgRightBannerDblClick();
    void imgFooterDblClick();
    void btnNextClick();
    void btnPriorClick();
    void btnFooterNextClick();
    void btnFooterPriorClick();
    // F11: shows or hides the footer when the footer is switched on.
    void actFooterExecute();

    // The settings switched the top banners on: the area shows and both series load.
    void BannerGoster();
    // The settings switched the footer on: its first tick at once.
    void FooterGoster();

    // Closing the program: the timers stop, running loaders are asked to stop and waited for at
    // most `beklemeMs` (a loader stops before its next page; one stuck in a call ends with the
    // call's timeout and then frees itself). No end event runs after this.
    void Durdur(int beklemeMs = 6000);

    // ---- state, for the window and the tests -------------------------------------------------
    int Sayac(Seri s) const { return seri_[s].sayac; }
    bool Yukleniyor(Seri s) const { return !seri_[s].yukleyici.isNull(); }
    bool Bagli(Seri s) const { return seri_[s].bagli; }
    TResimYukleyici* Yukleyici(Seri s) const { return seri_[s].yukleyici; }
    const TBannerSatiri* Gosterilen(Seri s) const;

Q_SIGNALS:
    // A loader's end event ran (the table is attached again and the timer on).
    void yuklendi(int seri);

private:
    struct SeriDurumu {
        QString ad;                  // "L", "R", "F"
        QString hataOneki;           // "Hata L: " ...
        std::shared_ptr<TBannerTablosu> tablo;
        QTimer* zamanlayici = nullptr;
        TBannerResmi* kutu = nullptr;
        int sayac = 0;
        bool bagli = false;          // attached: the main thread may read the table
        QPointer<TResimYukleyici> yukleyici;
    };

    int& tekrarSiniri(Seri s) const;
    void zamanlayiciTik(Seri s);
    void yuklemeyiBaslat(Seri s);
    void yuklemeBitti(Seri s);
    void ciftTik(Seri s);
    void goster(Seri s);

    AppContext& ctx_;
    TBannerIslemleri islemler_;
    SeriDurumu seri_[3];
    bool durduruldu_ = false;
};

} // namespace mesajlar
