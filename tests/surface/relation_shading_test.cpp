// Relations shaded on real pixels: the hatch where the relation holds, clean
// paper where it does not, nothing outside the graph area, on the raster and
// the vector surface alike.

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "../plot/plot_test_fixture.h"
#include "grid/graph_paper.h"
#include "plot/redraw_from_traces.h"
#include "plot/relation_shading.h"
#include "surface/raster_surface.h"
#include "surface/svg_painting.h"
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

struct WorldPoint {
    double x;
    double y;
};

SurfacePoint pixelOf(WorldPoint p)
{
    return {kAreaLeft + static_cast<int>((p.x + 8) * 20), kAreaTop + static_cast<int>((6 - p.y) * 20)};
}

QRgb qrgb(Rgb c) { return qRgb(c.r, c.g, c.b); }

// Pixels of the colour in the 8 x 8 box around the point: a hatch puts 8
// there, clean paper none.
int countInBox(const QImage& image, WorldPoint p, Rgb colour)
{
    const SurfacePoint c = pixelOf(p);
    int count = 0;
    for (int y = c.y - 4; y < c.y + 4; ++y)
        for (int x = c.x - 4; x < c.x + 4; ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (qrgb(colour) & 0xFFFFFF)) ++count;
    return count;
}

// Pixels outside the graph area's clip that are not white.
int marksOutsideArea(const QImage& image)
{
    int marks = 0;
    const SurfaceRect area{kAreaLeft, kAreaTop, kAreaRight, kAreaBottom};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!area.contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++marks;
    return marks;
}

class RelationShadingTest : public PlotTest {
protected:
    RelationShadingTest()
    {
        setGraphArea(kAreaLeft, kAreaTop, kAreaRight, kAreaBottom);
        setWorld(-8, 8, -6, 6);
    }

    // The equation entered and graphed on the surface, nothing else drawn.
    Equation& graphOn(PlotSurface& target, const std::string& text)
    {
        ScopedSurface scoped(target);
        Equation& e = enter(text);
        graph(e);
        return e;
    }

    // The whole picture drawn again from the traces on the surface.
    static void redrawOn(PlotSurface& target)
    {
        ScopedSurface scoped(target);
        redrawFromTraces();
    }
};

struct ShadingCase {
    std::string text;
    std::vector<WorldPoint> hatched;
    std::vector<WorldPoint> clean;
};

const std::vector<ShadingCase> kShadingCases = {
    {"y < x^2", {{4, 0}, {0, -3}, {-6, 5}, {6, 5}}, {{0, 3}, {1, 5}, {-1, 4}}},
    // The curve begins at x = 0, and so does the region.
    {"y > sqrt(x)", {{4, 4}, {1, 5}, {0.5, 2}}, {{-4, 4}, {-4, -4}, {-0.3, 3}, {4, 0}}},
    // Above each branch, between the poles.
    {"y > tan x", {{0, 4}, {2, 0}, {-1, 0}, {3.5, 4}}, {{0, -4}, {1.3, 0}, {-1.8, 0}, {4.5, 0}}},
    // Entering from the bottom, leaving through the top.
    {"y > x^3", {{-2, 0}, {1, 5}, {-6, -5}}, {{2, 0}, {1, -5}, {6, 5}, {6, -5}}},
    {"x^2 + y^2 < 4", {{0, 0}, {1, 1}, {-1, -1}}, {{3, 0}, {0, 3}, {-5, -5}, {0, -3}}},
    // Below the curve within the domain only.
    {"y < x {x: -2, 3}", {{0, -3}, {2.5, -5}, {-1.5, -5}}, {{-4, -4}, {5, -4}, {0, 2}, {-3, -5}}},
    // The curve out of sight: all or nothing.
    {"y < x^2 + 100", {{-7, 5}, {0, 0}, {7, -5}}, {}},
    {"y > x^2 + 100", {}, {{-7, 5}, {0, 0}, {7, -5}}},
    // Defined nowhere: no trace, nothing shaded.
    {"y > sqrt(-x^2 - 1)", {}, {{-7, 5}, {0, 0}, {7, -5}}},
};

void expectBoxes(const QImage& image, const ShadingCase& c, Rgb colour, const std::string& where)
{
    for (const WorldPoint& p : c.hatched)
        EXPECT_EQ(countInBox(image, p, colour), 8) << where << ": " << c.text << " hatched at " << p.x << "," << p.y;
    for (const WorldPoint& p : c.clean)
        EXPECT_EQ(countInBox(image, p, colour), 0) << where << ": " << c.text << " clean at " << p.x << "," << p.y;
}

TEST_F(RelationShadingTest, HatchesWhereTheRelationHoldsOnEverySurface)
{
    for (const ShadingCase& c : kShadingCases) {
        resetProgramState();
        setGraphArea(kAreaLeft, kAreaTop, kAreaRight, kAreaBottom);
        setWorld(-8, 8, -6, 6);
        RasterSurface raster(kWidth, kHeight);
        Equation& e = graphOn(raster, c.text);
        const Rgb colour = tableColour(e.color);
        expectBoxes(raster.image(), c, colour, "raster");
        EXPECT_EQ(marksOutsideArea(raster.image()), 0) << c.text;

        SvgSurface svg(kWidth, kHeight);
        resetHatchToggle();
        redrawOn(svg);
        const QByteArray document = svg.finish();
        EXPECT_EQ(readSvg(document).images, 0) << c.text;
        const QImage painted = rasteriseSvg(document);
        ASSERT_FALSE(painted.isNull()) << "rsvg-convert (librsvg2-bin, scripts/install-deps.sh) is needed";
        expectBoxes(painted, c, colour, "svg");
        EXPECT_EQ(marksOutsideArea(painted), 0) << c.text;

        // The same document as a PDF paints it: the hatch as lines through
        // its pixels, inside the region's path.
        QImage page(kWidth, kHeight, QImage::Format_RGB32);
        page.fill(Qt::black);
        {
            QPainter painter(&page);
            ASSERT_TRUE(paintSvgPicture(document, painter));
        }
        expectBoxes(page, c, colour, "painted");
        EXPECT_EQ(marksOutsideArea(page), 0) << c.text;
    }
}

// Parameters and domains that put the curve or its ends at and beyond the
// edges of the area.
TEST_F(RelationShadingTest, RegionsAtTheAreasEdgesStayInside)
{
    const std::vector<std::string> texts = {
        "y < x + b {b: 20}",         "y > c/x {c: -3}", "y < x {x: -8, 8}",
        "y > x {x: -20, 20}",         "y < x {x: 7.99, 30}",   "y > x {x: -30, -7.99}",
        "y < 1/(x - 8)",              "x^2 + y^2 > 99",        "y < -x {x: 0, 0}",
    };
    for (const std::string& text : texts) {
        resetProgramState();
        setGraphArea(kAreaLeft, kAreaTop, kAreaRight, kAreaBottom);
        setWorld(-8, 8, -6, 6);
        RasterSurface raster(kWidth, kHeight);
        graphOn(raster, text);
        EXPECT_EQ(marksOutsideArea(raster.image()), 0) << text;
    }
}

TEST_F(RelationShadingTest, ASeedOnTheBoundaryColourFillsNothing)
{
    RasterSurface raster(kWidth, kHeight);
    ScopedSurface scoped(raster);
    raster.setPixel(100, 100, tableColour(3));
    raster.setBrush({BrushStyle::ForwardDiagonal, tableColour(3)});
    const QImage before = raster.image();
    raster.floodFill(100, 100, tableColour(3));
    EXPECT_EQ(raster.image(), before);
}

// Does every pixel of the colour in the box lie on the hatch?
bool onHatch(const QImage& image, WorldPoint p, Rgb colour, BrushStyle style)
{
    const SurfacePoint c = pixelOf(p);
    for (int y = c.y - 4; y < c.y + 4; ++y)
        for (int x = c.x - 4; x < c.x + 4; ++x) {
            const bool coloured = (image.pixel(x, y) & 0xFFFFFF) == (qrgb(colour) & 0xFFFFFF);
            const bool hatch = style == BrushStyle::ForwardDiagonal ? ((x - y) & 7) == 0 : ((x + y) & 7) == 7;
            if (coloured != hatch) return false;
        }
    return true;
}

TEST_F(RelationShadingTest, RelationsAlternateTheirHatchesFromStartUp)
{
    settings.drawingFlags |= kWhiteScheme;  // no colour of the table is white
    reloadColourTable();
    RasterSurface raster(kWidth, kHeight);
    const Equation& first = graphOn(raster, "y < -3");
    const Equation& second = graphOn(raster, "y > 3");
    const Equation& third = graphOn(raster, "y > 5 - x {x: -1, 1}");
    EXPECT_TRUE(onHatch(raster.image(), {0, -5}, tableColour(first.color), BrushStyle::ForwardDiagonal));
    EXPECT_TRUE(onHatch(raster.image(), {-5, 5}, tableColour(second.color), BrushStyle::BackwardDiagonal));
    EXPECT_TRUE(onHatch(raster.image(), {0, 5.6}, tableColour(third.color), BrushStyle::ForwardDiagonal));

    // Reset (copies, exports and printed strips do so first): the next one
    // is forward again, as after start-up.
    RasterSurface again(kWidth, kHeight);
    shadeRelation(nullptr);
    const Equation& fourth = graphOn(again, "y < -4");
    EXPECT_TRUE(onHatch(again.image(), {0, -5}, tableColour(fourth.color), BrushStyle::ForwardDiagonal));
}

// A curve that leaves the area is drawn to its true next point but replayed
// to the point stored at the edge, a pixel apart at times; these curves
// stay in sight, so the whole picture must come back the same.
TEST_F(RelationShadingTest, RedrawnFromItsTraceAsFirstDrawn)
{
    const std::vector<std::string> texts = {
        "x^2 + y^2 < 4", "y < x {x: -2, 3}", "y > x^2/4 - 5 {x: -6, 6}", "y < sin x", "y > sqrt(x)", "y > 9",
    };
    for (const std::string& text : texts) {
        for (const bool mono : {false, true}) {
            resetProgramState();
            setGraphArea(kAreaLeft, kAreaTop, kAreaRight, kAreaBottom);
            setWorld(-8, 8, -6, 6);
            if (mono) settings.drawingFlags |= kMonochrome;
            RasterSurface first(kWidth, kHeight);
            {
                ScopedSurface scoped(first);
                drawGraphPaper();
            }
            graphOn(first, text);

            RasterSurface redrawn(kWidth, kHeight);
            {
                ScopedSurface scoped(redrawn);
                drawGraphPaper();
            }
            resetHatchToggle();
            redrawOn(redrawn);
            EXPECT_EQ(first.image(), redrawn.image()) << text << (mono ? " in monochrome" : "");
        }
    }
}

// In monochrome the axes would stop a black fill: they are erased first and
// drawn again after, so the region is hatched across them.
TEST_F(RelationShadingTest, MonochromeHatchesBlackAcrossTheAxes)
{
    settings.drawingFlags |= kMonochrome;
    gridView.paperFlags = kRectangularPaper | kPaperDrawn;  // axes only
    RasterSurface raster(kWidth, kHeight);
    {
        ScopedSurface scoped(raster);
        drawGraphPaper();
    }
    graphOn(raster, "y < x^2 + 2");
    const QImage& image = raster.image();
    for (const WorldPoint p : std::vector<WorldPoint>{{-4, 3}, {4, 3}, {-4, -3}, {4, -3}})
        EXPECT_EQ(countInBox(image, p, kBlack), 8) << p.x << "," << p.y;
    EXPECT_EQ(countInBox(image, {0.5, 4}, kBlack), 0);
    // The axes are whole again, in the hatched region too.
    const SurfacePoint origin = pixelOf({0, 0});
    for (int x = kAreaLeft + 1; x < kAreaRight - 1; ++x)
        EXPECT_EQ(image.pixel(x, origin.y) & 0xFFFFFF, 0u) << "x axis at column " << x;
    for (int y = kAreaTop + 1; y < kAreaBottom - 1; ++y)
        EXPECT_EQ(image.pixel(origin.x, y) & 0xFFFFFF, 0u) << "y axis at row " << y;
}

}  // namespace
}  // namespace curvessa
