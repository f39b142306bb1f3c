#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "plot/graph_dispatcher.h"
#include "plot/graphing_session.h"
#include "plot/plotters.h"
#include "plot_test_fixture.h"

namespace curvessa {
namespace {

// Polar and parametric curves on a 640 x 480 area off the surface's corner;
// the world is -8..8 by -6..6, 40 pixels a unit, the origin at (329.5, 249.5).
class Curves : public PlotTest {
protected:
    Curves()
    {
        setGraphArea(10, 10, 649, 489);
        updateCoordPrecision();
    }

    static PlotResult plot(Equation& e) { return plotAlone((e.flags & kPolar) ? plotPolar : plotParametric, e); }

    // The rows of the point tables: the lines between a rule and the next.
    std::vector<std::string> tableRows() const
    {
        std::vector<std::string> rows;
        bool inTable = false;
        for (const std::string& line : printout.lines) {
            if (line.starts_with("----")) {
                inTable = !inTable;
                continue;
            }
            if (inTable) rows.push_back(line);
        }
        return rows;
    }

    static TracePoint pixel(double x, double y)
    {
        const PixelPoint p = worldToPixel(x, y);
        return {p.x, p.y};
    }
};

TEST_F(Curves, TheIntervalAndTheStepDecideTheSamples)
{
    struct Case {
        const char* text;
        double fineness;
        double thetaStart;
        long samples;  // one pump each
        std::vector<TracePoint> ends;  // of the one stroke drawn; none when nothing is
    };
    const TracePoint east = pixel(1, 0);
    const TracePoint west = pixel(-1, 0);
    const Case cases[] = {
        // 120 steps of 3 degrees; the last sample lies just short of 2 pi and
        // the eighth of a step after it already beyond: a closed circle.
        {"r = 1", 1, 0, 121, {east, east}},
        {"r = 1", 2, 0, 241 + 6, {east, east}},
        // The domain overrides the theta interval, each end on its own.
        {"r = 1 {0, pi}", 1, 0, 61, {east, west}},
        {"r = 1 {, pi}", 1, -kPi, 121, {west, west}},
        {"r = 1 {pi, }", 1, 0, 61, {west, east}},
        // Two steps, then the overshoot walked in eighths up to 0.1.
        {"r = 1 {0, 0.1}", 1, 0, 2 + 7, {east, pixel(std::cos(0.0982), std::sin(0.0982))}},
        // Out of sight at the end: no eighths.
        {"r = 100 {0, 0.1}", 1, 0, 2, {}},
        {"r = 1 {1, 1}", 1, 0, 0, {}},
        {"r = 1 {2, 1}", 1, 0, 0, {}},
        // sqrt(2 pi)/35 a step: 88 steps, then 5 eighths.
        {"x = cos t; y = sin t {0, 2pi}", 1, 0, 88 + 5, {east, east}},
        {"x = t; y = 0 {0, 4}", 1, 0, 71, {pixel(0, 0), pixel(4, 0)}},
        // The end is sampled when the steps reach it: a step of 1 lands on 1225.
        {"x = 0; y = 0 {0, 1225}", 1, 0, 1226, {pixel(0, 0), pixel(0, 0)}},
        // A domain of one value: its one sample, and the walk ends.
        {"x = t; y = t {1, 1}", 1, 0, 1, {pixel(1, 1), pixel(1, 1)}},
        {"x = t; y = t {2, 1}", 1, 0, 0, {}},
        // Steps too small to move t, or so large that t becomes infinite or
        // not a number: each ends after its first sample.
        {"r = 100 {10^300, 2*10^300}", 1, 0, 1, {}},
        {"x = 0; y = 0 {10^300, 2*10^300}", 1, 0, 1, {pixel(0, 0), pixel(0, 0)}},
        {"x = 0; y = 0 {-10^308, 10^308}", 1, 0, 1, {pixel(0, 0), pixel(0, 0)}},
        {"x = t; y = 0 {-10^308, 10^308}", 1, 0, 1, {}},
    };
    for (const Case& c : cases) {
        resetRedrawQueue();
        settings.fineness = c.fineness;
        gridView.thetaStart = c.thetaStart;
        Equation& e = enter(c.text);
        controls.pumps = 0;
        EXPECT_EQ(plot(e), PlotDone) << c.text;
        EXPECT_EQ(controls.pumps, c.samples) << c.text << " at fineness " << c.fineness;
        const auto all = strokes(sharedTrace);
        if (c.ends.empty()) {
            EXPECT_TRUE(all.empty()) << c.text;
            continue;
        }
        ASSERT_EQ(all.size(), 1u) << c.text;
        EXPECT_NEAR(all[0].front().x, c.ends[0].x, 1) << c.text;
        EXPECT_NEAR(all[0].front().y, c.ends[0].y, 1) << c.text;
        EXPECT_NEAR(all[0].back().x, c.ends[1].x, 1) << c.text;
        EXPECT_NEAR(all[0].back().y, c.ends[1].y, 1) << c.text;
    }
}

TEST_F(Curves, TheHalfCircleOfItsDomainStaysAboveTheAxis)
{
    Equation& e = enter("r = 1 {0, pi}");
    EXPECT_EQ(plot(e), PlotDone);
    for (const TracePoint& p : points(sharedTrace))
        if (!p.isMarker()) {
            EXPECT_LE(p.y, pixel(0, 0).y + 1) << p.x;
        }
}

TEST_F(Curves, ACurveComingBackIntoSightIsWalkedBackToTheEdge)
{
    // From far left to far right: the first sample in sight starts a piece
    // that runs back to the left edge; the walk forward starts again from
    // it with a second move and runs out at the right edge.
    Equation& e = enter("x = t; y = 0 {-20, 20}");
    EXPECT_EQ(plot(e), PlotDone);
    const auto all = strokes(sharedTrace);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].size(), 2u);
    EXPECT_EQ(all[0].front(), all[1].front());
    EXPECT_LE(all[0].front().x, pixel(-8, 0).x + 8);
    EXPECT_EQ(all[0].back(), (TracePoint{9, pixel(0, 0).y}));
    EXPECT_EQ(all[1].back(), (TracePoint{649, pixel(0, 0).y}));
}

TEST_F(Curves, TheWalkBackEndsPastTheStart)
{
    // y fails only at t = 0.1, the start. The step back from the second
    // sample lands a hair below 0.1, where y is 0 again: that sample is
    // joined, and there the walk back ends instead of running to the edge.
    Equation& e = enter("x = t; y = 0*(1/(t - 0.1)) {0.1, 8}");
    EXPECT_EQ(plot(e), PlotDone);
    const auto all = strokes(sharedTrace);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].front(), all[1].front());
    for (const TracePoint& p : all[0]) EXPECT_GE(p.x, pixel(0.1, 0).x);
    EXPECT_EQ(all[1].back(), pixel(8, 0));
}

TEST_F(Curves, ACurveThatFailsInPlacesIsDrawnInPiecesWarnedOnlyGoingForward)
{
    settings.warnings = true;
    Equation& e = enter("r = sqrt(cos(2t))");
    controls.pumps = 0;
    EXPECT_EQ(plot(e), PlotDone);
    // cos 2t < 0 from 45 to 132 and from 225 to 312 degrees: 30 forward
    // samples each, every one warned of; each piece after them starts
    // with the walk back, which fails at once and says nothing.
    const std::string negativeRoot = "Can't raise a negative number to a fractional power.";
    int warned = 0;
    for (const std::string& text : statusTexts()) warned += text.starts_with(negativeRoot);
    EXPECT_EQ(warned, 60);
    EXPECT_EQ(controls.pumps, 121 + 2);
    const auto all = strokes(sharedTrace);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].front(), pixel(1, 0));
    for (const std::size_t back : {1u, 3u}) {
        EXPECT_EQ(all[back].size(), 1u);
        EXPECT_EQ(all[back].front(), all[back + 1].front());
        // The pieces come back at the origin, where r is nearly 0.
        EXPECT_NEAR(all[back].front().x, pixel(0, 0).x, 1);
        EXPECT_NEAR(all[back].front().y, pixel(0, 0).y, 1);
    }
    EXPECT_EQ(all[4].back(), pixel(1, 0));
}

TEST_F(Curves, BothBranchesOfALemniscateAreDrawnAndJoinedWhereTheyMeet)
{
    Equation& e = enter("r^2 = 9cos(2t)");
    ASSERT_EQ(e.flags & (kTwoBranches | kPolar), kTwoBranches | kPolar);
    Equation& first = enter("r = sqrt(9cos(2t))");
    graph(first);
    const auto firstBranch = strokes(first.trace);
    graph(e);
    const auto all = strokes(e.trace);
    // The first branch, then the second, -r, the same curve turned half a
    // turn about the origin, then the joins of the pieces that meet there.
    ASSERT_GT(all.size(), 2 * firstBranch.size());
    const TracePoint origin = pixel(0, 0);
    for (std::size_t i = 0; i < firstBranch.size(); ++i) {
        EXPECT_EQ(all[i], firstBranch[i]);
        const std::vector<TracePoint>& turned = all[firstBranch.size() + i];
        ASSERT_EQ(turned.size(), firstBranch[i].size());
        for (std::size_t j = 0; j < turned.size(); ++j) {
            EXPECT_NEAR(turned[j].x - origin.x, origin.x - firstBranch[i][j].x, 1);
            EXPECT_NEAR(turned[j].y - origin.y, origin.y - firstBranch[i][j].y, 1);
        }
    }
    for (std::size_t i = 2 * firstBranch.size(); i < all.size(); ++i) {
        ASSERT_EQ(all[i].size(), 2u);
        EXPECT_LT(std::abs(all[i][0].x - all[i][1].x) + std::abs(all[i][0].y - all[i][1].y), 10);
    }
}

TEST_F(Curves, PointTablesHaveARowAtEachMultipleOfTheirSpacing)
{
    struct Case {
        const char* text;
        double fineness;
        std::vector<std::string> rows;
    };
    std::vector<char> row(1000);
    std::snprintf(row.data(), row.size(), "0 pi\t%.4f\t%.3f\t%.3f", 1e300, 1e300, 0.0);
    const std::string hugeRow = row.data();
    const Case cases[] = {
        {"r = 2", 1,
         {"0 pi\t2.0000\t2.000\t0.000", "1/6 pi\t2.0000\t1.732\t1.000", "1/3 pi\t2.0000\t1.000\t1.732",
          "1/2 pi\t2.0000\t-0.000\t2.000", "2/3 pi\t2.0000\t-1.000\t1.732", "5/6 pi\t2.0000\t-1.732\t1.000",
          "1 pi\t2.0000\t-2.000\t-0.000", "7/6 pi\t2.0000\t-1.732\t-1.000", "4/3 pi\t2.0000\t-1.000\t-1.732",
          "3/2 pi\t2.0000\t0.000\t-2.000", "5/3 pi\t2.0000\t1.000\t-1.732", "11/6 pi\t2.0000\t1.732\t-1.000"}},
        // The first row is due at the multiple at or below the start.
        {"r = 1 {-3, -2}", 1,
         {"-1 pi\t1.0000\t-1.000\t0.000", "-5/6 pi\t1.0000\t-0.866\t-0.500", "-2/3 pi\t1.0000\t-0.500\t-0.866"}},
        // Steps of pi/3 pass every other multiple; the eighths of the last
        // step reach 1/2 pi.
        {"r = 1 {0, 2}", 0.05,
         {"0 pi\t1.0000\t1.000\t0.000", "1/3 pi\t1.0000\t0.500\t0.866", "1/2 pi\t1.0000\t-0.000\t1.000"}},
        // No rows where r fails, neither at the sample nor at the multiple.
        {"r = 1/t {0, 1}", 1, {"1/6 pi\t1.9099\t1.654\t0.955"}},
        {"x = cos t; y = sin t {0, 2pi}", 1,
         {"0.0\t1.0000\t0.0000", "1.0\t0.5403\t0.8415", "2.0\t-0.4161\t0.9093", "3.0\t-0.9900\t0.1411",
          "4.0\t-0.6536\t-0.7568", "5.0\t0.2837\t-0.9589", "6.0\t0.9602\t-0.2794"}},
        {"x = 1/t; y = t {0, 2}", 1, {"1.0\t1.0000\t1.0000"}},
        // Numbers in full, however long.
        {"r = 10^300 {0, 0.1}", 1, {hugeRow}},
    };
    settings.pointTables = true;
    for (const Case& c : cases) {
        resetRedrawQueue();
        printout.lines.clear();
        settings.fineness = c.fineness;
        Equation& e = enter(c.text);
        graph(e);
        const std::string header = (e.flags & kPolar) ? "theta\tr\tx\t y" : "t\tx\ty";
        EXPECT_NE(std::find(printout.lines.begin(), printout.lines.end(), header), printout.lines.end()) << c.text;
        EXPECT_EQ(tableRows(), c.rows) << c.text;
    }
}

TEST_F(Curves, AnUndefinedVariableEndsThePlotAtTheFirstSample)
{
    for (const char* text : {"r = t", "x = t; y = t {0, 5}"}) {
        resetRedrawQueue();
        Equation& e = enter(text);
        e.mainExpr = makeNode(variableNode('t'), variableNode('w'), '+');
        controls.pumps = 0;
        EXPECT_EQ(plot(e), PlotFailed) << text;
        EXPECT_EQ(controls.pumps, 1) << text;
        EXPECT_TRUE(strokes(sharedTrace).empty()) << text;
    }
}

// An abort is scripted past each bound, so that a walk that never ends fails.
TEST_F(Curves, HostileCurvesEndOrCanBeAborted)
{
    struct Case {
        const char* text;
        long bound;  // samples
        PlotResult result;
    };
    const Case cases[] = {
        {"r = 10^(400t)", 121, PlotDone},                   // overflows past t = 0.77
        {"r = ln(-1 - t^2)", 121, PlotDone},                // fails everywhere
        {"x = 10^(10^t); y = t {0, 5}", 79, PlotDone},      // overflows past t = 2.5
        {"r = 1 {-10^308, 10^308}", 1, PlotDone},           // the step cannot move t
        {"x = t; y = t {-10^308, 10^308}", 1, PlotDone},    // an infinite step
        {"r = t {0, 10^300}", 5000, PlotAborted},           // merely long
    };
    for (const Case& c : cases) {
        resetRedrawQueue();
        Equation& e = enter(c.text);
        ScriptedGraphingControls script;
        script.at(c.bound + 1, ScriptedAction::Abort);
        ScopedGraphingControls scope{script};
        EXPECT_EQ(plot(e), c.result) << c.text;
        EXPECT_LE(script.pumps, c.bound + 1) << c.text;
    }
}

TEST_F(Curves, AbortEndsALongSpiralAfterTheCurrentSample)
{
    Equation& e = enter("r = t {0, 1000}");
    ScriptedGraphingControls script;
    script.at(50, ScriptedAction::Abort);
    ScopedGraphingControls scope{script};
    EXPECT_EQ(plot(e), PlotAborted);
    EXPECT_EQ(script.pumps, 50);
}

TEST_F(Curves, APauseShowsTheCurvesLettersAndARepaintRedrawsThePartialGraph)
{
    struct Case {
        const char* text;
        const char* pause;
    };
    for (const Case& c : {Case{"r = t {0, 20}", "PAUSE at t="}, Case{"x = cos t; y = sin t {0, 6}", "PAUSE at x="}}) {
        resetRedrawQueue();
        Equation& plain = enter(c.text);
        ScriptedGraphingControls plainRun;
        std::size_t linesBefore = surface.lines.size();
        {
            ScopedGraphingControls scope{plainRun};
            graph(plain);
        }
        const std::size_t uninterruptedLines = surface.lines.size() - linesBefore;
        const std::vector<std::uint8_t> uninterrupted = plain.trace;
        resetRedrawQueue();
        ui.statusTexts.clear();

        Equation& e = enter(c.text);
        ScriptedGraphingControls script;
        script.at(20, ScriptedAction::Pause).at(22, ScriptedAction::Repaint).at(25, ScriptedAction::Restart);
        ScopedGraphingControls scope{script};
        linesBefore = surface.lines.size();
        graph(e);
        EXPECT_EQ(e.trace, uninterrupted) << c.text;
        EXPECT_EQ(script.pumps, plainRun.pumps + 5) << c.text;
        const std::vector<std::string> texts = statusTexts();
        ASSERT_GE(texts.size(), 3u);
        EXPECT_TRUE(texts[1].starts_with(c.pause)) << texts[1];
        // The repaint during the pause drew the partial graph once more.
        EXPECT_GT(surface.lines.size() - linesBefore, uninterruptedLines) << c.text;
    }
}

}  // namespace
}  // namespace curvessa
