#pragma once
// The functions a user can name in an expression, and their inverses.

#include <cstdint>
#include <string_view>

namespace curvessa {

enum class MathFunction : std::uint8_t {
    None,
    Abs, Acos, Acot, Acsc, Asec, Asin, Atan, Cos, Cosh, Cot, Csc, Exp, Ln, Log,
    Sec, Sin, Sinh, Sqrt, Tan, Tanh, Int,
    // Nameless: only the equation solver makes nodes that use these two.
    PowerOfTen, Square,
};

// Exact, case-sensitive match of a name ("sqr" and "sqrt" give the same function).
MathFunction lookupFunction(std::string_view name);

// The function that undoes the given one, or None when there is none.
MathFunction lookupInverse(MathFunction f);

// The name a function is typed as ("sqrt" for the square root); the two
// nameless functions are spelled "10^" and "square" for listings and tests.
std::string_view functionName(MathFunction f);

}  // namespace curvessa
