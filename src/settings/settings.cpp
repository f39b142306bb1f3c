/*
 * Resets the shared option record and changes its colour scheme without touching the other drawing
 * flags.
 */
#include "settings/settings.h"

namespace curvessa {

void resetSettings()
{
    settings = Settings{};
}

void setColourScheme(std::uint8_t schemeBit)
{
    // Example: 0x0A with kBlackScheme gives 0x12, so kWideLines survives and kWhiteScheme goes.
    settings.drawingFlags = static_cast<std::uint8_t>((settings.drawingFlags & ~kSchemeBits) |
                                                      (schemeBit & kSchemeBits));
}

}  // namespace curvessa
