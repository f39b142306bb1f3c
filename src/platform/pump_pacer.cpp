/*
 * Supplies the pacer's default clock, which setting the system time does not move; only
 * differences between readings mean anything.
 */
#include "platform/pump_pacer.h"

#include <chrono>

namespace curvessa {

std::int64_t PumpPacer::steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace curvessa
