/*
 * Measures contrast from linearised channels and uses it to search for a readable colour.
 * readableOn moves a colour in even steps towards black or white and stops at the first one that
 * passes.
 */
#include "grid/colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace curvessa {
namespace {

double linear(std::uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t channelToward(std::uint8_t channel, std::uint8_t target, double fraction)
{
    // The difference is a signed int, so it works in both directions: 200 towards 0 at 0.05 gives
    // 190.
    return static_cast<std::uint8_t>(std::lround(channel + (target - channel) * fraction));
}

}  // namespace

double relativeLuminance(Rgb colour)
{
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

double contrastRatio(Rgb a, Rgb b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb readableOn(Rgb colour, Rgb background, double contrast)
{
    // Black reads on a background of luminance above this, white below.
    constexpr double kMiddleLuminance = 0.179;
    // At 0.179 black and white contrast about equally, near 4.58 to 1, so the chosen target
    // reaches the default of 4.5 on any background.
    const std::uint8_t target = relativeLuminance(background) > kMiddleLuminance ? 0 : 255;
    constexpr int kSteps = 20;
    // Step 0 tries the colour unchanged and step 20 is the target itself.
    for (int step = 0; step <= kSteps; ++step) {
        const double f = double(step) / kSteps;
        const Rgb c{channelToward(colour.r, target, f), channelToward(colour.g, target, f),
                    channelToward(colour.b, target, f)};
        if (contrastRatio(c, background) >= contrast) return c;
    }
    return Rgb{target, target, target};
}

}  // namespace curvessa
