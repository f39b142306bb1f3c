#pragma once
// Closed intervals of doubles with outward rounding: every operation gives an
// interval that holds the exact result for every pair of points of its
// operands, and also the value the library computes at each of them. Bounds
// may be infinite; an operation whose exact result is a double keeps it (the
// rounding error is tested, not assumed), so 0 stays exactly 0.

#include <cmath>
#include <limits>

namespace curvessa {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct Interval {
    double lo = 0.0;
    double hi = 0.0;

    static constexpr Interval point(double v) { return {v, v}; }
    static constexpr Interval whole() { return {-kInfinity, kInfinity}; }

    bool isPoint() const { return lo == hi; }
    bool contains(double v) const { return lo <= v && v <= hi; }
    bool containsZero() const { return lo <= 0.0 && 0.0 <= hi; }
    bool isZero() const { return lo == 0.0 && hi == 0.0; }
    bool isFinite() const { return std::isfinite(lo) && std::isfinite(hi); }
    double width() const { return hi - lo; }
    double mid() const;

    friend bool operator==(const Interval&, const Interval&) = default;
};

Interval hull(Interval a, Interval b);
Interval intersect(Interval a, Interval b);  // callers make sure they meet

// Correctly rounded operations made outward.
Interval add(Interval a, Interval b);
Interval sub(Interval a, Interval b);
Interval negate(Interval a);
Interval mul(Interval a, Interval b);
// a / b for a divisor that does not hold 0 (a zero bound counts as the limit
// from its side, so 1 / [0, 2] is [0.5, inf]). A divisor across 0 gives the
// whole line.
Interval div(Interval a, Interval b);
Interval absolute(Interval a);
Interval square(Interval a);
Interval sqrtOf(Interval a);  // of a nonnegative interval
// a^n for a whole n, n >= 0; even powers are nonnegative.
Interval wholePower(Interval a, double n);

// A library result for an interval's bounds, widened by a few units in the
// last place for the library's own error.
double widenDown(double v);
double widenUp(double v);
// f increasing (or decreasing) over a: the image from the bounds, widened.
Interval increasingImage(double (*f)(double), Interval a);
Interval decreasingImage(double (*f)(double), Interval a);

// The trigonometric images, with their extremes and poles inside a.
Interval sinOf(Interval a);
Interval cosOf(Interval a);
Interval tanOf(Interval a, bool& pole);

}  // namespace curvessa
