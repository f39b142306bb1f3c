#include "surface/raster_surface.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "surface/pixel_shapes.h"
#include "surface/ellipse_outline.h"
#include "surface/surface_fonts.h"
#include "surface/text_placement.h"

namespace curvessa {
namespace {

QRgb toQRgb(Rgb c)
{
    return qRgb(c.r, c.g, c.b);
}

Rgb fromQRgb(QRgb c)
{
    return {static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
            static_cast<std::uint8_t>(qBlue(c))};
}

// Rounds towards minus infinity, so that a weighted hatch cell runs on
// evenly across the origin.
int floorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

RasterSurface::RasterSurface(int width, int height, int scale)
    : scale_(std::max(1, scale)),
      image_(std::max(1, width) * scale_, std::max(1, height) * scale_, QImage::Format_RGB32)
{
    image_.fill(Qt::white);
    image_.setDevicePixelRatio(scale_);
}

SurfaceRect RasterSurface::deviceVisible() const
{
    const SurfaceRect v = visibleArea(*this);
    return {v.left * scale_, v.top * scale_, v.right * scale_, v.bottom * scale_};
}

bool RasterSurface::isVisible(int x, int y) const
{
    return visibleArea(*this).contains(x, y);
}

void RasterSurface::put(int x, int y, Rgb colour)
{
    if (!isVisible(x, y)) return;
    for (int dy = 0; dy < scale_; ++dy)
        for (int dx = 0; dx < scale_; ++dx) image_.setPixel(x * scale_ + dx, y * scale_ + dy, toQRgb(colour));
}

void RasterSurface::putDevice(int x, int y, QRgb colour)
{
    if (deviceVisible().contains(x, y)) image_.setPixel(x, y, colour);
}

void RasterSurface::xorDevice(int x, int y, QRgb mask)
{
    image_.setPixel(x, y, 0xFF000000u | ((image_.pixel(x, y) ^ mask) & 0x00FFFFFF));
}

std::optional<Rgb> RasterSurface::brushColourAt(int x, int y) const
{
    const Brush& brush = state().brush;
    if (brush.style == BrushStyle::Hollow) return std::nullopt;
    const int weight = state().lineWeight;
    if (hatchCovers(brush.style, floorDiv(x - state().brushOrigin.x, weight),
                    floorDiv(y - state().brushOrigin.y, weight)))
        return brush.colour;
    if (state().backgroundMode == BackgroundMode::Opaque) return state().backgroundColour;
    return std::nullopt;
}

void RasterSurface::putBrush(int x, int y)
{
    const std::optional<Rgb> colour = brushColourAt(x, y);
    if (!colour) return;
    if (state().lineMode == LineMode::Xor)
        xorPixel(x, y, *colour);
    else
        put(x, y, *colour);
}

void RasterSurface::xorPixel(int x, int y, Rgb colour)
{
    if (!isVisible(x, y)) return;
    const QRgb mask = toQRgb(colour) & 0x00FFFFFF;
    for (int dy = 0; dy < scale_; ++dy)
        for (int dx = 0; dx < scale_; ++dx) xorDevice(x * scale_ + dx, y * scale_ + dy, mask);
}

void RasterSurface::setPixel(int x, int y, Rgb colour)
{
    if (state().lineWeight == 1) {
        put(x, y, colour);
        return;
    }
    const Stamp stamp = penStamp(false);
    stampDevice(x * scale_, y * scale_, stamp.side, stamp.reach, deviceVisible(), toQRgb(colour));
}

void RasterSurface::setWideDot(int x, int y, Rgb colour)
{
    if (state().lineWeight == 1) {
        PlotSurface::setWideDot(x, y, colour);
        return;
    }
    const Stamp stamp = penStamp(true);
    stampDevice(x * scale_, y * scale_, stamp.side, stamp.reach, deviceVisible(), toQRgb(colour));
}

RasterSurface::Stamp RasterSurface::penStamp(bool wide) const
{
    const int s = scale_;
    const int weight = state().lineWeight;
    // One weight: the pen's square reaches left and up from the point, as a
    // wide pen does on screen; a heavier pen is centred on it.
    if (weight == 1) return wide ? Stamp{2 * s, s} : Stamp{s, 0};
    const int side = (wide ? 2 : 1) * s * weight;
    return {side, (side - 1) / 2};
}

void RasterSurface::stampDevice(int x, int y, int side, int reach, const SurfaceRect& view, QRgb colour)
{
    const SurfaceRect square =
        intersectRects(view, {x - reach, y - reach, x - reach + side, y - reach + side});
    if (square.isEmpty()) return;
    for (int py = square.top; py < square.bottom; ++py) {
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(py));
        std::fill(row + square.left, row + square.right, colour);
    }
}

Rgb RasterSurface::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height()) return kBlack;
    return fromQRgb(image_.pixel(x * scale_, y * scale_));
}

void RasterSurface::strokePixels(const std::vector<SurfacePoint>& points, const std::vector<long long>* places)
{
    std::vector<SurfacePoint> devicePoints;
    devicePoints.reserve(points.size());
    for (SurfacePoint p : points) devicePoints.push_back({p.x * scale_, p.y * scale_});
    strokeDevicePoints(devicePoints, places, 1);
}

void RasterSurface::drawLine(SurfacePoint a, SurfacePoint b)
{
    const int s = scale_;
    // A line whose pen cannot reach the visible part draws nothing: a
    // printed strip skips the rest of the page's lines at once.
    const Stamp stamp = penStamp(state().pen.width >= 2);
    const SurfaceRect view = deviceVisible();
    const SurfaceRect reach{std::min(a.x, b.x) * s - stamp.reach, std::min(a.y, b.y) * s - stamp.reach,
                            std::max(a.x, b.x) * s - stamp.reach + stamp.side,
                            std::max(a.y, b.y) * s - stamp.reach + stamp.side};
    if (intersectRects(view, reach).isEmpty()) return;
    // A dot of a dotted line is as long as a pixel: scale device pixels.
    strokeDevicePoints(linePixels({a.x * s, a.y * s}, {b.x * s, b.y * s}), nullptr, s);
}

void RasterSurface::strokeDevicePoints(const std::vector<SurfacePoint>& points, const std::vector<long long>* places,
                                       long long perPlace)
{
    const Pen& pen = state().pen;
    if (pen.style == PenStyle::None || points.empty()) return;
    const bool wide = pen.width >= 2;
    const bool dotted = pen.style == PenStyle::Dotted && !wide;
    const bool opaqueGaps = state().backgroundMode == BackgroundMode::Opaque;
    // A dotted pen draws the even places along the stroke. A heavier pen's
    // dots and gaps are as long as it is thick: its square is stamped at the
    // first place of each, and covers the rest.
    const long long weight = state().lineWeight;
    auto placeOf = [&](std::size_t i) {
        return (places ? (*places)[i] : static_cast<long long>(i)) / perPlace;
    };
    const Stamp stamp = penStamp(wide);
    const SurfaceRect view = deviceVisible();

    std::vector<SurfacePoint> covered;
    for (std::size_t i = 0; i < points.size(); ++i) {
        bool gap = false;
        if (dotted) {
            const long long place = placeOf(i);
            if (weight > 1 && place % weight != 0) continue;
            gap = ((place / weight) & 1) != 0;
        }
        if (gap && !opaqueGaps) continue;
        const QRgb colour = toQRgb(gap ? state().backgroundColour : pen.colour);
        if (state().lineMode != LineMode::Xor) {
            stampDevice(points[i].x, points[i].y, stamp.side, stamp.reach, view, colour);
            continue;
        }
        if (gap) continue;
        for (int dy = 0; dy < stamp.side; ++dy)
            for (int dx = 0; dx < stamp.side; ++dx) {
                const SurfacePoint p{points[i].x - stamp.reach + dx, points[i].y - stamp.reach + dy};
                if (view.contains(p.x, p.y)) covered.push_back(p);
            }
    }
    // Exclusive-or touches every covered pixel once, so that drawing again takes the line away.
    std::sort(covered.begin(), covered.end(),
              [](SurfacePoint p, SurfacePoint q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
    covered.erase(std::unique(covered.begin(), covered.end()), covered.end());
    for (SurfacePoint p : covered) xorDevice(p.x, p.y, toQRgb(pen.colour) & 0x00FFFFFF);
}

void RasterSurface::rectangle(SurfaceRect r)
{
    if (r.isEmpty()) return;
    const bool outlined = state().pen.style != PenStyle::None;
    // Inside the outline, or the whole rectangle when there is none.
    const int inset = outlined ? 1 : 0;
    // Only the visible part: a printed strip is a narrow band of a large rectangle.
    const SurfaceRect inside =
        intersectRects(visibleArea(*this), {r.left + inset, r.top + inset, r.right - inset, r.bottom - inset});
    for (int y = inside.top; y < inside.bottom; ++y)
        for (int x = inside.left; x < inside.right; ++x) putBrush(x, y);
    if (!outlined) return;

    strokePixels(rectangleBorderPixels(r));
}

void RasterSurface::ellipse(SurfaceRect r)
{
    if (r.isEmpty()) return;
    const SurfaceRect view = visibleArea(*this);
    if (intersectRects(view, r).isEmpty()) return;
    if (state().brush.style == BrushStyle::Hollow) {
        // Only the part of the outline that can touch the visible pixels: a
        // wide or heavy pen reaches beyond the curve.
        const Stamp stamp = penStamp(state().pen.width >= 2);
        const int beyond = (stamp.side + scale_ - 1) / scale_;
        const SurfaceRect reach{view.left - beyond, view.top - beyond, view.right + beyond, view.bottom + beyond};
        const ClippedOutline outline = clippedEllipseOutline(r.left, r.top, r.right - 1, r.bottom - 1, reach);
        std::vector<SurfacePoint> points;
        std::vector<long long> places;
        points.reserve(outline.points.size());
        places.reserve(outline.points.size());
        for (const OutlinePoint& p : outline.points) {
            points.push_back(p.at);
            places.push_back(p.index);
        }
        strokePixels(points, &places);
        return;
    }

    const std::vector<SurfacePoint> outline = ellipseOutline(r.left, r.top, r.right - 1, r.bottom - 1);
    std::map<int, std::vector<int>> rows;
    for (SurfacePoint p : outline) rows[p.y].push_back(p.x);
    for (auto& [y, xs] : rows) {
        std::sort(xs.begin(), xs.end());
        const int from = std::max(xs.front() + 1, view.left);
        const int to = std::min(xs.back(), view.right);
        for (int x = from; x < to; ++x)
            if (!std::binary_search(xs.begin(), xs.end(), x)) putBrush(x, y);
    }
    strokePixels(outline);
}

RasterSurface::FillRegion RasterSurface::fillRegion(int x, int y, Rgb border) const
{
    FillRegion region;
    const SurfaceRect view = deviceVisible();
    x *= scale_;
    y *= scale_;
    const QRgb borderColour = toQRgb(border);
    auto onBorder = [&](int px, int py) { return (image_.pixel(px, py) & 0x00FFFFFF) == (borderColour & 0x00FFFFFF); };
    if (!view.contains(x, y) || onBorder(x, y)) return region;

    const int w = image_.width();
    region.mask.assign(static_cast<std::size_t>(w) * image_.height(), 0);
    auto index = [w](int px, int py) { return static_cast<std::size_t>(py) * w + px; };
    auto open = [&](int px, int py) {
        return view.contains(px, py) && !region.mask[index(px, py)] && !onBorder(px, py);
    };
    SurfaceRect bounds{x, y, x + 1, y + 1};

    // Scanline fill: each seed grows to its whole run, whose neighbours
    // above and below seed the next runs.
    std::vector<SurfacePoint> seeds{{x, y}};
    while (!seeds.empty()) {
        const SurfacePoint seed = seeds.back();
        seeds.pop_back();
        if (!open(seed.x, seed.y)) continue;
        int left = seed.x;
        while (open(left - 1, seed.y)) --left;
        int right = seed.x;
        while (open(right + 1, seed.y)) ++right;
        for (int px = left; px <= right; ++px) region.mask[index(px, seed.y)] = 1;
        bounds = {std::min(bounds.left, left), std::min(bounds.top, seed.y),
                  std::max(bounds.right, right + 1), std::max(bounds.bottom, seed.y + 1)};
        for (int ny : {seed.y - 1, seed.y + 1}) {
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool o = open(px, ny);
                if (o && !inRun) seeds.push_back({px, ny});
                inRun = o;
            }
        }
    }
    region.bounds = bounds;
    return region;
}

void RasterSurface::floodFill(int x, int y, Rgb border)
{
    const FillRegion region = fillRegion(x, y, border);
    if (region.mask.empty()) return;
    const int w = image_.width();
    for (int py = region.bounds.top; py < region.bounds.bottom; ++py)
        for (int px = region.bounds.left; px < region.bounds.right; ++px)
            if (region.mask[static_cast<std::size_t>(py) * w + px]) {
                const std::optional<Rgb> colour = brushColourAt(px / scale_, py / scale_);
                if (!colour) continue;
                if (state().lineMode == LineMode::Xor)
                    xorDevice(px, py, toQRgb(*colour) & 0x00FFFFFF);
                else
                    image_.setPixel(px, py, toQRgb(*colour));
            }
}

void RasterSurface::fillColumnRuns(std::span<const ColumnRun> runs)
{
    if (state().brush.style == BrushStyle::Hollow) return;
    const SurfaceRect v = visibleArea(*this);
    for (const ColumnRun& run : runs) {
        if (run.x < v.left || run.x >= v.right) continue;
        const int bottom = std::min(run.bottom, v.bottom);
        for (int y = std::max(run.top, v.top); y < bottom; ++y) putBrush(run.x, y);
    }
}

TextMetrics RasterSurface::textMetrics()
{
    const QFontMetrics metrics(qtFont(state().font), &image_);
    return {metrics.height(), metrics.averageCharWidth()};
}

int RasterSurface::textWidth(std::string_view text)
{
    const QFontMetrics metrics(qtFont(state().font), &image_);
    return metrics.horizontalAdvance(QString::fromStdString(shownText(text, state().font.face)));
}

void RasterSurface::drawTextLine(int x, int y, std::string_view text, const SurfaceRect* box)
{
    if (text.empty()) return;
    SurfaceRect clip = visibleArea(*this);
    if (box) clip = intersectRects(clip, *box);
    if (clip.isEmpty()) return;

    const QFont font = qtFont(state().font);
    const QString shown = QString::fromStdString(shownText(text, state().font.face));
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(QRect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top));
    painter.setFont(font);
    const QFontMetrics metrics(font, &image_);
    if (state().backgroundMode == BackgroundMode::Opaque)
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(shown), metrics.height()),
                         QColor(toQRgb(state().backgroundColour)));
    painter.setPen(QColor(toQRgb(state().textColour)));
    painter.drawText(QPoint(x, y + metrics.ascent()), shown);
}

void RasterSurface::textOut(int x, int y, std::string_view text)
{
    drawTextLine(x, y, text, nullptr);
}

void RasterSurface::drawText(std::string_view text, SurfaceRect r, unsigned flags)
{
    placeTextLines(text, r, flags, textMetrics().height, [this](std::string_view line) { return textWidth(line); },
                   [&](int x, int y, std::string_view line) { drawTextLine(x, y, line, &r); });
}

void RasterSurface::invertRect(SurfaceRect r)
{
    const SurfaceRect a = intersectRects(visibleArea(*this), r);
    for (int y = a.top * scale_; y < a.bottom * scale_; ++y)
        for (int x = a.left * scale_; x < a.right * scale_; ++x)
            image_.setPixel(x, y, qRgb(0, 0, 0) | (~image_.pixel(x, y) & 0x00FFFFFF));
}

void RasterSurface::whitenRect(SurfaceRect r)
{
    const SurfaceRect a = intersectRects(visibleArea(*this), r);
    for (int y = a.top * scale_; y < a.bottom * scale_; ++y)
        for (int x = a.left * scale_; x < a.right * scale_; ++x) image_.setPixel(x, y, qRgb(255, 255, 255));
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return {};
    return bytes;
}

}  // namespace curvessa
