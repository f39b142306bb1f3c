// An implicit equation, F(x, y) = 0 with y not solved for: the certified
// search of the curve (expr/implicit_curve.h) over the graph area, one cell
// of its grid to each pixel of the area, the pieces drawn as they are found.

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>
#include <utility>

#include "expr/implicit_curve.h"
#include "grid/colour_table.h"
#include "grid/grid_view.h"
#include "grid/plot_surface.h"
#include "platform/user_interface.h"
#include "plot/implicit_grid.h"
#include "plot/plotters.h"
#include "plot/trace.h"
#include "plot/trace_loop.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

constexpr std::string_view kBudgetMessage =
    "This implicit curve needs more work than one graph is allowed: only the part found so far is drawn. "
    "Zoom in to see the rest.";

// The pieces of the curve drawn on the current surface and recorded in the
// shared trace, in the area's pixels. A piece that starts where the last
// one ended carries the stroke on; any other starts a new one.
class PieceDrawer {
public:
    PieceDrawer(const Equation& equation, const AreaGrid& area)
        : area_(area),
          surface_(currentSurface()),
          colour_(tableColour(equation.color)),
          dots_((equation.flags & kDotsOnly) != 0),
          wide_((settings.drawingFlags & kWideLines) != 0)
    {
        const ClippedRange domain = area.columnsOf(equation.domainStart, equation.domainEnd);
        from_ = domain.from;
        to_ = domain.to;
    }

    // The pieces of the curve found since the last call.
    void drawNew(const ImplicitCurve& curve)
    {
        for (; segmentsSeen_ < curve.segments.size(); ++segmentsSeen_) segment(curve.segments[segmentsSeen_]);
        for (; dotsSeen_ < curve.dots.size(); ++dotsSeen_) dot(curve.dots[dotsSeen_]);
    }

    // The world point of the last piece drawn, for the pause text.
    std::pair<double, double> lastWorldPoint() const { return last_; }

private:
    void segment(PixelSegment s)
    {
        if (!clipToDomain(s)) return;
        const TracePoint a = area_.pixelOf(s.x0, s.y0), b = area_.pixelOf(s.x1, s.y1);
        last_ = {area_.grid.worldX(s.x1), area_.grid.worldY(s.y1)};
        if (dots_) {
            point(a);
            point(b);
            return;
        }
        if (open_ && b == pen_) {
            lineTo(a);
        } else {
            if (!open_ || a != pen_) moveTo(a);
            lineTo(b);
        }
    }

    void dot(PixelDot d)
    {
        if (d.x < from_ || d.x > to_) return;
        const TracePoint p = area_.pixelOf(d.x, d.y);
        if (!dotPixels_.insert({p.x, p.y}).second) return;
        last_ = {area_.grid.worldX(d.x), area_.grid.worldY(d.y)};
        if (dots_) {
            point(p);
            return;
        }
        // A stroke of one pixel: set now, and again by the stroke ends of a
        // replay.
        moveTo(p);
        surface_.setPixel(p.x, p.y, colour_);
        open_ = false;
    }

    // The piece within the equation's domain of x; false when none of it is.
    bool clipToDomain(PixelSegment& s) const
    {
        const double lo = std::min(s.x0, s.x1), hi = std::max(s.x0, s.x1);
        if (hi < from_ || lo > to_) return false;
        if (lo >= from_ && hi <= to_) return true;
        const auto cut = [&](double x) {
            const double t = (x - s.x0) / (s.x1 - s.x0);
            return std::pair{x, s.y0 + t * (s.y1 - s.y0)};
        };
        const auto [ax, ay] = s.x0 < from_ ? cut(from_) : s.x0 > to_ ? cut(to_) : std::pair{s.x0, s.y0};
        const auto [bx, by] = s.x1 < from_ ? cut(from_) : s.x1 > to_ ? cut(to_) : std::pair{s.x1, s.y1};
        s = {ax, ay, bx, by};
        return true;
    }

    void moveTo(TracePoint p)
    {
        surface_.moveTo(p.x, p.y);
        storeTracePoint(kTraceBreak, kTraceBreak, sharedTrace);
        storeTracePoint(p.x, p.y, sharedTrace);
        pen_ = p;
        open_ = true;
    }

    void lineTo(TracePoint p)
    {
        surface_.lineTo(p.x, p.y);
        storeTracePoint(p.x, p.y, sharedTrace);
        pen_ = p;
    }

    void point(TracePoint p)
    {
        if (wide_)
            surface_.setWideDot(p.x, p.y, colour_);
        else
            surface_.setPixel(p.x, p.y, colour_);
        storeTracePoint(p.x, p.y, sharedTrace);
    }

    const AreaGrid& area_;
    PlotSurface& surface_;
    const Rgb colour_;
    const bool dots_;
    const bool wide_;
    double from_ = 0.0;  // the domain, in grid pixel coordinates
    double to_ = 0.0;
    std::size_t segmentsSeen_ = 0;
    std::size_t dotsSeen_ = 0;
    std::set<std::pair<int, int>> dotPixels_;  // a dot found by several cells is drawn once
    TracePoint pen_;
    bool open_ = false;
    std::pair<double, double> last_{0.0, 0.0};
};

}  // namespace

long implicitEvaluationBudget()
{
    const double share = std::clamp(settings.fineness, 0.0, 1.0);
    return std::max(1L, std::lround(kImplicitEvaluationBudget * share));
}

PlotResult plotImplicit(Equation& equation)
{
    const std::optional<AreaGrid> area = graphAreaGrid();
    if (!area) return PlotDone;
    PieceDrawer drawer(equation, *area);
    ImplicitCurve curve;
    ImplicitSettings search;
    search.budget = implicitEvaluationBudget();
    search.pollEvery = kImplicitPollCells;
    // Between cells: what was found so far is drawn, then the user is
    // served as between the samples of a walk (pump, repaint, pause).
    search.shouldStop = [&] {
        drawer.drawNew(curve);
        const auto [x, y] = drawer.lastWorldPoint();
        serviceSample(equation, true, 'x', x, 'y', y);
        return abortRequested();
    };
    traceImplicitCurveInto(equation.mainExpr.get(), area->grid, search, curve);
    drawer.drawNew(curve);
    if (curve.status == SearchStatus::BudgetRanOut) ShowWarning(kBudgetMessage);
    return traceResult(0);
}

}  // namespace curvessa
