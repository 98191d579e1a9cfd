#pragma once
// How the server's message procedures know the user: a customer terminal sends PLAKODU empty and
// CARIKOD = its customer; a salesman or staff member sends his code in PLAKODU and CARIKOD empty.
#include "core/Variables.h"
#include "db/Query.h"

namespace mesajlar {

inline bool PlasiyerMi(const TProgramUser& u)
{
    return u.Plasiyermi == QLatin1String("E");
}

inline void KullaniciCiftiBagla(db::Query& q, const TProgramUser& u)
{
    q.bind(QStringLiteral("PLAKODU"), PlasiyerMi(u) ? u.PlasiyerKodu : QString());
    q.bind(QStringLiteral("CARIKOD"), PlasiyerMi(u) ? QString() : u.CariKodu);
}

// Whose showing of an advertisement is recorded: the customer on a customer terminal, else the
// salesman.
inline QString GosterimSahibi(const TProgramUser& u)
{
    return PlasiyerMi(u) ? u.PlasiyerKodu : u.CariKodu;
}

} // namespace mesajlar
