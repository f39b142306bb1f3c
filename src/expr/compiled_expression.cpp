#include "expr/compiled_expression.h"

#include <algorithm>
#include <cmath>

#include "expr/evaluator.h"
#include "expr/math_functions.h"
#include "expr/variable_values.h"

namespace curvessa {
namespace {

constexpr int kStackSize = 64;

}  // namespace

CompiledExpression::CompiledExpression(const ExprNode* tree) : tree_(copyTree(tree))
{
    flat_ = tree_ && stackDepth(tree_.get()) <= kStackSize;
    if (flat_) emit(tree_.get());
}

namespace {

bool commutes(const ExprNode* node) { return node->op == '+' || node->op == '*'; }

bool isConstant(const ExprNode* node)
{
    if (!node) return true;
    if (node->op == kOperand) return node->var == kNumber;
    return isConstant(node->left.get()) && isConstant(node->right.get());
}

// Functions that accept every argument and give a finite value for every
// finite one, called directly.
double (*plainFunction(MathFunction f))(double)
{
    const FunctionFacts& facts = functionFacts(f);
    return (facts.flags & kTotal) ? facts.apply : nullptr;
}

}  // namespace

// The stack depth the postfix code of a node needs, or more than the stack
// holds for shapes left to the walker. Sums and products evaluate their
// deeper side first: without errors the order of the operands cannot change
// an IEEE sum or product, and the stack stays shallow.
int CompiledExpression::stackDepth(const ExprNode* node)
{
    constexpr int kDecline = kStackSize + 1;
    if (!node) return kDecline;
    switch (node->op) {
    case kOperand:
        return 1;
    case kFunction:
        return stackDepth(node->right.get());
    case '+': case '-': case '*': case '/': case '^': {
        const int l = stackDepth(node->left.get());
        const int r = stackDepth(node->right.get());
        if (l >= kDecline || r >= kDecline) return kDecline;
        if (commutes(node)) return std::max(std::max(l, r), std::min(l, r) + 1);
        return std::max(l, r + 1);
    }
    default:
        return kDecline;
    }
}

void CompiledExpression::emit(const ExprNode* node)
{
    if (node->op != kOperand && isConstant(node)) {
        // A subtree without variables always gives the same value: work it
        // out once, unless it fails, so that the walker reports the fault.
        MathError err = 0;
        const double value = evaluateExpression(node, err);
        if (err == 0) {
            code_.push_back({Code::Number, kNumber, MathFunction::None, value, nullptr});
            return;
        }
    }
    switch (node->op) {
    case kOperand:
        if (node->var == kNumber)
            code_.push_back({Code::Number, kNumber, MathFunction::None, node->value, nullptr});
        else
            code_.push_back({Code::Variable, node->var, MathFunction::None, 0.0, nullptr});
        return;
    case kFunction:
        emit(node->right.get());
        if (double (*plain)(double) = plainFunction(node->func))
            code_.push_back({Code::PlainFunction, kNumber, node->func, 0.0, plain});
        else
            code_.push_back({Code::Function, kNumber, node->func, 0.0, nullptr});
        return;
    default:
        break;
    }
    const ExprNode* first = node->left.get();
    const ExprNode* second = node->right.get();
    if (commutes(node) && stackDepth(second) > stackDepth(first)) std::swap(first, second);
    emit(first);
    emit(second);
    const Code code = node->op == '+'   ? Code::Add
                      : node->op == '-' ? Code::Subtract
                      : node->op == '*' ? Code::Multiply
                      : node->op == '/' ? Code::Divide
                                        : Code::Power;
    code_.push_back({code, kNumber, MathFunction::None, 0.0, nullptr});
}

// Runs the flat code; false as soon as anything would raise an error bit.
bool CompiledExpression::runFlat(double& result) const
{
    double stack[kStackSize];
    int top = -1;
    for (const Instruction& in : code_) {
        switch (in.code) {
        case Code::Number:
            stack[++top] = in.value;
            break;
        case Code::Variable: {
            const double v = variableValues[in.var];
            if (v == kUndefined) return false;
            stack[++top] = v;
            break;
        }
        case Code::Add: stack[top - 1] += stack[top]; --top; break;
        case Code::Subtract: stack[top - 1] -= stack[top]; --top; break;
        case Code::Multiply: stack[top - 1] *= stack[top]; --top; break;
        case Code::Divide:
            if (stack[top] == 0.0) return false;
            stack[top - 1] /= stack[top];
            --top;
            break;
        case Code::Power: {
            const double base = stack[top - 1], exponent = stack[top];
            double v;
            if (base < 0.0 && std::floor(exponent) != exponent) {
                if (std::trunc(2.0 * exponent) == 2.0 * exponent || std::trunc(4.0 * exponent) == 4.0 * exponent)
                    return false;  // possibly an even root: the walker decides
                v = -std::pow(-base, exponent);
            } else {
                v = std::pow(base, exponent);
            }
            if (isOverflowValue(v)) return false;
            stack[--top] = v;
            break;
        }
        case Code::PlainFunction:
            stack[top] = in.plain(stack[top]);
            if (isOverflowValue(stack[top])) return false;
            break;
        case Code::Function: {
            const double a = stack[top];
            // The flat code declines every argument that needs a test; the walker reports those.
            if (!argumentSurelyValid(in.func, a)) return false;
            const double v = applyFunction(in.func, a);
            if (isOverflowValue(v)) return false;
            stack[top] = v;
            break;
        }
        }
    }
    result = stack[0];
    return true;
}

double CompiledExpression::evaluate(MathError& err) const
{
    if (err != 0) return 0.0;
    double result;
    if (flat_ && runFlat(result)) return result;
    return evaluateExpression(tree_.get(), err);
}

}  // namespace curvessa
