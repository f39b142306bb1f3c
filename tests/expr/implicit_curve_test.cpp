/*
 * Checks the drawing of curves F(x, y) = 0 and the filling of regions where F is below or above 0,
 * both on a grid of pixels. The two sides of an equation are compiled and joined into one
 * difference tree F, which is given to the search. Its answer is compared with one found by brute
 * force: dense sampling for curves, and one evaluation at each pixel centre for regions. Both ways
 * of computing F pass the point through the global variables x and y. Further tests cover
 * crossings, poles, the evaluation budget and stopping early.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "expr/compiled_expression.h"
#include "expr/compiler.h"
#include "expr/implicit_curve.h"
#include "expr/implicit_relation.h"
#include "expr/variable_values.h"

namespace curvessa {
namespace {

ExprTree compile(const char* text)
{
    CompileStatus status = 0;
    ExprTree tree = buildExpressionTree(tokenizeExpression(text, status));
    EXPECT_EQ(status | validateExpressionTree(tree.get()), 0) << text;
    return tree;
}

// F has the sign of left minus right, so for x^2 + y^2 = 25 it is negative inside the circle.
ExprTree equation(const char* left, const char* right) { return implicitDifference(compile(left), compile(right)); }

// Pixels as flags, one per pixel of the grid.
class PixelSet {
public:
    // Starts with every pixel off. The cast comes before the multiplication so that the product is
    // formed in std::size_t and not in int.
    PixelSet(int width, int height) : width_(width), height_(height), on_(static_cast<std::size_t>(width) * height) {}

    // Takes a position in pixel units. A point exactly on the right or bottom edge would floor to
    // one past the last pixel, so with a width of 100 a px of 100.0 is put in column 99. The clamp
    // would hide points further out as well, which is why insideGrid is checked separately.
    void mark(double px, double py)
    {
        const int x = std::clamp(static_cast<int>(std::floor(px)), 0, width_ - 1);
        const int y = std::clamp(static_cast<int>(std::floor(py)), 0, height_ - 1);
        on_[static_cast<std::size_t>(y) * width_ + x] = true;
    }
    bool at(int x, int y) const { return on_[static_cast<std::size_t>(y) * width_ + x]; }
    bool empty() const { return std::none_of(on_.begin(), on_.end(), [](bool b) { return b; }); }

    // Looks at the pixel and its eight neighbours, cut off at the edges of the grid. This is the
    // tolerance of one pixel used in the comparisons.
    bool near(int x, int y) const
    {
        for (int j = std::max(0, y - 1); j <= std::min(height_ - 1, y + 1); ++j)
            for (int i = std::max(0, x - 1); i <= std::min(width_ - 1, x + 1); ++i)
                if (at(i, j)) return true;
        return false;
    }

    // The pixels of this set with none of other's within one pixel.
    std::string farFrom(const PixelSet& other) const
    {
        // The text is empty exactly when no pixel is far away, so callers compare it with "" and a
        // failure prints the positions. Only the first eight are listed and the rest are counted,
        // which keeps the message short when a whole curve is missing.
        std::ostringstream out;
        int count = 0;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                if (at(x, y) && !other.near(x, y) && ++count <= 8) out << " (" << x << ", " << y << ")";
        if (count > 8) out << " and " << count - 8 << " more";
        return out.str();
    }

private:
    int width_;
    int height_;
    std::vector<bool> on_;
};

constexpr int kSamplesPerPixel = 8;  // as fine as the search's deepest level

// F sampled every 1/8 pixel: a pixel is on the curve where two neighbouring
// samples, both defined, lie on the two sides (F < 0 and F >= 0), or where
// a sample is exactly 0.
PixelSet sampledCurve(const ExprNode* f, const PixelGrid& grid)
{
    const CompiledExpression compiled(f);
    // The extra sample puts samples on both edges of the grid: a width of 160 gives 1281 of them,
    // at 0, 1/8 and so on up to 160.
    const int nx = grid.width * kSamplesPerPixel + 1, ny = grid.height * kSamplesPerPixel + 1;
    // Two rows are enough, since a sample is compared only with its left neighbour and with the
    // one before it in the previous row.
    std::vector<double> row(nx), above(nx);
    std::vector<bool> rowDefined(nx), aboveDefined(nx);
    PixelSet truth(grid.width, grid.height);
    for (int j = 0; j < ny; ++j) {
        const double py = double(j) / kSamplesPerPixel;
        variableValues['y'] = grid.worldY(py);
        for (int i = 0; i < nx; ++i) {
            const double px = double(i) / kSamplesPerPixel;
            variableValues['x'] = grid.worldX(px);
            // Set to 0 for every sample, so that one undefined point does not make the points
            // after it count as undefined.
            MathError err = 0;
            row[i] = compiled.evaluate(err);
            rowDefined[i] = err == 0 && !std::isnan(row[i]);
            if (!rowDefined[i]) continue;
            if (row[i] == 0.0) truth.mark(px, py);
            // The crossing lies somewhere between the two samples, so the midpoint is marked, 1/16
            // pixel back. A jump across a pole changes the sign too and would be marked here, so
            // this reference suits only equations whose F has no poles.
            if (i > 0 && rowDefined[i - 1] && (row[i] < 0.0) != (row[i - 1] < 0.0))
                truth.mark(px - 0.5 / kSamplesPerPixel, py);
            if (j > 0 && aboveDefined[i] && (row[i] < 0.0) != (above[i] < 0.0))
                truth.mark(px, py - 0.5 / kSamplesPerPixel);
        }
        // The finished row becomes the previous one and its old storage is reused. The stale
        // values are harmless, because each entry is rewritten before it is read.
        std::swap(row, above);
        std::swap(rowDefined, aboveDefined);
    }
    return truth;
}

PixelSet drawnPixels(const ImplicitCurve& curve, const PixelGrid& grid)
{
    PixelSet drawn(grid.width, grid.height);
    for (const PixelSegment& s : curve.segments) {
        // Puts the points less than a tenth of a pixel apart: a segment half a pixel long gets 1 +
        // 5 = 6 steps. The 1 also keeps a segment of length 0 from dividing by 0 below.
        const int steps = 1 + static_cast<int>(10.0 * std::hypot(s.x1 - s.x0, s.y1 - s.y0));
        for (int k = 0; k <= steps; ++k) {
            const double t = double(k) / steps;
            drawn.mark(s.x0 + t * (s.x1 - s.x0), s.y0 + t * (s.y1 - s.y0));
        }
    }
    for (const PixelDot& d : curve.dots) drawn.mark(d.x, d.y);
    return drawn;
}

bool insideGrid(const ImplicitCurve& curve, const PixelGrid& grid)
{
    // The far edges count as inside, since a curve may leave the grid exactly at x = width or y =
    // height.
    const auto in = [&](double x, double y) { return x >= 0 && x <= grid.width && y >= 0 && y <= grid.height; };
    return std::all_of(curve.segments.begin(), curve.segments.end(),
                       [&](const PixelSegment& s) { return in(s.x0, s.y0) && in(s.x1, s.y1); }) &&
           std::all_of(curve.dots.begin(), curve.dots.end(), [&](const PixelDot& d) { return in(d.x, d.y); });
}

struct CurveCase {
    const char* left;
    const char* right;
    // The two x bounds come first, then the two y bounds, then the width and height in pixels.
    PixelGrid grid;
};

// GoogleTest finds this overload through the namespace of CurveCase and uses it to describe the
// parameter of a failing test; without it the raw bytes would be printed.
void PrintTo(const CurveCase& c, std::ostream* out) { *out << c.left << " = " << c.right << " on " << c.grid.width << "x" << c.grid.height; }

class ImplicitCurveTest : public ::testing::TestWithParam<CurveCase> {
protected:
    void SetUp() override { resetVariables(); }
};

// Every drawn pixel lies within a pixel of a sign change or zero of F, and
// every sign change or zero has a drawn pixel within a pixel of it.
TEST_P(ImplicitCurveTest, DrawsEveryPieceOfTheCurveAndNothingElse)
{
    const CurveCase& c = GetParam();
    const ExprTree f = equation(c.left, c.right);
    const ImplicitCurve curve = traceImplicitCurve(f.get(), c.grid);
    EXPECT_EQ(curve.status, SearchStatus::Done);
    // Has to be tested on the curve itself, because drawnPixels clamps stray points back into the
    // grid.
    EXPECT_TRUE(insideGrid(curve, c.grid));
    const PixelSet drawn = drawnPixels(curve, c.grid);
    const PixelSet truth = sampledCurve(f.get(), c.grid);
    // Two empty sets would pass both of the comparisons below, so an empty drawing is ruled out
    // first.
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.farFrom(truth), "") << "drawn far from the curve";
    EXPECT_EQ(truth.farFrom(drawn), "") << "curve not drawn";
}

// Each shape puts a different strain on the search. The thin ellipse is 0.01 high where a pixel
// measures 0.05, and it lies between two rows of pixel corners, so signs taken at the corners
// alone would miss it. The grids of 100 and 101 pixels put the origin at px 50, a corner, and at
// px 50.5, a centre.
INSTANTIATE_TEST_SUITE_P(
    KnownShapes, ImplicitCurveTest,
    ::testing::Values(
        CurveCase{"x^2 + y^2", "25", {-10, 10, -10, 10, 160, 160}},
        CurveCase{"(x-1)^2/9 + (y+2)^2/4", "1", {-5, 5, -5, 3, 150, 120}},
        CurveCase{"x^2 + x y + y^2", "12", {-6, 6, -6, 6, 120, 120}},
        CurveCase{"x^3 + y^3", "3x y", {-3, 3, -3, 3, 140, 140}},
        // The world rectangle given right to left and top to bottom.
        CurveCase{"x^3 + y^3", "3x y", {3, -3, 3, -3, 140, 140}},
        CurveCase{"(x^2 + y^2)^2", "2(x^2 - y^2)", {-2, 2, -1.5, 1.5, 160, 120}},
        // The crossing at a pixel corner, and at a pixel centre.
        CurveCase{"x^2 - y^2", "0", {-4, 4, -4, 4, 100, 100}},
        CurveCase{"x^2 - y^2", "0", {-4, 4, -4, 4, 101, 101}},
        CurveCase{"sin(x) + sin(y)", "1", {-20, 20, -15, 15, 160, 120}},
        CurveCase{"sin(x y)", "cos(y)", {-5, 5, -5, 5, 130, 130}},
        // An isolated point, at a pixel corner.
        CurveCase{"x^2 + y^2", "0", {-1, 1, -1, 1, 40, 40}},
        // An ellipse a fifth of a pixel thin, and a ring half a pixel wide.
        CurveCase{"x^2/4 + 40000(y - 0.113)^2", "1", {-3, 3, -3, 3, 120, 120}},
        CurveCase{"(x^2 + y^2 - 4)^2", "0.0004", {-3, 3, -3, 3, 120, 120}},
        // Edges of the domain, kinks, a curve in two pieces.
        CurveCase{"sqrt(x) + sqrt(y)", "2", {-1, 5, -1, 5, 120, 120}},
        CurveCase{"abs(x) + abs(y)", "4", {-5, 5, -5, 5, 100, 100}},
        CurveCase{"x y + y", "3", {-6, 6, -6, 6, 120, 120}},
        CurveCase{"y^3 + y", "x", {-10, 10, -3, 3, 140, 90}}));

TEST(ImplicitCurve, SelfCrossingIsDrawnThroughItsPoint)
{
    const ExprTree f = equation("x^2 - y^2", "0");
    for (const int size : {100, 101}) {
        const PixelGrid grid{-4, 4, -4, 4, size, size};
        const PixelSet drawn = drawnPixels(traceImplicitCurve(f.get(), grid), grid);
        // For 100 this is the pixel that has the crossing at its corner, for 101 the pixel that
        // has it in the middle. The tolerance of near covers the first case, where four pixels
        // share the point.
        const int centre = size / 2;
        // Walks along both diagonals through the crossing, three pixels to each side, so a gap at
        // the centre or a missing arm shows up.
        for (int k = -3; k <= 3; ++k) {
            EXPECT_TRUE(drawn.near(centre + k, centre + k)) << size << " " << k;
            EXPECT_TRUE(drawn.near(centre + k, centre - k)) << size << " " << k;
        }
    }
}

// One pixel over [-0.5, 0.5] squared with x y - c: the signs alternate round
// its corners and F at the centre, -c, says which corners the curve cuts off.
TEST(ImplicitCurve, SaddlesFollowTheCentre)
{
    const PixelGrid grid{-0.5, 0.5, -0.5, 0.5, 1, 1};
    const auto world = [&](double px, double py) { return std::pair{grid.worldX(px), grid.worldY(py)}; };
    // The curve x y = 0.01 runs through the two quadrants where x y is positive, and x y = -0.01
    // through the other two. The sign says which pair the pieces have to lie in.
    for (const auto& [c, quadrantSign] : {std::pair{"0.01", 1.0}, std::pair{"-0.01", -1.0}}) {
        const ExprTree f = equation("x y", c);
        const ImplicitCurve curve = traceImplicitCurve(f.get(), grid);
        ASSERT_EQ(curve.segments.size(), 2u) << c;
        for (const PixelSegment& s : curve.segments) {
            // The midpoint of a piece is enough to tell its quadrant, whereas its ends lie on the
            // edges of the pixel.
            const auto [x, y] = world(0.5 * (s.x0 + s.x1), 0.5 * (s.y0 + s.y1));
            EXPECT_GT(x * y * quadrantSign, 0.0) << c << ": a piece cuts off the wrong corner";
        }
    }
    // Now F is exactly 0 at the centre, so neither pair of corners is cut off. Four pieces are
    // expected instead, each running from the edge to the middle of the pixel, with the middle as
    // its second end.
    const ExprTree f = equation("x y", "0");
    const ImplicitCurve crossing = traceImplicitCurve(f.get(), grid);
    ASSERT_EQ(crossing.segments.size(), 4u);
    for (const PixelSegment& s : crossing.segments) {
        EXPECT_EQ(s.x1, 0.5);
        EXPECT_EQ(s.y1, 0.5);
    }
}

TEST(ImplicitCurve, SignChangesAcrossPolesAreNoCurve)
{
    // Both have an F that changes sign without ever being 0, the first across a circle and the
    // second across a diagonal of the grid.
    for (const auto& [left, right] : {std::pair{"1/(x^2 + y^2 - 4)", "0"}, std::pair{"1/(x - y)", "0"}}) {
        const ExprTree f = equation(left, right);
        const ImplicitCurve curve = traceImplicitCurve(f.get(), {-5, 5, -5, 5, 100, 100});
        EXPECT_TRUE(curve.segments.empty()) << left;
        EXPECT_TRUE(curve.dots.empty()) << left;
    }
}

TEST(ImplicitCurve, NothingWhereFHasNoZeroOrNoValue)
{
    // The first F is at least 1, the second has no value anywhere, and the third comes down to
    // 0.000001 along a whole line without touching 0, so a search that accepts small values as
    // zeros would fail on it.
    for (const auto& [left, right] : {std::pair{"x^2 + y^2", "-1"}, std::pair{"sqrt(-1 - x^2)", "y"},
                                      std::pair{"(x - y)^2", "-0.000001"}}) {
        const ExprTree f = equation(left, right);
        const ImplicitCurve curve = traceImplicitCurve(f.get(), {-5, 5, -5, 5, 100, 100});
        EXPECT_TRUE(curve.segments.empty() && curve.dots.empty()) << left;
        EXPECT_EQ(curve.status, SearchStatus::Done);
    }
}

TEST(ImplicitCurve, ParametersKeepTheirValuesAndXAndYAreGivenBack)
{
    resetVariables();
    // With a = 9 the curve is a circle of radius 3, which the distances further down confirm.
    variableValues['a'] = 9.0;
    variableValues['x'] = 1.5;
    // A letter without a value must be given back without one, and not with the last coordinate
    // the search used.
    variableValues['y'] = kUndefined;
    const ExprTree f = equation("x^2 + y^2", "a");
    const PixelGrid grid{-5, 5, -5, 5, 100, 100};
    const ImplicitCurve curve = traceImplicitCurve(f.get(), grid);
    EXPECT_EQ(variableValues['x'], 1.5);
    EXPECT_EQ(variableValues['y'], kUndefined);
    ASSERT_FALSE(curve.segments.empty());
    // The tolerance of 0.1 is the size of one pixel here, 10 units over 100 pixels.
    for (const PixelSegment& s : curve.segments)
        EXPECT_NEAR(std::hypot(grid.worldX(s.x0), grid.worldY(s.y0)), 3.0, 0.1);
    resetVariables();
}

TEST(ImplicitCurve, BudgetAndStopKeepWhatWasFound)
{
    const ExprTree f = equation("sin(x) + sin(y)", "1");
    const PixelGrid grid{-20, 20, -15, 15, 160, 120};
    ImplicitSettings settings;
    // Far too few for a grid of 160 x 120 = 19200 pixels, so the search is bound to run out part
    // of the way through.
    settings.budget = 3000;
    const ImplicitCurve partial = traceImplicitCurve(f.get(), grid, settings);
    EXPECT_EQ(partial.status, SearchStatus::BudgetRanOut);
    EXPECT_FALSE(partial.segments.empty());
    EXPECT_LT(partial.evaluations, 3000 + 1000);  // the pixel under way is finished
    // Compared in one direction only: what was drawn must be right, but much of the curve is still
    // missing.
    EXPECT_EQ(drawnPixels(partial, grid).farFrom(sampledCurve(f.get(), grid)), "");

    int polls = 0;
    // Going back to the defaults removes the small budget, so that only shouldStop can end this
    // search.
    settings = {};
    settings.pollEvery = 16;
    // True on the fifth call and on no other. Finding polls still at 5 afterwards shows that the
    // search did not ask again once it was told to stop.
    settings.shouldStop = [&] { return ++polls == 5; };
    const ImplicitCurve stopped = traceImplicitCurve(f.get(), grid, settings);
    EXPECT_EQ(stopped.status, SearchStatus::Aborted);
    EXPECT_EQ(polls, 5);
    const ImplicitCurve whole = traceImplicitCurve(f.get(), grid);
    EXPECT_LT(stopped.segments.size(), whole.segments.size());
}

// --- Relations ---

std::vector<std::uint8_t> maskOf(const ImplicitRegion& region, const PixelGrid& grid)
{
    // One byte per pixel, row after row. A span covers the pixels from first up to but not
    // including end.
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(grid.width) * grid.height, 0);
    for (const PixelSpan& s : region.spans)
        for (int x = s.first; x < s.end; ++x) mask[static_cast<std::size_t>(s.row) * grid.width + x] = 1;
    return mask;
}

// The brute-force answer for one point. It leaves x and y set to that point.
bool holdsAt(const CompiledExpression& f, ImplicitRelation relation, double x, double y)
{
    variableValues['x'] = x;
    variableValues['y'] = y;
    MathError err = 0;
    const double v = f.evaluate(err);
    // Where F has no value none of the four relations holds, so there Less and GreaterOrEqual are
    // not opposites.
    if (err != 0 || std::isnan(v)) return false;
    switch (relation) {
    case ImplicitRelation::Less: return v < 0;
    case ImplicitRelation::LessOrEqual: return v <= 0;
    case ImplicitRelation::Greater: return v > 0;
    case ImplicitRelation::GreaterOrEqual: return v >= 0;
    }
    return false;
}

struct RelationCase {
    const char* left;
    const char* right;
    PixelGrid grid;
};

void PrintTo(const RelationCase& c, std::ostream* out) { *out << c.left << " against " << c.right; }

class ImplicitRelationTest : public ::testing::TestWithParam<RelationCase> {
protected:
    void SetUp() override { resetVariables(); }
};

TEST_P(ImplicitRelationTest, HoldsExactlyAtThePixelCentresWhereFSaysSo)
{
    const RelationCase& c = GetParam();
    const ExprTree f = equation(c.left, c.right);
    const CompiledExpression compiled(f.get());
    // All four are tried because they differ only where F is exactly 0 or undefined.
    for (const ImplicitRelation relation : {ImplicitRelation::Less, ImplicitRelation::LessOrEqual,
                                            ImplicitRelation::Greater, ImplicitRelation::GreaterOrEqual}) {
        const ImplicitRegion region = findImplicitRegion(f.get(), relation, c.grid);
        EXPECT_EQ(region.status, SearchStatus::Done);
        for (std::size_t k = 1; k < region.spans.size(); ++k) {
            const PixelSpan& a = region.spans[k - 1];
            const PixelSpan& b = region.spans[k];
            // Spans come row by row and from left to right. Within a row there must be a gap
            // between them: 3 to 7 followed by 7 to 9 fails, as that should be one span from 3 to
            // 9.
            EXPECT_TRUE(a.row < b.row || (a.row == b.row && a.end < b.first)) << "spans out of order or touching";
        }
        const std::vector<std::uint8_t> mask = maskOf(region, c.grid);
        int wrong = 0;
        for (int y = 0; y < c.grid.height; ++y)
            for (int x = 0; x < c.grid.width; ++x) {
                // The half moves from the corner of the pixel to its centre, the point that
                // decides whether the pixel belongs to the region.
                const bool truth = holdsAt(compiled, relation, c.grid.worldX(x + 0.5), c.grid.worldY(y + 0.5));
                // Adds 1 for each pixel where the two answers differ, so a wrong region gives one
                // failure with a count and not thousands of messages.
                wrong += truth != (mask[static_cast<std::size_t>(y) * c.grid.width + x] != 0);
            }
        EXPECT_EQ(wrong, 0) << c.left << " relation " << static_cast<int>(relation);
    }
}

// With 99 pixels, an odd number, the diagonals x = y and x = -y pass through pixel centres, so the
// strict and the non-strict relations give different regions. For abs(x) against x, F is 0 on the
// whole right half: LessOrEqual fills that half, while Less is empty.
INSTANTIATE_TEST_SUITE_P(
    KnownRegions, ImplicitRelationTest,
    ::testing::Values(RelationCase{"x^2 + y^2", "25", {-10, 10, -7, 7, 300, 210}},
                      RelationCase{"x^3 + y^3", "3x y", {-3, 3, -3, 3, 201, 199}},
                      RelationCase{"sin(x) + sin(y)", "1", {-20, 20, -15, 15, 320, 240}},
                      // Zero along whole lines of pixel centres, and on a half plane.
                      RelationCase{"x^2 - y^2", "0", {-4, 4, -4, 4, 99, 99}},
                      RelationCase{"abs(x)", "x", {-4, 4, -4, 4, 99, 99}},
                      // Where F has no value the relation does not hold.
                      RelationCase{"sqrt(x) + ln(y)", "1", {-2, 6, -2, 6, 160, 160}},
                      RelationCase{"1/(x y - 1)", "0", {-3, 3, -3, 3, 150, 150}}));

TEST(ImplicitRelation, FillsWholeCellsWithoutEvaluatingEveryPixel)
{
    resetVariables();
    const ExprTree f = equation("x^2 + y^2", "25");
    const PixelGrid grid{-10, 10, -7, 7, 1000, 700};
    const ImplicitRegion region = findImplicitRegion(f.get(), ImplicitRelation::Less, grid);
    EXPECT_EQ(region.status, SearchStatus::Done);
    // The grid has 700000 pixels and fewer than 70000 evaluations are allowed, which can be met
    // only if large cells are settled as a whole.
    EXPECT_LT(region.evaluations, 1000 * 700 / 10);
    ASSERT_FALSE(region.spans.empty());
    // The widest row is the middle one: 10 units of 20 from each side of the centre.
    const auto widest = std::max_element(region.spans.begin(), region.spans.end(), [](const PixelSpan& a, const PixelSpan& b) {
        return a.end - a.first < b.end - b.first;
    });
    // The diameter is 10 of the 20 units across, so 500 of 1000 pixels. Several rows near the
    // middle reach this width, and max_element returns the first of them.
    EXPECT_EQ(widest->end - widest->first, 500);
}

TEST(ImplicitRelation, BudgetStopsTheFill)
{
    resetVariables();
    const ExprTree f = equation("sin(x) + sin(y)", "1");
    ImplicitSettings settings;
    settings.budget = 500;
    const ImplicitRegion region = findImplicitRegion(f.get(), ImplicitRelation::Less, {-20, 20, -15, 15, 320, 240}, settings);
    EXPECT_EQ(region.status, SearchStatus::BudgetRanOut);
    // Allows 100 evaluations beyond the budget of 500, for work already begun when it runs out.
    EXPECT_LT(region.evaluations, 600);
}

}  // namespace
}  // namespace curvessa
