#include "grid/pointer_moves.h"

#include <cmath>

#include "grid/grid_view.h"

namespace curvessa {
namespace {

// One axis in the terms it is drawn in: linear values, or logarithms on a
// log axis; low and high are the range's ends.
struct Axis {
    double& low;
    double& high;
    bool logarithmic;
    double lowLog;  // log of low, and the decades across, on a log axis
    double decades;
};

Axis xAxis()
{
    GridView& g = gridView;
    return {g.left, g.right, xAxisLogarithmic(), g.xLogMin, g.xDecades};
}

Axis yAxis()
{
    GridView& g = gridView;
    return {g.bottom, g.top, yAxisLogarithmic(), g.yLogMin, g.yDecades};
}

double powerOfBase(double power) { return std::exp(power * gridView.lnLogBase); }

// The span becomes span / factor around the point at fraction across it.
void zoomAxis(Axis axis, double factor, double fraction)
{
    if (axis.logarithmic) {
        const double anchor = axis.lowLog + fraction * axis.decades;
        const double low = anchor - fraction * axis.decades / factor;
        axis.low = powerOfBase(low);
        axis.high = powerOfBase(low + axis.decades / factor);
        return;
    }
    const double span = axis.high - axis.low;
    const double anchor = axis.low + fraction * span;
    axis.low = anchor - fraction * span / factor;
    axis.high = anchor + (1 - fraction) * span / factor;
}

// The range slides by the fraction of its span (positive: towards higher values).
void slideAxis(Axis axis, double fraction)
{
    if (axis.logarithmic) {
        const double ratio = powerOfBase(fraction * axis.decades);
        axis.low *= ratio;
        axis.high *= ratio;
        return;
    }
    const double shift = fraction * (axis.high - axis.low);
    axis.low += shift;
    axis.high += shift;
}

int areaWidth() { return gridView.areaRight - gridView.areaLeft; }
int areaHeight() { return gridView.areaBottom - gridView.areaTop; }

}  // namespace

bool zoomAbout(double factor, int px, int py)
{
    if (factor < -1) factor = -1 / factor;
    if (!(factor > 0) || areaWidth() <= 0 || areaHeight() <= 0) return true;
    const GridView kept = gridView;
    zoomAxis(xAxis(), factor, double(px - gridView.areaLeft) / areaWidth());
    zoomAxis(yAxis(), factor, double(gridView.areaBottom - py) / areaHeight());
    return keepShowableRange(kept);
}

bool panByPixels(int fromX, int fromY, int toX, int toY)
{
    if (areaWidth() <= 0 || areaHeight() <= 0) return true;
    const GridView kept = gridView;
    // Dragging right brings lower x values into view; dragging down (pixel y
    // grows downwards) brings higher y values.
    slideAxis(xAxis(), -double(toX - fromX) / areaWidth());
    slideAxis(yAxis(), double(toY - fromY) / areaHeight());
    return keepShowableRange(kept);
}

}  // namespace curvessa
