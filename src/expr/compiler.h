#pragma once
// Compiling an expression text: tokenize, build, validate. A caller runs the
// three steps and tests both the tokenizer's status and the validator's bits.

#include <string_view>

#include "expr/compile_status.h"
#include "expr/expr_node.h"
#include "expr/tokenizer.h"
#include "expr/tree_builder.h"

namespace curvessa {

// Missing operands, unknown names and stray node codes; kEmptyExpression alone
// for a null root.
CompileStatus validateExpressionTree(const ExprNode* root);

// The highest derivative (0 to 4) that an equation text names; the comment
// after an apostrophe does not count.
int derivativeOrder(std::string_view text);

}  // namespace curvessa
