/*
 * Evaluates one constant expression and turns the outcome into text: shortest digits for a value,
 * or a hex code with words for a failure. The command checks the length, resets the shared
 * variables and evaluates, then writes to just one of its two streams.
 */
#include "app/calculator.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "expr/evaluator.h"
#include "expr/math_error.h"
#include "expr/text_layout.h"
#include "expr/variable_values.h"
#include "grid/number_format.h"

namespace curvessa {

std::string formatShortest(double value)
{
    if (std::isnan(value)) return std::string(kNotANumberWord);
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("?");
}

std::string describeResultCode(std::uint8_t code)
{
    // The longest head, "error 0xFF: ", takes 12 characters and the terminator, so it fits.
    char head[16];
    std::snprintf(head, sizeof head, "error 0x%02X: ", code);
    std::string text = head;
    // These two codes are compared whole and return early, before the rest is read as separate
    // bits.
    if (code == kNotAnExpression) return text + "not an expression (no tokens, a stray character or unbalanced parentheses)";
    if (code == kInvalidExpression) return text + "invalid expression (empty, a missing operand or an unknown name)";
    struct BitMeaning {
        MathError bit;
        const char* words;
    };
    static constexpr BitMeaning kMeanings[] = {
        {BadNode, "bad node"},
        {DivideByZero, "division by zero"},
        {Overflow, "overflow"},
        {LostAccuracy, "lost accuracy"},
        {UndefinedVariable, "undefined variable"},
        {NegativeRoot, "root of a negative number"},
        {LogOfNonPositive, "logarithm of zero or a negative number"},
        {Domain, "argument outside the function's domain"},
    };
    const char* separator = "";
    // Words follow the table's order, not the bits' values: DivideByZero with Overflow gives
    // "division by zero, overflow". A code with none of these bits leaves the head alone.
    for (const BitMeaning& m : kMeanings) {
        if (code & m.bit) {
            text += separator;
            text += m.words;
            separator = ", ";
        }
    }
    return text;
}

int evaluateCommand(std::string_view text, std::ostream& out, std::ostream& err)
{
    // The same limit as the edit field and the lines of a list file.
    if (text.size() > kMaxEquationText) {
        err << "error: the expression is longer than " << kMaxEquationText << " characters\n";
        return 1;
    }
    // The variables outlive a call, so the reset must come before the evaluation.
    resetVariables();
    const ConstantResult result = evaluateConstant(text);
    if (result.code != 0) {
        err << describeResultCode(result.code) << '\n';
        return 1;
    }
    out << formatShortest(result.value) << '\n';
    return 0;
}

}  // namespace curvessa
