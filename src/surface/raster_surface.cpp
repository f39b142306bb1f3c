#include "surface/raster_surface.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "surface/surface_fonts.h"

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

SurfaceRect intersect(SurfaceRect a, SurfaceRect b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Bresenham's line from a towards b; b itself is left out.
std::vector<SurfacePoint> linePixels(SurfacePoint a, SurfacePoint b)
{
    std::vector<SurfacePoint> points;
    const long long dx = std::llabs(static_cast<long long>(b.x) - a.x);
    const long long dy = -std::llabs(static_cast<long long>(b.y) - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    points.reserve(static_cast<std::size_t>(std::max(dx, -dy)));
    long long err = dx + dy;
    int x = a.x;
    int y = a.y;
    while (x != b.x || y != b.y) {
        points.push_back({x, y});
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return points;
}

// The outline of the ellipse inscribed in the inclusive corners (x0, y0) and
// (x1, y1), by the midpoint rule for rectangles of any parity, in order
// around the curve so that a dotted pen keeps its rhythm.
std::vector<SurfacePoint> ellipsePixels(long long x0, long long y0, long long x1, long long y1)
{
    // The four quarters grow together from the middle rows to the middle
    // columns: lower right, lower left, upper left, upper right.
    std::vector<SurfacePoint> quarter[4];
    auto add = [&quarter](int q, long long x, long long y) {
        quarter[q].push_back({static_cast<int>(x), static_cast<int>(y)});
    };
    long long a = std::llabs(x1 - x0);
    const long long b = std::llabs(y1 - y0);
    long long b1 = b & 1;
    long long dx = 4 * (1 - a) * b * b;
    long long dy = 4 * (b1 + 1) * a * a;
    long long err = dx + dy + b1 * a * a;
    if (x0 > x1) {
        x0 = x1;
        x1 += a;
    }
    if (y0 > y1) y0 = y1;
    y0 += (b + 1) / 2;
    y1 = y0 - b1;
    a *= 8 * a;
    b1 = 8 * b * b;
    do {
        add(0, x1, y0);
        add(1, x0, y0);
        add(2, x0, y1);
        add(3, x1, y1);
        const long long e2 = 2 * err;
        if (e2 <= dy) {
            ++y0;
            --y1;
            err += dy += a;
        }
        if (e2 >= dx || 2 * err > dy) {
            ++x0;
            --x1;
            err += dx += b1;
        }
    } while (x0 <= x1);
    // A very flat ellipse stops early: finish its tips.
    while (y0 - y1 <= b) {
        add(1, x0 - 1, y0);
        add(0, x1 + 1, y0++);
        add(2, x0 - 1, y1);
        add(3, x1 + 1, y1--);
    }
    // Right middle, down round the bottom, up the left, over the top.
    std::vector<SurfacePoint> points;
    points.reserve(quarter[0].size() * 4);
    points.insert(points.end(), quarter[0].begin(), quarter[0].end());
    points.insert(points.end(), quarter[1].rbegin(), quarter[1].rend());
    points.insert(points.end(), quarter[2].begin(), quarter[2].end());
    points.insert(points.end(), quarter[3].rbegin(), quarter[3].rend());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    while (points.size() > 1 && points.back() == points.front()) points.pop_back();
    return points;
}

bool hatchCovers(BrushStyle style, int x, int y)
{
    // The patterns repeat every 8 pixels from the surface's origin.
    if (style == BrushStyle::ForwardDiagonal) return ((x - y) & 7) == 0;
    if (style == BrushStyle::BackwardDiagonal) return ((x + y) & 7) == 7;
    return true;
}

}  // namespace

RasterSurface::RasterSurface(int width, int height)
    : image_(std::max(1, width), std::max(1, height), QImage::Format_RGB32)
{
    image_.fill(Qt::white);
}

SurfaceRect RasterSurface::visible() const
{
    SurfaceRect all{0, 0, image_.width(), image_.height()};
    return state().clip ? intersect(all, *state().clip) : all;
}

bool RasterSurface::isVisible(int x, int y) const
{
    return visible().contains(x, y);
}

void RasterSurface::put(int x, int y, Rgb colour)
{
    if (isVisible(x, y)) image_.setPixel(x, y, toQRgb(colour));
}

std::optional<Rgb> RasterSurface::brushColourAt(int x, int y) const
{
    const Brush& brush = state().brush;
    if (brush.style == BrushStyle::Hollow) return std::nullopt;
    if (hatchCovers(brush.style, x, y)) return brush.colour;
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
    image_.setPixel(x, y, 0xFF000000u | ((image_.pixel(x, y) ^ mask) & 0x00FFFFFF));
}

void RasterSurface::setPixel(int x, int y, Rgb colour)
{
    put(x, y, colour);
}

Rgb RasterSurface::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return kBlack;
    return fromQRgb(image_.pixel(x, y));
}

void RasterSurface::strokePixels(const std::vector<SurfacePoint>& points)
{
    const Pen& pen = state().pen;
    if (pen.style == PenStyle::None || points.empty()) return;
    const bool wide = pen.width >= 2;
    const bool dotted = pen.style == PenStyle::Dotted && !wide;
    const bool opaqueGaps = state().backgroundMode == BackgroundMode::Opaque;

    if (state().lineMode == LineMode::Xor) {
        std::vector<SurfacePoint> covered;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (dotted && i % 2 != 0) continue;
            const SurfacePoint p = points[i];
            covered.push_back(p);
            if (wide) {
                covered.push_back({p.x - 1, p.y});
                covered.push_back({p.x, p.y - 1});
                covered.push_back({p.x - 1, p.y - 1});
            }
        }
        std::sort(covered.begin(), covered.end(),
                  [](SurfacePoint a, SurfacePoint b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        covered.erase(std::unique(covered.begin(), covered.end()), covered.end());
        for (SurfacePoint p : covered) xorPixel(p.x, p.y, pen.colour);
        return;
    }

    for (std::size_t i = 0; i < points.size(); ++i) {
        const SurfacePoint p = points[i];
        if (dotted && i % 2 != 0) {
            if (opaqueGaps) put(p.x, p.y, state().backgroundColour);
            continue;
        }
        put(p.x, p.y, pen.colour);
        if (wide) {
            put(p.x - 1, p.y, pen.colour);
            put(p.x, p.y - 1, pen.colour);
            put(p.x - 1, p.y - 1, pen.colour);
        }
    }
}

void RasterSurface::drawLine(SurfacePoint a, SurfacePoint b)
{
    strokePixels(linePixels(a, b));
}

void RasterSurface::rectangle(SurfaceRect r)
{
    if (r.isEmpty()) return;
    const bool outlined = state().pen.style != PenStyle::None;
    // Inside the outline, or the whole rectangle when there is none.
    const int inset = outlined ? 1 : 0;
    for (int y = r.top + inset; y < r.bottom - inset; ++y)
        for (int x = r.left + inset; x < r.right - inset; ++x) putBrush(x, y);
    if (!outlined) return;

    // The border clockwise from the upper-left corner, each pixel once.
    std::vector<SurfacePoint> border;
    const int right = r.right - 1;
    const int bottom = r.bottom - 1;
    for (int x = r.left; x <= right; ++x) border.push_back({x, r.top});
    for (int y = r.top + 1; y <= bottom; ++y) border.push_back({right, y});
    if (bottom > r.top)
        for (int x = right - 1; x >= r.left; --x) border.push_back({x, bottom});
    if (right > r.left)
        for (int y = bottom - 1; y > r.top; --y) border.push_back({r.left, y});
    strokePixels(border);
}

void RasterSurface::ellipse(SurfaceRect r)
{
    if (r.isEmpty()) return;
    const SurfaceRect view = visible();
    if (intersect(view, r).isEmpty()) return;
    const bool hollow = state().brush.style == BrushStyle::Hollow;
    if (hollow) {
        // A circle around the whole visible part leaves nothing to draw; the
        // polar paper's far circles are the common case.
        const double cx = 0.5 * (r.left + r.right - 1);
        const double cy = 0.5 * (r.top + r.bottom - 1);
        const double ax = std::max(0.5, 0.5 * (r.right - r.left - 1));
        const double ay = std::max(0.5, 0.5 * (r.bottom - r.top - 1));
        bool allInside = true;
        for (double x : {double(view.left) - 1, double(view.right)})
            for (double y : {double(view.top) - 1, double(view.bottom)}) {
                const double u = (x - cx) / ax;
                const double v = (y - cy) / ay;
                if (u * u + v * v > 0.95) allInside = false;
            }
        if (allInside) return;
    }

    std::vector<SurfacePoint> outline = ellipsePixels(r.left, r.top, r.right - 1, r.bottom - 1);
    if (!hollow) {
        std::map<int, std::vector<int>> rows;
        for (SurfacePoint p : outline) rows[p.y].push_back(p.x);
        for (auto& [y, xs] : rows) {
            std::sort(xs.begin(), xs.end());
            const int from = std::max(xs.front() + 1, view.left);
            const int to = std::min(xs.back(), view.right);
            for (int x = from; x < to; ++x)
                if (!std::binary_search(xs.begin(), xs.end(), x)) putBrush(x, y);
        }
    }
    strokePixels(outline);
}

RasterSurface::FillRegion RasterSurface::fillRegion(int x, int y, Rgb border) const
{
    FillRegion region;
    const SurfaceRect view = visible();
    if (!view.contains(x, y) || pixel(x, y) == border) return region;

    const int w = image_.width();
    region.mask.assign(static_cast<std::size_t>(w) * image_.height(), 0);
    auto index = [w](int px, int py) { return static_cast<std::size_t>(py) * w + px; };
    auto open = [&](int px, int py) {
        return view.contains(px, py) && !region.mask[index(px, py)] && pixel(px, py) != border;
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
            if (region.mask[static_cast<std::size_t>(py) * w + px]) putBrush(px, py);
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
    SurfaceRect clip = visible();
    if (box) clip = intersect(clip, *box);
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
    const int lineHeight = textMetrics().height;
    const std::vector<std::string_view> lines = textLines(text, flags);
    int y = r.top;
    if ((flags & kTextSingleLine) && (flags & kTextVCentre)) y = r.top + (r.bottom - r.top - lineHeight) / 2;
    for (std::string_view line : lines) {
        int x = r.left;
        if (flags & kTextCentre) x = r.left + (r.right - r.left - textWidth(line)) / 2;
        drawTextLine(x, y, line, &r);
        y += lineHeight;
        if (y >= r.bottom) break;
    }
}

void RasterSurface::invertRect(SurfaceRect r)
{
    const SurfaceRect area = intersect(visible(), r);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            image_.setPixel(x, y, qRgb(0, 0, 0) | (~image_.pixel(x, y) & 0x00FFFFFF));
}

void RasterSurface::whitenRect(SurfaceRect r)
{
    const SurfaceRect area = intersect(visible(), r);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) image_.setPixel(x, y, qRgb(255, 255, 255));
}

}  // namespace curvessa
