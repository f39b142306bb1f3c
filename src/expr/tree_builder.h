#pragma once
// Builds the expression tree of a token list.

#include "expr/expr_node.h"
#include "expr/tokenizer.h"

namespace curvessa {

// The tree of the whole list, or null when the list (or what a split leaves
// of it) is empty. Tokens are never reordered; parentheses disappear. A tree
// deeper than kMaxTreeDepth is cut there: a kTooDeep node, which the
// validator reports, stands for what was not built.
ExprTree buildExpressionTree(const TokenList& tokens);

}  // namespace curvessa
