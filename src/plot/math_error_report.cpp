/*
 * Turns the error bits of one evaluation into at most one message for the user. The three bits
 * tested first end the report at once and are shown whatever the warnings option says. The
 * remaining bits must pass one gate of option, direction and printing; then a table picks the
 * text, and the letter and value are formatted onto its end.
 */
#include "plot/math_error_report.h"

#include <string>

#include "grid/number_format.h"
#include "platform/user_interface.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

struct WarningText {
    MathError bit;
    const char* text;
    const char* tail;
};

// In the order they are looked for; the first bit present chooses the text.
constexpr WarningText kWarnings[] = {
    {Overflow, "Overflow at", " %c=%X."},
    {DivideByZero, "Division by zero at", " %c=%X."},
    {NegativeRoot, "Can't raise a negative number to a fractional power.", " [%c=%X]"},
    {LogOfNonPositive, "Can't find the logarithm of a negative number.", " [%c=%X]"},
    {Domain, "Domain error: asin/acos are defined only on -1<=x<=1, acsc/asec on x < -1 or x > 1.", " [%c=%X]"},
};

// The whole warning fits a 200-character buffer.
constexpr std::size_t kWarningBufferSize = 200;

}  // namespace

void reportMathError(MathError err, char letter, double value, int direction)
{
    if (err & BadNode) {
        ShowWarning("The parser couldn't interpret your equation because of a bad operator or mismatched "
                    "parentheses. Please edit your equation and try again.");
        return;
    }
    if (err & UndefinedVariable) {
        ShowWarning("Your equation included a variable or function that Curvessa does not support, or you "
                    "mis-typed a function name. Please edit your equation and try again.");
        return;
    }
    if (err & LostAccuracy) {
        SetStatusText("Lost accuracy in ODE approximation before reaching value. Solution might not exist.",
                      kWarningColour);
        return;
    }
    if (!settings.warnings || direction != 1 || printing()) return;

    std::string text = "Unknown error!";
    const char* tail = " [%c=%X]";
    // Several bits may be set at once: Overflow together with Domain reports the overflow, because
    // its row comes first. A bit with no row keeps the general text and tail set above.
    for (const WarningText& w : kWarnings) {
        if (!(err & w.bit)) continue;
        text = w.text;
        tail = w.tail;
        break;
    }
    text += coordFormat(tail, {letter, value});
    // A text of 200 bytes or more is cut to 199, which leaves one byte for a terminating zero.
    if (text.size() >= kWarningBufferSize) text.resize(kWarningBufferSize - 1);
    ShowMathWarning(text);
}

}  // namespace curvessa
