#pragma once
// What each catalogue function computes, and the tests of its argument.
// Where a result does not exist (cot 0, csc 0, acot 0, ...) a function
// returns kUndefined, the overflow value.

#include <cmath>

#include "expr/function_catalogue.h"
#include "expr/variable_values.h"

namespace curvessa {

double applyFunction(MathFunction f, double a);

// The error bit of an argument outside the function's domain, else 0: the
// tree walker's test, which lets a NaN through.
MathError argumentFault(MathFunction f, double a);

// Whether the argument surely lies inside the domain: the flat code's test,
// which leaves a NaN for a bounded domain to the walker.
bool argumentSurelyValid(MathFunction f, double a);
inline bool argumentSurelyInside(ArgumentDomain domain, double a)
{
    switch (domain) {
    case ArgumentDomain::Everything: return true;
    case ArgumentDomain::NonNegative: return a >= 0.0;
    case ArgumentDomain::Positive: return a > 0.0;
    case ArgumentDomain::UnitInterval: return a >= -1.0 && a <= 1.0;
    case ArgumentDomain::OutsideOpenUnit: return !(a > -1.0 && a < 1.0);
    }
    return true;
}

// The library reports an overflow with infinity; the largest double counts the same.
inline bool isOverflowValue(double v) { return std::fabs(v) == kUndefined || std::isinf(v); }

}  // namespace curvessa
