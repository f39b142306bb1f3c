// The points of interest marked on real pixels: a ring in the graph's colour
// around each point and nothing else changed, the Printout's lines, which
// mark the coordinate cursor snaps to, and every member of a family searched.

#include <QImage>

#include <cmath>
#include <string>
#include <vector>

#include "../plot/plot_test_fixture.h"
#include "grid/graph_paper.h"
#include "plot/point_marks.h"
#include "plot/redraw_from_traces.h"
#include "surface/raster_surface.h"
#include "surface/svg_surface.h"
#include "svg_test_reading.h"

namespace curvessa {
namespace {

// A 320 x 240 graph area inside a 360 x 280 picture: 20 pixels a unit on
// the grid -8 .. 8 by -6 .. 6.
constexpr int kWidth = 360;
constexpr int kHeight = 280;
constexpr int kAreaLeft = 20;
constexpr int kAreaTop = 20;
constexpr int kAreaRight = 340;
constexpr int kAreaBottom = 260;

SurfacePoint pixelOf(double x, double y)
{
    return {kAreaLeft + static_cast<int>(std::lround((x + 8) * 20)), kAreaTop + static_cast<int>(std::lround((6 - y) * 20))};
}

bool sameColour(QRgb pixel, Rgb c) { return (pixel & 0xFFFFFF) == (qRgb(c.r, c.g, c.b) & 0xFFFFFF); }

class PointMarksTest : public PlotTest {
protected:
    PointMarksTest()
    {
        setGraphArea(kAreaLeft, kAreaTop, kAreaRight, kAreaBottom);
        setWorld(-8, 8, -6, 6);
        updateCoordPrecision();
    }

    Equation& graphOn(PlotSurface& target, const std::string& text)
    {
        ScopedSurface scoped(target);
        Equation& e = enter(text);
        graph(e);
        return e;
    }

    static QImage paintedOn(RasterSurface& target)
    {
        ScopedSurface scoped(target);
        drawGraphPaper();
        redrawFromTraces();
        return target.image().copy();
    }
};

// y = x^2 - 4 and y = x + 2: roots at -2 and 2, the minimum and y-intercept
// at (0, -4), the line's root at -2 and y-intercept at (0, 2), and the two
// meeting at (-2, 0) and (3, 5).
TEST_F(PointMarksTest, RingsInTheGraphsColourAroundEachPointAndNothingElse)
{
    RasterSurface raster(kWidth, kHeight);
    const Equation& parabola = graphOn(raster, "y = x^2 - 4");
    const Equation& line = graphOn(raster, "y = x + 2");
    const QImage before = paintedOn(raster);
    showPointMarks(true);
    const QImage after = paintedOn(raster);

    struct Mark {
        double x, y;
        const Equation* graph;
    };
    const std::vector<Mark> marks = {
        {-2, 0, &parabola}, {2, 0, &parabola}, {0, -4, &parabola}, {-2, 0, &line}, {0, 2, &line}, {3, 5, &line},
    };
    for (const Mark& m : marks) {
        const SurfacePoint c = pixelOf(m.x, m.y);
        // The ring's four extremes, in the colour of one of the graphs
        // through the point (the last drawn wins where marks coincide).
        for (const SurfacePoint p : {SurfacePoint{c.x - 3, c.y}, SurfacePoint{c.x + 3, c.y}, SurfacePoint{c.x, c.y - 3},
                                     SurfacePoint{c.x, c.y + 3}})
            EXPECT_TRUE(sameColour(after.pixel(p.x, p.y), tableColour(m.graph->color)) ||
                        (m.x == -2 && sameColour(after.pixel(p.x, p.y), tableColour(line.color))))
                << "ring of (" << m.x << ", " << m.y << ") at " << p.x << "," << p.y;
    }
    int changedElsewhere = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (before.pixel(x, y) == after.pixel(x, y)) continue;
            const bool nearMark = std::ranges::any_of(marks, [&](const Mark& m) {
                const SurfacePoint c = pixelOf(m.x, m.y);
                return std::abs(c.x - x) <= 3 && std::abs(c.y - y) <= 3;
            });
            changedElsewhere += !nearMark;
        }
    EXPECT_EQ(changedElsewhere, 0);

    showPointMarks(false);
    const QImage off = paintedOn(raster);
    EXPECT_EQ(off, before);
}

// A vector picture (Export Picture, Copy Graphs) gets the same rings, by
// the same drawing: its pixels change around each mark and nowhere else.
TEST_F(PointMarksTest, AVectorPictureGetsTheRingsToo)
{
    RasterSurface raster(kWidth, kHeight);
    graphOn(raster, "y = x^2 - 4");
    const auto picture = [] {
        SvgSurface svg(kWidth, kHeight);
        {
            ScopedSurface scoped(svg);
            drawGraphPaper();
            redrawFromTraces();
        }
        return rasteriseSvg(svg.finish());
    };
    const QImage before = picture();
    showPointMarks(true);
    const QImage after = picture();
    const std::vector<SurfacePoint> marks = {pixelOf(-2, 0), pixelOf(2, 0), pixelOf(0, -4)};
    std::vector<int> changedNear(marks.size(), 0);
    int changedElsewhere = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (before.pixel(x, y) == after.pixel(x, y)) continue;
            bool near = false;
            for (std::size_t k = 0; k < marks.size(); ++k)
                if (std::abs(marks[k].x - x) <= 4 && std::abs(marks[k].y - y) <= 4) {
                    ++changedNear[k];
                    near = true;
                }
            changedElsewhere += !near;
        }
    for (std::size_t k = 0; k < marks.size(); ++k) EXPECT_GE(changedNear[k], 8) << "mark " << k;
    EXPECT_EQ(changedElsewhere, 0);
}

TEST_F(PointMarksTest, WritesOneLineAPointToThePrintout)
{
    RasterSurface raster(kWidth, kHeight);
    graphOn(raster, "y = x^2 - 2");
    graphOn(raster, "y = 1/x");
    printout.lines.clear();
    showPointMarks(true);
    EXPECT_EQ(printout.lines, (std::vector<std::string>{
                                  "Points of interest for x from -8 to 8:",
                                  "Undecided (pole or jump) of y = 1/x for x from -0.0007 to 0.0001",
                                  "Root of y = x^2 - 2 at x = -1.4142",
                                  "Minimum of y = x^2 - 2 at x = 0, y = -2",
                                  "Y-intercept of y = x^2 - 2 at y = -2",
                                  "Root of y = x^2 - 2 at x = 1.4142",
                                  "Intersection of y = 1/x and y = x^2 - 2 at x = -1, y = -1",
                                  "Intersection of y = 1/x and y = x^2 - 2 at x = -0.618, y = -1.618",
                                  "Intersection of y = 1/x and y = x^2 - 2 at x = 1.618, y = 0.618",
                              }));
    // Nothing changed: nothing found again, nothing written.
    EXPECT_FALSE(refreshPointMarks());
    // A zoom finds them again for the new range.
    setWorld(-4, 4, -3, 3);
    EXPECT_TRUE(refreshPointMarks());
    EXPECT_EQ(printout.lines.back().rfind("Intersection", 0), 0u);
}

// A curve with more roots than the work allows: what was not searched is
// said in the Printout and on the status line, never passed over.
TEST_F(PointMarksTest, SaysWhereTheWorkRanOut)
{
    RasterSurface raster(kWidth, kHeight);
    graphOn(raster, "y = sin(1000 x)");
    printout.lines.clear();
    showPointMarks(true);
    EXPECT_FALSE(pointMarks.found.complete);
    ASSERT_GE(printout.lines.size(), 3u);
    const auto notSearched = std::ranges::find_if(printout.lines, [](const std::string& line) {
        return line.starts_with("Undecided (not searched: the work budget ran out) of y = sin(1000 x) for x from ") &&
               line.ends_with(" to 8");
    });
    EXPECT_NE(notSearched, printout.lines.end());
    EXPECT_EQ(printout.lines.back(),
              "The work budget ran out: the regions listed as not searched may hold more points.");
    EXPECT_NE(statusTexts().back().find("the work budget ran out"), std::string::npos) << statusTexts().back();
}

// The cursor snaps to the nearest mark within four pixels across and down.
TEST_F(PointMarksTest, TheCursorSnapsToAMarkWithinFourPixels)
{
    RasterSurface raster(kWidth, kHeight);
    graphOn(raster, "y = x^2 - 4");
    showPointMarks(true);
    const SurfacePoint root = pixelOf(2, 0);  // (220, 140)
    struct SnapCase {
        int dx, dy;
        const char* shown;
    };
    const std::vector<SnapCase> cases = {
        {0, 0, "At point (2, 0): root of y = x^2 - 4"},
        {4, 0, "At point (2, 0): root of y = x^2 - 4"},
        {-4, 4, "At point (2, 0): root of y = x^2 - 4"},
        {3, -4, "At point (2, 0): root of y = x^2 - 4"},
        {5, 0, "At point (2.25, 0)"},
        {0, -5, "At point (2.0, 0.25)"},
    };
    for (const SnapCase& c : cases)
        EXPECT_EQ(cursorPointText(root.x + c.dx, root.y + c.dy), c.shown) << c.dx << "," << c.dy;

    // Away from the root, the mark near the pointer is the other one: the
    // minimum at (0, -4).
    const SurfacePoint bottom = pixelOf(0, -4);
    const QueuePoint* near = markNear(bottom.x + 2, bottom.y - 1);
    ASSERT_NE(near, nullptr);
    EXPECT_NEAR(near->point.x.mid(), 0.0, 1e-6);
    EXPECT_NEAR(near->point.y.mid(), -4.0, 1e-6);

    showPointMarks(false);
    EXPECT_EQ(markNear(root.x, root.y), nullptr);
    EXPECT_EQ(cursorPointText(root.x, root.y), "At point (2.0, 0)");
}

// Marks three pixels apart: the roots of y = x^2 - 0.0225 at x = -0.15 and
// 0.15 and the minimum between them; the nearest one wins.
TEST_F(PointMarksTest, TheNearestOfCloseMarksWins)
{
    RasterSurface raster(kWidth, kHeight);
    graphOn(raster, "y = x^2 - 0.0225");
    showPointMarks(true);
    struct NearCase {
        int x, y;
        double markX;  // none: NAN
    };
    const std::vector<NearCase> cases = {
        {177, 140, -0.15}, {178, 141, -0.15}, {179, 140, 0.0}, {181, 139, 0.0},
        {182, 140, 0.15},  {187, 140, 0.15},  {188, 140, NAN}, {180, 145, NAN},
    };
    for (const NearCase& c : cases) {
        const QueuePoint* q = markNear(c.x, c.y);
        if (std::isnan(c.markX)) {
            EXPECT_EQ(q, nullptr) << c.x << "," << c.y;
            continue;
        }
        ASSERT_NE(q, nullptr) << c.x << "," << c.y;
        EXPECT_NEAR(q->point.x.mid(), c.markX, 1e-6) << c.x << "," << c.y;
    }
}

// Every member of a family is a graph of its own: the lines through (1, 0)
// each have their root there, and every two of them meet there.
TEST_F(PointMarksTest, SearchesEveryMemberOfAFamily)
{
    RasterSurface raster(kWidth, kHeight);
    graphOn(raster, "y = a (x - 1) {a: 1, 3, 1}");
    const QueuePoints found = findQueuePoints(QueueSelection::OnScreen);
    std::vector<std::string> roots;
    std::vector<std::string> meetings;
    for (const QueuePoint& q : found.points) {
        const std::string at = " at " + certainDigits(q.point.x, 6) + ", " + certainDigits(q.point.y, 6);
        if (q.point.kind == PointKind::Root) roots.push_back(q.of + at);
        if (q.point.kind == PointKind::Intersection) meetings.push_back(q.of + at);
    }
    const std::string family = redrawQueue.head()->text;
    EXPECT_EQ(roots, (std::vector<std::string>{family + " with a = 1 at 1, 0", family + " with a = 2 at 1, 0",
                                               family + " with a = 3 at 1, 0"}));
    EXPECT_EQ(meetings, (std::vector<std::string>{
                            family + " with a = 1 and " + family + " with a = 2 at 1, 0",
                            family + " with a = 1 and " + family + " with a = 3 at 1, 0",
                            family + " with a = 2 and " + family + " with a = 3 at 1, 0",
                        }));
    EXPECT_TRUE(found.complete);
}

}  // namespace
}  // namespace curvessa
