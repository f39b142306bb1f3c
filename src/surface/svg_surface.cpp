/*
 * Turns drawing calls into SVG elements, while a raster twin of the picture, the shadow, receives
 * the same drawings. Drawings are recorded with their state until something has to read pixels;
 * the shadow is then created, the recording replayed, and later drawings go to it directly. Flood
 * fills, inversions and XOR drawing take their shapes from the shadow's pixels and write them as
 * filled paths. Joined lines and same-coloured pixels are held back so that they become one path,
 * and must be flushed before another element is written or the clip changes. Text is measured on a
 * separate one-pixel raster, so that measuring does not force the shadow into being.
 */
#include "surface/svg_surface.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "surface/pixel_shapes.h"
#include "surface/surface_fonts.h"
#include "surface/text_placement.h"

namespace curvessa {
namespace {

using Attributes = std::vector<std::pair<QString, QString>>;

// Each pixel of an outline with its place along it, for the dotted pen.
std::vector<OutlinePoint> placedAlongOutline(const std::vector<SurfacePoint>& outline)
{
    std::vector<OutlinePoint> placed;
    placed.reserve(outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) placed.push_back({outline[i], static_cast<long long>(i)});
    return placed;
}

void emptyElement(QXmlStreamWriter& xml, const QString& name, const Attributes& attributes)
{
    xml.writeEmptyElement(name);
    for (const auto& [key, value] : attributes) xml.writeAttribute(key, value);
}

QString num(double value)
{
    return svgNumber(value);
}

// Right and bottom are exclusive, so plain differences give the size: {2, 3, 10, 8} becomes x 2, y
// 3, width 8, height 5.
Attributes rectGeometry(SurfaceRect r)
{
    return {{QStringLiteral("x"), num(r.left)},
            {QStringLiteral("y"), num(r.top)},
            {QStringLiteral("width"), num(r.right - r.left)},
            {QStringLiteral("height"), num(r.bottom - r.top)}};
}

// Joins two attribute lists in order without looking for repeated names. The lists must not share
// a key, since an XML element may not carry the same attribute twice.
Attributes operator+(Attributes a, const Attributes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A width-1 pen runs through pixel centres; a wide pen covers the pixel and
// the ones left of and above it, so it runs along their common corner.
double penOffset(int width)
{
    return width >= 2 ? 0.0 : 0.5;
}

// The step from a towards b that moves one pixel along the line's longer axis.
std::pair<double, double> unitStep(SurfacePoint a, SurfacePoint b)
{
    // The two points must differ, or major is zero and the division has no meaning; drawLine turns
    // such lines away before they reach a stroke. From (0,0) to (10,5) the step is (1, 0.5).
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double major = std::max(std::abs(dx), std::abs(dy));
    return {dx / major, dy / major};
}

// The path of a pen of width w through the pixels' centres (for a wide pen,
// the corners its pixels share). It starts at the first pixel's near edge
// and stops at the last pixel's near edge, since the last point itself is
// left out.
QString strokePath(const std::vector<SurfacePoint>& p, int w)
{
    // For (0,0) to (10,0) a pen of width 1 gives x from 0 to 10 at y 0.5, which covers pixels 0 to
    // 9 and leaves out pixel 10. With width 2 it gives x from -1 to 10 at y 0, covering columns -1
    // to 9 of rows -1 and 0.
    const double o = penOffset(w);
    const auto [sx, sy] = unitStep(p[0], p[1]);
    const auto [ex, ey] = unitStep(p[p.size() - 2], p.back());
    QString d = QStringLiteral("M%1 %2").arg(num(p[0].x + o - sx * w / 2.0), num(p[0].y + o - sy * w / 2.0));
    // The first and last points are moved along their segments, so this loop adds just the points
    // between them. It does nothing for a single line.
    for (std::size_t i = 1; i + 1 < p.size(); ++i)
        d += QStringLiteral("L%1 %2").arg(num(p[i].x + o), num(p[i].y + o));
    d += QStringLiteral("L%1 %2").arg(num(p.back().x + o + ex * (w / 2.0 - 1)),
                                      num(p.back().y + o + ey * (w / 2.0 - 1)));
    return d;
}

// The state a raster needs to draw as this surface draws. The shadow's hatch
// stays anchored at the origin, where the pattern of the document is.
void applyState(RasterSurface& raster, const DrawingState& s)
{
    // What is set here must match what drawsAlike compares. A field applied but not compared would
    // let toShadow reuse an older recorded state, and the replay would then draw with the wrong
    // value.
    raster.setPen(s.pen);
    raster.setBrush(s.brush);
    raster.setFont(s.font);
    raster.setBackgroundMode(s.backgroundMode);
    raster.setBackgroundColour(s.backgroundColour);
    raster.setTextColour(s.textColour);
    raster.setLineMode(s.lineMode);
    raster.setClip(s.clip);
}

// Decides whether a recorded drawing can share the previous recorded state. It compares the fields
// that applyState hands to a raster.
bool drawsAlike(const DrawingState& a, const DrawingState& b)
{
    return a.pen == b.pen && a.brush == b.brush && a.font == b.font && a.backgroundMode == b.backgroundMode &&
           a.backgroundColour == b.backgroundColour && a.textColour == b.textColour && a.lineMode == b.lineMode &&
           a.clip == b.clip;
}

// Merges several lambdas into one callable for std::visit, which picks the lambda by the type held
// in the variant.
template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// Characters XML 1.0 cannot carry become the replacement character.
QString xmlText(const QString& text)
{
    QString safe = text;
    for (QChar& c : safe) {
        const char16_t u = c.unicode();
        // Tab is the one character below 0x20 that is kept. A line feed or carriage return is
        // replaced as well, so one text element holds one line.
        if ((u < 0x20 && u != '\t') || u == 0xFFFE || u == 0xFFFF) c = QChar(0xFFFD);
    }
    return safe;
}

}  // namespace

// Sizes below one are raised to one. The document is built from the clamped members, so width_ and
// height_ have to be declared before document_ in the class.
SvgSurface::SvgSurface(int width, int height, const QString& title)
    : width_(std::max(1, width)), height_(std::max(1, height)), measure_(1, 1), document_(width_, height_, title)
{
    // The picture starts white, as the raster does.
    emptyElement(document_.xml(), QStringLiteral("rect"),
                 rectGeometry({0, 0, width_, height_}) +
                     Attributes{{QStringLiteral("fill"), colourName(kWhite)}});
}

QByteArray SvgSurface::finish()
{
    // A held stroke or pixel group has to reach the document before it closes. On a later call the
    // document is already finished and nothing may be written to it.
    if (!document_.finished()) flushPending();
    return document_.finish();
}

// Comes first in the drawing and measuring methods. It brings the measuring raster up to the
// current state and reports whether the document still takes elements; drawing methods return at
// once on false, so neither the document nor the shadow changes after finish.
bool SvgSurface::prepare()
{
    applyState(measure_, state());
    return !document_.finished();
}

void SvgSurface::drawOnShadow(RasterSurface& raster, const ShadowDrawing& drawing)
{
    // The caller applies the drawing state first; this replays the geometry alone. A new kind of
    // ShadowDrawing needs its own lambda here, or the visit does not compile.
    std::visit(Overloaded{[&](const ShadowLine& d) {
                              raster.moveTo(d.a.x, d.a.y);
                              raster.lineTo(d.b.x, d.b.y);
                          },
                          [&](const ShadowPixel& d) { raster.setPixel(d.at.x, d.at.y, d.colour); },
                          [&](const ShadowRectangle& d) { raster.rectangle(d.r); },
                          [&](const ShadowEllipse& d) { raster.ellipse(d.r); },
                          [&](const ShadowRuns& d) { raster.fillColumnRuns(d.runs); },
                          [&](const ShadowTextOut& d) { raster.textOut(d.at.x, d.at.y, d.text); },
                          [&](const ShadowDrawText& d) { raster.drawText(d.text, d.r, d.flags); },
                          [&](const ShadowWhiten& d) { raster.whitenRect(d.r); }},
               drawing);
}

// Keeps the shadow in step with the document. With a shadow present the drawing is made at once;
// otherwise it is stored with the index of its state. Three lines drawn with one unchanged pen
// store three drawings and a single state.
void SvgSurface::toShadow(ShadowDrawing drawing)
{
    if (shadow_) {
        applyState(*shadow_, state());
        drawOnShadow(*shadow_, drawing);
        return;
    }
    if (recordedStates_.empty() || !drawsAlike(recordedStates_.back(), state())) recordedStates_.push_back(state());
    // The state is kept as an index, not a pointer, because recordedStates_ may move its contents
    // when it grows.
    recorded_.push_back({std::move(drawing), recordedStates_.size() - 1});
}

// Creates the shadow on first need and replays the recording in its original order, each drawing
// under the state it was made with. The raster is left in the last replayed state, so callers that
// draw on it must call applyState first.
RasterSurface& SvgSurface::shadow() const
{
    if (shadow_) return *shadow_;
    shadow_.emplace(width_, height_);
    for (const Recorded& r : recorded_) {
        applyState(*shadow_, recordedStates_[r.state]);
        drawOnShadow(*shadow_, r.drawing);
    }
    // The recording is dropped once replayed; from here on toShadow finds shadow_ set and draws
    // directly.
    recorded_ = {};
    recordedStates_ = {};
    return *shadow_;
}

void SvgSurface::beginElement(std::optional<SurfaceRect> clip)
{
    // The flush comes before the new clip is set, because writing a held stroke or pixel group
    // switches the document to the clip that was in force when it was drawn.
    flushPending();
    document_.setClip(clip);
}

// Writes out what is being held. At most one of stroke_ and pixels_ is set, since starting either
// flushes the other, so their order here cannot disturb the drawing order. It sets the clip itself
// because beginElement would call back into this method.
void SvgSurface::flushPending()
{
    if (stroke_) {
        const PendingStroke stroke = std::move(*stroke_);
        stroke_.reset();
        document_.setClip(stroke.clip);
        writeStroke(stroke);
    }
    if (pixels_) {
        const PendingPixels pixels = std::move(*pixels_);
        pixels_.reset();
        document_.setClip(pixels.clip);
        writePixels(pixels);
    }
}

// --- Lines and pixels ---------------------------------------------------

void SvgSurface::drawLine(SurfacePoint a, SurfacePoint b)
{
    if (!prepare()) return;
    // An XOR result depends on the pixels beneath it, so it is read off the shadow. The area
    // reaches one pixel left of and above the line for a wide pen, and its exclusive right and
    // bottom edges take in the end points.
    if (state().lineMode == LineMode::Xor) {
        drawChanges({std::min(a.x, b.x) - 1, std::min(a.y, b.y) - 1, std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1},
                    [&](RasterSurface& raster) {
                        raster.moveTo(a.x, a.y);
                        raster.lineTo(b.x, b.y);
                    });
        return;
    }
    toShadow(ShadowLine{a, b});
    const Pen& pen = state().pen;
    // These lines leave nothing in the document, yet the shadow has already received them.
    // Dropping a == b here also keeps zero-length segments out of strokes, which strokePath relies
    // on.
    if (a == b || pen.style == PenStyle::None || visibleArea(*this).isEmpty()) return;

    // A dotted line keeps its own rhythm, and its opaque gaps take the
    // background colour in force now: it is written at once.
    if (pen.style == PenStyle::Dotted && pen.width < 2) {
        beginElement(state().clip);
        writeDottedLine(a, b);
        return;
    }
    // A line that starts where the held stroke ends, with the same pen and clip, extends it: (0,0)
    // to (5,0) and then (5,0) to (5,5) becomes one path of three points. The pixel left out at the
    // end of the first line is covered by the second.
    if (stroke_ && stroke_->pen == pen && stroke_->clip == state().clip && stroke_->points.back() == a) {
        stroke_->points.push_back(b);
        return;
    }
    flushPending();
    stroke_ = PendingStroke{pen, state().clip, {a, b}};
}

void SvgSurface::writeStroke(const PendingStroke& stroke)
{
    // Any width from two upwards is drawn as two, matching the two cases of penOffset.
    const int w = stroke.pen.width >= 2 ? 2 : 1;
    Attributes attributes{{QStringLiteral("d"), strokePath(stroke.points, w)},
                          {QStringLiteral("fill"), QStringLiteral("none")},
                          {QStringLiteral("stroke"), colourName(stroke.pen.colour)}};
    if (w == 2) attributes.push_back({QStringLiteral("stroke-width"), QStringLiteral("2")});
    // Sharp turns of a curve would grow mitre spikes.
    if (stroke.points.size() > 2) attributes.push_back({QStringLiteral("stroke-linejoin"), QStringLiteral("round")});
    emptyElement(document_.xml(), QStringLiteral("path"), attributes);
}

void SvgSurface::writeDottedLine(SurfacePoint a, SurfacePoint b)
{
    // One pixel on, one off: a dash is as long as one step along the line.
    // Across its longer axis the line is one pixel thick, so that each step
    // covers one pixel centre, as the raster's line does.
    const double dash = std::hypot(b.x - a.x, b.y - a.y) / std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    // From (0,0) to (10,10) the dash is about 1.414 long and the stroke about 0.707 wide. A
    // horizontal or vertical line has a dash of exactly 1 and keeps SVG's default width of 1.
    Attributes attributes{{QStringLiteral("d"), strokePath({a, b}, 1)}, {QStringLiteral("fill"), QStringLiteral("none")}};
    if (dash > 1.0) attributes.push_back({QStringLiteral("stroke-width"), num(1.0 / dash)});
    // The background goes down first as an unbroken line, and the pen's dashes over it leave it
    // showing in the gaps.
    if (state().backgroundMode == BackgroundMode::Opaque)
        emptyElement(document_.xml(), QStringLiteral("path"),
                     attributes + Attributes{{QStringLiteral("stroke"), colourName(state().backgroundColour)}});
    emptyElement(document_.xml(), QStringLiteral("path"),
                 attributes + Attributes{{QStringLiteral("stroke"), colourName(state().pen.colour)},
                                         {QStringLiteral("stroke-dasharray"), num(dash) + QLatin1Char(' ') + num(dash)}});
}

// Neighbouring calls with the same colour and clip gather in pixels_ and are later written as one
// path. A change of either, or any other element, ends the group.
void SvgSurface::setPixel(int x, int y, Rgb colour)
{
    if (!prepare()) return;
    toShadow(ShadowPixel{{x, y}, colour});
    if (!visibleArea(*this).contains(x, y)) return;
    if (pixels_ && pixels_->colour == colour && pixels_->clip == state().clip) {
        pixels_->points.push_back({x, y});
        return;
    }
    flushPending();
    pixels_ = PendingPixels{colour, state().clip, {{x, y}}};
}

void SvgSurface::writePixels(const PendingPixels& pixels)
{
    if (pixels.points.empty()) return;
    // Sorting by row and then column lets touching pixels merge into runs whose x1 is exclusive.
    // In one row, x values 4, 3, 4 and 6 become the runs 3 to 5 and 6 to 7. Duplicates must go
    // first, or a repeated pixel would fail the x1 test and start a run of its own. Reordering is
    // harmless because the group has one colour.
    std::vector<SurfacePoint> points = pixels.points;
    std::sort(points.begin(), points.end(),
              [](SurfacePoint a, SurfacePoint b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    std::vector<PixelRun> runs;
    for (SurfacePoint p : points) {
        if (!runs.empty() && runs.back().y == p.y && runs.back().x1 == p.x)
            ++runs.back().x1;
        else
            runs.push_back({p.y, p.x, p.x + 1});
    }
    emptyElement(document_.xml(), QStringLiteral("path"),
                 {{QStringLiteral("d"), runsPath(runs)}, {QStringLiteral("fill"), colourName(pixels.colour)}});
}

// --- Shapes ---------------------------------------------------------------

void SvgSurface::writeBrushFill(const QString& element, const Attributes& geometry)
{
    // A hollow brush writes nothing. For a hatch over an opaque background the shape is written
    // twice, first in the background colour and then with the pattern, whose gaps let the first
    // show through.
    const Brush& brush = state().brush;
    if (brush.style == BrushStyle::Hollow) return;
    const Attributes noStroke{{QStringLiteral("stroke"), QStringLiteral("none")}};
    if (brush.style == BrushStyle::Solid) {
        emptyElement(document_.xml(), element,
                     geometry + noStroke + Attributes{{QStringLiteral("fill"), colourName(brush.colour)}});
        return;
    }
    if (state().backgroundMode == BackgroundMode::Opaque)
        emptyElement(document_.xml(), element,
                     geometry + noStroke + Attributes{{QStringLiteral("fill"), colourName(state().backgroundColour)}});
    const QString pattern = document_.hatchPattern(brush.style, brush.colour);
    emptyElement(document_.xml(), element,
                 geometry + noStroke + Attributes{{QStringLiteral("fill"), QStringLiteral("url(#%1)").arg(pattern)}});
}

void SvgSurface::writeOutline(const QString& element, const Attributes& geometry)
{
    const Pen& pen = state().pen;
    Attributes attributes = geometry + Attributes{{QStringLiteral("fill"), QStringLiteral("none")},
                                                  {QStringLiteral("stroke"), colourName(pen.colour)}};
    if (pen.width >= 2) attributes.push_back({QStringLiteral("stroke-width"), QStringLiteral("2")});
    emptyElement(document_.xml(), element, attributes);
}

void SvgSurface::rectangle(SurfaceRect r)
{
    if (!prepare()) return;
    if (state().lineMode == LineMode::Xor) {
        // The area begins one pixel further left and up because a wide pen also covers those
        // pixels; right and bottom are already exclusive.
        drawChanges({r.left - 1, r.top - 1, r.right, r.bottom}, [&](RasterSurface& raster) { raster.rectangle(r); });
        return;
    }
    toShadow(ShadowRectangle{r});
    if (r.isEmpty() || visibleArea(*this).isEmpty()) return;
    beginElement(state().clip);

    const bool outlined = state().pen.style != PenStyle::None;
    // Inside the outline, or the whole rectangle when there is none.
    const int inset = outlined ? 1 : 0;
    const SurfaceRect inside{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
    // An outlined rectangle two pixels wide or high has no inside, so just its border is written.
    if (!inside.isEmpty()) writeBrushFill(QStringLiteral("rect"), rectGeometry(inside));
    if (!outlined) return;

    if (state().pen.style == PenStyle::Dotted && state().pen.width < 2) {
        writeDottedOutline(placedAlongOutline(rectangleBorderPixels(r)));
        return;
    }
    // The border through the centres of its pixels, clockwise from the
    // upper-left corner.
    const double o = penOffset(state().pen.width);
    // The far edges are exclusive, hence the minus one. For {0, 0, 10, 10} and a thin pen the
    // border runs from 0.5 to 9.5, through the centres of pixels 0 and 9.
    const QString x0 = num(r.left + o), y0 = num(r.top + o);
    const QString x1 = num(r.right - 1 + o), y1 = num(r.bottom - 1 + o);
    writeOutline(QStringLiteral("path"), {{QStringLiteral("d"), QStringLiteral("M%1 %2H%3V%4H%1Z").arg(x0, y0, x1, y1)}});
}

void SvgSurface::ellipse(SurfaceRect r)
{
    if (!prepare()) return;
    if (state().lineMode == LineMode::Xor) {
        drawChanges({r.left - 1, r.top - 1, r.right, r.bottom}, [&](RasterSurface& raster) { raster.ellipse(r); });
        return;
    }
    toShadow(ShadowEllipse{r});
    const SurfaceRect view = visibleArea(*this);
    if (r.isEmpty() || intersectRects(view, r).isEmpty()) return;
    const bool hollow = state().brush.style == BrushStyle::Hollow;
    // When the visible area lies wholly within a hollow ellipse, no part of its outline shows and
    // no element is needed.
    if (hollow && ellipseEncloses(r, view)) return;
    beginElement(state().clip);

    const double o = penOffset(state().pen.width);
    // The radii reach between the centres of the outermost pixels. For {0, 0, 11, 11} and a thin
    // pen the radius is 5 and the centre 5.5, so the outline runs from 0.5 to 10.5.
    const double rx = 0.5 * (r.right - r.left - 1);
    const double ry = 0.5 * (r.bottom - r.top - 1);
    const Attributes centre{{QStringLiteral("cx"), num(r.left + rx + o)}, {QStringLiteral("cy"), num(r.top + ry + o)}};
    const bool circle = rx == ry;
    const QString element = circle ? QStringLiteral("circle") : QStringLiteral("ellipse");
    const Attributes geometry =
        circle ? centre + Attributes{{QStringLiteral("r"), num(rx)}}
               : centre + Attributes{{QStringLiteral("rx"), num(rx)}, {QStringLiteral("ry"), num(ry)}};
    writeBrushFill(element, geometry);
    if (state().pen.style == PenStyle::None) return;
    if (state().pen.style == PenStyle::Dotted && state().pen.width < 2) {
        writeDottedOutline(clippedEllipseOutline(r.left, r.top, r.right - 1, r.bottom - 1, view).points);
        return;
    }
    writeOutline(element, geometry);
}

void SvgSurface::writeDottedOutline(const std::vector<OutlinePoint>& outline)
{
    // A dash pattern cannot follow the pixel steps of a curve, so the dots
    // are written as the pixels themselves: every other one along the whole
    // outline, from the first.
    const SurfaceRect view = visibleArea(*this);
    std::vector<SurfacePoint> dots[2];
    // The parity comes from the place along the outline, not from a count of visible pixels, so
    // clipping part of it away does not shift the dots. Even places take the pen colour, odd ones
    // the background when it is opaque.
    for (const OutlinePoint& p : outline)
        if (view.contains(p.at.x, p.at.y)) dots[p.index % 2].push_back(p.at);
    if (state().backgroundMode == BackgroundMode::Opaque)
        writePixels({state().backgroundColour, state().clip, std::move(dots[1])});
    writePixels({state().pen.colour, state().clip, std::move(dots[0])});
}

bool SvgSurface::writeRegionGround(const QString& path)
{
    // Paints the region's solid colour, or the opaque background beneath a hatch, and returns true
    // when the caller still has to add the hatch. Callers must have dealt with a hollow brush
    // already, as it would be treated like a hatch here.
    const Brush& brush = state().brush;
    const bool solid = brush.style == BrushStyle::Solid;
    if (solid || state().backgroundMode == BackgroundMode::Opaque)
        emptyElement(document_.xml(), QStringLiteral("path"),
                     {{QStringLiteral("d"), path},
                      {QStringLiteral("fill"), colourName(solid ? brush.colour : state().backgroundColour)}});
    return !solid;
}

void SvgSurface::floodFill(int x, int y, Rgb border)
{
    if (!prepare()) return;
    if (state().lineMode == LineMode::Xor) {
        drawChanges(visibleArea(*this), [&](RasterSurface& raster) { raster.floodFill(x, y, border); });
        return;
    }
    // The region depends on the pixels drawn so far, so this needs the shadow itself and does not
    // go through toShadow. The region has to be taken before the raster is filled, since the fill
    // changes the pixels it is found from.
    RasterSurface& raster = shadow();
    applyState(raster, state());
    const RasterSurface::FillRegion region = raster.fillRegion(x, y, border);
    if (region.mask.empty()) return;
    raster.floodFill(x, y, border);
    const Brush& brush = state().brush;
    if (brush.style == BrushStyle::Hollow) return;
    beginElement(state().clip);

    const std::size_t w = static_cast<std::size_t>(width());
    // The mask covers the whole picture, row by row, and is indexed by picture coordinates even
    // though just the region's bounds are scanned. With a width of 100, pixel (7, 2) is entry 207.
    const QString path = runsPath(runsWhere(
        region.bounds, [&](int px, int py) { return region.mask[static_cast<std::size_t>(py) * w + px] != 0; }));
    if (!writeRegionGround(path)) return;
    // The hatch, anchored at the origin, seen through the region.
    const QString pattern = document_.hatchPattern(brush.style, brush.colour);
    const QString region_clip = document_.pathClip(path);
    emptyElement(document_.xml(), QStringLiteral("rect"),
                 rectGeometry(region.bounds) +
                     Attributes{{QStringLiteral("fill"), QStringLiteral("url(#%1)").arg(pattern)},
                                {QStringLiteral("clip-path"), QStringLiteral("url(#%1)").arg(region_clip)}});
}

void SvgSurface::fillColumnRuns(std::span<const ColumnRun> runs)
{
    if (!prepare()) return;
    if (state().lineMode == LineMode::Xor) {
        drawChanges(visibleArea(*this), [&](RasterSurface& raster) { raster.fillColumnRuns(runs); });
        return;
    }
    // The runs are copied because the span belongs to the caller, while a recorded drawing may be
    // replayed much later.
    toShadow(ShadowRuns{{runs.begin(), runs.end()}});
    const Brush& brush = state().brush;
    if (brush.style == BrushStyle::Hollow) return;
    const SurfaceRect v = visibleArea(*this);
    std::vector<ColumnRun> shown;
    for (const ColumnRun& run : runs) {
        // Runs are cut to the visible area, bottom exclusive: a run from -3 to 20 in a view from 0
        // to 10 becomes 0 to 10. Runs outside the view, or empty after the cut, are left out.
        const ColumnRun cut{run.x, std::max(run.top, v.top), std::min(run.bottom, v.bottom)};
        if (v.left <= cut.x && cut.x < v.right && cut.top < cut.bottom) shown.push_back(cut);
    }
    if (shown.empty()) return;
    beginElement(state().clip);
    const QString path = columnRunsPath(shown);
    if (!writeRegionGround(path)) return;
    // The region filled with the hatch, anchored at the origin.
    const QString pattern = document_.hatchPattern(brush.style, brush.colour);
    emptyElement(document_.xml(), QStringLiteral("path"),
                 {{QStringLiteral("d"), path}, {QStringLiteral("fill"), QStringLiteral("url(#%1)").arg(pattern)}});
}

// --- Pixel changes --------------------------------------------------------

template <typename Draw>
void SvgSurface::drawChanges(SurfaceRect area, Draw draw)
{
    // Draws on the shadow and writes each pixel that changed as a filled run of its new colour.
    // The area passed in must cover all that the drawing can touch, or the shadow would change
    // where the document does not.
    RasterSurface& raster = shadow();
    applyState(raster, state());
    area = intersectRects(area, visibleArea(*this));
    if (area.isEmpty()) {
        // With nothing visible to compare, the drawing still goes to the raster so that it
        // receives every operation.
        draw(raster);
        return;
    }
    // A separate copy of the area is needed because the drawing alters the raster's own image. Its
    // pixels count from the area's corner, which is why the comparison below subtracts left and
    // top.
    const QImage before = raster.image().copy(area.left, area.top, area.right - area.left, area.bottom - area.top);
    draw(raster);
    const QImage& after = raster.image();
    // The changed pixels, by their new colour.
    std::map<QRgb, std::vector<PixelRun>> changed;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const QRgb now = after.pixel(x, y);
            if (now == before.pixel(x - area.left, y - area.top)) continue;
            std::vector<PixelRun>& runs = changed[now];
            if (!runs.empty() && runs.back().y == y && runs.back().x1 == x)
                ++runs.back().x1;
            else
                runs.push_back({y, x, x + 1});
        }
    // If nothing changed, a held stroke or pixel group stays open and can still grow.
    if (changed.empty()) return;
    beginElement(state().clip);
    for (const auto& [colour, runs] : changed) {
        const Rgb rgb{static_cast<std::uint8_t>(qRed(colour)), static_cast<std::uint8_t>(qGreen(colour)),
                      static_cast<std::uint8_t>(qBlue(colour))};
        emptyElement(document_.xml(), QStringLiteral("path"),
                     {{QStringLiteral("d"), runsPath(runs)}, {QStringLiteral("fill"), colourName(rgb)}});
    }
}

void SvgSurface::invertRect(SurfaceRect r)
{
    if (!prepare()) return;
    // Inversion depends on what lies beneath it, so it is written as changed pixels in any line
    // mode.
    drawChanges(r, [&](RasterSurface& raster) { raster.invertRect(r); });
}

void SvgSurface::whitenRect(SurfaceRect r)
{
    if (!prepare()) return;
    toShadow(ShadowWhiten{r});
    const SurfaceRect area = intersectRects(r, visibleArea(*this));
    if (area.isEmpty()) return;
    beginElement(state().clip);
    emptyElement(document_.xml(), QStringLiteral("rect"),
                 rectGeometry(area) + Attributes{{QStringLiteral("fill"), colourName(kWhite)}});
}

// --- Text -----------------------------------------------------------------

TextMetrics SvgSurface::textMetrics()
{
    // The result of prepare is ignored on purpose: it sets the font on the measuring raster even
    // after the document is finished, so measuring goes on working.
    prepare();
    return measure_.textMetrics();
}

int SvgSurface::textWidth(std::string_view text)
{
    prepare();
    return measure_.textWidth(text);
}

void SvgSurface::textLine(int x, int y, std::string_view text, SurfaceRect clip)
{
    if (text.empty() || clip.isEmpty()) return;
    const QFont font = qtFont(state().font);
    // Measuring against the raster's image ties the metrics to the same paint device that
    // textMetrics and textWidth use.
    const QFontMetrics metrics(font, &measure_.image());
    const QString shown = QString::fromStdString(shownText(text, state().font.face));
    // A clip that is the whole picture needs no group of its own.
    beginElement(clip == SurfaceRect{0, 0, width(), height()} ? std::nullopt : std::optional(clip));
    if (state().backgroundMode == BackgroundMode::Opaque)
        emptyElement(document_.xml(), QStringLiteral("rect"),
                     rectGeometry({x, y, x + metrics.horizontalAdvance(shown), y + metrics.height()}) +
                         Attributes{{QStringLiteral("fill"), colourName(state().backgroundColour)}});
    QXmlStreamWriter& xml = document_.xml();
    xml.writeStartElement(QStringLiteral("text"));
    xml.writeAttribute(QStringLiteral("x"), num(x));
    // The caller's y is the top of the line, while SVG places text by its baseline, so the ascent
    // is added: a top of 10 with an ascent of 12 gives 22.
    xml.writeAttribute(QStringLiteral("y"), num(y + metrics.ascent()));
    xml.writeAttribute(QStringLiteral("font-family"), font.family() + QStringLiteral(", ") +
                                                          (state().font.face == FontFace::Fixed
                                                               ? QStringLiteral("monospace")
                                                               : QStringLiteral("sans-serif")));
    xml.writeAttribute(QStringLiteral("font-size"), num(font.pixelSize()));
    xml.writeAttribute(QStringLiteral("fill"), colourName(state().textColour));
    // Without this, runs of spaces would be collapsed and the text would come out narrower than it
    // was measured.
    xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    xml.writeCharacters(xmlText(shown));
    xml.writeEndElement();
}

void SvgSurface::textOut(int x, int y, std::string_view text)
{
    if (!prepare()) return;
    toShadow(ShadowTextOut{{x, y}, std::string(text)});
    // The text goes to the shadow as one drawing and to the document as one element, cut to the
    // visible area.
    textLine(x, y, text, visibleArea(*this));
}

void SvgSurface::drawText(std::string_view text, SurfaceRect r, unsigned flags)
{
    if (!prepare()) return;
    toShadow(ShadowDrawText{std::string(text), r, flags});
    // The same placement as the shadow's, clipped to the rectangle too.
    const SurfaceRect clip = intersectRects(visibleArea(*this), r);
    // The line height and widths come from the measuring raster, which prepare has just given the
    // current font. Each placed line becomes its own text element through textLine, while the
    // shadow received the whole text in one call.
    placeTextLines(text, r, flags, measure_.textMetrics().height,
                   [this](std::string_view line) { return measure_.textWidth(line); },
                   [&](int x, int y, std::string_view line) { textLine(x, y, line, clip); });
}

}  // namespace curvessa
