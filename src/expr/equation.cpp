/*
 * Classifies an equation from its two flag bytes, picks label letters from that class, and deals
 * out curve colours. The colours come from one counter shared by all callers, so each call depends
 * on those before it.
 */
#include "expr/equation.h"

#include <cmath>
#include <new>

namespace curvessa {
namespace {

// One above the highest colour, so the first call steps down to 6.
int colorCounter = 7;

}  // namespace

std::unique_ptr<Equation> newEquation()
{
    return std::unique_ptr<Equation>(new (std::nothrow) Equation);
}

EquationKind equationKind(const Equation& equation)
{
    // The order of the tests settles mixed flags: a parametric part that defines r carries both
    // bits and counts as Polar.
    if (equation.flags & kPolar) return EquationKind::Polar;
    if (equation.flags & kParametric) return EquationKind::Parametric;
    if (equation.flags & kDifferential)
        return (equation.flags2 & kXYForm) ? EquationKind::DifferentialXY : EquationKind::DifferentialTX;
    if (equation.flags & kImplicit)
        return isRelation(equation) ? EquationKind::ImplicitRelation : EquationKind::Implicit;
    return isRelation(equation) ? EquationKind::Relation : EquationKind::Rectangular;
}

char dependentLetter(const Equation& equation)
{
    switch (equationKind(equation)) {
    case EquationKind::Polar: return 'r';
    case EquationKind::Parametric:
    case EquationKind::DifferentialTX: return 'x';
    default: return 'y';
    }
}

char independentLetter(const Equation& equation)
{
    switch (equationKind(equation)) {
    case EquationKind::Rectangular:
    case EquationKind::Relation:
    case EquationKind::Implicit:
    case EquationKind::ImplicitRelation:
    case EquationKind::DifferentialXY: return 'x';
    default: return 't';
    }
}

bool isEvenWhole(double value)
{
    // Out of the 16-bit range the truncation cannot give the value back.
    if (value == 0.0 || !(value >= -32768.0 && value <= 32767.0)) return false;
    // NaN was already rejected by the negated range test; 2.5 truncates to 2 and fails the
    // comparison, while -4 passes.
    const double whole = std::trunc(value);
    return whole == value && static_cast<int>(whole) % 2 == 0;
}

signed char nextEquationColor()
{
    colorCounter = colorCounter <= 0 ? 6 : colorCounter - 1;
    return static_cast<signed char>(colorCounter);
}

void resetEquationColors()
{
    colorCounter = 7;
}

}  // namespace curvessa
