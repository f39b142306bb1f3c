/*
 * Holds the shared update flags, which start out and reset to none.
 */
#include "platform/pending_update.h"

namespace curvessa {

std::uint8_t pendingUpdate = 0;

void resetPendingUpdate()
{
    pendingUpdate = 0;
}

}  // namespace curvessa
