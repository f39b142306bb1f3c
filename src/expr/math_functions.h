#pragma once
// What each catalogue function computes. Where a result does not exist (cot 0,
// csc 0, acot 0, ...) the function returns kUndefined, the overflow value.

#include <cmath>

#include "expr/function_catalogue.h"
#include "expr/variable_values.h"

namespace curvessa {

double applyFunction(MathFunction f, double a);

// The library reports an overflow with infinity; the largest double counts the same.
inline bool isOverflowValue(double v) { return std::fabs(v) == kUndefined || std::isinf(v); }

}  // namespace curvessa
