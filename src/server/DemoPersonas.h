#pragma once
// The users of the demo data: who to log in as to see each kind of user and each state.
// Every generated database carries them with these codes, passwords and terminals.
namespace server::demo {

enum class PersonaKind { Customer, Salesman, Staff };

struct Persona {
    const char* code;     // login code (customer code or salesman login code)
    const char* password; // clear text; the database holds its MD5 hash (Windows-1254 bytes)
    int terminal;         // the terminal the code is registered on
    PersonaKind kind;
    const char* what;
};

// A customer on terminal 1, the demo default; its account is one of a group of related accounts.
inline constexpr Persona kCustomer{"C00001", "bayi123", 1, PersonaKind::Customer,
                                   "customer, terminal 1, related accounts, open basket"};
// A customer registered on terminal 12 (password with Turkish letters).
inline constexpr Persona kCustomerTerminal12{"C00002", "Güneş12", 12, PersonaKind::Customer,
                                             "customer, terminal 12, quantities hidden"};
inline constexpr Persona kSalesman{"PLS01", "Plasiyer1", 1, PersonaKind::Salesman,
                                   "salesman, sees his own customers"};
inline constexpr Persona kStaff{"OFIS01", "Ofis2026", 1, PersonaKind::Staff,
                                "office staff, approval queue and POS alerts"};
// Still has the default password, which forces a change at login.
inline constexpr Persona kDefaultPassword{"C00003", "qxv", 1, PersonaKind::Customer,
                                          "customer with the default password"};
inline constexpr Persona kLockedInvoicing{"C00004", "kilit123", 1, PersonaKind::Customer,
                                          "customer locked for invoicing (Durumu B)"};
inline constexpr Persona kLockedAll{"C00005", "kilit123", 1, PersonaKind::Customer,
                                    "customer locked for all operations (Durumu C)"};
inline constexpr Persona kOverdue{"C00006", "vade123", 1, PersonaKind::Customer,
                                  "customer with an overdue balance and a cheque due today"};

// Pays by card on the payment site before an order is taken (customer group "P").
inline constexpr Persona kPayFirst{"C00009", "pesin123", 1, PersonaKind::Customer,
                                   "customer who pays by card before ordering"};

inline constexpr Persona kPersonas[] = {kCustomer, kCustomerTerminal12, kSalesman, kStaff,
                                        kDefaultPassword, kLockedInvoicing, kLockedAll, kOverdue, kPayFirst};

// The default password of new accounts; logging in with it forces a change.
inline constexpr const char* kDefaultPasswordText = "qxv";

// Related accounts (AYNICARI): the demo customer's group has three accounts.
inline constexpr const char* kRelatedGroup = "AG0001";
inline constexpr const char* kRelatedAccounts[] = {"C00001", "C00007", "C00008"};

} // namespace server::demo
