#pragma once
// The variables panel's Update: the family parameter a (first, last, step)
// and the values of b and c from its five fields, written into every queued
// equation that uses them; the rewritten equations are entered and graphed.
// The panel is the shell's; the batch mode updates the same way.

#include <string>
#include <string_view>

#include "expr/equation.h"
#include "expr/variable_texts.h"

namespace curvessa {

// The bits of the letters whose fields were read, and the mark of a field
// that holds no constant.
inline constexpr int kVariableA = 1;
inline constexpr int kVariableB = 2;
inline constexpr int kVariableC = 4;
inline constexpr int kVariableRefused = 8;

// The bits of the parameters the equation uses: those its blocks give a value.
int parameterLetters(const Equation& e);

// The field's text (its first 10 bytes) when it is a constant: copied to the
// destination, and the letter's bit returned. Otherwise the warning of
// evaluateConstantOrWarn, the destination unchanged, and kVariableRefused.
int readVariableField(std::string_view fieldText, char letter, std::string& destination);

// With the values of the letters in the bit set (from variableTexts): the
// equations already up to date move to the front of the queue, the others
// that use a letter of the set are rewritten with the new blocks and entered.
// Returns how many equations at the front of the queue carry the new values.
int applyVariables(int letters);

// The largest value a parameter's slider or a batch animation gives a
// letter: its text, in plain decimals, must fit a panel field.
inline constexpr double kLargestParameterValue = 1e6;

// The value as a field takes it: plain decimals (the expressions have no
// exponent notation), at most the 10 characters a field is read to, with
// the fewest decimals that come within a thousandth of the resolution of the
// value, or as many as fit. Empty for a value not finite or beyond
// kLargestParameterValue.
std::string parameterValueText(double value, double resolution);

// The texts with the letter's set to the text: b or c, or both the first and
// the last value of a (a family of one member; its step is kept).
VariableTexts withParameterText(VariableTexts texts, char letter, const std::string& text);

// Update: the five fields read in order (a from, to, step, b, c) into
// variableTexts; when every one holds a constant, applyVariables. Returns
// its count, the newest equations that the caller graphs (redrawNewest), or
// -1 when a field was refused.
int updateVariables(const VariableTexts& fields);

}  // namespace curvessa
