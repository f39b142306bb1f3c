/*
 * Checks how the grid's world range gets its defaults and is zoomed, autoscaled, completed, sorted
 * and repaired for log paper. The tests work on the global gridView: they choose paperFlags, enter
 * a range, usually with setRange, call one operation and compare the four edges. The paper comes
 * before setRange because the log fields refreshed there depend on it. The fixture renews the
 * state for each test, not for each row of a table, so the loops set up what a row needs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "expr/variable_values.h"
#include "grid_test_fixture.h"

namespace curvessa {
namespace {

struct Range {
    double left, right, bottom, top;
};

// Powers of the base come through exp and log: equal to twelve digits.
void expectClose(double actual, double expected)
{
    // The tolerance is relative, so an expected 0 leaves no tolerance and the result must be
    // exactly 0.
    EXPECT_NEAR(actual, expected, 1e-12 * std::fabs(expected));
}

void expectRange(const Range& expected)
{
    expectClose(gridView.left, expected.left);
    expectClose(gridView.right, expected.right);
    expectClose(gridView.bottom, expected.bottom);
    expectClose(gridView.top, expected.top);
}

double tenTo(double power)
{
    return std::pow(10.0, power);
}

using RangeTest = GridTest;

TEST_F(RangeTest, DefaultGridIsSquareForTheArea)
{
    expectRange({-8, 8, -6, 6});  // the start values, for a squareRatio of 0.75
    struct Case {
        const char* name;
        std::uint8_t paper;
        Range expected;
    };
    // The default height is the width 16 times 0.75, so 12, centred on 0. Log axes take the same
    // numbers as exponents: -6 to 6 becomes 1e-6 to 1e6.
    const Case cases[] = {
        {"rectangular", 0x51, {-8, 8, -6, 6}},
        {"semilog", 0x59, {-8, 8, 1e-6, 1e6}},
        {"log-log", 0xD9, {1e-8, 1e8, 1e-6, 1e6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gridView.paperFlags = c.paper;
        setRange(1, 2, 3, 4);
        resetToDefault();
        expectRange(c.expected);
    }
}

TEST_F(RangeTest, ZoomKeepsTheCentreAndDividesTheSpan)
{
    struct Case {
        double factor;
        Range expected;
    };
    // A positive factor divides the span and a factor of -1 or below multiplies it: 2 turns the
    // half width 8 into 4, while -2 and 0.5 both turn it into 16.
    const Case cases[] = {
        {2, {-4, 4, -3, 3}},
        {-2, {-16, 16, -12, 12}},
        {0.5, {-16, 16, -12, 12}},
        {1, {-8, 8, -6, 6}},
        {-1, {-8, 8, -6, 6}},
        // Only a hand-edited file gives these; the range must not turn inside out.
        {0, {-8, 8, -6, 6}},
        {-0.5, {-8, 8, -6, 6}},
        {std::nan(""), {-8, 8, -6, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        setRange(-8, 8, -6, 6);
        EXPECT_TRUE(zoom(c.factor));
        expectRange(c.expected);
    }
    EXPECT_TRUE(ui.warnings.empty());
}

TEST_F(RangeTest, ZoomOnLogAxesKeepsTheGeometricCentre)
{
    gridView.paperFlags = kRectangularPaper | kLogPaper | kPaperDrawn | kGridlinesDetail;
    setRange(-8, 8, 1, 1000);
    // The y exponents 0..3 are centred on 1.5, and their half span 1.5 shrinks to 0.15, so the
    // edges are 10^1.35 and 10^1.65. The x axis stays linear.
    EXPECT_TRUE(zoom(10));
    EXPECT_NEAR(gridView.bottom, 22.387211385683, 1e-9);
    EXPECT_NEAR(gridView.top, 44.668359215096, 1e-9);
    EXPECT_DOUBLE_EQ(gridView.left, -0.8);

    gridView.paperFlags = kRectangularPaper | kLogPaper | kLogLogPaper | kPaperDrawn | kGridlinesDetail;
    setRange(0.01, 100, 1, 10000);
    // Doubling works on the exponents of both axes: x goes from -2..2 to -4..4, y from 0..4 to
    // -2..6.
    EXPECT_TRUE(zoom(-2));
    EXPECT_NEAR(gridView.left, 1e-4, 1e-16);
    EXPECT_NEAR(gridView.right, 1e4, 1e-8);
    EXPECT_NEAR(gridView.bottom, 0.01, 1e-14);
    EXPECT_NEAR(gridView.top, 1e6, 1e-6);
}

TEST_F(RangeTest, ZoomBeyondTheMagnitudeIsUndoneAndReported)
{
    struct Case {
        const char* name;
        std::uint8_t paper;
        Range range;
        double factor;
    };
    // Doubling -6e99..6e99 gives edges of 1.2e100. 0..8e99 keeps its centre 4e99 and leaves the
    // limit on one side only. On a log axis 1e-98..1 has the exponents -98..0, which become
    // -147..49.
    const Case cases[] = {
        {"x too wide", 0x51, {-6e99, 6e99, -1, 1}, -2},
        {"right too far", 0x51, {0, 8e99, -1, 1}, -2},
        {"y too tall", 0x51, {-1, 1, -6e99, 6e99}, -2},
        {"top too high", 0x51, {-1, 1, 0, 8e99}, -2},
        {"bottom below the log floor", 0x59, {-1, 1, 1e-98, 1}, -2},
        {"left below the log floor", 0xD9, {1e-98, 1, 1, 2}, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.warnings.clear();
        gridView.paperFlags = c.paper;
        setRange(c.range.left, c.range.right, c.range.bottom, c.range.top);
        EXPECT_FALSE(zoom(c.factor));
        // A refused zoom puts back the old edges and warns once, even if both edges were out.
        expectRange(c.range);
        EXPECT_EQ(ui.warnings, std::vector<std::string>{kMagnitudeMessage});
    }
}

// autoscaleEdge moves one edge until the height is 0.75 times the width. Top: -2 + 16 * 0.75 = 10.
// Left: 8 - 3 / 0.75 = 4.
TEST_F(RangeTest, AutoscaleComputesOneEdge)
{
    struct Case {
        const char* name;
        std::uint8_t paper;
        Range range;
        // 1 is top, 2 left, 3 bottom, 4 right; 0 and 5 change nothing.
        int code;
        Range expected;
    };
    // squareRatio 0.75 throughout.
    const Case cases[] = {
        {"top", 0x51, {-8, 8, -2, 1}, 1, {-8, 8, -2, 10}},
        {"bottom", 0x51, {-8, 8, -2, 1}, 3, {-8, 8, -11, 1}},
        {"left", 0x51, {-8, 8, -2, 1}, 2, {4, 8, -2, 1}},
        {"right", 0x51, {-8, 8, -2, 1}, 4, {-8, -4, -2, 1}},
        {"no such edge", 0x51, {-8, 8, -2, 1}, 5, {-8, 8, -2, 1}},
        {"edge zero", 0x51, {-8, 8, -2, 1}, 0, {-8, 8, -2, 1}},
        // A unit of x is as long as a decade of y.
        {"semilog top", 0x59, {0, 2, 1, 5}, 1, {0, 2, 1, tenTo(1.5)}},
        {"semilog bottom", 0x59, {0, 2, 1, 1000}, 3, {0, 2, tenTo(1.5), 1000}},
        {"semilog left is linear", 0x59, {-8, 8, 1, 1000}, 2, {-1324, 8, 1, 1000}},
        {"log-log top", 0xD9, {1, 100, 10, 20}, 1, {1, 100, 10, tenTo(2.5)}},
        {"log-log right is linear", 0xD9, {1, 100, 10, 40}, 4, {1, 41, 10, 40}},
        // An edge beyond what any range can show stays where it was.
        {"semilog top past 9.9e99", 0x59, {0, 200, 1, 5}, 1, {0, 200, 1, 5}},
        {"right past 9.9e99", 0x51, {-8, 8, -9e99, 9e99}, 4, {-8, 8, -9e99, 9e99}},
    };
    // On log paper top and bottom are found in decades: a width of 2 makes 1.5 decades, so the
    // semilog top is 10^1.5. Left and right use plain differences even there: 8 - 999 / 0.75 =
    // -1324, and 1 + 30 / 0.75 = 41. A width of 200 would need 150 decades, so that top stays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gridView.paperFlags = c.paper;
        setRange(c.range.left, c.range.right, c.range.bottom, c.range.top);
        autoscaleEdge(c.code);
        expectRange(c.expected);
    }
}

TEST_F(RangeTest, AutoEdgesFromAFileAreCompleted)
{
    const double A = kUndefined;
    struct Case {
        const char* name;
        std::uint8_t paper;
        Range range;
        Range expected;
    };
    // One missing edge follows from the other three: right = 0 + 3 / 0.75 = 4. When left is
    // missing along with another edge, x falls back to -8..8 and a given right edge such as 20 is
    // dropped. Completion comes before sorting: the reversed width 8..-8 counts as -16, so bottom
    // = 6 + 12 = 18, and sorting then gives 6..18.
    const Case cases[] = {
        {"top and bottom", 0x51, {-8, 8, A, A}, {-8, 8, -6, 6}},
        {"bottom", 0x51, {-8, 8, A, 10}, {-8, 8, -2, 10}},
        {"top", 0x51, {-8, 8, -2, A}, {-8, 8, -2, 10}},
        {"left", 0x51, {A, 8, -6, 6}, {-8, 8, -6, 6}},
        {"right", 0x51, {0, A, 0, 3}, {0, 4, 0, 3}},
        {"semilog height", 0x59, {-8, 8, A, A}, {-8, 8, 1e-6, 1e6}},
        {"sorted after", 0x51, {8, -8, A, 6}, {-8, 8, 6, 18}},
        // No edge can be completed from three others: the width takes its default.
        {"left and right", 0x51, {A, A, -1, 1}, {-8, 8, -1, 1}},
        {"left and bottom", 0x51, {A, 20, A, 6}, {-8, 8, -6, 6}},
        {"all four", 0x51, {A, A, A, A}, {-8, 8, -6, 6}},
        {"all four, log-log", 0xD9, {A, A, A, A}, {1e-8, 1e8, 1e-6, 1e6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gridView.paperFlags = c.paper;
        // Assigned directly, because setRange would compute log fields while edges are still
        // undefined.
        gridView.left = c.range.left;
        gridView.right = c.range.right;
        gridView.bottom = c.range.bottom;
        gridView.top = c.range.top;
        resolveAutoEdges();
        expectRange(c.expected);
    }
}

TEST_F(RangeTest, SortingPutsEveryIntervalInOrder)
{
    setRange(10, 0, 5, -5);
    gridView.thetaStart = 6.28;
    gridView.thetaStop = 0;
    sortRanges();
    expectRange({0, 10, -5, 5});
    EXPECT_EQ(gridView.thetaStart, 0);
    EXPECT_EQ(gridView.thetaStop, 6.28);
    sortRanges();
    expectRange({0, 10, -5, 5});
}

TEST_F(RangeTest, LogScaleFollowsRangeAndBase)
{
    gridView.paperFlags = kRectangularPaper | kLogPaper | kPaperDrawn | kGridlinesDetail;
    gridView.logBase = 2;
    // In base 2 the range 0.5..8 has the logarithms -1..3, so yDecades counts powers of the base,
    // not of ten.
    setRange(-8, 8, 0.5, 8);
    EXPECT_DOUBLE_EQ(gridView.lnLogBase, std::log(2.0));
    EXPECT_DOUBLE_EQ(gridView.yLogMin, -1);
    EXPECT_DOUBLE_EQ(gridView.yDecades, 4);
    EXPECT_EQ(gridView.xLogMin, 0);  // semilog: the x fields are left alone

    setRange(-8, 8, 0, 8);  // a bottom of 0 keeps the last good fields
    EXPECT_DOUBLE_EQ(gridView.yLogMin, -1);
    EXPECT_DOUBLE_EQ(gridView.yDecades, 4);

    gridView.paperFlags = kRectangularPaper | kLogPaper | kLogLogPaper | kPaperDrawn | kGridlinesDetail;
    setRange(0.25, 4, 1, 2);
    EXPECT_DOUBLE_EQ(gridView.xLogMin, -2);
    EXPECT_DOUBLE_EQ(gridView.xDecades, 4);
}

TEST_F(RangeTest, RefitHeightKeepsTheVerticalCentre)
{
    setRange(-8, 8, -2, 4);
    gridView.squareRatio = 0.5;
    // The height becomes 16 * 0.5 = 8 around the old centre 1, hence -3..5.
    refitHeight();
    expectRange({-8, 8, -3, 5});

    gridView.paperFlags = kRectangularPaper | kLogPaper | kPaperDrawn | kGridlinesDetail;
    gridView.squareRatio = 1.5;
    setRange(-1, 1, 1, 100);
    // The width 2 times 1.5 makes 3 decades around the exponent 1, hence -0.5..2.5.
    refitHeight();
    EXPECT_NEAR(gridView.bottom, tenTo(-0.5), 1e-12);
    EXPECT_NEAR(gridView.top, tenTo(2.5), 1e-9);
}

using LogRepairTest = GridTest;

TEST_F(LogRepairTest, RangesThatLogPaperCannotShowAreRepaired)
{
    struct Case {
        const char* name;
        std::uint8_t paper;
        Range range;
        Range expected;
    };
    // A non-positive edge is replaced by one derived from the positive edge opposite. In the
    // log-log rows left lands four decades below right: 5 gives 5e-4. The bottom needs the x span,
    // so it comes second: 4 decades * 0.75 = 3, and 6 becomes 0.006. On semilog paper the width 16
    // gives 12 decades, and 6 becomes 6e-12.
    const Case cases[] = {
        // log-log: the left edge from the right one, then the bottom
        {"log-log, wide right", 0xD9, {-5, 100, 1, 10}, {0.01, 100, 1, 10}},
        {"log-log, narrow right", 0xD9, {0, 5, 1, 10}, {5e-4, 5, 1, 10}},
        {"log-log, both", 0xD9, {-5, 100, -6, 6}, {0.01, 100, 0.006, 6}},
        {"semilog", 0x59, {-8, 8, -6, 6}, {-8, 8, 6e-12, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetPendingUpdate();
        gridView.paperFlags = c.paper;
        setRange(c.range.left, c.range.right, c.range.bottom, c.range.top);
        fitRangeToLogPaper(0x51);
        expectRange(c.expected);
        EXPECT_EQ(gridView.paperFlags, c.paper);
        EXPECT_EQ(pendingUpdate, kRangeChanged);
    }
    EXPECT_TRUE(ui.warnings.empty());
    EXPECT_EQ(rangeDialog.openCount, 0);
}

TEST_F(LogRepairTest, UnrepairableRangeAsksForANewOne)
{
    gridView.paperFlags = kRectangularPaper | kLogPaper | kPaperDrawn | kGridlinesDetail;
    setRange(-8, 8, -6, -1);
    // With top at -1 there is no positive edge to derive the bottom from, so the dialog has to
    // ask. The argument is the paper restored on cancel.
    fitRangeToLogPaper(0x31);
    EXPECT_EQ(ui.warnings, std::vector<std::string>{kLogRangeMessage});
    EXPECT_EQ(rangeDialog.openCount, 1);
    // Cancelled: the paper from before the dialog.
    EXPECT_EQ(gridView.paperFlags, kRectangularPaper | kPaperDrawn | kDotsDetail);

    gridView.paperFlags = kRectangularPaper | kLogPaper | kLogLogPaper | kPaperDrawn | kGridlinesDetail;
    setRange(-8, -1, 1, 10);
    rangeDialog.reply = [] {
        setRange(1, 10, 1, 10);
        return true;
    };
    fitRangeToLogPaper(0x51);
    EXPECT_EQ(rangeDialog.openCount, 2);
    EXPECT_EQ(gridView.paperFlags, kRectangularPaper | kLogPaper | kLogLogPaper | kPaperDrawn | kGridlinesDetail);
}

TEST_F(LogRepairTest, LoadedRangeIsCheckedAgainstLogPaper)
{
    struct Case {
        const char* name;
        std::uint8_t paper;
        Range range;
        bool asks;
        std::uint8_t paperAfterCancel;
    };
    // checkLogRange asks instead of repairing: 0..6 opens the dialog although fitRangeToLogPaper
    // could derive a bottom from a positive top. The floor 1e-99 itself is refused, 1e-98 is
    // accepted. The left edge counts on log-log paper but not on semilog, where x is linear.
    const Case cases[] = {
        {"semilog, bottom 0", 0x59, {-8, 8, 0, 6}, true, 0x51},
        {"semilog, bottom at the floor", 0x28, {-8, 8, 1e-99, 6}, true, 0x21},
        {"semilog, bottom above it", 0x59, {-8, 8, 1e-98, 6}, false, 0x59},
        {"semilog, left negative", 0x59, {-8, 8, 1, 6}, false, 0x59},
        {"log-log, left 0", 0xD9, {0, 8, 1, 6}, true, 0x51},
        {"rectangular", 0x51, {-8, 8, -6, 6}, false, 0x51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.warnings.clear();
        rangeDialog.openCount = 0;
        gridView.paperFlags = c.paper;
        setRange(c.range.left, c.range.right, c.range.bottom, c.range.top);
        checkLogRange();
        EXPECT_EQ(rangeDialog.openCount, c.asks ? 1 : 0);
        EXPECT_EQ(ui.warnings.size(), c.asks ? 1u : 0u);
        EXPECT_EQ(gridView.paperFlags, c.paperAfterCancel);
    }
}

TEST_F(LogRepairTest, ConfirmedRangeKeepsTheLogPaper)
{
    gridView.paperFlags = kRectangularPaper | kLogPaper | kPaperDrawn | kGridlinesDetail;
    setRange(-8, 8, -1, 6);
    rangeDialog.reply = [] {
        // The reply writes the edges without updateLogScale, so the fields checked below are right
        // only if checkLogRange refreshes them after the dialog.
        gridView.bottom = 0.1;
        gridView.top = 100;
        return true;
    };
    checkLogRange();
    EXPECT_EQ(gridView.paperFlags, kRectangularPaper | kLogPaper | kPaperDrawn | kGridlinesDetail);
    EXPECT_DOUBLE_EQ(gridView.yLogMin, -1);  // the log fields describe the new range
    EXPECT_DOUBLE_EQ(gridView.yDecades, 3);
}

}  // namespace
}  // namespace curvessa
