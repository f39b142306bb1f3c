/*
 * Checks the small helpers that create, copy, search, change and release expression trees. Most
 * trees are built from text by parse and compared through treeToText.
 */
#include <gtest/gtest.h>

#include "expr/compiler.h"
#include "expr/tree_text.h"

namespace curvessa {
namespace {

// Drops the status, so the texts used here have to be well formed.
ExprTree parse(const char* text)
{
    CompileStatus status = 0;
    return buildExpressionTree(tokenizeExpression(text, status));
}

TEST(TreeUtilities, NewNodeHasNeutralFields)
{
    ExprTree n = newNode();
    EXPECT_EQ(n->left, nullptr);
    EXPECT_EQ(n->right, nullptr);
    EXPECT_EQ(n->value, 0.0);
    EXPECT_EQ(n->func, MathFunction::None);
    EXPECT_EQ(n->op, 127);
    EXPECT_EQ(n->var, 127);
}

// Without a right side no node is made and the very same left node comes back, which the raw
// pointer taken before the move proves.
TEST(TreeUtilities, MakeNodeWithoutRightReturnsLeftUnchanged)
{
    ExprTree x = variableNode('x');
    ExprNode* raw = x.get();
    ExprTree same = makeNode(std::move(x), nullptr, '*');
    EXPECT_EQ(same.get(), raw);

    ExprTree sum = makeNode(variableNode('x'), numberNode(2), '+');
    EXPECT_EQ(treeToText(sum.get()), "(x+2)");
    EXPECT_EQ(sum->var, 127);
    EXPECT_EQ(sum->value, 0.0);

    ExprTree root = makeNode(nullptr, parse("x+1"), kFunction, MathFunction::Sqrt);
    EXPECT_EQ(treeToText(root.get()), "sqrt((x+1))");
}

TEST(TreeUtilities, CopyIsDeepAndKeepsEveryField)
{
    ExprTree original = parse("sin(x)^2 + 3.25/x");
    // Set by hand so that the copy has a var other than the neutral 127 to carry over on an
    // operator node.
    original->left->var = kPowerMark;
    ExprTree copy = copyTree(original.get());
    EXPECT_EQ(treeToText(copy.get()), "((sin(x)^P2)+(3.25/x))");
    // Renaming in the copy alone shows that the two trees share no nodes.
    renameLetter(copy.get(), 'x', 't');
    EXPECT_EQ(treeToText(copy.get()), "((sin(t)^P2)+(3.25/t))");
    EXPECT_EQ(treeToText(original.get()), "((sin(x)^P2)+(3.25/x))");
    EXPECT_EQ(copyTree(nullptr), nullptr);
}

// The three x add to the initial 5 and give 8, so the counter is not reset.
TEST(TreeUtilities, CountLetterAddsToTheCallersCounter)
{
    ExprTree tree = parse("x*x + y - x");
    std::uint8_t count = 5;
    countLetter(tree.get(), 'x', count);
    EXPECT_EQ(count, 8);
    countLetter(tree.get(), 'y', count);
    EXPECT_EQ(count, 9);
    countLetter(nullptr, 'x', count);
    EXPECT_EQ(count, 9);
}

TEST(TreeUtilities, RenameLetterReplacesEveryOccurrence)
{
    ExprTree tree = parse("dy + d2y*x + dy^2");
    renameLetter(tree.get(), 'J', 'j');
    EXPECT_EQ(treeToText(tree.get()), "(j+((K*x)+(j^2)))");
}

// The pointer is null after the first call, so the second one checks the null case.
TEST(TreeUtilities, FreeTreeReleasesAndAcceptsNull)
{
    ExprTree tree = parse("x+1");
    freeTree(tree);
    EXPECT_EQ(tree, nullptr);
    freeTree(tree);
}

}  // namespace
}  // namespace curvessa
