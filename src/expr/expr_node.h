#pragma once
// One node of a compiled expression tree, and the small operations that move
// subtrees around.

#include <cstdint>
#include <memory>

#include "expr/function_catalogue.h"

namespace curvessa {

// Node codes (ExprNode::op). Operators use their own character.
inline constexpr signed char kOperand = 127;   // a number or a variable
inline constexpr signed char kFunction = 'F';  // function application, argument in right
inline constexpr signed char kTooDeep = '#';   // where the builder cut a tree too deep to build

// The most levels a tree built from a text has. The walks over trees recurse
// once per level; the builder stops here, so they stay within a few thousand
// frames even on the solver's trees, which grow to a few times this depth.
// A 200-character text reaches about 200 levels at most.
inline constexpr int kMaxTreeDepth = 1000;

// Letter codes (ExprNode::var) that are not plain letters.
inline constexpr signed char kNumber = 127;       // the operand is the constant in value
inline constexpr signed char kUnknownName = '!';  // a name that is no variable
inline constexpr signed char kPowerMark = 'P';    // a mark the solver puts on power nodes

struct ExprNode;
using ExprTree = std::unique_ptr<ExprNode>;

struct ExprNode {
    ExprTree left;   // left operand; unused by function nodes
    ExprTree right;  // right operand; the argument of a function node
    double value = 0.0;
    MathFunction func = MathFunction::None;
    signed char op = kOperand;
    signed char var = kNumber;

    ExprNode() = default;
    ExprNode(const ExprNode&) = delete;
    ExprNode& operator=(const ExprNode&) = delete;
    // Long chains are torn down without deep recursion.
    ~ExprNode();
};

ExprTree newNode();
ExprTree numberNode(double value);
ExprTree variableNode(signed char letter);

// A node with the given code over two subtrees; with no right subtree it is
// the left subtree itself and nothing is made.
ExprTree makeNode(ExprTree left, ExprTree right, signed char op,
                  MathFunction func = MathFunction::None);

ExprTree copyTree(const ExprNode* node);
inline void freeTree(ExprTree& tree) { tree.reset(); }

// Adds one to counter (the caller's, never reset) for every node with the letter.
void countLetter(const ExprNode* node, signed char letter, std::uint8_t& counter);
void renameLetter(ExprNode* node, signed char from, signed char to);

}  // namespace curvessa
