#pragma once
// The CompileStatus bits of the equation analysis, beside those of the
// compiler (compile_status.h), and the one message shown for a failed equation.

#include <string>

#include "expr/compile_status.h"

namespace curvessa {

struct Equation;

inline constexpr CompileStatus kNoRelationSign = 0x0001;   // none, or more than one, of = < >
inline constexpr CompileStatus kDependentCount = 0x0002;   // the dependent letter not exactly once
inline constexpr CompileStatus kNoInverse = 0x0004;        // inside a function without an inverse
inline constexpr CompileStatus kOutOfMemory = 0x0010;
inline constexpr CompileStatus kEmptyText = 0x0020;
inline constexpr CompileStatus kMissingDomain = 0x0100;    // a parametric pair without its block
inline constexpr CompileStatus kBadDomain = 0x0200;        // a block unclosed or not constant
inline constexpr CompileStatus kInequalityNotSupported = 0x0800;
inline constexpr CompileStatus kTooFewInitialValues = 0x1000;

// The message for the first bit of the status, in the order the bits are
// tested; %c becomes 'r' for a polar equation and 'y' otherwise, %d the
// order plus one.
std::string analysisMessage(CompileStatus status, const Equation& equation);

}  // namespace curvessa
