#pragma once
// Evaluating expression trees against the current variable values.

#include <cstdint>
#include <string_view>

#include "expr/expr_node.h"
#include "expr/math_error.h"

namespace curvessa {

// Depth first, left before right, except that '/' evaluates its divisor first
// and skips the dividend when the divisor is zero. Returns 0.0 at once when
// err is already nonzero on entry.
double evaluateExpression(const ExprNode* node, MathError& err);

struct ConstantResult {
    double value = 0.0;
    // 0 success; 0xFF no tokens or a tokenizer fault; 0x88 an empty or
    // invalid tree; otherwise the MathError bits of the evaluation.
    std::uint8_t code = 0;
};

inline constexpr std::uint8_t kNotAnExpression = 0xFF;
inline constexpr std::uint8_t kInvalidExpression = 0x88;

// Compiles the text as it stands (no lower-casing) and evaluates it.
ConstantResult evaluateConstant(std::string_view text);

}  // namespace curvessa
