#pragma once
// Point Evaluate: the exact value of the current equation at a parameter
// value the user types — y at x, r at t, the point (x, y) of a parametric
// pair at t, x at t for a differential equation with its initial values.
// The dialog is the shell's; the batch mode evaluates the same way.

#include <string>
#include <string_view>

#include "expr/equation.h"
#include "expr/math_error.h"

namespace curvessa {

// The longest value text the dialog's fields hand on (their limit is 11).
inline constexpr std::size_t kValueFieldRead = 10;
inline constexpr std::size_t kValueFieldLimit = 11;

// The value of a constant text, or, with the warning "This expression does
// not evaluate to a constant: ..." shown, the undefined marker.
double evaluateConstantOrWarn(std::string_view text);

// The queued equation with exactly this text becomes the current one: it
// moves to the front of the queue and its entry to the top of the combobox.
// Returns its 1-based position before the move; 0 when none has the text.
int bringTextToFront(std::string_view text);

// A differential equation without initial values has no point to evaluate.
bool canEvaluatePoint(const Equation& equation);

// The opening on the equation: its text on the status line in its colour,
// and, with point tables on, a fresh Printout window headed for it.
void beginPointEvaluation(const Equation& equation);

enum class PointOutcome {
    NotConstant,  // the value typed is no constant; its warning has been shown
    Error,        // the evaluation failed: reportPointError tells why
    Done,
};

struct PointResult {
    PointOutcome outcome = PointOutcome::NotConstant;
    std::string text;  // the result, or "Error"
    MathError err = 0;
    char letter = 'x';  // the independent letter and the value evaluated at
    double at = 0.0;
};

// Calculate: the value text (its first 10 bytes) times pi when asked, then
// converted from degrees when asked, evaluated with the family at its first
// member. A result goes to the Printout window when point tables are on.
PointResult calculatePoint(const Equation& equation, std::string_view valueText, bool degrees, bool timesPi);

// The message of a failed evaluation (warnings on while it is shown).
void reportPointError(const PointResult& result);

}  // namespace curvessa
