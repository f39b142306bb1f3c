/*
 * Pins the text that formatNumber and coordFormat give for numbers, mostly as whole strings, so a
 * change in rounding, notation or zero handling shows up as a changed literal. Tables of cases run
 * through a loop, with SCOPED_TRACE naming the row that failed. The formatNumber tests pass mode
 * bits and a hint directly. The tests on the grid fixture set xDigits and yDigits instead, or let
 * updateCoordPrecision derive them from range and graph area, and %X and %Y take their decimals
 * from there. One test sends text back through evaluateConstant, and the last repeats a few
 * results under the CommaLocale fixture.
 */
#include <gtest/gtest.h>

#include "comma_locale.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "expr/evaluator.h"
#include "expr/variable_values.h"
#include "grid_test_fixture.h"

namespace curvessa {
namespace {

// The four modes the program uses most, value by value.
TEST(FormatNumber, ResultsByMode)
{
    struct Case {
        double value;
        const char* coordinate;  // kCoordinate, %x
        // The hint of 2 is an upper limit for plain numbers but exact for a mantissa: 3 reads 3.0
        // and 2.5 stays 2.5, while 2000000 is padded to 2.00x10^6.
        const char* pixelPrecise;  // kHintKeepsPoint | kCoordinate, hint 2, %X
        const char* axis;  // kHintPlainOnly, hint 1
        // Without the snap to zero 3e-9 keeps its size here, where the other three columns give 0.
        const char* readable;  // kNoZeroSnap | kStarSign, %*
    };
    const Case cases[] = {
        {0, "0", "0", "0", "0"},
        {3e-9, "0", "0", "0", "3*10^-9"},
        {2.5, "2.5", "2.5", "2.5", "2.5"},
        {3, "3", "3.0", "3", "3"},
        {3.004, "3", "3.0", "3", "3"},
        {0.5, "0.5", "0.5", "0.5", "0.5"},
        {-0.0001, "-10^-4", "-10^-4", "-10^-4", "-10^-4"},
        {0.0002, "0.0002", "0.0", "0", "0.0002"},
        {1.2345e4, "1.2x10^4", "1.23x10^4", "1.2x10^4", "1.2*10^4"},
        {100000, "10^5", "10^5", "10^5", "10^5"},
        {2000000, "2x10^6", "2.00x10^6", "2x10^6", "2*10^6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatNumber(c.value, kCoordinate, 0), c.coordinate);
        EXPECT_EQ(formatNumber(c.value, kHintKeepsPoint | kCoordinate, 2), c.pixelPrecise);
        EXPECT_EQ(formatNumber(c.value, kHintPlainOnly, 1), c.axis);
        EXPECT_EQ(formatNumber(c.value, kNoZeroSnap | kStarSign, 0), c.readable);
    }
}

// A value that is not a number, whatever its sign bit, is one word in every mode.
TEST(FormatNumber, NotANumberIsTheWordForUndefined)
{
    // Some printf implementations write a set sign bit as -nan, so both signs are tried.
    for (double value : {std::nan(""), -std::nan("")}) {
        for (std::uint8_t mode : {0x00, 0x02, 0x06, 0x08, 0x81, 0x40, 0x28, 0xEF}) {
            EXPECT_EQ(formatNumber(value, mode, 2), "undefined") << int(mode);
        }
    }
    EXPECT_EQ(coordFormat("At %c = %X: y = %Y", {'x', 1.0, -std::nan("")}), "At x = 1: y = undefined");
}

// What %* writes into a block is read back by the expression compiler: the
// sign of a power of ten belongs to the whole number.
TEST(FormatNumber, ReadableFormReadsBack)
{
    // The even exponents matter most: -10^-4 read as (-10)^-4 would come back as +0.0001, while
    // -10^5 gives the same number either way.
    for (double value : {-0.0001, 0.0001, -1e-9, -4e-11, -1e5, -2.5e7, -1.2345e4, -3e-9, -0.5, -7.0, 1e-300}) {
        const std::string text = formatNumber(value, kNoZeroSnap | kStarSign, 0);
        SCOPED_TRACE(text);
        const ConstantResult back = evaluateConstant(text);
        // A text that does not compile ends the test here, before its value is compared.
        ASSERT_EQ(back.code, 0);
        // The text keeps two digits of the mantissa, so the value read back is only close: -12345
        // is written as -1.2*10^4, which is off by 345 where 5% allows 617.
        EXPECT_NEAR(back.value, value, std::fabs(value) * 0.05);
    }
}

TEST(FormatNumber, ModeBitsAndBoundaries)
{
    struct Case {
        const char* why;
        double value;
        std::uint8_t mode;
        int hint;
        const char* expected;
    };
    // Cut after nine decimals, so the rows for e, e^2p and e^3 rest on exponents that are near
    // whole numbers, not exact ones.
    const double e = 2.718281828;
    // Two rows sit on either side of one boundary: 9999 stays plain, while 9999.5 already reads
    // 1x10^4, its mantissa of 0.99995 being rounded up. 0.0625 is exact in binary, so three
    // decimals make a true tie and the even digit wins: 0.062, not 0.063. -0.004 at two decimals
    // would be -0.00 and has to end as a bare 0, with neither sign nor decimals.
    const Case cases[] = {
        {"mantissa decimals from the hint", 0.00001234, kHintKeepsPoint | kCoordinate, 8, "1.234x10^-5"},
        {"mantissa decimals by size", 0.00001234, kCoordinate, 0, "1.2x10^-5"},
        {"the bias lifts the exponent", 1e4 - 0.5, kCoordinate, 0, "1x10^4"},
        {"upper bound of plain form", 9999, kCoordinate, 0, "9999"},
        {"thousandths stay plain", 0.004, kCoordinate, 0, "0.004"},
        {"other small values do not", 0.0045, kCoordinate, 0, "0.0045"},
        {"below a thousandth", 0.00045, kCoordinate, 0, "0.00045"},
        {"plain decimals below 0.95", 0.123456, kCoordinate, 0, "0.1235"},
        {"negative mantissa", -2.5e7, kCoordinate, 0, "-2.5x10^7"},
        {"a tie rounds to even, as printf does", 0.0625, kHintKeepsPoint | kCoordinate, 3, "0.062"},
        {"negative zero goes", -0.004, kHintPlainOnly, 2, "0"},
        {"rounded to zero", -0.00001, kHintKeepsPoint | kCoordinate, 2, "-10^-5"},
        {"tiny values keep their size", 1e-9, kNoZeroSnap | kStarSign, 0, "10^-9"},
        {"and their mantissa", 2.5e-9, kNoZeroSnap | kStarSign, 0, "2.5*10^-9"},
        {"powers of e: 1", 1, kPowersOfE, 0, "1"},
        {"powers of e: e", e, kPowersOfE, 0, "e"},
        {"powers of e: e^3", 20.0855369, kPowersOfE, 0, "e^3"},
        {"powers of e: 1/e", 1 / e, kPowersOfE, 0, "e^-1"},
        {"powers of e with pi", e * e, kPowersOfE | kPiSuffix, 0, "e^2p"},
        {"pi suffix", 2, kPiSuffix | kHintPlainOnly, 0, "2p"},
        {"no pi on zero", 0, kPiSuffix | kHintPlainOnly, 0, "0"},
        {"pi on a negative", -1, kPiSuffix | kHintPlainOnly, 0, "-1p"},
        {"half pi", 0.5, kPiSuffix | kHintPlainOnly, 1, "0.5p"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(formatNumber(c.value, c.mode, c.hint), c.expected);
    }
}

// Whatever reaches it, one number fits its 15 characters and nothing traps.
TEST(FormatNumber, ExtremeValuesStayShort)
{
    // Besides the ends of the double range, the list has values just beside 9999, 0.01 and 0.001,
    // where rounding can carry into another digit.
    const double values[] = {
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::min(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::nan(""),
        -9998.99999999,
        0.0099999,
        -0.00099999,
        1e-5,
        -0.0,
    };
    const std::uint8_t modes[] = {0,
                                  kCoordinate,
                                  kHintKeepsPoint | kCoordinate,
                                  kHintPlainOnly,
                                  kNoZeroSnap | kStarSign,
                                  kPowersOfE,
                                  kPiSuffix | kHintPlainOnly,
                                  kNoZeroSnap | kPowersOfE | kPiSuffix | kHintPlainOnly | kHintKeepsPoint |
                                      kCoordinate | kStarSign};
    for (double value : values) {
        for (std::uint8_t mode : modes) {
            // -3 and 100 lie outside the 0 to 8 that updateCoordPrecision is expected to give, so
            // the formatter has to bound the hint itself. Even 8 cannot be taken literally:
            // -1.79769313x10^308 would be 18 characters long.
            for (int hint : {-3, 0, 8, 100}) {
                const std::string text = formatNumber(value, mode, hint);
                EXPECT_LE(text.size(), 15u) << value << " mode " << int(mode) << " hint " << hint << ": " << text;
                EXPECT_FALSE(text.empty());
            }
        }
    }
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::max(), kHintKeepsPoint | kCoordinate, 2), "1.80x10^308");
    // 10^324 is too large for a double, so the mantissa of this smallest value cannot be had by
    // multiplying with that power in one step.
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::denorm_min(), kNoZeroSnap | kStarSign, 0), "4.9*10^-324");
    EXPECT_EQ(formatNumber(-0.0, kHintKeepsPoint | kCoordinate, 2), "0");
}

TEST(NumberTests, NearZeroNearIntegerAndNextMultiple)
{
    // The limit of 1e-8 applies to the magnitude and is itself outside: 9.9e-9 counts as zero,
    // -1e-8 does not.
    EXPECT_TRUE(isNearZero(9.9e-9));
    EXPECT_FALSE(isNearZero(-1e-8));
    // A distance of 0.005 from the nearest integer is accepted and one of 0.02 is not, on both
    // sides of zero.
    EXPECT_TRUE(isNearInteger(-2.995));
    EXPECT_TRUE(isNearInteger(4e-9));
    EXPECT_FALSE(isNearInteger(2.98));
    EXPECT_FALSE(isNearInteger(0.5));

    struct Case {
        double value, step, expected;
    };
    // The result lies strictly above the value, so 2 gives 2.5 though it is a multiple already.
    // Negative values need rounding down first: -1.2 / 0.5 is -2.4, which goes to -3, and one step
    // up is -2 * 0.5 = -1.0. Cutting toward zero would start from -2 and give -0.5.
    const Case cases[] = {{2, 0.5, 2.5}, {-1.2, 0.5, -1.0}, {-8, 2, -6}, {0, 1, 1}, {0.3, 0.25, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(nextMultipleAbove(c.value, c.step), c.expected);
    }
}

using CoordFormatTest = GridTest;

TEST_F(CoordFormatTest, Conversions)
{
    // The two differ on purpose of the check: a %Y that used xDigits would write 0.0625 as 0.06
    // instead of 0.062.
    xDigits = 2;
    yDigits = 3;
    struct Case {
        const char* format;
        // The array behind this list lives as long as cases because Case is an aggregate
        // initialised in place. Given a constructor that fills it from a braced list, args would
        // dangle.
        std::initializer_list<CoordArg> args;
        const char* expected;
    };
    // Conversions take the arguments in order. One that finds none left writes nothing, which
    // leaves the two spaces in the last row, while an unknown conversion or a lone % is copied as
    // it stands.
    const Case cases[] = {
        {"(%X, %Y) - (%X, %Y)", {-8.0, -6.0, 8.0, 6.0}, "(-8.0, -6.0) - (8.0, 6.0)"},
        {"x = %X; y = %Y", {0.125, 0.0625}, "x = 0.12; y = 0.062"},
        {"%x to %x", {0.0, kTwoPi}, "0 to 6.28"},
        {"At %c = %X: ", {'t', 1.5}, "At t = 1.5: "},
        {"PAUSE at %c=%X, %c=%X.", {'x', 2, 'y', -3}, "PAUSE at x=2.0, y=-3.0."},
        {"{%*, %*", {1e-12, 12345.0}, "{10^-12, 1.2*10^4"},
        {", %*", {-4e-11}, ", -4*10^-11"},
        {"a = %X", {3e-9}, "a = 0"},
        {"no conversions", {}, "no conversions"},
        {"100%% sure", {}, "100% sure"},
        {"%d stays", {1.0}, "%d stays"},
        {"trailing %", {}, "trailing %"},
        {"missing %X and %c.", {}, "missing  and ."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(coordFormat(c.format, c.args), c.expected);
    }
}

TEST_F(CoordFormatTest, TextIsCutToItsBuffer)
{
    // The letters alone exceed the 255 characters kept, so the conversion after them has no room
    // and must add nothing.
    const std::string longFormat(300, 'a');
    EXPECT_EQ(coordFormat(longFormat + "%x", {1.0}), std::string(255, 'a'));
}

TEST_F(CoordFormatTest, PrecisionFollowsThePixelSize)
{
    struct PrecisionCase {
        const char* name;
        std::uint8_t paper;
        double left, right, bottom, top;
        int xDigitsExpected, yDigitsExpected;
    };
    // The decimals follow the world size of one pixel. In the first row that is 16 / 600, about
    // 0.027, so two decimals. On the log axis a pixel is a constant ratio and thus smallest at the
    // low end: for y, ln(10000) / 400 is about 0.023, times 0.01 gives 0.00023, so four decimals.
    const PrecisionCase cases[] = {
        {"-8..8 over 600 pixels", kDefaultPaperFlags, -8, 8, -6, 6, 2, 2},
        {"0..1000", kDefaultPaperFlags, 0, 1000, 0, 1000, 0, 0},
        {"tiny range: at most 8", kDefaultPaperFlags, 0, 1e-12, 0, 1e-10, 8, 8},
        {"no width at all", kDefaultPaperFlags, 1, 1, 2, 2, 8, 8},
        {"huge range: at least 0", kDefaultPaperFlags, -1e50, 1e50, -1e50, 1e50, 0, 0},
        {"log axis: the lowest pixel", kLogLogPaper | kLogPaper | kRectangularPaper | kPaperDrawn | kGridlinesDetail, 1,
         1e6, 0.01, 100, 2, 4},
    };
    setGraphArea(0, 0, 600, 400);
    for (const PrecisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        gridView.paperFlags = c.paper;
        setRange(c.left, c.right, c.bottom, c.top);
        // Works from the paper flags, range and graph area, so all three have to be set before it.
        updateCoordPrecision();
        EXPECT_EQ(xDigits, c.xDigitsExpected);
        EXPECT_EQ(yDigits, c.yDigitsExpected);
    }
}

// printf takes its decimal sign from the C locale and would write 2,5 here, which could not be
// told from the comma that separates coordinates.
TEST_F(CommaLocale, NumbersKeepTheirPoint)
{
    EXPECT_EQ(formatNumber(2.5, kCoordinate, 0), "2.5");
    EXPECT_EQ(formatNumber(1.2345e4, kHintKeepsPoint | kCoordinate, 2), "1.23x10^4");
    EXPECT_EQ(coordFormat("%x to %x", {-0.75, 0.0002}), "-0.75 to 0.0002");
}

}  // namespace
}  // namespace curvessa
