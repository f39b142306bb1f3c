#include "expr/tree_text.h"

#include <charconv>

namespace curvessa {

std::string shortestNumberText(double value)
{
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("?");
}

std::string treeToText(const ExprNode* node)
{
    if (!node) return "_";
    switch (node->op) {
    case kOperand:
        return node->var == kNumber ? shortestNumberText(node->value) : std::string(1, char(node->var));
    case kFunction: {
        std::string text(functionName(node->func));
        if (node->left) text += "{" + treeToText(node->left.get()) + "}";
        return text + "(" + treeToText(node->right.get()) + ")";
    }
    default: {
        std::string op(1, char(node->op));
        if (node->var == kPowerMark) op += 'P';
        return "(" + treeToText(node->left.get()) + op + treeToText(node->right.get()) + ")";
    }
    }
}

}  // namespace curvessa
