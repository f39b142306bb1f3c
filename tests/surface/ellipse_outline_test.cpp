// The clipped outline against the whole one: the same pixels at the same
// places along the curve, and little work for a huge curve seen in a small
// window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "surface/ellipse_outline.h"

namespace curvessa {
namespace {

// The midpoint ellipse as first written: the whole outline, pixel by pixel.
std::vector<SurfacePoint> referenceOutline(long long x0, long long y0, long long x1, long long y1)
{
    std::vector<SurfacePoint> quarter[4];
    auto add = [&quarter](int q, long long x, long long y) {
        quarter[q].push_back({static_cast<int>(x), static_cast<int>(y)});
    };
    long long a = std::llabs(x1 - x0);
    const long long b = std::llabs(y1 - y0);
    long long b1 = b & 1;
    long long dx = 4 * (1 - a) * b * b;
    long long dy = 4 * (b1 + 1) * a * a;
    long long err = dx + dy + b1 * a * a;
    if (x0 > x1) {
        x0 = x1;
        x1 += a;
    }
    if (y0 > y1) y0 = y1;
    y0 += (b + 1) / 2;
    y1 = y0 - b1;
    a *= 8 * a;
    b1 = 8 * b * b;
    do {
        add(0, x1, y0);
        add(1, x0, y0);
        add(2, x0, y1);
        add(3, x1, y1);
        const long long e2 = 2 * err;
        if (e2 <= dy) {
            ++y0;
            --y1;
            err += dy += a;
        }
        if (e2 >= dx || 2 * err > dy) {
            ++x0;
            --x1;
            err += dx += b1;
        }
    } while (x0 <= x1);
    while (y0 - y1 <= b) {
        add(1, x0 - 1, y0);
        add(0, x1 + 1, y0++);
        add(2, x0 - 1, y1);
        add(3, x1 + 1, y1--);
    }
    std::vector<SurfacePoint> points;
    points.insert(points.end(), quarter[0].begin(), quarter[0].end());
    points.insert(points.end(), quarter[1].rbegin(), quarter[1].rend());
    points.insert(points.end(), quarter[2].begin(), quarter[2].end());
    points.insert(points.end(), quarter[3].rbegin(), quarter[3].rend());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    while (points.size() > 1 && points.back() == points.front()) points.pop_back();
    return points;
}

std::vector<OutlinePoint> insideOf(const std::vector<SurfacePoint>& outline, SurfaceRect window)
{
    std::vector<OutlinePoint> inside;
    for (std::size_t i = 0; i < outline.size(); ++i)
        if (window.contains(outline[i].x, outline[i].y)) inside.push_back({outline[i], static_cast<long long>(i)});
    return inside;
}

struct Box {
    long long x0, y0, x1, y1;
};

void expectSameAsReference(Box e, SurfaceRect window)
{
    SCOPED_TRACE(::testing::Message() << "ellipse (" << e.x0 << ", " << e.y0 << ") - (" << e.x1 << ", " << e.y1
                                      << ") in window " << window.left << ", " << window.top << ", "
                                      << window.right << ", " << window.bottom);
    const std::vector<OutlinePoint> expected = insideOf(referenceOutline(e.x0, e.y0, e.x1, e.y1), window);
    const ClippedOutline clipped = clippedEllipseOutline(e.x0, e.y0, e.x1, e.y1, window);
    ASSERT_EQ(clipped.points.size(), expected.size());
    EXPECT_TRUE(clipped.points == expected);
}

TEST(EllipseOutlineTest, TheWholeOutlineIsTheReference)
{
    for (Box e : {Box{4, 2, 35, 27}, Box{0, 0, 0, 0}, Box{3, 3, 60000, 9}, Box{-5, -700, 7, 700}})
        EXPECT_EQ(ellipseOutline(e.x0, e.y0, e.x1, e.y1), referenceOutline(e.x0, e.y0, e.x1, e.y1));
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
    for (const Case& c : cases) expectSameAsReference(c.e, c.window);
}

TEST(EllipseOutlineTest, ClippedOutlineMatchesOnEverySmallShapeAndRandomOnes)
{
    for (long long a = 0; a <= 24; ++a)
        for (long long b = 0; b <= 24; ++b)
            for (SurfaceRect window : {SurfaceRect{0, 0, 100, 100}, SurfaceRect{3, 2, 9, 30}, SurfaceRect{0, 5, 30, 8}})
                expectSameAsReference({1, 1, 1 + a, 1 + b}, window);

    std::mt19937 random(7);
    auto coordinate = [&](int range) { return std::uniform_int_distribution<int>(-range, range)(random); };
    for (int n = 0; n < 600; ++n) {
        const int range = n % 3 == 0 ? 32767 : (n % 3 == 1 ? 3000 : 200);
        const Box e{coordinate(range), coordinate(range), coordinate(range), coordinate(range)};
        const int left = coordinate(300);
        const int top = coordinate(300);
        expectSameAsReference(e, {left, top, left + 1 + coordinate(300) + 300, top + 1 + coordinate(300) + 300});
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
