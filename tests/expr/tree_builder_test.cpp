/*
 * Checks how a token list becomes an expression tree and which faults the validator finds in it.
 * Most tests send text through compile, which chains tokenizer, tree builder and validator, and
 * compare the fully parenthesised text of the tree and the combined status. A second, slow
 * implementation of the splitting rules, referenceSearch with referenceTree, serves as a yardstick
 * for the builder on random texts. The remaining tests cover the depth limit and the search for
 * the highest derivative in a text.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "expr/compiler.h"
#include "expr/tree_text.h"

namespace curvessa {
namespace {

struct Compiled {
    std::string tree;
    CompileStatus status;  // tokenizer status | validator bits
};

// The validator's bits are added to those of the tokenizer, so "x)" reports both kUnbalancedParens
// and kEmptyExpression. A text that yields no tree still passes through all the steps and comes
// out as "_".
Compiled compile(const std::string& text)
{
    CompileStatus status = 0;
    ExprTree tree = buildExpressionTree(tokenizeExpression(text, status));
    status |= validateExpressionTree(tree.get());
    return {treeToText(tree.get()), status};
}

// In the expected tree each operator node has its own parentheses, and "_" marks a missing
// operand.
struct TreeCase {
    const char* text;
    const char* tree;
    CompileStatus status;
};

void expectTrees(const std::vector<TreeCase>& cases)
{
    for (const TreeCase& c : cases) {
        const Compiled got = compile(c.text);
        EXPECT_EQ(got.tree, c.tree) << c.text;
        EXPECT_EQ(got.status, c.status) << c.text;
    }
}

// An unbalanced parenthesis can cost the whole tree: in "x)" no token qualifies as the root, so
// the result is "_" and not "x". A function takes just the next operand, even before an implied
// multiplication, so "sin 2x" is sin(2) times x.
TEST(TreeBuilder, EdgeCases)
{
    expectTrees({
        TreeCase{"x y", "(x*y)", 0}, TreeCase{"xy", "(x*y)", 0}, TreeCase{"ax", "!", kUnknownVariable},
        TreeCase{"2e3", "(2*!)", kUnknownVariable}, TreeCase{"3.5", "3.5", 0}, TreeCase{".5", "0.5", 0},
        TreeCase{"5.", "5", 0}, TreeCase{"1.2.3", "(1.2*0.3)", 0}, TreeCase{"[x+1]", "(x+1)", 0},
        TreeCase{"x {a: 1,2,3} + 1", "(x+1)", 0}, TreeCase{"x {a: 1,2 + 1", "x", 0},
        TreeCase{"y = x", "(y*x)", 0}, TreeCase{"x > 1", "(x*1)", kIllegalCharacter},
        TreeCase{"x)", "_", kUnbalancedParens | kEmptyExpression}, TreeCase{"(x", "_", kUnbalancedParens | kEmptyExpression},
        TreeCase{"sin", "sin(_)", kMissingOperand}, TreeCase{"()", "_", kEmptyExpression},
        TreeCase{"2*()", "(2*_)", kMissingOperand}, TreeCase{"-x^2", "(-1*(x^2))", 0},
        TreeCase{"2x^2", "(2*(x^2))", 0}, TreeCase{"x^2y", "((x^2)*y)", 0},
        TreeCase{"a/b*c", "((a/b)*c)", 0}, TreeCase{"sin 2x", "(sin(2)*x)", 0},
        TreeCase{"2sin x", "(2*sin(x))", 0}, TreeCase{"PI", "!", kUnknownVariable},
        TreeCase{"pi", "p", 0}, TreeCase{"", "_", kEmptyExpression}});
}

// Sums group to the right, because they are split at their first '+'. Products, quotients and
// powers are split at their last operator and group to the left, so x^2^3 means (x^2)^3.
TEST(TreeBuilder, Precedence)
{
    expectTrees({
        TreeCase{"a+b+c", "(a+(b+c))", 0}, TreeCase{"a/b/c", "((a/b)/c)", 0},
        TreeCase{"x^2^3", "((x^2)^3)", 0}, TreeCase{"sin x^2", "(sin(x)^2)", 0},
        TreeCase{"sin x*2", "(sin(x)*2)", 0}, TreeCase{"sin(x+1)", "sin((x+1))", 0},
        TreeCase{"sin x+1", "(sin(x)+1)", 0}, TreeCase{"a*b+c*d", "((a*b)+(c*d))", 0},
        TreeCase{"a+b*c^d", "(a+(b*(c^d)))", 0}, TreeCase{"2^x*3", "((2^x)*3)", 0},
        TreeCase{"x-y", "(x+(-1*y))", 0}, TreeCase{"x - 3", "(x+-3)", 0},
        TreeCase{"((x))", "x", 0}, TreeCase{"(x+1)(x-1)", "((x+1)*(x+-1))", 0},
        TreeCase{"(x+1)^2", "((x+1)^2)", 0}, TreeCase{"2^(x+1)", "(2^(x+1))", 0},
        TreeCase{"sin(x)cos(x)", "(sin(x)*cos(x))", 0}, TreeCase{"sin cos x", "sin(cos(x))", 0},
        TreeCase{"sqrt(x^2+1)", "sqrt(((x^2)+1))", 0}, TreeCase{"x^-y", "(x^(-1*y))", 0},
        TreeCase{"sin -x", "sin((-1*x))", 0}, TreeCase{"e^(-x^2/2)", "(e^((-1*(x^2))/2))", 0},
        TreeCase{"2*3", "(2*3)", 0}, TreeCase{"x+", "(x+_)", kMissingOperand},
        TreeCase{"^2", "(_^2)", kMissingOperand}, TreeCase{"x**2", "((x*_)*2)", kMissingOperand},
        TreeCase{"(x)(y)", "(x*y)", 0}, TreeCase{"(2)x^2", "(2*(x^2))", 0}});
}

// "(-3^2)" is the square of the number -3, since the outer parentheses belong to the '^' node. The
// text "-3^2" gives a product with -1 at the top instead.
TEST(TreeBuilder, MinusSigns)
{
    expectTrees({
        TreeCase{"-3^2", "(-1*(3^2))", 0}, TreeCase{"x - 3^2", "(x+(-1*(3^2)))", 0},
        TreeCase{"1 - 0.5^x", "(1+(-1*(0.5^x)))", 0}, TreeCase{"-10^-4", "(-1*(10^-4))", 0},
        TreeCase{"2^-3^2", "((2^-3)^2)", 0}, TreeCase{"(-3)^2", "(-3^2)", 0},
        TreeCase{"2--3", "(2+3)", 0}, TreeCase{"--p", "(1*p)", 0}, TreeCase{"- -x", "(1*x)", 0},
        TreeCase{"-[x+1]", "(-1*(x+1))", 0}, TreeCase{"-(x+1)", "(-1*(x+1))", 0}});
}

// The negated operand takes in the powers that follow but ends before '*' or '/'. So in "e^-x^2/2"
// the exponent is -1*(x^2), and the division by 2 applies to the whole power.
TEST(TreeBuilder, ASignAfterAnOperatorNegatesTheWholeOperand)
{
    expectTrees({
        TreeCase{"2^-pi", "(2^(-1*p))", 0}, TreeCase{"2/-3^2", "(2/(-1*(3^2)))", 0},
        TreeCase{"2/-x", "(2/(-1*x))", 0}, TreeCase{"e^-x^2", "(e^(-1*(x^2)))", 0},
        TreeCase{"e^-x^2/2", "((e^(-1*(x^2)))/2)", 0}, TreeCase{"x^-(y+1)", "(x^(-1*(y+1)))", 0},
        TreeCase{"2*-x*y", "((2*(-1*x))*y)", 0}, TreeCase{"2^-x y", "((2^(-1*x))*y)", 0},
        TreeCase{"2^-x^2^3", "(2^(-1*((x^2)^3)))", 0}, TreeCase{"2^-x^-y^2", "(2^(-1*(x^(-1*(y^2)))))", 0},
        TreeCase{"sin -x^2", "sin((-1*(x^2)))", 0}, TreeCase{"2^-sin x^2", "(2^(-1*(sin(x)^2)))", 0},
        TreeCase{"2^--x", "(2^(1*x))", 0}, TreeCase{"x/-[y]", "(x/(-1*y))", 0},
        // Numbers after '^' keep their signs, and a sign after '+' or at the start negates a product.
        TreeCase{"2^-3", "(2^-3)", 0}, TreeCase{"e^-1", "(e^-1)", 0}, TreeCase{"2^-3^2", "((2^-3)^2)", 0},
        TreeCase{"-x y", "((-1*x)*y)", 0}, TreeCase{"1-x/2", "(1+((-1*x)/2))", 0},
        // Faults inside the operand are still found.
        TreeCase{"2^-(x", "(2^_)", kUnbalancedParens | kMissingOperand},
        TreeCase{"2/-x)", "(2/_)", kUnbalancedParens | kMissingOperand},
        TreeCase{"2^-x^", "(2^(-1*(x^_)))", kMissingOperand}});
}

// A power after a chain applies to the result of the whole chain: "sin cos x^2" squares
// sin(cos(x)).
TEST(TreeBuilder, AChainOfFunctionsAppliesRightToLeft)
{
    expectTrees({
        TreeCase{"sin cos 0", "sin(cos(0))", 0}, TreeCase{"ln abs -2", "ln(abs(-2))", 0},
        TreeCase{"sin cos tan x", "sin(cos(tan(x)))", 0}, TreeCase{"sin cos x^2", "(sin(cos(x))^2)", 0},
        TreeCase{"2 sin cos x", "(2*sin(cos(x)))", 0}, TreeCase{"sin cos x*2", "(sin(cos(x))*2)", 0},
        TreeCase{"x^sin cos y", "(x^sin(cos(y)))", 0}, TreeCase{"sin cos", "sin(cos(_))", kMissingOperand}});
}

// Such a minus remains an operator with an empty left side. "3-+1" is split at the added '+', then
// at '-', then at the second '+', which leaves two gaps for the validator to report.
TEST(TreeBuilder, SignsWithNothingToNegateLackTheirOperand)
{
    expectTrees({
        TreeCase{"3-+1", "(3+(_-(_+1)))", kMissingOperand}, TreeCase{"x-", "(x+(_-_))", kMissingOperand},
        TreeCase{"-", "(_-_)", kMissingOperand}, TreeCase{"--", "(_-_)", kMissingOperand},
        TreeCase{"2*-", "((2*_)-_)", kMissingOperand}, TreeCase{"x^-", "((x^_)-_)", kMissingOperand},
        TreeCase{"-*2", "(_-(_*2))", kMissingOperand}, TreeCase{"(-)", "(_-_)", kMissingOperand},
        TreeCase{"sin -", "(sin(_)-_)", kMissingOperand},
        // A sign before a number, a name or a group still reads as before.
        TreeCase{"3-1", "(3+-1)", 0}, TreeCase{"-.5", "-0.5", 0}, TreeCase{"- x", "(-1*x)", 0}});
}

// The search for the split token, written as literally as its rules read:
// a recursive scan that returns nothing at the end of the list.
struct Span {
    // A half-open range of token positions: end is one past the last token, and first == end is an
    // empty list.
    std::size_t first, end;
};
// The span comes back with the position because the search may have dropped enclosing parentheses.
// For "(x+1)" the list 0 to 5 gives position 2 within the span 1 to 4.
struct Found {
    std::size_t at;
    Span span;
};

// Returns the token that becomes the root of the list. The mode carries what was passed on the
// way: 127 for nothing yet, '+' after a '*' or '/', '*' after a '^', and '^' after a function.
// Each call first asks what lies to its right and then decides whether its own token is to be
// used.
std::optional<Found> referenceSearch(const TokenList& t, Span list, std::size_t i, int depth, char mode)
{
    if (i >= list.end) return std::nullopt;
    const signed char op = t[i].op;
    auto next = [&](int d, char m) { return referenceSearch(t, list, i + 1, d, m); };
    // Returns without looking further right, so the first '+' at depth 0 wins and a+b+c becomes
    // a+(b+c).
    if ((op == '+' || op == '-') && depth == 0) return Found{i, list};
    if (op == '(') {
        if (mode == 127 && depth == 0 && i == list.first) {
            int level = 0;
            std::size_t match = list.end;
            for (std::size_t k = i; k < list.end && match == list.end; ++k) {
                if (t[k].op == '(') ++level;
                if (t[k].op == ')' && --level == 0) match = k;
            }
            // Parentheses are dropped only if the first one closes at the very last token. In "( x
            // ) * ( y )" it closes at position 2 of 0 to 6, so the scan goes on and finds the '*'.
            if (match == list.end - 1) {
                Span inner{list.first + 1, list.end - 1};
                return referenceSearch(t, inner, inner.first, 0, 127);
            }
        }
        // The depth falls at '(' and rises at ')', so it is negative inside a group, and the tests
        // for depth 0 pass over the operators there.
        return next(depth - 1, mode);
    }
    if (op == ')') return next(depth + 1, mode);
    if ((op == '*' || op == '/') && depth == 0) {
        // A later '*' or '/' takes precedence over this one: in a/b/c the second '/' is returned,
        // which gives (a/b)/c. Mode '+' keeps any '^' or function further on from being chosen, as
        // those bind tighter.
        auto r = next(depth, '+');
        return r ? r : Found{i, list};
    }
    // In mode '+' a '*' or '/' already stands to the left, and the power belongs to its right
    // operand, so this token is passed over.
    if (op == '^' && mode != '+') {
        auto r = next(depth, '*');
        if (!r && depth == 0) return Found{i, list};
        return r;
    }
    if (op == kOperand || mode == '+' || mode == '*') {
        // An operand is a root only when it is the whole list.
        if (list.end - list.first == 1) return Found{i, list};
        return next(depth, mode);
    }
    // Of a chain of functions the first applies to the rest.
    auto r = next(depth, '^');
    // In "sin cos x" the search from sin finds cos, another function, so sin itself is the root.
    // In "sin x^2" it finds '^', which is returned, and sin(x) becomes the base.
    if ((!r || t[r->at].op == kFunction) && depth == 0) return Found{i, list};
    return r;
}

// The pieces one after the other, appended: GCC 12 wrongly warns of
// overlapping copies (-Wrestrict) in chains of + that start with a literal.
std::string join(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    for (std::string_view piece : pieces) text += piece;
    return text;
}

std::string referenceTree(const TokenList& t, Span list)
{
    if (list.first >= list.end) return "_";
    auto found = referenceSearch(t, list, list.first, 0, 127);
    if (!found) return "_";
    ExprTree node = newNode();
    node->op = t[found->at].op;
    node->var = t[found->at].var;
    node->value = t[found->at].value;
    node->func = t[found->at].func;
    // Both sides are cut from the span that was found, not from list, as otherwise dropped
    // parentheses would return as unmatched tokens in the subtrees.
    const std::string left = referenceTree(t, {found->span.first, found->at});
    const std::string right = referenceTree(t, {found->at + 1, found->span.end});
    // Render the node with its subtrees' texts put in place of the children.
    if (node->op == kOperand) {
        if (left != "_" || right != "_") return join({"[", left, "|", treeToText(node.get()), "|", right, "]"});
        return treeToText(node.get());
    }
    // A left child under a function is shown in braces, so that a difference there shows up in the
    // comparison too.
    if (node->op == kFunction)
        return join({functionName(node->func), left != "_" ? join({"{", left, "}"}) : "", "(", right, ")"});
    return join({"(", left, std::string(1, char(node->op)), right, ")"});
}

// Renders a built tree the same way, including operands that gained children.
std::string builtTree(const ExprNode* n)
{
    // The same mark that referenceTree gives for an empty list or one without a root, so the two
    // texts can match.
    if (!n) return "_";
    if (n->op == kOperand && (n->left || n->right))
        return join({"[", builtTree(n->left.get()), "|", treeToText(n), "|", builtTree(n->right.get()), "]"});
    if (n->op == kOperand) return treeToText(n);
    if (n->op == kFunction)
        return join({functionName(n->func), n->left ? join({"{", builtTree(n->left.get()), "}"}) : "", "(",
                     builtTree(n->right.get()), ")"});
    return join({"(", builtTree(n->left.get()), std::string(1, char(n->op)), builtTree(n->right.get()), ")"});
}

TEST(TreeBuilder, AgreesWithTheLiteralRulesOnRandomTexts)
{
    // The pieces are joined without separators and include single brackets, so unknown names such
    // as "ax" and unbalanced texts occur as well as well-formed ones.
    const char* pieces[] = {"x", "y", "2", "0.5", "pi", "sin", "cos ", "sqrt", "ln", "(", ")", "[", "]",
                            "+", "-", "*", "/", "^", " ", "a", "-x", "{b}", ")(",
                            "sin(", "(x^2)", "((", "-3^"};
    // The fixed seed makes every run test the same texts, so a failure can be repeated.
    std::mt19937 random(20261216);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int count = 1 + int(random() % 14);
        for (int k = 0; k < count; ++k) text += pieces[random() % std::size(pieces)];
        CompileStatus status = 0;
        const TokenList tokens = tokenizeExpression(text, status);
        ExprTree tree = buildExpressionTree(tokens);
        // Both sides work from the same token list, so a difference can only come from building or
        // rendering the tree. The status plays no part here.
        ASSERT_EQ(builtTree(tree.get()), referenceTree(tokens, {0, tokens.size()})) << text;
    }
}

// text followed by count copies of piece.
std::string repeated(std::string text, const std::string& piece, int count)
{
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// A sum with k plus signs leans to the right and has k + 1 levels, counting the last x. So
// kMaxTreeDepth - 1 signs just fit and one more is too deep. In the last case q hangs directly
// below the root, above the cut, and is therefore still reported as unknown.
TEST(TreeBuilder, CutsTreesDeeperThanTheLimit)
{
    // Parentheses add no level; each '+' of a sum adds one.
    const std::string deep = std::string(5000, '(') + "x" + std::string(5000, ')');
    EXPECT_EQ(compile(deep).tree, "x");
    EXPECT_EQ(compile(repeated("x", "+x", kMaxTreeDepth - 1)).status, 0);
    EXPECT_EQ(compile(repeated("x", "+x", kMaxTreeDepth)).status, kTooDeeplyNested);
    EXPECT_EQ(compile(repeated("x", "+x", 5000)).status, kTooDeeplyNested);
    // Other faults of what was built are still reported beside the cut.
    EXPECT_EQ(compile(repeated("q+", "x*", 5000) + "x").status, kTooDeeplyNested | kUnknownVariable);
}

// The result is the highest order, not the first or the last: "d2y + d3x" gives 3. Derivatives
// after an apostrophe or within braces do not count, so "dx = t 'd4x" and "{d4y} dy" both give 1.
TEST(DerivativeOrder, FindsTheHighestDerivative)
{
    struct Case {
        const char* text;
        int order;
    };
    const Case cases[] = {
        {"", 0},           {"y = x^2", 0},         {"dy = x", 1},           {"d2y = -y", 2},
        {"d3x = t", 3},    {"d4y + dy = 0", 4},    {"dx = t 'd4x", 1},     {"'d2y", 0},
        {"d2y + d3x", 3},  {"{d4y} dy", 1},        {"D2Y = x", 0},          {"dy d2y d4x d3y", 4},
    };
    for (const Case& c : cases) EXPECT_EQ(derivativeOrder(c.text), c.order) << c.text;
}

}  // namespace
}  // namespace curvessa
