#pragma once
// The distributor's settings row (TB_AYARLAR), read once after login into Properties and applied to
// the main window, with the branch list and the currency rates.
//
// The window's parts are switched by name (core/KontrolBul.h): what the window does not have yet is
// skipped. What only the window's own pages can do is asked of it through TAyarIslemleri.
#include <QString>
#include <QStringList>
#include <functional>

class AppContext;
class QWidget;

namespace db { class Session; }

// Operations of the main window the settings load calls; unset ones are skipped.
struct TAyarIslemleri {
    std::function<void()> KatalogGorunumu; // the search page switches to the catalogue view
    std::function<void()> FooterGoster;    // the footer banner's timer handler, once at once
    std::function<void()> BannerGoster;    // the two top banners' timer handlers, once at once
};

// Reads the first row column by column in the table's order, assigning each value as it is read (a
// missing column or a failing query throws db::DbError and leaves what was read before in effect),
// then applies the catalogue view, the banners, the external POS and the branches; finally, with or
// without a row, the user-type switches and the representative box.
void AyarlariYukle(AppContext& ctx, QWidget* anaPencere, const TAyarIslemleri& islemler = {});

// The shipping places into `rdoSevkiyatYeri`: every branch when multi, else the one of the settings
// row; one item per row (caption SUBE_ADI, value SUBE_KODU + DEPO_KODU, tag DEPO_KODU), the first one
// selected. Nothing changes when no row comes back.
void SubeleriDoldur(AppContext& ctx, QWidget* anaPencere, bool multi);

// The columns AyarlariYukle reads, in the order it reads them.
QStringList AyarKolonlari();

// The rate of one currency; 0 when it has none.
double DovizKuruGetir(db::Session& session, int dovizId);
