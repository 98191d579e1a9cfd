#pragma once
// Choosing the current customer and the checks that follow: lock messages, overdue debt, cheques and
// notes due today, related accounts.
#include <QString>
#include <functional>

class AppContext;
class QWidget;

// What the main window does around a customer change.
struct TCariSecimIslemleri {
    std::function<void()> AramaTemizle;     // the search's "Temizle"
    std::function<bool()> BaglantiKontrol;  // false: the session is gone (already reported); unset: the data module's
    // The customer's aging report on the finance page; true when it has something to show.
    std::function<bool()> OzelYaslandirma;
    std::function<void()> YaslandirmaGoster; // finance page on the aging sheet, "Finans" pressed
};

// "Müşteri Fatura işlemlerine kilitli" for "B", else "Müşteri Tüm işlemlere Kilitli" for "C".
void KilitMesajlari(AppContext& ctx);

// Overdue unpaid debt of the current customer (S1 of the overdue check); true with the amount when
// it is above Properties.Vade_AltLimit.
bool VadeAsimiGetir(AppContext& ctx, double& s1);
// The overdue warning (only when Properties.Vade_UyariSistemi is on).
void VadeKontrol(AppContext& ctx);
// The warning about cheques and notes due today (only when Properties.CekSenetBugunUyari is on).
void CekSenetUyari(AppContext& ctx);
// Whether more than one account shares the group code (an empty code never does).
bool CokluCariVarMi(AppContext& ctx, const QString& grupKodu);

// Empties the account statement and its totals ("Borç", "Alacak", "Bakiye") of the window.
void CariHareketTemizle(QWidget* anaPencere);

// Ctrl+F1: salesmen and staff choose from their customers, then the checks run (also when the lookup
// was cancelled: they then check the customer that stays); a customer of a group of related accounts
// (Properties.CokluCari) chooses among them without checks; any other customer nothing.
void ackCariSecimExecute(AppContext& ctx, QWidget* anaPencere, const TCariSecimIslemleri& islemler = {});
