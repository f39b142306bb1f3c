/*
 * Computes, for one catalogue function over an interval argument, an enclosure of its values and
 * of its derivative, with flags for errors, jumps and kinks. functionImage picks a helper for the
 * function's family, and the helpers share one IntervalStep that they fill in place. Each trims
 * the argument to the part the function accepts, takes the image of that part and, when asked, the
 * slope. The overflow test comes last, so slopes built from s.value use the untrimmed value. Once
 * failsEverywhere is set, the value and slope carry no meaning.
 */
#include "expr/interval_functions.h"

#include <algorithm>
#include <limits>

namespace curvessa {
namespace {

constexpr double kMax = std::numeric_limits<double>::max();
constexpr Interval kOne{1.0, 1.0};
constexpr double kPiDouble = 3.141592653589793;

// v is itself rounded, as std::log(10.0) is, so it is widened on both sides before it enters an
// enclosure.
Interval libraryConstant(double v) { return {widenDown(v), widenUp(v)}; }

// 1 / (1 + a^2), the slope of atan.
Interval atanSlope(Interval a) { return div(kOne, add(kOne, square(a))); }

// 1 / sqrt(1 - a^2), the slope of asin, for a within -1..1.
Interval asinSlope(Interval a) { return div(kOne, sqrtOf(sub(kOne, square(a)))); }

// Where an argument test fails on part of a: the part that passes.
struct Defined {
    Interval part;
    // When false, no argument passes and part is just the untrimmed input, so callers return
    // before using it.
    bool any = true;
};

// Flags fault if some of a fails the test, and failsEverywhere if all of it does. For sqrt over
// [-4, 9] the part is [0, 9] with NegativeRoot set. With strict, [-1, 0] fails everywhere, while
// [-1, 2] gives [0, 2]: the excluded 0 stays as the bound, since the passing arguments have no
// smallest real value.
Defined atLeast(IntervalStep& s, Interval a, double lowest, bool strict, MathError fault)
{
    if (a.hi < lowest || (strict && a.hi <= lowest)) {
        s.failsEverywhere = true;
        s.mayFail |= fault;
        return {a, false};
    }
    if (a.lo < lowest || (strict && a.lo <= lowest)) s.mayFail |= fault;
    return {{std::max(a.lo, lowest), a.hi}, true};
}

// cot decreases from +inf to -inf between its poles at the multiples of pi.
Interval cotOf(Interval a, bool& pole)
{
    auto cot = [](double v) { return 1.0 / std::tan(v); };
    if (a.isPoint()) return {widenDown(cot(a.lo)), widenUp(cot(a.lo))};
    const double ql = a.lo / kPiDouble, qh = a.hi / kPiDouble;
    // A pole lies in a when a whole number lies between ql and qh; the 1e-6 margin allows for
    // rounding in the quotients. For [3, 3.3] they are about 0.95 and 1.05, so floor gives 1, ceil
    // gives 1, and there is a pole. For [1, 2] floor gives 0 and ceil gives 1, so the bounds are
    // cot 2 and cot 1, swapped because cot decreases.
    pole = !a.isFinite() || a.width() >= kPiDouble || std::fabs(a.lo) > 1e6 || std::fabs(a.hi) > 1e6
           || std::floor(qh + 1e-6) >= std::ceil(ql - 1e-6);
    return pole ? Interval::whole() : Interval{widenDown(cot(a.hi)), widenUp(cot(a.lo))};
}

// 1 / r with the point evaluator's rule that r == 0 has no result.
void reciprocalOf(IntervalStep& s, Interval r)
{
    if (r.isZero()) {
        s.failsEverywhere = true;
        s.mayFail |= Overflow;
        return;
    }
    if (r.containsZero()) {
        s.mayFail |= Overflow;
        s.mayJump = true;
    }
    s.value = div(kOne, r);
}

void trigonometric(IntervalStep& s, MathFunction f, Interval a, bool withSlope)
{
    // The sine or cosine of an infinite argument is NaN and raises no error bit.
    s.mayBeNaN = !a.isFinite();
    bool pole = false;
    switch (f) {
    case MathFunction::Sin:
        s.value = sinOf(a);
        if (withSlope) s.slope = cosOf(a);
        break;
    case MathFunction::Cos:
        s.value = cosOf(a);
        if (withSlope) s.slope = negate(sinOf(a));
        break;
    case MathFunction::Tan:
        s.value = tanOf(a, pole);
        if (withSlope) s.slope = add(kOne, square(s.value));
        break;
    case MathFunction::Cot:
        s.value = cotOf(a, pole);
        // 0 is the only multiple of pi that a double holds exactly, so only there does the point
        // value overflow; the other poles just set mayJump.
        if (a.containsZero()) s.mayFail |= Overflow;
        if (a.isZero()) s.failsEverywhere = true;
        if (withSlope) s.slope = negate(add(kOne, square(s.value)));
        break;
    case MathFunction::Csc:
        reciprocalOf(s, sinOf(a));
        if (withSlope) s.slope = negate(div(cosOf(a), square(sinOf(a))));
        break;
    default:  // Sec
        reciprocalOf(s, cosOf(a));
        if (withSlope) s.slope = div(sinOf(a), square(cosOf(a)));
        break;
    }
    // reciprocalOf may already have set mayJump for Csc and Sec, where pole stays false, so the
    // flag is combined and not overwritten.
    s.mayJump = s.mayJump || pole;
}

// asin and acos over -1..1.
void arcSine(IntervalStep& s, MathFunction f, Interval a, bool withSlope)
{
    if (a.lo > 1.0 || a.hi < -1.0) {
        s.failsEverywhere = true;
        s.mayFail |= Domain;
        return;
    }
    if (a.lo < -1.0 || a.hi > 1.0) s.mayFail |= Domain;
    // [0.5, 2] becomes [0.5, 1]; without the clamp, asin and acos would be taken outside their
    // domain and give NaN.
    const Interval d{std::max(a.lo, -1.0), std::min(a.hi, 1.0)};
    if (f == MathFunction::Asin) {
        s.value = increasingImage([](double v) { return std::asin(v); }, d);
        if (withSlope) s.slope = asinSlope(d);
    } else {
        s.value = decreasingImage([](double v) { return std::acos(v); }, d);
        if (withSlope) s.slope = negate(asinSlope(d));
    }
}

// asec a = acos(1/a) and acsc a = asin(1/a), for a <= -1 and a >= 1.
void arcSecant(IntervalStep& s, MathFunction f, Interval a, bool withSlope)
{
    if (a.hi > -1.0 && a.lo < 1.0) s.mayFail |= Domain;
    bool any = false;
    // The two branches are handled apart because 1/a is monotone on each. [-2, 3] gives the pieces
    // [1, 3] and [-2, -1], joined by hull with mayJump set for the gap. A branch that a doesn't
    // reach comes out with lo > hi and is skipped.
    for (const Interval piece : {Interval{std::max(a.lo, 1.0), a.hi}, Interval{a.lo, std::min(a.hi, -1.0)}}) {
        if (piece.lo > piece.hi) continue;
        const Interval r = div(kOne, piece);
        const Interval v = f == MathFunction::Asec
                               ? decreasingImage([](double x) { return std::acos(x); }, r)
                               : increasingImage([](double x) { return std::asin(x); }, r);
        Interval slope = div(kOne, mul(absolute(piece), sqrtOf(sub(square(piece), kOne))));
        if (f == MathFunction::Acsc) slope = negate(slope);
        s.value = any ? hull(s.value, v) : v;
        s.slope = any ? hull(s.slope, slope) : slope;
        if (any) s.mayJump = true;
        any = true;
    }
    // With no piece left, a lies strictly between -1 and 1, so Domain is already set.
    if (!any) s.failsEverywhere = true;
    if (!withSlope) s.slope = {};
}

// acot a = atan(1/a); a = 0 has no result.
void arcCotangent(IntervalStep& s, Interval a, bool withSlope)
{
    if (a.containsZero()) s.mayFail |= Overflow;
    if (a.lo < 0.0 && a.hi > 0.0) s.mayJump = true;
    bool any = false;
    for (const Interval piece : {Interval{std::max(a.lo, 0.0), a.hi}, Interval{a.lo, std::min(a.hi, -0.0)}}) {
        // [0, 2] leaves a zero-width piece on the negative side, which is dropped because 1/0 has
        // no result. For a = [0, 0] both pieces go, and the step fails everywhere.
        if (piece.lo > piece.hi || piece.isZero()) continue;
        const Interval v = increasingImage([](double x) { return std::atan(x); }, div(kOne, piece));
        const Interval slope = negate(atanSlope(piece));
        s.value = any ? hull(s.value, v) : v;
        s.slope = any ? hull(s.slope, slope) : slope;
        any = true;
    }
    if (!any) s.failsEverywhere = true;
    if (!withSlope) s.slope = {};
}

void logarithm(IntervalStep& s, MathFunction f, Interval a, bool withSlope)
{
    const Defined d = atLeast(s, a, 0.0, true, LogOfNonPositive);
    if (!d.any) return;
    if (f == MathFunction::Ln) {
        s.value = increasingImage([](double v) { return std::log(v); }, d.part);
        if (withSlope) s.slope = div(kOne, d.part);
    } else {
        s.value = increasingImage([](double v) { return std::log10(v); }, d.part);
        if (withSlope) s.slope = div(kOne, mul(d.part, libraryConstant(std::log(10.0))));
    }
}

void hyperbolic(IntervalStep& s, MathFunction f, Interval a, bool withSlope)
{
    auto sinh = [](double v) { return std::sinh(v); };
    auto cosh = [](double v) { return std::cosh(v); };
    switch (f) {
    case MathFunction::Sinh:
        s.value = increasingImage(sinh, a);
        // cosh is even and grows with the magnitude, so its image is taken over absolute(a): [-1,
        // 2] becomes [0, 2], not the bounds cosh -1 and cosh 2, which would miss the minimum 1.
        if (withSlope) s.slope = hull(increasingImage(cosh, absolute(a)), kOne);
        break;
    case MathFunction::Cosh:
        s.value = increasingImage(cosh, absolute(a));
        if (withSlope) s.slope = increasingImage(sinh, a);
        break;
    default:  // Tanh
        s.value = increasingImage([](double v) { return std::tanh(v); }, a);
        // Widening can push a bound past 1 in magnitude; clipping before the slope is formed keeps
        // that excess out of 1 - t^2.
        s.value = intersect(s.value, {-1.0, 1.0});
        if (withSlope) s.slope = sub(kOne, square(s.value));
        break;
    }
}

void exponential(IntervalStep& s, MathFunction f, Interval a, bool withSlope)
{
    if (f == MathFunction::Exp) {
        s.value = increasingImage([](double v) { return std::exp(v); }, a);
        if (withSlope) s.slope = s.value;
    } else {
        s.value = increasingImage([](double v) { return std::pow(10.0, v); }, a);
        if (withSlope) s.slope = mul(s.value, libraryConstant(std::log(10.0)));
    }
}

void plainFunction(IntervalStep& s, MathFunction f, Interval a, bool withSlope)
{
    switch (f) {
    case MathFunction::Abs:
        s.value = absolute(a);
        // Only a 0 strictly inside counts: [0, 3] lies on one branch and has slope 1, while [-1,
        // 3] needs slopes from -1 to 1.
        s.mayKink = a.lo < 0.0 && a.hi > 0.0;
        if (withSlope) s.slope = a.lo >= 0.0 ? kOne : a.hi <= 0.0 ? Interval{-1.0, -1.0} : Interval{-1.0, 1.0};
        break;
    case MathFunction::Sqrt: {
        const Defined d = atLeast(s, a, 0.0, false, NegativeRoot);
        if (!d.any) return;
        s.value = sqrtOf(d.part);
        if (withSlope) s.slope = div(kOne, mul({2.0, 2.0}, s.value));
        break;
    }
    case MathFunction::Atan:
        s.value = increasingImage([](double v) { return std::atan(v); }, a);
        if (withSlope) s.slope = atanSlope(a);
        break;
    case MathFunction::Int:
        s.value = {std::floor(a.lo), std::floor(a.hi)};
        // [1.2, 3.7] gives [1, 3] and may jump; [1.2, 1.9] gives the constant 1. The slope stays
        // at zero, so a jump shows only in this flag.
        s.mayJump = s.value.lo != s.value.hi;
        break;
    case MathFunction::Square:
        s.value = square(a);
        if (withSlope) s.slope = mul({2.0, 2.0}, a);
        break;
    default:  // None
        s.value = a;
        if (withSlope) s.slope = kOne;
        break;
    }
}

}  // namespace

// An enclosure of [1, inf] becomes [1, kMax] with Overflow set, but one starting at kMax fails
// everywhere. The slope is not touched. powerImage calls this before its slope, which can
// therefore use the trimmed value.
void applyOverflowTest(IntervalStep& step)
{
    if (step.failsEverywhere) return;
    if (step.value.lo >= kMax || step.value.hi <= -kMax) {
        step.failsEverywhere = true;
        step.mayFail |= Overflow;
        return;
    }
    if (step.value.hi >= kMax || step.value.lo <= -kMax) {
        step.mayFail |= Overflow;
        step.value = intersect(step.value, {-kMax, kMax});
    }
}

IntervalStep functionImage(MathFunction f, Interval a, bool withSlope)
{
    IntervalStep s;
    switch (f) {
    case MathFunction::Sin:
    case MathFunction::Cos:
    case MathFunction::Tan:
    case MathFunction::Cot:
    case MathFunction::Csc:
    case MathFunction::Sec: trigonometric(s, f, a, withSlope); break;
    case MathFunction::Asin:
    case MathFunction::Acos: arcSine(s, f, a, withSlope); break;
    case MathFunction::Asec:
    case MathFunction::Acsc: arcSecant(s, f, a, withSlope); break;
    case MathFunction::Acot: arcCotangent(s, a, withSlope); break;
    case MathFunction::Ln:
    case MathFunction::Log: logarithm(s, f, a, withSlope); break;
    case MathFunction::Sinh:
    case MathFunction::Cosh:
    case MathFunction::Tanh: hyperbolic(s, f, a, withSlope); break;
    case MathFunction::Exp:
    case MathFunction::PowerOfTen: exponential(s, f, a, withSlope); break;
    default: plainFunction(s, f, a, withSlope); break;
    }
    applyOverflowTest(s);
    return s;
}

}  // namespace curvessa
