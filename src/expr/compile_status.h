#pragma once
// The failure bits of compiling and analysing; 0 is success.

#include <cstdint>

namespace curvessa {

using CompileStatus = std::uint16_t;

inline constexpr CompileStatus kBadNodeCode = 0x0001;      // a stray node code
inline constexpr CompileStatus kMissingOperand = 0x0008;   // an operator or function lacks a child
inline constexpr CompileStatus kEmptyExpression = 0x0040;  // nothing to compile
inline constexpr CompileStatus kTooDeeplyNested = 0x0080;  // deeper than kMaxTreeDepth levels
inline constexpr CompileStatus kUnknownVariable = 0x0400;  // an operand names no variable
inline constexpr CompileStatus kIllegalCharacter = 0x2000;
inline constexpr CompileStatus kUnbalancedParens = 0x4000;

}  // namespace curvessa
