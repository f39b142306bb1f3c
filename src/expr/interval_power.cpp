// The power operator over intervals. The point rule: a negative base with a
// whole exponent is an ordinary power; with an exponent e that is not whole,
// it is an error when 2e or 4e is a whole 16-bit number (even roots) and the
// negative real root -(-b)^e otherwise. An infinite result is an overflow.

#include <algorithm>

#include "expr/interval_functions.h"

namespace curvessa {
namespace {

constexpr double kLargestLoopedExponent = 1073741824.0;  // 2^30

bool isWhole16(double v) { return v >= -32768.0 && v <= 32767.0 && std::trunc(v) == v; }

bool isWhole(double v) { return std::floor(v) == v; }

// b^e over b in a >= 0 for one exponent, from the library's pow at the bounds.
Interval nonnegativeBasePower(Interval a, double e)
{
    auto bound = [e](double b, bool down) {
        const double r = std::pow(b, e);
        if ((b == 0.0 || b == 1.0) && (r == 0.0 || r == 1.0)) return r;
        return down ? widenDown(r) : widenUp(r);
    };
    if (e >= 0.0) return {bound(a.lo, true), bound(a.hi, false)};
    return {bound(a.hi, true), bound(a.lo, false)};
}

// b^n for a whole exponent n.
Interval wholeExponentPower(Interval b, double n)
{
    if (std::fabs(n) <= kLargestLoopedExponent) {
        if (n >= 0.0) return wholePower(b, n);
        return div({1.0, 1.0}, wholePower(b, -n));
    }
    const Interval magnitude = nonnegativeBasePower(absolute(b), n);
    if (b.lo < 0.0 && std::fmod(n, 2.0) != 0.0) return hull(magnitude, negate(magnitude));
    return magnitude;
}

// The value for one exponent e over the base b.
void pointExponent(IntervalStep& s, Interval b, double e)
{
    if (isWhole(e)) {
        s.value = wholeExponentPower(b, e);
        if (e < 0.0 && b.containsZero()) s.mayJump = true;
        return;
    }
    bool any = false;
    if (b.hi >= 0.0) {
        s.value = nonnegativeBasePower({std::max(b.lo, 0.0), b.hi}, e);
        any = true;
    }
    if (b.lo < 0.0) {
        if (isWhole16(2.0 * e) || isWhole16(4.0 * e)) {
            s.mayFail |= NegativeRoot;
        } else {
            const Interval v = negate(nonnegativeBasePower({std::max(-b.hi, 0.0), -b.lo}, e));
            s.value = any ? hull(s.value, v) : v;
            any = true;
        }
    }
    if (!any) s.failsEverywhere = true;
    if (e < 0.0 && b.containsZero()) s.mayJump = true;
}

// b^e over a box of b >= 0: pow is monotone in each, so the corners bound it.
Interval cornerPower(Interval b, Interval e)
{
    Interval r = nonnegativeBasePower(Interval::point(b.lo), e.lo);
    for (double base : {b.lo, b.hi})
        for (double exponent : {e.lo, e.hi}) r = hull(r, nonnegativeBasePower(Interval::point(base), exponent));
    return r;
}

void exponentRange(IntervalStep& s, Interval b, Interval e)
{
    Interval value{};
    bool any = false;
    if (b.hi >= 0.0) {
        value = cornerPower({std::max(b.lo, 0.0), b.hi}, e);
        any = true;
    }
    if (b.lo < 0.0) {
        // Whole exponents alternate the sign, the others may fail.
        const Interval m = cornerPower({std::max(-b.hi, 0.0), -b.lo}, e);
        const Interval both{-m.hi, m.hi};
        value = any ? hull(value, both) : both;
        any = true;
        s.mayFail |= NegativeRoot;
    }
    s.value = value;
    s.mayJump = b.lo <= 0.0 && (b.lo < 0.0 || e.lo <= 0.0);
}

Interval powerSlope(const IntervalStep& s, Interval b, Interval e, Interval db, Interval de)
{
    Interval slope{};
    if (!db.isZero()) {
        // e |b|^(e-1) on either branch, and n b^(n-1) for whole exponents.
        Interval factor;
        if (e.isPoint() && isWhole(e.lo)) {
            factor = mul(e, wholeExponentPower(b, e.lo - 1.0));
        } else if (e.isPoint()) {
            factor = mul(e, nonnegativeBasePower(absolute(b), e.lo - 1.0));
        } else if (b.lo > 0.0) {
            factor = mul(e, div(s.value, b));
        } else {
            factor = Interval::whole();
        }
        slope = mul(factor, db);
    }
    if (!de.isZero()) {
        const Interval term = b.lo > 0.0
                                  ? mul(mul(s.value, increasingImage([](double v) { return std::log(v); }, b)), de)
                                  : Interval::whole();
        slope = add(slope, term);
    }
    return slope;
}

}  // namespace

IntervalStep powerImage(Interval base, Interval exponent, bool withSlope, Interval baseSlope,
                        Interval exponentSlope)
{
    IntervalStep s;
    if (exponent.isPoint())
        pointExponent(s, base, exponent.lo);
    else
        exponentRange(s, base, exponent);
    applyOverflowTest(s);
    if (withSlope && !s.failsEverywhere) s.slope = powerSlope(s, base, exponent, baseSlope, exponentSlope);
    return s;
}

}  // namespace curvessa
