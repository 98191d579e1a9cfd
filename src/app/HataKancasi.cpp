/*
 * Turns a captured exception into text for the error hook. HataMetni and HataSinifi rethrow the
 * stored exception and catch it by type, most specific first, to get its message or kind.
 * HataKontrol spots connection errors by a substring in that message.
 */
#include "app/HataKancasi.h"

#include "core/util/UtilError.h"
#include "db/DbError.h"

#include <QStringList>

QString HataMetni(const std::exception_ptr& error)
{
    // A null pointer gives an empty string instead of being rethrown, which would be undefined
    // behaviour.
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const db::DbError& e) {
        return e.message();
    } catch (const util::UtilError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Bilinmeyen hata");
    }
}

QString HataSinifi(const std::exception_ptr& error)
{
    if (!error)
        return {};
    try {
        // The first matching handler decides the kind. Anything not derived from std::exception is
        // also reported as "Exception".
        std::rethrow_exception(error);
    } catch (const db::DbError&) {
        return QStringLiteral("EDatabaseError");
    } catch (const util::UtilError&) {
        return QStringLiteral("EUtilError");
    } catch (const std::exception&) {
        return QStringLiteral("Exception");
    } catch (...) {
        return QStringLiteral("Exception");
    }
}

bool HataKontrol(const QString& message)
{
    static const char* const baglantiHatalari[] = {
        "Parametre nesnesi hatalı tanımlanmış.",
        "cannot perform this operation on a closed dataset",
        "[DBNETLIB][Connection",
        "Bağlantı başarısız oldu",
        "Socket Error # 10053",
        "Socket Error # 10054",
    };
    for (const char* text : baglantiHatalari) {
        // This is a case-sensitive substring match, so a longer message that merely contains
        // "Socket Error # 10054" counts as a connection error.
        if (message.contains(QString::fromUtf8(text), Qt::CaseSensitive))
            return true;
    }
    return false;
}
