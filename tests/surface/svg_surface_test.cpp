#include "surface/svg_surface.h"

#include <gtest/gtest.h>


namespace curvessa {
namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

TEST(SvgSurfaceTest, RecordsVectorDrawingAndKeepsPixelsReadable)
{
    SvgSurface surface(60, 40);
    surface.setPen({PenStyle::Solid, 1, kRed});
    surface.moveTo(2, 5);
    surface.lineTo(30, 5);
    surface.setBrush({BrushStyle::Hollow, kRed});
    surface.ellipse({10, 10, 30, 30});
    surface.setTextColour(kBlue);
    surface.setFont({FontFace::Symbol, 18, 10});
    surface.textOut(5, 20, "2p");
    // The shadow answers pixel reads as the raster surface would.
    EXPECT_EQ(surface.pixel(2, 5), kRed);
    EXPECT_EQ(surface.pixel(30, 5), kWhite);
    const QByteArray svg = surface.finish();
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 60 40\""));
    EXPECT_TRUE(svg.contains("#ff0000"));
    EXPECT_TRUE(svg.contains("<circle"));
    EXPECT_TRUE(svg.contains("2\xCF\x80"));  // the pi letter travels as text
    // Drawing after the end is ignored, not a crash.
    surface.lineTo(1, 1);
    EXPECT_EQ(surface.finish(), svg);
}

TEST(SvgSurfaceTest, FloodFillIsEmbeddedAsAnImage)
{
    SvgSurface surface(50, 40);
    surface.setPen({PenStyle::Solid, 1, kRed});
    surface.setBrush({BrushStyle::Hollow, kRed});
    surface.rectangle({5, 5, 30, 25});
    surface.setBrush({BrushStyle::ForwardDiagonal, kBlue});
    surface.setBackgroundMode(BackgroundMode::Transparent);
    surface.floodFill(10, 10, kRed);
    EXPECT_EQ(surface.pixel(8, 8), kBlue);
    EXPECT_EQ(surface.pixel(9, 8), kWhite);
    EXPECT_EQ(surface.pixel(40, 32), kWhite);
    const QByteArray svg = surface.finish();
    EXPECT_TRUE(svg.contains("<image"));
}

}  // namespace
}  // namespace curvessa
