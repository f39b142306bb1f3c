/*
 * Walks an expression tree recursively and returns its value, gathering faults as bits in err
 * instead of throwing. Once err is nonzero, further subtrees return 0.0 unread, yet the operators
 * above still finish their arithmetic on that number, so a result means something only while err
 * is 0. Variables are read from the shared variableValues table at the moment of the call.
 * evaluateConstant puts the tokenizer, the tree builder and the validator in front of the same
 * walk and folds their failures into one code.
 */
#include "expr/evaluator.h"

#include "expr/compiler.h"
#include "expr/math_functions.h"
#include "expr/variable_values.h"
#include "expr/whole_power.h"

namespace curvessa {
namespace {

// True for a whole number that a 16-bit integer holds unchanged.
bool isWhole16(double v) { return v >= -32768.0 && v <= 32767.0 && std::trunc(v) == v; }

// Takes real roots of negative bases where they exist: (-4)^0.5 doubles to the whole number 1 and
// raises NegativeRoot, while (-8)^(1/3) gives 2/3 and 4/3, neither whole, and goes on.
double power(double base, double exponent, MathError& err)
{
    double result;
    if (base < 0.0 && std::floor(exponent) != exponent) {
        // Even roots of negative numbers do not exist; odd roots are taken as
        // the negative real root, so (-8)^(1/3) is -2.
        if (isWhole16(2.0 * exponent) || isWhole16(4.0 * exponent)) {
            err |= NegativeRoot;
            return 0.0;
        }
        // std::pow gives NaN for a negative base with a fractional exponent, so the magnitude is
        // raised and the sign put back.
        result = -std::pow(-base, exponent);
    } else {
        result = libraryPower(base, exponent);
    }
    if (isOverflowValue(result)) {
        err |= Overflow;
        return 0.0;
    }
    return result;
}

}  // namespace

double evaluateExpression(const ExprNode* node, MathError& err)
{
    if (err != 0) return 0.0;
    if (!node) {
        err |= BadNode;
        return 0.0;
    }
    switch (node->op) {
    case kOperand: {
        if (node->var == kNumber) return node->value;
        const double v = variableValues[node->var];
        // kUndefined doubles as the marker of a letter without a value, so it must be caught
        // before it enters the arithmetic.
        if (v == kUndefined) {
            err |= UndefinedVariable;
            return 0.0;
        }
        return v;
    }
    case '+': {
        // C++ leaves the order of the two operands of + open; the local fixes it, and with it
        // which fault is met first.
        const double l = evaluateExpression(node->left.get(), err);
        return l + evaluateExpression(node->right.get(), err);
    }
    case '-': {
        const double l = evaluateExpression(node->left.get(), err);
        return l - evaluateExpression(node->right.get(), err);
    }
    case '*': {
        const double l = evaluateExpression(node->left.get(), err);
        return l * evaluateExpression(node->right.get(), err);
    }
    case '/': {
        const double divisor = evaluateExpression(node->right.get(), err);
        if (divisor == 0.0) {
            err |= DivideByZero;
            return 0.0;
        }
        return evaluateExpression(node->left.get(), err) / divisor;
    }
    case '^': {
        const double base = evaluateExpression(node->left.get(), err);
        const double exponent = evaluateExpression(node->right.get(), err);
        return power(base, exponent, err);
    }
    case kFunction: {
        if (!node->right) {
            err |= BadNode;
            return 0.0;
        }
        const double a = evaluateExpression(node->right.get(), err);
        const MathError fault = argumentFault(node->func, a);
        err |= fault;
        // A faulty argument is passed through unapplied: ln(-1) returns -1 with the fault bit set.
        const double v = fault ? a : applyFunction(node->func, a);
        if (isOverflowValue(v)) {
            err |= Overflow;
            return 0.0;
        }
        return v;
    }
    default:
        err |= BadNode;
        return 0.0;
    }
}

ConstantResult evaluateConstant(std::string_view text)
{
    CompileStatus status = 0;
    TokenList tokens = tokenizeExpression(text, status);
    if (tokens.empty() || status != 0) return {0.0, kNotAnExpression};
    ExprTree tree = buildExpressionTree(tokens);
    if (!tree || validateExpressionTree(tree.get()) != 0) return {0.0, kInvalidExpression};
    MathError err = 0;
    // err has to start at 0, or the walk would return at once without looking at the tree.
    const double value = evaluateExpression(tree.get(), err);
    return {value, err};
}

}  // namespace curvessa
