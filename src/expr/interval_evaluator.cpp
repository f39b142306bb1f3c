/*
 * Walks the expression tree from the leaves up, giving each node a range of values and flags for
 * what may happen somewhere in the box: an error, NaN, a jump or a kink. Flags only accumulate on
 * the way up, except that a certain failure may replace the result. When a slope letter is given,
 * the same walk applies the rules of differentiation to intervals and so bounds the derivative in
 * that letter. The ranges of the letters are read, never changed, during the walk.
 */
#include "expr/interval_evaluator.h"

#include "expr/evaluator.h"
#include "expr/interval_functions.h"
#include "expr/variable_values.h"

namespace curvessa {
namespace {

constexpr Interval kZero{0.0, 0.0};

struct Walk {
    const IntervalVariables& vars;
    // 0 means that no slope is wanted.
    signed char slopeLetter;

    bool withSlope() const { return slopeLetter != 0; }
    Enclosure node(const ExprNode* n) const;
    Enclosure operand(const ExprNode* n) const;
    Enclosure arithmetic(const ExprNode* n) const;
    Enclosure quotient(const ExprNode* n) const;
    Enclosure function(const ExprNode* n) const;
};

Enclosure failure(MathError bits)
{
    Enclosure e;
    e.mayFail = bits;
    e.failsEverywhere = true;
    return e;
}

// The flags of both operands.
Enclosure joined(const Enclosure& l, const Enclosure& r)
{
    Enclosure e;
    e.mayFail = l.mayFail | r.mayFail;
    // An operator needs both operands, so one that fails everywhere is enough.
    e.failsEverywhere = l.failsEverywhere || r.failsEverywhere;
    e.mayBeNaN = l.mayBeNaN || r.mayBeNaN;
    e.mayJump = l.mayJump || r.mayJump;
    e.mayKink = l.mayKink || r.mayKink;
    return e;
}

// A NaN operand passes every test of the point evaluator (the comparisons
// fail) and gives NaN, so a node fails everywhere only for the other points.
void takeStep(Enclosure& e, const IntervalStep& s)
{
    e.value = s.value;
    e.mayFail |= s.mayFail;
    // Must come before mayBeNaN is updated: it asks whether the operand could be NaN, not whether
    // this step can make one.
    e.failsEverywhere = e.failsEverywhere || (s.failsEverywhere && !e.mayBeNaN);
    e.mayBeNaN = e.mayBeNaN || s.mayBeNaN;
    e.mayJump = e.mayJump || s.mayJump;
    e.mayKink = e.mayKink || s.mayKink;
}

Enclosure Walk::operand(const ExprNode* n) const
{
    Enclosure e;
    if (n->var == kNumber) {
        e.value = Interval::point(n->value);
    } else {
        const Interval v = vars[n->var];
        if (v.lo == kUndefined && v.hi == kUndefined) return failure(UndefinedVariable);
        e.value = v;
        if (v.contains(kUndefined)) {
            e.mayFail |= UndefinedVariable;
            // kUndefined marks a letter without a value. Where it is the top of the range it is
            // trimmed off, so that the marker does not count as a value in later steps.
            if (v.hi == kUndefined) e.value.hi = std::nextafter(kUndefined, 0.0);
        }
        if (std::isnan(v.lo) || std::isnan(v.hi)) {
            e.mayBeNaN = true;
            // NaN bounds would fail each later comparison, so the whole line stands in and the
            // flag carries the NaN.
            e.value = Interval::whole();
        }
        if (n->var == slopeLetter) e.slope = {1.0, 1.0};
    }
    return e;
}

Enclosure Walk::arithmetic(const ExprNode* n) const
{
    const Enclosure l = node(n->left.get());
    const Enclosure r = node(n->right.get());
    Enclosure e = joined(l, r);
    const Interval a = l.value, b = r.value;
    switch (n->op) {
    case '+':
        e.value = add(a, b);
        // Opposite infinities add to NaN; for the difference below it is equal ones that do.
        e.mayBeNaN |= (a.hi == kInfinity && b.lo == -kInfinity) || (a.lo == -kInfinity && b.hi == kInfinity);
        if (withSlope()) e.slope = add(l.slope, r.slope);
        break;
    case '-':
        e.value = sub(a, b);
        e.mayBeNaN |= (a.hi == kInfinity && b.hi == kInfinity) || (a.lo == -kInfinity && b.lo == -kInfinity);
        if (withSlope()) e.slope = sub(l.slope, r.slope);
        break;
    case '*':
        e.value = mul(a, b);
        e.mayBeNaN |= (a.containsZero() && !b.isFinite()) || (b.containsZero() && !a.isFinite());
        // The product rule. For x * x over [1, 2] both terms are [1, 2], and the slope is [2, 4].
        if (withSlope()) e.slope = add(mul(l.slope, b), mul(a, r.slope));
        break;
    default: {  // '^'
        const IntervalStep s = powerImage(a, b, withSlope(), l.slope, r.slope);
        takeStep(e, s);
        if (withSlope()) e.slope = s.slope;
        break;
    }
    }
    return e;
}

// The divisor is evaluated first; a divisor of exactly 0 is an error.
Enclosure Walk::quotient(const ExprNode* n) const
{
    const Enclosure r = node(n->right.get());
    const Enclosure l = node(n->left.get());
    Enclosure e = joined(l, r);
    const Interval a = l.value, b = r.value;
    // A certain failure is reported only if no operand can be NaN. The operands' own error bits
    // are kept beside the new one.
    if (b.isZero() && !e.mayBeNaN) return failure(e.mayFail | DivideByZero);
    if (b.containsZero()) {
        e.mayFail |= DivideByZero;
        // The quotient may leap from one infinity to the other where the divisor changes sign.
        e.mayJump = true;
    }
    e.value = div(a, b);
    e.mayBeNaN |= !a.isFinite() && !b.isFinite();
    // The quotient rule written as (l' - q r') / r, with the range of q already found. For 1/x
    // over [1, 2], q is [0.5, 1] and the slope [-1, -0.25].
    if (withSlope()) e.slope = div(sub(l.slope, mul(e.value, r.slope)), b);
    return e;
}

Enclosure Walk::function(const ExprNode* n) const
{
    if (!n->right) return failure(BadNode);
    const Enclosure a = node(n->right.get());
    Enclosure e = a;
    // With no defined argument there is no range worth passing on to the function.
    if (a.failsEverywhere) return e;
    const IntervalStep s = functionImage(n->func, a.value, withSlope());
    takeStep(e, s);
    // The chain rule; a step that fails everywhere has no slope to multiply.
    if (withSlope()) e.slope = s.failsEverywhere ? kZero : mul(s.slope, a.slope);
    return e;
}

bool isNumber(const ExprNode* n) { return n && n->op == kOperand && n->var == kNumber; }

// An operator on two numbers, as 1/3 or 2^0.5, is the double the point
// evaluator makes of it: that constant is part of the function drawn.
Enclosure literal(const ExprNode* n)
{
    MathError err = 0;
    const double v = evaluateExpression(n, err);
    if (err != 0) return failure(err);
    Enclosure e;
    e.value = Interval::point(v);
    e.mayBeNaN = std::isnan(v);
    if (e.mayBeNaN) e.value = Interval::whole();
    return e;
}

Enclosure Walk::node(const ExprNode* n) const
{
    if (!n) return failure(BadNode);
    // Only direct number children count: in 1/3 + x the quotient becomes one double, while the sum
    // is rounded outward as an interval.
    if (n->op != kOperand && n->op != kFunction && isNumber(n->left.get()) && isNumber(n->right.get()))
        return literal(n);
    switch (n->op) {
    case kOperand: return operand(n);
    case '+':
    case '-':
    case '*':
    case '^': return arithmetic(n);
    case '/': return quotient(n);
    case kFunction: return function(n);
    default: return failure(BadNode);
    }
}

}  // namespace

IntervalVariables IntervalVariables::current()
{
    IntervalVariables vars;
    // Each letter starts as a point at its current value. A NaN value gives NaN bounds, which the
    // operand step turns into a flag.
    for (int letter = 0; letter < 128; ++letter)
        vars.ranges_[letter] = Interval::point(variableValues[static_cast<signed char>(letter)]);
    return vars;
}

Enclosure encloseExpression(const ExprNode* node, const IntervalVariables& vars, signed char slopeLetter)
{
    return Walk{vars, slopeLetter}.node(node);
}

}  // namespace curvessa
