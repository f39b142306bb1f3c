/*
 * Writes a tree as text in one recursive walk. treeToText owns the string and appendTreeText adds
 * to its end, with numbers formatted by shortestNumberText.
 */
#include "expr/tree_text.h"

#include <charconv>

namespace curvessa {

std::string shortestNumberText(double value)
{
    // The shortest form of a double takes at most 24 characters, so 64 leave room to spare and "?"
    // is only a fallback.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("?");
}

namespace {

// Appends the text of the tree to text. Built by appending rather than by
// adding strings, which GCC 12 wrongly flags as overlapping copies.
void appendTreeText(std::string& text, const ExprNode* node)
{
    if (!node) {
        text += '_';
        return;
    }
    switch (node->op) {
    case kOperand:
        // A number keeps its value in the node; for any other operand var is itself the character
        // to print.
        if (node->var == kNumber)
            text += shortestNumberText(node->value);
        else
            text += char(node->var);
        return;
    case kFunction:
        text += functionName(node->func);
        if (node->left) {
            text += '{';
            appendTreeText(text, node->left.get());
            text += '}';
        }
        text += '(';
        appendTreeText(text, node->right.get());
        text += ')';
        return;
    // The operator code doubles as its character, so x + 2 gives "(", "x", "+", "2", ")" in that
    // order.
    default:
        text += '(';
        appendTreeText(text, node->left.get());
        text += char(node->op);
        if (node->var == kPowerMark) text += 'P';
        appendTreeText(text, node->right.get());
        text += ')';
        return;
    }
}

}  // namespace

std::string treeToText(const ExprNode* node)
{
    std::string text;
    appendTreeText(text, node);
    return text;
}

}  // namespace curvessa
