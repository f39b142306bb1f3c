#include "expr/compiled_expression.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "expr/evaluator.h"
#include "expr/math_functions.h"
#include "expr/variable_values.h"
#include "expr/whole_power.h"

namespace curvessa {
namespace {

constexpr int kStackSize = 64;

}  // namespace

CompiledExpression::CompiledExpression(const ExprNode* tree) : tree_(copyTree(tree))
{
    flat_ = tree_ && stackDepth(tree_.get()) <= kStackSize;
    fused_ = fusedMultiplyAddAvailable();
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

// The value of a subtree without variables, worked out once as the walker
// works it out; none when it has a variable or fails (the walker then
// reports the fault where it happens).
std::optional<double> constantValue(const ExprNode* node)
{
    if (!node || !isConstant(node)) return std::nullopt;
    MathError err = 0;
    const double value = evaluateExpression(node, err);
    if (err != 0) return std::nullopt;
    return value;
}

// Dividing by ±2^k and multiplying by 2^-k round the same quotient: the
// same bits, without the division.
bool hasExactReciprocal(double c)
{
    int exponent = 0;
    return std::fabs(std::frexp(c, &exponent)) == 0.5 && std::isfinite(1.0 / c);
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
    if (node->op != kOperand) {
        // A subtree without variables always gives the same value: work it
        // out once, unless it fails, so that the walker reports the fault.
        if (const std::optional<double> value = constantValue(node)) {
            code_.push_back({.code = Code::Number, .value = *value});
            return;
        }
    }
    switch (node->op) {
    case kOperand:
        if (node->var == kNumber)
            code_.push_back({.code = Code::Number, .value = node->value});
        else
            code_.push_back({.code = Code::Variable, .var = node->var});
        return;
    case kFunction: {
        emit(node->right.get());
        const FunctionFacts& facts = functionFacts(node->func);
        if (double (*plain)(double) = plainFunction(node->func))
            code_.push_back({.code = Code::PlainFunction, .apply = plain});
        else
            code_.push_back({.code = Code::Function, .domain = facts.domain, .apply = facts.apply});
        return;
    }
    default:
        break;
    }
    if (emitWithConstant(node)) return;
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
    code_.push_back({.code = code});
}

// An operator with one constant operand as one instruction that carries the
// constant: the same operation on the same values, so the same bits. False,
// with nothing emitted, for an operator without one.
bool CompiledExpression::emitWithConstant(const ExprNode* node)
{
    const ExprNode* left = node->left.get();
    const ExprNode* right = node->right.get();
    const std::optional<double> r = constantValue(right);
    const std::optional<double> l = r ? std::nullopt : constantValue(left);
    if (!r && !l) return false;
    switch (node->op) {
    case '+':
    case '*': {
        // IEEE sums and products do not depend on the order of the operands.
        const ExprNode* other = r ? left : right;
        if (node->op == '*' && emitScaledPower(other, r ? *r : *l)) return true;
        emit(other);
        code_.push_back({.code = node->op == '+' ? Code::AddNumber : Code::MultiplyNumber, .value = r ? *r : *l});
        return true;
    }
    case '-':
        emit(r ? left : right);
        code_.push_back({.code = r ? Code::SubtractNumber : Code::NumberMinus, .value = r ? *r : *l});
        return true;
    case '/':
        if (!r || *r == 0.0) return false;  // a zero divisor fails on every evaluation: left to the walker
        emit(left);
        if (hasExactReciprocal(*r))
            code_.push_back({.code = Code::MultiplyNumber, .value = 1.0 / *r});
        else
            code_.push_back({.code = Code::DivideByNumber, .value = *r});
        return true;
    case '^': {
        if (!r) return false;
        if (const int n = smallWholeExponent(*r)) {
            const auto whole = static_cast<std::uint8_t>(n);
            if (left->op == kOperand && left->var != kNumber) {
                code_.push_back({.code = Code::VariableWholePower, .var = left->var, .whole = whole});
            } else {
                emit(left);
                code_.push_back({.code = Code::WholePower, .whole = whole});
            }
            return true;
        }
        emit(left);
        const double c = *r;
        code_.push_back({.code = Code::PowerOfNumber,
                         .wholeExponent = std::floor(c) == c,
                         .mayBeEvenRoot = std::trunc(2.0 * c) == 2.0 * c || std::trunc(4.0 * c) == 4.0 * c,
                         .value = c});
        return true;
    }
    default:
        return false;
    }
}

// A variable to a small whole power times the constant, as one instruction
// (a term of a polynomial); false, with nothing emitted, for another shape.
bool CompiledExpression::emitScaledPower(const ExprNode* node, double scale)
{
    if (node->op != '^' || !node->left || node->left->op != kOperand || node->left->var == kNumber) return false;
    const std::optional<double> exponent = constantValue(node->right.get());
    const int n = exponent ? smallWholeExponent(*exponent) : 0;
    if (n == 0) return false;
    code_.push_back({.code = Code::ScaledVariableWholePower,
                     .var = node->left->var,
                     .whole = static_cast<std::uint8_t>(n),
                     .value = scale});
    return true;
}

// Runs the flat code; false as soon as anything would raise an error bit.
// The top of the stack stays in acc, the values below it in stack. Whole
// powers use exact products by fused multiply-adds or by splitting
// (whole_power.h), which give the same bits.
template <bool kFused>
[[gnu::always_inline]] inline bool CompiledExpression::runFlat(double& result) const
{
    const VariableValues& variables = variableValues;
    double stack[kStackSize];
    int below = -1;  // the top of stack; the first push stores acc's unused start value
    double acc = 0.0;
    for (const Instruction& in : code_) {
        switch (in.code) {
        case Code::Number:
            stack[++below] = acc;
            acc = in.value;
            break;
        case Code::Variable: {
            const double v = variables[in.var];
            if (v == kUndefined) return false;
            stack[++below] = acc;
            acc = v;
            break;
        }
        case Code::VariableWholePower: {
            const double v = variables[in.var];
            if (v == kUndefined) return false;
            const double p = whole_power_detail::wholePowerWith<kFused>(v, in.whole);
            if (isOverflowValue(p)) return false;
            stack[++below] = acc;
            acc = p;
            break;
        }
        case Code::ScaledVariableWholePower: {
            const double v = variables[in.var];
            if (v == kUndefined) return false;
            const double p = whole_power_detail::wholePowerWith<kFused>(v, in.whole);
            if (isOverflowValue(p)) return false;
            stack[++below] = acc;
            acc = p * in.value;
            break;
        }
        case Code::Add: acc = stack[below--] + acc; break;
        case Code::Subtract: acc = stack[below--] - acc; break;
        case Code::Multiply: acc = stack[below--] * acc; break;
        case Code::Divide:
            if (acc == 0.0) return false;
            acc = stack[below--] / acc;
            break;
        case Code::Power: {
            const double base = stack[below--], exponent = acc;
            if (base < 0.0 && std::floor(exponent) != exponent) {
                if (std::trunc(2.0 * exponent) == 2.0 * exponent || std::trunc(4.0 * exponent) == 4.0 * exponent)
                    return false;  // possibly an even root: the walker decides
                acc = -std::pow(-base, exponent);
            } else {
                acc = libraryPower(base, exponent);
            }
            if (isOverflowValue(acc)) return false;
            break;
        }
        case Code::AddNumber: acc += in.value; break;
        case Code::SubtractNumber: acc -= in.value; break;
        case Code::NumberMinus: acc = in.value - acc; break;
        case Code::MultiplyNumber: acc *= in.value; break;
        case Code::DivideByNumber: acc /= in.value; break;
        case Code::WholePower:
            acc = whole_power_detail::wholePowerWith<kFused>(acc, in.whole);
            if (isOverflowValue(acc)) return false;
            break;
        case Code::PowerOfNumber:
            if (acc < 0.0 && !in.wholeExponent) {
                if (in.mayBeEvenRoot) return false;  // the walker decides
                acc = -std::pow(-acc, in.value);
            } else {
                acc = std::pow(acc, in.value);
            }
            if (isOverflowValue(acc)) return false;
            break;
        case Code::PlainFunction:
            acc = in.apply(acc);
            if (isOverflowValue(acc)) return false;
            break;
        case Code::Function:
            // The flat code declines every argument that needs a test; the walker reports those.
            if (!argumentSurelyInside(in.domain, acc)) return false;
            acc = in.apply(acc);
            if (isOverflowValue(acc)) return false;
            break;
        }
    }
    result = acc;
    return true;
}

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("fma")]] bool CompiledExpression::runFlatFused(double& result) const { return runFlat<true>(result); }
#else
bool CompiledExpression::runFlatFused(double& result) const { return runFlat<false>(result); }
#endif

double CompiledExpression::evaluate(MathError& err) const
{
    if (err != 0) return 0.0;
    double result;
    if (flat_ && (fused_ ? runFlatFused(result) : runFlat<false>(result))) return result;
    return evaluateExpression(tree_.get(), err);
}

}  // namespace curvessa
