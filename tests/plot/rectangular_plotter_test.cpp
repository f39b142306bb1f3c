#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "grid/graph_area_clip.h"
#include "plot/graph_dispatcher.h"
#include "plot/plotters.h"
#include "plot_test_fixture.h"

namespace curvessa {
namespace {

// The area is kept off the surface's corner, so that the rows and columns
// just outside it are real pixels in the trace.
class Walk : public PlotTest {
protected:
    Walk()
    {
        setGraphArea(10, 10, 649, 489);
        updateCoordPrecision();
    }

    static PlotResult plot(Equation& e) { return plotAlone(plotRectangular, e); }

    static void logLogPaper(double left, double right, double bottom, double top)
    {
        gridView.paperFlags = kLogPaper | kLogLogPaper | kPaperDrawn;
        gridView.left = left;
        gridView.right = right;
        gridView.bottom = bottom;
        gridView.top = top;
        updateLogScale();
    }

    static int column(double x) { return worldToPixel(x, 0).x; }
    static int row(double y) { return worldToPixel(0, y).y; }
};

TEST_F(Walk, AStraightLineIsOneStrokeFromEdgeToEdge)
{
    struct Case {
        int right, bottom;  // of the graph area; its top left corner is (10, 10)
        long samples;
    };
    // One evaluation and one pump a sample: a move, the first step a 64th
    // of a base step, then at slope 1 steps of base / (0.05 + 0.1 + 0.17),
    // 3.125 pixels, across the area, and the last step in eighths.
    const Case cases[] = {{649, 489, 218}, {6009, 4809, 1938}};
    for (const Case& c : cases) {
        resetRedrawQueue();
        setGraphArea(10, 10, c.right, c.bottom);
        gridView.bottom = -8;
        gridView.top = 8;
        controls.pumps = 0;
        Equation& e = enter("y = x");
        EXPECT_EQ(plot(e), PlotDone);
        const auto all = strokes(sharedTrace);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].front(), (TracePoint{10, c.bottom}));
        EXPECT_EQ(all[0].back(), (TracePoint{c.right, 10}));
        for (std::size_t i = 1; i < all[0].size(); ++i) {
            EXPECT_GE(all[0][i].x, all[0][i - 1].x);
            EXPECT_LE(all[0][i].x - all[0][i - 1].x, 4);
        }
        EXPECT_EQ(controls.pumps, c.samples) << c.right;
    }
}

TEST_F(Walk, AFineSineKeepsItsWholeCurve)
{
    settings.fineness = 10;
    Equation& e = enter("y = sin(50x)");
    EXPECT_EQ(plot(e), PlotDone);
    const auto all = strokes(sharedTrace);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_GT(all[0].size(), 3000u);
    EXPECT_EQ(all[0].front().x, 10);
    EXPECT_EQ(all[0].back().x, 649);
    for (std::size_t i = 1; i < all[0].size(); ++i) ASSERT_LE(all[0][i].x - all[0][i - 1].x, 1) << i;
}

TEST_F(Walk, TheWalkBackStopsAtTheDomainStart)
{
    Equation& e = enter("y = x/abs(x) {0, 5}");
    EXPECT_EQ(plot(e), PlotDone);
    const auto all = strokes(sharedTrace);
    ASSERT_FALSE(all.empty());
    int leftmost = column(5);
    for (const auto& stroke : all) {
        for (const TracePoint& p : stroke) {
            EXPECT_EQ(p.y, row(1)) << p.x;
            EXPECT_GE(p.x, column(0));
            leftmost = std::min(leftmost, p.x);
        }
    }
    // Drawn right up to the start, where 0/0 breaks it.
    EXPECT_LE(leftmost, column(0) + 1);
}

TEST_F(Walk, AHalfCircleIsPickedUpRightOfItsStartAndDrawnBackwards)
{
    Equation& e = enter("y = sqrt(4 - x^2)");
    EXPECT_EQ(plot(e), PlotDone);
    const auto all = strokes(sharedTrace);
    ASSERT_EQ(all.size(), 2u);
    const int left = column(-2);
    const int right = column(2);
    // The walk back from the re-entry point, then on from it.
    EXPECT_EQ(all[0].front(), all[1].front());
    EXPECT_GE(all[0].front().x, left);
    EXPECT_LE(all[0].front().x, left + 8);
    EXPECT_LE(all[0].back().x, all[0].front().x);
    EXPECT_GE(all[0].back().x, left);
    for (std::size_t i = 1; i < all[1].size(); ++i) EXPECT_GE(all[1][i].x, all[1][i - 1].x);
    // Creeping up to 2 in 64ths of a step brings the curve down to the axis.
    EXPECT_NEAR(all[1].back().x, right, 1);
    EXPECT_NEAR(all[1].back().y, row(0), 4);
}

TEST_F(Walk, TheHyperbolaIsClippedAboveAndBelowAndPickedUpRightOfZero)
{
    Equation& e = enter("y = 1/x");
    EXPECT_EQ(plot(e), PlotDone);
    const auto all = strokes(sharedTrace);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].front().x, 10);
    EXPECT_EQ(all[0].back().y, 490);   // the left branch runs off below
    EXPECT_EQ(all[1].back().y, 9);     // the walk back towards 0 runs off above
    EXPECT_GT(all[1].front().x, column(0));
    EXPECT_EQ(all[1].front(), all[2].front());
    EXPECT_EQ(all[2].back().x, 649);
}

TEST_F(Walk, TheStepsOfIntAreNotJoined)
{
    Equation& e = enter("y = int(x)");
    EXPECT_EQ(plot(e), PlotDone);
    EXPECT_GE(strokes(sharedTrace).size(), 12u);
    for (const auto& line : surface.lines)
        EXPECT_LE(std::abs(line.to.x - line.from.x) + std::abs(line.to.y - line.from.y), 24)
            << line.from.x << "," << line.from.y << " - " << line.to.x << "," << line.to.y;
}

TEST_F(Walk, AnEmptyIntervalDrawsNothing)
{
    Equation& e = enter("y = x {9, 10}");
    EXPECT_EQ(plot(e), PlotDone);
    EXPECT_EQ(traceLength(sharedTrace), 0);
    EXPECT_EQ(controls.pumps, 0);
}

TEST_F(Walk, OnALogarithmicXAxisTheStepGrowsWithX)
{
    logLogPaper(1, 1000, 1, 1000);
    Equation& e = enter("y = x");
    EXPECT_EQ(plot(e), PlotDone);
    const auto all = strokes(sharedTrace);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].front().x, 10);
    EXPECT_EQ(all[0].back().x, 649);
    // A straight line on log-log paper: the same steps in columns as on
    // linear paper, a little fewer of them since the slope is measured in
    // world units.
    EXPECT_EQ(controls.pumps, 120);
}

TEST_F(Walk, OnLogLogPaperAStepBackKeepsHalfOfX)
{
    // Over 27 decades a flat step is larger than x itself.
    logLogPaper(1e-14, 1e13, 100, 1e22);
    Equation& e = enter("y = sqrt x");
    EXPECT_EQ(plot(e), PlotDone);
    const auto all = strokes(sharedTrace);
    ASSERT_FALSE(all.empty());
    // The curve comes into sight at x = 10^4; the walk back ends within a
    // halving of it instead of leaping to the left edge.
    const int halving = column(1e4) - column(5e3);
    for (const auto& stroke : all)
        for (const TracePoint& p : stroke) EXPECT_GE(p.x, column(1e4) - halving) << p.x;
    EXPECT_EQ(all.back().back().x, 649);
}

TEST_F(Walk, ThePointTableListsEachWholeXOnce)
{
    settings.pointTables = true;
    Equation& e = enter("y = x^2 {-2.5, 2.5}");
    settleAfterPlot(e, graphEquation(e));
    const std::vector<std::string> expected = {
        std::string(kProductBanner), "Equation: ", e.text, "x\ty", "----------+-------------",
        "-3.0\t9.0000", "-2.0\t4.0000", "-1.0\t1.0000", "0.0\t0.0000", "1.0\t1.0000", "2.0\t4.0000",
        "----------+-------------"};
    EXPECT_EQ(printout.lines, expected);
}

TEST_F(Walk, TableRowsOfHugeValuesAreWrittenInFull)
{
    settings.pointTables = true;
    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c : {Case{"y = 10^89 {0, 1.5}", std::pow(10.0, 89)}, Case{"y = (-1)*10^300 {0, 1.5}", -std::pow(10.0, 300)}}) {
        printout.lines.clear();
        resetRedrawQueue();
        const std::string text = c.text;
        const double value = c.value;
        Equation& e = enter(text);
        settleAfterPlot(e, graphEquation(e));
        std::vector<std::string> rows;
        for (const std::string& line : printout.lines)
            if (line.find('\t') != std::string::npos && line.find('.') != std::string::npos) rows.push_back(line);
        std::vector<char> expected(700);
        std::snprintf(expected.data(), expected.size(), "%.1f\t%.4f", 1.0, value);
        ASSERT_EQ(rows.size(), 2u) << text;
        EXPECT_EQ(rows[1], expected.data()) << text;
    }
}

TEST_F(Walk, TableRowsOfValuesThatAreNoNumberSaySo)
{
    settings.pointTables = true;
    Equation& e = enter("y = 10^200*10^200 - 10^200*10^200 + x {0, 1.5}");
    settleAfterPlot(e, graphEquation(e));
    std::vector<std::string> rows;
    for (const std::string& line : printout.lines)
        if (line.find('\t') != std::string::npos && line.find('.') != std::string::npos) rows.push_back(line);
    EXPECT_EQ(rows, (std::vector<std::string>{"0.0\tundefined", "1.0\tundefined"}));
}

TEST_F(Walk, MathWarningsOnlyWhenOnAndGoingForward)
{
    for (const bool warnings : {false, true}) {
        resetRedrawQueue();
        ui.statusTexts.clear();
        settings.warnings = warnings;
        Equation& e = enter("y = 1/x {0, 8}");
        plot(e);
        const std::vector<std::string> texts = statusTexts();
        if (!warnings) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0], "Division by zero at" + coordFormat(" %c=%X.", {'x', 0.0}));
        EXPECT_EQ(ui.statusTexts[0].colourIndex, kWarningColour);
    }

    // The walk back from the re-entry of a half circle runs into the
    // negative root going backwards, and says nothing of it.
    resetRedrawQueue();
    ui.statusTexts.clear();
    settings.warnings = true;
    Equation& circle = enter("y = sqrt(4 - x^2) {-2.5, 8}");
    plot(circle);
    const std::string negativeRoot = "Can't raise a negative number to a fractional power.";
    int forward = 0;
    for (const std::string& text : statusTexts()) forward += text.starts_with(negativeRoot);
    // Samples left of -2 going forward, 8 steps apart, and past 2: each once.
    const int expectedLeft = 1 + static_cast<int>(0.5 / (8 * 16.0 / 639));
    EXPECT_GE(forward, expectedLeft);
    EXPECT_EQ(statusTexts()[0], negativeRoot + coordFormat(" [%c=%X]", {'x', -2.5}));
}

TEST_F(Walk, AFatalErrorEndsThePlotAndDropsTheEquation)
{
    // A letter without a value, as a list written elsewhere might leave one.
    Equation& e = enter("y = x");
    e.mainExpr = makeNode(variableNode('x'), variableNode('w'), '+');
    settleAfterPlot(e, graphEquation(e));
    EXPECT_EQ(redrawQueue.count(), 0);
    EXPECT_TRUE(combobox.items.empty());
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_EQ(ui.warnings[0],
              "Your equation included a variable or function that Curvessa does not support, or you "
              "mis-typed a function name. Please edit your equation and try again.");
    EXPECT_EQ(controls.pumps, 1);
}

}  // namespace
}  // namespace curvessa
