// The whole outline of the midpoint ellipse by its properties, and the
// clipped outline against it: the same pixels at the same places along the
// curve, and little work for a huge curve seen in a small window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>

#include "surface/ellipse_outline.h"

namespace curvessa {
namespace {

struct Box {
    long long x0, y0, x1, y1;
};

::testing::Message describe(Box e)
{
    return ::testing::Message() << "ellipse (" << e.x0 << ", " << e.y0 << ") - (" << e.x1 << ", " << e.y1 << ")";
}

// Every small shape of either parity, corners given either way round, and
// large ones. Very thin shapes are the midpoint rule's straight tips more
// than a curve; the shapes called round (both diameters 3 pixels or more,
// neither over four times the other) pass each pixel once and keep within
// half a pixel of the true curve.
std::vector<Box> sampleBoxes()
{
    std::vector<Box> boxes;
    for (long long a = 0; a <= 30; ++a)
        for (long long b = 0; b <= 30; ++b) boxes.push_back(a % 2 ? Box{3 + a, 5 + b, 3, 5} : Box{3, 5, 3 + a, 5 + b});
    for (Box e : {Box{0, 0, 2000, 3}, Box{-7, -900, -4, 900}, Box{-1000, -700, 1001, 702}, Box{10, 10, 3010, 1511},
                  Box{-300, -900, 300, 900}, Box{0, 0, 2000, 501}})
        boxes.push_back(e);
    return boxes;
}

bool isRound(Box e)
{
    const long long a = std::llabs(e.x1 - e.x0);
    const long long b = std::llabs(e.y1 - e.y0);
    return std::min(a, b) >= 3 && std::max(a, b) <= 4 * std::min(a, b);
}

TEST(EllipseOutlineTest, IsSymmetricAboutBothMiddleLines)
{
    for (Box e : sampleBoxes()) {
        SCOPED_TRACE(describe(e));
        const std::vector<SurfacePoint> outline = ellipseOutline(e.x0, e.y0, e.x1, e.y1);
        const std::set<std::pair<long long, long long>> pixels = [&] {
            std::set<std::pair<long long, long long>> set;
            for (SurfacePoint p : outline) set.insert({p.x, p.y});
            return set;
        }();
        if (isRound(e)) {
            ASSERT_EQ(pixels.size(), outline.size()) << "each pixel once";
        }
        for (SurfacePoint p : outline) {
            ASSERT_TRUE(pixels.count({e.x0 + e.x1 - p.x, p.y})) << p.x << ", " << p.y;
            ASSERT_TRUE(pixels.count({p.x, e.y0 + e.y1 - p.y})) << p.x << ", " << p.y;
        }
    }
}

TEST(EllipseOutlineTest, RunsRoundTheCurveFromPixelToNeighbouringPixel)
{
    for (Box e : sampleBoxes()) {
        SCOPED_TRACE(describe(e));
        const std::vector<SurfacePoint> outline = ellipseOutline(e.x0, e.y0, e.x1, e.y1);
        ASSERT_FALSE(outline.empty());
        // Starts at the right middle and goes down first (y grows).
        EXPECT_EQ(outline.front().x, std::max(e.x0, e.x1));
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const SurfacePoint p = outline[i];
            const SurfacePoint q = outline[(i + 1) % outline.size()];
            if (outline.size() == 1) break;
            ASSERT_LE(std::abs(p.x - q.x), 1) << "pixel " << i;
            ASSERT_LE(std::abs(p.y - q.y), 1) << "pixel " << i;
        }
    }
}

// The true ellipse inscribed in the box of pixel centres passes through the
// square of every pixel of a round outline: the ellipse's level function takes
// values on both sides of 1 over the square.
TEST(EllipseOutlineTest, EveryPixelLiesWithinHalfAPixelOfTheTrueEllipse)
{
    for (Box e : sampleBoxes()) {
        if (!isRound(e)) continue;
        SCOPED_TRACE(describe(e));
        const double cx = 0.5 * (e.x0 + e.x1);
        const double cy = 0.5 * (e.y0 + e.y1);
        const double ax = 0.5 * std::fabs(double(e.x1 - e.x0));
        const double ay = 0.5 * std::fabs(double(e.y1 - e.y0));
        auto level = [&](double x, double y) { return std::pow((x - cx) / ax, 2) + std::pow((y - cy) / ay, 2); };
        for (SurfacePoint p : ellipseOutline(e.x0, e.y0, e.x1, e.y1)) {
            const double nearX = std::clamp(cx, p.x - 0.5, p.x + 0.5);
            const double nearY = std::clamp(cy, p.y - 0.5, p.y + 0.5);
            const double farX = std::fabs(p.x - 0.5 - cx) > std::fabs(p.x + 0.5 - cx) ? p.x - 0.5 : p.x + 0.5;
            const double farY = std::fabs(p.y - 0.5 - cy) > std::fabs(p.y + 0.5 - cy) ? p.y - 0.5 : p.y + 0.5;
            ASSERT_LE(level(nearX, nearY), 1.0) << p.x << ", " << p.y;
            ASSERT_GE(level(farX, farY), 1.0) << p.x << ", " << p.y;
        }
    }
}

TEST(EllipseOutlineTest, DegenerateBoxesGiveLinesAndADot)
{
    EXPECT_EQ(ellipseOutline(4, 4, 4, 4), (std::vector<SurfacePoint>{{4, 4}}));
    EXPECT_EQ(ellipseOutline(2, 7, 5, 7), (std::vector<SurfacePoint>{{5, 7}, {4, 7}, {3, 7}, {2, 7}, {3, 7}, {4, 7}}));
    const std::vector<SurfacePoint> column = ellipseOutline(6, 1, 6, 4);
    for (SurfacePoint p : column) EXPECT_EQ(p.x, 6);
    EXPECT_EQ(column.size(), 6u);
}

std::vector<OutlinePoint> insideOf(const std::vector<SurfacePoint>& outline, SurfaceRect window)
{
    std::vector<OutlinePoint> inside;
    for (std::size_t i = 0; i < outline.size(); ++i)
        if (window.contains(outline[i].x, outline[i].y)) inside.push_back({outline[i], static_cast<long long>(i)});
    return inside;
}

void expectSameAsWholeOutline(Box e, SurfaceRect window)
{
    SCOPED_TRACE(describe(e) << " in window " << window.left << ", " << window.top << ", " << window.right << ", "
                             << window.bottom);
    const std::vector<OutlinePoint> expected = insideOf(ellipseOutline(e.x0, e.y0, e.x1, e.y1), window);
    const ClippedOutline clipped = clippedEllipseOutline(e.x0, e.y0, e.x1, e.y1, window);
    ASSERT_EQ(clipped.points.size(), expected.size());
    EXPECT_TRUE(clipped.points == expected);
}

TEST(EllipseOutlineTest, ClippedOutlineMatchesTheWholeOneInsideTheWindow)
{
    const SurfaceRect screen{0, 0, 1001, 701};
    struct Case {
        Box e;
        SurfaceRect window;
    };
    const Case cases[] = {
        {{4, 2, 35, 27}, {0, 0, 40, 30}},                      // wholly inside
        {{4, 2, 35, 27}, {10, 0, 40, 12}},                     // partly outside
        {{4, 2, 36, 28}, {-5, -5, 5, 5}},                      // a corner window that sees no pixel
        {{-32768, -32768, 32767, 32767}, screen},              // the 16-bit clamp in both directions
        {{-32768, 40, 32767, 760}, screen},                    // polar paper over a tall range
        {{-32768, -410, 32767, 1110}, screen},
        {{-32768, -32768, 1200, 32767}, screen},               // huge, passing just outside
        {{-32768, -32418, 500, 33117}, screen},                // an edge of the circle crosses the area
        {{-20000, -19000, 20001, 19002}, screen},              // huge, but around the whole area
        {{480, 340, 520, 360}, screen},                        // small, in the middle
        {{-30000, 349, 31000, 351}, screen},                   // flat: three rows
        {{499, -30000, 501, 30000}, screen},                   // thin: three columns
        {{500, -30000, 500, 30000}, screen},                   // one column
        {{-30000, 350, 31000, 350}, screen},                   // one row
        {{-32768, 690, 32767, 32767}, screen},                 // only the top of a huge curve
        {{32767, 32767, -32768, -32768}, {-1, -1, 1000, 700}}, // corners given the other way round
    };
    for (const Case& c : cases) expectSameAsWholeOutline(c.e, c.window);
}

TEST(EllipseOutlineTest, ClippedOutlineMatchesOnEverySmallShapeAndRandomOnes)
{
    for (long long a = 0; a <= 24; ++a)
        for (long long b = 0; b <= 24; ++b)
            for (SurfaceRect window : {SurfaceRect{0, 0, 100, 100}, SurfaceRect{3, 2, 9, 30}, SurfaceRect{0, 5, 30, 8}})
                expectSameAsWholeOutline({1, 1, 1 + a, 1 + b}, window);

    std::mt19937 random(7);
    auto coordinate = [&](int range) { return std::uniform_int_distribution<int>(-range, range)(random); };
    for (int n = 0; n < 600; ++n) {
        const int range = n % 3 == 0 ? 32767 : (n % 3 == 1 ? 3000 : 200);
        const Box e{coordinate(range), coordinate(range), coordinate(range), coordinate(range)};
        const int left = coordinate(300);
        const int top = coordinate(300);
        expectSameAsWholeOutline(e, {left, top, left + 1 + coordinate(300) + 300, top + 1 + coordinate(300) + 300});
        if (HasFailure()) return;
    }
}

TEST(EllipseOutlineTest, HugeCurvesInASmallWindowTakeLittleWork)
{
    const SurfaceRect screen{0, 0, 1001, 701};
    struct Case {
        Box e;
        long long mostSteps;
    };
    const Case cases[] = {
        // Polar paper over a tall range: flat curves whose box reaches the
        // clamp; the whole outline has some 130,000 pixels, 1,001 in view.
        {{-32768, 40, 32767, 760}, 8000},
        {{-32768, -410, 32767, 1110}, 10},
        // A circle far from the origin whose edge crosses the area: the
        // dotted rhythm needs the count of the pixels before it, which the
        // walk finds by runs rather than pixel by pixel.
        {{-32768, -32418, 500, 33117}, 60000},
        // Far outside the window, or around it.
        {{-32768, 2000, 32767, 30000}, 10},
        {{-20000, -19000, 20001, 19002}, 10},
        {{3000, 3000, 3600, 3500}, 10},
    };
    for (const Case& c : cases) {
        const ClippedOutline clipped = clippedEllipseOutline(c.e.x0, c.e.y0, c.e.x1, c.e.y1, screen);
        EXPECT_LE(clipped.steps, c.mostSteps) << c.e.x0 << " " << c.e.y0 << " " << c.e.x1 << " " << c.e.y1;
    }
}

}  // namespace
}  // namespace curvessa
