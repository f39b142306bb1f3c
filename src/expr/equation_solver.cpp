#include "expr/equation_analysis.h"

namespace curvessa {
namespace {

// The count is not an 8-bit counter here: a long text could wrap one.
int occurrences(const ExprNode* node, signed char letter)
{
    if (!node) return 0;
    return (node->var == letter ? 1 : 0) + occurrences(node->left.get(), letter) +
           occurrences(node->right.get(), letter);
}

ExprTree function(MathFunction f, ExprTree argument)
{
    return makeNode(nullptr, std::move(argument), kFunction, f);
}

bool isNumber(const ExprNode* node) { return node && node->op == kOperand && node->var == kNumber; }

}  // namespace

CompileStatus solveFor(signed char letter, ExprTree& left, ExprTree& right, std::uint8_t& flags)
{
    if (occurrences(left.get(), letter) + occurrences(right.get(), letter) != 1) return kDependentCount;
    if (occurrences(right.get(), letter) == 1) std::swap(left, right);

    // The left side is peeled from its root down to the letter; every
    // operation taken off it is undone on the right side.
    while (!(left->op == kOperand && left->var == letter)) {
        ExprTree node = std::move(left);
        const bool inLeft = occurrences(node->left.get(), letter) == 1;
        if (node->op == kFunction && inLeft) {
            // The letter sits before the function name, where nothing reads it.
            left = std::move(node);
            return kNoInverse;
        }
        if (!inLeft && occurrences(node->right.get(), letter) != 1) {
            left = std::move(node);
            return kNoInverse;
        }
        ExprTree holder = std::move(inLeft ? node->left : node->right);
        ExprTree other = std::move(inLeft ? node->right : node->left);
        switch (node->op) {
        case '*':
            right = makeNode(std::move(right), std::move(other), '/');
            break;
        case '+':
            right = makeNode(std::move(right), std::move(other), '-');
            break;
        case '-':
            right = inLeft ? makeNode(std::move(right), std::move(other), '+')
                           : makeNode(std::move(other), std::move(right), '-');
            break;
        case '/':
            right = inLeft ? makeNode(std::move(right), std::move(other), '*')
                           : makeNode(std::move(other), std::move(right), '/');
            break;
        case kFunction: {
            const MathFunction inverse = lookupInverse(node->func);
            if (inverse == MathFunction::None) {
                node->right = std::move(holder);
                node->left = std::move(other);
                left = std::move(node);
                return kNoInverse;
            }
            right = function(inverse, std::move(right));
            break;
        }
        case '^':
            if (inLeft) {
                // The root of an even power has a second, negative branch.
                const bool evenRoot = isNumber(other.get()) && isEvenWhole(other->value);
                right = makeNode(std::move(right), makeNode(numberNode(1.0), std::move(other), '/'), '^');
                if (evenRoot) {
                    flags |= kTwoBranches;
                    right->var = kPowerMark;
                }
            } else {
                right = makeNode(function(MathFunction::Ln, std::move(right)),
                                 function(MathFunction::Ln, std::move(other)), '/');
            }
            break;
        default:
            node->right = std::move(holder);
            node->left = std::move(other);
            left = std::move(node);
            return kNoInverse;
        }
        left = std::move(holder);
    }
    return 0;
}

namespace {

// Each even root the solver marked becomes its negative: -1 times the root.
void negateMarkedRoots(ExprTree& node)
{
    if (!node) return;
    negateMarkedRoots(node->left);
    negateMarkedRoots(node->right);
    if (node->var != kPowerMark) return;
    node->var = kNumber;
    node = makeNode(numberNode(-1.0), std::move(node), '*');
}

}  // namespace

ExprTree negatedBranch(const ExprNode* solved)
{
    ExprTree copy = copyTree(solved);
    negateMarkedRoots(copy);
    return copy;
}

}  // namespace curvessa
