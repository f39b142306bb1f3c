/*
 * Keeps one constant table of function facts, indexed directly by the number of the enum value.
 * functionFacts is the way from a function to its row, and the inverse and name lookups go through
 * it; lookupFunction goes the other way, scanning the typed names and then the aliases. Row order
 * is checked at compile time, so a new function needs its row at the matching place and a larger
 * array size.
 */
#include "expr/function_catalogue.h"

#include <array>
#include <cmath>

#include "expr/variable_values.h"

namespace curvessa {
namespace {

// Only an exact zero counts as undefined. The cosine of the double nearest pi/2 is about 6e-17, so
// sec there gives about 1.6e16 and not kUndefined.
double reciprocalOr(double v) { return v == 0.0 ? kUndefined : 1.0 / v; }

// acsc and asec exist only where 1/a lies in -1..1.
bool outsideArcDomain(double a) { return a == 0.0 || 1.0 / a < -1.0 || 1.0 / a > 1.0; }

using F = MathFunction;
using D = ArgumentDomain;
// Exp and cosh go without kTotal because a finite argument such as 1000 already overflows them.
constexpr std::uint8_t kPlain = kTypedName | kTotal;

// In the order of MathFunction.
constexpr std::array<FunctionFacts, 24> kFunctions{{
    {F::None, "", [](double a) { return a; }, F::None, D::Everything, 0, 0},
    {F::Abs, "abs", [](double a) { return std::fabs(a); }, F::None, D::Everything, 0, kPlain},
    {F::Acos, "acos", [](double a) { return std::acos(a); }, F::Cos, D::UnitInterval, Domain, kTypedName},
    {F::Acot, "acot", [](double a) { return a == 0.0 ? kUndefined : std::atan(1.0 / a); }, F::Cot, D::Everything, 0,
     kTypedName},
    {F::Acsc, "acsc", [](double a) { return outsideArcDomain(a) ? kUndefined : std::asin(1.0 / a); }, F::Csc,
     D::OutsideOpenUnit, Domain, kTypedName},
    {F::Asec, "asec", [](double a) { return outsideArcDomain(a) ? kUndefined : std::acos(1.0 / a); }, F::Sec,
     D::OutsideOpenUnit, Domain, kTypedName},
    {F::Asin, "asin", [](double a) { return std::asin(a); }, F::Sin, D::UnitInterval, Domain, kTypedName},
    {F::Atan, "atan", [](double a) { return std::atan(a); }, F::Tan, D::Everything, 0, kPlain},
    {F::Cos, "cos", [](double a) { return std::cos(a); }, F::Acos, D::Everything, 0, kPlain},
    {F::Cosh, "cosh", [](double a) { return std::cosh(a); }, F::None, D::Everything, 0, kTypedName},
    {F::Cot, "cot", [](double a) { return reciprocalOr(std::tan(a)); }, F::Acot, D::Everything, 0, kTypedName},
    {F::Csc, "csc", [](double a) { return reciprocalOr(std::sin(a)); }, F::Acsc, D::Everything, 0, kTypedName},
    {F::Exp, "exp", [](double a) { return std::exp(a); }, F::Ln, D::Everything, 0, kTypedName},
    {F::Ln, "ln", [](double a) { return std::log(a); }, F::Exp, D::Positive, LogOfNonPositive, kTypedName},
    {F::Log, "log", [](double a) { return std::log10(a); }, F::PowerOfTen, D::Positive, LogOfNonPositive, kTypedName},
    {F::Sec, "sec", [](double a) { return reciprocalOr(std::cos(a)); }, F::Asec, D::Everything, 0, kTypedName},
    {F::Sin, "sin", [](double a) { return std::sin(a); }, F::Asin, D::Everything, 0, kPlain},
    {F::Sinh, "sinh", [](double a) { return std::sinh(a); }, F::None, D::Everything, 0, kTypedName},
    {F::Sqrt, "sqrt", [](double a) { return std::sqrt(a); }, F::Square, D::NonNegative, NegativeRoot, kTypedName},
    {F::Tan, "tan", [](double a) { return std::tan(a); }, F::Atan, D::Everything, 0, kTypedName},
    {F::Tanh, "tanh", [](double a) { return std::tanh(a); }, F::None, D::Everything, 0, kPlain},
    {F::Int, "int", [](double a) { return std::floor(a); }, F::None, D::Everything, 0, kPlain},
    {F::PowerOfTen, "10^", [](double a) { return std::pow(10.0, a); }, F::None, D::Everything, 0, 0},
    {F::Square, "square", [](double a) { return a * a; }, F::None, D::Everything, 0, 0},
}};

// Catches a swapped row, and also a missing one: the array then ends in a default row, whose
// function is None and does not match its index.
constexpr bool rowsInOrder()
{
    for (std::size_t i = 0; i < kFunctions.size(); ++i)
        if (static_cast<std::size_t>(kFunctions[i].function) != i) return false;
    return true;
}
static_assert(rowsInOrder(), "kFunctions lists the functions in the order of MathFunction");

// A second name a user may type.
struct Alias {
    std::string_view name;
    MathFunction function;
};
// Aliases work for input only: a function typed as "sqr" is named "sqrt" by functionName.
constexpr Alias kAliases[] = {{"sqr", F::Sqrt}};

}  // namespace

const FunctionFacts& functionFacts(MathFunction f)
{
    // A number beyond the table falls back to the row of None, which returns its argument
    // unchanged and has no inverse.
    const auto i = static_cast<std::size_t>(f);
    return i < kFunctions.size() ? kFunctions[i] : kFunctions[0];
}

MathFunction lookupFunction(std::string_view name)
{
    // The flag test keeps "10^", "square" and the empty name of None from matching, so typing
    // "square" finds nothing here.
    for (const FunctionFacts& row : kFunctions)
        if ((row.flags & kTypedName) && row.name == name) return row.function;
    for (const Alias& alias : kAliases)
        if (alias.name == name) return alias.function;
    return F::None;
}

MathFunction lookupInverse(MathFunction f)
{
    return functionFacts(f).inverse;
}

// The view points at a string literal of the table, so it stays valid for the whole run.
std::string_view functionName(MathFunction f)
{
    return functionFacts(f).name;
}

}  // namespace curvessa
