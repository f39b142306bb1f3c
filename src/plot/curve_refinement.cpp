#include "plot/curve_refinement.h"

#include <algorithm>
#include <cmath>

#include "grid/grid_view.h"
#include "plot/plot_primitives.h"
#include "plot/trace_loop.h"

namespace curvessa {
namespace {

constexpr double kChordTolerance = 0.5;    // pixels a midpoint may lie off the chord
constexpr double kShortestLookedAt = 1.0;  // a chord this short is drawn as it is
constexpr double kLongestChord = 16.0;     // a longer one is halved whatever its midpoint
constexpr double kMidpointShare = 0.75;    // of the chord, the most either half of it may take
constexpr double kJumpLength = 2.0;        // a chord still this long after the last halving is a jump
constexpr int kDeepest = 44;               // halvings of one interval
constexpr int kEndHalvings = 32;           // toward where a curve stops
constexpr int kEvaluationsPerSample = 256;
constexpr double kPredictedBend = 0.25;   // pixels off the chord a join may be predicted to bend unlooked
constexpr double kSpeedChange = 2.0;      // a chord this much longer for its step than the one before is looked at

// A pixel position, unrounded, y growing downwards.
struct Spot {
    double x = 0.0;
    double y = 0.0;
};

Spot exactPixel(WorldPoint w)
{
    const GridView& g = gridView;
    const double u = xAxisLogarithmic() ? (logOfX(w.x) - g.xLogMin) / g.xDecades : (w.x - g.left) / (g.right - g.left);
    const double v = yAxisLogarithmic() ? (logOfY(w.y) - g.yLogMin) / g.yDecades : (w.y - g.bottom) / (g.top - g.bottom);
    return {g.areaLeft + u * (g.areaRight - g.areaLeft), g.areaBottom - v * (g.areaBottom - g.areaTop)};
}

double chebyshev(Spot a, Spot b) { return std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)); }

double distance(Spot a, Spot b) { return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)); }

// Both beyond the same edge of the area: nothing between them is seen.
bool beyondOneEdge(Spot a, Spot b)
{
    const GridView& g = gridView;
    return (a.x < g.areaLeft - 1 && b.x < g.areaLeft - 1) || (a.x > g.areaRight + 1 && b.x > g.areaRight + 1) ||
           (a.y < g.areaTop - 1 && b.y < g.areaTop - 1) || (a.y > g.areaBottom + 1 && b.y > g.areaBottom + 1);
}

// The midpoint lies within tolerance of the chord, and near its middle:
// a midpoint at one end of a long chord is a jump, not a straight piece.
bool onChord(Spot m, Spot a, Spot b)
{
    const double length = distance(a, b);
    if (std::max(distance(m, a), distance(m, b)) > kMidpointShare * length + kChordTolerance) return false;
    const double along = ((m.x - a.x) * (b.x - a.x) + (m.y - a.y) * (b.y - a.y)) / (length * length);
    const double f = std::clamp(along, 0.0, 1.0);
    return distance(m, {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)}) <= kChordTolerance;
}

struct Node {
    ProbedPoint s;
    Spot p;
};

Node nodeOf(ProbedPoint s) { return {s, exactPixel(s.w)}; }

// From the samples z, a and b: the curve's second derivative estimated by
// their divided differences puts the midpoint of a..b within a fraction of
// the tolerance of its chord, and the chord is not out of step with the one
// before (as one across a jump is).
bool predictedStraight(const Node& z, const Node& a, const Node& b)
{
    const double h0 = a.s.t - z.s.t;
    const double h1 = b.s.t - a.s.t;
    if (!(h0 * h1 > 0.0)) return false;
    const double speed0 = distance(z.p, a.p) / std::fabs(h0);
    const double speed1 = distance(a.p, b.p) / std::fabs(h1);
    if (speed1 > kSpeedChange * speed0 + kChordTolerance / std::fabs(h1)) return false;
    const double span = 0.5 * (h0 + h1);
    const double bendX = ((b.p.x - a.p.x) / h1 - (a.p.x - z.p.x) / h0) / span;
    const double bendY = ((b.p.y - a.p.y) / h1 - (a.p.y - z.p.y) / h0) / span;
    return std::sqrt(bendX * bendX + bendY * bendY) * h1 * h1 / 8.0 <= kPredictedBend;
}

// The work between two samples, with its own budget of evaluations.
class Refiner {
public:
    Refiner(const CurveProbe& probe, const Equation& equation, TraceBytes& trace)
        : probe_(probe), equation_(equation), trace_(trace)
    {
    }
    void join(const Node& a, const Node& b, int depth);
    Node toFailure(Node good, double failedT);
    std::optional<Node> look(double t);

private:
    Node fromFailure(double failedT, Node good);
    void acrossGap(const Node& a, double failedT, const Node& b, int depth);
    void lineTo(const Node& n) { drawSample(equation_, n.s.w.x, n.s.w.y, trace_); }
    void moveTo(const Node& n) { plotMove(n.s.w.x, n.s.w.y, trace_); }

    const CurveProbe& probe_;
    const Equation& equation_;
    TraceBytes& trace_;
    int budget_ = kEvaluationsPerSample;
};

std::optional<Node> Refiner::look(double t)
{
    --budget_;
    const std::optional<WorldPoint> w = probe_.at(t);
    if (!w) return std::nullopt;
    const Node n = nodeOf({t, *w});
    if (!std::isfinite(n.p.x) || !std::isfinite(n.p.y)) return std::nullopt;
    return n;
}

// The pen is at a; draws to b. A chord too short to hide anything, or out
// of sight, is drawn as it is; else the midpoint decides: on the chord, the
// chord is drawn; off it, each half is refined in turn. A chord that stays
// long down to the last halving crosses a jump: the pen lifts there.
void Refiner::join(const Node& a, const Node& b, int depth)
{
    const double length = chebyshev(a.p, b.p);
    if (length <= kShortestLookedAt || beyondOneEdge(a.p, b.p)) return lineTo(b);
    const double tm = 0.5 * (a.s.t + b.s.t);
    const bool deepest = depth >= kDeepest || tm == a.s.t || tm == b.s.t;
    if (deepest || budget_ <= 0) return deepest && length > kJumpLength ? moveTo(b) : lineTo(b);
    const std::optional<Node> m = look(tm);
    if (!m) return acrossGap(a, tm, b, depth);
    if (length <= kLongestChord && onChord(m->p, a.p, b.p)) return lineTo(b);
    join(a, *m, depth + 1);
    join(*m, b, depth + 1);
}

// The curve fails at failedT between a and b: drawn up to where it stops,
// then from where it starts again on to b.
void Refiner::acrossGap(const Node& a, double failedT, const Node& b, int depth)
{
    toFailure(a, failedT);
    const Node start = fromFailure(failedT, b);
    moveTo(start);
    join(start, b, depth + 1);
}

// Halves the interval from the last good point to the failure, drawing to
// each good midpoint; returns the last.
Node Refiner::toFailure(Node good, double failedT)
{
    double bad = failedT;
    for (int i = 0; i < kEndHalvings && budget_ > 0; ++i) {
        const double tm = 0.5 * (good.s.t + bad);
        if (tm == good.s.t || tm == bad) break;
        const std::optional<Node> m = look(tm);
        if (!m) {
            bad = tm;
            continue;
        }
        join(good, *m, 0);
        good = *m;
    }
    return good;
}

// The good point nearest failedT on the way to good, drawing nothing.
Node Refiner::fromFailure(double failedT, Node good)
{
    double bad = failedT;
    for (int i = 0; i < kEndHalvings && budget_ > 0; ++i) {
        const double tm = 0.5 * (good.s.t + bad);
        if (tm == good.s.t || tm == bad) break;
        const std::optional<Node> m = look(tm);
        if (m)
            good = *m;
        else
            bad = tm;
    }
    return good;
}

}  // namespace

ProbedPoint drawToEnd(const CurveProbe& probe, const Equation& equation, ProbedPoint from, double endT,
                      TraceBytes& trace)
{
    Refiner refiner(probe, equation, trace);
    const Node start = nodeOf(from);
    const std::optional<Node> end = refiner.look(endT);
    if (!end) return refiner.toFailure(start, endT).s;
    refiner.join(start, *end, 0);
    return end->s;
}

void drawRefinedJoin(const CurveProbe& probe, const Equation& equation, std::optional<ProbedPoint> before,
                     ProbedPoint from, ProbedPoint to, TraceBytes& trace)
{
    const Node a = nodeOf(from);
    const Node b = nodeOf(to);
    const bool nothingHidden = chebyshev(a.p, b.p) <= kShortestLookedAt || beyondOneEdge(a.p, b.p);
    if (nothingHidden || (before && predictedStraight(nodeOf(*before), a, b))) {
        drawSample(equation, to.w.x, to.w.y, trace);
        return;
    }
    Refiner(probe, equation, trace).join(a, b, 0);
}

ProbedPoint drawToFailure(const CurveProbe& probe, const Equation& equation, ProbedPoint from, double failedT,
                          TraceBytes& trace)
{
    return Refiner(probe, equation, trace).toFailure(nodeOf(from), failedT).s;
}

}  // namespace curvessa
