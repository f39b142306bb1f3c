#pragma once
// The record of one entered equation and its classification.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "expr/expr_node.h"
#include "expr/variable_values.h"

namespace curvessa {

// Equation::flags
inline constexpr std::uint8_t kTwoBranches = 0x01;    // altExpr holds the negated branch
inline constexpr std::uint8_t kPolar = 0x02;          // r as a function of t
inline constexpr std::uint8_t kParametric = 0x04;     // x and y as functions of t
inline constexpr std::uint8_t kDefinesX = 0x08;       // the parametric part analysed defines x
inline constexpr std::uint8_t kDotsOnly = 0x10;       // dots without connecting lines
inline constexpr std::uint8_t kDifferential = 0x20;
inline constexpr std::uint8_t kOnScreen = 0x40;
inline constexpr std::uint8_t kImplicit = 0x80;       // mainExpr is F = left - right, drawn where F = 0

// Equation::flags2
inline constexpr std::uint8_t kLessThan = 0x01;
inline constexpr std::uint8_t kGreaterThan = 0x02;
inline constexpr std::uint8_t kRelationBits = kLessThan | kGreaterThan;
inline constexpr std::uint8_t kUsesInt = 0x04;     // the plotters break lines at jumps
inline constexpr std::uint8_t kXYForm = 0x08;      // typed with dy .. d4y, rewritten into t and x

struct Equation {
    ExprTree altExpr;   // the negated branch, or x(t) of a parametric pair
    ExprTree mainExpr;  // y, r, the highest derivative, y(t), or F(x, y) of an implicit equation
    ExprTree relLeft;   // relations only: the two sides as typed
    ExprTree relRight;
    std::string text;   // lower-cased outside the comment, trimmed, with added family blocks
    std::vector<std::uint8_t> trace;  // the pixel trace of the last drawing; empty when none
    bool traceDropped = false;        // drawn, but its trace did not fit the trace memory
    std::uint8_t flags = 0;
    std::uint8_t flags2 = 0;
    double domainStart = -kUndefined;  // a differential equation's initial t
    double domainEnd = kUndefined;     // a differential equation's initial x
    double aStart = kUndefined;
    double aStop = kUndefined;
    double aStep = kUndefined;
    double bValue = kUndefined;
    double cValue = kUndefined;
    std::vector<double> initialValues;  // x', x'', ... for a differential equation of order 2 or more
    signed char color = 0;              // 0 to 6
    signed char order = 0;              // of a differential equation, 1 to 4
};

// A record with every default; null when memory is short.
std::unique_ptr<Equation> newEquation();
// Frees the record with everything it owns; accepts null.
inline void freeEquation(std::unique_ptr<Equation>& equation) { equation.reset(); }

enum class EquationKind {
    Rectangular,
    Relation,
    Polar,
    Parametric,
    DifferentialTX,  // the highest derivative of x with respect to t
    DifferentialXY,  // typed in x and y, stored in t and x letters
    Implicit,          // F(x, y) = 0, y not solved for
    ImplicitRelation,  // F(x, y) < 0 or > 0, y not solved for
};

EquationKind equationKind(const Equation& equation);
inline bool isRelation(const Equation& equation) { return (equation.flags2 & kRelationBits) != 0; }
inline bool isImplicit(const Equation& equation) { return (equation.flags & kImplicit) != 0; }

// The letters labels and tables use for an equation of this kind.
char dependentLetter(const Equation& equation);
char independentLetter(const Equation& equation);

// Not 0, whole, even, and within a 16-bit signed integer.
bool isEvenWhole(double value);

// One counter for the whole run: 6, 5, 4, 3, 2, 1, 0, 6, 5, ...
signed char nextEquationColor();
void resetEquationColors();

}  // namespace curvessa
