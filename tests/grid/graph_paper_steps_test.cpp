// Tick, grid and log steps, and where the paper puts its lines and numbers,
// checked on a surface that records the drawing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "paper_test_fixture.h"
#include "recording_surface.h"

namespace curvessa {
namespace {

class PaperStepsTest : public PaperTest {
protected:
    PaperStepsTest() { setCurrentSurface(&surface); }

    // The numbers drawn, in drawing order, whose cells begin on the row
    // xRowTop: the x numbers.
    std::vector<std::string> xNumbers() const
    {
        std::vector<std::string> found;
        for (const auto& t : surface.texts)
            if (t.y == xRowTop) found.push_back(t.text);
        return found;
    }

    RecordingSurface surface;
    int xRowTop = 0;
};

TEST_F(PaperStepsTest, TickStepRoundsTheRawStepByItsBand)
{
    placeArea(0, 0, 600, 400);  // tickBudget 7
    ASSERT_EQ(gridView.tickBudget, 7);
    struct Case {
        double width;
        double step;
    };
    const Case cases[] = {
        {16, 2},        // raw 2.29
        {21, 2},        // raw 3: normal band, 3 < 3.5
        {21000, 5000},  // raw 3000: extreme band, 3 > 2.7
        {7, 1},         // raw 1
        {10.5, 2},      // raw 1.5: normal band, 2 at exactly 1.5
        {7700, 1000},   // raw 1100: extreme band, 1.1 is not above 1.1
        {0.035, 0.005}, // raw 0.005: extreme band
        {52.5, 10},     // raw 7.5
    };
    for (const Case& c : cases) {
        setRange(-c.width / 2, c.width / 2, -1, 1);
        EXPECT_NEAR(tickStep('x'), c.step, c.step * 1e-9) << "width " << c.width;
    }
}

TEST_F(PaperStepsTest, TickStepOfYScalesTheBudgetByTheAreaShape)
{
    placeArea(0, 0, 600, 400);
    setRange(-8, 8, -6, 6);
    // raw = 12 / (7 * 401/601) = 2.57
    EXPECT_EQ(tickStep('y'), 2);
    gridView.tickBudget = 0;  // a sliver of a window still gets a step
    EXPECT_GT(tickStep('x'), 0);
}

TEST_F(PaperStepsTest, GridStepHalvesUntilLinesAreCloseEnough)
{
    placeArea(0, 0, 600, 400);
    setRange(-8, 8, -6, 6);
    // Tick step 2 is 75 pixels; the limit is 2 x 27 = 54: halved once.
    EXPECT_EQ(gridStep('x'), 1);
    resetGraphPaper(false);  // 2 x 18 = 36: halved twice
    EXPECT_EQ(gridStep('x'), 0.5);
    resetGraphPaper(true);
    setRange(-80, 80, -6, 6);  // tick 20 is 75 pixels
    EXPECT_EQ(gridStep('x'), 10);
}

TEST_F(PaperStepsTest, LogStepsFollowTheDecadesShown)
{
    placeArea(0, 0, 600, 400);
    gridView.paperFlags = kLogPaper | kPaperDrawn | kGridlinesDetail;
    struct Case {
        double bottom, top;
        double label, grid;
        int unitSpacing;
    };
    const Case cases[] = {
        {0.1, 1000, 1, 0, 18},      // 4 decades of 100 pixels: the 1-2-...-9 subdivision
        {0.1, 1000, 1, 0.5, 27},    // 100 pixels is too close for it: half decades
        {1, 1e30, 6, 1.5, 18},      // raw 6.4: the even 6, halved to fit
        {1, 1e12, 2, 1, 18},        // raw 2.6
        {2, 50, 0, 0, 18},          // under 2 decades: the step of the lowest power, floor(0.3 + 0.1)
        {0.02, 0.5, -2, -2, 18},    // floor(-1.7 + 0.1)
    };
    for (const Case& c : cases) {
        resetGraphPaper(true);
        graphPaper.unitSpacing = static_cast<std::int16_t>(c.unitSpacing);
        setRange(-8, 8, c.bottom, c.top);
        SCOPED_TRACE(::testing::Message() << c.bottom << ".." << c.top);
        EXPECT_EQ(logLabelStep('y'), c.label);
        EXPECT_EQ(logGridStep('y'), c.grid);
    }

    resetGraphPaper(true);
    gridView.paperFlags |= kLogLogPaper;
    setRange(0.01, 1000, 1, 1e5);  // 5 decades over a budget of 7
    EXPECT_EQ(logLabelStep('x'), 1);
    EXPECT_EQ(logGridStep('x'), 0.25);  // 120 pixels a decade, at most 54
    setRange(2, 50, 1, 1e5);           // 1.4 decades: from the lowest power up
    EXPECT_EQ(logLabelStep('x'), 1);
    setRange(1, 1e14, 1, 1e5);  // raw 2
    EXPECT_EQ(logLabelStep('x'), 2);
}

TEST_F(PaperStepsTest, RectangularLegendsOnTheDefaultRange)
{
    placeArea(5, 40, 600, 400);
    setRange(-8, 8, -6, 6);
    gridView.paperFlags = kRectangularPaper | kPaperDrawn;
    drawLegends();
    const int axisRow = worldToPixel(0, 0).y;
    xRowTop = axisRow + 1;  // below the axis
    EXPECT_EQ(xNumbers(), (std::vector<std::string>{"-6", "-4", "-2", "0", "2", "4", "6"}));
    // The y numbers stand right-aligned left of the y axis, above their rows.
    const int x0 = worldToPixel(0, 0).x;
    int yCount = 0;
    for (const auto& t : surface.texts) {
        if (t.y == xRowTop) continue;
        ++yCount;
        EXPECT_EQ(t.x, x0 - 1 - 7 * static_cast<int>(t.text.size()) - 1) << t.text;
    }
    EXPECT_EQ(yCount, 4);  // -4 .. 4 without the origin's 0, which the x numbers drew
    // Ticks everywhere but at 0: 6 on x and 4 on y.
    EXPECT_EQ(surface.lines.size(), 10u);
    for (const auto& line : surface.lines) EXPECT_EQ(line.clip, (SurfaceRect{5, 40, 605, 440}));
}

TEST_F(PaperStepsTest, TrigLegendsCountInPi)
{
    placeArea(5, 40, 600, 400);
    setRange(-8, 8, -6, 6);
    gridView.paperFlags = kTrigPaper | kPaperDrawn | kGridlinesDetail;
    drawLegends();
    xRowTop = worldToPixel(0, 0).y + 1;
    EXPECT_EQ(xNumbers(), (std::vector<std::string>{"-2p", "-1p", "0", "1p", "2p"}));
    for (const auto& t : surface.texts)
        EXPECT_EQ(t.font.face, t.y == xRowTop ? FontFace::Symbol : FontFace::Fixed) << t.text;
    // The x numbers stand at multiples of 3.1416.
    EXPECT_EQ(surface.texts[3].x, worldToPixel(3.1416, 0).x - 7);
    // The grid keeps the rectangular spacing.
    surface.lines.clear();
    drawGraphPaper();
    const int column = worldToPixel(1, 0).x;
    EXPECT_TRUE(std::any_of(surface.lines.begin(), surface.lines.end(), [&](const auto& l) {
        return l.from.x == column && l.to.x == column && l.pen.style == PenStyle::Dotted;
    }));
}

TEST_F(PaperStepsTest, SemilogPaperOfTheFourDecades)
{
    // 0.1 to 1000 over 600 x 400 pixels with the narrow screen's spacing.
    placeArea(0, 0, 600, 400);
    resetGraphPaper(false);
    gridView.paperFlags = kLogPaper | kPaperDrawn | kGridlinesDetail;
    setRange(1, 8, 0.1, 1000);
    drawGraphPaper();
    std::vector<int> rows;
    for (const auto& l : surface.lines)
        if (l.pen.style == PenStyle::Dotted && l.from.y == l.to.y) rows.push_back(l.from.y);
    std::vector<int> expected;
    for (double p : {0.1, 1.0, 10.0, 100.0})
        for (int k = 2; k <= 10; ++k)
            if (k * p < 1000) expected.push_back(worldToPixel(1, k * p).y);
    EXPECT_EQ(rows, expected);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), worldToPixel(1, 0.2).y);
    EXPECT_EQ(rows.back(), worldToPixel(1, 900).y);

    std::vector<std::string> yNumbers;
    for (const auto& t : surface.texts) yNumbers.push_back(t.text);
    EXPECT_EQ(yNumbers, (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "1", "10", "100"}));
}

TEST_F(PaperStepsTest, PolarGridOfCirclesAndRays)
{
    placeArea(0, 0, 600, 450);
    setRange(-8, 8, -6, 6);
    gridView.paperFlags = kPolarPaper | kPaperDrawn | kGridlinesDetail;
    drawGraphPaper();
    std::vector<SurfaceRect> expected;
    for (double r : {0.0, 2.0, 4.0, 6.0, 8.0}) {
        const PixelPoint a = worldToPixel(-r, r);
        const PixelPoint b = worldToPixel(r, -r);
        expected.push_back({a.x, a.y, b.x, b.y});
    }
    EXPECT_EQ(surface.ellipses, expected);
    // The four rays through the origin at 30, 60, 120 and 150 degrees.
    int rays = 0;
    for (const auto& l : surface.lines) {
        if (l.pen.style != PenStyle::Dotted) continue;
        ++rays;
        const double slope = -double(l.to.y - l.from.y) / (l.to.x - l.from.x);
        const double degrees = std::atan(std::fabs(slope)) * 180 / 3.14159265;
        EXPECT_TRUE(std::fabs(degrees - 30) < 1 || std::fabs(degrees - 60) < 1) << degrees;
    }
    EXPECT_EQ(rays, 4);
}

TEST_F(PaperStepsTest, XNumbersGoAboveAnAxisOnTheBottomRow)
{
    placeArea(0, 0, 600, 400);
    gridView.paperFlags = kRectangularPaper | kPaperDrawn;
    struct Case {
        double bottom, top;
        int rowTop;  // where the cells of the x numbers begin
    };
    const Case cases[] = {
        {0, 10, 400 - 14},       // the axis is the bottom row: above it
        {-5, 5, 200 + 1},        // an axis in the middle: below it
        {2, 10, 400 - 1 - 14},   // no axis: above the row over the bottom
    };
    for (const Case& c : cases) {
        surface.texts.clear();
        setRange(-8, 8, c.bottom, c.top);
        drawLegends();
        xRowTop = c.rowTop;
        EXPECT_EQ(xNumbers().size(), 7u) << c.bottom;
    }
}

// Every number stands whole inside the area, whatever the range puts at its
// edges, and the origin has one "0".
TEST_F(PaperStepsTest, AxisNumbersStayWholeInsideTheAreaWithOneZero)
{
    struct Case {
        double left, right, bottom, top;
        std::uint8_t paper;
        int zeros;  // how many "0" are drawn
    };
    const Case cases[] = {
        {-2.5, 2.5, -2.5, 2.5, kRectangularPaper, 1},  // numbers right on the edges
        {-8, 8, -6, 6, kRectangularPaper, 1},
        {-0.001, 10, -0.001, 10, kRectangularPaper, 1},  // the origin at the corner
        {0, 10, 0, 10, kRectangularPaper, 0},  // the walks start past the corner
        {-100, -50, -2.5, 2.5, kRectangularPaper, 1},  // no y axis: the y numbers' 0 stands alone
        {-2.5, 2.5, 50, 100, kRectangularPaper, 1},     // no x axis: the x numbers' 0 at the bottom row
        {-8, 8, -6, 6, kTrigPaper, 1},
        {1, 10, 10, 100, kLogPaper, 0},
    };
    const SurfaceRect area{5, 40, 605, 440};
    for (const Case& c : cases) {
        surface.texts.clear();
        placeArea(area.left, area.top, area.right - area.left, area.bottom - area.top);
        gridView.paperFlags = c.paper | kPaperDrawn;
        setRange(c.left, c.right, c.bottom, c.top);
        updateCoordPrecision();
        drawLegends();
        int zeros = 0;
        for (const auto& t : surface.texts) {
            const int width = surface.textWidth(t.text);
            const int height = t.font.face == FontFace::Symbol ? 18 : 14;
            EXPECT_GE(t.x, area.left) << c.left << " " << t.text;
            EXPECT_LE(t.x + width, area.right + 1) << c.left << " " << t.text;
            EXPECT_GE(t.y, area.top) << c.left << " " << t.text;
            EXPECT_LE(t.y + height, area.bottom + 1) << c.left << " " << t.text;
            zeros += t.text == "0";
        }
        std::string all;
        for (const auto& t : surface.texts) all += t.text + " ";
        EXPECT_EQ(zeros, c.zeros) << c.left << ", " << c.bottom << ": " << all;
    }
}

TEST_F(PaperStepsTest, AxisNumberPlacement)
{
    graphPaper.axisFontHeight = 14;
    graphPaper.axisCharWidth = 7;
    struct Case {
        std::uint8_t flags;
        double value;
        int x, y;
        bool recording;
    };
    const Case cases[] = {
        {kNumberCentred, 5, 101, 51, false},                  // one character: just right of the tick
        {kNumberCentred, -25, 100 - 10, 51, false},           // "-25" is 21 wide
        {kNumberCentred | kNumberAbove, 12, 93, 36, false},
        {kNumberRightAligned, 12, 100 - 14 - 1, 51, false},
        {0, 12, 102, 51, false},
        {kNumberCentred, -25, 100 - (3 * 8 - 1) / 2, 51, true},  // widths estimated for a vector picture
        {kNumberRightAligned, 12, 100 - 2 * 8 + 1, 51, true},
    };
    for (const Case& c : cases) {
        surface.texts.clear();
        settings.drawingFlags = c.recording ? kDrawingMetafile : 0;
        drawAxisNumber(100, 50, c.value, c.flags, 0);
        ASSERT_EQ(surface.texts.size(), 1u);
        EXPECT_EQ(surface.texts[0].x, c.x) << int(c.flags) << " " << c.value;
        EXPECT_EQ(surface.texts[0].y, c.y) << int(c.flags) << " " << c.value;
    }
}

TEST_F(PaperStepsTest, WorldLineTakesInItsEndPixel)
{
    placeArea(0, 0, 600, 400);
    setRange(0, 600, 0, 400);
    struct Case {
        double x1, y1, x2, y2;
        SurfacePoint from, to;
    };
    const Case cases[] = {
        {0, 0, 600, 0, {0, 400}, {601, 400}},
        {10, 0, 10, 400, {10, 400}, {10, -1}},
        {600, 400, 0, 0, {600, 0}, {-1, 401}},
        {5, 5, 5, 5, {5, 395}, {5, 395}},
    };
    for (const Case& c : cases) {
        surface.lines.clear();
        worldLine(c.x1, c.y1, c.x2, c.y2);
        ASSERT_EQ(surface.lines.size(), 1u);
        EXPECT_EQ(surface.lines[0].from, c.from);
        EXPECT_EQ(surface.lines[0].to, c.to);
    }
}

// Ranges whose steps are too small, too large or not numbers at all: the
// paper finishes with a bounded number of primitives, and still draws what
// can be seen.
TEST_F(PaperStepsTest, DegenerateRangesDrawABoundedPaper)
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr std::uint8_t kDots = kPaperDrawn | kDotsDetail;
    constexpr std::uint8_t kLines = kPaperDrawn | kGridlinesDetail;
    struct Case {
        const char* what;
        std::uint8_t paper;
        double left, right, bottom, top;
        std::size_t leastShapes, mostShapes;  // lines, dots and circles
    };
    const Case cases[] = {
        {"steps below the resolution", kRectangularPaper | kDots, 1e15, 1e15 + 1e-3, -1, 1, 0, 100},
        {"log-log over a ten-millionth", kLogPaper | kLogLogPaper | kLines, 1, 1.0000001, 1, 1.0000001, 0, 100},
        {"infinite edges", kRectangularPaper | kDots, -kInf, kInf, -kInf, kInf, 0, 0},
        {"from 0 to infinity", kRectangularPaper | kDots, 0, kInf, 0, kInf, 0, 0},
        {"lines from 0 to infinity", kRectangularPaper | kLines, 0, 8, 0, kInf, 0, 0},
        {"an infinite width", kRectangularPaper | kDots, -1.7e308, 1.7e308, -1.7e308, 1.7e308, 0, 0},
        {"an infinite height", kRectangularPaper | kLines, -8, 8, -1.7e308, 1.7e308, 0, 0},
        {"no number", kRectangularPaper | kDots, kNaN, 8, -6, 6, 0, 0},
        {"huge edges", kRectangularPaper | kDots, -1e300, 1e300, -1e300, 1e300, 1, 1000},
        {"polar far from the origin", kPolarPaper | kLines, 1000, 1000.5, -0.2, 0.2, 3, 100},
        {"polar dots far from the origin", kPolarPaper | kDots, 1000, 1000.5, -0.2, 0.2, 1, 1000},
        {"polar over a tall range", kPolarPaper | kLines, -8, 8, -6, 22e3, 11000, 11010},
        {"polar with infinite edges", kPolarPaper | kLines, -kInf, kInf, -1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        placeArea(0, 0, 600, 400);
        gridView.paperFlags = c.paper;
        gridView.logBase = 2.0;
        setRange(c.left, c.right, c.bottom, c.top);
        surface.lines.clear();
        surface.pixels.clear();
        surface.ellipses.clear();
        drawGraphPaper();
        std::size_t shapes = surface.pixels.size() / 5 + surface.ellipses.size();
        for (const auto& line : surface.lines)
            if (line.pen.style == PenStyle::Dotted) ++shapes;
        EXPECT_GE(shapes, c.leastShapes);
        EXPECT_LE(shapes, c.mostShapes);
    }
}

}  // namespace
}  // namespace curvessa
