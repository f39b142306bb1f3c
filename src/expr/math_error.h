#pragma once
// The error byte of an evaluation. The caller clears it, evaluation only ors
// bits into it, and once a bit is set every further node yields 0.0.

#include <cstdint>

namespace curvessa {

using MathError = std::uint8_t;

inline constexpr MathError BadNode = 0x01;
inline constexpr MathError DivideByZero = 0x02;
inline constexpr MathError Overflow = 0x04;
inline constexpr MathError LostAccuracy = 0x08;  // raised by the differential-equation solver
inline constexpr MathError UndefinedVariable = 0x10;
inline constexpr MathError NegativeRoot = 0x20;
inline constexpr MathError LogOfNonPositive = 0x40;
inline constexpr MathError Domain = 0x80;

}  // namespace curvessa
