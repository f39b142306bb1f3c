/*
 * Checks how text values become numbers, flags and integers, and how numbers become text again.
 * The tests are mostly tables of input and expected result, compared exactly and labelled with the
 * case's text on failure.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cstdlib>

#include "comma_locale.h"
#include "store/list_values.h"

namespace curvessa {
namespace {

TEST(ListValues, NumberTestAndConversion)
{
    // DBL_MAX is the answer for text that is no number. A letter other than e, a space or a comma
    // anywhere gives it, and so does text without a digit, such as "+-.". Otherwise the longest
    // valid start counts: "1-2" gives 1, and "--1", which has none, gives 0.
    struct Case {
        const char* value;
        double number;
    };
    const Case cases[] = {
        {"1.5", 1.5},  {"-8", -8},     {"+2", 2},        {"1e3", 1000}, {"2E-2", 0.02}, {".5", 0.5},
        {"1-2", 1},    {"1e", 1},      {"--1", 0},       {"0", 0},      {"auto", DBL_MAX},
        {"", DBL_MAX}, {"e", DBL_MAX}, {"+-.", DBL_MAX}, {"1 ", DBL_MAX}, {"0x10", DBL_MAX},
        {"abc", DBL_MAX}, {"1,5", DBL_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(readNumber(c.value), c.number) << c.value;
}

TEST(ListValues, FlagsAndIntegers)
{
    for (const char* on : {"on", "ON", "On", "1"}) EXPECT_TRUE(readFlag(on)) << on;
    for (const char* off : {"off", "", "yes", "true", "01", " on"}) EXPECT_FALSE(readFlag(off)) << off;
    struct Case {
        const char* value;
        int number;
    };
    const Case cases[] = {{"300", 300}, {"  -4x", -4}, {"+7", 7}, {"abc", 0}, {"", 0}, {"12.9", 12}};
    for (const Case& c : cases) EXPECT_EQ(readInteger(c.value), c.number) << c.value;
}

TEST(ListValues, FormatsLikePrintfG)
{
    // %g turns to exponent form when the decimal exponent is below -4 or not below the precision:
    // 0.0001 stays as it is, while 100 at precision 2 becomes 1e+02.
    struct Case {
        double value;
        int precision;
        const char* text;
    };
    const Case cases[] = {
        {-8, 4, "-8"},         {6.2831853072, 4, "6.283"}, {0.0001, 4, "0.0001"}, {0.00001234, 4, "1.234e-05"},
        {123456, 4, "1.235e+05"}, {1e100, 4, "1e+100"},  {2.718281828, 2, "2.7"},   {10, 2, "10"},
        {100, 2, "1e+02"},     {0, 4, "0"},              {-0.0, 4, "-0"},          {DBL_MAX, 4, "1.798e+308"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatG(c.value, c.precision), c.text) << c.text;
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.*g", c.precision, c.value);
        EXPECT_EQ(formatG(c.value, c.precision), printed) << c.text;
    }
}

TEST_F(CommaLocale, FileValuesKeepTheirPoint)
{
    EXPECT_EQ(readNumber("2.5"), 2.5);
    EXPECT_EQ(formatG(2.5, 4), "2.5");
}

}  // namespace
}  // namespace curvessa
