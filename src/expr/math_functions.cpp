/*
 * Looks up a function's entry in the catalogue and uses it to compute a value or test an argument.
 */
#include "expr/math_functions.h"

namespace curvessa {

double applyFunction(MathFunction f, double a)
{
    return functionFacts(f).apply(a);
}

MathError argumentFault(MathFunction f, double a)
{
    const FunctionFacts& facts = functionFacts(f);
    bool outside = false;
    switch (facts.domain) {
    case ArgumentDomain::Everything: break;
    case ArgumentDomain::NonNegative: outside = a < 0.0; break;
    case ArgumentDomain::Positive: outside = a <= 0.0; break;
    case ArgumentDomain::UnitInterval: outside = a < -1.0 || a > 1.0; break;
    case ArgumentDomain::OutsideOpenUnit: outside = a > -1.0 && a < 1.0; break;
    }
    // Limits count as stated: 0 passes NonNegative but not Positive, and -1 and 1 pass both
    // UnitInterval and OutsideOpenUnit.
    return outside ? facts.fault : 0;
}

bool argumentSurelyValid(MathFunction f, double a)
{
    return argumentSurelyInside(functionFacts(f).domain, a);
}

}  // namespace curvessa
