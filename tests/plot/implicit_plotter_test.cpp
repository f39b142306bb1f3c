// Implicit equations through the whole path: typed, analysed, graphed by the
// dispatcher on a graph area, and their traces rasterised as the surfaces
// draw them. The drawing is compared with F written in C++ and sampled
// densely over the same area: every drawn pixel lies within a pixel of a
// sign change (or zero) of F, and every sign change has a drawn pixel
// within a pixel of it.

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "expr/variable_values.h"
#include "plot/plotters.h"
#include "plot/point_evaluation.h"
#include "drawn_pixels.h"
#include "plot_test_fixture.h"

namespace curvessa {
namespace {

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;
using Function = std::function<double(double, double)>;

// The pixels of the strokes as a line drawing sets them, inside the area.
// The pixels of the lines drawn on a recording surface.
PixelSet linePixels(const std::vector<RecordingSurface::Line>& lines)
{
    std::vector<std::vector<TracePoint>> strokes;
    for (const auto& line : lines) strokes.push_back({{line.from.x, line.from.y}, {line.to.x, line.to.y}});
    return drawnPixels(strokes);
}

// The world point of a (fractional) pixel of the area, as the paper maps
// it: the centres of the edge pixels on the range's edges.
double worldX(double px)
{
    const GridView& g = gridView;
    const double u = (px - g.areaLeft) / (g.areaRight - g.areaLeft);
    if (xAxisLogarithmic()) return std::exp(std::log(g.left) + u * (std::log(g.right) - std::log(g.left)));
    return g.left + u * (g.right - g.left);
}

double worldY(double py)
{
    const GridView& g = gridView;
    const double v = (g.areaBottom - py) / (g.areaBottom - g.areaTop);
    if (yAxisLogarithmic()) return std::exp(std::log(g.bottom) + v * (std::log(g.top) - std::log(g.bottom)));
    return g.bottom + v * (g.top - g.bottom);
}

constexpr int kSamplesPerPixel = 8;  // as fine as the search goes below a pixel

// F sampled every 1/8 pixel over the area and half a pixel beyond it: the
// pixel of every zero sample and of the middle of every sign change between
// neighbouring samples.
PixelSet sampledCurve(const Function& f)
{
    const GridView& g = gridView;
    const int nx = (g.areaRight - g.areaLeft + 1) * kSamplesPerPixel + 1;
    const int ny = (g.areaBottom - g.areaTop + 1) * kSamplesPerPixel + 1;
    const auto at = [&](int i, int j) {
        return std::pair{g.areaLeft - 0.5 + double(i) / kSamplesPerPixel, g.areaTop - 0.5 + double(j) / kSamplesPerPixel};
    };
    std::vector<double> xs(nx), ys(ny);
    for (int i = 0; i < nx; ++i) xs[i] = worldX(at(i, 0).first);
    for (int j = 0; j < ny; ++j) ys[j] = worldY(at(0, j).second);
    PixelSet truth;
    const auto mark = [&](double px, double py) {
        const int x = std::clamp(static_cast<int>(std::floor(px + 0.5)), int{g.areaLeft}, int{g.areaRight});
        const int y = std::clamp(static_cast<int>(std::floor(py + 0.5)), int{g.areaTop}, int{g.areaBottom});
        truth.insert({x, y});
    };
    std::vector<double> row(nx), above(nx);
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            row[i] = f(xs[i], ys[j]);
            const auto [px, py] = at(i, j);
            if (!std::isfinite(row[i])) continue;
            if (row[i] == 0.0) mark(px, py);
            if (i > 0 && std::isfinite(row[i - 1]) && (row[i] < 0.0) != (row[i - 1] < 0.0))
                mark(px - 0.5 / kSamplesPerPixel, py);
            if (j > 0 && std::isfinite(above[i]) && (row[i] < 0.0) != (above[i] < 0.0))
                mark(px, py - 0.5 / kSamplesPerPixel);
        }
        std::swap(row, above);
    }
    return truth;
}

bool near(const PixelSet& pixels, Pixel p)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (pixels.count({p.first + dx, p.second + dy})) return true;
    return false;
}

// The pixels of one set with none of the other's within one pixel.
std::string farFrom(const PixelSet& these, const PixelSet& others)
{
    std::ostringstream out;
    int count = 0;
    for (const Pixel& p : these)
        if (!near(others, p) && ++count <= 8) out << " (" << p.first << ", " << p.second << ")";
    if (count > 8) out << " and " << count - 8 << " more";
    return out.str();
}

struct ImplicitCase {
    const char* text;
    Function f;  // left minus right, written out
    double left, right, bottom, top;
    int width, height;
    bool logLog = false;
};

std::vector<ImplicitCase> implicitCases()
{
    using std::abs, std::cos, std::sin;
    return {
        // Circles and ellipses with y twice, so that they are not solved.
        {"x^2 + y^2 = 6y", [](double x, double y) { return x * x + y * y - 6 * y; }, -8, 8, -2, 8, 320, 200},
        {"x^2/9 + y^2/4 = y/2 + 1", [](double x, double y) { return x * x / 9 + y * y / 4 - (y / 2 + 1); }, -5, 5,
         -3, 5, 250, 200},
        {"x^3 + y^3 = 3 x y", [](double x, double y) { return x * x * x + y * y * y - 3 * x * y; }, -3, 3, -3, 3, 241,
         239},
        {"(x^2 + y^2)^2 = 2 (x^2 - y^2)",
         [](double x, double y) { return (x * x + y * y) * (x * x + y * y) - 2 * (x * x - y * y); }, -2, 2, -1.5, 1.5,
         320, 240},
        // The crossing at a pixel centre and between pixels.
        {"(x - y)(x + y) = 0", [](double x, double y) { return (x - y) * (x + y); }, -4, 4, -4, 4, 201, 201},
        {"(x - y)(x + y) = 0", [](double x, double y) { return (x - y) * (x + y); }, -4, 4, -4, 4, 200, 200},
        {"sin x + sin y + y - y = 1", [](double x, double y) { return sin(x) + sin(y) - 1; }, -20, 20, -15, 15, 320,
         240},
        {"x^2 + y y = 0", [](double x, double y) { return x * x + y * y; }, -1, 1, -1, 1, 41, 41},
        // An ellipse half a pixel high.
        {"40000 y^2 + x^2 = 4 + 400 y", [](double x, double y) { return 40000 * y * y + x * x - 4 - 400 * y; }, -3,
         3, -3, 3, 121, 121},
        {"x^2 + y^2 = 3 x y + 1", [](double x, double y) { return x * x + y * y - 3 * x * y - 1; }, -8, 8, -6, 6, 320,
         240},
        {"y^3 + y = x", [](double x, double y) { return y * y * y + y - x; }, -10, 10, -3, 3, 280, 120},
        {"x y + y = 3", [](double x, double y) { return x * y + y - 3; }, -6, 6, -6, 6, 240, 240},
        {"sin(x y) = cos(y)", [](double x, double y) { return sin(x * y) - cos(y); }, -5, 5, -5, 5, 200, 200},
        {"abs(y) + abs(x) = 4", [](double x, double y) { return abs(y) + abs(x) - 4; }, -5, 5, -5, 5, 200, 200},
        // Log-log paper: the cells' corners go through the paper's mapping.
        {"x y + y = 10", [](double x, double y) { return x * y + y - 10; }, 0.1, 100, 0.01, 100, 240, 200, true},
    };
}

class ImplicitPlotter : public PlotTest {
protected:
    static void showArea(const ImplicitCase& c)
    {
        resetProgramState();
        setGraphArea(0, 0, c.width - 1, c.height - 1);
        setWorld(c.left, c.right, c.bottom, c.top);
        if (c.logLog) {
            gridView.paperFlags = kLogPaper | kLogLogPaper | kPaperDrawn;
            updateLogScale();
        }
    }
};

TEST_F(ImplicitPlotter, DrawsEveryPieceOfTheCurveAndNothingElse)
{
    for (const ImplicitCase& c : implicitCases()) {
        SCOPED_TRACE(c.text);
        showArea(c);
        Equation& e = enter(c.text);
        ASSERT_EQ(equationKind(e), EquationKind::Implicit);
        graph(e);
        EXPECT_TRUE(ui.warnings.empty());
        EXPECT_NE(e.flags & kOnScreen, 0);
        const PixelSet drawn = drawnPixels(strokes(e.trace));
        const PixelSet truth = sampledCurve(c.f);
        EXPECT_FALSE(drawn.empty());
        EXPECT_EQ(farFrom(drawn, truth), "") << "drawn far from the curve";
        EXPECT_EQ(farFrom(truth, drawn), "") << "curve not drawn";
    }
}

// The curve is drawn on the surface as it is recorded in the trace, in the
// equation's colour, and a repaint from the trace draws it again the same.
TEST_F(ImplicitPlotter, TheSurfaceAndTheTraceAgree)
{
    setGraphArea(0, 0, 199, 199);
    setWorld(-5, 5, -5, 5);
    Equation& e = enter("x y + y = 3");
    graph(e);
    ASSERT_FALSE(surface.lines.empty());
    for (const auto& line : surface.lines) EXPECT_EQ(line.pen.colour, tableColour(e.color));
    const PixelSet onSurface = linePixels(surface.lines);
    EXPECT_EQ(onSurface, drawnPixels(strokes(e.trace)));

    surface.lines.clear();
    e.flags &= static_cast<std::uint8_t>(~kOnScreen);
    const long pumps = controls.pumps;
    graph(e);  // replayed from the trace, not searched again
    EXPECT_EQ(controls.pumps, pumps);
    EXPECT_EQ(linePixels(surface.lines), onSurface);
}

TEST_F(ImplicitPlotter, TheDomainOfXCutsTheCurve)
{
    setGraphArea(0, 0, 200, 200);
    setWorld(-5, 5, -5, 5);
    Equation& e = enter("x^2 + y^2 = 6y {-1, 2}");
    graph(e);
    const PixelSet drawn = drawnPixels(strokes(e.trace));
    ASSERT_FALSE(drawn.empty());
    const int first = worldToPixel(-1, 0).x, last = worldToPixel(2, 0).x;
    for (const Pixel& p : drawn) {
        EXPECT_GE(p.first, first);
        EXPECT_LE(p.first, last);
    }
    for (const auto& [x, y] : {std::pair{-1.0, 3 - std::sqrt(8.0)}, std::pair{2.0, 3 - std::sqrt(5.0)}}) {
        const PixelPoint end = worldToPixel(x, y);
        EXPECT_TRUE(near(drawn, {end.x, end.y})) << "the end at x = " << x;
    }
}

// Each member of a family is its own curve, all in one trace.
TEST_F(ImplicitPlotter, FamiliesDrawEveryMember)
{
    setGraphArea(0, 0, 199, 199);
    setWorld(-4, 4, -1, 7);
    Equation& e = enter("x^2 + y^2 = a y");
    EXPECT_EQ(e.text, "x^2 + y^2 = a y  {a: 1,3,1}");
    graph(e);
    const PixelSet drawn = drawnPixels(strokes(e.trace));
    for (const double a : {1.0, 2.0, 3.0}) {
        // Each circle's top, and its widest points.
        for (const auto& [x, y] : {std::pair{0.0, a}, std::pair{a / 2, a / 2}, std::pair{-a / 2, a / 2}}) {
            const PixelPoint p = worldToPixel(x, y);
            EXPECT_TRUE(near(drawn, {p.x, p.y})) << "a = " << a << " at " << x << ", " << y;
        }
    }
}

// Shaded exactly where it holds, as every relation is: at the centres of
// the pixels, with the hatch of the equation's colour.
TEST_F(ImplicitPlotter, RelationsAreShadedWhereTheyHold)
{
    setGraphArea(0, 0, 159, 119);
    setWorld(-8, 8, -2, 10);
    for (const auto& [text, holds] :
         {std::pair<const char*, std::function<bool(double, double)>>{
              "x^2 + y^2 < 6y", [](double x, double y) { return x * x + y * y < 6 * y; }},
          std::pair<const char*, std::function<bool(double, double)>>{
              "x y + y > 3", [](double x, double y) { return x * y + y > 3; }}}) {
        SCOPED_TRACE(text);
        surface.fills.clear();
        Equation& e = enter(text);
        ASSERT_EQ(equationKind(e), EquationKind::ImplicitRelation);
        graph(e);
        EXPECT_FALSE(strokes(e.trace).empty());
        ASSERT_EQ(surface.fills.size(), 1u);
        EXPECT_EQ(surface.fills[0].brush.colour, tableColour(e.color));
        EXPECT_NE(surface.fills[0].brush.style, BrushStyle::Solid);
        std::set<Pixel> shaded;
        for (const ColumnRun& run : surface.fills[0].runs)
            for (int y = run.top; y < run.bottom; ++y) shaded.insert({run.x, y});
        // The area's last row and column are left to its frame, as for every relation.
        int wrong = 0;
        for (int py = 0; py < 119; ++py)
            for (int px = 0; px < 159; ++px)
                wrong += holds(pixelToWorldX(px), pixelToWorldY(py)) != (shaded.count({px, py}) == 1);
        EXPECT_EQ(wrong, 0);
    }
}

// The coarsest fineness leaves the search little work: it stops with a
// warning, and what it found is drawn and kept.
TEST_F(ImplicitPlotter, ARunOutBudgetKeepsThePictureSoFar)
{
    setGraphArea(0, 0, 319, 239);
    setWorld(-20, 20, -15, 15);
    settings.fineness = 0.001;
    ASSERT_EQ(implicitEvaluationBudget(), 4000);
    Equation& e = enter("sin x + sin y + y - y = 1");
    graph(e);
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_NE(ui.warnings[0].find("only the part found so far is drawn"), std::string::npos);
    const PixelSet drawn = drawnPixels(strokes(e.trace));
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(farFrom(drawn, sampledCurve([](double x, double y) { return std::sin(x) + std::sin(y) - 1; })), "");
    EXPECT_NE(e.flags & kOnScreen, 0);
}

TEST_F(ImplicitPlotter, PauseAndAbortActDuringTheSearch)
{
    setGraphArea(0, 0, 319, 239);
    setWorld(-20, 20, -15, 15);
    Equation& plain = enter("sin x + sin y + y - y = 1");
    graph(plain);
    const std::vector<std::uint8_t> uninterrupted = plain.trace;
    const long polls = controls.pumps;
    ASSERT_GT(polls, 5);
    resetRedrawQueue();
    ui.statusTexts.clear();

    {
        ScriptedGraphingControls script;
        ScopedGraphingControls scope{script};
        script.at(2, ScriptedAction::Pause).at(3, ScriptedAction::Repaint).at(4, ScriptedAction::Restart);
        Equation& e = enter("sin x + sin y + y - y = 1");
        graph(e);
        EXPECT_EQ(e.trace, uninterrupted);
        EXPECT_EQ(script.pumps, polls + 2);
        const std::vector<std::string> texts = statusTexts();
        ASSERT_GE(texts.size(), 3u);
        EXPECT_TRUE(texts[1].starts_with("PAUSE at x=")) << texts[1];
        EXPECT_EQ(texts[2], "Graphing: sin x + sin y + y - y = 1");
        EXPECT_EQ(script.endings, std::vector<bool>{false});
    }
    {
        ScriptedGraphingControls script;
        ScopedGraphingControls scope{script};
        script.at(3, ScriptedAction::Abort);
        Equation& e = enter("sin x + sin y + 0 y = 1");
        surface.lines.clear();
        graph(e);
        EXPECT_EQ(script.pumps, 3);
        EXPECT_EQ(script.endings, std::vector<bool>{true});
        // What was found before the abort was drawn; no trace is kept of it.
        EXPECT_FALSE(surface.lines.empty());
        EXPECT_TRUE(e.trace.empty());
    }
}

// No single value: the ys where the curve crosses the vertical line, from
// the top of the window down.
TEST_F(ImplicitPlotter, PointEvaluationListsTheYsOnTheVerticalLine)
{
    setGraphArea(0, 0, 639, 479);
    setWorld(-8, 8, -6, 6);
    updateCoordPrecision();
    struct Case {
        const char* text;
        const char* at;
        const char* result;
    };
    const Case cases[] = {
        {"x^2 + y^2 = 2y + 3", "1", "At x = 1.0: y = 2.73, -0.73"},
        {"x y + y = 3", "2", "At x = 2.0: y = 1.0"},
        {"abs(y) + abs(x) = 4", "1", "At x = 1.0: y = 3.0, -3.0"},
        {"x^2 + y^2 = 2y + 3", "7", "At x = 7.0: no y in the window"},
        {"y^3 + y = x", "10", "At x = 10.0: y = 2.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Equation& e = enter(c.text);
        const PointResult r = calculatePoint(e, c.at, false, false);
        EXPECT_EQ(r.outcome, PointOutcome::Done);
        EXPECT_EQ(r.text, c.result);
    }
}

}  // namespace
}  // namespace curvessa
