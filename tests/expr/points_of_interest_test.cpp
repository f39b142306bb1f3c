/*
 * Runs the point search on expressions whose roots, extrema, intersections and undecided places
 * are known beforehand, and compares the two lists in both directions. The table tests hand their
 * cases to check, which compiles the texts, derives the tolerances from the range and matches
 * points by letter and place. The tests on random polynomials, extreme settings and the budget
 * call the search themselves, because they need their own tolerances or look at the result's order
 * and flags. Variables are reset before each compile and search, as they are shared by the whole
 * program.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "expr/compiler.h"
#include "expr/points_of_interest.h"
#include "expr/variable_values.h"

namespace curvessa {
namespace {

constexpr double kPiD = 3.141592653589793;

// Tokenizing and validation errors are joined into one check, so a bad table entry is reported
// under its own text instead of as missing points.
ExprTree compile(const char* text)
{
    CompileStatus status = 0;
    ExprTree tree = buildExpressionTree(tokenizeExpression(text, status));
    EXPECT_EQ(status | validateExpressionTree(tree.get()), 0) << text;
    return tree;
}

// r root, t touching root, i intersection, T touching intersection, m minimum,
// M maximum, y y-intercept, u undecided region.
char letterOf(const PointOfInterest& p)
{
    switch (p.kind) {
    case PointKind::Root: return p.touching ? 't' : 'r';
    case PointKind::Intersection: return p.touching ? 'T' : 'i';
    case PointKind::Minimum: return 'm';
    case PointKind::Maximum: return 'M';
    case PointKind::YIntercept: return 'y';
    case PointKind::Undecided: return 'u';
    }
    // A kind without a case gives a letter that no table uses, so check reports such a point as
    // false.
    return '?';
}

// The kind is one of letterOf's letters. Only x is stored, so a y-intercept is always written as
// {'y', 0}.
struct Known {
    char kind;
    double x;
};

// The list of points must be complete, since check rejects whatever is found beyond it; its order
// does not matter. One place may need several entries: a touching root that is also a minimum
// appears as both 't' and 'm'.
struct Case {
    const char* f;
    const char* g;  // for intersections; null for the points of f
    double xMin, xMax;
    std::vector<Known> points;
};

std::string listing(const PointSearchResult& r)
{
    std::ostringstream out;
    out.precision(10);
    for (const PointOfInterest& p : r.points)
        out << letterOf(p) << " [" << p.x.lo << ", " << p.x.hi << "] y [" << p.y.lo << ", " << p.y.hi << "]\n";
    return out.str();
}

// Each known point found within a pixel, every point found known: an
// undecided region holds the place it is known at, every other point lies
// within a pixel of it.
void check(const Case& c)
{
    resetVariables();
    PointSearchSettings settings;
    settings.xMin = c.xMin;
    settings.xMax = c.xMax;
    // A thousandth of the range stands for one pixel: -5 to 5 gives 0.01.
    settings.xTolerance = (c.xMax - c.xMin) / 1000.0;
    settings.yTolerance = settings.xTolerance;
    const ExprTree f = compile(c.f);
    const ExprTree g = c.g ? compile(c.g) : nullptr;
    // A null g selects the search for the points of f alone, and then the null tree built above is
    // not used.
    const PointSearchResult r = c.g ? findIntersections(f.get(), g.get(), settings) : findPointsOfInterest(f.get(), settings);
    const std::string what = std::string(c.f) + (c.g ? std::string(" = ") + c.g : "") + "\n" + listing(r);
    EXPECT_FALSE(r.budgetRanOut) << what;
    // The letter is compared before the place, so a minimum at 1 cannot stand in for a touching
    // root at 1.
    auto near = [&](const PointOfInterest& p, const Known& k) {
        if (letterOf(p) != k.kind) return false;
        const double pixel = settings.xTolerance;
        // An undecided region may be wide, so its width is not limited; it only has to reach
        // within a pixel of the known place.
        if (p.kind == PointKind::Undecided) return p.x.lo - pixel <= k.x && k.x <= p.x.hi + pixel;
        // Both the middle and the width are bounded, so a broad interval that happens to be
        // centred on the root does not pass. With a pixel of 0.01, a root at 1.4142 accepts
        // middles from 1.4042 to 1.4242.
        return std::fabs(p.x.mid() - k.x) <= pixel && p.x.width() <= pixel;
    };
    // Matching is not one to one: a single wide region may satisfy several entries, as the three
    // listed for x - x allow.
    for (const Known& k : c.points) {
        const bool found = std::any_of(r.points.begin(), r.points.end(), [&](const auto& p) { return near(p, k); });
        EXPECT_TRUE(found) << "missing " << k.kind << " at " << k.x << " of " << what;
    }
    for (const PointOfInterest& p : r.points) {
        const bool known = std::any_of(c.points.begin(), c.points.end(), [&](const Known& k) { return near(p, k); });
        EXPECT_TRUE(known) << "false " << letterOf(p) << " at " << p.x.mid() << " of " << what;
    }
}

// Lists the points of sin(x - shift) within [lo, hi], ends included: roots at multiples of pi,
// maxima a quarter period after every second one, minima a quarter before. A shift of -pi/2 gives
// the cosine, with a maximum at 0. Here k from -10 to 10 reaches roots up to about 31.4 either
// side, so a wider range would need more steps. The y-intercept is left to the caller.
std::vector<Known> sineKnown(double lo, double hi, double shift)
{
    std::vector<Known> known;
    for (int k = -10; k <= 10; ++k) {
        const double root = k * kPiD + shift;
        if (root >= lo && root <= hi) known.push_back({'r', root});
        const double top = kPiD / 2 + 2 * k * kPiD + shift, bottom = -kPiD / 2 + 2 * k * kPiD + shift;
        if (top >= lo && top <= hi) known.push_back({'M', top});
        if (bottom >= lo && bottom <= hi) known.push_back({'m', bottom});
    }
    return known;
}

TEST(PointsOfInterest, PolynomialsWithSimpleDoubleAndTripleRoots)
{
    const double r2 = std::sqrt(2.0), r3 = std::sqrt(3.0);
    // Roots of odd power cross and get 'r'; those of even power touch and are extrema as well. The
    // cube (x-1)^3 is flat at 1 without turning, so no extremum is listed. For (x - 0.3)^3 (x +
    // 1.7)^2 the remaining zero of the slope solves 3(x + 1.7) + 2(x - 0.3) = 0, which is x =
    // -0.9; at -1.7 the cubed factor is negative, so the curve touches 0 from below, a maximum.
    const Case cases[] = {
        {"x^2 - 2", nullptr, -5, 5, {{'r', -r2}, {'r', r2}, {'m', 0}, {'y', 0}}},
        {"(x-1)^2", nullptr, -3, 4, {{'t', 1}, {'m', 1}, {'y', 0}}},
        {"(x-1)^3", nullptr, -3, 4, {{'r', 1}, {'y', 0}}},
        {"x^3 - 3x", nullptr, -3, 3.5, {{'r', -r3}, {'r', 0}, {'r', r3}, {'M', -1}, {'m', 1}, {'y', 0}}},
        {"(x-1)^2 (x+2)", nullptr, -4, 3, {{'t', 1}, {'r', -2}, {'m', 1}, {'M', -1}, {'y', 0}}},
        {"x^4 - 2x^2 + 1", nullptr, -2.5, 2, {{'t', -1}, {'t', 1}, {'m', -1}, {'m', 1}, {'M', 0}, {'y', 0}}},
        {"(x - 0.3)^3 (x + 1.7)^2", nullptr, -3, 2,
         {{'r', 0.3}, {'t', -1.7}, {'M', -1.7}, {'m', -0.9}, {'y', 0}}},
        {"x^2 + 1", nullptr, -3, 3, {{'m', 0}, {'y', 0}}},
    };
    for (const Case& c : cases) check(c);
}

TEST(PointsOfInterest, TrigonometricFunctionsWithManyRoots)
{
    std::vector<Known> sine = sineKnown(-10, 10, 0);
    sine.push_back({'y', 0});
    check({"sin(x)", nullptr, -10, 10, sine});
    std::vector<Known> cosine = sineKnown(-10, 10, -kPiD / 2);
    cosine.push_back({'y', 0});
    check({"sin(x + 1.5707963267948966)", nullptr, -10, 10, cosine});
    std::vector<Known> squared{{'y', 0}};
    for (double k : {-1.0, 0.0, 1.0}) {
        squared.push_back({'t', k * kPiD});
        squared.push_back({'m', k * kPiD});
    }
    // The next maxima, at 3 pi/2 or about 4.71 either side, fall outside -4 to 4.
    for (double top : {-kPiD / 2, kPiD / 2}) squared.push_back({'M', top});
    check({"sin(x)^2", nullptr, -4, 4, squared});
    check({"cos(x) + 1", nullptr, -5, 5, {{'t', -kPiD}, {'t', kPiD}, {'m', -kPiD}, {'m', kPiD}, {'M', 0}, {'y', 0}}});
    std::vector<Known> fast;
    // 31 is the last root that fits: 31 pi/5 is about 19.48, 32 pi/5 about 20.11.
    for (int k = 0; k <= 31; ++k) {
        if (k * kPiD / 5 <= 20) fast.push_back({'r', k * kPiD / 5});
        // The minima start from 3 pi/2 rather than -pi/2, so that k = 0 already gives one inside
        // the range, at about 0.94.
        const double top = (kPiD / 2 + 2 * k * kPiD) / 5, bottom = (3 * kPiD / 2 + 2 * k * kPiD) / 5;
        if (top <= 20) fast.push_back({'M', top});
        if (bottom <= 20) fast.push_back({'m', bottom});
    }
    fast.push_back({'y', 0});
    check({"sin(5x)", nullptr, 0, 20, fast});  // a root at the left edge
}

TEST(PointsOfInterest, RootsAtTheEdgesOfTheRange)
{
    // A root exactly on an end of the range counts, but the end is not an extremum merely because
    // the curve stops there: x - 2 is lowest at 2 and no 'm' is expected. The y-intercept is
    // expected only when the range holds 0.
    check({"x - 2", nullptr, 2, 5, {{'r', 2}}});
    check({"x - 5", nullptr, 2, 5, {{'r', 5}}});
    check({"x^2 - 4", nullptr, -2, 2, {{'r', -2}, {'r', 2}, {'m', 0}, {'y', 0}}});
}

TEST(PointsOfInterest, PolesJumpsKinksAndEdgesAreUndecided)
{
    // A jump is listed where it carries the curve across 0: int(x) - 0.5 goes from -0.5 to 0.5 at
    // 1, while its step from 0.5 to 1.5 at 2 is not expected. The ends of sqrt(4 - x^2) are both
    // roots and undecided, since the function stops there. ln(x) has no value at 0, hence no
    // y-intercept.
    const Case cases[] = {
        {"1/(x-1)", nullptr, -3, 4, {{'u', 1}, {'y', 0}}},
        {"1/(x-1)^2 - 1", nullptr, -3, 4, {{'r', 0}, {'r', 2}, {'u', 1}, {'y', 0}}},
        {"tan(x)", nullptr, -4, 4, {{'r', -kPiD}, {'r', 0}, {'r', kPiD}, {'u', -kPiD / 2}, {'u', kPiD / 2}, {'y', 0}}},
        {"int(x) - 0.5", nullptr, -2.3, 2.7, {{'u', 1}, {'y', 0}}},
        {"x - int(x) - 0.5", nullptr, -1.3, 1.7,
         {{'r', -0.5}, {'r', 0.5}, {'r', 1.5}, {'u', -1}, {'u', 0}, {'u', 1}, {'y', 0}}},
        // Corners at round numbers are proven from the slopes on either side.
        {"abs(x - 1) - 2", nullptr, -3, 4, {{'r', -1}, {'r', 3}, {'m', 1}, {'y', 0}}},
        {"abs(x^2 - 1)", nullptr, -3, 4, {{'t', -1}, {'t', 1}, {'m', -1}, {'m', 1}, {'M', 0}, {'y', 0}}},
        {"sqrt(4 - x^2)", nullptr, -3, 4, {{'r', -2}, {'r', 2}, {'u', -2}, {'u', 2}, {'M', 0}, {'y', 0}}},
        {"sqrt(x) - 1", nullptr, -2, 4, {{'r', 1}, {'u', 0}, {'y', 0}}},
        {"ln(x)", nullptr, -1, 5, {{'r', 1}, {'u', 0}}},
        {"exp(x) - 5", nullptr, -3, 3, {{'r', std::log(5.0)}, {'y', 0}}},
        {"x - x", nullptr, -1, 1, {{'u', -1}, {'u', 0}, {'u', 1}, {'y', 0}}},
    };
    for (const Case& c : cases) check(c);
}

TEST(PointsOfInterest, Intersections)
{
    // Only crossings and touches are expected here, no extrema or y-intercepts of either curve.
    // exp(x) and x + 1 share value 1 and slope 1 at 0, so they touch. The empty list for the
    // parallel lines makes any point found a failure.
    const Case cases[] = {
        {"x^2", "2x - 1", -3, 4, {{'T', 1}}},  // touching
        {"x + 1", "x + 2", -5, 5, {}},         // parallel
        {"x^2", "x", -3, 3, {{'i', 0}, {'i', 1}}},
        {"sin(x)", "cos(x)", -5, 5, {{'i', -3 * kPiD / 4}, {'i', kPiD / 4}, {'i', 5 * kPiD / 4}}},
        {"exp(x)", "x + 1", -2, 2, {{'T', 0}}},
    };
    for (const Case& c : cases) check(c);
}

// Products of (x - r)^k with known roots, k 1 to 3, the roots at least three
// pixels apart: every root found, with the right kind, and no other root.
TEST(PointsOfInterest, RandomPolynomialsWithKnownRoots)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<double> place(-9.0, 9.0);
    for (int n = 0; n < 60; ++n) {
        std::vector<double> roots;
        const int count = 1 + static_cast<int>(random() % 4);
        while (static_cast<int>(roots.size()) < count) {
            // Rounded to three decimals because std::to_string writes six, so the text spells out
            // the same root that is kept for comparison.
            const double r = std::round(place(random) * 1000.0) / 1000.0;
            if (std::all_of(roots.begin(), roots.end(), [&](double q) { return std::fabs(q - r) > 0.06; }))
                roots.push_back(r);
        }
        std::string text = "0.1";
        std::vector<Known> known;
        for (const double r : roots) {
            const int power = 1 + static_cast<int>(random() % 3);
            // The inner brackets keep a negative root readable, as in (x - (-2.500000))^3.
            text += "(x - (" + std::to_string(r) + "))^" + std::to_string(power);
            // Among the powers 1 to 3 only the square touches without crossing.
            known.push_back({power == 2 ? 't' : 'r', r});
        }
        resetVariables();
        const ExprTree f = compile(text.c_str());
        PointSearchSettings settings;
        settings.xMin = -10.0;
        settings.xMax = 10.0;
        settings.xTolerance = 0.02;
        settings.yTolerance = 0.02;
        const PointSearchResult r = findPointsOfInterest(f.get(), settings);
        std::vector<PointOfInterest> found;
        // Extrema and the y-intercept are dropped, but undecided regions stay in, so a root the
        // search could not settle upsets the count or the letter.
        std::copy_if(r.points.begin(), r.points.end(), std::back_inserter(found),
                     [](const PointOfInterest& p) { return p.kind == PointKind::Root || p.kind == PointKind::Undecided; });
        // Only the known roots are sorted; the comparison by index below relies on the search
        // returning its points in ascending x.
        std::sort(known.begin(), known.end(), [](Known a, Known b) { return a.x < b.x; });
        // Must stop the test when the sizes differ, since the loop below indexes found by known's
        // length.
        ASSERT_EQ(found.size(), known.size()) << text << "\n" << listing(r);
        for (std::size_t k = 0; k < known.size(); ++k) {
            EXPECT_EQ(letterOf(found[k]), known[k].kind) << text << "\n" << listing(r);
            EXPECT_NEAR(found[k].x.mid(), known[k].x, settings.xTolerance) << text << "\n" << listing(r);
        }
    }
}

// A tolerance finer than the doubles allow is taken as coarse as they are;
// an empty range has nothing.
TEST(PointsOfInterest, UnreachableTolerancesAndEmptyRanges)
{
    resetVariables();
    const ExprTree f = compile("x - 1");
    PointSearchSettings settings;
    settings.xMin = 0.0;
    settings.xMax = 2.0;
    settings.xTolerance = 0.0;
    const PointSearchResult fine = findPointsOfInterest(f.get(), settings);
    EXPECT_FALSE(fine.budgetRanOut);
    // The y-intercept at 0 and the root at 1, in order of x, so the root is points[1].
    ASSERT_EQ(fine.points.size(), 2u) << listing(fine);
    EXPECT_TRUE(fine.points[1].x.contains(1.0)) << listing(fine);
    // Now xMin lies above xMax, which is 2.
    settings.xMin = 3.0;
    EXPECT_TRUE(findPointsOfInterest(f.get(), settings).points.empty());
    // A range wider than the doubles' span still ends.
    settings.xMin = -1e308;
    // The width, 2e308, exceeds the largest double and would come out as infinity if computed
    // directly.
    settings.xMax = 1e308;
    settings.xTolerance = 1e305;
    EXPECT_FALSE(findPointsOfInterest(f.get(), settings).budgetRanOut);
}

TEST(PointsOfInterest, ABudgetThatRunsOutIsSaid)
{
    resetVariables();
    // The roots lie only pi/50, about 0.063, apart, which asks for far more work than the small
    // budget below allows.
    const ExprTree f = compile("sin(50x)");
    PointSearchSettings settings;
    settings.budget = 100;
    const PointSearchResult r = findPointsOfInterest(f.get(), settings);
    EXPECT_TRUE(r.budgetRanOut);
    // Running out shows in two ways: the flag on the result, and at least one point that gives the
    // budget as its reason.
    EXPECT_TRUE(std::any_of(r.points.begin(), r.points.end(),
                            [](const PointOfInterest& p) { return p.why == Undecided::Budget; }));
}

}  // namespace
}  // namespace curvessa
