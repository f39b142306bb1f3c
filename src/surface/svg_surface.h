#pragma once
// A surface that records the drawing as a vector picture (SVG). A shadow
// raster surface receives the same drawing, so that pixels can be read back
// and a flood fill or an inversion, which have no vector form, is computed
// there and embedded as an image of the pixels it changed.

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QSvgGenerator>

#include <memory>

#include "grid/plot_surface.h"
#include "surface/raster_surface.h"

namespace curvessa {

class SvgSurface final : public PlotSurface {
public:
    SvgSurface(int width, int height);
    ~SvgSurface() override;

    // Ends the recording and gives the SVG document; later drawing is lost.
    QByteArray finish();

    int width() const override { return shadow_.width(); }
    int height() const override { return shadow_.height(); }

    void setPixel(int x, int y, Rgb colour) override;
    Rgb pixel(int x, int y) const override { return shadow_.pixel(x, y); }
    void rectangle(SurfaceRect r) override;
    void ellipse(SurfaceRect r) override;
    void floodFill(int x, int y, Rgb border) override;
    void textOut(int x, int y, std::string_view text) override;
    int textWidth(std::string_view text) override;
    TextMetrics textMetrics() override;
    void drawText(std::string_view text, SurfaceRect r, unsigned flags) override;
    void invertRect(SurfaceRect r) override;
    void whitenRect(SurfaceRect r) override;

protected:
    void drawLine(SurfacePoint a, SurfacePoint b) override;

private:
    // Gives the shadow and the painter this surface's drawing state.
    bool prepare();
    void applyPen();
    void applyBrush();
    // Embeds the shadow's pixels of r where keep says so.
    void embedShadow(SurfaceRect r, const std::vector<std::uint8_t>* keep);
    void textLine(int x, int y, std::string_view text, const SurfaceRect* box);

    RasterSurface shadow_;
    QByteArray document_;
    QBuffer buffer_;
    QSvgGenerator generator_;
    std::unique_ptr<QPainter> painter_;
};

}  // namespace curvessa
