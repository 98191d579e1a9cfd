/*
 * Turns a captured exception into display text: a database error gives its message and a standard
 * exception its what() text; a null pointer or any other type gives an empty string.
 */
#include "messages/Yardimci.h"

#include "db/DbError.h"

namespace mesajlar {

QString HataYazisi(const std::exception_ptr& hata)
{
    try {
        if (hata)
            std::rethrow_exception(hata);
    } catch (const db::DbError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    return QString();
}

} // namespace mesajlar
