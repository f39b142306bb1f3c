/*
 * Checks a tree by recursion and joins the findings of both sides of an operator with a bitwise
 * or, so one pass reports several problems and 0 means none.
 */
#include "expr/compiler.h"

namespace curvessa {
namespace {

// operand := known-operand | operand ( '+' | '-' | '*' | '/' | '^' ) operand | function operand
CompileStatus validateOperand(const ExprNode* node)
{
    if (!node) return kMissingOperand;
    switch (node->op) {
    case kOperand:
        return node->var == kUnknownName ? kUnknownVariable : 0;
    case '+': case '-': case '*': case '/': case '^':
        return validateOperand(node->left.get()) | validateOperand(node->right.get());
    case kFunction:
        return validateOperand(node->right.get());
    case kTooDeep:
        return kTooDeeplyNested;
    default:
        return kBadNodeCode;
    }
}

}  // namespace

CompileStatus validateExpressionTree(const ExprNode* root)
{
    // A null root is an empty expression, while a null further down is a missing operand.
    return root ? validateOperand(root) : kEmptyExpression;
}

}  // namespace curvessa
