#pragma once
// What the user learns of an error raised while a graph is drawn.

#include "expr/math_error.h"

namespace curvessa {

// A bad operator or an unknown name: the warning box. Lost accuracy: the
// status line. Anything else: a warning on the status line, only while
// warnings are on, the walk goes forward (+1) and nothing is printed.
void reportMathError(MathError err, char letter, double value, int direction);

}  // namespace curvessa
