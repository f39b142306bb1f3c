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
        // With a constant operand in value: the top of the stack + c, - c,
        // c - top, × c, / c (c not 0), top^n for a small whole n, top^c.
        AddNumber, SubtractNumber, NumberMinus, MultiplyNumber, DivideByNumber, WholePower, PowerOfNumber,
        VariableWholePower,        // a variable to a small whole power, pushed
        ScaledVariableWholePower,  // the same times the constant in value
    };
    struct Instruction {
        Code code;
        signed char var = kNumber;
        std::uint8_t whole = 0;                              // WholePower: the exponent
        ArgumentDomain domain = ArgumentDomain::Everything;  // Function: where the argument must lie
        bool wholeExponent = false;    // PowerOfNumber: c is a whole number, a negative base is fine
        bool mayBeEvenRoot = false;    // PowerOfNumber: a negative base is left to the walker
        double value = 0.0;
        double (*apply)(double) = nullptr;  // PlainFunction, Function: called directly
    };

    static int stackDepth(const ExprNode* node);
    void emit(const ExprNode* node);
    bool emitWithConstant(const ExprNode* node);
    bool emitScaledPower(const ExprNode* node, double scale);
    template <bool kFused>
    bool runFlat(double& result) const;
    bool runFlatFused(double& result) const;

    ExprTree tree_;
    std::vector<Instruction> code_;
    bool flat_ = false;  // false: the tree has shapes the flat code leaves to the walker
    bool fused_ = false;  // the processor has a fused multiply-add for the exact products
};

}  // namespace curvessa
