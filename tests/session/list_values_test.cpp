/*
 * Checks the conversions between numbers and the text of list values in both directions, mostly
 * against tables of input and expected result. The readers get well-formed, half-formed and
 * refused texts, and formatG is also held against snprintf. The directions meet in formatExact and
 * readNumber: what the first writes for a finite double, the second must turn back into the same
 * 64 bits.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <clocale>
#include <cstdlib>

#include "comma_locale.h"
#include "session/list_values.h"

namespace curvessa {
namespace {

TEST(ListValues, NumberTestAndConversion)
{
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
    // DBL_MAX is the answer for text that is no number. In these rows, text made of digits, signs,
    // point and e passes once it holds a digit, and then its leading part counts: 1-2 gives 1 and
    // --1 gives 0, while a trailing space refuses the whole text.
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
    // Reading stops at the first character that cannot continue the integer, so 12.9 gives 12.
    // Text without digits gives 0, the same as a written 0.
    for (const Case& c : cases) EXPECT_EQ(readInteger(c.value), c.number) << c.value;
}

TEST(ListValues, FormatsLikePrintfG)
{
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
    // The precision counts significant digits: 100 at precision 2 has exponent 2, which is not
    // below the precision, so it becomes 1e+02, while 10 stays plain.
    for (const Case& c : cases) {
        EXPECT_EQ(formatG(c.value, c.precision), c.text) << c.text;
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.*g", c.precision, c.value);
        EXPECT_EQ(formatG(c.value, c.precision), printed) << c.text;
    }
}

TEST(ListValues, ExactNumbersHaveTheFewestDigitsAndNoExponentLetter)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1.414, "1.414"},
        {1.4144, "1.4144"},
        {6.283185307179586, "6.283185307179586"},
        {100, "100"},
        {-8, "-8"},
        {0, "0"},
        {-0.0, "-0"},
        {0.1, "0.1"},
        {1.4142e-5, "0.000014142"},
        {1e22, "10000000000000000000000"},
        {123456789012345680000.0, "123456789012345680000"},
        {-9.9e99, "-9.9*10^99"},
        {1e-300, "1*10^-300"},
        {-2.5e-30, "-2.5*10^-30"},
        {DBL_MAX, "1.7976931348623157*10^308"},
        {4.9406564584124654e-324, "5*10^-324"},
        {HUGE_VAL, "auto"},
        {std::nan(""), "auto"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatExact(c.value), c.text) << c.text;
        // Infinity and NaN are both written as auto, which reads as DBL_MAX, so they cannot make
        // the round trip.
        if (!std::isfinite(c.value)) continue;
        // Comparing bits tells -0 from 0, which == would treat as equal.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(readNumber(c.text)), std::bit_cast<std::uint64_t>(c.value)) << c.text;
    }
}

// Any double, of any size, reads back bit for bit from what is written for it.
TEST(ListValues, ExactNumbersReadBackBitForBit)
{
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> edges(-20.0, 20.0);
    // Odd rounds take 64 random bits as a double; even rounds scale a number between -20 and 20 by
    // a power of ten from 10^-20 to 10^20. The fixed seed makes a failure repeatable.
    for (int i = 0; i < 200000; ++i) {
        // Every bit pattern, and numbers near the ranges a user zooms into.
        const double value = i % 2 ? std::bit_cast<double>(random()) : edges(random) * std::pow(10.0, double(i % 41 - 20));
        if (!std::isfinite(value)) continue;
        const std::string text = formatExact(value);
        ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        // A double needs at most 17 significant digits, so the longest power form has a sign, 17
        // digits, a point and *10^-308: 27 characters.
        ASSERT_LE(text.size(), 30u) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(readNumber(text)), std::bit_cast<std::uint64_t>(value)) << text;
    }
}

TEST(ListValues, DecimalsWithoutExponentLetters)
{
    struct Case {
        const char* value;
        std::optional<double> number;
    };
    const Case cases[] = {
        {"2", 2.0},          {"-12.5", -12.5},        {".5", 0.5},           {"1.5*10^-120", 1.5e-120},
        {"3*10^2", 300.0},   {"+3*10^+2", 300.0},     {"1e3", std::nullopt}, {"2pi", std::nullopt},
        {"e", std::nullopt}, {"1*10^", std::nullopt}, {"*10^2", std::nullopt}, {"1*10^2.5", std::nullopt},
        {"1.2.3", std::nullopt}, {"", std::nullopt},
    };
    // An empty optional marks refusal here, so no number doubles as the error value. 1e3 is
    // refused, though readNumber takes it as 1000.
    for (const Case& c : cases) EXPECT_EQ(readDecimal(c.value), c.number) << c.value;
    EXPECT_EQ(readNumber("1.5*10^-120"), 1.5e-120);
    EXPECT_EQ(readNumber("1.5 * 10^2"), DBL_MAX);
}

TEST_F(CommaLocale, FileValuesKeepTheirPoint)
{
    // The C library's strtod follows the locale's decimal sign; with a comma it would stop at the
    // point and give 2.
    EXPECT_EQ(readNumber("2.5"), 2.5);
    EXPECT_EQ(readNumber("2.5*10^-3"), 0.0025);
    EXPECT_EQ(formatG(2.5, 4), "2.5");
    EXPECT_EQ(formatExact(-2.5), "-2.5");
}

}  // namespace
}  // namespace curvessa
