#include "surface/png_encoding.h"

#include <gtest/gtest.h>

#include <QColorSpace>

#include <cstdint>

#include "surface/raster_surface.h"

namespace curvessa {
namespace {

// A picture with what the encoder's row filters meet: rows repeating the
// one above, runs of one colour, and pixels changing at every step.
QImage samplePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            QRgb p = qRgb(255, 255, 255);
            if (y % 7 == 3) p = qRgb(x & 0xFF, (x * 3) & 0xFF, y & 0xFF);  // a gradient row
            else if (y % 7 == 5) p = 0xFF000000u | (noise >> 8);         // noise
            else if (x % 9 == 0) p = qRgb(0, 0, 128);                    // a grid, repeating down the rows
            image.setPixel(x, y, p);
        }
    return image;
}

TEST(PngEncoding, DecodesToTheSamePixels)
{
    const QSize sizes[] = {{1, 1}, {1, 9}, {2, 1}, {3, 4}, {37, 23}, {640, 480}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.width() << "x" << size.height());
        const QImage image = samplePicture(size.width(), size.height());
        const QByteArray png = encodeRgb32Png(image);
        ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
        const QImage decoded = QImage::fromData(png, "PNG");
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
        EXPECT_EQ(decoded, image);
        EXPECT_EQ(decoded.dotsPerMeterX(), image.dotsPerMeterX());
        EXPECT_EQ(decoded.dotsPerMeterY(), image.dotsPerMeterY());
        EXPECT_EQ(encodeRgb32Png(image), png) << "the same pixels, the same bytes";
    }
}

TEST(PngEncoding, PngBytesKeepsWhatOnlyQtsWriterCarries)
{
    // The program's own pictures are encoded by the quick encoder.
    const QImage plain = samplePicture(50, 20);
    EXPECT_EQ(pngBytes(plain), encodeRgb32Png(plain));
    // A picture with alpha, a colour space or a text keeps them.
    QImage alpha(8, 8, QImage::Format_ARGB32);
    alpha.fill(qRgba(10, 20, 30, 40));
    EXPECT_EQ(encodeRgb32Png(alpha), QByteArray()) << "not a format the encoder takes";
    EXPECT_EQ(QImage::fromData(pngBytes(alpha), "PNG").pixel(3, 3), qRgba(10, 20, 30, 40));
    QImage described = plain;
    described.setText(QStringLiteral("Title"), QStringLiteral("graphs"));
    EXPECT_EQ(QImage::fromData(pngBytes(described), "PNG").text(QStringLiteral("Title")), QStringLiteral("graphs"));
    QImage coloured = plain;
    coloured.setColorSpace(QColorSpace::DisplayP3);
    EXPECT_EQ(QImage::fromData(pngBytes(coloured), "PNG").colorSpace(), QColorSpace(QColorSpace::DisplayP3));
}

}  // namespace
}  // namespace curvessa
