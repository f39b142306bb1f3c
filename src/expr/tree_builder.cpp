#include "expr/tree_builder.h"

#include <cstddef>
#include <vector>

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

constexpr std::size_t kUnclosed = static_cast<std::size_t>(-1);

// A parenthesised group: where it closes, and what it holds that changes
// the mode of a search passing through it.
struct Group {
    std::size_t close = kUnclosed;  // the ')' the level count from the '(' finds
    bool power = false;             // a '^' somewhere inside
    bool other = false;             // an operator or function name inside
};

std::vector<Group> findGroups(const TokenList& tokens)
{
    std::vector<Group> groups(tokens.size());
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const signed char op = tokens[i].op;
        if (op == '(') {
            open.push_back(i);
            continue;
        }
        if (open.empty()) continue;
        Group& inner = groups[open.back()];
        if (op == '^') inner.power = true;
        if (op != ')' && op != '^' && op != kOperand) inner.other = true;
        if (op != ')') continue;
        inner.close = i;
        open.pop_back();
        if (!open.empty()) {
            groups[open.back()].power |= inner.power;
            groups[open.back()].other |= inner.other;
        }
    }
    return groups;
}

// The builder splits each span at the token the search below chooses. Two
// shortcuts keep the work near one pass over the tokens, with the results
// the plain search gives: a search skips a closed group below the top level
// at once, and the part left of a split is split where the same search,
// stopped there, would have split it.
class Builder {
public:
    explicit Builder(const TokenList& tokens) : tokens_(tokens), groups_(findGroups(tokens)) {}

    // fallbacks: the fallback positions, in order, of a search from the
    // span's first token that went on past its end; null when there is none.
    ExprTree build(Span span, int level, std::vector<std::size_t>* fallbacks)
    {
        if (span.first >= span.end) return nullptr;
        if (cut_ || level > kMaxTreeDepth) {
            // Too deep: a marker stands for this part and everything not yet built.
            cut_ = true;
            ExprTree marker = newNode();
            marker->op = kTooDeep;
            return marker;
        }
        std::vector<std::size_t> ownFallbacks;
        Split split;
        if (fallbacks && span.end - span.first > 1 && !isOneGroup(span)) {
            if (fallbacks->empty()) return nullptr;
            split = {true, chooseFallback(*fallbacks), span};
            fallbacks->pop_back();
            ownFallbacks = std::move(*fallbacks);
        } else {
            split = splitSearch(span, ownFallbacks);
            if (!split.found) return nullptr;
        }
        while (!ownFallbacks.empty() && ownFallbacks.back() >= split.at) ownFallbacks.pop_back();

        const Token& t = tokens_[split.at];
        ExprTree node = newNode();
        node->op = t.op;
        node->var = t.var;
        node->value = t.value;
        node->func = t.func;
        node->left = build({split.span.first, split.at}, level + 1, &ownFallbacks);
        node->right = build({split.at + 1, split.span.end}, level + 1, nullptr);
        return node;
    }

private:
    // Whether the span starts with a '(' that closes exactly at its last token.
    bool isOneGroup(Span span) const
    {
        return tokens_[span.first].op == '(' && groups_[span.first].close == span.end - 1;
    }

    Split splitSearch(Span span, std::vector<std::size_t>& fallbacks) const;

    // The split among the fallbacks: the last, unless that is a function
    // name. Then all are (the mode only grows weaker along the scan), and
    // the first applies to the rest: sin cos x is sin(cos x).
    std::size_t chooseFallback(const std::vector<std::size_t>& fallbacks) const
    {
        return tokens_[fallbacks.back()].op == kFunction ? fallbacks.front() : fallbacks.back();
    }

    const TokenList& tokens_;
    std::vector<Group> groups_;
    bool cut_ = false;
};

// sum     := product [ ( '+' | '-' ) sum ]             splits at the first top-level '+' or '-'
// product := product ( '*' | '/' ) power | power       splits at the last top-level '*' or '/'
// power   := power '^' unary | unary                   splits at the last top-level '^'
// unary   := function unary | '(' sum ')' | operand    splits at the first top-level function
// The scan from left to right for the token to split at. A '*', '/', '^'
// or function name is only a fallback: a split found further right wins,
// so the last fallback seen at the top level is the answer when the scan
// ends without one, except that of a chain of functions the first wins.
// Every fallback position is noted in order.
Split Builder::splitSearch(Span span, std::vector<std::size_t>& fallbacks) const
{
    int depth = 0;  // negative inside parentheses
    char mode = kModeNone;
    fallbacks.clear();
    auto fallBackTo = [&](std::size_t i) { fallbacks.push_back(i); };
    for (std::size_t i = span.first; i < span.end; ++i) {
        const signed char op = tokens_[i].op;
        if ((op == '+' || op == '-') && depth == 0) return {true, i, span};
        if (op == '(') {
            if (mode == kModeNone && depth == 0 && i == span.first && isOneGroup(span)) {
                // Strip the enclosing pair and search what it holds afresh.
                span = {span.first + 1, span.end - 1};
                i = span.first - 1;
                fallbacks.clear();
                continue;
            }
            const Group& group = groups_[i];
            if (depth <= 0 && group.close < span.end) {
                // Nothing inside reaches the top level; only the mode can change.
                if (mode == kModeNone || mode == kModeFunction)
                    mode = group.power ? kModePower : group.other ? kModeFunction : mode;
                i = group.close;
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
            fallBackTo(i);
            continue;
        }
        if (op == '^' && mode != kModeProduct) {
            mode = kModePower;
            if (depth == 0) fallBackTo(i);
            continue;
        }
        if (op == kOperand || mode == kModeProduct || mode == kModePower) {
            if (span.end - span.first == 1) return {true, i, span};
            continue;
        }
        mode = kModeFunction;
        if (depth == 0) fallBackTo(i);
    }
    if (fallbacks.empty()) return {};
    return {true, chooseFallback(fallbacks), span};
}

}  // namespace

ExprTree buildExpressionTree(const TokenList& tokens)
{
    return Builder(tokens).build({0, tokens.size()}, 1, nullptr);
}

}  // namespace curvessa
