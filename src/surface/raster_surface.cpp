/*
 * Draws into the pixels of a 32-bit image, taking logical coordinates and covering scale_ by
 * scale_ device pixels for each logical one. Shapes are cut to the visible area first; the pen
 * becomes a square stamp and the brush a recipe for one row, and the low-level writers then put
 * down pixels without checking bounds. Clip, pen, brush, modes and line weight are read from
 * state() during each call. Text goes through a QPainter, which reaches the same scale by the
 * image's device pixel ratio. Exclusive-or drawing must change a pixel once per stroke or fill,
 * which shapes much of the code.
 */
#include "surface/raster_surface.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "surface/ellipse_outline.h"
#include "surface/pixel_shapes.h"
#include "surface/png_encoding.h"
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

// Exclusive-or keeps the picture opaque.
QRgb xorred(QRgb pixel, QRgb mask)
{
    return 0xFF000000u | ((pixel ^ mask) & 0x00FFFFFF);
}

// The end is exclusive. In copy mode from must not lie beyond to, since std::fill would run past
// the row.
void paintRun(QRgb* from, QRgb* to, QRgb colour, LineMode mode)
{
    if (mode == LineMode::Xor)
        for (QRgb* p = from; p < to; ++p) *p = xorred(*p, colour);
    else
        std::fill(from, to, colour);
}

}  // namespace

// Sizes and scale below 1 are raised to 1. The image is sized with scale_, so scale_ has to be
// initialised before it.
RasterSurface::RasterSurface(int width, int height, int scale)
    : scale_(std::max(1, scale)),
      image_(std::max(1, width) * scale_, std::max(1, height) * scale_, QImage::Format_RGB32)
{
    // A new QImage holds undefined pixels until it is filled.
    image_.fill(Qt::white);
    // Lets QPainter work in logical coordinates: at scale 3, text placed at (10, 5) lands at
    // device pixel (30, 15).
    image_.setDevicePixelRatio(scale_);
}

SurfaceRect RasterSurface::deviceVisible() const
{
    const SurfaceRect v = visibleArea(*this);
    // Right and bottom are exclusive, so they scale like the other edges: columns 2 up to 5 become
    // 6 up to 15 at scale 3.
    return {v.left * scale_, v.top * scale_, v.right * scale_, v.bottom * scale_};
}

QRgb* RasterSurface::deviceRow(int y)
{
    // The non-const scanLine first gives the image its own data when a copy shares it, so copies
    // handed out earlier keep their pixels.
    return reinterpret_cast<QRgb*>(image_.scanLine(y));
}

// Does no clipping: callers must have checked that the logical pixel is visible.
void RasterSurface::paintBlock(int x, int y, QRgb colour, LineMode mode)
{
    for (int dy = 0; dy < scale_; ++dy) {
        QRgb* row = deviceRow(y * scale_ + dy) + x * scale_;
        paintRun(row, row + scale_, colour, mode);
    }
}

// Sums up the brush for one logical row. A hollow brush leaves paints unset, a solid one has no
// hatch, and between is set when a hatch has an opaque background. A hatch shifts from row to row,
// so a hatched recipe must not be reused for another y.
RasterSurface::RowBrush RasterSurface::rowBrush(int y) const
{
    const DrawingState& s = state();
    RowBrush row;
    row.mode = s.lineMode;
    row.line = toQRgb(s.brush.colour);
    if (s.brush.style == BrushStyle::Hollow) return row;
    row.paints = true;
    if (s.brush.style == BrushStyle::Solid) return row;
    row.hatch = hatchAlongRow(s.brush.style, s.brushOrigin, y, s.lineWeight);
    if (s.backgroundMode == BackgroundMode::Opaque) row.between = toQRgb(s.backgroundColour);
    return row;
}

// Takes y, from and to in device pixels, already cut to the view. An empty or reversed run is
// dropped here, and callers rely on that.
void RasterSurface::paintDeviceRun(int y, int from, int to, const RowBrush& brush)
{
    if (!brush.paints || from >= to) return;
    QRgb* row = deviceRow(y);
    if (!brush.hatch) {
        paintRun(row + from, row + to, brush.line, brush.mode);
        return;
    }
    const int s = scale_;
    const HatchRuns& hatch = *brush.hatch;
    if (brush.mode == LineMode::Xor) {
        // Each pixel changes once, by the colour that falls on it.
        for (int x = from; x < to; ++x) {
            if (hatch.covers(x / s))
                row[x] = xorred(row[x], brush.line);
            else if (brush.between)
                row[x] = xorred(row[x], *brush.between);
        }
        return;
    }
    // In copy mode the background can be laid over the whole run and the lines painted on top.
    // Exclusive-or could not do this, as line pixels would change twice.
    if (brush.between) std::fill(row + from, row + to, *brush.between);
    // The hatch's lines over it, each pixel of them scale device pixels wide.
    for (int px = hatch.runStartingBy(from / s); px * s < to; px += hatch.period) {
        // The first and last hatch runs may stick out of the span, so both ends are cut. At scale
        // 2 with phase 3, width 1 and period 8, a span from 10 to 40 starts at px 3, which is cut
        // away; px 11 and 19 then paint 22 to 24 and 38 to 40.
        const int left = std::max(px * s, from);
        const int right = std::min((px + hatch.width) * s, to);
        if (left < right) std::fill(row + left, row + right, brush.line);
    }
}

void RasterSurface::paintRowSpan(int y, int from, int to, const RowBrush& brush)
{
    for (int dy = 0; dy < scale_; ++dy) paintDeviceRun(y * scale_ + dy, from * scale_, to * scale_, brush);
}

void RasterSurface::setPixel(int x, int y, Rgb colour)
{
    // Both branches overwrite the pixel even when the line mode is exclusive-or.
    if (state().lineWeight == 1) {
        if (visibleArea(*this).contains(x, y)) paintBlock(x, y, toQRgb(colour), LineMode::Copy);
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

// Side and reach are device pixels: the stamp covers from x - reach up to, but not including, x -
// reach + side, and the same downwards.
RasterSurface::Stamp RasterSurface::penStamp(bool wide) const
{
    const int s = scale_;
    const int weight = state().lineWeight;
    // One weight: the pen's square reaches left and up from the point, as a
    // wide pen does on screen; a heavier pen is centred on it.
    if (weight == 1) return wide ? Stamp{2 * s, s} : Stamp{s, 0};
    // At scale 2, a thin pen of weight 3 has side 6 and reach 2: two device pixels on either side
    // of the point's own two.
    const int side = (wide ? 2 : 1) * s * weight;
    return {side, (side - 1) / 2};
}

void RasterSurface::stampDevice(int x, int y, int side, int reach, const SurfaceRect& view, QRgb colour)
{
    // Cutting to the view comes first because the row writes below check nothing.
    const SurfaceRect square = intersectRects(view, {x - reach, y - reach, x - reach + side, y - reach + side});
    if (square.isEmpty()) return;
    for (int py = square.top; py < square.bottom; ++py) {
        QRgb* row = deviceRow(py);
        std::fill(row + square.left, row + square.right, colour);
    }
}

Rgb RasterSurface::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height()) return kBlack;
    // Reads the upper-left device pixel of the block. Lines are stepped in device pixels, so the
    // rest of the block may differ from it.
    return fromQRgb(image_.pixel(x * scale_, y * scale_));
}

// Scales each logical point to the upper-left corner of its block. The list already has one point
// per logical pixel, hence one point per place.
void RasterSurface::strokePixels(const std::vector<SurfacePoint>& points, const std::vector<long long>* places)
{
    std::vector<SurfacePoint> devicePoints;
    devicePoints.reserve(points.size());
    for (SurfacePoint p : points) devicePoints.push_back({p.x * scale_, p.y * scale_});
    strokeDevicePoints(devicePoints, places, 1);
}

// Steps the line in device pixels instead of scaling up logical ones, so a sloping line has finer
// steps at a larger scale.
void RasterSurface::drawLine(SurfacePoint a, SurfacePoint b)
{
    const int s = scale_;
    // A line whose pen cannot reach the visible part draws nothing: a
    // printed strip skips the rest of the page's lines at once.
    const Stamp stamp = penStamp(state().pen.width >= 2);
    // The box around the stamps at both ends, which holds every stamp in between as well.
    const SurfaceRect reach{std::min(a.x, b.x) * s - stamp.reach, std::min(a.y, b.y) * s - stamp.reach,
                            std::max(a.x, b.x) * s - stamp.reach + stamp.side,
                            std::max(a.y, b.y) * s - stamp.reach + stamp.side};
    if (intersectRects(deviceVisible(), reach).isEmpty()) return;
    // A dot of a dotted line is as long as a pixel: scale device pixels.
    strokeDevicePoints(linePixels({a.x * s, a.y * s}, {b.x * s, b.y * s}), nullptr, s);
}

// Stamps the pen at device points. When places is given it runs parallel to points and says where
// along the whole stroke each point lies, so a list cut at the clip keeps its dot pattern; without
// it the index in the list counts. perPlace is the number of steps that make up one place.
void RasterSurface::strokeDevicePoints(const std::vector<SurfacePoint>& points, const std::vector<long long>* places,
                                       long long perPlace)
{
    const Pen& pen = state().pen;
    if (pen.style == PenStyle::None || points.empty()) return;
    const bool wide = pen.width >= 2;
    // A wide pen is drawn solid even when its style is dotted.
    const bool dotted = pen.style == PenStyle::Dotted && !wide;
    const bool opaqueGaps = state().backgroundMode == BackgroundMode::Opaque;
    // A dotted pen draws the even places along the stroke. A heavier pen's
    // dots and gaps are as long as it is thick: its square is stamped at the
    // first place of each, and covers the rest.
    const long long weight = state().lineWeight;
    // With perPlace 3, points 0 to 2 fall on place 0, a dot, and points 3 to 5 on place 1, a gap.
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
            // With weight 2, places 0, 2 and 4 are stamped as dot, gap and dot, and the odd places
            // are skipped.
            if (weight > 1 && place % weight != 0) continue;
            gap = ((place / weight) & 1) != 0;
        }
        if (gap && !opaqueGaps) continue;
        // Copy mode can stamp at once, as painting a pixel again with the same colour does no
        // harm. Exclusive-or has to gather the pixels first, because neighbouring stamps overlap
        // and a second change would undo the first. Its gaps leave no mark, even with an opaque
        // background.
        if (state().lineMode != LineMode::Xor) {
            const QRgb colour = toQRgb(gap ? state().backgroundColour : pen.colour);
            stampDevice(points[i].x, points[i].y, stamp.side, stamp.reach, view, colour);
        } else if (!gap) {
            // The pen's square cut to the visible pixels.
            const SurfaceRect square = intersectRects(
                view, {points[i].x - stamp.reach, points[i].y - stamp.reach, points[i].x - stamp.reach + stamp.side,
                       points[i].y - stamp.reach + stamp.side});
            for (int y = square.top; y < square.bottom; ++y)
                for (int x = square.left; x < square.right; ++x) covered.push_back({x, y});
        }
    }
    // Exclusive-or touches every covered pixel once, so that drawing again takes the line away.
    std::sort(covered.begin(), covered.end(),
              [](SurfacePoint p, SurfacePoint q) { return p.y != q.y ? p.y < q.y : p.x < q.x; });
    // Removes neighbouring duplicates, which is why the points are sorted first.
    covered.erase(std::unique(covered.begin(), covered.end()), covered.end());
    for (SurfacePoint p : covered) deviceRow(p.y)[p.x] = xorred(deviceRow(p.y)[p.x], toQRgb(pen.colour));
}

// Fills first and strokes the border afterwards. With an outline, a rectangle from (0,0) to (5,4)
// is filled in columns 1 to 3 and rows 1 to 2, so the fill stays off the border's own pixels.
void RasterSurface::rectangle(SurfaceRect r)
{
    if (r.isEmpty()) return;
    const bool outlined = state().pen.style != PenStyle::None;
    // Inside the outline, or the whole rectangle when there is none.
    const int inset = outlined ? 1 : 0;
    // Only the visible part: a printed strip is a narrow band of a large rectangle.
    const SurfaceRect inside =
        intersectRects(visibleArea(*this), {r.left + inset, r.top + inset, r.right - inset, r.bottom - inset});
    if (!inside.isEmpty())
        for (int y = inside.top; y < inside.bottom; ++y) paintRowSpan(y, inside.left, inside.right, rowBrush(y));
    if (!outlined) return;

    strokePixels(rectangleBorderPixels(r));
}

// A hollow ellipse needs just the outline points near the view. A filled one needs the complete
// outline, since each row is filled between outline pixels that may themselves lie outside the
// view.
void RasterSurface::ellipse(SurfaceRect r)
{
    if (r.isEmpty()) return;
    const SurfaceRect view = visibleArea(*this);
    if (intersectRects(view, r).isEmpty()) return;
    if (state().brush.style == BrushStyle::Hollow) {
        // Only the part of the outline that can touch the visible pixels: a
        // wide or heavy pen reaches beyond the curve.
        const Stamp stamp = penStamp(state().pen.width >= 2);
        // The stamp's side in logical pixels, rounded up: side 4 at scale 2 gives 2, side 3 gives
        // 2 as well.
        const int beyond = (stamp.side + scale_ - 1) / scale_;
        const SurfaceRect reach{view.left - beyond, view.top - beyond, view.right + beyond, view.bottom + beyond};
        // The last column and row are passed, not the rectangle's exclusive edges.
        const ClippedOutline outline = clippedEllipseOutline(r.left, r.top, r.right - 1, r.bottom - 1, reach);
        std::vector<SurfacePoint> points;
        std::vector<long long> places;
        points.reserve(outline.points.size());
        places.reserve(outline.points.size());
        for (const OutlinePoint& p : outline.points) {
            points.push_back(p.at);
            // The point's own index is kept, since its position in this shortened list would shift
            // the dots.
            places.push_back(p.index);
        }
        strokePixels(points, &places);
        return;
    }

    const std::vector<SurfacePoint> outline = ellipseOutline(r.left, r.top, r.right - 1, r.bottom - 1);
    std::map<int, std::vector<int>> rows;
    for (SurfacePoint p : outline) rows[p.y].push_back(p.x);
    for (auto& [y, xs] : rows) {
        if (y < view.top || y >= view.bottom) continue;
        std::sort(xs.begin(), xs.end());
        // The gaps between the outline's pixels on the row, within the view.
        const RowBrush brush = rowBrush(y);
        // Neighbouring or repeated outline pixels give an empty span, which paintDeviceRun drops.
        // Outline pixels at 2, 3, 9 and 10 fill columns 4 to 8.
        for (std::size_t i = 1; i < xs.size(); ++i)
            paintRowSpan(y, std::max(xs[i - 1] + 1, view.left), std::min(xs[i], view.right), brush);
    }
    strokePixels(outline);
}

// Finds the connected area around a point, stopping at the border colour and the edge of the view.
// The mask has one byte for each device pixel of the whole image; it stays empty when the start is
// out of view or on the border. Neighbours are looked for sideways, above and below but not
// diagonally, so a diagonal border one pixel thick holds.
RasterSurface::FillRegion RasterSurface::fillRegion(int x, int y, Rgb border) const
{
    FillRegion region;
    const SurfaceRect view = deviceVisible();
    x *= scale_;
    y *= scale_;
    const QRgb borderColour = toQRgb(border) & 0x00FFFFFF;
    auto onBorder = [&](int px, int py) {
        return (reinterpret_cast<const QRgb*>(image_.constScanLine(py))[px] & 0x00FFFFFF) == borderColour;
    };
    if (!view.contains(x, y) || onBorder(x, y)) return region;

    const int w = image_.width();
    region.mask.assign(static_cast<std::size_t>(w) * image_.height(), 0);
    SurfaceRect bounds{x, y, x + 1, y + 1};

    // Scanline fill: each seed grows to its whole run, whose neighbours
    // above and below seed the next runs.
    std::vector<SurfacePoint> seeds{{x, y}};
    // The seeds wait in a vector instead of in recursive calls, so a large area does not use up
    // the call stack.
    while (!seeds.empty()) {
        const SurfacePoint seed = seeds.back();
        seeds.pop_back();
        std::uint8_t* mask = region.mask.data() + static_cast<std::size_t>(seed.y) * w;
        const QRgb* pixels = reinterpret_cast<const QRgb*>(image_.constScanLine(seed.y));
        auto open = [&](int px) { return !mask[px] && (pixels[px] & 0x00FFFFFF) != borderColour; };
        // Another run may have covered this seed since it was pushed.
        if (!open(seed.x)) continue;
        int left = seed.x;
        while (left > view.left && open(left - 1)) --left;
        int right = seed.x;
        while (right + 1 < view.right && open(right + 1)) ++right;
        std::fill(mask + left, mask + right + 1, std::uint8_t{1});
        bounds = {std::min(bounds.left, left), std::min(bounds.top, seed.y),
                  std::max(bounds.right, right + 1), std::max(bounds.bottom, seed.y + 1)};
        for (int ny : {seed.y - 1, seed.y + 1}) {
            if (ny < view.top || ny >= view.bottom) continue;
            const std::uint8_t* nextMask = region.mask.data() + static_cast<std::size_t>(ny) * w;
            const QRgb* next = reinterpret_cast<const QRgb*>(image_.constScanLine(ny));
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool o = !nextMask[px] && (next[px] & 0x00FFFFFF) != borderColour;
                // One seed is enough for a stretch of open pixels, as it grows to the full run
                // later, beyond left and right if need be.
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
    // The region is settled before painting begins: the brush may use the border colour, and
    // painting during the search would then change where it stops.
    const FillRegion region = fillRegion(x, y, border);
    if (region.mask.empty()) return;
    const std::size_t w = static_cast<std::size_t>(image_.width());
    // The region's runs, row by row.
    for (int py = region.bounds.top; py < region.bounds.bottom; ++py) {
        const std::uint8_t* mask = region.mask.data() + static_cast<std::size_t>(py) * w;
        // The region is in device rows while the hatch goes by logical rows, hence the division.
        const RowBrush brush = rowBrush(py / scale_);
        for (int px = region.bounds.left; px < region.bounds.right;) {
            if (!mask[px]) {
                ++px;
                continue;
            }
            const int from = px;
            while (px < region.bounds.right && mask[px]) ++px;
            paintDeviceRun(py, from, px, brush);
        }
    }
}

// Fills vertical runs one logical pixel wide, cut to the view. The hatch is worked out for each
// column, as its phase moves with x.
void RasterSurface::fillColumnRuns(std::span<const ColumnRun> runs)
{
    const DrawingState& s = state();
    if (s.brush.style == BrushStyle::Hollow) return;
    const SurfaceRect v = visibleArea(*this);
    const QRgb line = toQRgb(s.brush.colour);
    const bool hatched = s.brush.style != BrushStyle::Solid;
    // Between the hatch's lines: the background colour when opaque.
    const bool opaque = hatched && s.backgroundMode == BackgroundMode::Opaque;
    const QRgb between = toQRgb(s.backgroundColour);
    for (const ColumnRun& run : runs) {
        if (run.x < v.left || run.x >= v.right) continue;
        const int top = std::max(run.top, v.top);
        const int bottom = std::min(run.bottom, v.bottom);
        if (top >= bottom) continue;
        if (!hatched) {
            for (int y = top; y < bottom; ++y) paintBlock(run.x, y, line, s.lineMode);
            continue;
        }
        const HatchRuns hatch = hatchDownColumn(s.brush.style, s.brushOrigin, run.x, s.lineWeight);
        if (opaque) {
            // Choosing between the two colours touches each pixel of the run once, which
            // exclusive-or needs.
            for (int y = top; y < bottom; ++y) paintBlock(run.x, y, hatch.covers(y) ? line : between, s.lineMode);
            continue;
        }
        // Starts at the hatch line that holds top or lies before it. With phase 13, width 2,
        // period 16 and top 14, the first line paints row 14 alone and the next paints rows 29 and
        // 30.
        for (int start = hatch.runStartingBy(top); start < bottom; start += hatch.period)
            for (int y = std::max(start, top); y < std::min(start + hatch.width, bottom); ++y)
                paintBlock(run.x, y, line, s.lineMode);
    }
}

TextMetrics RasterSurface::textMetrics()
{
    // Measured against the image that drawTextLine paints on, so that measured and drawn sizes
    // agree.
    const QFontMetrics metrics(qtFont(state().font), &image_);
    return {metrics.height(), metrics.averageCharWidth()};
}

int RasterSurface::textWidth(std::string_view text)
{
    const QFontMetrics metrics(qtFont(state().font), &image_);
    // Measures the text as shownText returns it, which is also what drawTextLine draws.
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
    // The painter lives for this call alone, so it has ended before other methods write to the
    // pixels directly.
    QPainter painter(&image_);
    // Without smoothing, the edges of the letters take no mixed colours.
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Logical coordinates, unlike the fills: the device pixel ratio does the scaling.
    painter.setClipRect(QRect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top));
    painter.setFont(font);
    const QFontMetrics metrics(font, &image_);
    if (state().backgroundMode == BackgroundMode::Opaque)
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(shown), metrics.height()),
                         QColor(toQRgb(state().backgroundColour)));
    painter.setPen(QColor(toQRgb(state().textColour)));
    // y is the top of the line, so the ascent is added to reach the baseline.
    painter.drawText(QPoint(x, y + metrics.ascent()), shown);
}

void RasterSurface::textOut(int x, int y, std::string_view text)
{
    drawTextLine(x, y, text, nullptr);
}

void RasterSurface::drawText(std::string_view text, SurfaceRect r, unsigned flags)
{
    // The rectangle places the lines and also clips them, on top of the clip in force.
    placeTextLines(text, r, flags, textMetrics().height, [this](std::string_view line) { return textWidth(line); },
                   [&](int x, int y, std::string_view line) { drawTextLine(x, y, line, &r); });
}

// Flips every colour bit, so a second call with the same clip restores the picture: 0x102030
// becomes 0xEFDFCF and back again.
void RasterSurface::invertRect(SurfaceRect r)
{
    const SurfaceRect a = intersectRects(visibleArea(*this), r);
    if (a.isEmpty()) return;
    for (int y = a.top * scale_; y < a.bottom * scale_; ++y)
        paintRun(deviceRow(y) + a.left * scale_, deviceRow(y) + a.right * scale_, 0x00FFFFFF, LineMode::Xor);
}

// Keeps to the clip but ignores brush and line mode.
void RasterSurface::whitenRect(SurfaceRect r)
{
    const SurfaceRect a = intersectRects(visibleArea(*this), r);
    if (a.isEmpty()) return;
    for (int y = a.top * scale_; y < a.bottom * scale_; ++y)
        std::fill(deviceRow(y) + a.left * scale_, deviceRow(y) + a.right * scale_, qRgb(255, 255, 255));
}

QByteArray pngBytes(const QImage& image)
{
    // The program's own pictures take the quick encoder; anything else that
    // a PNG could carry (a colour space, texts, alpha) takes Qt's.
    if (image.format() == QImage::Format_RGB32 && !image.colorSpace().isValid() && image.textKeys().isEmpty())
        return encodeRgb32Png(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // On failure an empty array is returned, not whatever had already been written to bytes.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return {};
    return bytes;
}

}  // namespace curvessa
