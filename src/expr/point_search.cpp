#include "expr/point_search.h"

#include <algorithm>
#include <cmath>

namespace curvessa {
namespace {

PointOfInterest undecided(Interval x, Undecided why, Interval y)
{
    return {PointKind::Undecided, x, y, false, why};
}

// The number with the fewest decimal digits strictly inside x (2 in
// [1.99, 2.01], 0.25 in [0.2, 0.3]); NaN when there is none.
double simplestInside(Interval x)
{
    if (!(x.width() > 0.0) || !std::isfinite(x.width())) return std::nan("");
    for (double step = std::pow(10.0, std::ceil(std::log10(x.width()))); step > x.width() * 1e-3; step /= 10.0) {
        const double c = std::ceil(x.lo / step) * step;
        if (c > x.lo && c < x.hi) return c;
    }
    return std::nan("");
}

// Where a piece below the tolerance is split: the simplest number inside,
// away from the ends, where exact roots, corners and domain edges often lie;
// otherwise the middle.
double splitPoint(Interval x)
{
    const double simplest = simplestInside({x.lo + x.width() / 10.0, x.hi - x.width() / 10.0});
    return std::isnan(simplest) ? x.mid() : simplest;
}

// Two pieces of x, when x holds a double between its bounds.
bool split(Interval x, std::vector<Interval>& stack, bool atSimplest = false)
{
    const double m = atSimplest ? splitPoint(x) : x.mid();
    if (!(m > x.lo && m < x.hi)) return false;
    stack.push_back({m, x.hi});
    stack.push_back({x.lo, m});
    return true;
}

// A tolerance finer than the doubles of the range could never be reached.
PointSearchSettings usable(PointSearchSettings s)
{
    const double spacing = 1e-14 * std::max(std::fabs(s.xMin), std::fabs(s.xMax));
    s.xTolerance = std::max(s.xTolerance, spacing);
    return s;
}

}  // namespace

PointSearch::PointSearch(const ExprNode* f, const PointSearchSettings& settings, PointKind rootKind,
                         bool reportExtrema)
    : f_(f), settings_(usable(settings)), rootKind_(rootKind), reportExtrema_(reportExtrema),
      vars_(IntervalVariables::current()), finest_(settings_.xTolerance / 64.0)
{
}

Enclosure PointSearch::at(Interval x)
{
    ++evaluations_;
    vars_['x'] = x;
    return encloseExpression(f_, vars_, 'x');
}

PointSearch::Sign PointSearch::signAt(double x, bool derivative)
{
    const Enclosure e = at(Interval::point(x));
    if (derivative ? !e.smooth() : !e.continuous()) return Sign::Unknown;
    const Interval v = derivative ? e.slope : e.value;
    if (v.isZero()) return Sign::Zero;
    if (v.lo > 0.0) return Sign::Positive;
    if (v.hi < 0.0) return Sign::Negative;
    return Sign::Unknown;
}

// f(m) + f'(x) (x - m), which is much narrower than the plain enclosure on
// short pieces, met with it.
Interval PointSearch::meanValueForm(Interval x, const Enclosure& e)
{
    if (!e.continuous() || !e.slope.isFinite() || x.isPoint()) return e.value;
    const double m = x.mid();
    const Enclosure middle = at(Interval::point(m));
    if (!middle.continuous()) return e.value;
    const Interval form = add(middle.value, mul(e.slope, sub(x, Interval::point(m))));
    return intersect(e.value, form);
}

Interval PointSearch::valueOver(Interval x) { return meanValueForm(x, at(x)); }

Undecided PointSearch::reason(const Enclosure& e)
{
    if (e.mayJump || e.mayBeNaN || !e.value.isFinite()) return Undecided::Jump;
    if (e.mayFail != 0 || e.failsEverywhere) return Undecided::Edge;
    if (e.mayKink) return Undecided::Kink;
    return Undecided::Unresolved;
}

bool PointSearch::run(std::vector<PointOfInterest>& found)
{
    std::vector<Interval> stack;
    if (settings_.xMin <= settings_.xMax && std::isfinite(settings_.xMin) && std::isfinite(settings_.xMax)
        && settings_.xTolerance > 0.0)
        stack.push_back({settings_.xMin, settings_.xMax});
    while (!stack.empty()) {
        const Interval x = stack.back();
        if (evaluations_ >= settings_.budget) {
            for (const Interval left : stack) found.push_back(undecided(left, Undecided::Budget, Interval::whole()));
            return false;
        }
        stack.pop_back();
        const Enclosure e = at(x);
        if (e.failsEverywhere) continue;
        const bool roots = e.value.containsZero() && meanValueForm(x, e).containsZero();
        const bool extrema = e.slope.containsZero() || (!e.continuous() && reportExtrema_ && !e.slope.isZero());
        if (!roots && !extrema) continue;
        if (x.width() > settings_.xTolerance && split(x, stack)) continue;
        std::vector<PointOfInterest> here;
        const Verdict r = roots ? rootSide(x, e, here) : Verdict::Nothing;
        const Verdict m = extrema ? extremumSide(x, e, here) : Verdict::Nothing;
        // What one side proved stays when the other wants finer pieces.
        found.insert(found.end(), here.begin(), here.end());
        if ((r == Verdict::Finer || m == Verdict::Finer) && x.width() > finest_) split(x, stack, true);
    }
    return true;
}

PointSearch::Verdict PointSearch::rootSide(Interval x, const Enclosure& e, std::vector<PointOfInterest>& out)
{
    if (!e.continuous()) {
        if (x.width() > finest_) return Verdict::Finer;
        out.push_back(undecided(x, reason(e), e.value));
        // A root at a round number is proven all the same (sqrt(4 - x^2) at 2).
        const double simplest = simplestInside(x);
        if (!std::isnan(simplest) && signAt(simplest, false) == Sign::Zero)
            out.push_back({rootKind_, Interval::point(simplest), {0.0, 0.0}, false, Undecided::No});
        return Verdict::Done;
    }
    if (e.value.isZero()) {
        out.push_back(undecided(x, Undecided::Plateau, e.value));
        return Verdict::Done;
    }
    // Zero or no sign at both ends and in the middle: rounding noise around 0.
    auto noise = [](Sign s) { return s == Sign::Zero || s == Sign::Unknown; };
    const Sign a = signAt(x.lo, false), b = signAt(x.hi, false);
    if (noise(a) && noise(b) && noise(signAt(x.mid(), false))) {
        out.push_back(undecided(x, Undecided::Plateau, e.value));
        return Verdict::Done;
    }
    Sign first = Sign::Unknown;
    Interval j = x;
    if (signChange(j, false, a, b, first)) {
        if (first != Sign::Zero) j = refine(j, false, first);
        out.push_back({rootKind_, j, valueOver(j), false, Undecided::No});
        return Verdict::Done;
    }
    if (!e.slope.containsZero() && a == b) return Verdict::Nothing;  // monotone, same sign at both ends
    return Verdict::Finer;
}

PointSearch::Verdict PointSearch::extremumSide(Interval x, const Enclosure& e, std::vector<PointOfInterest>& out)
{
    if (e.slope.isZero()) return Verdict::Nothing;  // constant here: no strict extremum
    if (!e.smooth()) {
        if (!reportExtrema_) return Verdict::Nothing;
        if (e.continuous() && cornerExtremum(x, out)) return Verdict::Done;
        if (x.width() > finest_) return Verdict::Finer;
        out.push_back(undecided(x, reason(e), e.value));
        return Verdict::Done;
    }
    Sign first = Sign::Unknown;
    Interval j = x;
    if (!signChange(j, true, signAt(x.lo, true), signAt(x.hi, true), first)) return Verdict::Finer;
    addExtremum(refine(j, true, first), first, out);
    return Verdict::Done;
}

// A corner (abs(x - 1) at 1): f continuous on x, strictly monotone one way
// up to a point and the other way after it, has an extremum at that point;
// tried where the piece would be split, the middle, and between the quarters.
bool PointSearch::cornerExtremum(Interval x, std::vector<PointOfInterest>& out)
{
    const double quarter = x.width() / 4.0;
    const double cut = splitPoint(x);
    const Interval tries[][2] = {
        {{x.lo, cut}, {cut, x.hi}},
        {{x.lo, x.mid()}, {x.mid(), x.hi}},
        {{x.lo, x.lo + quarter}, {x.hi - quarter, x.hi}},
    };
    for (const auto& pieces : tries) {
        const Enclosure start = at(pieces[0]);
        const Enclosure end = at(pieces[1]);
        if (!start.smooth() || !end.smooth()) continue;
        Sign first = Sign::Unknown;
        if (start.slope.hi < 0.0 && end.slope.lo > 0.0) first = Sign::Negative;
        if (start.slope.lo > 0.0 && end.slope.hi < 0.0) first = Sign::Positive;
        if (first == Sign::Unknown) continue;
        const bool touching = pieces[0].hi == pieces[1].lo;
        addExtremum(touching ? Interval::point(pieces[0].hi) : Interval{pieces[0].hi, pieces[1].lo}, first, out);
        return true;
    }
    return false;
}

// Certain, opposite signs at the ends of x (of f, or of f' when derivative),
// f continuous (smooth) between. An end without a certain sign moves outward
// by half the piece, twice at most. For f, an exact zero at an end is a root
// there: x becomes that point and first Zero.
bool PointSearch::signChange(Interval& x, bool derivative, Sign a, Sign b, Sign& first)
{
    if (!derivative && (a == Sign::Zero || b == Sign::Zero)) {
        x = Interval::point(a == Sign::Zero ? x.lo : x.hi);
        first = Sign::Zero;
        return true;
    }
    auto uncertain = [](Sign s) { return s == Sign::Zero || s == Sign::Unknown; };
    const double step = x.width() / 2.0;
    for (int tries = 0; tries < 2 && (uncertain(a) || uncertain(b)); ++tries) {
        if (uncertain(a)) a = signAt(x.lo -= step, derivative);
        if (uncertain(b)) b = signAt(x.hi += step, derivative);
        const Enclosure e = at(x);
        if (derivative ? !e.smooth() : !e.continuous()) return false;
        if (!derivative && (a == Sign::Zero || b == Sign::Zero)) {
            x = Interval::point(a == Sign::Zero ? x.lo : x.hi);
            first = Sign::Zero;
            return true;
        }
    }
    const bool opposite = (a == Sign::Negative && b == Sign::Positive) || (a == Sign::Positive && b == Sign::Negative);
    first = a;
    return opposite;
}

// Bisection on certain signs, down to a millionth of the tolerance.
Interval PointSearch::refine(Interval x, bool derivative, Sign first)
{
    const Sign last = first == Sign::Negative ? Sign::Positive : Sign::Negative;
    const double goal = settings_.xTolerance * 1e-6;
    for (int step = 0; step < 64 && x.width() > goal; ++step) {
        const double m = x.mid();
        if (m <= x.lo || m >= x.hi) break;
        const Sign s = signAt(m, derivative);
        if (s == first) {
            x.lo = m;
        } else if (s == last) {
            x.hi = m;
        } else if (s == Sign::Zero && !derivative) {
            return Interval::point(m);
        } else {
            // No sign in the middle: narrow to the quarters where the signs are known.
            const double q1 = x.lo + x.width() / 4.0, q3 = x.hi - x.width() / 4.0;
            const Sign s1 = signAt(q1, derivative), s3 = signAt(q3, derivative);
            if (s1 == last) {
                x.hi = q1;
            } else if (s3 == first) {
                x.lo = q3;
            } else if (s1 == first && s3 == last) {
                x = {q1, q3};
            } else {
                break;
            }
        }
    }
    return x;
}

void PointSearch::addExtremum(Interval x, Sign first, std::vector<PointOfInterest>& out)
{
    const Interval y = valueOver(x);
    if (reportExtrema_)
        out.push_back({first == Sign::Negative ? PointKind::Minimum : PointKind::Maximum, x, y, false, Undecided::No});
    if (!y.containsZero()) return;
    if (y.width() <= settings_.yTolerance)
        out.push_back({rootKind_, x, y, true, Undecided::No});
    else
        out.push_back(undecided(x, Undecided::Unresolved, y));
}

}  // namespace curvessa
