// A raster surface with a heavier line weight, as a printed page draws at
// several printer pixels to a screen pixel: lines, dots, dotted pens and
// hatches grow by the weight; what the weight does not touch stays as it was.

#include <gtest/gtest.h>

#include <string>

#include "surface/raster_surface.h"

namespace curvessa {
namespace {

constexpr Rgb kRed{255, 0, 0};

// The rows of column x that hold the colour, counted.
int inkInColumn(const RasterSurface& s, int x, Rgb colour)
{
    int count = 0;
    for (int y = 0; y < s.height(); ++y) count += s.pixel(x, y) == colour;
    return count;
}

int inkInRow(const RasterSurface& s, int y, Rgb colour)
{
    int count = 0;
    for (int x = 0; x < s.width(); ++x) count += s.pixel(x, y) == colour;
    return count;
}

TEST(LineWeight, LinesAndDotsAreAsThickAsTheWeightAndTwiceThatWhenWide)
{
    struct Case {
        int weight;
        int penWidth;
        int thickness;
    };
    const Case cases[] = {
        {1, 1, 1}, {1, 2, 2}, {3, 1, 3}, {3, 2, 6}, {6, 1, 6}, {6, 2, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "weight " << c.weight << ", pen " << c.penWidth);
        RasterSurface s(100, 100);
        s.setLineWeight(c.weight);
        s.setPen({PenStyle::Solid, c.penWidth, kRed});
        s.moveTo(10, 50);
        s.lineTo(90, 50);
        EXPECT_EQ(inkInColumn(s, 50, kRed), c.thickness) << "horizontal";
        RasterSurface v(100, 100);
        v.setLineWeight(c.weight);
        v.setPen({PenStyle::Solid, c.penWidth, kRed});
        v.moveTo(50, 10);
        v.lineTo(50, 90);
        EXPECT_EQ(inkInRow(v, 50, kRed), c.thickness) << "vertical";

        RasterSurface dot(40, 40);
        dot.setLineWeight(c.weight);
        if (c.penWidth == 2)
            dot.setWideDot(20, 20, kRed);
        else
            dot.setPixel(20, 20, kRed);
        if (c.weight > 1) {
            EXPECT_EQ(inkInColumn(dot, 20, kRed), c.thickness) << "dot";
        }
    }
}

TEST(LineWeight, ADottedPensDotsAreAsLongAsTheyAreThick)
{
    RasterSurface s(120, 20);
    s.setLineWeight(4);
    s.setBackgroundMode(BackgroundMode::Transparent);
    s.setPen({PenStyle::Dotted, 1, kRed});
    s.moveTo(0, 10);
    s.lineTo(120, 10);
    // Four on, four off, along the whole line: a visible dotted line, not
    // one that the thick dots fill in.
    std::string row;
    for (int x = 0; x < 24; ++x) row += s.pixel(x, 10) == kRed ? '#' : '.';
    EXPECT_EQ(row.substr(3, 16), "....####....####") << row;
}

TEST(LineWeight, AHatchCellGrowsWithTheWeight)
{
    RasterSurface s(64, 64);
    s.setLineWeight(3);
    s.setPen({PenStyle::None, 1, kRed});
    s.setBackgroundMode(BackgroundMode::Transparent);
    s.setBrush({BrushStyle::ForwardDiagonal, kRed});
    s.rectangle({0, 0, 64, 64});
    // A line of 3 x 3 blocks every 24 pixels along a row, three pixels wide.
    std::string row;
    for (int x = 0; x < 48; ++x) row += s.pixel(x, 1) == kRed ? '#' : '.';
    const std::string cell = std::string(3, '#') + std::string(21, '.');
    EXPECT_EQ(row, cell + cell) << row;
}

// The strips of a printed page: drawn strip by strip with the brush origin
// and the picture moved, a heavy line and hatch come out as when drawn whole.
TEST(LineWeight, StripsOfAPictureMakeTheWholePicture)
{
    auto draw = [](RasterSurface& s, int firstRow) {
        s.setLineWeight(3);
        s.setBrushOrigin({0, -firstRow});
        s.setPen({PenStyle::None, 1, kRed});
        s.setBackgroundMode(BackgroundMode::Transparent);
        s.setBrush({BrushStyle::BackwardDiagonal, {0, 0, 255}});
        s.rectangle({5, 5 - firstRow, 75, 75 - firstRow});
        s.setPen({PenStyle::Solid, 2, kRed});
        s.moveTo(3, 70 - firstRow);
        s.lineTo(77, 9 - firstRow);
        s.setPen({PenStyle::Dotted, 1, kRed});
        s.moveTo(40, 0 - firstRow);
        s.lineTo(40, 80 - firstRow);
    };
    RasterSurface whole(80, 80);
    draw(whole, 0);
    for (int first = 0; first < 80; first += 7) {
        RasterSurface strip(80, 7);
        draw(strip, first);
        for (int y = 0; y < 7 && first + y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                ASSERT_EQ(strip.pixel(x, y), whole.pixel(x, first + y)) << x << "," << first + y;
    }
}

}  // namespace
}  // namespace curvessa
