#pragma once
// A surface that records the drawing as a vector picture (SVG), clipped as
// the raster surface clips and written the same bytes every time.
//
// A shadow raster surface receives the same drawing, so that pixels can be
// read back. What has no vector form of its own is computed there and
// written as vector shapes of the pixels concerned: the region a flood fill
// reaches becomes a clip path of its pixel runs over a hatch pattern or a
// solid colour (runs filled with the brush are such a path filled with the
// pattern), and exclusive-or drawing and inversion become paths of the
// pixels they changed.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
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

    int width() const override { return shadow_.width(); }
    int height() const override { return shadow_.height(); }

    void setPixel(int x, int y, Rgb colour) override;
    Rgb pixel(int x, int y) const override { return shadow_.pixel(x, y); }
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

    // Gives the shadow this surface's drawing state; false once finished.
    bool prepare();
    // Writes what is pending and starts an element under the clip.
    void beginElement(std::optional<SurfaceRect> clip);
    void flushPending();
    void writeStroke(const PendingStroke& stroke);
    void writeDottedLine(SurfacePoint a, SurfacePoint b);
    void writePixels(const PendingPixels& pixels);
    // The fill of a shape given by its attributes: the background under a
    // hatch when opaque, then the brush.
    void writeBrushFill(const QString& element, const std::vector<std::pair<QString, QString>>& geometry);
    void writeOutline(const QString& element, const std::vector<std::pair<QString, QString>>& geometry);
    // The on pixels of a dotted pen along the outline, and the gaps in the
    // background colour when it is opaque.
    void writeDottedOutline(const std::vector<OutlinePoint>& outline);
    // Runs an exclusive-or drawing on the shadow and writes the pixels it
    // changed within area.
    template <typename Draw>
    void drawChanges(SurfaceRect area, Draw draw);
    void textLine(int x, int y, std::string_view text, SurfaceRect clip);

    RasterSurface shadow_;
    SvgDocument document_;
    std::optional<PendingStroke> stroke_;
    std::optional<PendingPixels> pixels_;
};

}  // namespace curvessa
