#pragma once
// Small helpers of the messages subsystem.
#include <QString>
#include <exception>

namespace mesajlar {

// The text of an error, as "Hata : " messages show it (database errors with the server's text).
QString HataYazisi(const std::exception_ptr& hata);

} // namespace mesajlar
