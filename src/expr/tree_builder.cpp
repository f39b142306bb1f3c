#include "expr/tree_builder.h"

#include <cstddef>

namespace curvessa {
namespace {

// A stretch of the token list that is built as a list of its own.
struct Span {
    std::size_t first;
    std::size_t end;  // one past the last token
};

// Where a span splits: the token that becomes the root, and the span it
// splits once the outer parentheses that enclose it all were removed.
struct Split {
    bool found = false;
    std::size_t at = 0;
    Span span{0, 0};
};

// The mode is the weakest operator seen so far at the top level.
constexpr char kModeNone = 127;
constexpr char kModeProduct = '+';  // a '*' or '/' was seen
constexpr char kModePower = '*';    // a '^' was seen
constexpr char kModeFunction = '^'; // a function, or an operator in parentheses, was seen

// Whether the '(' at span.first closes exactly at the span's last token.
bool isOneGroup(const TokenList& tokens, Span span)
{
    int level = 0;
    for (std::size_t i = span.first; i < span.end; ++i) {
        if (tokens[i].op == '(') ++level;
        if (tokens[i].op == ')' && --level == 0) return i + 1 == span.end;
    }
    return false;
}

// The scan from left to right for the token to split at. A '*', '/', '^'
// or function name is only a fallback: a split found further right wins,
// so the last fallback seen at the top level is the answer when the scan
// ends without one.
Split splitSearch(const TokenList& tokens, Span span)
{
    int depth = 0;  // negative inside parentheses
    char mode = kModeNone;
    Split fallback;
    for (std::size_t i = span.first; i < span.end; ++i) {
        const signed char op = tokens[i].op;
        if ((op == '+' || op == '-') && depth == 0) return {true, i, span};
        if (op == '(') {
            if (mode == kModeNone && depth == 0 && i == span.first && isOneGroup(tokens, span)) {
                // Strip the enclosing pair and search what it holds afresh.
                span = {span.first + 1, span.end - 1};
                i = span.first - 1;
                fallback = {};
                continue;
            }
            --depth;
            continue;
        }
        if (op == ')') {
            ++depth;
            continue;
        }
        if ((op == '*' || op == '/') && depth == 0) {
            mode = kModeProduct;
            fallback = {true, i, span};
            continue;
        }
        if (op == '^' && mode != kModeProduct) {
            mode = kModePower;
            if (depth == 0) fallback = {true, i, span};
            continue;
        }
        if (op == kOperand || mode == kModeProduct || mode == kModePower) {
            if (span.end - span.first == 1) return {true, i, span};
            continue;
        }
        mode = kModeFunction;
        if (depth == 0) fallback = {true, i, span};
    }
    return fallback;
}

ExprTree buildSpan(const TokenList& tokens, Span span)
{
    if (span.first >= span.end) return nullptr;
    Split split = splitSearch(tokens, span);
    if (!split.found) return nullptr;
    const Token& t = tokens[split.at];
    ExprTree node = newNode();
    node->op = t.op;
    node->var = t.var;
    node->value = t.value;
    node->func = t.func;
    node->left = buildSpan(tokens, {split.span.first, split.at});
    node->right = buildSpan(tokens, {split.at + 1, split.span.end});
    return node;
}

}  // namespace

ExprTree buildExpressionTree(const TokenList& tokens)
{
    return buildSpan(tokens, {0, tokens.size()});
}

}  // namespace curvessa
