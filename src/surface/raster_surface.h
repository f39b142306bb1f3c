#pragma once
// A surface on a 32-bit picture, drawn pixel by pixel with the program's own
// primitives so that every pixel is predictable: lines, dotted and wide pens,
// ellipses, hatch brushes, flood fill, exclusive-or and invert. Only glyphs
// go through QPainter, without antialiasing.
//
// On a screen with several device pixels to a pixel, the picture holds the
// device's pixels: every coordinate given stays in the program's pixels,
// each of which covers scale x scale device pixels. Lines and glyphs are
// drawn at the device's resolution with pens and fonts scaled, so curves
// stay sharp; dots, rectangles and hatches cover whole pixels; a flood fill
// runs over device pixels and a pixel reads as its upper-left device pixel.

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <vector>

#include "grid/plot_surface.h"
#include "surface/pixel_shapes.h"

namespace curvessa {

class RasterSurface final : public PlotSurface {
public:
    // A white picture of the given size (at least 1 x 1) in the program's
    // pixels, scale device pixels to each (at least 1).
    RasterSurface(int width, int height, int scale = 1);

    // The device pixels, with their device pixel ratio.
    const QImage& image() const { return image_; }
    int scale() const { return scale_; }

    int width() const override { return image_.width() / scale_; }
    int height() const override { return image_.height() / scale_; }

    // Both are as many pixels wide as the line weight asks.
    void setPixel(int x, int y, Rgb colour) override;
    void setWideDot(int x, int y, Rgb colour) override;
    Rgb pixel(int x, int y) const override;
    void rectangle(SurfaceRect r) override;
    void ellipse(SurfaceRect r) override;
    void floodFill(int x, int y, Rgb border) override;
    void fillColumnRuns(std::span<const ColumnRun> runs) override;
    void textOut(int x, int y, std::string_view text) override;
    int textWidth(std::string_view text) override;
    TextMetrics textMetrics() override;
    void drawText(std::string_view text, SurfaceRect r, unsigned flags) override;
    void invertRect(SurfaceRect r) override;
    void whitenRect(SurfaceRect r) override;

    // The pixels a flood fill from (x, y) reaches, one byte per device pixel
    // of the picture (1 = reached), and their bounding rectangle in device
    // pixels; empty when the start is on the border colour or outside the
    // visible part.
    struct FillRegion {
        std::vector<std::uint8_t> mask;
        SurfaceRect bounds;
    };
    FillRegion fillRegion(int x, int y, Rgb border) const;

protected:
    void drawLine(SurfacePoint a, SurfacePoint b) override;

private:
    // What the brush puts along one of the program's rows, under the line
    // mode (exclusive-or applies to fills as well): the colour everywhere
    // for a solid brush; for a hatch, its colour on its lines and the
    // background colour between them when opaque.
    struct RowBrush {
        bool paints = false;
        LineMode mode = LineMode::Copy;
        QRgb line = 0;
        std::optional<HatchRuns> hatch;  // none: solid
        std::optional<QRgb> between;
    };
    RowBrush rowBrush(int y) const;

    SurfaceRect deviceVisible() const;
    // The pixels of a device row; the picture is always 32-bit RGB.
    QRgb* deviceRow(int y);
    // One of the program's pixels, wholly visible, in one colour.
    void paintBlock(int x, int y, QRgb colour, LineMode mode);
    // The brush on device pixels [from, to) of a device row, all visible;
    // each takes the brush of the program's pixel it belongs to.
    void paintDeviceRun(int y, int from, int to, const RowBrush& brush);
    // The brush on pixels [from, to) of the program's row y, all visible.
    void paintRowSpan(int y, int from, int to, const RowBrush& brush);
    // Draws pen pixels; the place along the stroke (the index, unless places
    // gives it) decides a dotted pen's on and off pixels. A wide pen stamps
    // each pixel with the pixels to its left and above; exclusive-or touches
    // every covered pixel once.
    void strokePixels(const std::vector<SurfacePoint>& points, const std::vector<long long>* places = nullptr);
    // The same on device pixels, for lines and the pixels of shapes alike:
    // each point stamps a square of the pen's width in pixels, and a dotted
    // pen's place is the index (or places' entry) divided by perPlace.
    void strokeDevicePoints(const std::vector<SurfacePoint>& points, const std::vector<long long>* places,
                            long long perPlace);
    void drawTextLine(int x, int y, std::string_view text, const SurfaceRect* box);
    // A square of side device pixels reaching left and up by reach from the
    // device pixel (x, y), within view.
    void stampDevice(int x, int y, int side, int reach, const SurfaceRect& view, QRgb colour);
    // The side and reach of the square a pen of the line weight stamps
    // around each device pixel of a stroke.
    struct Stamp {
        int side = 1;
        int reach = 0;
    };
    Stamp penStamp(bool wide) const;

    int scale_;
    QImage image_;
};

// The picture as a PNG file, the same bytes for the same pixels; empty when
// it cannot be encoded.
QByteArray pngBytes(const QImage& image);

}  // namespace curvessa
