#include "expr/function_catalogue.h"

#include <array>

namespace curvessa {
namespace {

struct CatalogueEntry {
    std::string_view name;
    MathFunction function;
    MathFunction inverse;
};

using F = MathFunction;

constexpr std::array<CatalogueEntry, 22> kCatalogue{{
    {"abs", F::Abs, F::None},
    {"acos", F::Acos, F::Cos},
    {"acot", F::Acot, F::Cot},
    {"acsc", F::Acsc, F::Csc},
    {"asec", F::Asec, F::Sec},
    {"asin", F::Asin, F::Sin},
    {"atan", F::Atan, F::Tan},
    {"cos", F::Cos, F::Acos},
    {"cosh", F::Cosh, F::None},
    {"cot", F::Cot, F::Acot},
    {"csc", F::Csc, F::Acsc},
    {"exp", F::Exp, F::Ln},
    {"ln", F::Ln, F::Exp},
    {"log", F::Log, F::PowerOfTen},
    {"sec", F::Sec, F::Asec},
    {"sin", F::Sin, F::Asin},
    {"sinh", F::Sinh, F::None},
    {"sqr", F::Sqrt, F::Square},
    {"sqrt", F::Sqrt, F::Square},
    {"tan", F::Tan, F::Atan},
    {"tanh", F::Tanh, F::None},
    {"int", F::Int, F::None},
}};

}  // namespace

MathFunction lookupFunction(std::string_view name)
{
    for (const CatalogueEntry& e : kCatalogue)
        if (e.name == name) return e.function;
    return F::None;
}

MathFunction lookupInverse(MathFunction f)
{
    for (const CatalogueEntry& e : kCatalogue)
        if (e.function == f) return e.inverse;
    return F::None;
}

std::string_view functionName(MathFunction f)
{
    if (f == F::PowerOfTen) return "10^";
    if (f == F::Square) return "square";
    // "sqrt" stands after "sqr" in the catalogue; listings prefer the longer name.
    if (f == F::Sqrt) return "sqrt";
    for (const CatalogueEntry& e : kCatalogue)
        if (e.function == f) return e.name;
    return "";
}

}  // namespace curvessa
