// The paper of every type and detail level drawn on a raster surface, checked
// at a few telling pixels: the axis, a grid line or dot, the open paper
// between them, the frame and the place of an axis number.

#include <gtest/gtest.h>

#include <vector>

#include "paper_test_fixture.h"
#include "surface/raster_surface.h"

namespace curvessa {
namespace {

// The reaches differ because the grid is drawn with a dotted pen, whose gaps may fall on the very
// pixel asked for, and a number stands beside its tick rather than on it. The axis and the
// background are checked at the exact pixel.
enum class Expect {
    Grid,        // the grid colour within one pixel of the point
    Background,  // the paper's own colour at the point
    Axis,        // the axis pen's colour at the point
    Ink,         // the axis-number colour within 12 pixels of the point
    NoGrid,      // the grid colour nowhere
};

// The point is in world coordinates and goes through worldToPixel, so for log papers it is the
// plain value, such as 100. NoGrid searches the whole surface and ignores the point.
struct Probe {
    Expect expect;
    double x, y;
};

struct PaperCase {
    const char* name;
    std::uint8_t paperFlags;
    std::uint8_t scheme;
    double left, right, bottom, top;
    std::vector<Probe> probes;
};

constexpr std::uint8_t kGridlines = kPaperDrawn | kGridlinesDetail;
constexpr std::uint8_t kDots = kPaperDrawn | kDotsDetail;

class GraphPaperPictureTest : public PaperTest {
protected:
    // Searches a square of 2 * reach + 1 pixels a side around the centre: 3 by 3 for a grid probe,
    // 25 by 25 for a number.
    bool anyNear(const RasterSurface& s, int cx, int cy, int reach, Rgb colour) const
    {
        for (int y = cy - reach; y <= cy + reach; ++y)
            for (int x = cx - reach; x <= cx + reach; ++x)
                if (s.pixel(x, y) == colour) return true;
        return false;
    }

    // The colours and the pixel come from the current scheme, area and range, so a picture has to
    // be checked before the state for the next case is set up.
    void check(const RasterSurface& s, const Probe& probe) const
    {
        const PaperColours colours = paperColours();
        const PixelPoint p = worldToPixel(probe.x, probe.y);
        SCOPED_TRACE(::testing::Message() << "probe at " << probe.x << ", " << probe.y << " (pixel "
                                          << p.x << ", " << p.y << ")");
        switch (probe.expect) {
        case Expect::Grid: EXPECT_TRUE(anyNear(s, p.x, p.y, 1, colours.grid)); break;
        case Expect::Background: EXPECT_EQ(s.pixel(p.x, p.y), colours.background); break;
        case Expect::Axis: EXPECT_EQ(s.pixel(p.x, p.y), axisPen().colour); break;
        case Expect::Ink: EXPECT_TRUE(anyNear(s, p.x, p.y, 12, colours.ink)); break;
        case Expect::NoGrid: {
            int found = 0;
            // Counts instead of stopping at the first hit, so a failure tells how much of the grid
            // was drawn.
            for (int y = 0; y < s.height(); ++y)
                for (int x = 0; x < s.width(); ++x) found += s.pixel(x, y) == colours.grid;
            EXPECT_EQ(found, 0);
            break;
        }
        }
    }
};

TEST_F(GraphPaperPictureTest, EveryPaperAtEveryDetailLevel)
{
    // Cosine and sine of 30 degrees, to put polar probes on a ray: 4 * c30, 4 * s30 is the point
    // where the circle of radius 4 meets it.
    const double c30 = 0.8660254, s30 = 0.5;
    // Probes with one coordinate on a grid step and the other between two steps tell lines from
    // dots: at (1, 0.5) a line passes, but dots leave the paper open. On polar paper (1.41421,
    // 1.41421) does the same, being on the circle of radius 2 at 45 degrees, between the rays.
    // Trig paper has its numbers at multiples of pi but keeps the rectangular grid, hence its grid
    // probe at x = 1.
    const PaperCase cases[] = {
        {"rectangular gridlines", kRectangularPaper | kGridlines, 0, -8, 8, -6, 6,
         {{Expect::Axis, 3.5, 0}, {Expect::Axis, 0, 3.5}, {Expect::Grid, 1, 0.5}, {Expect::Grid, 0.5, 1},
          {Expect::Grid, -7, -5.5}, {Expect::Background, 0.75, 0.75}, {Expect::Ink, 2, 0},
          {Expect::Ink, 0, 2}}},
        {"rectangular dots", kRectangularPaper | kDots, 0, -8, 8, -6, 6,
         {{Expect::Grid, 1, 1}, {Expect::Grid, -7, -5}, {Expect::Background, 1, 0.5},
          {Expect::Background, 0.5, 1}, {Expect::Axis, 3.5, 0}, {Expect::Ink, 2, 0}}},
        {"axes only", kRectangularPaper | kPaperDrawn, 0, -8, 8, -6, 6,
         {{Expect::NoGrid, 0, 0}, {Expect::Axis, 3.5, 0}, {Expect::Background, 1, 0.5}}},
        {"no paper", kRectangularPaper, 0, -8, 8, -6, 6,
         {{Expect::NoGrid, 0, 0}, {Expect::Background, 3.5, 0}, {Expect::Background, 0, 3.5},
          {Expect::Ink, 2, 0}}},
        {"trig gridlines", kTrigPaper | kGridlines, 0, -8, 8, -6, 6,
         {{Expect::Grid, 1, 0.5}, {Expect::Background, 0.75, 0.75}, {Expect::Ink, 3.1416, 0},
          {Expect::Axis, 3.5, 0}}},
        {"trig dots", kTrigPaper | kDots, 0, -8, 8, -6, 6,
         {{Expect::Grid, 1, 1}, {Expect::Background, 1, 0.5}}},
        {"polar gridlines", kPolarPaper | kGridlines, 0, -8, 8, -6, 6,
         {{Expect::Grid, 1.41421, 1.41421}, {Expect::Grid, 4 * c30, 4 * s30}, {Expect::Grid, -2, -3.4641},
          {Expect::Background, 1, 0.3}, {Expect::Axis, 3.5, 0}}},
        {"polar dots", kPolarPaper | kDots, 0, -8, 8, -6, 6,
         {{Expect::Grid, 2 * c30, 2 * s30}, {Expect::Grid, -4 * s30, -4 * c30},
          {Expect::Background, 1.41421, 1.41421}}},
        {"semilog gridlines", kLogPaper | kGridlines, 0, 1, 8, 0.1, 1000,
         {{Expect::Grid, 1.75, 10}, {Expect::Grid, 1.75, 100}, {Expect::Background, 1.75, 5},
          {Expect::Ink, 1, 10}, {Expect::Ink, 1, 100}}},
        {"semilog dots", kLogPaper | kDots, 0, 1, 8, 0.1, 1000,
         {{Expect::Grid, 2, 10}, {Expect::Background, 1.75, 10}}},
        {"log-log gridlines", kLogPaper | kLogLogPaper | kGridlines, 0, 0.01, 1000, 1, 1e5,
         {{Expect::Grid, 10, 3}, {Expect::Grid, 3, 1000}, {Expect::Background, 2, 2}, {Expect::Ink, 10, 1}}},
        {"white background", kRectangularPaper | kGridlines, kWhiteScheme, -8, 8, -6, 6,
         {{Expect::Grid, 1, 0.5}, {Expect::Background, 0.75, 0.75}, {Expect::Ink, 2, 0},
          {Expect::Axis, 3.5, 0}}},
        {"black background", kRectangularPaper | kDots, kBlackScheme, -8, 8, -6, 6,
         {{Expect::Grid, 1, 1}, {Expect::Background, 0.75, 0.75}, {Expect::Ink, 2, 0}}},
        {"monochrome", kRectangularPaper | kGridlines, kMonochrome, -8, 8, -6, 6,
         {{Expect::Grid, 1, 0.5}, {Expect::Background, 0.75, 0.75}, {Expect::Axis, 3.5, 0},
          {Expect::Ink, 2, 0}}},
    };
    for (const PaperCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before the case's own settings, so that no scheme, range or flag of the previous
        // case is left over.
        resetProgramState();
        setColourScheme(c.scheme);
        reloadColourTable();
        placeArea(5, 5, 600, 400);
        gridView.paperFlags = c.paperFlags;
        setRange(c.left, c.right, c.bottom, c.top);

        // The area begins at 5, 5 and ends at 605, 405, which leaves a margin for the frame and 10
        // pixels on the right and at the bottom.
        RasterSurface surface(615, 415);
        // Declared after the surface and therefore destroyed before it, so the surface outlives
        // its time as the current one.
        ScopedSurface scoped(surface);
        drawGraphPaper();
        for (const Probe& probe : c.probes) check(surface, probe);

        // The frame: two pixels wide, just outside the area on the left and top.
        const Rgb frame = axisPen().colour;
        EXPECT_EQ(surface.pixel(3, 200), frame);
        EXPECT_EQ(surface.pixel(4, 200), frame);
        EXPECT_EQ(surface.pixel(300, 4), frame);
        // With the area starting at column 5 the frame takes columns 3 and 4. Column 2 must still
        // be white, which holds the frame to two pixels and shows that the paper's background,
        // even a black one, does not spill into the margin.
        EXPECT_EQ(surface.pixel(2, 200), kWhite);
    }
}

TEST_F(GraphPaperPictureTest, LegendsOffLeavesTheNumbersOut)
{
    settings.labelFlags = 0;
    placeArea(5, 5, 600, 400);
    setRange(-8, 8, -6, 6);
    RasterSurface surface(615, 415);
    ScopedSurface scoped(surface);
    drawGraphPaper();
    const PixelPoint two = worldToPixel(2, 0);
    // The square is centred 8 pixels below the axis, so it covers rows 2 to 14 under it, where the
    // "2" would stand, and leaves out the axis itself.
    EXPECT_FALSE(anyNear(surface, two.x, two.y + 8, 6, paperColours().ink));
}

TEST_F(GraphPaperPictureTest, LabelsAndAnnotationsAppearWhereTheyBelong)
{
    settings.labelFlags = kShowLegends | kShowLabels;
    RasterSurface surface(700, 500);
    ScopedSurface scoped(surface);
    // Needs the surface to be current already, as the font is measured for it; the height and
    // width it stores then set the margins around the area.
    measureLabelFont();
    const int fh = graphLabels.labelLineHeight;
    const int cw = graphLabels.labelCharWidth;
    // The left margin has room for one character's width and the top margin for one line of text,
    // which is where the side label and the title go.
    placeArea(cw + 9, fh + 7, 600, 400);
    setRange(-8, 8, -6, 6);
    graphLabels.title = "Title";
    graphLabels.rightLabel = "Right";
    addAnnotation(-6, 5, "NOTE");
    drawGraphPaper();

    // Counts the pixels of one colour in a rectangle whose right and bottom edges are not
    // included. Asking for more than 10 takes actual lettering and not a stray pixel.
    auto inkIn = [&](SurfaceRect r, Rgb colour) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += surface.pixel(x, y) == colour;
        return n;
    };
    const GridView& g = gridView;
    // The title in black above the area's middle, the right label beside it.
    EXPECT_GT(inkIn({g.areaLeft + 250, 0, g.areaLeft + 350, g.areaTop - 2}, kBlack), 10);
    // The first 200 pixels above the area stay empty, so the title is centred and not merely
    // somewhere on its line.
    EXPECT_EQ(inkIn({g.areaLeft, 0, g.areaLeft + 200, g.areaTop - 2}, kBlack), 0);
    EXPECT_GT(inkIn({g.areaRight + 3, g.areaTop, g.areaRight + cw + 9, g.areaBottom}, kBlack), 10);
    // Stops two pixels short of the area to leave out the frame, as the title strips do at the
    // top.
    EXPECT_EQ(inkIn({0, g.areaTop, g.areaLeft - 2, g.areaBottom}, kBlack), 0);  // no left label
    // The annotation, white on the gray paper, with its upper-left corner at its point.
    const PixelPoint note = worldToPixel(-6, 5);
    // The box is four characters wide and one line high, the size of "NOTE". The empty square up
    // and to the left of the point then shows that the text hangs from its corner and is not
    // centred on it.
    EXPECT_GT(inkIn({note.x, note.y, note.x + 4 * cw, note.y + fh}, kWhite), 10);
    EXPECT_EQ(inkIn({note.x - 10, note.y - 10, note.x, note.y}, kWhite), 0);
}

}  // namespace
}  // namespace curvessa
