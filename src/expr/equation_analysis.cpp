#include "expr/equation_analysis.h"

#include <algorithm>
#include <string_view>

#include "expr/compiler.h"
#include "expr/equation_blocks.h"
#include "expr/implicit_curve.h"
#include "expr/text_layout.h"

namespace curvessa {
namespace {

bool contains(const ExprNode* node, signed char letter)
{
    std::uint8_t count = 0;
    countLetter(node, letter, count);
    return count != 0;
}

// Whether the letter occurs at all; unlike a count it cannot wrap.
bool holds(const ExprNode* node, signed char letter)
{
    return node && (node->var == letter || holds(node->left.get(), letter) || holds(node->right.get(), letter));
}

// Tokenizes into the shared status; the first fault of the tokenizer or the
// validator is the side's result.
CompileStatus compileSide(std::string_view text, CompileStatus& status, ExprTree& tree)
{
    TokenList tokens = tokenizeExpression(text, status);
    tree = buildExpressionTree(tokens);
    if (status != 0) return status;
    return validateExpressionTree(tree.get());
}

// The letter to solve for; sets the kind bits it implies and, for the x/y
// form of a differential equation, rewrites both sides into t and x letters.
signed char chooseDependentLetter(Equation& eq, ExprNode* left, ExprNode* right)
{
    auto either = [&](signed char letter) { return contains(left, letter) || contains(right, letter); };
    if (either('r')) {
        eq.flags |= kPolar;
        return 'r';
    }
    if (eq.flags & kParametric) {
        if (!either('x')) return 'y';
        eq.flags |= kDefinesX;
        return 'x';
    }
    for (int order = 4; order >= 1; --order) {
        const auto dx = static_cast<signed char>('i' + order);  // m, l, k, j
        const auto dy = static_cast<signed char>('I' + order);  // M, L, K, J
        if (either(dy) && !either(dx)) {
            for (ExprNode* side : {left, right}) {
                renameLetter(side, 'x', 't');
                renameLetter(side, 'y', 'x');
                for (int k = 1; k <= order; ++k)
                    renameLetter(side, static_cast<signed char>('I' + k), static_cast<signed char>('i' + k));
            }
            eq.flags2 |= kXYForm;
        } else if (!either(dx)) {
            continue;
        }
        eq.flags |= kDifferential;
        eq.order = static_cast<signed char>(order);
        return dx;
    }
    return 'y';
}

// The solver failed only because y occurs more than once or sits inside a
// function without an inverse: not for a missing y.
bool unsolvableOnly(CompileStatus status, const ExprNode* left, const ExprNode* right)
{
    if (status == kNoInverse) return true;
    return status == kDependentCount && (holds(left, 'y') || holds(right, 'y'));
}

bool containsText(std::string_view text, std::string_view word) { return text.find(word) != text.npos; }

// pair := relation ';' relation
// Both parts of a parametric pair: altExpr becomes x(t) and mainExpr y(t),
// in whichever order the parts were typed.
CompileStatus analysePair(Equation& eq, std::span<char> first, std::span<char> second)
{
    eq.flags = kParametric;
    eq.flags2 = 0;
    CompileStatus status = analyseRelation(eq, first);
    if (status != 0) return status;
    // Each part defines x or y; one that defines r fails like a missing y.
    if (eq.flags & kPolar) {
        eq.flags &= static_cast<std::uint8_t>(~kPolar);
        return kDependentCount;
    }
    // A part has one branch: the negated one of an even root is not drawn.
    eq.altExpr.reset();
    eq.flags &= static_cast<std::uint8_t>(~kTwoBranches);
    const bool firstDefinesX = (eq.flags & kDefinesX) != 0;
    if (firstDefinesX) eq.altExpr = std::move(eq.mainExpr);

    Equation part;
    part.flags = kParametric;
    status = analyseRelation(part, second);
    if (status != 0) return status;
    const bool secondDefinesX = (part.flags & kDefinesX) != 0;
    // The same letter twice would leave x(t) or y(t) empty.
    if ((part.flags & kPolar) || secondDefinesX == firstDefinesX) return kDependentCount;
    (secondDefinesX ? eq.altExpr : eq.mainExpr) = std::move(part.mainExpr);
    return 0;
}

}  // namespace

// relation := expression ( '=' | '<' | '>' ) expression, with one relation sign only
CompileStatus analyseRelation(Equation& eq, std::span<char> text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const std::string_view whole(text.data(), text.size());
    const std::size_t sign = whole.find_first_of("=<>");
    if (sign == whole.npos || whole.find_first_of("=<>", sign + 1) != whole.npos) return kNoRelationSign;
    const char relation = whole[sign];

    ExprTree left, right;
    CompileStatus status = 0;
    if (CompileStatus s = compileSide(whole.substr(0, sign), status, left); s != 0) return s;
    if (CompileStatus s = compileSide(whole.substr(sign + 1), status, right); s != 0) return s;

    if (relation != '=') {
        eq.relLeft = copyTree(left.get());
        eq.relRight = copyTree(right.get());
        eq.flags2 |= relation == '<' ? kLessThan : kGreaterThan;
    }

    const signed char letter = chooseDependentLetter(eq, left.get(), right.get());
    if (relation != '=' && (eq.flags & (kPolar | kParametric | kDefinesX | kDifferential)))
        return kInequalityNotSupported;

    // A rectangular equation keeps its sides as typed until it is solved:
    // one that cannot be solved for y is drawn as the curve F = 0.
    const bool rectangular = letter == 'y' && !(eq.flags & (kPolar | kParametric | kDifferential));
    ExprTree typedLeft = rectangular ? copyTree(left.get()) : nullptr;
    ExprTree typedRight = rectangular ? copyTree(right.get()) : nullptr;
    const std::uint8_t flagsBefore = eq.flags;
    if (CompileStatus s = solveFor(letter, left, right, eq.flags); s != 0) {
        if (!rectangular || !unsolvableOnly(s, typedLeft.get(), typedRight.get())) return s;
        eq.flags = flagsBefore | kImplicit;  // no branches: the solver may have marked a root on its way
        eq.mainExpr = implicitDifference(std::move(typedLeft), std::move(typedRight));
        eq.altExpr = nullptr;
        return 0;
    }

    // The lone letter of the solved left side is not kept.
    eq.mainExpr = std::move(right);
    eq.altExpr = (eq.flags & kTwoBranches) ? negatedBranch(eq.mainExpr.get()) : nullptr;
    return 0;
}

// equation := ( relation | pair ) [ '\'' comment ], blocks in braces anywhere before the comment
CompileStatus compileEquation(Equation& eq)
{
    trimTrailingWhiteSpace(eq.text);
    if (eq.text.empty()) return kEmptyText;

    // The comment after an apostrophe stays in the text; the analysis ends before it.
    const std::size_t analysed = std::min(eq.text.find('\''), eq.text.size());
    const std::span<char> text(eq.text.data(), analysed);
    const std::size_t semicolon = std::string_view(text.data(), text.size()).find(';');

    CompileStatus status = semicolon == std::string_view::npos
                               ? analyseRelation(eq, text)
                               : analysePair(eq, text.first(semicolon), text.subspan(semicolon + 1));
    if (status == 0) status = readBlocks(eq);

    const std::string_view withoutComment =
        std::string_view(eq.text).substr(0, std::min(eq.text.find('\''), eq.text.size()));
    if (!isRelation(eq) && containsText(withoutComment, "int")) eq.flags2 |= kUsesInt;
    return status;
}

}  // namespace curvessa
