#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "plot/plotters.h"
#include "plot/runge_kutta.h"
#include "plot_test_fixture.h"

namespace curvessa {
namespace {

constexpr const char* kOffScreenWarning =
    "The initial value must be on screen to graph a Runge-Kutta approximation. Please modify the grid or the "
    "initial value of this equation.";

class Solution : public PlotTest {
protected:
    Solution()
    {
        setGraphArea(10, 10, 649, 489);
        square(8);
    }

    static void square(double half)
    {
        setWorld(-half, half, -half, half);
        updateCoordPrecision();
    }

    static PlotResult plot(Equation& e) { return plotAlone(plotSolution, e); }

    static TracePoint pixelOf(double t, double x)
    {
        const PixelPoint p = worldToPixel(t, x);
        return {p.x, p.y};
    }
    static double worldX(int px) { return pixelToWorldX(px); }
    static double worldY(int py) { return pixelToWorldY(py); }

    std::vector<std::string> tableRows() const
    {
        std::vector<std::string> rows;
        for (const std::string& line : printout.lines)
            if (!line.empty() && (line[0] == '-' || (line[0] >= '0' && line[0] <= '9')) && line.find('\t') != std::string::npos)
                rows.push_back(line);
        return rows;
    }
};

TEST_F(Solution, CosineIsTracedBackwardsThenForwardsFromTheInitialPoint)
{
    Equation& e = enter("d2x = -x {0, 1, 0}");
    EXPECT_EQ(plot(e), PlotDone);
    // One pump a step: mostly steps of 15 basic steps, 6 pixels, over the
    // 639 pixels, the largest cut back only after it is used once.
    EXPECT_EQ(controls.pumps, 130);
    const auto all = strokes(sharedTrace);
    ASSERT_EQ(all.size(), 2u);
    const TracePoint start = pixelOf(0, 1);
    for (const auto& stroke : all) EXPECT_EQ(stroke.front(), start);
    // Backwards to the left edge, then forwards to the right edge.
    EXPECT_LE(all[0].back().x, 10);
    EXPECT_GE(all[1].back().x, 649);
    for (std::size_t s = 0; s < 2; ++s) {
        for (std::size_t i = 1; i < all[s].size(); ++i) {
            const TracePoint& p = all[s][i];
            const int dx = p.x - all[s][i - 1].x;
            EXPECT_TRUE(s == 0 ? dx <= 0 : dx >= 0) << s << " " << i;
            // Within a pixel of cos t, 30 pixels to a unit.
            EXPECT_NEAR(worldY(p.y), std::cos(worldX(p.x)), 1.5 / 30) << s << " " << i;
        }
    }
    // The step grows to 15 basic steps, 6 pixels: no gap is wider.
    for (const auto& stroke : all)
        for (std::size_t i = 1; i < stroke.size(); ++i) EXPECT_LE(std::abs(stroke[i].x - stroke[i - 1].x), 7);
}

TEST_F(Solution, ExponentialLeavesTheTopAndItsTableHasARowPastEachWholeT)
{
    settings.pointTables = true;
    Equation& e = enter("dx = x {0, 1}");
    graph(e);
    const auto all = strokes(e.trace);
    ASSERT_EQ(all.size(), 2u);
    // Backwards to the left edge; forwards until it leaves the top near t = ln 8.
    EXPECT_LE(all[0].back().x, 10);
    EXPECT_LE(all[1].back().y, 10);
    EXPECT_NEAR(worldX(all[1].back().x), std::log(8.0), 0.1);

    const std::vector<std::string> rows = tableRows();
    const std::vector<std::string> starts = {"-0.0", "-1.", "-2.", "-3.", "-4.", "-5.", "-6.", "-7.", "-8.", "1.", "2."};
    ASSERT_EQ(rows.size(), starts.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(rows[i].starts_with(starts[i])) << rows[i];
        // x and dx/dt are one value here, with four decimals each.
        const std::size_t tab1 = rows[i].find('\t');
        const std::size_t tab2 = rows[i].find('\t', tab1 + 1);
        EXPECT_EQ(rows[i].substr(tab1 + 1, tab2 - tab1 - 1), rows[i].substr(tab2 + 1)) << rows[i];
        EXPECT_EQ(rows[i].size() - rows[i].find('.', tab2), 5u) << rows[i];
    }
    EXPECT_EQ(printout.lines.back(), "----------+-------------+-------------");
}

// With a constant slope every step passes without error: each step is four
// times the last until one reaches 15 basic steps, which is used once and
// then the largest step is kept. x = t, so the rows are known exactly.
TEST_F(Solution, TableRowsFollowTheStepsExactly)
{
    settings.pointTables = true;
    Equation& e = enter("dx = 1 {0, 0}");
    graph(e);

    const double h0 = 16.0 / (5.0 * 639 * 0.5);
    std::vector<std::string> expected;
    for (const int direction : {-1, 1}) {
        double t = 0.0;
        double step = h0;
        double lastRow = direction < 0 ? 1.0 : 0.0;
        bool inside = true;
        while (inside) {
            t += direction * step;
            step = step >= 15 * h0 ? 15 * h0 : 4 * step;
            inside = t > -8 && t < 8;
            const double u = std::floor(t);
            if (direction < 0 ? u < lastRow : u > lastRow) {
                lastRow = u;
                char row[64];
                std::snprintf(row, sizeof row, "%.1f\t%.4f\t%.4f", t, t, 1.0);
                expected.push_back(row);
            }
        }
    }
    ASSERT_EQ(expected.front(), "-0.0\t-0.0100\t1.0000");
    EXPECT_EQ(tableRows(), expected);
}

TEST_F(Solution, TheXYFormUsesItsOwnLetters)
{
    settings.pointTables = true;
    settings.warnings = true;
    ScriptedGraphingControls script;
    script.at(3, ScriptedAction::Pause).at(4, ScriptedAction::Restart);
    ScopedGraphingControls scope{script};
    Equation& e = enter("dy = ln(x) {1, 1}");
    graph(e);
    EXPECT_EQ(printout.lines[3], "x\ty\tdy/dx");
    const std::vector<std::string> texts = statusTexts();
    const bool paused = std::any_of(texts.begin(), texts.end(),
                                    [](const std::string& t) { return t.starts_with("PAUSE at x=") && t.find(", y=") != std::string::npos; });
    EXPECT_TRUE(paused);
    // The backward pass ends where ln fails, with the warning in x.
    const bool warned = std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.starts_with("Can't find the logarithm of a negative number. [x=");
    });
    EXPECT_TRUE(warned);
    // Both passes were drawn all the same.
    EXPECT_EQ(strokes(e.trace).size(), 2u);
}

TEST_F(Solution, AnInitialPointOffScreenIsRefused)
{
    struct Case {
        const char* text;
        bool justTyped;
        bool kept;
    };
    const Case cases[] = {
        {"dx = x {0, 20}", true, false},  // x above the top
        {"dx = x {0, 20}", false, true},  // from a list or a redraw: stays queued, off screen
        {"dx = x {8, 1}", true, false},   // t on the right edge is not strictly inside
        {"dx = x {-8.5, 1}", false, true},
    };
    for (const Case& c : cases) {
        resetRedrawQueue();
        ui.warnings.clear();
        Equation& e = enter(c.text);
        if (c.justTyped) settings.drawingFlags |= kGraphingNew;
        graph(e);
        settings.drawingFlags &= static_cast<std::uint8_t>(~kGraphingNew);
        EXPECT_EQ(ui.warnings, std::vector<std::string>{kOffScreenWarning}) << c.text;
        ASSERT_EQ(redrawQueue.count(), c.kept ? 1 : 0) << c.text;
        if (c.kept) {
            EXPECT_FALSE(redrawQueue.head()->flags & kOnScreen) << c.text;
            EXPECT_TRUE(redrawQueue.head()->trace.empty()) << c.text;
        }
    }
}

TEST_F(Solution, ErrorsEndAPassOrThePlot)
{
    struct Case {
        const char* text;
        PlotResult result;
        std::size_t strokes;
        std::size_t warnings;  // boxes
        const char* status;    // a status text that must appear, or empty
    };
    const Case cases[] = {
        // Lost accuracy where the slope jumps at t = 1: the pass ends there, silently.
        {"dx = 1000000 int(t) {0.5, 0}", PlotDone, 2, 0, ""},
        // A non-fatal error ends the backward pass with a warning.
        {"dx = sqrt(t) {0.5, 1}", PlotDone, 2, 0, "Can't raise a negative number to a fractional power. [t="},
        // A fatal one ends the plot in the backward pass.
        {"dx = x + y {0, 1}", PlotFailed, 1, 1, ""},
    };
    settings.warnings = true;
    for (const Case& c : cases) {
        resetRedrawQueue();
        ui.warnings.clear();
        ui.statusTexts.clear();
        controls.pumps = 0;
        Equation& e = enter(c.text);
        EXPECT_EQ(plot(e), c.result) << c.text;
        const auto all = strokes(sharedTrace);
        EXPECT_EQ(all.size(), c.strokes) << c.text;
        if (c.strokes == 2 && *c.status == '\0') {
            EXPECT_NEAR(all[1].back().x, worldToPixel(1, 0).x, 1) << c.text;
        }
        EXPECT_EQ(ui.warnings.size(), c.warnings) << c.text;
        const std::vector<std::string> texts = statusTexts();
        if (*c.status == '\0')
            EXPECT_TRUE(texts.empty()) << c.text << ": " << (texts.empty() ? "" : texts[0]);
        else
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                    [&](const std::string& t) { return t.starts_with(c.status); }))
                << c.text;
    }
}

TEST_F(Solution, AbortInTheBackwardPassStillStartsTheForwardOne)
{
    ScriptedGraphingControls script;
    script.at(5, ScriptedAction::Abort);
    ScopedGraphingControls scope{script};
    Equation& e = enter("d2x = -x {0, 1, 0}");
    EXPECT_EQ(plot(e), PlotAborted);
    EXPECT_EQ(script.pumps, 5);
    const auto all = strokes(sharedTrace);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].size(), 6u);  // the initial point and five steps back
    EXPECT_EQ(all[1], std::vector<TracePoint>{pixelOf(0, 1)});
}

TEST_F(Solution, ARepaintDuringAPauseRedrawsThePartialGraph)
{
    Equation& e = enter("d2x = -x {0, 1, 0}");
    std::size_t lines = surface.lines.size();
    EXPECT_EQ(plot(e), PlotDone);
    const std::size_t plainLines = surface.lines.size() - lines;
    const TraceBytes plain = sharedTrace;

    // The same graph, with the 29 steps before the pause drawn once more.
    ScriptedGraphingControls script;
    script.at(30, ScriptedAction::Pause).at(31, ScriptedAction::Repaint).at(33, ScriptedAction::Restart);
    ScopedGraphingControls scope{script};
    lines = surface.lines.size();
    EXPECT_EQ(plot(e), PlotDone);
    EXPECT_EQ(sharedTrace, plain);
    EXPECT_EQ(script.pumps, controls.pumps + 3);
    EXPECT_GT(surface.lines.size() - lines, plainLines + 20);
    const std::vector<std::string> texts = statusTexts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_TRUE(texts[0].starts_with("PAUSE at t=")) << texts[0];
    EXPECT_NE(texts[0].find(", x="), std::string::npos) << texts[0];
    EXPECT_EQ(texts[1], "Graphing: d2x = -x {0, 1, 0}");
}

// Each case ends by itself, with a message, a partial graph or nothing;
// a merely long walk ends at an abort.
TEST_F(Solution, HostileEquationsEnd)
{
    struct Case {
        const char* text;
        double left, right;  // the window; bottom and top are -8 and 8
        bool longWalk = false;
    };
    const Case cases[] = {
        {"dx = x {10^16 + 32, 1}", 1e16, 1e16 + 64},  // a step too small to move t
        {"dx = 10^(10^x) {0, 1}", -8, 8},
        {"dx = 1/0 {0, 1}", -8, 8},
        {"d4x = x^3 {0, 1, 10^300, -10^-300, 10^300}", -8, 8},
        {"d3x = d2x^2 {0, -10^-300, 10^300, 10^300}", -8, 8},
        {"d2x = -10^300 x {0, 1, 10^300}", -8, 8},
        {"dx = x {0, 10^300}", -8, 8},
        // A slope that is noise keeps the step near its least: millions of steps.
        {"dx = sin(10^300 t) {0, 1}", -8, 8, true},
        {"dx = x {10^-300, 1}", -1e-290, 1e-290},
        {"d2x = -x {10^-300, 1, 0}", -1e-290, 1e-290},
    };
    for (const Case& c : cases) {
        resetRedrawQueue();
        gridView.left = c.left;
        gridView.right = c.right;
        updateCoordPrecision();
        Equation& e = enter(c.text);
        if (redrawQueue.count() == 0) continue;
        ScriptedGraphingControls script;
        const long bound = 20000;
        script.at(bound + 1, ScriptedAction::Abort);
        ScopedGraphingControls scope{script};
        const PlotResult result = plot(e);
        EXPECT_EQ(result == PlotAborted, c.longWalk) << c.text;
        EXPECT_LE(script.pumps, bound + (c.longWalk ? 1 : 0)) << c.text;
    }
}

}  // namespace
}  // namespace curvessa
