/*
 * Formats the starting values into one brace block and lets replaceBlock put it into the
 * equation's text under the letter t.
 */
#include "grid/initial_value_block.h"

#include "expr/text_layout.h"
#include "grid/number_format.h"

namespace curvessa {

std::string putInitialValueBlock(std::string text, double t0, double x0, double slope, double second,
                                 double third, int count)
{
    std::string block = coordFormat("{%*, %*", {t0, x0});
    // A count of 3 passes two of these tests and gives four numbers.
    if (count > 1) block += coordFormat(", %*", {slope});
    if (count > 2) block += coordFormat(", %*", {second});
    if (count > 3) block += coordFormat(", %*", {third});
    block += "}";
    return replaceBlock(text, 't', block);
}

}  // namespace curvessa
