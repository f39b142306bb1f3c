/*
 * Turns the range and pixel area held in gridView into the paper under the graphs. Step functions
 * choose a spacing, the spacing becomes an AxisWalk, and walkAxis feeds world values to callbacks
 * that draw lines, dots or numbers through worldToPixel. The functions share graphPaper, so order
 * matters: the dot colour must be set before the grid is drawn, and a font must be selected and
 * measured before numbers are placed. Logarithmic axes also depend on the minimum and decade
 * counts already stored in gridView.
 */
#include "grid/graph_paper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "grid/colour_table.h"
#include "grid/graph_area_clip.h"
#include "grid/grid_view.h"
#include "grid/labels.h"
#include "grid/number_format.h"
#include "settings/settings.h"

namespace curvessa {

void resetGraphPaper(bool wideScreen)
{
    graphPaper = GraphPaperState{};
    graphPaper.wideScreen = wideScreen;
    graphPaper.unitSpacing = wideScreen ? 27 : 18;
}

namespace {

constexpr double kNormalStepLow = 0.005;
constexpr double kNormalStepHigh = 1000.0;
// Slightly above ten so that the tenth multiple survives small rounding errors: with step 1, the
// value 10 is still visited, while 11 exceeds 10.2 and is replaced by 20.
constexpr double kDecadeSubdivisionLimit = 10.2;
constexpr double kTan30 = 0.57735;
constexpr double kTan60 = 1.732;
constexpr double kThirtyDegrees = 0.5235987756;
constexpr double kRightAngle = 1.5707963268;
// About half of pi: a tick step of 1 becomes 1.5708, which drawXNumbers multiplies by kOneOverPi
// and shows as 0.5.
constexpr double kTrigLabelFactor = 1.5708;
constexpr double kOneOverPi = 0.3183098861827565;
constexpr double kNaturalBase = 2.718281828;
// A walk that would need more steps than this has a step too small for its
// range to be seen; it stops rather than spin.
constexpr int kMostSteps = 20000;

bool isLogY() { return (gridView.paperFlags & kLogPaper) != 0; }
bool isTrig() { return (gridView.paperFlags & kTrigPaper) != 0; }

int pixelColumn(double x) { return worldToPixel(x, gridView.bottom).x; }
int pixelRow(double y) { return worldToPixel(gridView.left, y).y; }

// The values along an axis at which lines, dots or numbers go.
struct AxisWalk {
    enum class Kind { Additive, Multiplicative, Decades };
    Kind kind = Kind::Additive;
    double start = 0.0;
    double step = 1.0;  // the addend, the factor, or p of the decade walk
    bool linear = true; // the axis is linear: its zero line is left to the axis
};

// Visits every value of the walk below end. The decade walk adds p, and
// after the tenth multiple of a power of ten goes on at twice the next one:
// 1, 2, ..., 9, 10, 20, 30, ...
template <class Visit>
void walkAxis(const AxisWalk& walk, double end, Visit&& visit)
{
    double value = walk.start;
    double step = walk.step;
    for (int n = 0; n < kMostSteps; ++n) {
        if (walk.kind == AxisWalk::Kind::Decades && kDecadeSubdivisionLimit * step < value) {
            step *= gridView.logBase;
            value = 2 * step;
        }
        if (!(value < end)) return;
        visit(value);
        const double next = walk.kind == AxisWalk::Kind::Multiplicative ? value * step : value + step;
        // Ends the walk when the step no longer moves it upward: a zero or negative addend, a
        // factor of 1 or less, or a step lost to rounding beside a large value.
        if (!(next > value)) return;
        value = next;
    }
}

double power(double base, double exponent) { return std::pow(base, exponent); }

// The grid's walk along a logarithmic axis.
AxisWalk logGridWalk(double step, double logMin, double decades, double lowEdge)
{
    const GridView& g = gridView;
    // A base-10 axis with step 0 or under two decades goes to the decade walk; the rest multiply
    // by logBase^step. That walk starts at or below the lower edge: with base 10, logMin 0.3 and
    // step 1 it starts at 10^0 = 1 and multiplies by 10.
    if ((step > 0 && decades >= 2) || g.logBase != 10.0)
        return {AxisWalk::Kind::Multiplicative, power(g.logBase, std::floor(logMin / step) * step),
                power(g.logBase, step), false};
    // Under one decade, step can be an exponent from logLabelStep rather than a distance. A y
    // range of 2 to 8 gives e = 0, p = 1 and start floor((1 + 2) / 1) = 3, so lines fall at 3 to
    // 7.
    const double e = decades < 1 ? step : std::floor(logMin);
    const double p = power(10.0, e);
    return {AxisWalk::Kind::Decades, std::floor((p + lowEdge) / p) * p, p, false};
}

AxisWalk gridWalkX(double linearStep)
{
    const GridView& g = gridView;
    if (xAxisLogarithmic()) return logGridWalk(logGridStep('x'), g.xLogMin, g.xDecades, g.left);
    return {AxisWalk::Kind::Additive, nextMultipleAbove(g.left, linearStep), linearStep, true};
}

AxisWalk gridWalkY(double xStep)
{
    const GridView& g = gridView;
    if (isLogY()) return logGridWalk(logGridStep('y'), g.yLogMin, g.yDecades, g.bottom);
    const double s = isSquare() ? xStep : gridStep('y');
    return {AxisWalk::Kind::Additive, nextMultipleAbove(g.bottom, s), s, true};
}

// The distance from the origin to the nearest point of the range.
double nearestDistance()
{
    const GridView& g = gridView;
    const double dx = g.left > 0 ? g.left : (g.right < 0 ? -g.right : 0.0);
    const double dy = g.bottom > 0 ? g.bottom : (g.top < 0 ? -g.top : 0.0);
    return std::hypot(dx, dy);
}

void drawPolarGrid()
{
    const GridView& g = gridView;
    const double s = tickStep('x');
    const double reach = std::max({g.right, -g.left, -g.bottom, g.top});
    PlotSurface& surface = currentSurface();
    // Circles well inside the nearest corner or edge never reach the range:
    // the walk starts a step before the first one that can.
    const double first = std::max(0.0, std::floor(nearestDistance() / s) - 1.0) * s;
    std::vector<double> radii;
    // walkAxis excludes its end, so one step is added to keep a circle that passes exactly through
    // the farthest edge.
    walkAxis({AxisWalk::Kind::Additive, first, s, true}, reach + s, [&](double r) { radii.push_back(r); });

    if (g.paperFlags & kGridlinesDetail) {
        for (double r : radii) {
            const PixelPoint a = worldToPixel(-r, r);
            const PixelPoint b = worldToPixel(r, -r);
            surface.ellipse({a.x, a.y, b.x, b.y});
        }
        // The axes are the rays at 0 and 90 degrees.
        const double R = reach;
        worldLine(R, kTan30 * R, -R, -kTan30 * R);
        worldLine(R, kTan60 * R, -R, -kTan60 * R);
        worldLine(-R, kTan30 * R, R, -kTan30 * R);
        worldLine(-R, kTan60 * R, R, -kTan60 * R);
    } else if (g.paperFlags & kDotsDetail) {
        for (double r : radii) {
            for (double a = kThirtyDegrees; a < kRightAngle; a += kThirtyDegrees) {
                const double c = r * std::cos(a);
                const double sn = r * std::sin(a);
                plusDot(c, sn);
                plusDot(-c, sn);
                plusDot(-c, -sn);
                plusDot(c, -sn);
            }
        }
    }
}

void drawRectangularGrid()
{
    const GridView& g = gridView;
    const double xStep = xAxisLogarithmic() ? 0.0 : gridStep('x');
    const AxisWalk xs = gridWalkX(xStep);
    const AxisWalk ys = gridWalkY(xStep);

    if (g.paperFlags & kGridlinesDetail) {
        walkAxis(xs, g.right, [&](double x) {
            // The zero test applies to linear axes alone: on a logarithmic axis a tiny value such
            // as 0.0001 is a real grid line, not the axis.
            if (!(xs.linear && isNearZero(x))) worldLine(x, g.bottom, x, g.top);
        });
        walkAxis(ys, g.top, [&](double y) {
            if (!(ys.linear && isNearZero(y))) worldLine(g.left, y, g.right, y);
        });
    } else if (g.paperFlags & kDotsDetail) {
        walkAxis(ys, g.top, [&](double y) {
            if (ys.linear && isNearZero(y)) return;
            walkAxis(xs, g.right, [&](double x) {
                if (!(xs.linear && isNearZero(x))) plusDot(x, y);
            });
        });
    }
}

// Edges and spans that are numbers: a walk over any other range would find
// nothing to draw, after a long search.
bool rangeIsFinite()
{
    const GridView& g = gridView;
    return std::isfinite(g.right - g.left) && std::isfinite(g.top - g.bottom);
}

void drawGrid()
{
    const std::uint8_t flags = gridView.paperFlags;
    if (!(flags & kPaperDrawn) || !(flags & (kGridlinesDetail | kDotsDetail)) || !rangeIsFinite()) return;
    ClipToGraphArea();
    if (flags & kPolarPaper)
        drawPolarGrid();
    else
        drawRectangularGrid();
    UnclipGraphArea();
}

void measureAxisFont()
{
    // Reads whatever font is selected now, so setFont must come first. The clamp keeps the results
    // inside std::int8_t, whose largest value is 127.
    const TextMetrics m = currentSurface().textMetrics();
    graphPaper.axisFontHeight = static_cast<std::int8_t>(std::clamp(m.height, 0, 127));
    graphPaper.axisCharWidth = static_cast<std::int8_t>(std::clamp(m.averageCharWidth, 0, 127));
}

std::uint8_t logNumberMode()
{
    // The base is compared exactly: it must have been set to this same ten-digit value, as
    // std::exp(1.0) would not match.
    return kNoZeroSnap | (gridView.logBase == kNaturalBase ? kPowersOfE : 0);
}

void drawXNumbers()
{
    const GridView& g = gridView;
    PlotSurface& surface = currentSurface();

    int row = g.areaBottom - 1;
    std::uint8_t place = kNumberCentred | kNumberAbove;
    // With the x axis in range the numbers hang below it, unless less than a font height remains:
    // with areaBottom 400 and height 16, row 384 still puts them below, 385 above. Otherwise they
    // stand just inside the bottom edge.
    if (g.bottom <= 0 && 0 <= g.top) {
        row = worldToPixel(0, 0).y;
        place = kNumberCentred | (row <= g.areaBottom - graphPaper.axisFontHeight ? 0 : kNumberAbove);
    }

    AxisWalk walk;
    std::uint8_t mode = 0;
    if (xAxisLogarithmic()) {
        const double s = logLabelStep('x');
        if ((s > 0 && g.xDecades >= 2) || g.logBase != 10.0) {
            walk = {AxisWalk::Kind::Multiplicative, power(g.logBase, std::floor(g.xLogMin / s) * s),
                    power(g.logBase, s), false};
        } else {
            // s is an exponent here, not a spacing: for x from 1 to 50 logLabelStep returns 1, so
            // p is 10, the start is floor(11 / 10) * 10 = 10, and 10, 20, 30 and 40 are numbered.
            const double p = power(10.0, s);
            walk = {AxisWalk::Kind::Decades, std::floor((p + g.left) / p) * p, p, false};
        }
        mode = logNumberMode();
    } else {
        const double s = tickStep('x') * (isTrig() ? kTrigLabelFactor : 1.0);
        walk = {AxisWalk::Kind::Additive, nextMultipleAbove(g.left, s), s, true};
        if (isTrig()) mode = kPiSuffix;
    }

    walkAxis(walk, g.right, [&](double x) {
        const int px = pixelColumn(x);
        const double shown = isTrig() ? x * kOneOverPi : x;
        drawAxisNumber(px, row, shown, place | mode, xDigits);
        if (!(walk.linear && isNearZero(x))) {
            surface.moveTo(px, row - 1);
            surface.lineTo(px, row + 3);
        }
    });
}

void drawYNumbers()
{
    const GridView& g = gridView;
    PlotSurface& surface = currentSurface();

    int col = g.areaLeft;
    std::uint8_t place = kNumberAbove;
    if (g.left <= 0 && 0 <= g.right) {
        const int x0 = worldToPixel(0, 0).x;
        col = x0 - 1;
        // Numbers go left of the y axis only when about four characters fit there: areaLeft 5 and
        // character width 8 need x0 to be at least 38. Otherwise they start to the right of it.
        if (g.areaLeft + 4 * graphPaper.axisCharWidth + 1 <= x0) place |= kNumberRightAligned;
    }

    AxisWalk walk;
    std::uint8_t mode = 0;
    if (isLogY()) {
        const double s = logLabelStep('y');
        if ((s > 0 && g.yDecades >= 2) || g.logBase != 10.0) {
            walk = {AxisWalk::Kind::Multiplicative,
                    power(g.logBase, (std::floor(g.yLogMin / s) + 1) * s), power(g.logBase, s), false};
        } else {
            const double p = power(10.0, s);
            // The extra 1 passes over the first multiple above the bottom edge: for y from 1 to
            // 50, p is 1 and the numbers start at 3, while the grid starts at 2.
            walk = {AxisWalk::Kind::Decades, (std::floor((p + g.bottom) / p) + 1) * p, p, false};
        }
        mode = logNumberMode();
    } else {
        // Square paper reuses the x tick step so both axes are numbered alike; trig paper keeps a
        // y step of its own, since its x numbers are spaced by multiples of half pi.
        const double s = (!isSquare() || isTrig()) ? tickStep('y') : tickStep('x');
        walk = {AxisWalk::Kind::Additive, nextMultipleAbove(g.bottom, s), s, true};
    }

    walkAxis(walk, g.top, [&](double y) {
        const int py = pixelRow(y);
        drawAxisNumber(col, py, y, place | mode, yDigits);
        if (!(walk.linear && isNearZero(y))) {
            surface.moveTo(col - 1, py);
            surface.lineTo(col + 4, py);
        }
    });
}

// The raw step rounded to 1, 2 or 5 times a power of ten.
double roundedStep(double raw)
{
    // An infinite or negative raw step would keep the loops below running forever, so unusable
    // input yields 1.
    if (!(raw > 0) || !std::isfinite(raw)) return 1.0;
    double p = 1.0;
    while (p * 10.0 <= raw) p *= 10.0;
    while (p > raw) p *= 0.1;
    // p is now the largest power of ten not above raw. In this middle range 34 becomes 20, 36
    // becomes 50 and 80 becomes 100.
    if (kNormalStepLow < raw && raw < kNormalStepHigh) {
        if (raw >= 7.5 * p) return 10 * p;
        if (raw >= 3.5 * p) return 5 * p;
        if (raw >= 1.5 * p) return 2 * p;
        return p;
    }
    if (raw > 5 * p) return 10 * p;
    if (raw > 2.7 * p) return 5 * p;
    if (raw > 1.1 * p) return 2 * p;
    return p;
}

// A graph area too narrow for one tick interval still gets one.
int budget() { return std::max<int>(gridView.tickBudget, 1); }
double aspect() { return gridView.deviceAspect > 0 ? gridView.deviceAspect : 1.0; }

}  // namespace

SurfaceFont trigAxisFont()
{
    if (graphPaper.symbolFont.height > 0) return graphPaper.symbolFont;
    return graphPaper.wideScreen ? SurfaceFont{FontFace::Symbol, 18, 10} : SurfaceFont{FontFace::Symbol, 13, 7};
}

double tickStep(char axis)
{
    const GridView& g = gridView;
    if (axis == 'x') return roundedStep((g.right - g.left) / budget());
    return roundedStep((g.top - g.bottom) / (budget() * g.squareRatio / aspect()));
}

double gridStep(char axis)
{
    const GridView& g = gridView;
    double s = tickStep(axis);
    double a = 0;
    double b = 0;
    if (axis == 'x') {
        a = (g.areaRight - g.areaLeft) * s / (g.right - g.left);
        b = 2.0 * graphPaper.unitSpacing;
    } else {
        a = (g.areaBottom - g.areaTop) * s / (g.top - g.bottom);
        b = 2.0 * graphPaper.unitSpacing * aspect();
    }
    if (!std::isfinite(a) || !(b > 0)) return s;
    // a is the pixel size of one step. Halving keeps grid lines on the tick values: step 5 at 150
    // pixels with a limit of 54 goes to 75, then 37.5, giving 1.25.
    while (a > b) {
        s /= 2;
        a /= 2;
    }
    return s;
}

// The result has two meanings. Usually it is a spacing in decades, but on a base-10 axis of at
// most two decades with room enough it is the exponent of the power of ten whose multiples are
// numbered, which may be 0 or negative.
double logLabelStep(char axis)
{
    const GridView& g = gridView;
    if (axis == 'x') {
        const double raw = g.xDecades / budget();
        if (raw >= 1) return std::floor(raw);
        if (g.xDecades > 2 || g.logBase != 10.0) return 1;
        return std::floor(g.xLogMin + 1);
    }
    const double raw = g.yDecades / (budget() * g.squareRatio);
    if (raw >= 3) return 2 * std::trunc(std::trunc(raw) / 2);
    if (raw >= 1) return std::floor(raw);
    if (g.yDecades > 2 || g.logBase != 10.0) return 1;
    // The 0.1 lets a bottom edge slightly under a power of ten count as reaching it: yLogMin 0.95
    // gives 1, 0.3 gives 0.
    return std::floor(g.yLogMin + 0.1);
}

double logGridStep(char axis)
{
    const GridView& g = gridView;
    double s = logLabelStep(axis);
    const double decades = axis == 'x' ? g.xDecades : g.yDecades;
    const double fewDecades = axis == 'x' ? 1.0 : 2.0;
    if (g.logBase == 10.0 && decades < fewDecades) return s;
    const double pixelsPerDecade =
        axis == 'x' ? (g.areaRight - g.areaLeft) / g.xDecades : (g.areaBottom - g.areaTop) / g.yDecades;
    if (g.logBase == 10.0 && s == 1 && pixelsPerDecade > 5.0 * graphPaper.unitSpacing) return 0;
    // Values below 1 are exponents here, which halving would spoil. A true spacing is halved until
    // the lines are close enough: at 100 pixels per decade and a limit of 54, 1 becomes 0.5.
    if (s < 1 || !std::isfinite(pixelsPerDecade)) return s;
    while (s * pixelsPerDecade > 2.0 * graphPaper.unitSpacing && s > 1e-12) s /= 2;
    return s;
}

void worldLine(double x1, double y1, double x2, double y2)
{
    const PixelPoint a = worldToPixel(x1, y1);
    const PixelPoint b = worldToPixel(x2, y2);
    // LineTo leaves out its end pixel: one pixel further takes it in.
    const int ex = b.x + (b.x > a.x) - (b.x < a.x);
    const int ey = b.y + (b.y > a.y) - (b.y < a.y);
    PlotSurface& surface = currentSurface();
    surface.moveTo(a.x, a.y);
    surface.lineTo(ex, ey);
}

void plusDot(double x, double y)
{
    const PixelPoint p = worldToPixel(x, y);
    currentSurface().setWideDot(p.x, p.y, graphPaper.dotColour);
}

void drawAxes(AxisPen pen)
{
    const GridView& g = gridView;
    if (!(g.paperFlags & kPaperDrawn)) return;
    PlotSurface& surface = currentSurface();
    SavedDrawingState saved(surface);
    surface.setPen(pen == AxisPen::White ? Pen{PenStyle::Solid, 1, kWhite} : axisPen());
    // Strict tests leave out an axis lying exactly on the edge of the range, and a range that is
    // wholly positive, as on a logarithmic scale, gets none.
    if (g.bottom < 0 && 0 < g.top) worldLine(g.left, 0, g.right, 0);
    if (g.left < 0 && 0 < g.right) worldLine(0, g.bottom, 0, g.top);
}

void drawFrame(Rgb colour)
{
    const GridView& g = gridView;
    PlotSurface& surface = currentSurface();
    SavedDrawingState saved(surface);
    surface.setPen({PenStyle::Solid, 2, monochrome() ? kBlack : colour});
    surface.setBrush({BrushStyle::Hollow, kBlack});
    surface.rectangle({g.areaLeft - 1, g.areaTop - 1, g.areaRight + 2, g.areaBottom + 2});
}

void drawAxisNumber(int px, int py, double value, std::uint8_t flags, int precisionHint)
{
    PlotSurface& surface = currentSurface();
    const std::string text = formatNumber(value, (flags & kAxisNumberFormatBits) | kHintPlainOnly, precisionHint);
    const int len = static_cast<int>(text.size());
    const int fh = graphPaper.axisFontHeight;
    const int cw = graphPaper.axisCharWidth;
    const bool recording = (settings.drawingFlags & kDrawingMetafile) != 0;

    const int y = (flags & kNumberAbove) ? py - fh : py + 1;
    int x = px + 2;
    // While recording, widths are estimated from the measured character width plus one pixel
    // instead of asking the surface: three characters of width 7 start (3 * 8 - 1) / 2 = 11 pixels
    // left of px. A single character is not centred but set just right of px.
    if (flags & kNumberCentred) {
        if (len == 1)
            x = px + 1;
        else
            x = recording ? px - (len * (cw + 1) - 1) / 2 : px - surface.textWidth(text) / 2;
    } else if (flags & kNumberRightAligned) {
        x = recording ? px - len * (cw + 1) + 1 : px - surface.textWidth(text) - 1;
    }
    surface.textOut(x, y, text);
}

void drawLegends()
{
    if (!rangeIsFinite()) return;
    PlotSurface& surface = currentSurface();
    SavedDrawingState saved(surface);
    const PaperColours colours = paperColours();
    ClipToGraphArea();
    surface.setTextColour(colours.ink);
    surface.setBackgroundColour(colours.inkBackground);
    surface.setPen({PenStyle::Solid, 1, colours.ink});
    if (isTrig()) {
        // The x numbers use the symbol font and the y numbers the fixed one, so each switch is
        // followed by a new measurement.
        surface.setFont(trigAxisFont());
        measureAxisFont();
    } else {
        surface.setFont(graphPaper.fixedFont);
        // A nonzero height is taken to belong to the fixed font, which holds because the trig
        // branch measures that font again before leaving. Changing fixedFont needs axisFontHeight
        // set to 0.
        if (graphPaper.axisFontHeight == 0) measureAxisFont();
    }

    drawXNumbers();
    if (isTrig()) {
        surface.setFont(graphPaper.fixedFont);
        measureAxisFont();
    }
    drawYNumbers();
    UnclipGraphArea();
}

void drawGraphPaper()
{
    const GridView& g = gridView;
    PlotSurface& surface = currentSurface();
    const PaperColours colours = paperColours();
    {
        SavedDrawingState saved(surface);
        surface.setBackgroundMode(BackgroundMode::Transparent);
        surface.setPen({PenStyle::Solid, 1, colours.backgroundOutline});
        surface.setBrush({BrushStyle::Solid, colours.background});
        surface.rectangle({g.areaLeft, g.areaTop, g.areaRight + 1, g.areaBottom + 1});

        surface.setPen(gridPen());
        // Polar circles are drawn from small to large as ellipses; a solid brush would make each
        // one paint over those before it.
        surface.setBrush({BrushStyle::Hollow, kBlack});
        graphPaper.dotColour = colours.grid;
        drawGrid();
    }
    surface.setBackgroundMode(BackgroundMode::Opaque);

    drawAxes(AxisPen::Resting);
    drawFrame(kFrameColour);
    updateCoordPrecision();
    if (settings.labelFlags & kShowLegends) drawLegends();
    drawAnnotations();
    if (settings.labelFlags & kShowLabels) drawLabels();
}

}  // namespace curvessa
