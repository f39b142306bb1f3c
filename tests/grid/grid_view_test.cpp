/*
 * Checks the mapping between world coordinates and pixels, and the layout of the graph area it
 * rests on. The transforms read the global gridView, so area, paper and range must be in place
 * before worldToPixel or its inverses are called. The surface tests follow the area from the
 * window size to the tick budget, the square ratio and the coordinate text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "expr/variable_values.h"
#include "grid_test_fixture.h"

namespace curvessa {
namespace {

using TransformTest = GridTest;

struct CornerCase {
    const char* name;
    std::uint8_t paper;
    double left, right, bottom, top;
};

// The world corners land on the area's corner pixels and come back exactly.
TEST_F(TransformTest, CornersMapBothWays)
{
    const CornerCase cases[] = {
        {"rectangular", 0x51, -8, 8, -6, 6},
        {"off-centre", 0x51, 0.1, 0.7, -1234.5, -3.25},
        {"semilog", 0x59, -5, 5, 0.1, 1000},
        {"log-log", 0xD9, 0.001, 50, 2, 3},
    };
    setGraphArea(5, 40, 604, 439);
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(c.name);
        gridView.paperFlags = c.paper;
        setRange(c.left, c.right, c.bottom, c.top);
        // Pixel y grows downward, so the world bottom lands on 439 and the top on 40. The inverses
        // are compared exactly: at the corner pixels no rounding from logarithms or powers may
        // remain.
        EXPECT_EQ(worldToPixel(c.left, c.bottom), (PixelPoint{5, 439}));
        EXPECT_EQ(worldToPixel(c.right, c.top), (PixelPoint{604, 40}));
        EXPECT_EQ(worldToPixel(c.left, c.top), (PixelPoint{5, 40}));
        EXPECT_EQ(pixelToWorldX(5), c.left);
        EXPECT_EQ(pixelToWorldX(604), c.right);
        EXPECT_EQ(pixelToWorldY(439), c.bottom);
        EXPECT_EQ(pixelToWorldY(40), c.top);
    }
}

TEST_F(TransformTest, LogarithmicAxesMapDecadesEvenly)
{
    setGraphArea(0, 0, 300, 300);
    gridView.paperFlags = kRectangularPaper | kLogPaper | kLogLogPaper | kPaperDrawn | kGridlinesDetail;
    setRange(1, 1000, 1, 1000);
    // Three decades over 300 pixels make 100 pixels a decade. The value 100 lies two decades above
    // the bottom, at 300 - 200 = 100.
    EXPECT_EQ(worldToPixel(10, 100), (PixelPoint{100, 100}));
    EXPECT_NEAR(pixelToWorldX(150), std::pow(10.0, 1.5), 1e-9);
    EXPECT_NEAR(pixelToWorldY(200), 10.0, 1e-12);
    EXPECT_NEAR(logOfX(1000), 3.0, 1e-15);
    EXPECT_NEAR(logOfY(0.01), -2.0, 1e-15);
}

// px = areaLeft + trunc(u W + 0.5): to nearest inside the area, toward the
// origin edge beyond it.
TEST_F(TransformTest, TruncationRoundsTowardTheOriginEdge)
{
    struct Case {
        double offset;  // u W, in pixels from areaLeft / areaBottom
        int pixels;
    };
    // Truncation goes toward zero: 10.5 + 0.5 gives 11, but -0.6 + 0.5 = -0.1 gives 0 and -1.6 +
    // 0.5 = -1.1 gives -1.
    const Case cases[] = {
        {10.4, 10}, {10.5, 11}, {0.0, 0}, {-0.4, 0}, {-0.6, 0}, {-1.4, 0}, {-1.6, -1}, {-10.6, -10},
    };
    setGraphArea(100, 0, 612, 512);
    setRange(0, 512, 0, 512);  // one world unit per pixel, with no rounding in between
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const PixelPoint p = worldToPixel(c.offset, c.offset);
        EXPECT_EQ(p.x, 100 + c.pixels);
        EXPECT_EQ(p.y, 512 - c.pixels);
    }
}

TEST_F(TransformTest, FarPointsAreClampedTo16Bits)
{
    const double huge = std::numeric_limits<double>::infinity();
    struct Case {
        double x, y;
        PixelPoint expected;
    };
    // The y limits are mirrored: -1e6 gives 32767. Clamping has to come before the conversion to
    // int, because converting an out-of-range double is undefined. NaN needs separate care, since
    // it compares false with both limits.
    const Case cases[] = {
        {1e6, -1e6, {32767, 32767}},
        {-1e6, 1e6, {-32768, -32768}},
        {kUndefined, -kUndefined, {32767, 32767}},
        {-huge, huge, {-32768, -32768}},
        {std::nan(""), std::nan(""), {5, 439}},  // no position: the origin edges
    };
    setGraphArea(5, 40, 604, 439);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(worldToPixel(c.x, c.y), c.expected);
    }
}

TEST_F(TransformTest, NonPositiveValuesOnLogAxesLandOnTheOriginEdges)
{
    setGraphArea(5, 40, 604, 439);
    gridView.paperFlags = kRectangularPaper | kLogPaper | kLogLogPaper | kPaperDrawn | kGridlinesDetail;
    setRange(0.01, 100, 0.1, 1000);
    for (double v : {0.0, -5.0}) {
        EXPECT_EQ(worldToPixel(1, v).y, 439);
        EXPECT_EQ(worldToPixel(v, 1).x, 5);
    }
    // A value without a logarithm gets the lowest exponent of its axis, which is the origin edge.
    EXPECT_EQ(logOfY(-1), gridView.yLogMin);
    EXPECT_EQ(logOfX(0), gridView.xLogMin);
}

// A minimized window leaves no span; nothing divides by it.
TEST_F(TransformTest, AreaWithoutSpanStaysFinite)
{
    setGraphArea(5, 40, 5, 40);
    // Left equals right and top equals bottom, so both spans are 0 and the results fall back to
    // the origin corner.
    EXPECT_EQ(worldToPixel(3, 3), (PixelPoint{5, 40}));
    EXPECT_EQ(pixelToWorldX(7), gridView.left);
    EXPECT_EQ(pixelToWorldY(7), gridView.bottom);
}

using SurfaceTest = GridTest;

TEST_F(SurfaceTest, LayoutLeavesRoomForBarsLabelsAndTables)
{
    struct Case {
        const char* name;
        bool wide, pointTables, labels;
        PixelRect area;  // areaRect
        int tickBudget;
    };
    // A 1200 x 800 client, combobox 16, button text 14, status 13, label font 18 x 9.
    const Case cases[] = {
        {"wide", true, false, false, {5, 51, 1195, 779}, 13},
        {"narrow", false, false, false, {5, 51, 1195, 779}, 15},
        {"wide, tables", true, true, false, {5, 51, 933, 779}, 10},
        {"narrow, tables", false, true, false, {5, 51, 983, 779}, 12},
        {"labels", true, false, true, {21, 74, 1179, 779}, 13},
    };
    // Tables cost the area 262 pixels on the right in the wide layout (1195 - 933) and 212 in the
    // narrow one. Labels take 16 pixels on either side and 23 at the top.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.pointTables = c.pointTables;
        settings.labelFlags = c.labels ? kShowLabels : 0;
        layoutGraphArea({1200, 800, 16, 14, 13, 18, 9, c.wide});
        EXPECT_EQ(gridView.areaRect, c.area);
        EXPECT_EQ(gridView.areaLeft, c.area.left);
        EXPECT_EQ(gridView.areaTop, c.area.top);
        // areaRect excludes its right and bottom edges, while areaRight and areaBottom are the
        // last pixels inside.
        EXPECT_EQ(gridView.areaRight, c.area.right - 1);
        EXPECT_EQ(gridView.areaBottom, c.area.bottom - 1);
        EXPECT_EQ(gridView.tickBudget, c.tickBudget);
    }
}

TEST_F(SurfaceTest, TinyWindowHasNoNegativeTickBudget)
{
    // With margins of 5, a client 8 pixels wide leaves 3 - 5 = -2, which must count as no room.
    layoutGraphArea({8, 8, 16, 14, 13, 18, 9, true});
    EXPECT_EQ(gridView.tickBudget, 0);
}

TEST_F(SurfaceTest, AspectIsMeasuredOnceAndSurvivesMinimizing)
{
    setGraphArea(0, 0, 599, 399);
    updateAspect(1.25);
    EXPECT_EQ(gridView.deviceAspect, 1.25);
    // Both end pixels count, so 0..599 is 600 pixels.
    EXPECT_DOUBLE_EQ(gridView.squareRatio, 400.0 / 600.0 * 1.25);

    setGraphArea(0, 0, 399, 399);
    updateAspect(2.0);  // measured already: the new figure is not taken
    EXPECT_EQ(gridView.deviceAspect, 1.25);
    EXPECT_DOUBLE_EQ(gridView.squareRatio, 1.25);

    // The width is 4 - 5 + 1 = 0 pixels, so the ratio keeps its last value instead of being
    // divided by zero.
    setGraphArea(5, 60, 4, 50);
    updateAspect(2.0);
    EXPECT_DOUBLE_EQ(gridView.squareRatio, 1.25);
}

TEST_F(SurfaceTest, SquareTestUsesPixelCountsAndDeviceAspect)
{
    setGraphArea(0, 0, 599, 399);
    updateAspect(1.0);
    defaultHeight();
    EXPECT_TRUE(isSquare());
    gridView.top += 0.1;  // 16 x 10.77: the ratio is off by 0.009
    EXPECT_TRUE(isSquare());
    // Now 16 x 10.87 against a square height of 10.67: about 0.019 off, which is past the
    // tolerance.
    gridView.top += 0.1;
    EXPECT_FALSE(isSquare());
    // A range of zero width has no ratio and counts as not square.
    gridView.right = gridView.left;
    EXPECT_FALSE(isSquare());
}

TEST_F(SurfaceTest, RangeTextUsesThePixelPrecision)
{
    setGraphArea(0, 0, 600, 400);
    setRange(-8, 8, -0.5, 0.5);
    // Runs after the area and range are set, since 16 units over 600 pixels decide how many
    // decimals make sense.
    updateCoordPrecision();
    EXPECT_EQ(rangeText(), "(-8.0, -0.5) - (8.0, 0.5)");
}

}  // namespace
}  // namespace curvessa
