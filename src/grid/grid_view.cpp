#include "grid/grid_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "expr/variable_values.h"
#include "grid/number_format.h"
#include "platform/grid_range_dialog.h"
#include "platform/pending_update.h"
#include "platform/user_interface.h"
#include "settings/settings.h"

namespace curvessa {

void resetGridView()
{
    gridView = GridView{};
}

namespace {

constexpr char kMagnitudeMessage[] =
    "Cannot display a range of magnitude less than 10^-99 or greater than 10^99.";
constexpr char kLogRangeMessage[] =
    "You cannot display values less than or equal to zero on a logarithmic scale. "
    "Press OK to modify the range of the grid.";

// logBase raised to a power, through the stored natural log of the base.
double baseToThe(double power)
{
    return std::exp(power * gridView.lnLogBase);
}

// Pixel coordinates are 16-bit: a point far outside the area is pinned to
// the nearest value that fits.
std::int16_t toPixel(double value)
{
    if (std::isnan(value)) return 0;
    return static_cast<std::int16_t>(std::clamp(value, -32768.0, 32767.0));
}

// trunc(fraction x span + 0.5): to nearest on the area's side of its origin
// edge, toward that edge beyond it. A point without a position (NaN, or a
// range of no width) stays on the origin edge.
double pixelOffset(double fraction, int span)
{
    const double offset = std::trunc(fraction * span + 0.5);
    return std::isnan(offset) ? 0.0 : offset;
}

// The x span autoscaling measures against: the width, or the decades on log-log paper.
double xSpan()
{
    return xAxisLogarithmic() ? logOfX(gridView.right) - logOfX(gridView.left) : gridView.right - gridView.left;
}

}  // namespace

bool isUsableLogBase(double base)
{
    return base > 1.0 && std::isfinite(base);
}

// --- Transforms ---------------------------------------------------------

double logOfY(double v)
{
    return v > 0 ? std::log(v) / gridView.lnLogBase : gridView.yLogMin;
}

double logOfX(double v)
{
    return v > 0 ? std::log(v) / gridView.lnLogBase : gridView.xLogMin;
}

PixelPoint worldToPixel(double x, double y)
{
    const GridView& g = gridView;
    const double u = xAxisLogarithmic() ? (logOfX(x) - g.xLogMin) / g.xDecades : (x - g.left) / (g.right - g.left);
    const double v = yAxisLogarithmic() ? (logOfY(y) - g.yLogMin) / g.yDecades : (y - g.bottom) / (g.top - g.bottom);
    return {toPixel(g.areaLeft + pixelOffset(u, g.areaRight - g.areaLeft)),
            toPixel(g.areaBottom - pixelOffset(v, g.areaBottom - g.areaTop))};
}

// No rounding this way; the area's edges give the range's edges exactly.
double pixelToWorldX(int px)
{
    const GridView& g = gridView;
    const int w = g.areaRight - g.areaLeft;
    if (px == g.areaLeft || w == 0) return g.left;
    if (px == g.areaRight) return g.right;
    if (xAxisLogarithmic()) return baseToThe((px - g.areaLeft) * g.xDecades / w + g.xLogMin);
    return (px - g.areaLeft) * (g.right - g.left) / w + g.left;
}

double pixelToWorldY(int py)
{
    const GridView& g = gridView;
    const int h = g.areaBottom - g.areaTop;
    if (py == g.areaBottom || h == 0) return g.bottom;
    if (py == g.areaTop) return g.top;
    if (yAxisLogarithmic()) return baseToThe((g.areaBottom - py) * g.yDecades / h + g.yLogMin);
    return (g.areaBottom - py) * (g.top - g.bottom) / h + g.bottom;
}

// --- Range operations ----------------------------------------------------

void sortRanges()
{
    GridView& g = gridView;
    if (g.left > g.right) std::swap(g.left, g.right);
    if (g.bottom > g.top) std::swap(g.bottom, g.top);
    if (g.thetaStart > g.thetaStop) std::swap(g.thetaStart, g.thetaStop);
}

namespace {

// An edge that squaring would put where no range can reach (beyond 9.9e99,
// as a large log base does) stays where it was: a window the program could
// not show, or read back from a list it saved, is no square window.
void setComputedEdge(double& edge, double value)
{
    if (isUsableEdge(value)) edge = value;
}

}  // namespace

void autoscaleEdge(int edgeCode)
{
    GridView& g = gridView;
    const double r = g.squareRatio;
    switch (edgeCode) {
    case kTopEdge:
        setComputedEdge(g.top, yAxisLogarithmic() ? baseToThe(logOfY(g.bottom) + xSpan() * r)
                                                  : g.bottom + (g.right - g.left) * r);
        break;
    case kBottomEdge:
        setComputedEdge(g.bottom, yAxisLogarithmic() ? baseToThe(logOfY(g.top) - xSpan() * r)
                                                     : g.top - (g.right - g.left) * r);
        break;
    // Left and right follow the linear rule on every paper.
    case kLeftEdge:
        if (r > 0) setComputedEdge(g.left, g.right - (g.top - g.bottom) / r);
        break;
    case kRightEdge:
        if (r > 0) setComputedEdge(g.right, g.left + (g.top - g.bottom) / r);
        break;
    default:
        break;
    }
}

void defaultHeight()
{
    GridView& g = gridView;
    const double h = 0.5 * xSpan() * g.squareRatio;
    if (yAxisLogarithmic()) {
        g.bottom = baseToThe(-h);
        g.top = baseToThe(h);
    } else {
        g.bottom = -h;
        g.top = h;
    }
}

namespace {

void setDefaultWidth()
{
    GridView& g = gridView;
    if (xAxisLogarithmic()) {
        g.left = baseToThe(kDefaultLeft);
        g.right = baseToThe(kDefaultRight);
    } else {
        g.left = kDefaultLeft;
        g.right = kDefaultRight;
    }
}

}  // namespace

void resolveAutoEdges()
{
    GridView& g = gridView;
    const bool leftAuto = g.left == kUndefined;
    const bool rightAuto = g.right == kUndefined;
    const bool bottomAuto = g.bottom == kUndefined;
    const bool topAuto = g.top == kUndefined;
    // One auto edge is computed from the other three, and an auto height from
    // the width; a width that cannot be completed that way takes the default
    // x range, so that no edge stays at the marker.
    if ((leftAuto && rightAuto) || ((leftAuto || rightAuto) && (bottomAuto || topAuto))) setDefaultWidth();

    if (bottomAuto && topAuto) defaultHeight();
    else if (bottomAuto) autoscaleEdge(kBottomEdge);
    else if (topAuto) autoscaleEdge(kTopEdge);
    else if (leftAuto && !rightAuto) autoscaleEdge(kLeftEdge);
    else if (rightAuto && !leftAuto) autoscaleEdge(kRightEdge);
    sortRanges();
}

bool isUsableEdge(double value)
{
    return std::fabs(value) <= kLargestRangeMagnitude;
}

void resetToDefault()
{
    setDefaultWidth();
    defaultHeight();
}

bool keepShowableRange(const GridView& kept)
{
    GridView& g = gridView;
    const bool rejected = (xAxisLogarithmic() && g.left < kSmallestLogValue) || g.left < -kLargestRangeMagnitude ||
                          g.right > kLargestRangeMagnitude || (yAxisLogarithmic() && g.bottom < kSmallestLogValue) ||
                          g.bottom < -kLargestRangeMagnitude || g.top > kLargestRangeMagnitude;
    if (rejected) {
        g.left = kept.left;
        g.right = kept.right;
        g.bottom = kept.bottom;
        g.top = kept.top;
        ShowWarning(kMagnitudeMessage);
        return false;
    }
    return true;
}

namespace {

// Moves both ends of one axis's range towards each other by shrink of its
// length, in decades on a logarithmic axis.
void shrinkRange(double& low, double& high, bool logarithmic, double decades, double shrink)
{
    if (logarithmic) {
        const double e = baseToThe(shrink * decades);
        low *= e;
        high /= e;
    } else {
        const double d = shrink * (high - low);
        low += d;
        high -= d;
    }
}

}  // namespace

bool zoom(double factor)
{
    GridView& g = gridView;
    const GridView kept = g;
    if (factor < -1) factor = -1 / factor;
    // Only a hand-edited file gives a factor in -1..0 (or none at all); it
    // would turn the range inside out or divide by zero, so it changes nothing.
    if (!(factor > 0)) return true;

    const double shrink = 0.5 * (factor - 1) / factor;
    shrinkRange(g.left, g.right, xAxisLogarithmic(), g.xDecades, shrink);
    shrinkRange(g.bottom, g.top, yAxisLogarithmic(), g.yDecades, shrink);

    return keepShowableRange(kept);
}

void updateLogScale()
{
    GridView& g = gridView;
    g.lnLogBase = std::log(g.logBase);
    if (g.bottom > 0) {
        g.yLogMin = std::log(g.bottom) / g.lnLogBase;
        g.yDecades = (std::log(g.top) - std::log(g.bottom)) / g.lnLogBase;
    }
    if (xAxisLogarithmic() && g.left > 0) {
        g.xLogMin = std::log(g.left) / g.lnLogBase;
        g.xDecades = (std::log(g.right) - std::log(g.left)) / g.lnLogBase;
    }
}

void fitRangeToLogPaper(std::uint8_t oldPaperFlags)
{
    GridView& g = gridView;
    // The Log Paper dialog may just have changed the base.
    g.lnLogBase = std::log(g.logBase);
    if (xAxisLogarithmic() && g.left <= 0 && g.right > 0) {
        const double logRight = std::log(g.right) / g.lnLogBase;
        g.left = g.right > 10 ? baseToThe(-logRight) : baseToThe(logRight - 4);
        updateLogScale();
        pendingUpdate |= kRangeChanged;
    }
    if (g.bottom <= 0 && g.top > 0) {
        autoscaleEdge(kBottomEdge);
        pendingUpdate |= kRangeChanged;
    }
    if ((xAxisLogarithmic() && g.left <= 0) || g.bottom <= 0) {
        showLogRangeWarning();
        if (!RunGridRangeDialog()) g.paperFlags = oldPaperFlags;
    }
}

void checkLogRange()
{
    GridView& g = gridView;
    if ((yAxisLogarithmic() && g.bottom <= kSmallestLogValue) || (xAxisLogarithmic() && g.left <= kSmallestLogValue)) {
        showLogRangeWarning();
        if (!RunGridRangeDialog()) g.paperFlags = (g.paperFlags & kPaperDetailBits) | kRectangularPaper;
    }
    if (yAxisLogarithmic()) updateLogScale();
}

void showLogRangeWarning()
{
    ShowWarning(kLogRangeMessage);
}

void refitHeight()
{
    GridView& g = gridView;
    const double oldTop = g.top;
    autoscaleEdge(kTopEdge);
    // Back to the old vertical centre.
    if (yAxisLogarithmic()) {
        const double s = baseToThe(0.5 * (logOfY(g.top) - logOfY(oldTop)));
        g.top /= s;
        g.bottom /= s;
    } else {
        const double s = 0.5 * (g.top - oldTop);
        g.top -= s;
        g.bottom -= s;
    }
}

bool isSquare()
{
    const GridView& g = gridView;
    const double columns = g.areaRight - g.areaLeft + 1;
    const double rows = g.areaBottom - g.areaTop + 1;
    const double denominator = rows * (g.right - g.left);
    if (denominator == 0) return false;
    return !(std::fabs(columns * (g.top - g.bottom) / denominator - g.deviceAspect) > kSquareTolerance);
}

std::string rangeText()
{
    const GridView& g = gridView;
    return coordFormat("(%X, %Y) - (%X, %Y)", {g.left, g.bottom, g.right, g.top});
}

// --- Surface operations -------------------------------------------------

void setGraphArea(int areaLeft, int areaTop, int areaRight, int areaBottom)
{
    GridView& g = gridView;
    g.areaLeft = toPixel(areaLeft);
    g.areaTop = toPixel(areaTop);
    g.areaRight = toPixel(areaRight);
    g.areaBottom = toPixel(areaBottom);
    g.areaRect = {g.areaLeft, g.areaTop, toPixel(g.areaRight + 1), toPixel(g.areaBottom + 1)};
}

void layoutGraphArea(const GraphAreaMetrics& m)
{
    int top = m.comboLineHeight + (m.buttonTextHeight + 8) + 13;
    int left = 5;
    int right = settings.pointTables ? m.clientWidth - (m.wideScreen ? 260 : 210) - 8 : m.clientWidth - 6;
    const int bottom = m.clientHeight - m.statusTextHeight - 9;
    if (settings.labelFlags & kShowLabels) {  // room for the title and the side labels
        top += m.labelLineHeight + 5;
        left += m.labelCharWidth + 7;
        right -= m.labelCharWidth + 7;
    }
    setGraphArea(left, top, right, bottom);
    const int budget = (m.wideScreen ? 12 : 13) * (gridView.areaRight - gridView.areaLeft) / 1024;
    gridView.tickBudget = static_cast<std::int16_t>(std::max(budget, 0));
}

void updateAspect(double surfaceAspect)
{
    GridView& g = gridView;
    if (g.deviceAspect == 0.0) g.deviceAspect = surfaceAspect > 0 ? surfaceAspect : 1.0;
    const int columns = g.areaRight - g.areaLeft + 1;
    const int rows = g.areaBottom - g.areaTop + 1;
    // A minimized window has no area; its ratio would be meaningless, so the
    // last one stays until the window is restored.
    if (columns <= 0 || rows <= 0) return;
    g.squareRatio = double(rows) / columns * g.deviceAspect;
}

}  // namespace curvessa
