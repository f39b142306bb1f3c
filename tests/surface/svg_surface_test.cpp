#include "surface/svg_surface.h"

#include <QPainter>

#include <gtest/gtest.h>

#include "surface/svg_painting.h"

#include "svg_test_reading.h"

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

// Drawing that needs no pixels makes no bitmap; the first pixel read makes
// it, with everything drawn so far, as a raster given the same drawing has.
TEST(SvgSurfaceTest, MakesItsBitmapOnlyWhenPixelsAreReadBack)
{
    SvgSurface svg(80, 60);
    RasterSurface raster(80, 60);
    const std::vector<ColumnRun> runs = {{30, 5, 50}, {31, 6, 48}, {32, 4, 52}};
    for (PlotSurface* s : {static_cast<PlotSurface*>(&svg), static_cast<PlotSurface*>(&raster)}) {
        s->setPen({PenStyle::Dotted, 1, kRed});
        s->moveTo(2, 5);
        s->lineTo(70, 40);
        s->setClip(SurfaceRect{10, 0, 60, 60});
        s->setBrush({BrushStyle::ForwardDiagonal, kBlue});
        s->setBackgroundMode(BackgroundMode::Transparent);
        s->fillColumnRuns(runs);
        s->setBrush({BrushStyle::Solid, {0, 128, 0}});
        s->setPen({PenStyle::Solid, 2, kBlue});
        s->rectangle({5, 40, 25, 55});
        s->ellipse({40, 30, 58, 44});
        s->setClip(std::nullopt);
        s->setPixel(1, 1, kRed);
        s->textOut(3, 10, "y = x");
        s->drawText("a\nb", {50, 2, 78, 30}, kTextCentre);
        s->whitenRect({0, 50, 20, 60});
    }
    EXPECT_FALSE(svg.hasShadow());
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) ASSERT_EQ(svg.pixel(x, y), raster.pixel(x, y)) << x << "," << y;
    EXPECT_TRUE(svg.hasShadow());
    // From then on the bitmap follows the drawing as it comes.
    svg.setPen({PenStyle::Solid, 1, kRed});
    svg.moveTo(0, 59);
    svg.lineTo(79, 59);
    EXPECT_EQ(svg.pixel(40, 59), kRed);
}

// A drawing with every kind of operation the paper and the plotters use,
// much of it crossing the clip rectangle: pens solid, dotted and wide, lines
// straight and diagonal, hatched and solid shapes, flood fills, dots,
// exclusive-or and inversion. No text: glyphs are the renderer's own.
void drawSampler(PlotSurface& s)
{
    constexpr Rgb kGray{128, 128, 128};
    constexpr Rgb kGreen{0, 255, 0};
    constexpr Rgb kMaroon{128, 0, 0};
    s.setPen({PenStyle::Solid, 1, kGray});
    s.setBrush({BrushStyle::Solid, kGray});
    s.rectangle({10, 8, 150, 105});
    const SurfaceRect area{20, 15, 140, 95};
    s.setClip(area);
    s.setBackgroundColour(kGray);
    s.setPen({PenStyle::Dotted, 1, kGreen});
    for (int x = 17; x < 150; x += 13) {
        s.moveTo(x, 110);
        s.lineTo(x, 3);
    }
    s.setBackgroundMode(BackgroundMode::Transparent);
    for (int y = 12; y < 100; y += 11) {
        s.moveTo(5, y);
        s.lineTo(148, y);
    }
    s.setPen({PenStyle::Dotted, 1, kBlue});
    s.moveTo(18, 13);
    s.lineTo(90, 85);  // dotted diagonal
    s.setPen({PenStyle::Solid, 1, kRed});
    s.moveTo(100, 5);
    s.lineTo(150, 55);  // in through the top, out through the right
    s.lineTo(150, 60);
    s.lineTo(120, 60);  // a path of several lines
    s.lineTo(120, 100);
    s.setPen({PenStyle::Solid, 2, kMaroon});
    s.moveTo(5, 50);
    s.lineTo(60, 50);
    s.lineTo(60, 110);
    s.setPen({PenStyle::Solid, 1, kRed});
    s.setBrush({BrushStyle::Hollow, kRed});
    s.rectangle({30, 20, 70, 45});
    s.setBrush({BrushStyle::ForwardDiagonal, kBlue});
    s.floodFill(40, 30, kRed);
    s.setBrush({BrushStyle::Hollow, kRed});
    s.rectangle({75, 65, 110, 90});
    s.setBrush({BrushStyle::Solid, kGreen});
    s.floodFill(80, 75, kRed);
    s.setBackgroundMode(BackgroundMode::Opaque);
    s.setBackgroundColour(kWhite);
    s.setPen({PenStyle::Solid, 2, kBlue});
    s.setBrush({BrushStyle::BackwardDiagonal, kMaroon});
    s.rectangle({125, 70, 160, 100});
    s.setPen({PenStyle::Dotted, 1, kBlack});
    s.setBrush({BrushStyle::Hollow, kBlack});
    s.ellipse({90, 10, 131, 45});
    s.rectangle({15, 60, 45, 90});
    s.setWideDot(20, 40, kBlack);
    s.setWideDot(100, 90, kRed);
    s.setLineMode(LineMode::Xor);
    s.setPen({PenStyle::Solid, 1, kWhite});
    s.moveTo(25, 93);
    s.lineTo(135, 17);
    s.setLineMode(LineMode::Copy);
    s.invertRect({130, 85, 150, 100});
    s.setClip(std::nullopt);
    s.whitenRect({0, 0, 8, 8});
    s.setPen({PenStyle::Solid, 1, kRed});
    s.moveTo(0, 110);
    s.lineTo(160, 110);
}

TEST(SvgSurfaceTest, FloodFillIsAHatchSeenThroughTheRegion)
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
    EXPECT_EQ(readSvg(svg).images, 0);
    EXPECT_TRUE(svg.contains("<pattern id=\"hatch"));
    // The region inside the outline: rows 6 to 23, columns 6 to 28.
    EXPECT_TRUE(svg.contains("<path d=\"M6 6h23v18h-23z\"/>"));
    EXPECT_TRUE(svg.contains("clip-path=\"url(#region"));
}

TEST(SvgSurfaceTest, TheSameDrawingGivesTheSameBytes)
{
    SvgSurface first(170, 120);
    drawSampler(first);
    SvgSurface second(170, 120);
    drawSampler(second);
    const QByteArray document = first.finish();
    EXPECT_EQ(document, second.finish());
    EXPECT_TRUE(readSvg(document).error.isEmpty()) << readSvg(document).error.toStdString();
}

TEST(SvgSurfaceTest, RasterisedPictureHasTheRastersPixels)
{
    RasterSurface raster(170, 120);
    drawSampler(raster);
    SvgSurface svg(170, 120);
    drawSampler(svg);
    const QImage painted = rasteriseSvg(svg.finish());
    ASSERT_FALSE(painted.isNull()) << "rsvg-convert (librsvg2-bin, scripts/install-deps.sh) is needed";
    ASSERT_EQ(painted.size(), raster.image().size());
    int differing = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            if (painted.pixel(x, y) != raster.image().pixel(x, y) && ++differing <= 10)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << painted.pixel(x, y) << " instead of "
                              << raster.image().pixel(x, y);
    EXPECT_EQ(differing, 0);
}

// How many pixels of one picture lack their colour in the other at most one
// pixel away. Left out: the sampler's dotted diagonal, whose dots are drawn
// with a pen thinner than a pixel, which Qt's raster blends; and the last
// row and column of its clip rectangle, where a hatch pixel whose tie Qt
// sends to the neighbour outside is clipped away.
int pixelsWithoutANeighbour(const QImage& from, const QImage& to)
{
    int missing = 0;
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x) {
            if ((x - y == 5 && x >= 18 && x <= 90) || x == 139 || y == 94) continue;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = to.valid(x + dx, y + dy) && to.pixel(x + dx, y + dy) == from.pixel(x, y);
            if (!found && ++missing <= 10) ADD_FAILURE() << "nothing like pixel " << x << "," << y;
        }
    return missing;
}

// The document painted with a QPainter, as the PDF picture is painted: the
// raster's pixels within one pixel (where a line through pixel centres is
// drawn, painters part ways on which of two pixels a tie goes to), both ways.
TEST(SvgSurfaceTest, PaintedWithAPainterTheDocumentHasTheRastersPixels)
{
    RasterSurface raster(170, 120);
    drawSampler(raster);
    SvgSurface svg(170, 120);
    drawSampler(svg);
    QImage painted(170, 120, QImage::Format_RGB32);
    painted.fill(Qt::black);
    {
        QPainter painter(&painted);
        ASSERT_TRUE(paintSvgPicture(svg.finish(), painter));
    }
    const QImage drawn = raster.image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(pixelsWithoutANeighbour(drawn, painted), 0);
    EXPECT_EQ(pixelsWithoutANeighbour(painted, drawn), 0);
}

// What the painter makes of documents the vector surface does not write:
// it stops at broken XML and skips what it cannot read, without hanging.
TEST(SvgSurfaceTest, APainterSkipsWhatItCannotRead)
{
    struct Case {
        const char* document;
        bool wellFormed;
        QRgb at5x5;
    };
    const Case cases[] = {
        {"<svg><rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ff0000\"/>", false, qRgb(255, 0, 0)},
        {"<svg><path d=\"M0 0h10v10h-10z\" fill=\"#0000ff\"/></svg>", true, qRgb(0, 0, 255)},
        {"<svg><path d=\"m0 0 10 0 0 10 -10 0z\" fill=\"#0000ff\"/></svg>", true, qRgb(0, 0, 255)},
        {"<svg><path d=\"M0 0L\" fill=\"#0000ff\"/><path d=\"Z 3 4\"/><path d=\"M1e999 0\"/></svg>", true,
         qRgb(255, 255, 255)},
        {"<svg><path d=\"M0 0C1 1 2 2 3 3\" stroke=\"#000000\"/></svg>", true, qRgb(255, 255, 255)},
        {"<svg><polygon points=\"0,0 10,0 10,10 0,10\" fill=\"#0000ff\"/></svg>", true, qRgb(0, 0, 255)},
        {"<svg><line x1=\"0\" y1=\"5.5\" x2=\"10\" y2=\"5.5\" stroke=\"#ff0000\"/></svg>", true, qRgb(255, 0, 0)},
        {"<svg><rect width=\"10\" height=\"10\" fill=\"url(#nowhere)\"/></svg>", true, qRgb(255, 255, 255)},
        {"<svg><g clip-path=\"url(#nowhere)\"><rect width=\"10\" height=\"10\"/></g></svg>", true,
         qRgb(255, 255, 255)},
        {"<svg><pattern id=\"p\" x=\"0\" y=\"0\" width=\"100000\" height=\"100000\"><path d=\"M0 0h1v1h-1z\" "
         "fill=\"#000000\"/></pattern><rect width=\"10\" height=\"10\" fill=\"url(#p)\"/></svg>",
         true, qRgb(255, 255, 255)},
        {"<svg><pattern id=\"p\" x=\"0\" y=\"0\" width=\"2\" height=\"2\"><path d=\"M0 0h2v2h-2z\" "
         "fill=\"#00ff00\"/></pattern><rect width=\"10\" height=\"10\" fill=\"url(#p)\"/></svg>",
         true, qRgb(0, 255, 0)},
        {"<svg><text x=\"0\" y=\"8\">&#1;</text></svg", false, qRgb(255, 255, 255)},
    };
    for (const Case& c : cases) {
        QImage painted(10, 10, QImage::Format_RGB32);
        painted.fill(Qt::white);
        QPainter painter(&painted);
        EXPECT_EQ(paintSvgPicture(QByteArray(c.document), painter), c.wellFormed) << c.document;
        painter.end();
        EXPECT_EQ(painted.pixel(5, 5), c.at5x5) << c.document;
    }
}

TEST(SvgSurfaceTest, TextLiesUnderTheClipInForceAndIsEscaped)
{
    SvgSurface surface(200, 100);
    const SurfaceRect area{10, 20, 190, 90};
    surface.setClip(area);
    surface.textOut(150, 5, "above the area");
    surface.drawText("boxed", {0, 10, 60, 40}, kTextSingleLine);
    surface.setClip(std::nullopt);
    surface.textOut(2, 2, "a<b & \"c\" \xC3\xA9\x01");
    surface.drawText("title", {100, 0, 300, 15}, kTextCentre);
    const SvgReading reading = readSvg(surface.finish());
    ASSERT_TRUE(reading.error.isEmpty()) << reading.error.toStdString();
    ASSERT_EQ(reading.texts.size(), 4u);
    EXPECT_EQ(reading.texts[0].text, QStringLiteral("above the area"));
    EXPECT_EQ(reading.texts[0].clip, area);
    EXPECT_EQ(reading.texts[1].clip, (SurfaceRect{10, 20, 60, 40}));
    EXPECT_EQ(reading.texts[2].text, QStringLiteral("a<b & \"c\" \u00E9\uFFFD"));
    EXPECT_EQ(reading.texts[2].clip, std::nullopt);
    EXPECT_EQ(reading.texts[3].clip, (SurfaceRect{100, 0, 200, 15}));
}

}  // namespace
}  // namespace curvessa
