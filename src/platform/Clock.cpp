/*
 * Hands out a new clock that reads the system's real current time.
 */
#include "platform/Clock.h"

namespace liste {

std::shared_ptr<Clock> systemClock()
{
    return std::make_shared<SystemClock>();
}

} // namespace liste
