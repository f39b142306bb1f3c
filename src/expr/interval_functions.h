#pragma once
// The catalogue functions and the power operator over intervals, with the
// point evaluator's rules: the argument tests of sqrt, ln, log, asin, acos,
// asec and acsc, kUndefined where a result does not exist, the overflow test
// on every result, and the odd roots of negative bases.

#include "expr/function_catalogue.h"
#include "expr/interval.h"
#include "expr/math_error.h"

namespace curvessa {

// One node's own part of an enclosure.
struct IntervalStep {
    Interval value;
    Interval slope;  // the node's derivative factor (functions) or derivative (power)
    MathError mayFail = 0;
    bool failsEverywhere = false;
    bool mayBeNaN = false;
    bool mayJump = false;
    bool mayKink = false;
};

// slope: f' over the argument's defined part, to be multiplied by the argument's slope.
IntervalStep functionImage(MathFunction f, Interval a, bool withSlope);

// slope: the full derivative, from the slopes of base and exponent.
IntervalStep powerImage(Interval base, Interval exponent, bool withSlope, Interval baseSlope,
                        Interval exponentSlope);

// Results of magnitude DBL_MAX or more are overflow errors: flag them and
// keep the enclosure to the values that pass.
void applyOverflowTest(IntervalStep& step);

}  // namespace curvessa
