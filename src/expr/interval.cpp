/*
 * Computes each bound in ordinary double arithmetic, recovers the sign of the rounding error, and
 * moves the bound outward only where the exact result lies on that side. Near underflow or
 * overflow, where the error cannot be recovered, both sides move by one step. Interval operations
 * are built from these bounds: matching ends for sums, four corners for products and quotients,
 * repeated squaring for powers. Library functions have no such error test, so their results are
 * widened by a fixed margin, and the periodic ones also check for extremes or poles inside the
 * interval.
 */
#include "expr/interval.h"

#include <algorithm>

namespace curvessa {
namespace {

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTwoPiDouble = 6.283185307179586;
constexpr double kHalfPiDouble = 1.5707963267948966;
constexpr double kPiDouble = 3.141592653589793;

double below(double v) { return std::nextafter(v, -kInfinity); }
double above(double v) { return std::nextafter(v, kInfinity); }

// Bounds of one exact result.
struct Bounds {
    double lo;
    double hi;
};

// Far enough from underflow and overflow for fma to give the rounding error exactly.
bool residualSafe(double v)
{
    const double m = std::fabs(v);
    return m > 1e-280 && m < 1e300;
}

// A finite result rounded to infinity lies beyond the largest double.
Bounds overflowed(double r)
{
    return r > 0.0 ? Bounds{kMax, kInfinity} : Bounds{-kInfinity, -kMax};
}

// error is the exact result minus r, and only its sign matters: a positive one makes r itself the
// lower bound.
Bounds byError(double r, double error)
{
    if (error == 0.0) return {r, r};
    return error > 0.0 ? Bounds{r, above(r)} : Bounds{below(r), r};
}

Bounds sumBounds(double a, double b)
{
    const double s = a + b;
    if (std::isnan(s)) return {-kInfinity, kInfinity};
    // An infinite operand makes the infinity exact; from finite operands it is an overflow, whose
    // exact value may still be finite.
    if (std::isinf(s)) return std::isinf(a) || std::isinf(b) ? Bounds{s, s} : overflowed(s);
    // The rounding error of the sum, whichever operand is larger. With a = 1 and b = 2^-60, s is
    // 1, bb is 0 and the error comes out as 2^-60, so the bounds are 1 and the next double. The
    // order of operations matters: simplified as algebra, the error would be 0.
    const double bb = s - a;
    return byError(s, (a - (s - bb)) + (b - bb));
}

// A zero factor gives 0 at a bound, also against an infinite one: the
// products near that corner go to every value between.
Bounds productBounds(double a, double b)
{
    if (a == 0.0 || b == 0.0) return {0.0, 0.0};
    const double p = a * b;
    if (std::isinf(p)) return std::isinf(a) || std::isinf(b) ? Bounds{p, p} : overflowed(p);
    if (!residualSafe(p)) return {below(p), above(p)};
    return byError(p, std::fma(a, b, -p));
}

// A zero divisor stands for the limit from the side its sign gives.
Bounds quotientBounds(double a, double b)
{
    if (a == 0.0) return {0.0, 0.0};
    const double q = a / b;
    if (std::isnan(q)) return {-kInfinity, kInfinity};
    // These quotients are exact limits: an infinity signed by a and the zero's sign, or a finite
    // number over infinity, which is 0.
    if (b == 0.0 || std::isinf(a) || std::isinf(b)) return {q, q};
    if (std::isinf(q)) return overflowed(q);
    if (!residualSafe(q) || !residualSafe(a) || !residualSafe(b)) return {below(q), above(q)};
    const double r = std::fma(-q, b, a);  // a - q b, exactly
    // The residual is the quotient's error times b, so a negative b turns its sign. For 1 / -3 the
    // residual is positive, but the exact quotient lies below q.
    return byError(q, b > 0.0 ? r : -r);
}

// Products, and quotients by a divisor that keeps one sign, are monotone in each operand
// separately, so their extremes lie at the corners.
Interval fromCorners(const Bounds (&c)[4])
{
    Interval r{c[0].lo, c[0].hi};
    for (const Bounds& b : c) {
        r.lo = std::min(r.lo, b.lo);
        r.hi = std::max(r.hi, b.hi);
    }
    return r;
}

// v^n for v >= 0 and a whole n >= 0, by squaring, rounded both ways.
Bounds powerBounds(double v, double n)
{
    if (v == 0.0) return n == 0.0 ? Bounds{1.0, 1.0} : Bounds{0.0, 0.0};
    Bounds result{1.0, 1.0};
    Bounds base{v, v};
    // For n = 5: the odd step takes v, then base becomes v^2 and n 2; base becomes v^4 and n 1;
    // the odd step then gives v^5.
    while (n > 0.0) {
        if (std::fmod(n, 2.0) == 1.0)
            result = {productBounds(result.lo, base.lo).lo, productBounds(result.hi, base.hi).hi};
        n = std::floor(n / 2.0);
        if (n > 0.0) base = {productBounds(base.lo, base.lo).lo, productBounds(base.hi, base.hi).hi};
        // An overflow of finite factors keeps kMax as its lower bound, so base.lo is infinite only
        // when v is.
        if (std::isinf(base.lo) && n > 0.0) return {kInfinity, kInfinity};
    }
    return result;
}

// May a hold offset + k period for some whole k? Generous by a little.
bool mayHold(Interval a, double offset, double period)
{
    const double slack = 1e-6;
    const double ql = (a.lo - offset) / period;
    const double qh = (a.hi - offset) / period;
    // Some whole k must lie between ql and qh. For an offset of pi/2 and a period of 2 pi, [1, 2]
    // gives -0.09 and 0.07, which hold k = 0; [2, 3] gives 0.07 and 0.23, which hold none. A false
    // yes only widens the result.
    return std::floor(qh + slack) >= std::ceil(ql - slack);
}

// The library is exact where both the argument and the result are 0 or 1.
bool exactLibraryValue(double argument, double result)
{
    return (argument == 0.0 || argument == 1.0) && (result == 0.0 || result == 1.0);
}

double libraryDown(double (*f)(double), double v)
{
    const double r = f(v);
    return exactLibraryValue(v, r) ? r : widenDown(r);
}

double libraryUp(double (*f)(double), double v)
{
    const double r = f(v);
    return exactLibraryValue(v, r) ? r : widenUp(r);
}

// sin or cos over a finite, short interval, with the extremes it may pass.
Interval periodicImage(double (*f)(double), Interval a, double maxAt, double minAt)
{
    // An interval wider than 7 spans a full period, and far from 0 the test for extremes is not
    // relied on. A point has no extreme to miss and goes to the library at any size.
    if (!a.isPoint() && (!a.isFinite() || a.width() > 7.0 || std::fabs(a.lo) > 1e6 || std::fabs(a.hi) > 1e6))
        return {-1.0, 1.0};
    Interval r{std::min(libraryDown(f, a.lo), libraryDown(f, a.hi)),
               std::max(libraryUp(f, a.lo), libraryUp(f, a.hi))};
    if (!a.isPoint()) {
        if (mayHold(a, maxAt, kTwoPiDouble)) r.hi = 1.0;
        if (mayHold(a, minAt, kTwoPiDouble)) r.lo = -1.0;
    }
    // Widening may step past 1 or -1. A NaN from an infinite point has become infinite bounds by
    // now, and gives [-1, 1].
    return {std::max(r.lo, -1.0), std::min(r.hi, 1.0)};
}

}  // namespace

double Interval::mid() const
{
    if (std::isinf(lo) && std::isinf(hi)) return 0.0;
    if (std::isinf(lo)) return hi >= 0.0 ? -kMax : 2.0 * hi - 1.0;
    if (std::isinf(hi)) return lo <= 0.0 ? kMax : 2.0 * lo + 1.0;
    // Halved before adding, so that two large bounds do not overflow.
    return 0.5 * lo + 0.5 * hi;
}

Interval hull(Interval a, Interval b) { return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)}; }

Interval intersect(Interval a, Interval b) { return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)}; }

Interval add(Interval a, Interval b) { return {sumBounds(a.lo, b.lo).lo, sumBounds(a.hi, b.hi).hi}; }

Interval negate(Interval a) { return {-a.hi, -a.lo}; }

Interval sub(Interval a, Interval b) { return add(a, negate(b)); }

Interval mul(Interval a, Interval b)
{
    const Bounds c[4] = {productBounds(a.lo, b.lo), productBounds(a.lo, b.hi), productBounds(a.hi, b.lo),
                         productBounds(a.hi, b.hi)};
    return fromCorners(c);
}

Interval div(Interval a, Interval b)
{
    // Comes before the test for a divisor across 0, so 0 / [-1, 1] is 0 and not the whole line.
    if (a.isZero()) return {0.0, 0.0};
    if (b.lo < 0.0 && b.hi > 0.0) return Interval::whole();
    if (b.lo == 0.0) b.lo = 0.0;  // +0: the limit from above
    // The comparison accepts a zero of either sign, so the sign is set here: 1 / [-2, 0] gives
    // [-inf, -0.5].
    if (b.hi == 0.0) b.hi = -0.0;
    const Bounds c[4] = {quotientBounds(a.lo, b.lo), quotientBounds(a.lo, b.hi), quotientBounds(a.hi, b.lo),
                         quotientBounds(a.hi, b.hi)};
    return fromCorners(c);
}

Interval absolute(Interval a)
{
    if (a.lo >= 0.0) return a;
    if (a.hi <= 0.0) return negate(a);
    return {0.0, std::max(-a.lo, a.hi)};
}

// Not mul(a, a), which would let the factors vary apart: [-1, 2] gives [0, 4] here but [-2, 4]
// there.
Interval square(Interval a) { return wholePower(a, 2.0); }

Interval sqrtOf(Interval a)
{
    auto bound = [](double v, bool down) {
        const double s = std::sqrt(v);
        if (v == 0.0 || std::isinf(v)) return s;
        if (!residualSafe(v)) return down ? below(s) : above(s);
        // v - s*s has the sign of the root's error, and dividing by the positive 2s keeps it.
        const Bounds b = byError(s, std::fma(-s, s, v) / (2.0 * s));
        return down ? b.lo : b.hi;
    };
    return {bound(std::max(a.lo, 0.0), true), bound(std::max(a.hi, 0.0), false)};
}

Interval wholePower(Interval a, double n)
{
    if (n == 0.0) return {1.0, 1.0};
    const bool even = std::fmod(n, 2.0) == 0.0;
    if (even) {
        const Interval m = absolute(a);
        return {powerBounds(m.lo, n).lo, powerBounds(m.hi, n).hi};
    }
    // Odd powers increase, so each end maps to its own end. A negative end is raised as its
    // magnitude and negated, which swaps the roles of the rounded bounds: [-2, 3]^3 is [-8, 27].
    const double lo = a.lo < 0.0 ? -powerBounds(-a.lo, n).hi : powerBounds(a.lo, n).lo;
    const double hi = a.hi < 0.0 ? -powerBounds(-a.hi, n).lo : powerBounds(a.hi, n).hi;
    return {lo, hi};
}

// Eight units of v's last place cover the library's error twice over, at
// both bounds of a monotone stretch.
double widenDown(double v)
{
    if (std::isnan(v)) return -kInfinity;
    if (std::isinf(v)) return v > 0.0 ? kMax : v;
    // The smallest denormal moves the bound even at v = 0, where the relative margin is 0.
    return below(v - (std::fabs(v) * 8.0 * std::numeric_limits<double>::epsilon()
                      + std::numeric_limits<double>::denorm_min()));
}

double widenUp(double v)
{
    if (std::isnan(v)) return kInfinity;
    if (std::isinf(v)) return v < 0.0 ? -kMax : v;
    return above(v + (std::fabs(v) * 8.0 * std::numeric_limits<double>::epsilon()
                      + std::numeric_limits<double>::denorm_min()));
}

Interval increasingImage(double (*f)(double), Interval a) { return {libraryDown(f, a.lo), libraryUp(f, a.hi)}; }

Interval decreasingImage(double (*f)(double), Interval a) { return {libraryDown(f, a.hi), libraryUp(f, a.lo)}; }

Interval sinOf(Interval a)
{
    return periodicImage([](double v) { return std::sin(v); }, a, kHalfPiDouble, -kHalfPiDouble);
}

Interval cosOf(Interval a)
{
    return periodicImage([](double v) { return std::cos(v); }, a, 0.0, kPiDouble);
}

Interval tanOf(Interval a, bool& pole)
{
    auto tan = [](double v) { return std::tan(v); };
    // No double is exactly an odd multiple of pi/2, so a point meets no pole, and pole keeps the
    // value the caller gave it.
    if (a.isPoint()) return increasingImage(tan, a);
    // Between two poles tan increases, so the ends are enough. [1, 2] holds pi/2 and gives the
    // whole line.
    pole = !a.isFinite() || a.width() >= kPiDouble || std::fabs(a.lo) > 1e6 || std::fabs(a.hi) > 1e6
           || mayHold(a, kHalfPiDouble, kPiDouble);
    return pole ? Interval::whole() : increasingImage(tan, a);
}

}  // namespace curvessa
