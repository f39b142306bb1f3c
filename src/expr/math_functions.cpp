#include "expr/math_functions.h"

namespace curvessa {
namespace {

double reciprocalOr(double v) { return v == 0.0 ? kUndefined : 1.0 / v; }

// acsc and asec exist only where 1/a lies in -1..1.
bool outsideArcDomain(double a) { return a == 0.0 || 1.0 / a < -1.0 || 1.0 / a > 1.0; }

}  // namespace

double applyFunction(MathFunction f, double a)
{
    switch (f) {
    case MathFunction::Abs: return std::fabs(a);
    case MathFunction::Acos: return std::acos(a);
    case MathFunction::Asin: return std::asin(a);
    case MathFunction::Atan: return std::atan(a);
    case MathFunction::Cos: return std::cos(a);
    case MathFunction::Sin: return std::sin(a);
    case MathFunction::Tan: return std::tan(a);
    case MathFunction::Cosh: return std::cosh(a);
    case MathFunction::Sinh: return std::sinh(a);
    case MathFunction::Tanh: return std::tanh(a);
    case MathFunction::Exp: return std::exp(a);
    case MathFunction::Ln: return std::log(a);
    case MathFunction::Log: return std::log10(a);
    case MathFunction::Sqrt: return std::sqrt(a);
    case MathFunction::Int: return std::floor(a);
    case MathFunction::Cot: return reciprocalOr(std::tan(a));
    case MathFunction::Csc: return reciprocalOr(std::sin(a));
    case MathFunction::Sec: return reciprocalOr(std::cos(a));
    case MathFunction::Acot: return a == 0.0 ? kUndefined : std::atan(1.0 / a);
    case MathFunction::Acsc: return outsideArcDomain(a) ? kUndefined : std::asin(1.0 / a);
    case MathFunction::Asec: return outsideArcDomain(a) ? kUndefined : std::acos(1.0 / a);
    case MathFunction::PowerOfTen: return std::pow(10.0, a);
    case MathFunction::Square: return a * a;
    case MathFunction::None: break;
    }
    return a;
}

}  // namespace curvessa
