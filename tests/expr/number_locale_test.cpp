/*
 * Holds number reading, constant evaluation and number printing to the decimal point under the
 * CommaLocale fixture; position 4 means all of "2.75" was read.
 */
#include <gtest/gtest.h>

#include "comma_locale.h"

#include <clocale>
#include <cstdlib>
#include <string>

#include "expr/evaluator.h"
#include "expr/tokenizer.h"
#include "expr/tree_text.h"

namespace curvessa {
namespace {

TEST_F(CommaLocale, NumbersReadWithAPoint)
{
    std::size_t pos = 0;
    EXPECT_EQ(parseNumber("2.75", pos), 2.75);
    EXPECT_EQ(pos, 4u);
    EXPECT_EQ(evaluateConstant("1.5+0.25").value, 1.75);
    EXPECT_EQ(shortestNumberText(0.3), "0.3");
}

}  // namespace
}  // namespace curvessa
