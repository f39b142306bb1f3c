#pragma once
// A compact, fully parenthesised text of a tree, for listings of compiled
// forms, diagnostics and tests: (x+(-1*y)), sin(x), (x^P2) for a marked power.

#include <string>

#include "expr/expr_node.h"

namespace curvessa {

// A missing operand shows as "_"; a function node with a left child (sin cos x)
// shows it in braces before the name: cos{sin(_)}(x).
std::string treeToText(const ExprNode* node);

// The shortest text that reads back as the same double ("0.3", "-0", "inf").
std::string shortestNumberText(double value);

}  // namespace curvessa
