#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "plot/plotters.h"
#include "plot_test_fixture.h"

namespace curvessa {
namespace {

constexpr const char* kLogPaperWarning =
    "Drawing flow fields is not supported when using logarithmic graph paper. Change back to linear paper to "
    "graph this ODE.";

// A window 15 units wide on 600 pixels (40 to a unit) and 12 high on 480:
// at fineness 1 the spacing is 0.5 and a mark spans at most 0.4, 16 pixels.
class Field : public PlotTest {
protected:
    Field()
    {
        setGraphArea(10, 10, 610, 490);
        setWorld(-7.2, 7.8, -6, 6);
        updateCoordPrecision();
    }

    static PlotResult plot(Equation& e) { return plotAlone(plotSlopeField, e); }

    // The centres of the marks in world units, rounded to the spacing.
    static std::set<double> columns(const std::vector<std::vector<TracePoint>>& marks)
    {
        std::set<double> all;
        for (const auto& m : marks) all.insert(std::round(pixelToWorldX((m[0].x + m[1].x) / 2) * 2) / 2);
        return all;
    }
};

TEST_F(Field, TheGridSkipsTheFirstColumnAndKeepsMarksWithinTheHeight)
{
    struct Case {
        const char* text;
        std::size_t marks;
        int width, height;  // of every mark in pixels, within one
    };
    const Case cases[] = {
        // Columns -6.5 .. 7.5 (-7 is the first multiple of 0.5 right of
        // -7.2, skipped), rows -6 .. 6: 29 × 25 points.
        {"dx = 0", 29 * 25, 16, 0},
        // Ends 0.2 × |slope| above and below: the bottom and top rows would leave the window.
        {"dx = 1", 29 * 23, 16, 16},
        // Slopes up to 1 give marks of full width, steeper ones of full height.
        {"dx = -0.5", 29 * 23, 16, 8},
        {"dx = 1000", 29 * 23, 0, 16},
    };
    for (const Case& c : cases) {
        resetRedrawQueue();
        controls.pumps = 0;
        Equation& e = enter(c.text);
        EXPECT_EQ(plot(e), PlotDone) << c.text;
        EXPECT_EQ(controls.pumps, 29 * 25) << c.text;
        const auto marks = strokes(sharedTrace);
        ASSERT_EQ(marks.size(), c.marks) << c.text;
        for (const auto& m : marks) {
            ASSERT_EQ(m.size(), 2u) << c.text;
            EXPECT_NEAR(m[1].x - m[0].x, c.width, 1) << c.text;
            EXPECT_NEAR(std::abs(m[1].y - m[0].y), c.height, 1) << c.text;
        }
        const std::set<double> cols = columns(marks);
        EXPECT_EQ(*cols.begin(), -6.5) << c.text;
        EXPECT_EQ(*cols.rbegin(), 7.5) << c.text;
        EXPECT_EQ(cols.size(), 29u) << c.text;
    }
}

TEST_F(Field, MarksFollowTheSlopeAtEachPoint)
{
    Equation& e = enter("dx = x - t");
    EXPECT_EQ(plot(e), PlotDone);
    int flatOnTheDiagonal = 0;
    for (const auto& m : strokes(sharedTrace)) {
        const double t = pixelToWorldX((m[0].x + m[1].x) / 2);
        const double x = pixelToWorldY((m[0].y + m[1].y) / 2);
        if (std::fabs(x - t) > 0.1) continue;
        // Horizontal, and of the full width 0.4.
        EXPECT_EQ(m[0].y, m[1].y);
        EXPECT_NEAR(m[1].x - m[0].x, 16, 1);
        ++flatOnTheDiagonal;
    }
    EXPECT_EQ(flatOnTheDiagonal, 25);  // t = x from -6 to 6 (-6.5 is below the window)
}

TEST_F(Field, LogarithmicPaperIsRefused)
{
    struct Case {
        bool justTyped;
        bool kept;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        resetRedrawQueue();
        ui.warnings.clear();
        gridView.paperFlags = kLogPaper | kPaperDrawn;
        gridView.bottom = 0.1;
        gridView.top = 100;
        updateLogScale();
        Equation& e = enter("dx = x");
        if (c.justTyped) settings.drawingFlags |= kGraphingNew;
        graph(e);
        settings.drawingFlags &= static_cast<std::uint8_t>(~kGraphingNew);
        EXPECT_EQ(ui.warnings, std::vector<std::string>{kLogPaperWarning});
        ASSERT_EQ(redrawQueue.count(), c.kept ? 1 : 0);
        if (c.kept) {
            EXPECT_FALSE(redrawQueue.head()->flags & kOnScreen);
        }
    }
}

TEST_F(Field, NoTableIsWrittenForAField)
{
    settings.pointTables = true;
    Equation& e = enter("dx = t");
    graph(e);
    ASSERT_FALSE(e.trace.empty());
    // The banner, "Equation: " and the text; no header, rows or rule.
    EXPECT_EQ(printout.lines.size(), 3u);
}

TEST_F(Field, ErrorsAreReportedAtTheirPointAndFatalOnesEndTheField)
{
    settings.warnings = true;
    Equation& e = enter("dx = 1/t");
    EXPECT_EQ(plot(e), PlotDone);
    // The column on t = 0 fails at every point; the others are drawn.
    ASSERT_FALSE(statusTexts().empty());
    EXPECT_EQ(statusTexts()[0], "Division by zero at t=0.");
    EXPECT_EQ(statusTexts().size(), 25u);
    const std::set<double> cols = columns(strokes(sharedTrace));
    EXPECT_EQ(cols.size(), 28u);
    EXPECT_FALSE(cols.contains(0.0));

    resetRedrawQueue();
    controls.pumps = 0;
    Equation& g = enter("dx = y");
    EXPECT_EQ(plot(g), PlotFailed);
    EXPECT_EQ(controls.pumps, 1);
    EXPECT_EQ(ui.warnings.size(), 1u);
}

TEST_F(Field, AbortAndPauseWorkBetweenPoints)
{
    settings.fineness = 10;
    ScriptedGraphingControls script;
    script.at(500, ScriptedAction::Pause).at(501, ScriptedAction::Repaint).at(502, ScriptedAction::Restart);
    script.at(2000, ScriptedAction::Abort);
    ScopedGraphingControls scope{script};
    Equation& e = enter("dx = sin(t x)");
    EXPECT_EQ(plot(e), PlotAborted);
    EXPECT_EQ(script.pumps, 2000);
    const std::vector<std::string> texts = statusTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].rfind("PAUSE at t=", 0), 0u) << texts[0];
    EXPECT_NE(texts[0].find(", x="), std::string::npos) << texts[0];
}

// Past the fineness where the spacing would fall below a pixel (20 here:
// 600 pixels across 15 units, 480 up 12), the grid stays one pixel apart:
// a finer field is the same field.
TEST_F(Field, MarksStayAtLeastAPixelApart)
{
    auto field = [&](double fineness) {
        resetRedrawQueue();
        settings.fineness = fineness;
        controls.pumps = 0;
        Equation& e = enter("dx = x - t");
        EXPECT_EQ(plot(e), PlotDone) << fineness;
        return std::pair{controls.pumps, points(sharedTrace)};
    };
    const auto [pumps, trace] = field(1000);
    EXPECT_EQ(field(400), std::pair(pumps, trace));
    EXPECT_LE(pumps, 601 * 481);
    EXPECT_GE(pumps, 599 * 480);

    // The rows on a tall window are a pixel apart while the columns keep
    // the spacing: 29 columns as at fineness 1, and 481 rows.
    setWorld(-7.2, 7.8, -600, 600);
    settings.fineness = 1;
    resetRedrawQueue();
    controls.pumps = 0;
    Equation& e = enter("dx = 0");
    EXPECT_EQ(plot(e), PlotDone);
    EXPECT_EQ(controls.pumps, 29 * 481);
    for (const auto& m : strokes(sharedTrace)) EXPECT_NEAR(m.back().x - m.front().x, 16, 1);
}

// A spacing too small to move t or x ends the field instead of running for ever.
TEST_F(Field, ASpacingTooSmallToMoveEnds)
{
    struct Case {
        double left, right, bottom, top;
    };
    const Case cases[] = {
        {1e17, 1e17 + 32, -6, 6},
        {-8, 8, 1e17, 1e17 + 64},
    };
    for (const Case& c : cases) {
        resetRedrawQueue();
        setWorld(c.left, c.right, c.bottom, c.top);
        controls.pumps = 0;
        Equation& e = enter("dx = 1");
        EXPECT_EQ(plot(e), PlotDone);
        EXPECT_LE(controls.pumps, 1000);
    }
}

}  // namespace
}  // namespace curvessa
