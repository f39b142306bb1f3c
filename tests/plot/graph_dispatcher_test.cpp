/*
 * Runs whole equations through graph() and checks what it leaves behind: the trace, the flags, the
 * queue's order, the status texts, the printed lines and the value of a. Samples are counted as
 * pumps of the graphing controls, so a pump count shows whether a curve was evaluated or replayed.
 * Scripted controls act at a given pump to pause, repaint, resume or abort a walk. The queue,
 * settings and surface are shared by the cases of a test, so loops reset the queue before entering
 * the next equation.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "plot/graph_dispatcher.h"
#include "plot/graphing_session.h"
#include "plot_test_fixture.h"

namespace curvessa {
namespace {

class Dispatch : public PlotTest {
protected:
    Dispatch()
    {
        setGraphArea(10, 10, 649, 489);
        updateCoordPrecision();
    }

    // The "a = " lines in the printout record which members were graphed and in what order, which
    // is why the family test turns point tables on.
    std::vector<std::string> familyLines() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : printout.lines)
            if (line.starts_with("a = ")) lines.push_back(line);
        return lines;
    }
};

TEST_F(Dispatch, FamiliesRunOverAInTheDirectionOfTheStep)
{
    struct Case {
        const char* text;
        std::vector<double> members;
        double after;  // a keeps the first value past the end
    };
    // The start is drawn even when the step leads away from the end: 3,1,1 draws 3 and leaves a at
    // 4. A zero step draws one member and leaves a unchanged.
    const Case cases[] = {
        {"y = a x {a: 1,3,1}", {1, 2, 3}, 4},
        {"y = a x {a: 3,1,-1}", {3, 2, 1}, 0},
        {"y = a x {a: 1,2,5}", {1}, 6},
        {"y = a x {a: 1,3,0}", {1}, 1},
        {"y = a x {a: 3,1,1}", {3}, 4},
        // Members are the start plus a whole number of steps; the end counts
        // when a member misses it by a rounding.
        {"y = a x {a: 0.1, 0.3, 0.1}", {0.1, 0.2, 0.3}, 0.1 + 3 * 0.1},
        {"y = a x {a: 0, 1, 0.1}", {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}, 11 * 0.1},
        {"y = a x {a: 0.3, 0.1, -0.1}", {0.3, 0.2, 0.1}, 0.3 - 3 * 0.1},
        {"y = a x {a: 0, 0.95, 0.1}", {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}, 10 * 0.1},
    };
    settings.pointTables = true;
    for (const Case& c : cases) {
        resetRedrawQueue();
        printout.lines.clear();
        Equation& e = enter(c.text);
        graph(e);
        std::vector<std::string> expected;
        for (double a : c.members) expected.push_back(coordFormat("a = %X", {a}));
        EXPECT_EQ(familyLines(), expected) << c.text;
        // The comparison is exact, so members must be computed as start plus count times step.
        // Adding 0.1 ten times gives 0.9999999999999999, not 1, and would leave a different value
        // here.
        EXPECT_EQ(variableValues['a'], c.after) << c.text;
        // Every member is kept in the one trace.
        EXPECT_GE(strokes(e.trace).size(), c.members.size()) << c.text;
        // The last line being a rule shows that the last member's table was closed.
        EXPECT_EQ(printout.lines.back(), "----------+-------------") << c.text;
    }
}

// Each case once ran for ever. Nothing is drawn, and the graph is aborted
// past the bound, so that a case that still hangs fails.
TEST_F(Dispatch, WalksAndFamiliesThatOnceHungEnd)
{
    struct Case {
        const char* what;
        const char* text;
        double left, right, bottom, top;
        bool logLog;
        double fineness;
        long bound;  // samples: of the order of the area's width times the fineness
        double aAfter;
    };
    // From 2^53 on, doubles are 2 apart: 2^53 + 1 rounds back to 2^53, so a step of 1 never
    // reaches the end at 2^53 + 2.
    constexpr double k2To53 = 9007199254740992.0;
    // The bounds follow from the fixture's area: columns 10 to 649 are 639 steps, and a fineness
    // of 10 makes that 6390.
    const Case cases[] = {
        {"a family whose step cannot move a", "y = a x {a: 2^53, 2^53+2, 1}", -8, 8, -6, 6, false, 1, 639, k2To53},
        {"a flat curve on log-log paper over 27 decades", "y = sqrt x", 1e-14, 1e13, 100, 1e22, true, 1, 639, kUndefined},
        {"the same, finer", "y = sqrt x", 1e-14, 1e13, 100, 1e22, true, 10, 6390, kUndefined},
        {"log-log paper over 198 decades", "y = 1", 1e-99, 9e98, 1e-99, 9e98, true, 1, 639, kUndefined},
    };
    // With no surface installed the drawing goes nowhere.
    setCurrentSurface(nullptr);
    for (const Case& c : cases) {
        resetRedrawQueue();
        gridView.left = c.left;
        gridView.right = c.right;
        gridView.bottom = c.bottom;
        gridView.top = c.top;
        // The borders and the paper flags are written straight into gridView, so updateLogScale
        // comes after them and sees the finished window.
        gridView.paperFlags = c.logLog ? kLogPaper | kLogLogPaper | kPaperDrawn : kRectangularPaper | kPaperDrawn;
        updateLogScale();
        settings.fineness = c.fineness;
        Equation& e = enter(c.text);
        ScriptedGraphingControls script;
        // A walk that keeps its bound never reaches this pump, and its one ending is then recorded
        // as false, not aborted.
        script.at(c.bound + 1, ScriptedAction::Abort);
        ScopedGraphingControls scope{script};
        graph(e);
        EXPECT_LE(script.pumps, c.bound) << c.what;
        EXPECT_EQ(script.endings, std::vector<bool>{false}) << c.what;
        // The family drew its one member and left a where it was.
        EXPECT_EQ(variableValues['a'], c.aAfter) << c.what;
    }
    // The checks in the loop are EXPECTs, which carry on after a failure. An ASSERT there would
    // return from the test and skip putting the surface back.
    setCurrentSurface(&surface);
}

TEST_F(Dispatch, TheTwoBranchesOfACircleShareOneTraceJoinedAtBothEnds)
{
    Equation& e = enter("x^2 + y^2 = 4");
    ASSERT_TRUE(e.flags & kTwoBranches);
    graph(e);
    ASSERT_FALSE(e.trace.empty());
    const int middle = worldToPixel(0, 0).y;
    bool above = false;
    bool below = false;
    for (const TracePoint& p : points(e.trace)) {
        if (p.isMarker()) continue;
        // Pixel rows grow downwards, so the upper branch has the smaller y. The margin of 20
        // pixels keeps points near the axis from counting for either branch.
        above |= p.y < middle - 20;
        below |= p.y > middle + 20;
    }
    EXPECT_TRUE(above);
    EXPECT_TRUE(below);
    // The joins are strokes of two points where the branches end.
    int leftJoins = 0;
    // Only strokes of exactly two points count as joins, and only if they start within 10 pixels
    // of x = -2 or x = 2, where the circle meets the axis.
    int rightJoins = 0;
    for (const auto& stroke : strokes(e.trace)) {
        if (stroke.size() != 2) continue;
        leftJoins += std::abs(stroke[0].x - worldToPixel(-2, 0).x) <= 10;
        rightJoins += std::abs(stroke[0].x - worldToPixel(2, 0).x) <= 10;
    }
    EXPECT_EQ(leftJoins, 1);
    EXPECT_EQ(rightJoins, 1);
    // The joins are added before the end marker, so the shared trace still closes with it.
    EXPECT_EQ(points(e.trace).back(), (TracePoint{kTraceEnd, kTraceEnd}));
}

TEST_F(Dispatch, AGraphOffScreenWithATraceIsReplayedWithoutEvaluating)
{
    Equation& e = enter("y = x^2");
    graph(e);
    const std::vector<std::uint8_t> trace = e.trace;
    ASSERT_GT(traceLength(trace), 1);
    EXPECT_TRUE(e.flags & kOnScreen);
    EXPECT_EQ(redrawQueue.onScreenCount, 1);

    // Already on screen: nothing at all.
    surface.lines.clear();
    const long pumps = controls.pumps;
    graph(e);
    EXPECT_TRUE(surface.lines.empty());
    EXPECT_EQ(controls.pumps, pumps);

    // Clearing the flag by hand leaves the trace in place, which is the state a replay needs. The
    // lines drawn next with no new pump must come from the stored trace.
    e.flags &= static_cast<std::uint8_t>(~kOnScreen);
    graph(e);
    EXPECT_EQ(controls.pumps, pumps);
    EXPECT_FALSE(surface.lines.empty());
    EXPECT_EQ(e.trace, trace);
    EXPECT_TRUE(e.flags & kOnScreen);
}

// On this window the line stays far above the top, so an empty trace does not mean that the
// equation is off screen: the flag and the status text still say it is on.
TEST_F(Dispatch, ACurveOutsideTheWindowKeepsNoTrace)
{
    Equation& e = enter("y = x + 100");
    graph(e);
    EXPECT_TRUE(e.trace.empty());
    EXPECT_TRUE(e.flags & kOnScreen);
    EXPECT_EQ(statusTexts().back(), "ON SCREEN: y = x + 100");
}

TEST_F(Dispatch, AnAbortDemotesTheEquationOnlyWhenOtherGraphsAreOnScreen)
{
    for (const bool othersOnScreen : {false, true}) {
        resetRedrawQueue();
        combobox.items.clear();
        Equation& first = enter("y = x");
        // The first equation is entered in both rounds but graphed in only one, so what decides
        // the demotion is a graph on screen, not another entry in the queue.
        if (othersOnScreen) graph(first);
        Equation& second = enter("y = x^2");
        ScriptedGraphingControls script;
        script.at(20, ScriptedAction::Abort);
        ScopedGraphingControls scope{script};
        graph(second);
        EXPECT_EQ(script.pumps, 20);
        EXPECT_EQ(script.endings, std::vector<bool>{true});
        EXPECT_EQ(graphingState, kGraphingIdle);
        if (othersOnScreen) {
            EXPECT_EQ(redrawQueue.entries.back().get(), &second);
            EXPECT_FALSE(second.flags & kOnScreen);
            EXPECT_EQ(combobox.items, (std::vector<std::string>{"y = x", "y = x^2"}));
        } else {
            EXPECT_EQ(redrawQueue.head(), &second);
            EXPECT_TRUE(second.flags & kOnScreen);
        }
        // Whatever its place in the queue, an aborted equation keeps no partial trace that could
        // later be replayed as if it were complete.
        EXPECT_TRUE(second.trace.empty());
    }
}

TEST_F(Dispatch, APauseWaitsAndARestartFinishesTheSameGraph)
{
    Equation& plain = enter("y = x^2");
    graph(plain);
    const std::size_t uninterruptedLines = surface.lines.size();
    const std::vector<std::uint8_t> uninterrupted = plain.trace;
    const long samples = controls.pumps;
    resetRedrawQueue();
    ui.statusTexts.clear();

    Equation& e = enter("y = x^2");
    ScriptedGraphingControls script;
    // Pumps 61 to 65 are spent waiting and take no sample, hence the five extra pumps below. The
    // repaint at 62 falls inside the wait.
    script.at(60, ScriptedAction::Pause).at(62, ScriptedAction::Repaint).at(65, ScriptedAction::Restart);
    ScopedGraphingControls scope{script};
    const std::size_t linesBefore = surface.lines.size();
    graph(e);
    // Equal traces show that neither the wait nor the repaint added, lost or repeated a point.
    EXPECT_EQ(e.trace, uninterrupted);
    EXPECT_EQ(script.pumps, samples + 5);
    const std::vector<std::string> texts = statusTexts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_TRUE(texts[1].starts_with("PAUSE at x=")) << texts[1];
    EXPECT_TRUE(texts[1].ends_with(". Press ESC to quit, enter to resume...")) << texts[1];
    EXPECT_EQ(texts[2], "Graphing: y = x^2");
    EXPECT_EQ(ui.statusTexts[1].colourIndex, kWarningColour);
    // The repaint during the pause drew the partial graph once more.
    EXPECT_GT(surface.lines.size() - linesBefore, uninterruptedLines);
}

TEST_F(Dispatch, APauseEndedWithAbortSaysSo)
{
    Equation& e = enter("y = x^2");
    ScriptedGraphingControls script;
    // The wait lasts from pump 11 to 13, and the abort ends the graph from there without another
    // sample.
    script.at(10, ScriptedAction::Pause).at(13, ScriptedAction::Abort);
    ScopedGraphingControls scope{script};
    graph(e);
    EXPECT_EQ(script.pumps, 13);
    EXPECT_EQ(statusTexts().back(), "ABORTED: y = x^2");
    EXPECT_EQ(script.endings, std::vector<bool>{true});
}

TEST_F(Dispatch, ShortOfMemoryOldTracesAreGivenUpOffScreenFirst)
{
    Equation& oldest = enter("y = 1");
    Equation& middle = enter("y = 2");
    Equation& newest = enter("y = 3");
    for (Equation* e : {&oldest, &middle, &newest}) e->trace.assign(300, 0xFF);
    oldest.flags |= kOnScreen;
    newest.flags |= kOnScreen;
    // The three traces of 300 bytes fill the limit exactly, so any new block forces one out.
    traceMemoryLimit = 900;

    std::vector<std::uint8_t> block;
    // The middle trace goes although the oldest was entered before it, because it alone is off
    // screen.
    ASSERT_TRUE(allocTrace(block, 300));
    EXPECT_TRUE(middle.trace.empty());
    EXPECT_EQ(oldest.trace.size(), 300u);
    EXPECT_EQ(newest.trace.size(), 300u);

    // With no trace left off screen, the oldest goes and loses its flag too. The newest 300 and
    // the new 600 make exactly 900, so the block's former 300 bytes are not counted against it.
    ASSERT_TRUE(allocTrace(block, 600));
    EXPECT_TRUE(oldest.trace.empty());
    EXPECT_FALSE(oldest.flags & kOnScreen);
    EXPECT_EQ(newest.trace.size(), 300u);

    // This request exceeds the limit even with every trace given up. It fails and leaves the
    // caller's block at its earlier size.
    EXPECT_FALSE(allocTrace(block, 2000));
    EXPECT_EQ(block.size(), 600u);
}

}  // namespace
}  // namespace curvessa
