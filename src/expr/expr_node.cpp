/*
 * Builds, copies, searches and frees expression trees whose nodes own both children, so passing an
 * ExprTree hands over the whole subtree and leaves the giver's pointer null. New nodes start as
 * the number 0 and the factories change only what differs. Copying, counting and renaming recurse
 * once per level, while destruction runs as a loop.
 */
#include "expr/expr_node.h"

#include <vector>

namespace curvessa {

ExprNode::~ExprNode()
{
    // Detach the children into a work list so that a degenerate tree (a long
    // sum, a deep nest) is freed with a loop instead of one frame per level.
    if (!left && !right) return;
    std::vector<ExprTree> pending;
    if (left) pending.push_back(std::move(left));
    if (right) pending.push_back(std::move(right));
    while (!pending.empty()) {
        ExprTree node = std::move(pending.back());
        pending.pop_back();
        // With both children moved out, the node's own destructor takes the early return when it
        // goes out of scope, so destructors never nest deeply.
        if (node->left) pending.push_back(std::move(node->left));
        if (node->right) pending.push_back(std::move(node->right));
    }
}

ExprTree newNode()
{
    return std::make_unique<ExprNode>();
}

ExprTree numberNode(double value)
{
    ExprTree n = newNode();
    n->value = value;
    return n;
}

ExprTree variableNode(signed char letter)
{
    ExprTree n = newNode();
    n->var = letter;
    return n;
}

ExprTree makeNode(ExprTree left, ExprTree right, signed char op, MathFunction func)
{
    // Only the right side is tested: a null left is kept, as function nodes need.
    if (!right) return left;
    ExprTree n = newNode();
    n->op = op;
    n->func = func;
    n->left = std::move(left);
    n->right = std::move(right);
    return n;
}

ExprTree copyTree(const ExprNode* node)
{
    if (!node) return nullptr;
    ExprTree n = newNode();
    n->op = node->op;
    n->var = node->var;
    n->func = node->func;
    n->value = node->value;
    n->left = copyTree(node->left.get());
    n->right = copyTree(node->right.get());
    return n;
}

void countLetter(const ExprNode* node, signed char letter, std::uint8_t& counter)
{
    if (!node) return;
    countLetter(node->left.get(), letter, counter);
    // op is not looked at, and operator nodes carry kNumber by default, so counting kNumber would
    // include them.
    if (node->var == letter) ++counter;
    countLetter(node->right.get(), letter, counter);
}

// To swap two letters, go through a third that the tree does not use; after x becomes y the two
// can no longer be told apart.
void renameLetter(ExprNode* node, signed char from, signed char to)
{
    if (!node) return;
    if (node->var == from) node->var = to;
    renameLetter(node->left.get(), from, to);
    renameLetter(node->right.get(), from, to);
}

}  // namespace curvessa
