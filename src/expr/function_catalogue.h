#pragma once
// The functions a user can name in an expression: one row of facts per
// function (its name, what it computes, its inverse, where its argument must
// lie), which the tokenizer, the evaluator, the flat code, the equation
// solver and the text of a tree all read. Every function takes one argument.

#include <cstdint>
#include <string_view>

#include "expr/math_error.h"

namespace curvessa {

enum class MathFunction : std::uint8_t {
    None,
    Abs, Acos, Acot, Acsc, Asec, Asin, Atan, Cos, Cosh, Cot, Csc, Exp, Ln, Log,
    Sec, Sin, Sinh, Sqrt, Tan, Tanh, Int,
    // Nameless: only the equation solver makes nodes that use these two.
    PowerOfTen, Square,
};

// Where a function's argument must lie; outside it the function is not
// applied and the evaluator raises the row's fault bit.
enum class ArgumentDomain : std::uint8_t {
    Everything,
    NonNegative,      // sqrt
    Positive,         // ln, log
    UnitInterval,     // asin, acos: -1 to 1
    OutsideOpenUnit,  // asec, acsc: not strictly between -1 and 1
};

// FunctionFacts flags
inline constexpr std::uint8_t kTypedName = 0x01;  // the name can be typed; otherwise it is for listings only
inline constexpr std::uint8_t kTotal = 0x02;      // any argument, and a finite value for every finite one

struct FunctionFacts {
    MathFunction function = MathFunction::None;
    // What a user types ("sqrt" for the square root); the two nameless
    // functions are spelled "10^" and "square" for listings and tests.
    std::string_view name;
    // The value; where a result does not exist (cot 0, csc 0, acot 0, ...)
    // kUndefined, the overflow value.
    double (*apply)(double) = nullptr;
    MathFunction inverse = MathFunction::None;  // the function that undoes it, if any
    ArgumentDomain domain = ArgumentDomain::Everything;
    MathError fault = 0;  // raised for an argument outside the domain
    std::uint8_t flags = 0;
};

// The row of a function; None has a row that names nothing and gives its
// argument back.
const FunctionFacts& functionFacts(MathFunction f);

// Exact, case-sensitive match of a typed name ("sqr" and "sqrt" give the same function).
MathFunction lookupFunction(std::string_view name);

// The function that undoes the given one, or None when there is none.
MathFunction lookupInverse(MathFunction f);

// The name of the function's row.
std::string_view functionName(MathFunction f);

}  // namespace curvessa
