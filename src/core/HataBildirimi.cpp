/*
 * Sends a captured exception to the application's error hook and returns true when the
 * QCoreApplication instance implements THataAlici. Otherwise it rethrows the exception locally
 * only to print its message on stderr, chosen by type, and returns false.
 */
#include "core/HataBildirimi.h"

#include "core/util/UtilError.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <cstdio>

bool UygulamayaHataBildir(QObject* sender, std::exception_ptr error)
{
    if (auto* alici = dynamic_cast<THataAlici*>(QCoreApplication::instance())) {
        alici->HataBildir(sender, error);
        return true;
    }
    try {
        std::rethrow_exception(error);
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "Hata : %s\n", qPrintable(e.message()));
    } catch (const util::UtilError& e) {
        std::fprintf(stderr, "Hata : %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Hata : %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Hata\n");
    }
    return false;
}
