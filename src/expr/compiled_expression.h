#pragma once
// An expression tree flattened for the plotters, which evaluate one tree
// thousands of times. It gives exactly what evaluateExpression gives, value
// and error bits alike: the flat code runs only while nothing unusual
// happens, and the tree walker takes over the moment anything does.

#include <cstdint>
#include <vector>

#include "expr/expr_node.h"
#include "expr/math_error.h"

namespace curvessa {

class CompiledExpression {
public:
    CompiledExpression() = default;
    explicit CompiledExpression(const ExprNode* tree);

    CompiledExpression(CompiledExpression&&) = default;
    CompiledExpression& operator=(CompiledExpression&&) = default;

    double evaluate(MathError& err) const;
    const ExprNode* tree() const { return tree_.get(); }

private:
    enum class Code : std::uint8_t {
        Number, Variable, Add, Subtract, Multiply, Divide, Power, PlainFunction, Function,
    };
    struct Instruction {
        Code code;
        signed char var;
        MathFunction func;
        double value;
        double (*plain)(double);  // PlainFunction: called directly
    };

    static int stackDepth(const ExprNode* node);
    void emit(const ExprNode* node);
    bool runFlat(double& result) const;

    ExprTree tree_;
    std::vector<Instruction> code_;
    bool flat_ = false;  // false: the tree has shapes the flat code leaves to the walker
};

}  // namespace curvessa
