#pragma once
// What a user may see and do: the customer terminal's rights row, the switches of the user types, the
// representative box and the captions and defaults applied once after login.
//
// Everything acts on the main window's parts by name (core/KontrolBul.h), so a part whose page has
// not been built is skipped. Failing queries throw db::DbError to the caller (the error hook).
#include <QString>

class AppContext;
class QWidget;

// One right of the rights row: its column, the parts of the window it shows (or hides), and the
// parts it may only hide (a denied right hides them; a granted one leaves them to the settings).
struct TYetki {
    const char* kolon;
    const char* const* adlar;       // null-terminated
    const char* const* yalnizGizler; // null-terminated; may be empty
};

// The rights row's columns in order, with what each one shows (MIKTAR_GOSTERME hides instead).
const TYetki* Yetkiler(int* sayi);

// Customer terminals: both switches (order, search) on; then the rights row of the customer's
// terminal ("EXEC ap_CariYetkiGetir"), when there is one, switches the window's parts and the two
// switches. Without a row everything stays as designed.
void YetkiYukle(AppContext& ctx, QWidget* anaPencere, const QString& aCariKod, int aTerminalNo);

// Applies again what the rights row switched (ProgramUser.YetkiGorunurlugu), so the rights win over
// anything that ran since: the user's column settings in particular.
void YetkileriUygula(AppContext& ctx, QWidget* anaPencere);

// The switches of the user types, at the end of the settings load: office staff and salesmen see
// their entries, columns and buttons (and the staff their alert timers); customers keep the design.
void KullaniciTipiAyarlari(AppContext& ctx, QWidget* anaPencere);

// The representative card of the user's salesman into `grpTemsilci`, when the salesman has one.
void TemsilciGoster(AppContext& ctx, QWidget* anaPencere);

// Captions, date defaults, inner start pages, discount captions, currency panel, legend, old icons.
void AnaFormAyarla(AppContext& ctx, QWidget* anaPencere);

// The old icon set's picture numbers of the main tool bar (the new set draws its own pictures).
int EskiIkonNumarasi(const QString& dugme); // -1 when the button has none
// The property in which a tool button carries its old picture number once the old set is chosen.
inline constexpr const char* EskiResimNoOzelligi = "ResimNo";
