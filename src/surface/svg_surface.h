#pragma once
// A surface that records the drawing as a vector picture (SVG), clipped as
// the raster surface clips and written the same bytes every time.
//
// What has no vector form of its own is computed on a shadow raster surface
// that holds the same drawing, and written as vector shapes of the pixels
// concerned: the region a flood fill reaches becomes a clip path of its
// pixel runs over a hatch pattern or a solid colour, and exclusive-or
// drawing and inversion become paths of the pixels they changed. Runs
// filled with the brush need no pixels: they are a path filled with the
// pattern. The shadow is made only when pixels are first read back; until
// then the drawing is kept as a list to draw on it, so that a picture
// without such drawing costs what its elements cost, and no bitmap.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "grid/plot_surface.h"
#include "surface/ellipse_outline.h"
#include "surface/raster_surface.h"
#include "surface/svg_document.h"

namespace curvessa {

class SvgSurface final : public PlotSurface {
public:
    // The document's <title>; an empty one writes none.
    explicit SvgSurface(int width, int height, const QString& title = QStringLiteral("Curvessa graph"));

    // Ends the recording and gives the SVG document; later drawing is lost.
    QByteArray finish();

    int width() const override { return width_; }
    int height() const override { return height_; }
    // Whether the shadow bitmap has been made.
    bool hasShadow() const { return shadow_.has_value(); }

    void setPixel(int x, int y, Rgb colour) override;
    Rgb pixel(int x, int y) const override { return shadow().pixel(x, y); }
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

protected:
    void drawLine(SurfacePoint a, SurfacePoint b) override;

private:
    // Consecutive lines of one pen that continue each other become one
    // path; consecutive pixels of one colour become one path.
    struct PendingStroke {
        Pen pen;
        std::optional<SurfaceRect> clip;
        std::vector<SurfacePoint> points;
    };
    struct PendingPixels {
        Rgb colour;
        std::optional<SurfaceRect> clip;
        std::vector<SurfacePoint> points;
    };

    // The drawing the shadow receives, kept until it is made.
    struct ShadowLine {
        SurfacePoint a, b;
    };
    struct ShadowPixel {
        SurfacePoint at;
        Rgb colour;
    };
    struct ShadowRectangle {
        SurfaceRect r;
    };
    struct ShadowEllipse {
        SurfaceRect r;
    };
    struct ShadowRuns {
        std::vector<ColumnRun> runs;
    };
    struct ShadowTextOut {
        SurfacePoint at;
        std::string text;
    };
    struct ShadowDrawText {
        std::string text;
        SurfaceRect r;
        unsigned flags = 0;
    };
    struct ShadowWhiten {
        SurfaceRect r;
    };
    using ShadowDrawing = std::variant<ShadowLine, ShadowPixel, ShadowRectangle, ShadowEllipse, ShadowRuns,
                                       ShadowTextOut, ShadowDrawText, ShadowWhiten>;
    struct Recorded {
        ShadowDrawing drawing;
        std::size_t state;  // in recordedStates_
    };

    // Gives the measuring surface this surface's drawing state; false once finished.
    bool prepare();
    // Draws on the shadow, or keeps the drawing for it when it is not made yet.
    void toShadow(ShadowDrawing drawing);
    static void drawOnShadow(RasterSurface& raster, const ShadowDrawing& drawing);
    // The shadow with everything drawn so far, made on first use.
    RasterSurface& shadow() const;
    // Writes what is pending and starts an element under the clip.
    void beginElement(std::optional<SurfaceRect> clip);
    void flushPending();
    void writeStroke(const PendingStroke& stroke);
    void writeDottedLine(SurfacePoint a, SurfacePoint b);
    void writePixels(const PendingPixels& pixels);
    // The fill of a shape given by its attributes: the background under a
    // hatch when opaque, then the brush.
    void writeBrushFill(const QString& element, const std::vector<std::pair<QString, QString>>& geometry);
    // What lies under a region's hatch, the region given as a path: all of
    // it for a solid brush, else the background colour when opaque. True
    // when a hatch is still to be drawn over it.
    bool writeRegionGround(const QString& path);
    void writeOutline(const QString& element, const std::vector<std::pair<QString, QString>>& geometry);
    // The on pixels of a dotted pen along the outline, and the gaps in the
    // background colour when it is opaque.
    void writeDottedOutline(const std::vector<OutlinePoint>& outline);
    // Runs an exclusive-or drawing on the shadow and writes the pixels it
    // changed within area.
    template <typename Draw>
    void drawChanges(SurfaceRect area, Draw draw);
    void textLine(int x, int y, std::string_view text, SurfaceRect clip);

    int width_;
    int height_;
    // Text is measured on a picture of one pixel: all pictures measure alike.
    RasterSurface measure_;
    mutable std::optional<RasterSurface> shadow_;
    mutable std::vector<DrawingState> recordedStates_;
    mutable std::vector<Recorded> recorded_;
    SvgDocument document_;
    std::optional<PendingStroke> stroke_;
    std::optional<PendingPixels> pixels_;
};

}  // namespace curvessa
