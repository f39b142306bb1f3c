// Enters an equation text as the edit field, a list line and "-e" enter it.
// An accepted record must be sound, and its stored text entered again must
// give the same kind, flags and text.

#include <cmath>
#include <cstring>
#include <string>

#include "expr/compiler.h"
#include "expr/equation.h"
#include "expr/evaluator.h"
#include "fuzz_support.h"
#include "queue/enter_equation.h"
#include "session/program_state.h"
#include "queue/redraw_queue.h"

namespace curvessa::fuzz {
namespace {

// Failure aborts inside oracleFailure, so each check may rely on those made before it.
void check(bool ok, const char* what, const Equation& eq)
{
    if (!ok) oracleFailure(what, "text: " + eq.text);
}

// A null tree counts as invalid, so an optional side can be passed without a test of its own.
bool validTree(const ExprNode* tree)
{
    return tree && validateExpressionTree(tree) == 0;
}

// Two comparisons are enough for three values: with only b undefined, the first comparison already
// fails.
bool allOrNone(double a, double b, double c)
{
    return (a == kUndefined) == (b == kUndefined) && (b == kUndefined) == (c == kUndefined);
}

// What a record that reached the queue must hold, whatever its kind.
void checkSound(const Equation& eq, std::string_view typed)
{
    check(!eq.text.empty() && eq.text.find('\0') == std::string::npos, "the text is empty or holds a null", eq);
    // With no white space at all the search gives npos, which differs from size() - 1 only because
    // the text is already known not to be empty.
    check(eq.text.find_last_of(" \t\n\v\f\r") != eq.text.size() - 1, "the text ends in white space", eq);
    // Malformed input may stay malformed; what is caught here is a good text cut or changed in the
    // middle of a multibyte character.
    if (isValidUtf8(typed)) check(isValidUtf8(eq.text), "a well-formed text became malformed UTF-8", eq);
    check(validTree(eq.mainExpr.get()), "the solved expression is missing or invalid", eq);

    // Each !! turns a masked flag into 0 or 1, so the sum counts the kinds; 0 is an ordinary
    // equation or a relation.
    const int kinds = !!(eq.flags & kPolar) + !!(eq.flags & kParametric) + !!(eq.flags & kDifferential);
    check(kinds <= 1, "more than one of polar, parametric and differential", eq);
    check(eq.color >= 0 && eq.color <= 6, "colour index outside 0..6", eq);
    check(!(eq.flags & kOnScreen) && eq.trace.empty(), "a new equation is on screen or has a trace", eq);
    check(!(eq.flags2 & kXYForm) || (eq.flags & kDifferential), "the x/y form on an equation that is not differential", eq);
    check((eq.flags2 & kRelationBits) != kRelationBits, "both '<' and '>'", eq);
    check(allOrNone(eq.aStart, eq.aStop, eq.aStep), "a family with only some of its three values", eq);

    if (eq.flags & kTwoBranches) check(validTree(eq.altExpr.get()), "two branches without a valid second", eq);
    if (isRelation(eq)) {
        check(kinds == 0, "a relation of another kind", eq);
        check(validTree(eq.relLeft.get()) && validTree(eq.relRight.get()), "a relation without both sides", eq);
        check(eq.aStart == kUndefined, "a relation with a family", eq);
    } else {
        check(!eq.relLeft && !eq.relRight, "relation sides on an equation that is no relation", eq);
    }
    if (eq.flags & kParametric) {
        check(validTree(eq.altExpr.get()), "a parametric pair without x(t)", eq);
        // The two ends have opposite markers: an unset start is -kUndefined, an unset end
        // kUndefined.
        check(eq.domainStart != -kUndefined && eq.domainEnd != kUndefined, "a parametric pair without its domain", eq);
        check(!(eq.flags & kTwoBranches), "a parametric pair with two branches", eq);
    }
    if (eq.flags & kDifferential) {
        check(eq.order >= 1 && eq.order <= 4, "a differential equation of order outside 1..4", eq);
        // Order n goes with n - 1 values or none: order 3 with two, order 1 with none. The order
        // is checked first, so the subtraction cannot go below zero.
        check(eq.initialValues.empty() || eq.initialValues.size() == std::size_t(eq.order - 1),
              "initial values that do not match the order", eq);
    } else {
        check(eq.order == 0 && eq.initialValues.empty(), "an order or initial values on an ordinary equation", eq);
    }

    // The solved expressions evaluate without trouble (the sanitizers watch).
    for (double v : {0.0, 1.0, -2.5, 1e300}) {
        for (signed char letter : {'x', 't', 'y', 'r'}) variableValues[letter] = v;
        MathError err = 0;
        evaluateExpression(eq.mainExpr.get(), err);
        err = 0;
        if (eq.altExpr) evaluateExpression(eq.altExpr.get(), err);
    }
    // The variables are global; without this the second entry of the text would start with 1e300
    // in x, y, t and r.
    resetVariables();
}

bool sameDouble(double a, double b)
{
    // NaN equals nothing, itself included, so a pair of NaNs is accepted separately; 0.0 and -0.0
    // count as the same.
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// Entering the stored text again must give the same record.
void checkReentry(const Equation& first)
{
    // Everything to compare is copied first, because the second entry changes the queue that owns
    // the record behind the reference.
    const std::string text = first.text;
    const EquationKind kind = equationKind(first);
    const std::uint8_t flags = first.flags, flags2 = first.flags2;
    const signed char order = first.order;
    const double values[] = {first.domainStart, first.domainEnd, first.aStart, first.aStop,
                             first.aStep,       first.bValue,    first.cValue};

    const CompileStatus status = enterEquation(text);
    if (status != 0) oracleFailure("the stored text is refused when entered again", "text: " + text + "\nstatus: " + std::to_string(status));
    // The queue is not emptied between the two entries; the comparison relies on the newest record
    // standing at the front.
    const Equation& again = *redrawQueue.entries.front();
    check(again.text == text, "entered again, the text changes", again);
    check(equationKind(again) == kind, "entered again, the kind changes", again);
    check(again.flags == flags && again.flags2 == flags2, "entered again, the flags change", again);
    check(again.order == order, "entered again, the order changes", again);
    const double valuesAgain[] = {again.domainStart, again.domainEnd, again.aStart, again.aStop,
                                  again.aStep,       again.bValue,    again.cValue};
    // Values are matched by index, so both arrays must list the fields in the same order.
    for (std::size_t i = 0; i < std::size(values); ++i)
        check(sameDouble(values[i], valuesAgain[i]), "entered again, a block value changes", again);
}

}  // namespace
}  // namespace curvessa::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    curvessa::fuzz::installQuietPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace curvessa;
    using namespace curvessa::fuzz;
    // The queue counts tested below mean something only if the queue starts empty for every input.
    startFresh();
    const std::string_view text = asText(data, size);
    if (enterEquation(text) != 0) {
        if (redrawQueue.count() != 0) oracleFailure("a refused equation reached the queue", text);
        return 0;
    }
    if (redrawQueue.count() != 1) oracleFailure("an accepted equation is not alone in the queue", text);
    const Equation& eq = *redrawQueue.entries.front();
    checkSound(eq, text);
    // This comes last because it enters the text again; eq is not used afterwards.
    checkReentry(eq);
    return 0;
}
