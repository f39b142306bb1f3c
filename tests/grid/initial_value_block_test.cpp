/*
 * Checks that putInitialValueBlock writes the start value and one value per order in braces, ahead
 * of a trailing ' comment. An old plain or "t:" block is replaced, while an "x:" block stays.
 */
#include <gtest/gtest.h>

#include "grid/initial_value_block.h"

namespace curvessa {
namespace {

TEST(InitialValueBlock, WritesAsManyValuesAsTheOrderNeeds)
{
    struct Case {
        const char* text;
        int order;
        const char* result;
    };
    const Case cases[] = {
        {"dx = x", 1, "dx = x {0, 1.5}"},
        {"d2x = -x {0, 1, 0}", 2, "d2x = -x {0, 1.5, 0.5}"},
        {"d3x = t {x: 0, 1} 'third", 3, "d3x = t {x: 0, 1} {0, 1.5, 0.5, -2} 'third"},
        {"d4x = x {t: 1, 2, 3, 4, 5} 'fourth", 4, "d4x = x {0, 1.5, 0.5, -2, 1.2*10^4} 'fourth"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(putInitialValueBlock(c.text, 0.0, 1.5, 0.5, -2, 12345, c.order), c.result) << c.text;
    }
}

}  // namespace
}  // namespace curvessa
