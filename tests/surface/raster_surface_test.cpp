/*
 * Draws on small pictures through RasterSurface, then reads pixels or whole images back and
 * compares them with hand-counted figures or with a simple model worked out pixel by pixel. A new
 * picture is white, so an untouched pixel is recognised by that colour. Pen, brush, clip, line
 * mode and background stay set on a surface from call to call, which is why many loops build a new
 * surface for each case. Rectangles leave out their right and bottom edges, and lines leave out
 * their last pixel; most of the expected counts follow from these two rules. The later fixture
 * repeats the checks on a surface with two device pixels to each program pixel.
 */
#include "surface/raster_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "surface/ellipse_outline.h"
#include "surface/pixel_shapes.h"


namespace curvessa {
namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGreen{0, 255, 0};

// GoogleTest builds a new fixture object for each test, so settings and pixels left on the surface
// by one test do not reach the next.
class RasterSurfaceTest : public ::testing::Test {
protected:

    // The pixels of a colour, as (x, y) pairs.
    std::set<std::pair<int, int>> pixelsOf(const RasterSurface& s, Rgb colour) const
    {
        std::set<std::pair<int, int>> found;
        // Reads through pixel(), so positions are in the program's pixels and drawing that fell
        // off the picture does not show up here.
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (s.pixel(x, y) == colour) found.insert({x, y});
        return found;
    }

    RasterSurface surface{40, 30};
};

TEST_F(RasterSurfaceTest, LineLeavesOutItsEndPixel)
{
    // The expected count is the greater of the horizontal and vertical distances, since the end
    // pixel is left out. From (5, 2) to (8, 25) the distances are 3 and 23, which gives 23 pixels,
    // one to a row.
    struct Case {
        SurfacePoint from, to;
        int pixelCount;
    };
    const Case cases[] = {
        {{2, 5}, {12, 5}, 10},   // horizontal, rightwards
        {{12, 7}, {2, 7}, 10},   // leftwards
        {{3, 2}, {3, 20}, 18},   // vertical
        {{1, 1}, {11, 11}, 10},  // diagonal
        {{5, 2}, {8, 25}, 23},   // steep
        {{6, 6}, {6, 6}, 0},     // no length, no pixel
    };
    for (const Case& c : cases) {
        // A surface of its own for each case, since red left by an earlier line would be counted
        // again.
        RasterSurface s(40, 30);
        s.setPen({PenStyle::Solid, 1, kRed});
        s.moveTo(c.from.x, c.from.y);
        s.lineTo(c.to.x, c.to.y);
        const auto red = pixelsOf(s, kRed);
        SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        EXPECT_EQ(static_cast<int>(red.size()), c.pixelCount);
        EXPECT_FALSE(red.count({c.to.x, c.to.y}));
        // The line without length has its start on its end, and the end is left out, so the start
        // may only be expected when something was drawn.
        if (c.pixelCount > 0) {
            EXPECT_TRUE(red.count({c.from.x, c.from.y}));
        }
        // The position moves to the end point although that pixel stays unpainted. The next lineTo
        // begins there and paints it.
        EXPECT_EQ(s.currentPosition(), c.to);
    }
}

TEST_F(RasterSurfaceTest, LinesJoinWithoutGapOrOverlap)
{
    // Each segment leaves its end to the next one's start.
    surface.setPen({PenStyle::Solid, 1, kRed});
    // Red exclusive-or white is (0, 255, 255), so a pixel touched once turns cyan and one touched
    // twice is white again.
    surface.setLineMode(LineMode::Xor);
    surface.moveTo(2, 2);
    surface.lineTo(20, 2);
    surface.lineTo(20, 15);
    surface.lineTo(2, 2);
    // Under exclusive-or an overlap would flip a pixel back to white.
    const auto cyan = pixelsOf(surface, {0, 255, 255});
    // Each corner belongs to the segment that starts there. (2, 2) is painted by the first segment
    // and left out by the last, which ends on it, so it flips once.
    EXPECT_TRUE(cyan.count({20, 2}));
    EXPECT_TRUE(cyan.count({20, 15}));
    EXPECT_TRUE(cyan.count({2, 2}));
}

TEST_F(RasterSurfaceTest, DottedPenIsOneOnOneOff)
{
    // The background mode decides what happens in the gaps: opaque paints them in the background
    // colour, transparent leaves the white of the picture.
    for (BackgroundMode mode : {BackgroundMode::Transparent, BackgroundMode::Opaque}) {
        RasterSurface s(40, 30);
        s.setPen({PenStyle::Dotted, 1, kGreen});
        s.setBackgroundMode(mode);
        s.setBackgroundColour(kBlue);
        s.moveTo(3, 4);
        s.lineTo(13, 4);
        // The rhythm starts with a dot on the first pixel: x 3, 5, 7, 9 and 11 are green, x 4 to
        // 12 in between are gaps.
        for (int x = 3; x < 13; ++x) {
            const Rgb gap = mode == BackgroundMode::Opaque ? kBlue : kWhite;
            EXPECT_EQ(s.pixel(x, 4), (x - 3) % 2 == 0 ? kGreen : gap) << "x " << x;
        }
        // The end pixel stays out in opaque mode too, where it would otherwise have been a dot.
        EXPECT_EQ(s.pixel(13, 4), kWhite);
    }
}

TEST_F(RasterSurfaceTest, WidePenCoversThePixelsLeftAndAbove)
{
    // A pen of width 2 paints each point of the line together with its left, upper and upper-left
    // neighbours. Points 10 to 14 on row 10 therefore cover six columns by two rows, 12 pixels.
    surface.setPen({PenStyle::Solid, 2, kRed});
    surface.moveTo(10, 10);
    surface.lineTo(15, 10);
    const auto red = pixelsOf(surface, kRed);
    EXPECT_EQ(red.size(), 12u);  // columns 9..14, rows 9 and 10
    EXPECT_TRUE(red.count({9, 9}));
    EXPECT_TRUE(red.count({14, 10}));
    EXPECT_FALSE(red.count({15, 10}));
    EXPECT_FALSE(red.count({10, 11}));
}

TEST_F(RasterSurfaceTest, WideDotIsAPlus)
{
    // The dot takes its colour as an argument and no pen is set beforehand. It is the pixel and
    // its four direct neighbours, without the corners.
    surface.setWideDot(10, 10, kRed);
    EXPECT_EQ(pixelsOf(surface, kRed),
              (std::set<std::pair<int, int>>{{10, 10}, {9, 10}, {11, 10}, {10, 9}, {10, 11}}));
}

TEST_F(RasterSurfaceTest, DottedEllipseKeepsItsRhythmAroundTheCurve)
{
    surface.setPen({PenStyle::Solid, 1, kRed});
    // A hollow brush leaves the inside unpainted, so counting one colour counts the outline alone.
    surface.setBrush({BrushStyle::Hollow, kRed});
    surface.ellipse({4, 2, 36, 28});
    // The solid outline serves as the measure for the dotted one. A curve with an odd number of
    // pixels cannot be halved evenly, hence the tolerance of one below.
    const std::size_t solid = pixelsOf(surface, kRed).size();
    RasterSurface dotted(40, 30);
    dotted.setPen({PenStyle::Dotted, 1, kGreen});
    dotted.setBrush({BrushStyle::Hollow, kRed});
    dotted.setBackgroundMode(BackgroundMode::Transparent);
    dotted.ellipse({4, 2, 36, 28});
    const auto dots = pixelsOf(dotted, kGreen);
    // Every other pixel along the curve, on all four sides alike.
    EXPECT_NEAR(double(dots.size()), solid / 2.0, 1.0);
    // The box spans columns 4 to 35, so its centre line runs between columns 19 and 20 and each
    // half has 16 columns. A break in the rhythm on one side would make the two counts drift
    // apart.
    int left = 0, right = 0;
    for (auto [x, y] : dots) (x < 20 ? left : right)++;
    EXPECT_NEAR(left, right, 2);
}

// A curve far larger than the picture, drawn only where it is seen: the
// same pixels as its whole outline stroked pixel by pixel, dotted or wide.
TEST_F(RasterSurfaceTest, HugeEllipseMatchesItsWholeOutlineInsideTheClip)
{
    // The clip lies well inside the 200 by 150 picture, so it is the clip and not the picture's
    // edge that bounds the curve.
    const SurfaceRect clip{20, 10, 180, 140};
    // The coordinates reach from -32768 to 32767, the range of a signed 16-bit integer. The second
    // box is very flat, only 41 rows high, so both its long sides cross the clip.
    const SurfaceRect boxes[] = {{-30000, 30, 30100, 700}, {-32768, 60, 32767, 101}, {90, -32768, 32767, 32767}};
    const Pen pens[] = {{PenStyle::Dotted, 1, kGreen}, {PenStyle::Solid, 2, kRed}};
    for (const SurfaceRect& box : boxes) {
        for (const Pen& pen : pens) {
            RasterSurface drawn(200, 150);
            RasterSurface expected(200, 150);
            // Both surfaces need the same clip, since setPixel keeps to it as ellipse does. No
            // background mode is set, so the blue gaps expected below rest on the mode a new
            // surface starts with.
            for (RasterSurface* s : {&drawn, &expected}) {
                s->setClip(clip);
                s->setBackgroundColour(kBlue);
            }
            drawn.setPen(pen);
            drawn.setBrush({BrushStyle::Hollow, kRed});
            drawn.ellipse(box);
            // The rectangle leaves out its right and bottom edges while the outline function takes
            // the last column and row it touches, hence the two subtractions.
            const std::vector<SurfacePoint> whole = ellipseOutline(box.left, box.top, box.right - 1, box.bottom - 1);
            // The index runs over the whole outline, also far outside the clip, because a dot's
            // place in the rhythm depends on every point before it. Drawing only the visible part
            // must therefore still know whether its first visible point has an even or odd index.
            for (std::size_t i = 0; i < whole.size(); ++i) {
                const SurfacePoint p = whole[i];
                if (pen.style == PenStyle::Dotted) {
                    expected.setPixel(p.x, p.y, i % 2 == 0 ? pen.colour : kBlue);  // opaque gaps
                } else {
                    // The four pixels that a pen of width 2 covers at one outline point, the same
                    // pattern as for a wide line.
                    for (SurfacePoint q : {p, SurfacePoint{p.x - 1, p.y}, SurfacePoint{p.x, p.y - 1},
                                           SurfacePoint{p.x - 1, p.y - 1}})
                        expected.setPixel(q.x, q.y, pen.colour);
                }
            }
            EXPECT_TRUE(drawn.image() == expected.image()) << box.left << " " << box.top << " " << pen.width;
            // Two blank pictures would also be equal, so this makes sure that the curve really
            // passes through the clip.
            EXPECT_FALSE(pixelsOf(drawn, pen.colour).empty());
        }
    }
}

TEST_F(RasterSurfaceTest, NullPenDrawsNothing)
{
    // The colour is set to red all the same, so that a line drawn by mistake would be found.
    surface.setPen({PenStyle::None, 1, kRed});
    surface.moveTo(1, 1);
    surface.lineTo(30, 20);
    EXPECT_TRUE(pixelsOf(surface, kRed).empty());
}

TEST_F(RasterSurfaceTest, RectangleOutlinesWithPenAndFillsWithBrush)
{
    surface.setPen({PenStyle::Solid, 1, kRed});
    surface.setBrush({BrushStyle::Solid, kBlue});
    // The rectangle covers columns 5 to 14 and rows 5 to 11, that is 10 by 7 pixels.
    surface.rectangle({5, 5, 15, 12});
    EXPECT_EQ(surface.pixel(5, 5), kRed);
    EXPECT_EQ(surface.pixel(14, 11), kRed);  // right and bottom lie outside
    EXPECT_EQ(surface.pixel(15, 11), kWhite);
    EXPECT_EQ(surface.pixel(14, 12), kWhite);
    EXPECT_EQ(surface.pixel(10, 8), kBlue);
    // Top and bottom rows have 10 pixels each. The sides add 5 each, since their corners are
    // already counted. That leaves 8 by 5 for the brush.
    EXPECT_EQ(pixelsOf(surface, kRed).size(), 2u * 10 + 2u * 5);
    EXPECT_EQ(pixelsOf(surface, kBlue).size(), 8u * 5);

    // The frame of the graph area: a wide pen lies outside the inner rows.
    RasterSurface s(40, 30);
    // The outline runs along columns 4 and 19, and the wide pen adds the column to the left of
    // each. So the left side takes 3 and 4, the right side 18 and 19: the frame grows outwards at
    // the left but inwards at the right.
    s.setPen({PenStyle::Solid, 2, kRed});
    s.setBrush({BrushStyle::Hollow, kBlue});
    s.rectangle({4, 4, 20, 20});
    EXPECT_EQ(s.pixel(3, 10), kRed);
    EXPECT_EQ(s.pixel(4, 10), kRed);
    EXPECT_EQ(s.pixel(5, 10), kWhite);
    EXPECT_EQ(s.pixel(19, 10), kRed);
    EXPECT_EQ(s.pixel(18, 10), kRed);
    EXPECT_EQ(s.pixel(17, 10), kWhite);
}

TEST_F(RasterSurfaceTest, EllipseTouchesItsRectangle)
{
    struct Case {
        SurfaceRect r;
    };
    // The boxes cover a circle, a wide and a tall ellipse, and the smallest case of 2 by 2 pixels,
    // where the curve has no inside.
    const Case cases[] = {{{5, 5, 26, 26}}, {{4, 6, 34, 17}}, {{10, 3, 14, 27}}, {{7, 7, 9, 9}}};
    for (const Case& c : cases) {
        RasterSurface s(40, 30);
        s.setPen({PenStyle::Solid, 1, kRed});
        s.setBrush({BrushStyle::Hollow, kBlue});
        s.ellipse(c.r);
        const auto red = pixelsOf(s, kRed);
        ASSERT_FALSE(red.empty());
        // The starting values lie beyond the 40 by 30 picture, so the first pixel found replaces
        // all four.
        int minX = 99, maxX = -1, minY = 99, maxY = -1;
        // Mirroring uses the sum of the first and last column. For the box from 5 to 26 that is 5
        // + 25 = 30, so x 5 pairs with x 25 and the middle column 15 with itself.
        for (auto [x, y] : red) {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            // Mirror images across both centre lines.
            EXPECT_TRUE(red.count({c.r.left + c.r.right - 1 - x, y}));
            EXPECT_TRUE(red.count({x, c.r.top + c.r.bottom - 1 - y}));
        }
        SCOPED_TRACE(::testing::Message() << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom);
        EXPECT_EQ(minX, c.r.left);
        EXPECT_EQ(maxX, c.r.right - 1);
        EXPECT_EQ(minY, c.r.top);
        EXPECT_EQ(maxY, c.r.bottom - 1);
    }
}

TEST_F(RasterSurfaceTest, SolidEllipseFillsItsInside)
{
    surface.setPen({PenStyle::Solid, 1, kRed});
    surface.setBrush({BrushStyle::Solid, kBlue});
    surface.ellipse({5, 5, 26, 26});
    EXPECT_EQ(surface.pixel(15, 15), kBlue);
    EXPECT_EQ(surface.pixel(6, 6), kWhite);  // the corner lies outside the circle
    // The box spans rows 5 to 25, so row 15 is its middle, where the curve touches the left edge.
    EXPECT_EQ(surface.pixel(5, 15), kRed);
}

TEST_F(RasterSurfaceTest, FloodFillStopsAtTheBorderColour)
{
    surface.setPen({PenStyle::Solid, 1, kRed});
    surface.setBrush({BrushStyle::Hollow, kRed});
    surface.rectangle({5, 5, 20, 15});
    // A line of another colour inside is crossed over, not a border.
    surface.setPen({PenStyle::Solid, 1, kGreen});
    // The line covers columns 6 to 18, the full width of the inside, and so cuts it into two
    // parts. The fill reaches (10, 12) from its seed at (10, 7) only by crossing it.
    surface.moveTo(6, 10);
    surface.lineTo(19, 10);

    surface.setBrush({BrushStyle::Solid, kBlue});
    surface.floodFill(10, 7, kRed);
    EXPECT_EQ(pixelsOf(surface, kBlue).size(), 13u * 8);  // the whole inside, green line included
    EXPECT_EQ(surface.pixel(5, 7), kRed);
    EXPECT_EQ(surface.pixel(4, 7), kWhite);
    EXPECT_EQ(surface.pixel(10, 12), kBlue);

    // Starting on the border colour fills nothing.
    surface.setBrush({BrushStyle::Solid, kGreen});
    // The earlier fill painted over the green line, so any green found now could only come from
    // this call.
    surface.floodFill(5, 5, kRed);
    EXPECT_TRUE(pixelsOf(surface, kGreen).empty());
}

TEST_F(RasterSurfaceTest, FloodFillKeepsToTheClip)
{
    // Nothing on this picture has the border colour, so only the clip and the picture's edges can
    // stop the fill.
    surface.setClip(SurfaceRect{0, 0, 20, 30});
    surface.setBrush({BrushStyle::Solid, kBlue});
    surface.floodFill(3, 3, kRed);
    EXPECT_EQ(pixelsOf(surface, kBlue).size(), 20u * 30);
    EXPECT_EQ(surface.pixel(20, 3), kWhite);
}

TEST_F(RasterSurfaceTest, HatchIsAnchoredAtTheSurfaceOrigin)
{
    struct Case {
        BrushStyle style;
        // Tells whether the hatch covers a pixel, in picture coordinates and not relative to the
        // filled area, which starts at (4, 6).
        bool (*covers)(int, int);
    };
    // C++ gives a remainder the sign of the dividend, so x - y needs the extra 8: for (4, 13) it
    // is -9, the remainder is -1, and the result is 7, not covered. x + y is not negative here and
    // needs no such step.
    const Case cases[] = {
        {BrushStyle::ForwardDiagonal, [](int x, int y) { return ((x - y) % 8 + 8) % 8 == 0; }},
        {BrushStyle::BackwardDiagonal, [](int x, int y) { return (x + y) % 8 == 7; }},
    };
    for (const Case& c : cases) {
        for (BackgroundMode mode : {BackgroundMode::Transparent, BackgroundMode::Opaque}) {
            RasterSurface s(40, 30);
            s.setPen({PenStyle::Solid, 1, kRed});
            s.setBrush({BrushStyle::Hollow, kRed});
            s.rectangle({3, 5, 31, 22});
            s.setBrush({c.style, kBlue});
            s.setBackgroundMode(mode);
            s.setBackgroundColour(kGreen);
            // The seed is a gap in both hatches, with x - y = 4 and x + y = 30. In transparent
            // mode it stays white, yet the fill must spread from it.
            s.floodFill(17, 13, kRed);
            // These are the rows and columns strictly inside the border, which lies on columns 3
            // and 30 and rows 5 and 21.
            for (int y = 6; y < 21; ++y)
                for (int x = 4; x < 30; ++x) {
                    const Rgb gap = mode == BackgroundMode::Opaque ? kGreen : kWhite;
                    ASSERT_EQ(s.pixel(x, y), c.covers(x, y) ? kBlue : gap) << x << "," << y;
                }
            EXPECT_EQ(s.pixel(2, 5), kWhite);
        }
    }
}

// The runs of a row or a column against the hatch's cells: at weight 1 the
// cells are pixels and hatchCovers decides; heavier hatches have cells of
// weight x weight pixels, on either side of the origin.
TEST(HatchRuns, CrossRowsAndColumnsWhereTheCellsLie)
{
    // Integer division rounds towards zero and would put pixels -1 and 1 both into cell 0 at
    // weight 2. Rounding down puts pixel -1 into cell -1, so the cells keep their size across the
    // origin.
    auto floorDiv = [](int a, int b) { return static_cast<int>(std::floor(double(a) / b)); };
    for (BrushStyle style : {BrushStyle::ForwardDiagonal, BrushStyle::BackwardDiagonal})
        for (int weight : {1, 2, 3})
            for (SurfacePoint origin : {SurfacePoint{0, 0}, SurfacePoint{3, -5}, SurfacePoint{-9, 14}}) {
                // The model maps a pixel to its cell and asks hatchCovers. With origin (3, -5) and
                // weight 2, pixel (0, 0) lies 3 to the left of the origin and 5 below it, which is
                // cell (-2, 2).
                auto covered = [&](int x, int y) {
                    return hatchCovers(style, floorDiv(x - origin.x, weight), floorDiv(y - origin.y, weight));
                };
                for (int y = -30; y < 30; ++y)
                    for (int x = -30; x < 30; ++x) {
                        // Row runs and column runs describe the same hatch from two directions, so
                        // both must agree with the one model at every pixel tried.
                        ASSERT_EQ(hatchAlongRow(style, origin, y, weight).covers(x), covered(x, y))
                            << int(style) << " weight " << weight << " at " << x << "," << y;
                        ASSERT_EQ(hatchDownColumn(style, origin, x, weight).covers(y), covered(x, y));
                    }
            }
}

// Every fill against a model of the brush, pixel by pixel: each brush and
// background mode, copy and exclusive-or, at one and two device pixels to a
// pixel, with a clip and a hatch origin away from the picture's corner.
TEST(RasterSurfaceFills, EveryPixelTakesWhatTheBrushModelGives)
{
    // No stripe or brush in this test has this colour, so a flood fill meets it only on the border
    // drawn for it.
    constexpr Rgb kBorder{1, 2, 3};
    // Against the box below, this clip cuts off the left and bottom edges but leaves the top and
    // right ones inside, so both kinds of edge are tried.
    const SurfaceRect clip{5, 3, 35, 27};
    const SurfaceRect box{2, 4, 31, 29};  // the rectangle filled, and the border the flood fill keeps inside
    // Columns of one, two and more pixels, some beyond the clip.
    const std::vector<ColumnRun> runs = {{1, 2, 9}, {7, 0, 30}, {8, 5, 6}, {12, 10, 26}, {13, 1, 3}, {34, 3, 20}, {35, 0, 30}};
    // Each value selects one drawing call further down and its matching shape in inShape; a new
    // kind of fill needs both.
    enum class Fill { Rectangle, Flood, Runs };

    // Ignores the clip, which the final comparison applies separately. The flood fill loses the
    // one-pixel border on each side, and a column run leaves out its bottom row.
    auto inShape = [&](Fill fill, int x, int y) {
        if (fill == Fill::Rectangle) return box.contains(x, y);
        if (fill == Fill::Flood) return x > box.left && x < box.right - 1 && y > box.top && y < box.bottom - 1;
        for (const ColumnRun& r : runs)
            if (r.x == x && y >= r.top && y < r.bottom) return true;
        return false;
    };
    // The model: which pixels the brush covers, from its definition.
    auto brushAt = [](const DrawingState& s, int x, int y) -> std::optional<Rgb> {
        // The hatch is measured from the brush origin. With origin (3, 5), pixel (5, 15) gives u =
        // 2 and v = 10; u - v is -8, a multiple of 8, so the forward diagonal covers it.
        const int u = x - s.brushOrigin.x;
        const int v = y - s.brushOrigin.y;
        auto mod8 = [](int n) { return ((n % 8) + 8) % 8; };
        switch (s.brush.style) {
        // Returning here keeps a hollow brush from painting the background colour in opaque mode;
        // only the gaps of a hatch reach the code after the switch.
        case BrushStyle::Hollow: return std::nullopt;
        case BrushStyle::Solid: return s.brush.colour;
        case BrushStyle::ForwardDiagonal:
            if (mod8(u - v) == 0) return s.brush.colour;
            break;
        case BrushStyle::BackwardDiagonal:
            if (mod8(u + v) == 7) return s.brush.colour;
            break;
        }
        if (s.backgroundMode == BackgroundMode::Opaque) return s.backgroundColour;
        return std::nullopt;
    };

    for (int scale : {1, 2})
        for (Fill fill : {Fill::Rectangle, Fill::Flood, Fill::Runs})
            for (BrushStyle style : {BrushStyle::Solid, BrushStyle::ForwardDiagonal, BrushStyle::BackwardDiagonal,
                                     BrushStyle::Hollow})
                for (BackgroundMode mode : {BackgroundMode::Transparent, BackgroundMode::Opaque})
                    for (LineMode lineMode : {LineMode::Copy, LineMode::Xor}) {
                        SCOPED_TRACE(::testing::Message() << "scale " << scale << " fill " << int(fill) << " brush "
                                                          << int(style) << " background " << int(mode) << " line mode "
                                                          << int(lineMode));
                        RasterSurface s(40, 32, scale);
                        // Something to exclusive-or with: a few coloured stripes.
                        for (int y = 0; y < 32; y += 3)
                            for (int x = 0; x < 40; ++x) s.setPixel(x, y, {Rgb{10, 20, static_cast<std::uint8_t>(x * 6)}});
                        // Without a pen the brush fills the whole box, its outermost rows and
                        // columns included, which is what the model assumes for the rectangle.
                        s.setPen({PenStyle::None, 1, kBorder});
                        if (fill == Fill::Flood) {
                            // The border is drawn before the clip is set, so it is complete, and
                            // with a hollow brush, so the stripes inside survive.
                            s.setPen({PenStyle::Solid, 1, kBorder});
                            s.setBrush({BrushStyle::Hollow, kBorder});
                            s.rectangle(box);
                            s.setPen({PenStyle::None, 1, kBorder});
                        }
                        // Taken after the border is drawn, so that the border counts as part of
                        // the picture that must stay unchanged.
                        const QImage before = s.image().copy();
                        s.setClip(clip);
                        s.setBrush({style, kRed});
                        s.setBackgroundMode(mode);
                        s.setBackgroundColour(kGreen);
                        s.setLineMode(lineMode);
                        s.setBrushOrigin({3, 5});
                        if (fill == Fill::Rectangle) s.rectangle(box);
                        if (fill == Fill::Flood) s.floodFill(15, 15, kBorder);
                        if (fill == Fill::Runs) s.fillColumnRuns(runs);

                        // Walks device pixels, so at scale 2 each program pixel is checked four
                        // times: dx 10 and 11 both belong to x 5.
                        for (int dy = 0; dy < 32 * scale; ++dy)
                            for (int dx = 0; dx < 40 * scale; ++dx) {
                                const int x = dx / scale;
                                const int y = dy / scale;
                                QRgb want = before.pixel(dx, dy);
                                const std::optional<Rgb> brush = brushAt(s.state(), x, y);
                                if (clip.contains(x, y) && inShape(fill, x, y) && brush) {
                                    const QRgb c = qRgb(brush->r, brush->g, brush->b);
                                    // Two opaque pixels have equal alpha, which exclusive-or would
                                    // turn to 0. The mask keeps the colour bits and qRgb(0, 0, 0)
                                    // puts full alpha back: white with red gives 0xFF00FFFF.
                                    want = lineMode == LineMode::Copy ? c : qRgb(0, 0, 0) | ((want ^ c) & 0xFFFFFF);
                                }
                                ASSERT_EQ(s.image().pixel(dx, dy), want) << "device pixel " << dx << "," << dy;
                            }
                    }
}

TEST_F(RasterSurfaceTest, ExclusiveOrTwiceRestoresThePicture)
{
    surface.setBrush({BrushStyle::Solid, {10, 200, 30}});
    surface.setPen({PenStyle::Solid, 1, kBlue});
    surface.rectangle({3, 3, 25, 20});
    // copy() duplicates the pixels, so drawing on the surface later cannot alter the picture kept
    // for comparison.
    const QImage before = surface.image().copy();
    for (int width : {1, 2}) {
        surface.setPen({PenStyle::Solid, width, kRed});
        surface.setLineMode(LineMode::Xor);
        for (int pass = 0; pass < 2; ++pass) {
            surface.moveTo(1, 1);
            surface.lineTo(35, 27);
            surface.lineTo(1, 27);
            // The solid brush is still set, so this flips an inside as well as an outline, and it
            // overlaps the slanted line. The order of overlapping flips does not matter, only that
            // each happens twice.
            surface.rectangle({8, 8, 30, 16});
            // Without this check, drawing nothing at all would pass as a perfect restoration.
            if (pass == 0) {
                EXPECT_NE(surface.image(), before);
            }
        }
        EXPECT_EQ(surface.image(), before) << "pen width " << width;
    }
    // Over white, exclusive-or with red gives cyan.
    surface.moveTo(0, 29);
    // Exclusive-or and the pen of width 2 are still in force. Pixel (2, 29) lies under the pen at
    // both x 2 and x 3, yet must flip only once to come out cyan.
    surface.lineTo(5, 29);
    EXPECT_EQ(surface.pixel(2, 29), (Rgb{0, 255, 255}));
}

TEST_F(RasterSurfaceTest, InvertAndWhitenRectangles)
{
    surface.setPixel(4, 4, kRed);
    // Inverting takes each channel from 255: white becomes black and red becomes cyan. Doing it a
    // second time gives the old colours back.
    surface.invertRect({2, 2, 10, 10});
    EXPECT_EQ(surface.pixel(3, 3), kBlack);
    EXPECT_EQ(surface.pixel(4, 4), (Rgb{0, 255, 255}));
    EXPECT_EQ(surface.pixel(10, 10), kWhite);
    surface.invertRect({2, 2, 10, 10});
    EXPECT_EQ(surface.pixel(4, 4), kRed);
    surface.whitenRect({0, 0, 40, 30});
    EXPECT_TRUE(pixelsOf(surface, kRed).empty());
}

TEST_F(RasterSurfaceTest, ClipKeepsDrawingInside)
{
    // Columns 10 to 19 and rows 5 to 14 may change. The line, the single pixel and the inversion
    // all reach beyond them.
    surface.setClip(SurfaceRect{10, 5, 20, 15});
    surface.setPen({PenStyle::Solid, 1, kRed});
    surface.moveTo(0, 10);
    surface.lineTo(39, 10);
    surface.setPixel(2, 2, kRed);
    surface.invertRect({0, 0, 40, 30});
    surface.setClip(std::nullopt);
    // Inside the clip the red line was inverted to cyan; outside nothing changed.
    EXPECT_EQ(surface.pixel(9, 10), kWhite);
    EXPECT_EQ(surface.pixel(10, 10), (Rgb{0, 255, 255}));
    EXPECT_EQ(surface.pixel(19, 10), (Rgb{0, 255, 255}));
    EXPECT_EQ(surface.pixel(20, 10), kWhite);
    EXPECT_EQ(surface.pixel(2, 2), kWhite);
    EXPECT_EQ(surface.pixel(12, 6), kBlack);
}

TEST_F(RasterSurfaceTest, SavedStateComesBack)
{
    surface.setPen({PenStyle::Dotted, 1, kGreen});
    surface.setClip(SurfaceRect{1, 1, 5, 5});
    {
        // The constructor saves the state and the end of the block restores it, so the three
        // changes below last only until the closing brace.
        SavedDrawingState saved(surface);
        surface.setPen({PenStyle::Solid, 2, kRed});
        surface.setClip(std::nullopt);
        surface.setLineMode(LineMode::Xor);
    }
    EXPECT_EQ(surface.state().pen, (Pen{PenStyle::Dotted, 1, kGreen}));
    EXPECT_EQ(surface.state().clip, (SurfaceRect{1, 1, 5, 5}));
    EXPECT_EQ(surface.state().lineMode, LineMode::Copy);
    // Nothing saved: a build with assertions stops, any other does nothing.
    EXPECT_DEBUG_DEATH(surface.restoreState(), "restoreState without a saveState");
    // With assertions on, the death test runs the call in a child process; otherwise it runs here.
    // Either way this surface must keep its pen.
    EXPECT_EQ(surface.state().pen.colour, kGreen);
}

TEST_F(RasterSurfaceTest, TextIsDrawnInTheTextColourWithoutSmoothing)
{
    RasterSurface s(120, 40);
    s.setTextColour(kBlue);
    // An opaque background fills the whole text cell, so each pixel in it should be one of two
    // known colours. Smoothed edges would show up as a third.
    s.setBackgroundMode(BackgroundMode::Opaque);
    s.setBackgroundColour(kGreen);
    const TextMetrics m = s.textMetrics();
    EXPECT_GT(m.height, 8);
    EXPECT_GT(m.averageCharWidth, 4);
    EXPECT_EQ(s.textWidth("12345"), 5 * s.textWidth("1"));  // a fixed-pitch face
    s.textOut(10, 5, "-4.5");
    const int w = s.textWidth("-4.5");
    int ink = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const Rgb p = s.pixel(x, y);
            // The position given to textOut is the upper left corner of the cell; its size comes
            // from textWidth and the font height.
            const bool inCell = x >= 10 && x < 10 + w && y >= 5 && y < 5 + m.height;
            if (!inCell) {
                ASSERT_EQ(p, kWhite) << x << "," << y;
                continue;
            }
            ASSERT_TRUE(p == kBlue || p == kGreen) << x << "," << y;
            ink += p == kBlue;
        }
    EXPECT_GT(ink, 10);
}

TEST_F(RasterSurfaceTest, SymbolFaceShowsPAsPi)
{
    surface.setFont({FontFace::Symbol, 18, 10});
    // The two bytes are the UTF-8 form of U+03C0, the Greek small letter pi. The digit passes
    // unchanged, and the fixed face leaves the p alone.
    EXPECT_EQ(shownText("2p", FontFace::Symbol), "2\xCF\x80");
    EXPECT_EQ(shownText("2p", FontFace::Fixed), "2p");
    RasterSurface a(40, 30), b(40, 30);
    a.setFont({FontFace::Symbol, 18, 10});
    b.setFont({FontFace::Symbol, 18, 10});
    a.textOut(2, 2, "p");
    // The pi glyph differs from a Latin p.
    b.textOut(2, 2, "q");
    EXPECT_NE(a.image(), b.image());
}

TEST_F(RasterSurfaceTest, DrawTextCentresLinesInItsRectangle)
{
    RasterSurface s(100, 100);
    s.setBackgroundMode(BackgroundMode::Transparent);
    // Lines are taken to follow each other at exactly one text height, so line n starts at 10 + n
    // * fh, counting from 0.
    const int fh = s.textMetrics().height;
    // No text colour was set, so the ink is looked for in black, the colour a new surface writes
    // in.
    s.drawText("\nA\nB\n", {10, 10, 30, 100}, kTextCentre);
    // Row 1 is empty, "A" is on row 2, "B" on row 3, all centred on column 20.
    auto inkRows = [&](int top) {
        int n = 0;
        for (int y = top; y < top + fh; ++y)
            for (int x = 10; x < 30; ++x) n += s.pixel(x, y) == kBlack;
        return n;
    };
    EXPECT_EQ(inkRows(10), 0);
    EXPECT_GT(inkRows(10 + fh), 0);
    EXPECT_GT(inkRows(10 + 2 * fh), 0);
    // Both values start beyond the search, and the search covers the full width, so ink outside
    // the rectangle would shift the middle and be noticed.
    int left = 100, right = -1;
    for (int y = 10; y < 10 + 3 * fh; ++y)
        for (int x = 0; x < 100; ++x)
            if (s.pixel(x, y) == kBlack) left = std::min(left, x), right = std::max(right, x);
    // The rectangle spans columns 10 to 29. Glyphs need not fill their cells evenly, so the middle
    // of the ink may miss column 20 by two.
    EXPECT_LE(std::abs((left + right) / 2 - 20), 2);
    // Text beyond the rectangle is cut off.
    RasterSurface cut(100, 100);
    // The rectangle takes columns 10 to 12 only, so a letter that ran on past its edge could leave
    // ink in column 14.
    cut.drawText("W", {10, 10, 13, 100}, 0);
    for (int y = 0; y < 100; ++y) EXPECT_EQ(cut.pixel(14, y), kWhite);
}

}  // namespace
}  // namespace curvessa

namespace curvessa {
namespace {

// A picture of two device pixels to each of the program's pixels.
class ScaledRasterSurface : public ::testing::Test {
protected:
    // Goes to the image directly, in device pixels, whereas surface.pixel() takes the program's
    // pixels. qRgb has full alpha, so a pixel with any other alpha would not match.
    bool devicePixelIs(int x, int y, Rgb c) const { return surface.image().pixel(x, y) == qRgb(c.r, c.g, c.b); }
    int devicePixelsOf(Rgb c) const
    {
        int count = 0;
        for (int y = 0; y < surface.image().height(); ++y)
            for (int x = 0; x < surface.image().width(); ++x) count += devicePixelIs(x, y, c);
        return count;
    }

    // 40 by 30 program pixels are backed by an image of 80 by 60.
    RasterSurface surface{40, 30, 2};
};

TEST_F(ScaledRasterSurface, CoordinatesStayInTheProgramsPixels)
{
    EXPECT_EQ(surface.width(), 40);
    EXPECT_EQ(surface.height(), 30);
    EXPECT_EQ(surface.image().size(), QSize(80, 60));
    EXPECT_EQ(surface.image().devicePixelRatio(), 2.0);

    // Program pixel (3, 4) becomes the device block of columns 6 and 7 by rows 8 and 9.
    surface.setPixel(3, 4, kRed);
    for (const auto& [x, y] : {std::pair{6, 8}, {7, 8}, {6, 9}, {7, 9}}) EXPECT_TRUE(devicePixelIs(x, y, kRed));
    EXPECT_EQ(devicePixelsOf(kRed), 4);
    EXPECT_EQ(surface.pixel(3, 4), kRed);

    // The clip is given in program pixels too. (3, 4) lies outside it, so whitening the whole
    // picture must leave that pixel red.
    surface.setClip(SurfaceRect{10, 10, 20, 20});
    surface.whitenRect({0, 0, 40, 30});
    surface.setClip(std::nullopt);
    EXPECT_EQ(surface.pixel(3, 4), kRed) << "outside the clip";
    surface.invertRect({0, 0, 1, 1});
    EXPECT_EQ(devicePixelsOf(kBlack), 4);
}

TEST_F(ScaledRasterSurface, SlantedLinesAreDrawnAtTheDevicesResolution)
{
    surface.setPen({PenStyle::Solid, 1, kBlue});
    surface.moveTo(0, 0);
    surface.lineTo(30, 10);
    // A stretched picture would put every edge on an even device pixel; this one steps in between.
    bool between = false;
    for (int y = 0; y < 60; ++y)
        for (int x = 1; x < 80; ++x)
            if (devicePixelIs(x, y, kBlue) && !devicePixelIs(x - 1, y, kBlue) && x % 2 == 1) between = true;
    // A left edge on an odd column cannot arise from doubling the pixels of a small picture, so
    // one such edge is proof enough.
    EXPECT_TRUE(between);
    // The pen is as wide as one of the program's pixels, no wider: two device rows per column.
    for (int x = 2; x < 58; ++x) {
        // Counts the thickness of the line in one device column. The columns at both ends are left
        // out, since the line covers device columns 0 to about 59 and its ends need not have full
        // thickness.
        int rows = 0;
        for (int y = 0; y < 60; ++y) rows += devicePixelIs(x, y, kBlue);
        EXPECT_GE(rows, 2) << x;
        EXPECT_LE(rows, 3) << x;
    }
    // Halfway along the line, x 15 of 30 gives y 5 of 10, so this point lies on it at any scale.
    EXPECT_EQ(surface.pixel(15, 5), kBlue);
}

TEST_F(ScaledRasterSurface, ExclusiveOrTwiceAndFillsWithinSlantedBorders)
{
    const QImage before = surface.image();
    surface.setLineMode(LineMode::Xor);
    // Two rounds for each pen flip the same device pixels twice, so each pen has to cancel itself
    // before the next begins.
    for (int pen : {1, 2})
        for (int round = 0; round < 2; ++round) {
            surface.setPen({PenStyle::Solid, pen, kGreen});
            surface.moveTo(2, 3);
            surface.lineTo(33, 21);
            surface.lineTo(5, 27);
        }
    EXPECT_EQ(surface.image(), before);

    // A triangle of slanted sides holds its fill; the corner outside stays white.
    surface.setLineMode(LineMode::Copy);
    surface.setPen({PenStyle::Solid, 1, kBlue});
    surface.moveTo(2, 2);
    surface.lineTo(37, 9);
    surface.lineTo(9, 27);
    // Returns to the starting point to close the outline. A single gap between device pixels would
    // let the fill run out to the corners checked below.
    surface.lineTo(2, 2);
    surface.setBrush({BrushStyle::Solid, kRed});
    surface.floodFill(12, 10, kBlue);
    EXPECT_EQ(surface.pixel(12, 10), kRed);
    EXPECT_EQ(surface.pixel(38, 28), kWhite);
    EXPECT_EQ(surface.pixel(1, 28), kWhite);
    EXPECT_EQ(surface.pixel(38, 1), kWhite);
}

}  // namespace
}  // namespace curvessa
