#include "expr/whole_power.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

namespace curvessa {
namespace {

bool sameBits(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

std::uint64_t bitsOf(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// Both ways of working it out, with or without a fused multiply-add.
void expectLikePow(double x, int n)
{
    const double library = std::pow(x, static_cast<double>(n));
    for (const double quick : {wholePower(x, n), wholePowerBySplitting(x, n)})
        ASSERT_TRUE(sameBits(quick, library)) << std::hexfloat << x << "^" << n << ": " << quick << " vs " << library;
}

// Every exponent on random doubles of every size, both signs.
TEST(WholePower, EqualsTheLibraryOnRandomBitPatterns)
{
    std::mt19937_64 random(11);
    for (int n = kSmallestWholePower; n <= kLargestWholePower; ++n) {
        for (int i = 0; i < 40000; ++i) {
            const std::uint64_t bits = random();
            double x;
            std::memcpy(&x, &bits, sizeof x);
            expectLikePow(x, n);
            // And the same mantissa scaled to where the power stays finite.
            int exponent = 0;
            expectLikePow(std::ldexp(std::frexp(x, &exponent), static_cast<int>(random() % 41) - 20), n);
        }
    }
}

// Squares and cubes of numbers with few significant bits fall exactly on,
// or next to, halfway points between two doubles, where the library's pow
// does not always round the true power the nearest way.
TEST(WholePower, EqualsTheLibraryAtAndNearHalfwayPoints)
{
    std::mt19937_64 random(12);
    for (int i = 0; i < 300000; ++i) {
        const int bitsKept = 17 + static_cast<int>(random() % 12);  // 27 bits make exact halfway squares
        const double mantissa = static_cast<double>((random() >> (64 - bitsKept)) | (std::uint64_t{1} << (bitsKept - 1)));
        const double x = std::ldexp(mantissa, static_cast<int>(random() % 200) - 100 - bitsKept);
        for (double y : {x, std::nextafter(x, 0.0), std::nextafter(x, 1e300), -x}) {
            expectLikePow(y, 2);
            expectLikePow(y, 3);
            expectLikePow(y, 2 + static_cast<int>(random() % 31));
        }
    }
}

TEST(WholePower, SpecialValuesAndTheEdgesOfTheExactRange)
{
    const double values[] = {0.0, -0.0, 1.0, -1.0, 2.0, -2.0, 0.5, 3.0, 10.0, -10.0, DBL_MAX, -DBL_MAX, DBL_MIN,
                             DBL_TRUE_MIN, -DBL_TRUE_MIN, INFINITY, -INFINITY, NAN, 1e-300, 1e300, 1e-160, 1e160};
    for (int n = kSmallestWholePower; n <= kLargestWholePower; ++n) {
        for (double x : values) expectLikePow(x, n);
        // Either side of where the exact products stop: 2^(990/n) and 2^(-960/n).
        for (double edge : {std::ldexp(1.0, 990 / n), std::ldexp(1.0, -960 / n)})
            for (double x = edge / 4; x < edge * 4; x *= 1.0625) {
                expectLikePow(x, n);
                expectLikePow(-x, n);
                expectLikePow(std::nextafter(x, 0.0), n);
            }
    }
    EXPECT_EQ(bitsOf(wholePower(-0.0, 3)), bitsOf(-0.0));
}

TEST(WholePower, SmallWholeExponentsAreRecognised)
{
    struct Case {
        double exponent;
        int whole;
    };
    const Case cases[] = {{2.0, 2},   {32.0, 32}, {33.0, 0},      {1.0, 0}, {0.0, 0},  {-2.0, 0},
                          {2.5, 0},   {NAN, 0},   {INFINITY, 0}, {1e300, 0}, {3.0, 3}, {std::nextafter(2.0, 3.0), 0}};
    for (const Case& c : cases) EXPECT_EQ(smallWholeExponent(c.exponent), c.whole) << c.exponent;
    EXPECT_TRUE(sameBits(libraryPower(-8.0, 1.0 / 3.0), std::pow(-8.0, 1.0 / 3.0)));
    EXPECT_EQ(libraryPower(1.1, 2.0), std::pow(1.1, 2.0));
}

}  // namespace
}  // namespace curvessa
