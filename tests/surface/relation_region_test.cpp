// The hatch of a relation against the relation itself: pixel by pixel, a
// pixel is hatched (on the hatch's lines) exactly when the relation holds at
// its centre, everywhere but in a one-pixel band along the region's boundary
// and under the boundary curve, which is drawn over the edge.

#include <QImage>

#include <iostream>
#include <string>
#include <vector>

#include "../plot/plot_test_fixture.h"
#include "grid/graph_area_clip.h"
#include "plot/redraw_from_traces.h"
#include "plot/relation_region.h"
#include "plot/relation_sides.h"
#include "plot/trace_replay.h"
#include "surface/pixel_shapes.h"
#include "surface/raster_surface.h"
#include "surface/svg_surface.h"
#include "svg_test_reading.h"

namespace curvessa {
namespace {

constexpr int kMargin = 10;

struct RegionCase {
    std::string text;
    double left, right, bottom, top;
    int width, height;  // of the graph area, in pixels
};

const std::vector<RegionCase> kRegionCases = {
    {"y < sqrt(x)", -8, 8, -6, 6, 320, 240},
    {"y > -sqrt(9 - x^2)", -8, 8, -6, 6, 320, 240},
    {"y < asin(x/4)", -8, 8, -6, 6, 320, 240},
    {"y > x^2", -8, 8, -6, 6, 320, 240},
    {"y < sin x", -8, 8, -6, 6, 320, 240},
    {"y > sqrt(x)", -8, 8, -6, 6, 320, 240},
    // Solved for y: two branches, y = sqrt(x) and y = -sqrt(x).
    {"x < y^2", -8, 8, -6, 6, 320, 240},
    {"x^2 + y^2 < 4", -8, 8, -6, 6, 320, 240},
    // A domain: the region stops at its ends.
    {"y < x {x: -2, 3}", -8, 8, -6, 6, 320, 240},
    {"y > x^2/4 - 5 {x: -6, 6}", -8, 8, -6, 6, 320, 240},
    // Poles, on an ordinary and on a tall range.
    {"y > tan x", -8, 8, -6, 6, 320, 240},
    {"y < 1/x", -8, 8, -6, 6, 320, 240},
    {"y > 1/(x^2 - 1)", -4, 4, -100, 100, 640, 480},
    {"y < tan x", -4, 4, -100, 100, 640, 480},
    // Regions the solved boundary alone does not tell: sin y is periodic,
    // and x y > 1 holds above 1/x on the right and below it on the left.
    {"sin(y) < x/4", -8, 8, -6, 6, 320, 240},
    {"x y > 1", -8, 8, -6, 6, 320, 240},
    {"y > x - int(x)", -3, 3, -2, 2, 320, 240},
    {"y < ln x + b {b: 1}", -2, 6, -4, 4, 320, 240},
    {"y^2 < x^3 - x", -3, 3, -3, 3, 240, 240},
    // The curve out of sight.
    {"y < x^2 + 100", -8, 8, -6, 6, 160, 120},
    {"y > sqrt(-x^2 - 1)", -8, 8, -6, 6, 160, 120},
};

class RelationRegionTest : public PlotTest {
protected:
    // A picture of one relation redrawn from its trace, and of its boundary
    // curve alone on the same kind of surface.
    struct Picture {
        QImage shaded;
        QImage curve;
    };

    Equation& graphed(const RegionCase& c)
    {
        resetProgramState();
        settings.drawingFlags |= kWhiteScheme;  // no colour of the table is white
        reloadColourTable();
        setGraphArea(kMargin, kMargin, kMargin + c.width, kMargin + c.height);
        setWorld(c.left, c.right, c.bottom, c.top);
        Equation& e = enter(c.text);
        graph(e);
        return e;
    }

    static void drawShaded(PlotSurface& target)
    {
        ScopedSurface scoped(target);
        resetHatchToggle();
        redrawFromTraces();
    }

    static void drawCurve(PlotSurface& target, const Equation& e)
    {
        ScopedSurface scoped(target);
        ClipToGraphArea();
        replayTrace(e.trace, e.flags, e.color);
        UnclipGraphArea();
    }

    static Picture onRaster(const Equation& e, int w, int h)
    {
        RasterSurface shaded(w, h);
        drawShaded(shaded);
        RasterSurface curve(w, h);
        drawCurve(curve, e);
        return {shaded.image(), curve.image()};
    }

    // As a copy records it: no clip.
    static Picture onVector(const Equation& e, int w, int h)
    {
        settings.drawingFlags |= kDrawingMetafile;
        SvgSurface shaded(w, h);
        drawShaded(shaded);
        SvgSurface curve(w, h);
        drawCurve(curve, e);
        settings.drawingFlags &= static_cast<std::uint8_t>(~kDrawingMetafile);
        return {rasteriseSvg(shaded.finish()), rasteriseSvg(curve.finish())};
    }

    // Whether the relation holds at the centre of every pixel of the area,
    // within the domain.
    static std::vector<std::vector<bool>> holdsAtCentres(const Equation& e)
    {
        const GridView& g = gridView;
        std::vector<std::vector<bool>> holds(static_cast<std::size_t>(g.areaBottom - g.areaTop),
                                             std::vector<bool>(static_cast<std::size_t>(g.areaRight - g.areaLeft)));
        for (int py = g.areaTop; py < g.areaBottom; ++py)
            for (int px = g.areaLeft; px < g.areaRight; ++px) {
                const double x = pixelToWorldX(px);
                if (x < e.domainStart || x > e.domainEnd) continue;
                const RelationSides sides = evaluateRelation(e, x, pixelToWorldY(py));
                holds[static_cast<std::size_t>(py - g.areaTop)][static_cast<std::size_t>(px - g.areaLeft)] =
                    sides.err == 0 && relationHolds(sides, e);
            }
        return holds;
    }

    // Pixels of the area, outside the band along the boundary and off the
    // curve, whose colour is not what the hatch puts there: its colour on
    // the hatch's lines where the relation holds, nothing anywhere else.
    static int wrongPixels(const Picture& p, Rgb drawn, const std::vector<std::vector<bool>>& holds)
    {
        const GridView& g = gridView;
        const int rows = static_cast<int>(holds.size());
        const int columns = static_cast<int>(holds.front().size());
        auto at = [&](int i, int j) { return holds[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]; };
        const QRgb colour = qRgb(drawn.r, drawn.g, drawn.b);
        int wrong = 0;
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j) {
                bool band = false;
                for (int di = -1; di <= 1; ++di)
                    for (int dj = -1; dj <= 1; ++dj) {
                        const int ni = i + di;
                        const int nj = j + dj;
                        if (ni >= 0 && nj >= 0 && ni < rows && nj < columns && at(ni, nj) != at(i, j)) band = true;
                    }
                const int x = g.areaLeft + j;
                const int y = g.areaTop + i;
                if (band || p.curve.pixel(x, y) == colour) continue;
                const bool expected = at(i, j) && hatchCovers(BrushStyle::ForwardDiagonal, x, y);
                if ((p.shaded.pixel(x, y) == colour) != expected) ++wrong;
            }
        return wrong;
    }
};

TEST_F(RelationRegionTest, HatchedExactlyWhereTheRelationHoldsAtPixelCentres)
{
    for (const RegionCase& c : kRegionCases) {
        const Equation& e = graphed(c);
        const int w = c.width + 2 * kMargin;
        const int h = c.height + 2 * kMargin;
        const Picture vector = onVector(e, w, h);
        ASSERT_FALSE(vector.shaded.isNull()) << "rsvg-convert (librsvg2-bin, scripts/install-deps.sh) is needed";
        const std::vector<std::vector<bool>> holds = holdsAtCentres(e);
        const Rgb colour = tableColour(e.color);
        const int wrong = wrongPixels(onRaster(e, w, h), colour, holds);
        const int wrongInVector = wrongPixels(vector, colour, holds);
        std::cout << "[ region   ] " << c.text << ": " << wrong << " wrong pixels, " << wrongInVector
                  << " in the vector picture\n";
        EXPECT_EQ(wrong, 0) << c.text;
        EXPECT_EQ(wrongInVector, 0) << c.text;
    }
}

// Without the band: the runs are exactly the pixels whose centres hold.
TEST_F(RelationRegionTest, TheRegionIsEveryPixelWhoseCentreHolds)
{
    for (const RegionCase& c : kRegionCases) {
        const Equation& e = graphed(c);
        const RasterSurface surface(c.width + 2 * kMargin, c.height + 2 * kMargin);
        const std::vector<std::vector<bool>> holds = holdsAtCentres(e);
        std::vector<std::vector<bool>> found(holds.size(), std::vector<bool>(holds.front().size()));
        for (const ColumnRun& run : relationRegion(e, shadingBounds(surface)))
            for (int y = run.top; y < run.bottom; ++y)
                found[static_cast<std::size_t>(y - kMargin)][static_cast<std::size_t>(run.x - kMargin)] = true;
        EXPECT_TRUE(found == holds) << c.text;
    }
}

}  // namespace
}  // namespace curvessa
