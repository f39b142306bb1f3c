#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "expr/evaluator.h"
#include "expr/tokenizer.h"
#include "expr/tree_text.h"

namespace curvessa {
namespace {

// Numbers read and print with a decimal point whatever the user's locale:
// a Qt program takes LC_NUMERIC from the environment.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
            if (std::getenv("LOCPATH")) FAIL() << "the test locale de_DE.UTF-8 was not built";
            GTEST_SKIP() << "no comma locale on this machine";
        }
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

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
