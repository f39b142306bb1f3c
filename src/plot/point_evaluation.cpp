/*
 * Evaluates one equation at a value typed as text and words the answer. The text is first reduced
 * to a constant and scaled, the letters are loaded into the shared variable values, and only then
 * is the equation evaluated, since the evaluator reads its letters from there. Implicit equations
 * take a path of their own that lists crossings instead of one value. An evaluation error is only
 * stored in the result; its message is shown by a separate call.
 */
#include "plot/point_evaluation.h"

#include <algorithm>

#include "expr/evaluator.h"
#include "expr/implicit_values.h"
#include "expr/text_layout.h"
#include "expr/utf8_cut.h"
#include "expr/variable_values.h"
#include "grid/grid_view.h"
#include "grid/number_format.h"
#include "platform/combobox_mirror.h"
#include "platform/printout.h"
#include "platform/user_interface.h"
#include "plot/graph_dispatcher.h"
#include "plot/math_error_report.h"
#include "plot/runge_kutta.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// The warnings option, on while its holder lives.
class WarningsForcedOn {
public:
    WarningsForcedOn() : kept_(settings.warnings) { settings.warnings = true; }
    ~WarningsForcedOn() { settings.warnings = kept_; }
    // A copy would restore the option a second time, when it might already have been changed
    // again.
    WarningsForcedOn(const WarningsForcedOn&) = delete;
    WarningsForcedOn& operator=(const WarningsForcedOn&) = delete;

private:
    bool kept_;
};

std::string resultText(const Equation& e, char letter, double at, double value, double alt)
{
    // For a parametric pair alt is x and value is y, since x comes from altExpr; for two branches
    // alt is the second y at the same place.
    std::string text = coordFormat("At %c = %X: ", {letter, at});
    if (e.flags & kParametric) return text + coordFormat("x = %X; y = %Y", {alt, value});
    text += coordFormat("%c = %Y", {dependentLetter(e), value});
    if (e.flags & kTwoBranches) text += coordFormat(", %Y", {alt});
    return text;
}

// The most ys listed for an implicit curve; more end the list with "...".
constexpr std::size_t kMostListedValues = 12;

// An implicit curve has no single value at x: the ys where it crosses the
// vertical line there, within the window, from the top down.
std::string implicitResultText(const Equation& e, double at)
{
    const GridView& g = gridView;
    // The world height of one pixel row: a window from -10 to 10 over 400 rows gives 0.05. The
    // lower bound of 1 keeps an area without height from dividing by zero.
    const double pixelHeight = (g.top - g.bottom) / std::max(1, g.areaBottom - g.areaTop);
    const LineValues values = implicitValuesAt(e.mainExpr.get(), at, g.bottom, g.top, pixelHeight);
    std::string text = coordFormat("At %c = %X: ", {'x', at});
    if (values.ys.empty()) {
        text += "no y in the window";
    } else {
        for (std::size_t k = 0; k < values.ys.size() && k < kMostListedValues; ++k)
            text += coordFormat(k == 0 ? "y = %Y" : ", %Y", {values.ys[k]});
        if (values.ys.size() > kMostListedValues) text += ", ...";
    }
    // This is added even when ys were listed, because the list may then be incomplete.
    if (values.undecided || values.budgetRanOut) text += " (parts of the line left undecided)";
    return text;
}

}  // namespace

double evaluateConstantOrWarn(std::string_view text)
{
    const ConstantResult result = evaluateConstant(text);
    if (result.code == 0) return result.value;
    std::string message = "This expression does not evaluate to a constant: ";
    message += text;
    ShowWarning(utf8Cut(message, kFormatBufferSize - 1));
    return kUndefined;
}

int bringTextToFront(std::string_view text)
{
    const int position = findAndPromote(text);
    if (position != 0) {
        // The queue position counts from 1 and the combobox from 0. The old entry is deleted
        // before the new one goes in at the top, as an insertion first would shift it down by one.
        ComboboxDeleteString(position - 1);
        ComboboxInsertString(0, text);
    }
    return position;
}

bool canEvaluatePoint(const Equation& equation)
{
    return !((equation.flags & kDifferential) && equation.domainStart == -kUndefined);
}

void beginPointEvaluation(const Equation& equation)
{
    SetStatusText("Point Evaluate: " + equation.text, equation.color);
    if (!pointTablesOn()) return;
    ClearPrintout();
    AddPrintoutLine(kProductBanner);
    AddPrintoutLine("Point Evaluate:");
    printEquationText(equation.text);
    AddPrintoutLine("");
}

PointResult calculatePoint(const Equation& e, std::string_view valueText, bool degrees, bool timesPi)
{
    PointResult result;
    resetVariables();
    double v = evaluateConstantOrWarn(utf8Cut(valueText, kValueFieldRead));
    // The outcome is still NotConstant here, its default, and the warning has already been shown.
    if (v == kUndefined) return result;
    // A family is evaluated at its first member.
    variableValues['a'] = e.aStart;
    variableValues['b'] = e.bValue;
    variableValues['c'] = e.cValue;
    // Both factors may apply. With degrees, 180 is evaluated at pi; with timesPi, 0.5 is evaluated
    // at half of pi. The result's at holds this scaled value, not the one typed.
    if (timesPi) v *= kPi;
    if (degrees) v *= kDegree;

    result.letter = independentLetter(e);
    result.at = v;
    if (isImplicit(e)) {
        result.outcome = PointOutcome::Done;
        result.text = implicitResultText(e, v);
        if (pointTablesOn()) AddPrintoutLine(result.text);
        return result;
    }
    variableValues[result.letter] = v;
    MathError err = 0;
    double value = 0.0;
    if (e.flags & kDifferential)
        value = solveAt(e, v, err);
    else
        value = evaluateExpression(e.mainExpr.get(), err);
    double alt = 0.0;
    // The same err collects the errors of both expressions, so a failure in either one makes the
    // whole result an error.
    if (e.flags & (kTwoBranches | kParametric)) alt = evaluateExpression(e.altExpr.get(), err);

    result.err = err;
    if (err != 0) {
        result.outcome = PointOutcome::Error;
        result.text = "Error";
        return result;
    }
    result.outcome = PointOutcome::Done;
    result.text = resultText(e, result.letter, v, value, alt);
    if (pointTablesOn()) AddPrintoutLine(result.text);
    return result;
}

void reportPointError(const PointResult& result)
{
    // The option and the direction of 1 are both needed, or reportMathError would drop the
    // ordinary math errors without a word.
    WarningsForcedOn warnings;
    reportMathError(result.err, result.letter, result.at, 1);
}

}  // namespace curvessa
